#pragma once

#include <QSqlDatabase>
#include <QSqlTableModel>

// Body components of a price-proposal line (HD_DNGB_CHI_TIET_DONG_THUNG).
// Minimal form; the desk that shows it adds its display and editing rules.
class KD_DNChiTietDongThungModel : public QSqlTableModel
{
public:
    explicit KD_DNChiTietDongThungModel(QObject *parent = nullptr, QSqlDatabase db = QSqlDatabase());
};
