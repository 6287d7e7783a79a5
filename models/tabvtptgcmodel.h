#pragma once

#include <QSqlDatabase>
#include <QSqlTableModel>

// Parts lines of a service quotation (PHIEU_BAO_GIA_VTPT_GC).
// Minimal form; the desk that shows it adds its display and editing rules.
class TabVTPTGCModel : public QSqlTableModel
{
public:
    explicit TabVTPTGCModel(QObject *parent = nullptr, QSqlDatabase db = QSqlDatabase());
};
