#include "kd_quantritiepxuckh.h"
#include "chuacosan.h"

KD_QuanTriTiepXucKH::KD_QuanTriTiepXucKH(QWidget *parent)
    : QDialog(parent)
{
    hienChuaCoSan(this, QStringLiteral("Quản trị tiếp xúc khách hàng"));
}
