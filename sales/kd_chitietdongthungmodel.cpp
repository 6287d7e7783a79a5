/*
 * Passes parent and connection straight to QSqlTableModel, adding nothing else.
 */
#include "kd_chitietdongthungmodel.h"

KD_ChiTietDongThungModel::KD_ChiTietDongThungModel(QObject *parent, QSqlDatabase db)
    : QSqlTableModel(parent, db)
{
}
