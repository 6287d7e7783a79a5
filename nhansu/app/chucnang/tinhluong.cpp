#include "tinhluong.h"

#include "thamso.h"

#include <cmath>
#include <cstring>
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

namespace {

// Brings each figure back to 32 bits, as catVeInt does, and keeps the first
// one whose exact value does not fit: truncated toward zero, a value from
// -2^31 - 1 (exclusive) to 2^31 (exclusive) does.
class GioiHan
{
public:
    int operator()(const char *cot, double x)
    {
        if (!m_cot && !std::isnan(x) && (x >= 2147483648.0 || x <= -2147483649.0)) {
            m_cot = cot;
            m_giaTri = x;
        }
        return catVeInt(x);
    }
    // A figure kept in single precision (the duty pays): it must fit an int
    // too, the detail dialog shows it in an integer box.
    float soThuc(const char *cot, double x)
    {
        operator()(cot, x);
        return float(x);
    }
    void ghiVao(KetQuaLuong *k) const
    {
        k->vuotGioiHan = m_cot;
        k->giaTriVuot = m_giaTri;
    }

private:
    const char *m_cot = nullptr;
    double m_giaTri = 0;
};

int lamTronVao(GioiHan &g, const char *cot, float x)
{
    return g(cot, double(std::round(x)));
}

int thueTheoBac(GioiHan &g, int tncnTinhThue, const ThamSoLuong &t)
{
    for (int bac = 6; bac >= 0; --bac) {
        if (tncnTinhThue > t.MOC[bac])
            return g("TNCN_PHAI_DONG", double(tncnTinhThue) * double(t.MOC_HS[bac]) / 100.0 - double(t.MOC_ST[bac]));
    }
    return 0;
}

int coSoTinhThue(GioiHan &g, int tncnTnctcgt, int tncnGtgcTndgt, const ThamSoLuong &t)
{
    const long long coSo = static_cast<long long>(tncnTnctcgt) - tncnGtgcTndgt - t.SO_TIEN_BAT_DAU_DONG_TNCN;
    return coSo < 0 ? 0 : g("TNCN_TINH_THUE", double(coSo));
}

} // namespace

