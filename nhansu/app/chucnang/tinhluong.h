#pragma once

#include <array>

class ThamSo;

// The pay formula of a pay slip, apart from the slip and the database: what
// the slip holds as inputs, the system parameters it uses and the figures it
// gives. Amounts are whole dong in signed 32-bit integers, as the columns of
// PHIEU_LUONG hold them, day counts single precision. Each step keeps its own
// rounding (see tinhLuong), which stored slips, the detail dialog and the
// prints all share.

// The payroll parameters of THAM_SO.
struct ThamSoLuong
{
    float PHAN_TRAM_BH = 0;          // employee's insurance share, percent
    float PHAN_TRAM_BH_CONG_TY = 0;  // company's insurance share, percent
    int TIEN_TRUC_CHU_NHAT = 0;      // one Sunday duty
    int TIEN_TRUC_LE = 0;            // one holiday duty
    int TIEN_TRUC_NGAY_THUONG = 0;   // one weekday duty
    int HE_SO_GIAM_TRU_GC = 0;       // family deduction per dependant
    int PHAN_TRAM_TNCN_PHAI_DONG = 0; // percent of the bracket tax withheld
    int SO_TIEN_BAT_DAU_DONG_TNCN = 0; // income free of tax
    // The seven tax brackets: lower limit, rate in percent, amount subtracted.
    std::array<int, 7> MOC{};
    std::array<float, 7> MOC_HS{};
    std::array<int, 7> MOC_ST{};

    // The parameters of the record as it is now.
    static ThamSoLuong tu(const ThamSo &thamSo);
};

// The most dependants counted for the family deduction, wherever the count
// is typed (the employee's record, the pay slip).
constexpr int kSoNguoiGiamTruNhieuNhat = 99;

// The inputs of the formula (fields of the slip).
struct DauVaoLuong
{
    int LUONG_THOI_GIAN = 0;
    float SO_NGAY_QUY_DINH = 0;
    float TONG_SO_NGAY_CONG = 0;
    int PC_TNHIEM = 0;
    float NG_SN = 0;
    float NG_SNTTNCT = 0;
    int LUONG_CO_BAN = 0;
    int PC_DOC_HAI = 0;
    int PHU_CAP_XANG = 0;
    int PC_TLHDQT = 0;
    int PC_KHAC = 0;
    float SN_TRUC_NGAY_THUONG = 0;
    float SN_TRUC_LE = 0;
    float SN_TRUC_CHU_NHAT = 0;
    int THUONG_KK = 0;
    int THUONG_LE = 0;
    int SO_NGUOI_TRONG_GIA_DINH = 0;
    int CKGT_TUD1 = 0;
    int CKGT_TAM_UNG = 0;
    int CKGT_TTK = 0;
    int CKGT_TNCN = 0;
    int SO_TIEN_BI_GIAM = 0;
    int SO_TIEN_MAC = 0;
};

// The figures the formula gives (the slip's computed fields).
struct KetQuaLuong
{
    int LUONG_THUC_TE = 0;
    float NG_LUONG = 0;
    int NG_LDTTNCT = 0;
    int PC_105LCB = 0;
    int PC_CONG = 0;
    float TNB_NGAY_THUONG = 0;
    float TNB_CHU_NHAT = 0;
    float TNB_LE = 0;
    int TONG_THU_NHAP = 0;
    int CKGT_BH105LCB = 0;
    int CKGT_THUONG_LE = 0;
    int TNCN_TNCTCGT = 0;
    int TNCN_GTGC_TNDGT = 0;
    int TNCN_TINH_THUE = 0;
    int TNCN_PHAI_DONG = 0;
    int TNCN_10_PHAN_TRAM = 0;
    int DUOC_LANH = 0;
    int BAO_HIEM_22_PHAN_TRAM = 0;

    // The first figure, in the order of the steps, whose exact value lies
    // beyond the 32 bits the slip and its column hold (its column's name,
    // and that value); null when every figure fits. The figures above then
    // hold a bound in its place: such a slip is not stored or shown.
    const char *vuotGioiHan = nullptr;
    double giaTriVuot = 0;
};

namespace TinhLuong {

// Rounds a single-precision value half away from zero (2.5 -> 3, -2.5 -> -3).
int lamTron(float x);

// The whole computation, in the order and with the roundings of the pay slip:
// time pay and overtime from the daily rate (0 when the standard days are 0
// or fewer), allowances, duty pays, gross, taxable income, family deduction,
// taxable base, bracket tax, its withheld share, net pay and the company's
// insurance share. Each figure is worked out exactly from the ones before it
// (sums and products wide) and checked against the 32-bit range: the first
// one beyond it is named in vuotGioiHan.
KetQuaLuong tinhLuong(const DauVaoLuong &v, const ThamSoLuong &t);

// The words the clerk reads for a figure of the slip named by its column (as
// vuotGioiHan names it), e.g. "tổng thu nhập".
const char *tenKhoan(const char *cot);

// Income tax of a taxable base by the seven brackets: the first bracket from
// the top whose limit the base exceeds (strictly); 0 when it exceeds none.
int tinhThueTNCN(int tncnTinhThue, const ThamSoLuong &t);

// The taxable base: taxable income less the family deduction and the income
// free of tax, 0 when that is negative.
int thuNhapTinhThue(int tncnTnctcgt, int tncnGtgcTndgt, const ThamSoLuong &t);

} // namespace TinhLuong
