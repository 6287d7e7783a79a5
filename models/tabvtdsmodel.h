#pragma once

#include <QSqlDatabase>
#include <QSqlTableModel>

// Body-work and paint material lines of a service quotation (PHIEU_BAO_GIA_VT_DS).
// Minimal form; the desk that shows it adds its display and editing rules.
class TabVtDSModel : public QSqlTableModel
{
public:
    explicit TabVtDSModel(QObject *parent = nullptr, QSqlDatabase db = QSqlDatabase());
};
