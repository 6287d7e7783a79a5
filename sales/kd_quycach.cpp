#include "kd_quycach.h"
#include "chuacosan.h"

KD_QuyCach::KD_QuyCach(QWidget *parent)
    : QDialog(parent)
{
    hienChuaCoSan(this, QStringLiteral("Danh mục quy cách"));
}
