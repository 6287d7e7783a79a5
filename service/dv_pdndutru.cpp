#include "dv_pdndutru.h"

#include "chuacosan.h"

DV_PDNDuTru::DV_PDNDuTru(const QString &, QWidget *parent)
    : QDialog(parent)
{
    hienChuaCoSan(this, QStringLiteral("Phiếu đề nghị dự trữ"));
}

DV_PDNDuTru::~DV_PDNDuTru() = default;
