#include "kd_hddngb.h"
#include "chuacosan.h"

KD_HDDNGB::KD_HDDNGB(const QString &khid, BangBaoGia *baoGia, QWidget *parent)
    : QDialog(parent)
    , m_khid(khid)
    , m_baoGia(baoGia)
{
    hienChuaCoSan(this, QStringLiteral("Đề nghị giá bán"));
}
