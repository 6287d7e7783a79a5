#include "customproxymodel.h"

#include <QBrush>
#include <QColor>

#include <cmath>

namespace {

// Whole numbers up to 2^53 are exact as doubles, so formatting them as
// integers gives what formatting the double would give.
const qint64 kExactLimit = qint64(1) << 53;

// An integer with a comma between groups of three digits and a leading minus:
// QLocale(English).toString(double(v), 'f', 0) for |v| <= 2^53.
QString groupedInteger(qint64 v)
{
    char buf[32];
    char *end = buf + sizeof buf;
    char *p = end;
    const bool negative = v < 0;
    quint64 u = negative ? quint64(0) - quint64(v) : quint64(v);
    int digits = 0;
    do {
        if (digits && digits % 3 == 0)
            *--p = ',';
        *--p = char('0' + u % 10);
        u /= 10;
        ++digits;
    } while (u);
    if (negative)
        *--p = '-';
    return QString::fromLatin1(p, int(end - p));
}

// False only when the text can never read as a number in the C locale:
// it holds a character that is neither a digit, a sign, a point, an exponent,
// a letter of "nan"/"inf"/"infinity" nor white space (the minus sign U+2212
// counts as a sign, ',' as a possible separator). Anything else takes the
// exact conversion.
bool mayBeNumber(const QString &text)
{
    for (const QChar ch : text) {
        const ushort c = ch.unicode();
        if (c < 0x80) {
            if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == ',' || c == ' '
                || (c >= '\t' && c <= '\r'))
                continue;
            switch (c | 0x20) { // lower case of a letter
            case 'e': case 'n': case 'a': case 'i': case 'f': case 't': case 'y':
                continue;
            default:
                return false;
            }
        }
        if (c != 0x2212 && !ch.isSpace()) // the minus sign U+2212 reads as '-'
            return false;
    }
    return true;
}

} // namespace

CustomProxyModel::CustomProxyModel(QObject *parent)
    : QIdentityProxyModel(parent)
    , columnAlignment(std::make_unique<QMap<int, int>>())
    , rawColumns(std::make_unique<QMap<int, bool>>())
    , m_evenBrush(QBrush(Qt::white, Qt::SolidPattern))
    , m_oddBrush(QBrush(QColor(241, 241, 241), Qt::SolidPattern))
{
}

CustomProxyModel::~CustomProxyModel()
{
}

// The rule as written: Qt's conversion to double, then the locale's fixed
// format with no decimals (a negative value that rounds to zero shows 0).
QVariant CustomProxyModel::slowDisplayValue(const QVariant &value)
{
    static const QLocale english(QLocale::English, QLocale::AnyCountry);
    QVariant number = value;
    if (!number.convert(QVariant::Double))
        return value;
    QString text = english.toString(number.toDouble(), 'f', 0);
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

// The same results as slowDisplayValue, without its costs where the value's
// type decides the outcome: integers and finite doubles are rounded and
// grouped directly, texts that cannot be numbers and dates are returned as
// they are. Everything else goes through the exact conversion.
QVariant CustomProxyModel::displayValue(const QVariant &value)
{
    if (value.isNull())
        return slowDisplayValue(value); // a null double shows 0, other nulls fail
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::Short:
        return groupedInteger(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::Bool:
        return groupedInteger(qint64(value.toULongLong()));
    case QMetaType::Long:
    case QMetaType::LongLong: {
        const qint64 v = value.toLongLong();
        if (v >= -kExactLimit && v <= kExactLimit)
            return groupedInteger(v);
        break;
    }
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const quint64 v = value.toULongLong();
        if (v <= quint64(kExactLimit))
            return groupedInteger(qint64(v));
        break;
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        // Halves round away from zero, as the fixed format does; -0.4 gives 0.
        const double r = std::round(value.toDouble());
        if (r >= -double(kExactLimit) && r <= double(kExactLimit))
            return groupedInteger(qint64(r));
        break; // large, infinite or not a number
    }
    case QMetaType::QString: {
        const QString &text = *static_cast<const QString *>(value.constData());
        if (!text.isEmpty() && !mayBeNumber(text))
            return value;
        break;
    }
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
        return value; // never converts to a double
    default:
        break;
    }
    return slowDisplayValue(value);
}

QVariant CustomProxyModel::data(const QModelIndex &index, int role) const
{
    switch (role) {
    case Qt::DisplayRole: {
        const QVariant value = QIdentityProxyModel::data(index, role);
        if (!rawColumns->isEmpty() && rawColumns->value(index.column(), false))
            return value;
        return displayValue(value);
    }
    case Qt::TextAlignmentRole: {
        const auto it = columnAlignment->constFind(index.column());
        if (it != columnAlignment->constEnd())
            return it.value();
        return int(Qt::AlignVCenter);
    }
    case Qt::BackgroundRole:
        return index.row() % 2 == 1 ? m_oddBrush : m_evenBrush;
    default:
        return QIdentityProxyModel::data(index, role);
    }
}
