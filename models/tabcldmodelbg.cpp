#include "tabcldmodelbg.h"

TabCldModelBG::TabCldModelBG(QObject *parent, QSqlDatabase db)
    : QSqlTableModel(parent, db)
{
}
