/*
 * Opens the PHK_NHAP_XUAT_CHI_TIET lines and holds every change until it is submitted.
 */
#include "tamnokhachmodel.h"

TamNoKhachModel::TamNoKhachModel(QObject *parent)
    : PHKNhapXuatModel(parent)
{
    setEditStrategy(QSqlTableModel::OnManualSubmit);
    setTable(QStringLiteral("PHK_NHAP_XUAT_CHI_TIET"));
}
