/*
 * Turns QVariant values into MySQL client parameters, either as MYSQL_BIND entries for prepared
 * statements or as literal text for a statement's body. bind() copies the value into a member of
 * its own DQMySqlParameter and points the MYSQL_BIND at that member, so the parameter must stay at
 * the same address until the statement has run. bindTo() sizes both vectors before binding
 * anything, which keeps those addresses fixed. literal() reuses bind() for dates and times, so a
 * literal and a bound value carry the same moment.
 */
#include "dqmysqlparameter.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

void DQMySqlParameter::bind(const QVariant &value, MYSQL_BIND *bind)
{
    // Only the type is set for a null; every other field of the bind stays as the caller zeroed
    // it.
    if (value.isNull()) {
        bind->buffer_type = MYSQL_TYPE_NULL;
        return;
    }
    switch (value.userType()) {
    case QMetaType::Bool:
        flag = value.toBool();
        bind->buffer_type = MYSQL_TYPE_TINY;
        bind->buffer = &flag;
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
        // Both 32-bit kinds share one qint32; is_unsigned tells the server how to read the bits,
        // so a UInt of 4000000000 is stored as a negative qint32 but arrives as 4000000000.
        small = value.userType() == QMetaType::Int ? qint32(value.toInt()) : qint32(value.toUInt());
        bind->buffer_type = MYSQL_TYPE_LONG;
        bind->is_unsigned = value.userType() == QMetaType::UInt;
        bind->buffer = &small;
        return;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // The same scheme at 64 bits: a ULongLong is stored in a signed qlonglong and flagged
        // unsigned.
        integer = value.userType() == QMetaType::LongLong ? value.toLongLong() : qlonglong(value.toULongLong());
        bind->buffer_type = MYSQL_TYPE_LONGLONG;
        bind->is_unsigned = value.userType() == QMetaType::ULongLong;
        bind->buffer = &integer;
        return;
    case QMetaType::Double:
        real = value.toDouble();
        bind->buffer_type = MYSQL_TYPE_DOUBLE;
        bind->buffer = &real;
        return;
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime: {
        const int type = value.userType();
        const QDate date = type == QMetaType::QDate ? value.toDate()
                           : type == QMetaType::QDateTime ? value.toDateTime().date() : QDate();
        const QTime time = type == QMetaType::QTime       ? value.toTime()
                           : type == QMetaType::QDateTime ? value.toDateTime().time() : QTime();
        // Parts that do not apply keep the zeros from moment's initializer; for a QTime the date
        // fields stay 0.
        if (date.isValid()) {
            moment.year = unsigned(date.year());
            moment.month = unsigned(date.month());
            moment.day = unsigned(date.day());
        }
        if (time.isValid()) {
            moment.hour = unsigned(time.hour());
            moment.minute = unsigned(time.minute());
            moment.second = unsigned(time.second());
            // MYSQL_TIME counts fractions in microseconds, so 250 ms becomes 250000.
            moment.second_part = unsigned(time.msec()) * 1000;
        }
        moment.time_type = type == QMetaType::QDate   ? MYSQL_TIMESTAMP_DATE
                           : type == QMetaType::QTime ? MYSQL_TIMESTAMP_TIME : MYSQL_TIMESTAMP_DATETIME;
        bind->buffer_type = type == QMetaType::QDate   ? MYSQL_TYPE_DATE
                            : type == QMetaType::QTime ? MYSQL_TYPE_TIME : MYSQL_TYPE_DATETIME;
        bind->buffer = &moment;
        return;
    }
    case QMetaType::QByteArray:
        bytes = value.toByteArray();
        bind->buffer_type = MYSQL_TYPE_BLOB;
        break;
    default:
        bytes = value.toString().toUtf8();
        bind->buffer_type = MYSQL_TYPE_STRING;
        break;
    }
    // Text and bytes are owned by `bytes`, and the length the library reads points at this
    // parameter's `length`.
    length = static_cast<unsigned long>(bytes.size());
    bind->buffer = bytes.data();
    bind->buffer_length = length;
    bind->length = &length;
}

QByteArray DQMySqlParameter::literal(MYSQL *mysql, const QVariant &value)
{
    if (value.isNull())
        return QByteArrayLiteral("NULL");
    const auto quoted = [mysql](const QByteArray &text) {
        // Escaping can double every byte and adds a terminator, hence 2n+1; the buffer is then cut
        // to the length the library reports.
        QByteArray escaped(text.size() * 2 + 1, Qt::Uninitialized);
        escaped.truncate(int(mysql_real_escape_string(mysql, escaped.data(), text.constData(),
                                                      static_cast<unsigned long>(text.size()))));
        return '\'' + escaped + '\'';
    };
    switch (value.userType()) {
    case QMetaType::Bool:
        return value.toBool() ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
    case QMetaType::Int:
    case QMetaType::LongLong:
        return QByteArray::number(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QByteArray::number(value.toULongLong());
    case QMetaType::Double: {
        const double real = value.toDouble();
        // Not a number: refused by the server as the bound value would be.
        if (!qIsFinite(real))
            return quoted(value.toString().toUtf8());
        // Shortest round-trip form: 0.1 is written as "0.1", not as its 17-digit expansion.
        return QString::number(real, 'g', QLocale::FloatingPointShortest).toLatin1();
    }
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime: {
        // The moment bind() binds.
        DQMySqlParameter parameter;
        // A zeroed bind, as bind() expects; only the filled-in moment is read from it afterwards.
        MYSQL_BIND bound{};
        parameter.bind(value, &bound);
        const MYSQL_TIME &m = parameter.moment;
        QString text;
        if (m.time_type != MYSQL_TIMESTAMP_TIME)
            text = QString::asprintf("%04u-%02u-%02u", m.year, m.month, m.day);
        if (m.time_type != MYSQL_TIMESTAMP_DATE) {
            if (!text.isEmpty())
                text += QLatin1Char(' ');
            text += QString::asprintf("%02u:%02u:%02u", m.hour, m.minute, m.second);
            // The fraction is written only when non-zero, in six digits of microseconds: 250 ms
            // gives ".250000".
            if (m.second_part)
                text += QString::asprintf(".%06lu", m.second_part);
        }
        return '\'' + text.toLatin1() + '\'';
    }
    case QMetaType::QByteArray:
        // Bytes go as a hex literal, so 0x0A 0xFF becomes X'0aff'.
        return "X'" + value.toByteArray().toHex() + '\'';
    default:
        return quoted(value.toString().toUtf8());
    }
}

bool DQMySqlParameters::bindTo(MYSQL_STMT *stmt, const QVariantList &values)
{
    // Both vectors get their final size before any bind, because each MYSQL_BIND points into
    // parameters[i] and a later reallocation would leave those pointers dangling.
    parameters.assign(size_t(values.size()), DQMySqlParameter());
    binds.assign(size_t(values.size()), MYSQL_BIND());
    for (int i = 0; i < values.size(); ++i)
        parameters[size_t(i)].bind(values.at(i), &binds[size_t(i)]);
    // With no values the library is not called and the result is true.
    return values.isEmpty() || mysql_stmt_bind_param(stmt, binds.data()) == 0;
}
