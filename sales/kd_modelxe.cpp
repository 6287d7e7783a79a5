#include "kd_modelxe.h"
#include "chuacosan.h"

KD_ModelXe::KD_ModelXe(QWidget *parent)
    : QDialog(parent)
{
    hienChuaCoSan(this, QStringLiteral("Danh mục model xe"));
}
