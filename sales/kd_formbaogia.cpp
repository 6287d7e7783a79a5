#include "kd_formbaogia.h"
#include "chuacosan.h"

kd_FormBaogia::kd_FormBaogia(const QString &tiepXucId, KhachHang *khachHang, QWidget *parent)
    : QDialog(parent)
    , m_tiepXucId(tiepXucId)
{
    Q_UNUSED(khachHang)
    hienChuaCoSan(this, QStringLiteral("Báo giá"));
}

kd_FormBaogia::kd_FormBaogia(const QString &baoGiaId, QWidget *parent)
    : QDialog(parent)
    , m_baoGiaId(baoGiaId)
{
    hienChuaCoSan(this, QStringLiteral("Báo giá"));
}
