#include "kd_chitietthung.h"
#include "chuacosan.h"

KD_ChiTietThung::KD_ChiTietThung(QWidget *parent)
    : QDialog(parent)
{
    hienChuaCoSan(this, QStringLiteral("Danh mục chi tiết thùng"));
}
