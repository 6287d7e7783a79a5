#include "tabclddongmodelbg.h"

TabCldDongModelBG::TabCldDongModelBG(QObject *parent, QSqlDatabase db)
    : QSqlTableModel(parent, db)
{
}
