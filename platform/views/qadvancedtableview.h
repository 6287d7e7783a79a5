#pragma once

#include <QAbstractItemView>
#include <QModelIndex>
#include <QPointer>
#include <QTableView>
#include <QWidget>

class QAdvancedFilterProxyModel;
class QFilterHeaderView;
class QHeaderView;
class QAbstractItemDelegate;

// A table view with a filter row under its header. It puts a filter proxy
// (QAdvancedFilterProxyModel) between the model it is given and the table it
// shows, and speaks to its callers only in terms of the given model: every
// index it takes or reports (currentIndex, indexAt, selectRow, the clicked and
// doubleClicked signals, ...) is an index or row of that model, so code that
// reads row currentIndex().row() of its model gets the row the user sees even
// while a filter hides other rows.
//
// Usable as a promoted widget in designer forms (header "qadvancedtableview.h",
// base class QWidget or QTableView); the common QTableView properties are
// forwarded. For a context menu on rows use verticalHeader() (its points are
// valid for indexAt); a context menu asked of this widget itself reports
// points in this widget's coordinates, not the viewport's.
class QAdvancedTableView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool filterVisible READ filterVisible WRITE setFilterVisible)
    Q_PROPERTY(QAbstractItemView::EditTriggers editTriggers READ editTriggers WRITE setEditTriggers)
    Q_PROPERTY(bool alternatingRowColors READ alternatingRowColors WRITE setAlternatingRowColors)
    Q_PROPERTY(QAbstractItemView::SelectionMode selectionMode READ selectionMode WRITE setSelectionMode)
    Q_PROPERTY(QAbstractItemView::SelectionBehavior selectionBehavior READ selectionBehavior WRITE setSelectionBehavior)
    Q_PROPERTY(bool sortingEnabled READ isSortingEnabled WRITE setSortingEnabled)
    Q_PROPERTY(bool showGrid READ showGrid WRITE setShowGrid)
    Q_PROPERTY(bool wordWrap READ wordWrap WRITE setWordWrap)
    Q_PROPERTY(bool cornerButtonEnabled READ isCornerButtonEnabled WRITE setCornerButtonEnabled)
    Q_PROPERTY(Qt::TextElideMode textElideMode READ textElideMode WRITE setTextElideMode)
    Q_PROPERTY(QSize iconSize READ iconSize WRITE setIconSize)

public:
    // Filter types for setDefaultFilterType (see QAdvancedFilterProxyModel).
    enum FilterType { TextFilter = 0, ValueFilter = 1, RangeFilter = 2, RegExpFilter = 3, KeywordFilter = 4 };

    explicit QAdvancedTableView(QWidget *parent = nullptr);
    ~QAdvancedTableView() override;

    // The model shown; the view does not take ownership.
    void setModel(QAbstractItemModel *model);
    QAbstractItemModel *model() const;

    // The inner parts, for what this class does not forward. Indexes of view()
    // and of its selection model are indexes of filterProxyModel().
    QTableView *view() const;
    QAdvancedFilterProxyModel *filterProxyModel() const;

    // Filters. A column's filter type decides how the text typed into its
    // filter editor is read; TextFilter unless set otherwise.
    void setDefaultFilterType(int column, int type);
    int defaultFilterType(int column) const;
    void setFilterText(int column, const QString &text);
    QString filterText(int column) const;
    void setFilterVisible(bool visible);
    bool filterVisible() const;

    // Conversions between the given model and the rows the table shows.
    QModelIndex mapToSource(const QModelIndex &viewIndex) const;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const;
    // Number of rows that pass the filters.
    int visibleRowCount() const;

    QHeaderView *horizontalHeader() const;
    QHeaderView *verticalHeader() const;
    QWidget *viewport() const;

    // Indexes of the given model. indexAt takes a point in viewport coordinates.
    QModelIndex indexAt(const QPoint &pos) const;
    QModelIndex currentIndex() const;
    QModelIndexList selectedIndexes() const;
    QModelIndexList selectedRows(int column = 0) const;
    QRect visualRect(const QModelIndex &index) const;
    void scrollTo(const QModelIndex &index, QAbstractItemView::ScrollHint hint = QAbstractItemView::EnsureVisible);

    // Columns and rows (model column numbers).
    void setColumnHidden(int column, bool hide);
    bool isColumnHidden(int column) const;
    void setColumnWidth(int column, int width);
    int columnWidth(int column) const;
    void setRowHeight(int row, int height);
    void resizeColumnToContents(int column);

    void setItemDelegate(QAbstractItemDelegate *delegate);
    void setItemDelegateForColumn(int column, QAbstractItemDelegate *delegate);

    // Forwarded look and behaviour of the table.
    void setEditTriggers(QAbstractItemView::EditTriggers triggers);
    QAbstractItemView::EditTriggers editTriggers() const;
    void setAlternatingRowColors(bool enable);
    bool alternatingRowColors() const;
    void setSelectionMode(QAbstractItemView::SelectionMode mode);
    QAbstractItemView::SelectionMode selectionMode() const;
    void setSelectionBehavior(QAbstractItemView::SelectionBehavior behavior);
    QAbstractItemView::SelectionBehavior selectionBehavior() const;
    void setSortingEnabled(bool enable);
    bool isSortingEnabled() const;
    void sortByColumn(int column, Qt::SortOrder order);
    void setShowGrid(bool show);
    bool showGrid() const;
    void setGridStyle(Qt::PenStyle style);
    void setWordWrap(bool on);
    bool wordWrap() const;
    void setCornerButtonEnabled(bool enable);
    bool isCornerButtonEnabled() const;
    void setTextElideMode(Qt::TextElideMode mode);
    Qt::TextElideMode textElideMode() const;
    void setIconSize(const QSize &size);
    QSize iconSize() const;
    void setHorizontalScrollBarPolicy(Qt::ScrollBarPolicy policy);
    void setVerticalScrollBarPolicy(Qt::ScrollBarPolicy policy);
    void setHorizontalScrollMode(QAbstractItemView::ScrollMode mode);
    void setVerticalScrollMode(QAbstractItemView::ScrollMode mode);
    void setFrameShape(QFrame::Shape shape);
    void setFrameShadow(QFrame::Shadow shadow);
    void setAutoScroll(bool enable);
    void setTabKeyNavigation(bool enable);
    void setDragEnabled(bool enable);
    void setDragDropMode(QAbstractItemView::DragDropMode mode);

public slots:
    void setCurrentIndex(const QModelIndex &index);
    void selectRow(int row);
    void selectColumn(int column);
    void hideColumn(int column);
    void showColumn(int column);
    void resizeColumnsToContents();
    void resizeRowsToContents();
    void clearSelection();
    void selectAll();
    void clearFilters();

signals:
    // All indexes are indexes of the given model.
    void clicked(const QModelIndex &index);
    void doubleClicked(const QModelIndex &index);
    void activated(const QModelIndex &index);
    void pressed(const QModelIndex &index);
    void entered(const QModelIndex &index);
    void currentChanged(const QModelIndex &current, const QModelIndex &previous);
    void selectionChanged();
    void filterChanged();

private:
    void connectSelectionModel();
    void updatePlaceholder(int column);

    QTableView *m_view;
    QFilterHeaderView *m_header;
    QAdvancedFilterProxyModel *m_proxy;
    QPointer<QAbstractItemModel> m_model;
};
