#include "kd_nhacungcap.h"
#include "chuacosan.h"

KD_NhaCungCap::KD_NhaCungCap(QWidget *parent)
    : QDialog(parent)
{
    hienChuaCoSan(this, QStringLiteral("Danh mục nhà cung cấp"));
}
