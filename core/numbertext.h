#pragma once
// Numbers as the grids and lists show them, in the machine's locale, grouped
// in threes (1.650.000 on a Vietnamese machine, 1,650,000 on an English or C
// one) and never with an exponent.
//
// A whole number shows whole. A number with a fraction (a quantity of 2,5, a
// rate of 12,5 %) shows it to the sixth decimal, fewer where the number has
// more than fifteen digits in all (what a double holds exactly), trailing
// zeros left out: 2,5, 0,333333, 0,1 of a single-precision 0.1. Money is
// shown whole instead (CustomProxyModel::displayValue).
#include <QLocale>
#include <QString>

class NumberText
{
public:
    explicit NumberText(const QLocale &locale = QLocale());

    // False for a locale with digits of its own (not 0-9): its texts go
    // through QLocale, more slowly.
    bool plainDigits() const { return m_plainDigits; }
    const QLocale &locale() const { return m_locale; }

    // |v| up to 2^53, grouped: QLocale::toString(double(v), 'f', 0) with
    // its group separators (for a locale writing 0-9).
    QString whole(qint64 v) const;

    // A finite number with its fraction, as above.
    QString number(double v) const;

private:
    QString slowNumber(double v, int decimals) const;
    QChar *writeDigits(QChar *end, quint64 u, int decimals) const;

    QLocale m_locale;
    QChar m_group;
    QChar m_point;
    QChar m_minus;
    bool m_plainDigits;
};
