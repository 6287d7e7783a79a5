#pragma once
#include <QString>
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

// The delivery text: KD_PTTT_TIEN_MAT (cash) or KD_PTTT_NGAN_HANG with its
// lowest-numbered marker replaced by the expected delivery time.
QString noiDungGiaoXe(bool tienMat, const QString &thoiGianGiaoXe, const ThamSo &thamSo);

// The parameters of the current login; empty ones before any login.
const ThamSo &thamSoHienTai();

// The representative's power-of-attorney phrase; empty without a number.
QString noiDungUyQuyen(const QString &soGiayUyQuyen);

} // namespace HopDongThanhToan
