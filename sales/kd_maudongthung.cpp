#include "kd_maudongthung.h"
#include "chuacosan.h"

KD_MauDongThung::KD_MauDongThung(QWidget *parent)
    : QDialog(parent)
{
    hienChuaCoSan(this, QStringLiteral("Mẫu chi tiết thùng"));
}
