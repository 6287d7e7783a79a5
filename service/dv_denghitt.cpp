#include "dv_denghitt.h"

#include "chuacosan.h"

DV_DeNghiTT::DV_DeNghiTT(const QString &, QWidget *parent)
    : QDialog(parent)
{
    hienChuaCoSan(this, QStringLiteral("Phiếu đề nghị thông thường"));
}

DV_DeNghiTT::~DV_DeNghiTT() = default;
