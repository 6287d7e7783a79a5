#include "kd_loaixe.h"
#include "chuacosan.h"

KD_LoaiXe::KD_LoaiXe(QWidget *parent)
    : QDialog(parent)
{
    hienChuaCoSan(this, QStringLiteral("Danh mục loại xe"));
}
