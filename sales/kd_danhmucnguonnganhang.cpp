#include "kd_danhmucnguonnganhang.h"
#include "chuacosan.h"

KD_DanhMucNguonNganHang::KD_DanhMucNguonNganHang(QWidget *parent)
    : QDialog(parent)
{
    hienChuaCoSan(this, QStringLiteral("Nguồn ngân hàng"));
}