namespace TinhLuong {

int lamTron(float x)
{
    return catVeInt(double(std::round(x)));
}

KetQuaLuong tinhLuong(const DauVaoLuong &v, const ThamSoLuong &t)
{
    KetQuaLuong k;
    GioiHan g;

    // 1-4: time pay and overtime from the daily rate. Without standard days
    // there is no rate: all four are 0.
    if (v.SO_NGAY_QUY_DINH > 0) {
        const double ngayQuyDinh = v.SO_NGAY_QUY_DINH;
        k.LUONG_THUC_TE = lamTronVao(g, "LUONG_THUC_TE",
                                     float(double(v.LUONG_THOI_GIAN) / ngayQuyDinh * double(v.TONG_SO_NGAY_CONG)));
        const double r = double(static_cast<long long>(v.LUONG_THOI_GIAN) + v.PC_TNHIEM) / ngayQuyDinh;
        k.NG_LUONG = float(lamTronVao(g, "NG_LUONG", float(r * double(v.NG_SN))));
        k.NG_LDTTNCT = lamTronVao(g, "NG_LDTTNCT", float(r) * v.NG_SNTTNCT);
    }

    // 5-6: the insurance share paid as an allowance, and the allowances.
    const int b = g("PC_105LCB", double(v.LUONG_CO_BAN) * double(t.PHAN_TRAM_BH) / 100.0);
    k.PC_105LCB = b;
    k.PC_CONG = g("PC_CONG", double(static_cast<long long>(v.PC_DOC_HAI) + k.PC_105LCB + v.PC_KHAC + v.PC_TLHDQT
                                    + v.PC_TNHIEM + v.PHU_CAP_XANG));

    // 7: duty pays.
    const double dcn = double(t.TIEN_TRUC_CHU_NHAT) * double(v.SN_TRUC_CHU_NHAT);
    const double dle = double(t.TIEN_TRUC_LE) * double(v.SN_TRUC_LE);
    const double dnt = double(t.TIEN_TRUC_NGAY_THUONG) * double(v.SN_TRUC_NGAY_THUONG);
    k.TNB_NGAY_THUONG = g.soThuc("TNB_NGAY_THUONG", dnt);
    k.TNB_CHU_NHAT = g.soThuc("TNB_CHU_NHAT", dcn);
    k.TNB_LE = g.soThuc("TNB_LE", dle);

    // 8: gross, added in this order with the unreduced duty pays.
    double tong = double(k.LUONG_THUC_TE);
    tong += double(k.NG_LUONG);
    tong += double(k.PC_CONG);
    tong += dcn;
    tong += dle;
    tong += dnt;
    tong += double(v.THUONG_KK);
    tong += double(v.THUONG_LE);
    k.TONG_THU_NHAP = g("TONG_THU_NHAP", tong);

    // 9-13: deductions and income tax.
    k.CKGT_BH105LCB = b;
    k.CKGT_THUONG_LE = v.THUONG_LE;
    k.TNCN_TNCTCGT =
        g("TNCN_TNCTCGT", double(static_cast<long long>(k.TONG_THU_NHAP) - b - v.PC_DOC_HAI - k.NG_LDTTNCT));
    k.TNCN_GTGC_TNDGT =
        g("TNCN_GTGC_TNDGT", double(static_cast<long long>(v.SO_NGUOI_TRONG_GIA_DINH) * t.HE_SO_GIAM_TRU_GC));
    k.TNCN_TINH_THUE = coSoTinhThue(g, k.TNCN_TNCTCGT, k.TNCN_GTGC_TNDGT, t);
    k.TNCN_PHAI_DONG = thueTheoBac(g, k.TNCN_TINH_THUE, t);

    // 14: the share of the tax withheld on this slip, truncated.
    k.TNCN_10_PHAN_TRAM =
        g("TNCN_10_PHAN_TRAM", double(static_cast<long long>(k.TNCN_PHAI_DONG) * t.PHAN_TRAM_TNCN_PHAI_DONG / 100));

    // 15: net pay. The insurance allowance is paid and taken back, the
    // holiday bonus is paid apart, only the withheld share of the tax is
    // taken; a negative result stays.
    k.DUOC_LANH = g("DUOC_LANH", double(static_cast<long long>(k.TONG_THU_NHAP) - b - v.CKGT_TAM_UNG - v.THUONG_LE
                                        - v.CKGT_TNCN - v.CKGT_TTK - v.CKGT_TUD1 - k.TNCN_10_PHAN_TRAM
                                        - v.SO_TIEN_BI_GIAM - v.SO_TIEN_MAC));

    // 16: the company's share, from the base salary in single precision.
    k.BAO_HIEM_22_PHAN_TRAM =
        g("BAO_HIEM_22_PHAN_TRAM", double(float(v.LUONG_CO_BAN)) * double(t.PHAN_TRAM_BH_CONG_TY) / 100.0);
    g.ghiVao(&k);
    return k;
}

int tinhThueTNCN(int tncnTinhThue, const ThamSoLuong &t)
{
    GioiHan g;
    return thueTheoBac(g, tncnTinhThue, t);
}

int thuNhapTinhThue(int tncnTnctcgt, int tncnGtgcTndgt, const ThamSoLuong &t)
{
    GioiHan g;
    return coSoTinhThue(g, tncnTnctcgt, tncnGtgcTndgt, t);
}

const char *tenKhoan(const char *cot)
{
    static const struct
    {
        const char *cot;
        const char *ten;
    } kTen[] = {
        {"LUONG_THUC_TE", "lương thực tế"},
        {"NG_LUONG", "tổng lương ngoài giờ"},
        {"NG_LDTTNCT", "lương ngoài giờ không tính thuế"},
        {"PC_105LCB", "phụ cấp bảo hiểm"},
        {"PC_CONG", "tổng phụ cấp"},
        {"TNB_NGAY_THUONG", "trực nội bộ ngày thường"},
        {"TNB_CHU_NHAT", "trực nội bộ chủ nhật"},
        {"TNB_LE", "trực nội bộ ngày lễ"},
        {"TONG_THU_NHAP", "tổng thu nhập"},
        {"TNCN_TNCTCGT", "thu nhập chịu thuế"},
        {"TNCN_GTGC_TNDGT", "giảm trừ gia cảnh"},
        {"TNCN_TINH_THUE", "thu nhập tính thuế"},
        {"TNCN_PHAI_DONG", "thuế phải đóng"},
        {"TNCN_10_PHAN_TRAM", "thuế tạm tính"},
        {"DUOC_LANH", "số được lãnh"},
        {"BAO_HIEM_22_PHAN_TRAM", "bảo hiểm công ty đóng"},
    };
    for (const auto &t : kTen)
        if (cot && std::strcmp(cot, t.cot) == 0)
            return t.ten;
    return cot ? cot : "";
}

} // namespace TinhLuong
