#include "dialoghocthuviec.h"

#include "chuacosan.h"

DialogHocThuViec::DialogHocThuViec(const QString &nhanVienId, QWidget *parent)
    : QDialog(parent), m_nhanVienId(nhanVienId)
{
    hienChuaCoSan(this, QStringLiteral("Học việc - Thử việc"));
}
