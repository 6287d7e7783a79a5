/*
 * Wraps a QTableView whose horizontal header carries a filter editor per column and whose model is
 * a QAdvancedFilterProxyModel over the caller's model. Text typed in an editor goes from the
 * header to the proxy's setFilterText, and the proxy's filterChanged is re-emitted. Indexes given
 * to or returned by the public methods are source-model indexes: mapFromSource converts them on
 * the way in and mapToSource on the way out, so a row hidden by the filter gives an invalid index.
 * Column numbers pass straight through because the proxy filters rows only, and most other methods
 * forward to the inner table.
 */
#include "qadvancedtableview.h"

#include "qadvancedfilterproxymodel.h"
#include "qfilterheaderview.h"

#include <QItemSelectionModel>
#include <QScrollBar>
#include <QVBoxLayout>

// The header is owned by the table and the proxy by this widget; the table's model is set once to
// the proxy, and later only the proxy's source changes.
QAdvancedTableView::QAdvancedTableView(QWidget *parent)
    : QWidget(parent)
    , m_view(new QTableView(this))
    , m_header(new QFilterHeaderView(m_view))
    , m_proxy(new QAdvancedFilterProxyModel(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view);
    m_view->setObjectName(QStringLiteral("advancedTableViewTable"));
    m_view->setHorizontalHeader(m_header);
    m_view->setModel(m_proxy);
    // Focus given to this widget goes on to the table.
    setFocusProxy(m_view);

    // Keep the editors under their sections while the table scrolls sideways
    // (connected after the table's own handler, so the header has its offset).
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, m_header, &QFilterHeaderView::layoutEditors);
    connect(m_header, &QFilterHeaderView::filterTextChanged, m_proxy, &QAdvancedFilterProxyModel::setFilterText);
    connect(m_proxy, &QAdvancedFilterProxyModel::filterChanged, this, &QAdvancedTableView::filterChanged);

    // The table's item signals carry proxy indexes; each is re-emitted with the matching source
    // index, which is invalid for an index of another model.
    connect(m_view, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) { emit clicked(mapToSource(i)); });
    connect(m_view, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { emit doubleClicked(mapToSource(i)); });
    connect(m_view, &QAbstractItemView::activated, this, [this](const QModelIndex &i) { emit activated(mapToSource(i)); });
    connect(m_view, &QAbstractItemView::pressed, this, [this](const QModelIndex &i) { emit pressed(mapToSource(i)); });
    connect(m_view, &QAbstractItemView::entered, this, [this](const QModelIndex &i) { emit entered(mapToSource(i)); });
    connectSelectionModel();
    // Column -1 sets the default hint, the one for a text filter, used by editors that have no
    // hint of their own.
    updatePlaceholder(-1);
}

QAdvancedTableView::~QAdvancedTableView() = default;

// Does nothing while the table has no selection model. selectionChanged is forwarded as it comes,
// so its selections hold proxy indexes, unlike currentChanged, whose indexes are mapped to the
// source.
void QAdvancedTableView::connectSelectionModel()
{
    QItemSelectionModel *sm = m_view->selectionModel();
    if (!sm)
        return;
    connect(sm, &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current, const QModelIndex &previous) {
                emit currentChanged(mapToSource(current), mapToSource(previous));
            },
            Qt::UniqueConnection);
    connect(sm, &QItemSelectionModel::selectionChanged, this, &QAdvancedTableView::selectionChanged,
            Qt::UniqueConnection);
}

// The model is not owned. After the proxy takes the new source, the selection signals are
// connected again and the editors are laid out for the new set of columns.
void QAdvancedTableView::setModel(QAbstractItemModel *model)
{
    m_model = model;
    m_proxy->setSourceModel(model);
    connectSelectionModel();
    m_header->layoutEditors();
}

// Gives the source model, not the proxy the table shows.
QAbstractItemModel *QAdvancedTableView::model() const
{
    return m_model;
}

QTableView *QAdvancedTableView::view() const
{
    return m_view;
}

QAdvancedFilterProxyModel *QAdvancedTableView::filterProxyModel() const
{
    return m_proxy;
}

