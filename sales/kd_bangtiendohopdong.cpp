#include "kd_bangtiendohopdong.h"
#include "chuacosan.h"

KD_BangTienDoHopDong::KD_BangTienDoHopDong(QWidget *parent)
    : QWidget(parent)
{
    hienChuaCoSan(this, QStringLiteral("Tiến độ hợp đồng"));
}
