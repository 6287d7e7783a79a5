#include "formquanlyhopdong.h"

#include "chuacosan.h"

FormQuanLyHopDong::FormQuanLyHopDong(QWidget *parent)
    : QWidget(parent)
{
    hienChuaCoSan(this, QStringLiteral("Quản lý hợp đồng lao động"));
}
