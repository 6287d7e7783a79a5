#pragma once

#include <QSqlDatabase>
#include <QSqlTableModel>

// Lines of a stock receipt or issue (PHK_NHAP_XUAT_CHI_TIET).
// Minimal form; the desk that shows it adds its display and editing rules.
class PHKNhapXuatModel : public QSqlTableModel
{
public:
    explicit PHKNhapXuatModel(QObject *parent = nullptr, QSqlDatabase db = QSqlDatabase());
};
