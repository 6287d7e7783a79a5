#include "nhanvientablefreeze.h"

#include <QHeaderView>
#include <QScrollBar>

// Keeps column 0 of the table in view while the other columns scroll sideways, by laying a second
// QTableView (m_overlay) over the table's left edge. The overlay shares the table's model and
// selection model and hides every column but 0. Header resizes and vertical scroll positions are
// copied between the two, and its geometry follows each resize. moveCursor and scrollTo keep the
// current cell from ending up under the overlay.
NhanVienTableFreeze::NhanVienTableFreeze(QWidget *parent) : QTableView(parent), m_overlay(new QTableView(this))
{
    setupOverlay();
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &NhanVienTableFreeze::updateSectionWidth);
    connect(verticalHeader(), &QHeaderView::sectionResized, this, &NhanVienTableFreeze::updateSectionHeight);
    // The two scroll bars follow each other both ways. This does not loop, because
    // QAbstractSlider::setValue emits valueChanged only when the value actually changes.
    connect(m_overlay->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, m_overlay->verticalScrollBar(),
            &QAbstractSlider::setValue);
}

// The overlay is a child of the table and goes with it.
NhanVienTableFreeze::~NhanVienTableFreeze() = default;

void NhanVienTableFreeze::setModel(QAbstractItemModel *model)
{
    QTableView::setModel(model);
    ganModelChoOverlay();
}

void NhanVienTableFreeze::ganModelChoOverlay()
{
    m_overlay->setModel(model());
    // Before a model is set the table has neither a model nor a selection.
    if (!model())
        return;
    // Because both views share one selection model, a click in the frozen column selects the same
    // row in the table.
    m_overlay->setSelectionModel(selectionModel());
    for (int col = 1; col < model()->columnCount(); ++col)
        m_overlay->setColumnHidden(col, true);
    m_overlay->setColumnWidth(0, columnWidth(0));
}

void NhanVienTableFreeze::setupOverlay()
{
    m_overlay->setFocusPolicy(Qt::NoFocus);
    m_overlay->verticalHeader()->hide();
    m_overlay->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The viewport is stacked under the overlay, so the overlay is painted on top of the table's
    // own column 0.
    viewport()->stackUnder(m_overlay);
    m_overlay->setStyleSheet(QStringLiteral(
        "QTableView { border: none;background-color: #8EDE21;selection-background-color: #999}"));
    ganModelChoOverlay();
    m_overlay->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_overlay->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_overlay->show();
    updateOverlayGeometry();
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
    m_overlay->setVerticalScrollMode(ScrollPerPixel);
}

void NhanVienTableFreeze::updateOverlayGeometry()
{
    // The overlay starts just after the vertical header and the frame. Its height includes the
    // horizontal header, so its header sits level with the table's header.
    m_overlay->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), columnWidth(0),
                           viewport()->height() + horizontalHeader()->height());
}

void NhanVienTableFreeze::updateSectionWidth(int logicalIndex, int, int newSize)
{
    if (logicalIndex != 0)
        return;
    m_overlay->setColumnWidth(0, newSize);
    updateOverlayGeometry();
}

void NhanVienTableFreeze::updateSectionHeight(int logicalIndex, int, int newSize)
{
    // Each row's height is copied so that the overlay's rows stay level with the table's rows.
    m_overlay->setRowHeight(logicalIndex, newSize);
}

void NhanVienTableFreeze::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    updateOverlayGeometry();
}

QModelIndex NhanVienTableFreeze::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex current = QTableView::moveCursor(cursorAction, modifiers);
    // Example: moving left lands on a cell whose left edge is at x 30, while the overlay is 80
    // wide. The scroll bar value drops by 50, so the cell starts just right of the frozen column.
    if (cursorAction == MoveLeft && current.column() > 0
        && visualRect(current).topLeft().x() < m_overlay->columnWidth(0)) {
        const int newValue =
            horizontalScrollBar()->value() + visualRect(current).topLeft().x() - m_overlay->columnWidth(0);
        horizontalScrollBar()->setValue(newValue);
    }
    return current;
}

void NhanVienTableFreeze::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    // Column 0 is always shown by the overlay. Scrolling the table to it would only move the
    // table's horizontal position.
    if (index.column() > 0)
        QTableView::scrollTo(index, hint);
}
