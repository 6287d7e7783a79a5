/*
 * A KD_HoSoDatHang set to table XE, with this window's object name and title.
 */
#include "kd_hosoquanlykhoxe.h"

KD_HoSoQuanLyKhoXe::KD_HoSoQuanLyKhoXe(QWidget *parent)
    : KD_HoSoDatHang(QStringLiteral("XE"), QStringLiteral("KD_HoSoQuanLyKhoXe"), QStringLiteral("QUẢN LÝ TỒN KHO"), parent)
{
}
