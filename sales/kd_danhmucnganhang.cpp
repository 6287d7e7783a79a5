#include "kd_danhmucnganhang.h"
#include "chuacosan.h"

KD_DanhMucNganHang::KD_DanhMucNganHang(QWidget *parent)
    : QDialog(parent)
{
    hienChuaCoSan(this, QStringLiteral("Ngân hàng"));
}
