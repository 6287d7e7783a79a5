#include "numbertext.h"

#include <cmath>

namespace {

const qint64 kTens[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
// Whole numbers up to 2^53 are exact as doubles.
const double kExactWhole = 9007199254740992.0;

} // namespace

NumberText::NumberText(const QLocale &locale)
    : m_locale(locale)
    , m_group(locale.groupSeparator())
    , m_point(locale.decimalPoint())
    , m_minus(locale.negativeSign())
    , m_plainDigits(locale.zeroDigit() == QLatin1Char('0'))
{
}

// The digits of u grouped in threes, written backwards from `end`, with
// `decimals` digits of it after the decimal point instead; returns the
// first character written.
QChar *NumberText::writeDigits(QChar *end, quint64 u, int decimals) const
{
    QChar *p = end;
    for (; decimals > 0; --decimals) {
        *--p = QChar(ushort('0' + u % 10));
        u /= 10;
    }
    if (p != end)
        *--p = m_point;
    int digits = 0;
    do {
        if (digits && digits % 3 == 0)
            *--p = m_group;
        *--p = QChar(ushort('0' + u % 10));
        u /= 10;
        ++digits;
    } while (u);
    return p;
}

QString NumberText::whole(qint64 v) const
{
    QChar buf[32];
    QChar *end = buf + 32;
    const bool negative = v < 0;
    QChar *p = writeDigits(end, negative ? quint64(0) - quint64(v) : quint64(v), 0);
    if (negative)
        *--p = m_minus;
    return QString(p, int(end - p));
}

// The locale's own fixed format, grouped, trailing zeros of the fraction
// left out; a negative value that rounds to zero shows 0.
QString NumberText::slowNumber(double v, int decimals) const
{
    QLocale grouped = m_locale;
    grouped.setNumberOptions(m_locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    QString text = grouped.toString(v, 'f', decimals);
    if (decimals > 0) {
        while (text.endsWith(m_locale.zeroDigit()))
            text.chop(1);
        if (text.endsWith(m_point))
            text.chop(1);
    }
    if (text == QString(m_minus) + m_locale.zeroDigit())
        text = QString(m_locale.zeroDigit());
    return text;
}

QString NumberText::number(double v) const
{
    const double a = std::fabs(v);
    int wholeDigits = 1;
    for (double p = 10; a >= p && wholeDigits < 16; p *= 10)
        ++wholeDigits;
    const int decimals = qBound(0, 15 - wholeDigits, 6);
    if (!m_plainDigits || !std::isfinite(v))
        return slowNumber(v, decimals);
    if (decimals == 0) {
        const double r = std::round(v);
        return std::fabs(r) <= kExactWhole ? whole(r == 0 ? 0 : qint64(r)) : slowNumber(v, 0);
    }
    // Scaled to whole units of the last decimal: below 10^15, so the
    // product is off by less than one part in 2^53 of it. Near a half that
    // could decide the rounding: the exact conversion then.
    const double scaled = a * double(kTens[decimals]);
    const double below = std::floor(scaled);
    const double rest = scaled - below;
    if (std::fabs(rest - 0.5) <= scaled * 0x1p-50)
        return slowNumber(v, decimals);
    qint64 n = qint64(below) + (rest > 0.5 ? 1 : 0);
    int d = decimals;
    while (d > 0 && n % 10 == 0) {
        n /= 10;
        --d;
    }
    if (n == 0)
        return QStringLiteral("0");
    QChar buf[40];
    QChar *end = buf + 40;
    QChar *p = writeDigits(end, quint64(n), d);
    if (v < 0)
        *--p = m_minus;
    return QString(p, int(end - p));
}
