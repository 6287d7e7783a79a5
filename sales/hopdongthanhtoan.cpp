#include "hopdongthanhtoan.h"

#include "amountinwords.h"
#include "loginstate.h"
#include "thamso.h"

#include <QRegularExpression>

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
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char('.');
        out += digits.at(i);
    }
    return am ? QLatin1Char('-') + out : out;
}

QString noiDungThanhToan(const QString &mau, qint64 dot1, qint64 dot2, qint64 dot3)
{
    const QString thay[6] = {soTien(dot1), amountInWords(dot1), soTien(dot2),
                             amountInWords(dot2), soTien(dot3), amountInWords(dot3)};
    QString out;
    out.reserve(mau.size() + 128);
    for (int i = 0; i < mau.size(); ++i) {
        const QChar c = mau.at(i);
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

QString noiDungGiaoXe(bool tienMat, const QString &thoiGianGiaoXe, const ThamSo &thamSo)
{
    const QString mau = tienMat ? thamSo.KD_PTTT_TIEN_MAT : thamSo.KD_PTTT_NGAN_HANG;
    static const QRegularExpression marker(QStringLiteral("%\\d"));
    if (!mau.contains(marker))
        return mau;
    return mau.arg(thoiGianGiaoXe);
}

const ThamSo &thamSoHienTai()
{
    static const ThamSo trong;
    return thamSo ? *thamSo : trong;
}

QString noiDungUyQuyen(const QString &soGiayUyQuyen)
{
    if (soGiayUyQuyen.isEmpty())
        return QString();
    return QStringLiteral("Kèm theo giấy ủy quyền số: ") + soGiayUyQuyen;
}

} // namespace HopDongThanhToan
