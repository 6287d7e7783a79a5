#include "kd_hdchiphilienquan.h"
#include "chuacosan.h"

KD_HDChiPhiLienQuan::KD_HDChiPhiLienQuan(QWidget *parent)
    : QDialog(parent)
{
    hienChuaCoSan(this, QStringLiteral("Chi phí trong hợp đồng"));
}