// Picks the hint text and tooltip of the column's filter type; any type without a case of its own
// gets the text-filter hint.
void QAdvancedTableView::updatePlaceholder(int column)
{
    QString text;
    QString tip;
    switch (column < 0 ? int(TextFilter) : m_proxy->filterType(column)) {
    case ValueFilter:
        text = QStringLiteral("= giá trị");
        tip = QStringLiteral("Hiện các dòng bằng một trong các giá trị, cách nhau bởi dấu ;");
        break;
    case RangeFilter:
        text = QStringLiteral("từ..đến");
        tip = QStringLiteral("Khoảng giá trị: a..b, a.., ..b, >a, <b");
        break;
    case RegExpFilter:
        text = QStringLiteral("biểu thức");
        tip = QStringLiteral("Biểu thức chính quy, không phân biệt hoa thường");
        break;
    case KeywordFilter:
        text = QStringLiteral("tìm...");
        tip = QStringLiteral("Hiện các dòng có đủ các từ gõ vào, không phân biệt dấu và hoa thường");
        break;
    default:
        text = QStringLiteral("lọc...");
        tip = QStringLiteral("Hiện các dòng có chứa chữ gõ vào");
        break;
    }
    if (column < 0)
        m_header->setDefaultFilterPlaceholder(text, tip);
    else
        m_header->setFilterPlaceholder(column, text, tip);
}

// Stores the type in the proxy, which refilters only if the column has text, and refreshes the
// column's hint even when the type did not change.
void QAdvancedTableView::setDefaultFilterType(int column, int type)
{
    if (column < 0)
        return;
    m_proxy->setFilterType(column, type);
    updatePlaceholder(column);
}

int QAdvancedTableView::defaultFilterType(int column) const
{
    return m_proxy->filterType(column);
}

void QAdvancedTableView::setFilterText(int column, const QString &text)
{
    // The editor shows it (now, or once the column exists) and the proxy
    // filters by it; the editor's own report of the change is then a no-op.
    m_header->setFilterText(column, text);
    m_proxy->setFilterText(column, text);
}

QString QAdvancedTableView::filterText(int column) const
{
    return m_proxy->filterText(column);
}

// Every header editor is emptied first; the proxy's clearFilters then also clears texts kept for
// columns the header no longer has, and every column keeps its filter type.
void QAdvancedTableView::clearFilters()
{
    for (int c = 0; c < m_header->count(); ++c)
        m_header->setFilterText(c, QString());
    m_proxy->clearFilters();
}

void QAdvancedTableView::setFilterVisible(bool visible)
{
    m_header->setFilterRowVisible(visible);
}

bool QAdvancedTableView::filterVisible() const
{
    return m_header->isFilterRowVisible();
}

// Only an index of the proxy maps; an index of any other model, or an invalid one, gives an
// invalid index.
QModelIndex QAdvancedTableView::mapToSource(const QModelIndex &viewIndex) const
{
    if (!viewIndex.isValid() || viewIndex.model() != m_proxy)
        return QModelIndex();
    return m_proxy->mapToSource(viewIndex);
}

// A proxy index is returned as it is and a source index maps to its shown position; an index of
// another model, a filtered-out source row, or no model at all gives an invalid index.
QModelIndex QAdvancedTableView::mapFromSource(const QModelIndex &sourceIndex) const
{
    if (!sourceIndex.isValid())
        return QModelIndex();
    if (sourceIndex.model() == m_proxy)
        return sourceIndex;
    if (!m_model || sourceIndex.model() != m_model.data())
        return QModelIndex();
    return m_proxy->mapFromSource(sourceIndex);
}

// Counts the top-level rows left after filtering, not the rows of the source.
int QAdvancedTableView::visibleRowCount() const
{
    return m_proxy->rowCount();
}

QHeaderView *QAdvancedTableView::horizontalHeader() const
{
    return m_view->horizontalHeader();
}

QHeaderView *QAdvancedTableView::verticalHeader() const
{
    return m_view->verticalHeader();
}

QWidget *QAdvancedTableView::viewport() const
{
    return m_view->viewport();
}

// pos is in viewport coordinates; the cell found there comes back as a source index, invalid where
// there is none.
QModelIndex QAdvancedTableView::indexAt(const QPoint &pos) const
{
    return mapToSource(m_view->indexAt(pos));
}

