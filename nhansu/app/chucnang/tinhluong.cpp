#include "tinhluong.h"

#include "thamso.h"

#include <cmath>
#include <limits>

namespace {

// Truncation toward zero into a 32-bit amount; a value beyond the range of
// the data model is held at its bound instead of being undefined.
int catVeInt(double x)
{
    if (std::isnan(x))
        return 0;
    if (x >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (x <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(x);
}

// Integer steps are taken wide and brought back to 32 bits.
int veInt(long long x)
{
    return catVeInt(double(x));
}

} // namespace

ThamSoLuong ThamSoLuong::tu(const ThamSo &s)
{
    ThamSoLuong t;
    t.PHAN_TRAM_BH = s.PHAN_TRAM_BH;
    t.PHAN_TRAM_BH_CONG_TY = s.PHAN_TRAM_BH_CONG_TY;
    t.TIEN_TRUC_CHU_NHAT = s.TIEN_TRUC_CHU_NHAT;
    t.TIEN_TRUC_LE = s.TIEN_TRUC_LE;
    t.TIEN_TRUC_NGAY_THUONG = s.TIEN_TRUC_NGAY_THUONG;
    t.HE_SO_GIAM_TRU_GC = s.HE_SO_GIAM_TRU_GC;
    t.PHAN_TRAM_TNCN_PHAI_DONG = s.PHAN_TRAM_TNCN_PHAI_DONG;
    t.SO_TIEN_BAT_DAU_DONG_TNCN = s.SO_TIEN_BAT_DAU_DONG_TNCN;
    t.MOC = {s.MOC0, s.MOC1, s.MOC2, s.MOC3, s.MOC4, s.MOC5, s.MOC6};
    t.MOC_HS = {s.MOC0HS, s.MOC1HS, s.MOC2HS, s.MOC3HS, s.MOC4HS, s.MOC5HS, s.MOC6HS};
    t.MOC_ST = {s.MOC0ST, s.MOC1ST, s.MOC2ST, s.MOC3ST, s.MOC4ST, s.MOC5ST, s.MOC6ST};
    return t;
}

namespace TinhLuong {

int lamTron(float x)
{
    return catVeInt(double(std::round(x)));
}

KetQuaLuong tinhLuong(const DauVaoLuong &v, const ThamSoLuong &t)
{
    KetQuaLuong k;

    // 1-4: time pay and overtime from the daily rate. Without standard days
    // there is no rate: all four are 0.
    if (v.SO_NGAY_QUY_DINH > 0) {
        const double ngayQuyDinh = v.SO_NGAY_QUY_DINH;
        k.LUONG_THUC_TE = lamTron(float(double(v.LUONG_THOI_GIAN) / ngayQuyDinh * double(v.TONG_SO_NGAY_CONG)));
        const double r = double(veInt(static_cast<long long>(v.LUONG_THOI_GIAN) + v.PC_TNHIEM)) / ngayQuyDinh;
        k.NG_LUONG = float(lamTron(float(r * double(v.NG_SN))));
        k.NG_LDTTNCT = lamTron(float(r) * v.NG_SNTTNCT);
    }

    // 5-6: the insurance share paid as an allowance, and the allowances.
    const int b = catVeInt(double(v.LUONG_CO_BAN) * double(t.PHAN_TRAM_BH) / 100.0);
    k.PC_105LCB = b;
    k.PC_CONG = veInt(static_cast<long long>(v.PC_DOC_HAI) + k.PC_105LCB + v.PC_KHAC + v.PC_TLHDQT + v.PC_TNHIEM
                      + v.PHU_CAP_XANG);

    // 7: duty pays.
    const double dcn = double(t.TIEN_TRUC_CHU_NHAT) * double(v.SN_TRUC_CHU_NHAT);
    const double dle = double(t.TIEN_TRUC_LE) * double(v.SN_TRUC_LE);
    const double dnt = double(t.TIEN_TRUC_NGAY_THUONG) * double(v.SN_TRUC_NGAY_THUONG);
    k.TNB_CHU_NHAT = float(dcn);
    k.TNB_LE = float(dle);
    k.TNB_NGAY_THUONG = float(dnt);

    // 8: gross, added in this order with the unreduced duty pays.
    double tong = double(k.LUONG_THUC_TE);
    tong += double(k.NG_LUONG);
    tong += double(k.PC_CONG);
    tong += dcn;
    tong += dle;
    tong += dnt;
    tong += double(v.THUONG_KK);
    tong += double(v.THUONG_LE);
    k.TONG_THU_NHAP = catVeInt(tong);

    // 9-13: deductions and income tax.
    k.CKGT_BH105LCB = b;
    k.CKGT_THUONG_LE = v.THUONG_LE;
    k.TNCN_TNCTCGT = veInt(static_cast<long long>(k.TONG_THU_NHAP) - b - v.PC_DOC_HAI - k.NG_LDTTNCT);
    k.TNCN_GTGC_TNDGT = veInt(static_cast<long long>(v.SO_NGUOI_TRONG_GIA_DINH) * t.HE_SO_GIAM_TRU_GC);
    k.TNCN_TINH_THUE = thuNhapTinhThue(k.TNCN_TNCTCGT, k.TNCN_GTGC_TNDGT, t);
    k.TNCN_PHAI_DONG = tinhThueTNCN(k.TNCN_TINH_THUE, t);

    // 14: the share of the tax withheld on this slip, truncated.
    k.TNCN_10_PHAN_TRAM = veInt(static_cast<long long>(k.TNCN_PHAI_DONG) * t.PHAN_TRAM_TNCN_PHAI_DONG / 100);

    // 15: net pay. The insurance allowance is paid and taken back, the
    // holiday bonus is paid apart, only the withheld share of the tax is
    // taken; a negative result stays.
    k.DUOC_LANH = veInt(static_cast<long long>(k.TONG_THU_NHAP) - b - v.CKGT_TAM_UNG - v.THUONG_LE - v.CKGT_TNCN
                        - v.CKGT_TTK - v.CKGT_TUD1 - k.TNCN_10_PHAN_TRAM - v.SO_TIEN_BI_GIAM - v.SO_TIEN_MAC);

    // 16: the company's share, from the base salary in single precision.
    k.BAO_HIEM_22_PHAN_TRAM = catVeInt(double(float(v.LUONG_CO_BAN)) * double(t.PHAN_TRAM_BH_CONG_TY) / 100.0);
    return k;
}

int tinhThueTNCN(int tncnTinhThue, const ThamSoLuong &t)
{
    for (int bac = 6; bac >= 0; --bac) {
        if (tncnTinhThue > t.MOC[bac])
            return catVeInt(double(tncnTinhThue) * double(t.MOC_HS[bac]) / 100.0 - double(t.MOC_ST[bac]));
    }
    return 0;
}

int thuNhapTinhThue(int tncnTnctcgt, int tncnGtgcTndgt, const ThamSoLuong &t)
{
    const long long coSo = static_cast<long long>(tncnTnctcgt) - tncnGtgcTndgt - t.SO_TIEN_BAT_DAU_DONG_TNCN;
    return coSo < 0 ? 0 : veInt(coSo);
}

} // namespace TinhLuong
