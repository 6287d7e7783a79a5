#include "kd_hosoquanlykhoxe.h"
#include "chuacosan.h"

KD_HoSoQuanLyKhoXe::KD_HoSoQuanLyKhoXe(QWidget *parent)
    : QWidget(parent)
{
    hienChuaCoSan(this, QStringLiteral("Tồn kho xe"));
}
