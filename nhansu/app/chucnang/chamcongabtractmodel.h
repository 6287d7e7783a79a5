#pragma once
#include <QAbstractTableModel>

class ChamCong;

// The day cells of an attendance object as a grid: one row a cell, the
// columns "NGÀY", "CHÍNH" and "NGOÀI GIỜ". Edits go into the cells in place;
// an edit of a code or of the overtime emits thayDoiHeSo so the owner can
// recompute the totals. The object is not owned and must outlive the model.
class ChamCongAbtractModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ChamCongAbtractModel(ChamCong *chamCong, QObject *parent = nullptr);
    ~ChamCongAbtractModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // Three columns: the day weight "HỆ SỐ" (column 3) is answered but not shown.
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    void thayDoiHeSo(int row);

private:
    ChamCong *m_chamCong;
};
