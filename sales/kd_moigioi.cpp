#include "kd_moigioi.h"
#include "chuacosan.h"

KD_MoiGioi::KD_MoiGioi(QWidget *parent)
    : QDialog(parent)
{
    hienChuaCoSan(this, QStringLiteral("Môi giới"));
}
