/*
 * The body order window: the shared register on KHACH_HANG, with its own name and title.
 */
#include "kd_hosodathangthung.h"

KD_HoSoDatHangThung::KD_HoSoDatHangThung(QWidget *parent)
    : KD_HoSoDatHang(QStringLiteral("KHACH_HANG"), QStringLiteral("KD_HoSoDatHangThung"), QStringLiteral("QUẢN LÝ ĐẶT HÀNG THÙNG"), parent)
{
}
