/*
 * Builds the sales contract's text pieces from the system parameters' templates. soTien groups
 * amounts, and noiDungThanhToan fills the payment clause template that mauThanhToan picks.
 * dieuKhoanKhiDoiHinhThuc compares a stored clause with both kinds' filled templates, raw and in
 * dieuKhoanNhuDaLuu form, to decide whether to rebuild it. dotLechTong and congDot feed the
 * warning of tongDoiLechDot, and thamSoHienTai lets callers read parameters before any login.
 */
#include "hopdongthanhtoan.h"

#include "amountinwords.h"
#include "loginstate.h"
#include "thamso.h"

#include <QRegularExpression>
#include <QTextDocument>

namespace HopDongThanhToan {

QString soTien(qint64 amount)
{
    const bool am = amount < 0;
    // Digits of the absolute value without overflow at the lowest value.
    QString digits = QString::number(amount);
    if (am)
        digits.remove(0, 1);
    QString out;
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        // A dot goes before each digit that has a multiple of three digits after it: for 1234567
        // (n = 7), dots fall before i = 1 and i = 4, giving 1.234.567.
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char('.');
        out += digits.at(i);
    }
    // The sign is put back in front of the grouped digits, so -1500 gives -1.500.
    return am ? QLatin1Char('-') + out : out;
}

