#include "customproxymodel.h"

#include "gridformat.h"

#include <QAbstractProxyModel>
#include <QBrush>
#include <QColor>
#include <QSqlQueryModel>
#include <QSqlRecord>

#include <cmath>

namespace {

// Whole numbers up to 2^53 are exact as doubles, so formatting them as
// integers gives what formatting the double would give.
const qint64 kExactLimit = qint64(1) << 53;

// A whole number as the server's FORMAT(x, 0) writes it, grouped with
// commas whatever the machine's locale: an optional minus, one to three
// digits, then at least one comma followed by three digits ("7,650,000",
// "-1,500"). Up to fifteen digits, so the value is exact; *value takes it.
bool serverGrouped(const QString &text, qint64 *value)
{
    const auto digit = [&text](int i) {
        const ushort c = text.at(i).unicode();
        return c >= '0' && c <= '9' ? int(c - '0') : -1;
    };
    const int n = text.size();
    const bool negative = n > 0 && text.at(0) == QLatin1Char('-');
    int i = negative ? 1 : 0;
    const int first = i;
    qint64 v = 0;
    while (i < n && i - first < 3 && digit(i) >= 0)
        v = v * 10 + digit(i++);
    const int lead = i - first;
    if (lead == 0)
        return false;
    int groups = 0;
    while (i < n) {
        if (text.at(i) != QLatin1Char(',') || i + 3 >= n || lead + 3 * (groups + 1) > 15)
            return false;
        for (int k = 1; k <= 3; ++k) {
            if (digit(i + k) < 0)
                return false;
            v = v * 10 + digit(i + k);
        }
        i += 4;
        ++groups;
    }
    if (groups == 0)
        return false;
    *value = negative ? -v : v;
    return true;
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
    , m_text(QLocale())
{
    // The columns are found again whenever the source changes them (a new
    // statement resets the model, and so does a new source).
    connect(this, &QAbstractItemModel::modelReset, this, &CustomProxyModel::findMoneyColumns);
    connect(this, &QAbstractItemModel::columnsInserted, this, &CustomProxyModel::findMoneyColumns);
    connect(this, &QAbstractItemModel::columnsRemoved, this, &CustomProxyModel::findMoneyColumns);
    connect(this, &QAbstractItemModel::columnsMoved, this, &CustomProxyModel::findMoneyColumns);
}

CustomProxyModel::~CustomProxyModel()
{
}

// The rule as written: Qt's conversion to double, then the locale's fixed
// format with no decimals and its group separators (a negative value that
// rounds to zero shows 0).
QVariant CustomProxyModel::slowDisplayValue(const QVariant &value, const QLocale &locale)
{
    QVariant number = value;
    if (!number.convert(QVariant::Double))
        return value;
    QLocale grouped = locale;
    grouped.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    QString text = grouped.toString(number.toDouble(), 'f', 0);
    if (text == QString(grouped.negativeSign()) + grouped.zeroDigit())
        text = QString(grouped.zeroDigit());
    return text;
}

QVariant CustomProxyModel::displayValue(const QVariant &value)
{
    return displayValue(value, QLocale());
}

// The same results as slowDisplayValue, without its costs where the value's
// type decides the outcome: integers and finite doubles are rounded and
// grouped directly, texts that cannot be numbers and dates are returned as
// they are. Everything else goes through the exact conversion. A text the
// server grouped itself is grouped again as the locale groups.
QVariant CustomProxyModel::displayValue(const QVariant &value, const QLocale &locale)
{
    return displayValue(value, NumberText(locale));
}

QVariant CustomProxyModel::displayValue(const QVariant &value, const NumberText &grouping)
{
    const QLocale &locale = grouping.locale();
    if (value.isNull())
        return slowDisplayValue(value, locale); // a null double shows 0, other nulls fail
    if (!grouping.plainDigits())
        return slowDisplayValue(value, locale);
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::Short:
        return grouping.whole(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::Bool:
        return grouping.whole(qint64(value.toULongLong()));
    case QMetaType::Long:
    case QMetaType::LongLong: {
        const qint64 v = value.toLongLong();
        if (v >= -kExactLimit && v <= kExactLimit)
            return grouping.whole(v);
        break;
    }
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const quint64 v = value.toULongLong();
        if (v <= quint64(kExactLimit))
            return grouping.whole(qint64(v));
        break;
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        // Halves round away from zero, as the fixed format does; -0.4 gives 0.
        const double r = std::round(value.toDouble());
        if (r >= -double(kExactLimit) && r <= double(kExactLimit))
            return grouping.whole(qint64(r));
        break; // large, infinite or not a number
    }
    case QMetaType::QString: {
        const QString &text = *static_cast<const QString *>(value.constData());
        if (!text.isEmpty() && !mayBeNumber(text))
            return value;
        qint64 v = 0;
        if (serverGrouped(text, &v))
            return grouping.whole(v);
        break;
    }
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
        return value; // never converts to a double
    default:
        break;
    }
    return slowDisplayValue(value, locale);
}

// The money columns of a list read from the database, by the names of
// their fields (moneyFieldNames); a source of another kind has none.
void CustomProxyModel::findMoneyColumns()
{
    m_moneyColumns.clear();
    const QAbstractItemModel *model = sourceModel();
    while (auto *proxy = qobject_cast<const QAbstractProxyModel *>(model))
        model = proxy->sourceModel();
    auto *query = qobject_cast<const QSqlQueryModel *>(model);
    if (!query)
        return;
    static const QStringList money = moneyFieldNames();
    const QSqlRecord record = query->record();
    m_moneyColumns.resize(record.count());
    for (int c = 0; c < record.count(); ++c)
        m_moneyColumns[c] = money.contains(record.fieldName(c), Qt::CaseInsensitive);
}

QVariant CustomProxyModel::data(const QModelIndex &index, int role) const
{
    switch (role) {
    case Qt::DisplayRole: {
        const QVariant value = QIdentityProxyModel::data(index, role);
        const int column = index.column();
        if (!rawColumns->isEmpty() && rawColumns->value(column, false))
            return value;
        // A number with a fraction that is not money (a quantity, a rate)
        // shows its fraction; everything else shows as money does.
        const int type = value.userType();
        if ((type == QMetaType::Double || type == QMetaType::Float) && !value.isNull()
            && !(column < m_moneyColumns.size() && m_moneyColumns.at(column))) {
            const double v = value.toDouble();
            if (std::isfinite(v) && v != std::floor(v))
                return m_text.number(v);
        }
        return displayValue(value, m_text);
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
