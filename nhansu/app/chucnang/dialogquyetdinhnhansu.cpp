#include "dialogquyetdinhnhansu.h"

#include "chuacosan.h"

DialogQuyetDinhNhanSu::DialogQuyetDinhNhanSu(const QString &nhanVienId, QWidget *parent)
    : QDialog(parent), m_nhanVienId(nhanVienId)
{
    hienChuaCoSan(this, QStringLiteral("Quyết định nhân sự"));
}
