#include "tabvtptgcmodel.h"

TabVTPTGCModel::TabVTPTGCModel(QObject *parent, QSqlDatabase db)
    : QSqlTableModel(parent, db)
{
}