QModelIndex QAdvancedTableView::currentIndex() const
{
    return mapToSource(m_view->currentIndex());
}

// The selection is held as proxy indexes and mapped one by one, keeping the selection model's
// order.
QModelIndexList QAdvancedTableView::selectedIndexes() const
{
    QModelIndexList result;
    if (QItemSelectionModel *sm = m_view->selectionModel()) {
        for (const QModelIndex &i : sm->selectedIndexes())
            result << mapToSource(i);
    }
    return result;
}

QModelIndexList QAdvancedTableView::selectedRows(int column) const
{
    QModelIndexList result;
    if (QItemSelectionModel *sm = m_view->selectionModel()) {
        for (const QModelIndex &i : sm->selectedRows(column))
            result << mapToSource(i);
    }
    return result;
}

// An index that is not shown maps to an invalid index, for which the table gives an empty
// rectangle.
QRect QAdvancedTableView::visualRect(const QModelIndex &index) const
{
    return m_view->visualRect(mapFromSource(index));
}

// An index that is filtered out, or belongs to another model, scrolls nothing.
void QAdvancedTableView::scrollTo(const QModelIndex &index, QAbstractItemView::ScrollHint hint)
{
    const QModelIndex i = mapFromSource(index);
    if (i.isValid())
        m_view->scrollTo(i, hint);
}

void QAdvancedTableView::setCurrentIndex(const QModelIndex &index)
{
    // An index that is not shown (filtered out, or none) leaves no current row.
    m_view->setCurrentIndex(mapFromSource(index));
}

// row is a source row number, looked up through column 0 and selected at its shown position:
// source row 5 shown as the third row selects view row 2. A row out of range or filtered out is
// ignored.
void QAdvancedTableView::selectRow(int row)
{
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return;
    const QModelIndex i = m_proxy->mapFromSource(m_model->index(row, 0));
    if (i.isValid())
        m_view->selectRow(i.row());
}

// Columns need no mapping, since the proxy hides rows only and keeps column numbers.
void QAdvancedTableView::selectColumn(int column)
{
    m_view->selectColumn(column);
}

void QAdvancedTableView::hideColumn(int column)
{
    m_view->hideColumn(column);
}

void QAdvancedTableView::showColumn(int column)
{
    m_view->showColumn(column);
}

void QAdvancedTableView::setColumnHidden(int column, bool hide)
{
    m_view->setColumnHidden(column, hide);
}

bool QAdvancedTableView::isColumnHidden(int column) const
{
    return m_view->isColumnHidden(column);
}

void QAdvancedTableView::setColumnWidth(int column, int width)
{
    m_view->setColumnWidth(column, width);
}

int QAdvancedTableView::columnWidth(int column) const
{
    return m_view->columnWidth(column);
}

// Takes a source row number as selectRow does; a row out of range or filtered out keeps its
// height.
void QAdvancedTableView::setRowHeight(int row, int height)
{
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return;
    const QModelIndex i = m_proxy->mapFromSource(m_model->index(row, 0));
    if (i.isValid())
        m_view->setRowHeight(i.row(), height);
}

void QAdvancedTableView::resizeColumnToContents(int column)
{
    m_view->resizeColumnToContents(column);
}

void QAdvancedTableView::resizeColumnsToContents()
{
    m_view->resizeColumnsToContents();
}

void QAdvancedTableView::resizeRowsToContents()
{
    m_view->resizeRowsToContents();
}

void QAdvancedTableView::clearSelection()
{
    m_view->clearSelection();
}

void QAdvancedTableView::selectAll()
{
    m_view->selectAll();
}

// Delegates are called with proxy indexes, not source ones.
void QAdvancedTableView::setItemDelegate(QAbstractItemDelegate *delegate)
{
    m_view->setItemDelegate(delegate);
}

void QAdvancedTableView::setItemDelegateForColumn(int column, QAbstractItemDelegate *delegate)
{
    m_view->setItemDelegateForColumn(column, delegate);
}

void QAdvancedTableView::setEditTriggers(QAbstractItemView::EditTriggers triggers)
{
    m_view->setEditTriggers(triggers);
}

