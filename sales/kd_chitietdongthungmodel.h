#pragma once

#include <QSqlDatabase>
#include <QSqlTableModel>

// Body components of a quoted vehicle line (MAU_DONG_THUNG_BAO_GIA_CHI_TIET).
// Minimal form; the desk that shows it adds its display and editing rules.
class KD_ChiTietDongThungModel : public QSqlTableModel
{
public:
    explicit KD_ChiTietDongThungModel(QObject *parent = nullptr, QSqlDatabase db = QSqlDatabase());
};
