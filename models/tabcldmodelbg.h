#pragma once

#include <QSqlDatabase>
#include <QSqlTableModel>

// Labour lines of a service quotation (PHIEU_BAO_GIA_CONG_LD).
// Minimal form; the desk that shows it adds its display and editing rules.
class TabCldModelBG : public QSqlTableModel
{
public:
    explicit TabCldModelBG(QObject *parent = nullptr, QSqlDatabase db = QSqlDatabase());
};