QAbstractItemView::EditTriggers QAdvancedTableView::editTriggers() const
{
    return m_view->editTriggers();
}

void QAdvancedTableView::setAlternatingRowColors(bool enable)
{
    m_view->setAlternatingRowColors(enable);
}

bool QAdvancedTableView::alternatingRowColors() const
{
    return m_view->alternatingRowColors();
}

void QAdvancedTableView::setSelectionMode(QAbstractItemView::SelectionMode mode)
{
    m_view->setSelectionMode(mode);
}

QAbstractItemView::SelectionMode QAdvancedTableView::selectionMode() const
{
    return m_view->selectionMode();
}

void QAdvancedTableView::setSelectionBehavior(QAbstractItemView::SelectionBehavior behavior)
{
    m_view->setSelectionBehavior(behavior);
}

QAbstractItemView::SelectionBehavior QAdvancedTableView::selectionBehavior() const
{
    return m_view->selectionBehavior();
}

void QAdvancedTableView::setSortingEnabled(bool enable)
{
    m_view->setSortingEnabled(enable);
}

bool QAdvancedTableView::isSortingEnabled() const
{
    return m_view->isSortingEnabled();
}

// Sorting reorders the proxy only; the source model's own row order stays as it is.
void QAdvancedTableView::sortByColumn(int column, Qt::SortOrder order)
{
    m_view->sortByColumn(column, order);
}

void QAdvancedTableView::setShowGrid(bool show)
{
    m_view->setShowGrid(show);
}

bool QAdvancedTableView::showGrid() const
{
    return m_view->showGrid();
}

void QAdvancedTableView::setGridStyle(Qt::PenStyle style)
{
    m_view->setGridStyle(style);
}

void QAdvancedTableView::setWordWrap(bool on)
{
    m_view->setWordWrap(on);
}

bool QAdvancedTableView::wordWrap() const
{
    return m_view->wordWrap();
}

void QAdvancedTableView::setCornerButtonEnabled(bool enable)
{
    m_view->setCornerButtonEnabled(enable);
}

bool QAdvancedTableView::isCornerButtonEnabled() const
{
    return m_view->isCornerButtonEnabled();
}

void QAdvancedTableView::setTextElideMode(Qt::TextElideMode mode)
{
    m_view->setTextElideMode(mode);
}

Qt::TextElideMode QAdvancedTableView::textElideMode() const
{
    return m_view->textElideMode();
}

void QAdvancedTableView::setIconSize(const QSize &size)
{
    m_view->setIconSize(size);
}

QSize QAdvancedTableView::iconSize() const
{
    return m_view->iconSize();
}

void QAdvancedTableView::setHorizontalScrollBarPolicy(Qt::ScrollBarPolicy policy)
{
    m_view->setHorizontalScrollBarPolicy(policy);
}

void QAdvancedTableView::setVerticalScrollBarPolicy(Qt::ScrollBarPolicy policy)
{
    m_view->setVerticalScrollBarPolicy(policy);
}

void QAdvancedTableView::setHorizontalScrollMode(QAbstractItemView::ScrollMode mode)
{
    m_view->setHorizontalScrollMode(mode);
}

void QAdvancedTableView::setVerticalScrollMode(QAbstractItemView::ScrollMode mode)
{
    m_view->setVerticalScrollMode(mode);
}

void QAdvancedTableView::setFrameShape(QFrame::Shape shape)
{
    m_view->setFrameShape(shape);
}

void QAdvancedTableView::setFrameShadow(QFrame::Shadow shadow)
{
    m_view->setFrameShadow(shadow);
}

void QAdvancedTableView::setAutoScroll(bool enable)
{
    m_view->setAutoScroll(enable);
}

void QAdvancedTableView::setTabKeyNavigation(bool enable)
{
    m_view->setTabKeyNavigation(enable);
}

void QAdvancedTableView::setDragEnabled(bool enable)
{
    m_view->setDragEnabled(enable);
}

void QAdvancedTableView::setDragDropMode(QAbstractItemView::DragDropMode mode)
{
    m_view->setDragDropMode(mode);
}
