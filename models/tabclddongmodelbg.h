#pragma once

#include <QSqlDatabase>
#include <QSqlTableModel>

// Body-work and paint labour lines of a service quotation (PHIEU_BAO_GIA_CLD_DONG_SON).
// Minimal form; the desk that shows it adds its display and editing rules.
class TabCldDongModelBG : public QSqlTableModel
{
public:
    explicit TabCldDongModelBG(QObject *parent = nullptr, QSqlDatabase db = QSqlDatabase());
};
