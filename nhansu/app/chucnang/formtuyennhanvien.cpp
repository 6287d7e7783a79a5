#include "formtuyennhanvien.h"

#include "chuacosan.h"

FormTuyenNhanVien::FormTuyenNhanVien(QWidget *parent)
    : QWidget(parent)
{
    hienChuaCoSan(this, QStringLiteral("Tuyển nhân viên"));
}
