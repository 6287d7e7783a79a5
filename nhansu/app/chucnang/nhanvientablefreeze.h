#pragma once
#include <QTableView>

// A table whose first column stays in place while the other columns scroll
// sideways: an overlay table showing only column 0 lies over it and scrolls
// up and down with it.
class NhanVienTableFreeze : public QTableView
{
    Q_OBJECT

public:
    explicit NhanVienTableFreeze(QWidget *parent = nullptr);
    ~NhanVienTableFreeze() override;

    QTableView *overlay() const { return m_overlay; }

    // A model set later reaches the overlay too, with the same selection.
    void setModel(QAbstractItemModel *model) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private slots:
    void updateSectionWidth(int logicalIndex, int oldSize, int newSize);
    void updateSectionHeight(int logicalIndex, int oldSize, int newSize);

private:
    void setupOverlay();
    // The table's model, selection and column-0 width on the overlay; only
    // column 0 shows.
    void ganModelChoOverlay();
    void updateOverlayGeometry();

    QTableView *m_overlay;
};
