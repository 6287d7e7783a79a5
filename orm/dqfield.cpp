/*
 * Implements the plain field holder and the string-list encoding. A list is stored in one text
 * column by escaping each item's ampersands and double quotes and joining the items with " & ".
 * Reading splits on that separator and unescapes each part. Because every literal ampersand is
 * escaped, the separator cannot occur inside an encoded item.
 */
#include "dqfield.h"

namespace {

const QString kSeparator = QStringLiteral(" & ");
const QString kAmp = QStringLiteral("&amp;");
const QString kQuot = QStringLiteral("&quot;");

QString escapeItem(const QString &item)
{
    QString out;
    // Room for ten percent growth is reserved; longer output simply reallocates.
    out.reserve(int(item.size() * 1.1));
    for (const QChar c : item) {
        if (c == QLatin1Char('&'))
            out += kAmp;
        else if (c == QLatin1Char('"'))
            out += kQuot;
        else
            out += c;
    }
    return out;
}

QString unescapeItem(const QString &item)
{
    QString out;
    out.reserve(item.size());
    int i = 0;
    while (i < item.size()) {
        const QChar c = item.at(i);
        if (c != QLatin1Char('&')) {
            out += c;
            ++i;
            continue;
        }
        // An ampersand that starts neither entity is logged and kept as it is, so text stored
        // without escaping still reads back unchanged.
        if (item.midRef(i).startsWith(kAmp)) {
            out += QLatin1Char('&');
            i += kAmp.size();
        } else if (item.midRef(i).startsWith(kQuot)) {
            out += QLatin1Char('"');
            i += kQuot.size();
        } else {
            qWarning().noquote() << QStringLiteral("Invalid escaped string : %1").arg(item);
            out += c;
            ++i;
        }
    }
    return out;
}

} // namespace

bool DQBaseField::set(const QVariant &value)
{
    m_value = value;
    return true;
}

QVariant DQBaseField::get(bool convert) const
{
    Q_UNUSED(convert)
    return m_value;
}

QVariant DQBaseField::assign(const QVariant &value)
{
    m_value = value;
    return value;
}

template <>
bool DQField<QStringList>::set(const QVariant &value)
{
    // A value that is not a string, such as a list already, is stored unchanged.
    if (value.userType() != QMetaType::QString)
        return DQBaseField::set(value);
    // The text a&amp;b & c splits into "a&amp;b" and "c", which unescape to "a&b" and "c". An
    // empty text gives one empty item, not an empty list.
    const QStringList parts = value.toString().split(kSeparator, Qt::KeepEmptyParts);
    QStringList items;
    items.reserve(parts.size());
    for (const QString &part : parts)
        items << unescapeItem(part);
    return DQBaseField::set(QVariant(items));
}

template <>
QVariant DQField<QStringList>::get(bool convert) const
{
    const QVariant v = DQBaseField::get(convert);
    // Without convert, or when the value is not a list, the stored value is returned as it is;
    // only a converting read produces the column text.
    if (!convert || v.userType() != QMetaType::QStringList)
        return v;
    QStringList escaped;
    const QStringList items = v.toStringList();
    escaped.reserve(items.size());
    for (const QString &item : items)
        escaped << escapeItem(item);
    return QVariant(escaped.join(kSeparator));
}

DQPrimaryKey::DQPrimaryKey(const QString &name)
    : m_name(name)
{
}

// Stores through the virtual set() and returns the value it was given.
QVariant DQPrimaryKey::assign(const QVariant &value)
{
    set(value);
    return value;
}

QDebug operator<<(QDebug dbg, const DQBaseField &field)
{
    dbg.setAutoInsertSpaces(false);
    // Automatic spacing is turned off so that exactly one space follows the value, then turned
    // back on for the caller's later output.
    dbg << field.get(false) << ' ';
    dbg.setAutoInsertSpaces(true);
    return dbg;
}
