#include "kd_hosophanboxe.h"
#include "chuacosan.h"

KD_HoSoPhanBoXe::KD_HoSoPhanBoXe(QWidget *parent)
    : QDialog(parent)
{
    hienChuaCoSan(this, QStringLiteral("Phân bổ xe"));
}
