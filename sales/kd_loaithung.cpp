#include "kd_loaithung.h"
#include "chuacosan.h"

KD_LoaiThung::KD_LoaiThung(QWidget *parent)
    : QDialog(parent)
{
    hienChuaCoSan(this, QStringLiteral("Danh mục loại thùng"));
}
