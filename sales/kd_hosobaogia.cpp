#include "kd_hosobaogia.h"
#include "chuacosan.h"

KD_HoSoBaoGia::KD_HoSoBaoGia(QWidget *parent)
    : QWidget(parent)
{
    hienChuaCoSan(this, QStringLiteral("Hồ sơ báo giá"));
}
