#pragma once
#include <QAbstractTableModel>
#include <QSqlQuery>
#include <memory>

// Read-only table of the CHAMCONG rows of one pay period, as they were at
// construction.
class DanhSachChamCongAbstractModel : public QAbstractTableModel
{
public:
    explicit DanhSachChamCongAbstractModel(int kyId);
    ~DanhSachChamCongAbstractModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    int m_kyId;
    std::unique_ptr<QSqlQuery> m_query;
};
