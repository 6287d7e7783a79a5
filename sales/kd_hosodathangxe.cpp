/*
 * The vehicle order window: the shared register on KHACH_HANG, with its own title.
 */
#include "kd_hosodathangxe.h"

KD_HoSoDatHangXe::KD_HoSoDatHangXe(QWidget *parent)
    : KD_HoSoDatHang(QStringLiteral("KHACH_HANG"), QStringLiteral("KD_HoSoDatHangXe"), QStringLiteral("QUẢN LÝ ĐẶT HÀNG XE"), parent)
{
}
