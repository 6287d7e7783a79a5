#include "kd_hosodathangthung.h"
#include "chuacosan.h"

KD_HoSoDatHangThung::KD_HoSoDatHangThung(QWidget *parent)
    : QWidget(parent)
{
    hienChuaCoSan(this, QStringLiteral("Đặt hàng thùng"));
}
