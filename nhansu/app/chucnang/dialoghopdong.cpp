#include "dialoghopdong.h"

#include "chuacosan.h"

DialogHopDong::DialogHopDong(const QString &nhanVienId, QWidget *parent)
    : QDialog(parent), m_nhanVienId(nhanVienId)
{
    hienChuaCoSan(this, QStringLiteral("Hợp đồng lao động"));
}
