#pragma once
#include <QString>
#include <QVariant>
#include <QtGlobal>

class ThamSo;

// Texts of the sales contract built from the system parameters' templates.
namespace HopDongThanhToan {

// A whole amount with the Vietnamese thousands grouping: 12000000 -> "12.000.000".
QString soTien(qint64 amount);

// The payment clause: %1/%3/%5 become the three instalments with the
// Vietnamese grouping, %2/%4/%6 their readings in words. Markers are replaced
// in one pass, so a replacement that itself contains "%2" stays as it is;
// other markers and text are kept.
QString noiDungThanhToan(const QString &mau, qint64 dot1, qint64 dot2, qint64 dot3);

// The clause template of the payment-source combo's index: 1 (bank loan)
// KDND_THANH_TOAN_NH, 0 (customer's own money) KDND_THANH_TOAN_TM; any other
// index gives a null text (the clause is then left unchanged).
QString mauThanhToan(int nguonTaiChinh, const ThamSo &thamSo);

// The payment kind of a stored HINH_THUC_THANH_TOAN, as the payment-source
// combos index it: 0 "Nguồn tiền khách hàng", 1 "Nguồn vay từ ngân hàng", -1
// any other text.
int hinhThucThanhToan(const QString &hinhThuc);

// A clause as the contract form stores it: shown as HTML in its editor, then
// kept as the editor's raw text (paragraph breaks as U+2029, the markup gone,
// runs of blanks made one).
QString dieuKhoanNhuDaLuu(const QString &dieuKhoan);

// What a proposal save that stores the payment kind `hinhThucMoi` (the
// combo's index) does with the contract's stored payment clause, so that the
// printed contract never shows the clause of the other kind:
// - nothing when the kind stays, when there is no clause (a contract never
//   saved) or no known new kind, and when the clause already is the new
//   kind's template with the stored instalments;
// - the clause made again from the new kind's template with the stored
//   instalments (`moi`, as the contract form stores it) when it still is the
//   other kind's template as it made it (as the contract form stores it, or
//   as the template gives it);
// - otherwise (edited by hand) the same, but only once the clerk agreed.
struct DieuKhoanKhiDoiHinhThuc
{
    enum Viec { GiuNguyen, LapLai, HoiRoiLapLai };
    Viec viec = GiuNguyen;
    QString moi;
};
DieuKhoanKhiDoiHinhThuc dieuKhoanKhiDoiHinhThuc(const QString &hinhThucCu, const QVariant &dieuKhoan, qint64 dot1,
                                                qint64 dot2, qint64 dot3, int hinhThucMoi, const ThamSo &thamSo);

// The delivery text: KD_PTTT_TIEN_MAT (cash) or KD_PTTT_NGAN_HANG with its
// lowest-numbered marker replaced by the expected delivery time.
QString noiDungGiaoXe(bool tienMat, const QString &thoiGianGiaoXe, const ThamSo &thamSo);

// Whether instalments the clerk typed (not all 0) do not add up to the
// contract's total.
bool dotLechTong(qint64 tong, qint64 dot1, qint64 dot2, qint64 dot3);

// The instalments and their sum as the contract writes amounts:
// "801.372.000 + 1.602.744.000 + 267.124.000 = 2.671.240.000 đồng".
QString congDot(qint64 dot1, qint64 dot2, qint64 dot3);

// What the clerk is told when a write of the proposal moved the contract's
// total from `tongCu` to `tongMoi` while its instalments do not add up to it.
// Empty when the total did not move or the instalments add up to it (or
// are all 0).
QString tongDoiLechDot(qint64 tongCu, qint64 tongMoi, qint64 dot1, qint64 dot2, qint64 dot3);

// The parameters of the current login; empty ones before any login.
const ThamSo &thamSoHienTai();

// The representative's power-of-attorney phrase; empty without a number.
QString noiDungUyQuyen(const QString &soGiayUyQuyen);

} // namespace HopDongThanhToan
