#include "typednumber.h"

#include <QVector>
#include <cmath>

namespace TypedNumber {

namespace {

// A thousands or decimal mark and the number of digits typed before it.
struct TypedMark
{
    int at;
    QChar mark;
};

// True when the thousands marks (positions in `at`, in order) group the
// first `end` of the `digits` in threes: a first group of one to three
// digits that does not begin with 0 (0.125 groups nothing), then groups of
// exactly three up to `end`.
bool groupsOfThree(const QVector<int> &at, const QString &digits, int end)
{
    if (at.isEmpty())
        return true;
    if (at.first() < 1 || at.first() > 3 || digits.at(0) == QLatin1Char('0'))
        return false;
    for (int i = 1; i < at.size(); ++i)
        if (at.at(i) - at.at(i - 1) != 3)
            return false;
    return end - at.last() == 3;
}

Reading number(const QString &digits, int pointAt, bool negative)
{
    Reading r;
    r.kind = Kind::Number;
    QString fraction = pointAt < 0 ? QString() : digits.mid(pointAt);
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    r.decimals = fraction.size();
    const QString whole = pointAt < 0 ? digits : digits.left(pointAt);
    const QString significant = whole + fraction;
    int lead = 0;
    while (lead < significant.size() && significant.at(lead) == QLatin1Char('0'))
        ++lead;
    r.digits = significant.size() - lead;
    bool ok = false;
    const QString plain = (whole.isEmpty() ? QStringLiteral("0") : whole) + QLatin1Char('.')
                          + (fraction.isEmpty() ? QStringLiteral("0") : fraction);
    const double v = plain.toDouble(&ok);
    if (!ok || !std::isfinite(v)) {
        r.kind = Kind::Malformed;
        return r;
    }
    r.value = negative && v != 0 ? -v : v;
    return r;
}

// The digit a character stands for in `locale`: 0-9, or one of the
// locale's own ten digits; -1 for anything else (superscripts, circled
// digits and the like have digit values but are no digits of a number).
int typedDigit(QChar c, QChar zero)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (zero != QLatin1Char('0') && u >= zero.unicode() && u <= zero.unicode() + 9)
        return u - zero.unicode();
    return -1;
}

// A number as the locale writes it, thousands grouped (the C locale leaves
// them out by default).
QString shown(double v, int decimals, QLocale locale)
{
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    QString text = locale.toString(v, 'f', decimals);
    // A bound as the clerk would write it: 0 of a day count, not 0,000000.
    if (decimals > 0) {
        while (text.endsWith(locale.zeroDigit()))
            text.chop(1);
        if (text.endsWith(locale.decimalPoint()))
            text.chop(1);
    }
    return text;
}

} // namespace

