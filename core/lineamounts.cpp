/*
 * Rounds doubles to whole đồng with range checks and computes a line's gross, discount and net
 * amounts. It also checks what is typed into a line's quantity, units, price and VAT cells, and
 * warns through Notifier on refusal. Every amount step rounds half up with floor(x + 0.5). The
 * first step that falls outside ±kLargestAmount makes computeLineAmounts return an empty map, so
 * callers get all three amounts or none.
 */
#include "lineamounts.h"

#include "notifier.h"
#include "numbertext.h"

#include <QDebug>
#include <cmath>

Q_LOGGING_CATEGORY(lcLineEdits, "torvo.lines", QtInfoMsg)

bool roundDong(double x, qint64 *ketQua)
{
    // Halves round up: 2.5 becomes 3 and -2.5 becomes -2.
    const double r = std::floor(x + 0.5);
    // 2^63 is the first double past the 64-bit range; anything at or above it,
    // below -2^63, or not finite cannot be held as a whole amount.
    if (!std::isfinite(r) || r >= 9223372036854775808.0 || r < -9223372036854775808.0)
        return false;
    *ketQua = static_cast<qint64>(r);
    return true;
}

bool exactAmount(double x, qint64 *result)
{
    const double r = std::floor(x + 0.5);
    // The range test is written negated so that NaN, for which every comparison is false, is
    // refused along with infinities.
    if (!(r >= -double(kLargestAmount) && r <= double(kLargestAmount)))
        return false;
    *result = static_cast<qint64>(r);
    return true;
}

bool withinLargestAmount(double x)
{
    // NaN fails both comparisons, and infinities fall outside the bounds, so neither passes.
    return x >= -double(kLargestAmount) && x <= double(kLargestAmount);
}

QMap<int, qint64> computeLineAmounts(qint64 unitPrice, double quantity,
                                     double discountPercent, double vatPercent)
{
    qCDebug(lcLineEdits) << "don gia: " << unitPrice << " so luong: " << quantity << "giam (%)" << discountPercent;
    qint64 vatPerUnit = 0;
    qint64 gross = 0;
    qint64 discount = 0;
    // VAT is rounded per unit before quantity is applied. Price 100000 with VAT 10 gives 10000 per
    // unit; quantity 3 gives gross 330000; a 5% discount is 16500; net is 313500.
    if (!exactAmount(double(unitPrice) * vatPercent / 100.0, &vatPerUnit)
        || !exactAmount((double(unitPrice) + double(vatPerUnit)) * quantity, &gross)
        || !exactAmount(double(gross) * discountPercent / 100.0, &discount))
        return {};
    const qint64 net = gross - discount; // both within 15 digits: no overflow
    // A negative discount percent makes discount negative, so net can exceed gross. Gross
    // 999999999999999 minus a discount of -1 is refused here.
    if (net < -kLargestAmount || net > kLargestAmount)
        return {};
    QMap<int, qint64> r;
    r.insert(LineGross, gross);
    r.insert(LineDiscount, discount);
    r.insert(LineNet, net);
    return r;
}

qint64 roundDong(double x)
{
    qint64 ketQua = 0;
    // A value that is out of range or not finite returns 0, the same as a true zero.
    return roundDong(x, &ketQua) ? ketQua : 0;
}

void refuseLineAmount(const QVariant &typed)
{
    bool number = false;
    const double v = typed.toDouble(&number);
    // Only a non-text variant is reformatted; text such as "1e20" is quoted exactly as typed.
    const QString shown = number && typed.userType() != QMetaType::QString ? NumberText().number(v) : typed.toString();
    Notifier::warning(nullptr, QStringLiteral("Thành tiền quá lớn"),
                      QStringLiteral("\"%1\" không được nhận: thành tiền của dòng sẽ vượt quá %2 đồng, số lớn nhất "
                                     "tính được chính xác (15 chữ số). Dòng giữ giá trị cũ.")
                          .arg(shown, NumberText().whole(kLargestAmount)));
}

namespace {

// What the clerk typed, as a refusal names it: a number in the machine's
// locale (never as "-5e+06"), a text as it was.
QString typedNumber(const QVariant &value, bool ok, double number)
{
    return ok && std::isfinite(number) && value.userType() != QMetaType::QString ? NumberText().number(number)
                                                                                   : value.toString();
}

bool acceptNotNegative(const QVariant &value, const QString &title, const QString &what)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    // Text that converts, such as "5", is accepted. NaN and infinities are refused by isfinite,
    // and -0.0 passes as not below zero.
    if (ok && std::isfinite(number) && number >= 0.0)
        return true;
    Notifier::warning(nullptr, title,
                      QStringLiteral("%1 phải là một số không âm; \"%2\" không được nhận, dòng giữ %3 cũ.")
                          .arg(what, typedNumber(value, ok, number), what.toLower()));
    return false;
}

} // namespace

bool acceptLineQuantity(const QVariant &value)
{
    return acceptNotNegative(value, QStringLiteral("Số lượng không hợp lệ"), QStringLiteral("Số lượng"));
}

bool acceptLineUnits(const QVariant &value)
{
    return acceptNotNegative(value, QStringLiteral("Số công không hợp lệ"), QStringLiteral("Số công"));
}

bool acceptLinePrice(const QVariant &value)
{
    // No price yet (a line copied from a quotation line without one) is no
    // refusal: the line is priced once it has one.
    if (value.isNull() || (value.userType() == QMetaType::QString && value.toString().isEmpty()))
        return true;
    return acceptNotNegative(value, QStringLiteral("Đơn giá không hợp lệ"), QStringLiteral("Đơn giá"));
}

bool acceptLineVat(const QVariant &value)
{
    bool ok = false;
    const double vat = value.toDouble(&ok);
    // NaN fails both bounds and infinities lie outside them, so no isfinite test is needed. Both 0
    // and 100 are accepted.
    if (ok && vat >= 0.0 && vat <= 100.0)
        return true;
    const QString shown = typedNumber(value, ok, vat);
    Notifier::warning(nullptr, QStringLiteral("Thuế VAT không hợp lệ"),
                      QStringLiteral("Thuế VAT là một tỉ lệ từ 0 đến 100 (%); \"%1\" không được nhận, dòng giữ "
                                     "thuế VAT cũ.")
                          .arg(shown));
    return false;
}
