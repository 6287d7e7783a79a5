#include "formquanlyhocthuviec.h"

#include "chuacosan.h"

FormQuanLyHocThuViec::FormQuanLyHocThuViec(QWidget *parent)
    : QWidget(parent)
{
    hienChuaCoSan(this, QStringLiteral("Quản lý học việc - thử việc"));
}
