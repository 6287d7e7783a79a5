/*
 * Computes quotation-line money in whole đồng with exact integers, leaving *ketQua untouched
 * whenever false is returned.
 */
#include "giabaogia.h"

#include <cmath>
#include <limits>

bool giaCoVat(qint64 gia, double vatPhanTram, qint64 *ketQua)
{
    if (gia < 0 || !std::isfinite(vatPhanTram) || vatPhanTram < 0 || vatPhanTram > 1000)
        return false;
    // The rate in hundredths of a percent, so 10 % is 1000 / 10000.
    const __int128 rate = static_cast<__int128>(std::llround(vatPhanTram * 100.0));
    // Adding 5000 before the truncating division rounds half up: at 10 %, gia 1000005 gives
    // (1000005000 + 5000) / 10000 = 100001, so the total is 1100006.
    const __int128 vat = (static_cast<__int128>(gia) * rate + 5000) / 10000;
    const __int128 total = static_cast<__int128>(gia) + vat;
    if (total > std::numeric_limits<qint64>::max())
        return false;
    *ketQua = static_cast<qint64>(total);
    return true;
}

bool thanhTienDong(qint64 donGia, qint64 soLuong, qint64 *ketQua)
{
    if (donGia < 0 || soLuong < 0)
        return false;
    qint64 result = 0;
    if (__builtin_mul_overflow(donGia, soLuong, &result))
        return false;
    *ketQua = result;
    return true;
}
