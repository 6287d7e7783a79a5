#include "tabvtdsmodel.h"

TabVtDSModel::TabVtDSModel(QObject *parent, QSqlDatabase db)
    : QSqlTableModel(parent, db)
{
}
