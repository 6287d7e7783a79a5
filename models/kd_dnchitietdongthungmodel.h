#pragma once

#include <QSqlDatabase>
#include <QSqlTableModel>

// Body components of a price-proposal line (HD_DNGB_CHI_TIET_DONG_THUNG),
// read by position: 0 template, 1 component, 2 line, 3 chosen quy cách,
// 4 component name, 5 quy cách name, 6 and 7 prices, 8 changed flag,
// 9 a price, 10 the standard quy cách. A component whose quy cách
// differs from the standard one is painted blue.
class KD_DNChiTietDongThungModel : public QSqlTableModel
{
    Q_OBJECT
public:
    explicit KD_DNChiTietDongThungModel(QObject *parent = nullptr, QSqlDatabase db = QSqlDatabase());

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
};
