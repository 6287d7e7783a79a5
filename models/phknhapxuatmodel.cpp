#include "phknhapxuatmodel.h"

PHKNhapXuatModel::PHKNhapXuatModel(QObject *parent, QSqlDatabase db)
    : QSqlTableModel(parent, db)
{
}
