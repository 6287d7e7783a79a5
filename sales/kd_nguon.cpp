#include "kd_nguon.h"
#include "chuacosan.h"

KD_Nguon::KD_Nguon(QWidget *parent)
    : QDialog(parent)
{
    hienChuaCoSan(this, QStringLiteral("Danh mục nguồn khách"));
}
