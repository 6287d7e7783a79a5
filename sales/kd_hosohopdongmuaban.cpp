#include "kd_hosohopdongmuaban.h"
#include "chuacosan.h"

KD_HoSoHopDongMuaBan::KD_HoSoHopDongMuaBan(QWidget *parent)
    : QWidget(parent)
{
    hienChuaCoSan(this, QStringLiteral("Hồ sơ hợp đồng mua bán"));
}
