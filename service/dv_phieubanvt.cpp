#include "dv_phieubanvt.h"

#include "chuacosan.h"

DV_PhieuBanVT::DV_PhieuBanVT(PhieuBaoGia *, QWidget *parent)
    : QDialog(parent)
{
    hienChuaCoSan(this, QStringLiteral("Phiếu bán phụ tùng từ phiếu báo giá"));
}

DV_PhieuBanVT::DV_PhieuBanVT(const QString &, QWidget *parent)
    : QDialog(parent)
{
    hienChuaCoSan(this, QStringLiteral("Phiếu bán phụ tùng"));
}

DV_PhieuBanVT::~DV_PhieuBanVT() = default;
