/*
 * Constructs the table model on the given connection and adds no settings of its own.
 */
#include "kd_dnchitietdongthungmodel.h"

KD_DNChiTietDongThungModel::KD_DNChiTietDongThungModel(QObject *parent, QSqlDatabase db)
    : QSqlTableModel(parent, db)
{
}
