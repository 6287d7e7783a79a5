#pragma once

#include <QSqlDatabase>
#include <QSqlTableModel>

// Body components quoted for one vehicle line (MAU_DONG_THUNG_BAO_GIA_CHI_TIET),
// edited in the cache until the line's save submits them. Positions the
// quotation relies on: 0 component key, 5 component name, 6 quoted
// quy cách name, 9 changed flag, 11 the template's standard quy cách.
// Rows whose quy cách differs from the standard one are painted blue.
class KD_ChiTietDongThungModel : public QSqlTableModel
{
    Q_OBJECT
public:
    enum Cot {
        CotChiTietThungId = 0,
        CotQuyCachId = 1,
        CotBaoGiaId = 2,
        CotModelXeId = 3,
        CotDongThungId = 4,
        CotTenChiTiet = 5,
        CotTenQuyCach = 6,
        CotGiaNhap = 7,
        CotGiaBan = 8,
        CotThayDoi = 9,
        CotGiaCongThem = 10,
        CotQuyCachChuan = 11
    };

    explicit KD_ChiTietDongThungModel(QObject *parent = nullptr, QSqlDatabase db = QSqlDatabase());

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The colour of a row: blue when its changed flag (column 9) is true.
    QColor mauDong(int row) const;
};
