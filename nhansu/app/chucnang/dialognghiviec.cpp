#include "dialognghiviec.h"

#include "chuacosan.h"

DialogNghiviec::DialogNghiviec(const QString &nvid, QWidget *parent)
    : QDialog(parent), m_nhanVienId(nvid)
{
    hienChuaCoSan(this, QStringLiteral("Quyết định nghỉ việc"));
}
