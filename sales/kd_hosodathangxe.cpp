#include "kd_hosodathangxe.h"
#include "chuacosan.h"

KD_HoSoDatHangXe::KD_HoSoDatHangXe(QWidget *parent)
    : QWidget(parent)
{
    hienChuaCoSan(this, QStringLiteral("Đặt hàng xe"));
}
