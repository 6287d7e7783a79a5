#include "dialogthuviec.h"

#include "chuacosan.h"

DialogThuViec::DialogThuViec(const QString &nhanVienId, QWidget *parent)
    : QDialog(parent), m_nhanVienId(nhanVienId)
{
    hienChuaCoSan(this, QStringLiteral("Thử việc"));
}