QString noiDungThanhToan(const QString &mau, qint64 dot1, qint64 dot2, qint64 dot3)
{
    // All six replacements are computed up front, even those the template does not use; a marker
    // digit `so` picks entry so - 1.
    const QString thay[6] = {soTien(dot1), amountInWords(dot1), soTien(dot2),
                             amountInWords(dot2), soTien(dot3), amountInWords(dot3)};
    QString out;
    out.reserve(mau.size() + 128);
    for (int i = 0; i < mau.size(); ++i) {
        const QChar c = mau.at(i);
        // A '%' at the very end, or one followed by anything but 1–6 (digitValue gives -1 for a
        // non-digit), is copied unchanged along with the next character. ++i skips the marker
        // digit only when it was replaced.
        if (c == QLatin1Char('%') && i + 1 < mau.size()) {
            const int so = mau.at(i + 1).digitValue();
            if (so >= 1 && so <= 6) {
                out += thay[so - 1];
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QString mauThanhToan(int nguonTaiChinh, const ThamSo &thamSo)
{
    QString mau;
    if (nguonTaiChinh == 1)
        mau = thamSo.KDND_THANH_TOAN_NH;
    else if (nguonTaiChinh == 0)
        mau = thamSo.KDND_THANH_TOAN_TM;
    else
        return QString();
    // An empty parameter still is a template: it gives an empty clause.
    return mau.isNull() ? QStringLiteral("") : mau;
}

int hinhThucThanhToan(const QString &hinhThuc)
{
    // Only an exact match counts; any other spelling gives -1, which never equals the 0 or 1 that
    // dieuKhoanKhiDoiHinhThuc requires for the new kind.
    if (hinhThuc == QStringLiteral("Nguồn tiền khách hàng"))
        return 0;
    if (hinhThuc == QStringLiteral("Nguồn vay từ ngân hàng"))
        return 1;
    return -1;
}

QString dieuKhoanNhuDaLuu(const QString &dieuKhoan)
{
    QTextDocument doc;
    doc.setHtml(dieuKhoan);
    return doc.toRawText();
}

DieuKhoanKhiDoiHinhThuc dieuKhoanKhiDoiHinhThuc(const QString &hinhThucCu, const QVariant &dieuKhoan, qint64 dot1,
                                                qint64 dot2, qint64 dot3, int hinhThucMoi, const ThamSo &thamSo)
{
    DieuKhoanKhiDoiHinhThuc kq;
    const QString daLuu = dieuKhoan.isNull() ? QString() : dieuKhoan.toString();
    // The cheap checks come first, so templates are filled only when the kind really switches;
    // these exits leave viec at GiuNguyen and moi empty.
    if (daLuu.isEmpty() || (hinhThucMoi != 0 && hinhThucMoi != 1) || hinhThucThanhToan(hinhThucCu) == hinhThucMoi)
        return kq;
    const QString moi = noiDungThanhToan(mauThanhToan(hinhThucMoi, thamSo), dot1, dot2, dot3);
    kq.moi = dieuKhoanNhuDaLuu(moi);
    // A stored clause that already equals the new kind's output, raw or in stored form, is kept;
    // kq still carries moi, but viec stays GiuNguyen.
    if (daLuu == moi || daLuu == kq.moi)
        return kq;
    // 1 - hinhThucMoi is the other kind, which is valid because hinhThucMoi is 0 or 1 here. A
    // match in either form means the clause was not edited by hand, so it is rebuilt without
    // asking.
    const QString cu = noiDungThanhToan(mauThanhToan(1 - hinhThucMoi, thamSo), dot1, dot2, dot3);
    kq.viec = daLuu == cu || daLuu == dieuKhoanNhuDaLuu(cu) ? DieuKhoanKhiDoiHinhThuc::LapLai
                                                           : DieuKhoanKhiDoiHinhThuc::HoiRoiLapLai;
    return kq;
}

QString noiDungGiaoXe(bool tienMat, const QString &thoiGianGiaoXe, const ThamSo &thamSo)
{
    const QString mau = tienMat ? thamSo.KD_PTTT_TIEN_MAT : thamSo.KD_PTTT_NGAN_HANG;
    // Compiled once; arg() is only called when the template has at least one %digit marker.
    static const QRegularExpression marker(QStringLiteral("%\\d"));
    if (!mau.contains(marker))
        return mau;
    return mau.arg(thoiGianGiaoXe);
}

bool dotLechTong(qint64 tong, qint64 dot1, qint64 dot2, qint64 dot3)
{
    // All-zero instalments count as not entered, so they never mismatch, even against a nonzero
    // total.
    if (dot1 == 0 && dot2 == 0 && dot3 == 0)
        return false;
    return dot1 + dot2 + dot3 != tong;
}

QString congDot(qint64 dot1, qint64 dot2, qint64 dot3)
{
    return QStringLiteral("%1 + %2 + %3 = %4 đồng")
        .arg(soTien(dot1), soTien(dot2), soTien(dot3), soTien(dot1 + dot2 + dot3));
}

QString tongDoiLechDot(qint64 tongCu, qint64 tongMoi, qint64 dot1, qint64 dot2, qint64 dot3)
{
    // Example: tongCu 100, tongMoi 120 and instalments 40 + 40 + 20 = 100 ≠ 120 give the message;
    // the same totals with 0 + 0 + 0 give an empty text.
    if (tongCu == tongMoi || !dotLechTong(tongMoi, dot1, dot2, dot3))
        return QString();
    return QStringLiteral("Tổng giá trị hợp đồng đã đổi từ %1 đồng thành %2 đồng, nhưng các đợt thanh toán của hợp "
                          "đồng vẫn như đã nhập (%3), không bằng tổng mới. Xin đặt lại các đợt thanh toán trong hợp "
                          "đồng (nút \"Hợp đồng\") trước khi in hợp đồng.")
        .arg(soTien(tongCu), soTien(tongMoi), congDot(dot1, dot2, dot3));
}

const ThamSo &thamSoHienTai()
{
    static const ThamSo trong;
    // While the login's parameter pointer is null, a static default-constructed ThamSo is
    // returned, so the reference stays valid.
    return thamSo ? *thamSo : trong;
}

QString noiDungUyQuyen(const QString &soGiayUyQuyen)
{
    if (soGiayUyQuyen.isEmpty())
        return QString();
    return QStringLiteral("Kèm theo giấy ủy quyền số: ") + soGiayUyQuyen;
}

} // namespace HopDongThanhToan
