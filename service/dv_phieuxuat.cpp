#include "dv_phieuxuat.h"

#include "chuacosan.h"

DV_PhieuXuat::DV_PhieuXuat(const QString &, QWidget *parent)
    : QDialog(parent)
{
    hienChuaCoSan(this, QStringLiteral("Phiếu xuất kho"));
}

DV_PhieuXuat::~DV_PhieuXuat() = default;
