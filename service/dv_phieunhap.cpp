#include "dv_phieunhap.h"

#include "chuacosan.h"

DV_PhieuNhap::DV_PhieuNhap(const QString &, QWidget *parent)
    : QDialog(parent)
{
    hienChuaCoSan(this, QStringLiteral("Phiếu nhập kho"));
}

DV_PhieuNhap::~DV_PhieuNhap() = default;
