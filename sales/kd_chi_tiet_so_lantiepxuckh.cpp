#include "kd_chi_tiet_so_lantiepxuckh.h"
#include "chuacosan.h"

kd_chi_tiet_so_lantiepxucKH::kd_chi_tiet_so_lantiepxucKH(const QString &khid, QWidget *parent)
    : QDialog(parent)
    , m_khid(khid)
{
    hienChuaCoSan(this, QStringLiteral("Lịch sử tiếp xúc khách hàng"));
}