Reading read(const QString &text, const QLocale &locale)
{
    Reading r;
    QString t = text.trimmed();
    if (t.isEmpty())
        return r;
    const QChar point = locale.decimalPoint();
    const QChar group = locale.groupSeparator();
    // The other of "." and ",": typed for a decimal mark when it is not the
    // locale's thousands mark (a locale that groups with a space).
    const QChar other = point == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');

    bool negative = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(locale.negativeSign())) {
        negative = true;
        t.remove(0, 1);
    } else if (t.startsWith(QLatin1Char('+')) || t.startsWith(locale.positiveSign())) {
        t.remove(0, 1);
    }

    QString digits;
    QVector<TypedMark> marks;
    const QChar zero = locale.zeroDigit();
    for (QChar c : qAsConst(t)) {
        const int d = typedDigit(c, zero);
        if (d >= 0)
            digits += QChar(QLatin1Char(char('0' + d)));
        else if (c == point || c == group || c == other)
            marks.append({digits.size(), c});
        else if (group.isSpace() && c.isSpace())
            marks.append({digits.size(), group});
        else {
            r.kind = Kind::NotANumber;
            return r;
        }
    }
    r.kind = Kind::Malformed;
    if (digits.isEmpty())
        return r;

    int pointAt = -1;
    int points = 0;
    int others = 0;
    QVector<int> groups;
    for (const TypedMark &m : qAsConst(marks)) {
        if (m.mark == point) {
            ++points;
            pointAt = m.at;
        } else if (m.mark == group) {
            if (points > 0)
                return r; // a thousands mark after the decimal mark
            groups.append(m.at);
        } else {
            ++others;
            pointAt = m.at;
        }
    }
    if (points > 1 || (points == 1 && others > 0))
        return r;
    if (points == 1)
        return groupsOfThree(groups, digits, pointAt) ? number(digits, pointAt, negative) : r;
    if (others > 0)
        return others == 1 && groups.isEmpty() ? number(digits, pointAt, negative) : r;
    if (groupsOfThree(groups, digits, digits.size())) {
        Reading r = number(digits, -1, negative);
        // One "." or "," before three digits: a decimal mark too.
        if (groups.size() == 1 && (group == QLatin1Char('.') || group == QLatin1Char(','))) {
            r.ambiguous = true;
            r.decimalValue = number(digits, groups.first(), negative).value;
        }
        return r;
    }
    // One "." or "," out of place for a thousands mark: a decimal mark.
    if (groups.size() == 1 && (group == QLatin1Char('.') || group == QLatin1Char(',')))
        return number(digits, groups.first(), negative);
    return r;
}

QString refusal(const QString &text, const Reading &reading, double minimum, double maximum, int decimals,
                const QLocale &locale)
{
    const QString quoted = QLatin1Char('"') + text.trimmed() + QLatin1Char('"');
    switch (reading.kind) {
    case Kind::Empty:
        return QStringLiteral("Chưa nhập số.");
    case Kind::NotANumber:
        return quoted + QStringLiteral(" không phải là một số.");
    case Kind::Malformed:
        return quoted
               + QStringLiteral(" không đọc được thành một số: chỉ có một dấu thập phân, và dấu phân cách hàng nghìn "
                                "phải đứng trước đúng ba chữ số (viết như %1 hoặc %2).")
                     .arg(shown(1650000, 0, locale), shown(2.5, 1, locale));
    case Kind::Number:
        break;
    }
    if (reading.ambiguous && decimals > 0) {
        QLocale plain = locale;
        plain.setNumberOptions(QLocale::OmitGroupSeparator);
        const QString thousands = plain.toString(reading.value, 'f', 0);
        QString decimal = plain.toString(reading.decimalValue, 'f', 3);
        while (decimal.endsWith(plain.zeroDigit()))
            decimal.chop(1);
        if (decimal.endsWith(plain.decimalPoint()))
            decimal.chop(1);
        return quoted + QStringLiteral(" có hai cách đọc (%1 hoặc %2): xin viết rõ %1 hoặc %2.").arg(thousands, decimal);
    }
    if (reading.decimals > decimals)
        return decimals == 0 ? quoted + QStringLiteral(" không phải là số nguyên: ô này chỉ nhận số nguyên.")
                             : quoted
                                   + QStringLiteral(" có quá nhiều chữ số sau dấu thập phân: ô này nhận tối đa "
                                                    "%1 chữ số.")
                                         .arg(decimals);
    if (reading.digits > kMostDigits)
        return quoted + QStringLiteral(" có %1 chữ số: máy chỉ giữ đúng số có tối đa %2 chữ số.")
                            .arg(reading.digits)
                            .arg(kMostDigits);
    if (reading.value < minimum)
        return quoted + QStringLiteral(" nhỏ hơn mức thấp nhất ô này nhận (%1).").arg(shown(minimum, decimals, locale));
    if (reading.value > maximum)
        return quoted + QStringLiteral(" lớn hơn mức cao nhất ô này nhận (%1).").arg(shown(maximum, decimals, locale));
    return QString();
}

QString refusalTitle()
{
    return QStringLiteral("Số không hợp lệ");
}

} // namespace TypedNumber
