#include "kd_mauson.h"
#include "chuacosan.h"

KD_MauSon::KD_MauSon(QWidget *parent)
    : QDialog(parent)
{
    hienChuaCoSan(this, QStringLiteral("Danh mục màu sơn"));
}
