#include "dndtvtptmodel.h"

DndtVTPTModel::DndtVTPTModel(QObject *parent, QSqlDatabase db)
    : QSqlTableModel(parent, db)
{
}
