#include "kd_kho.h"
#include "chuacosan.h"

KD_Kho::KD_Kho(QWidget *parent)
    : QDialog(parent)
{
    hienChuaCoSan(this, QStringLiteral("Danh mục kho xe"));
}
