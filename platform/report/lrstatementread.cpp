#include "lrstatementread.h"
#include "lrlimits.h"

#include <dqmysqlparameter.h>
#include <dqreconnect.h>
#include <dqunprepared.h>

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTime>

#include <mysql.h>
#include <mysqld_error.h>

#include <atomic>
#include <vector>

namespace LimeReport {

namespace {

// A fetched value up to this many bytes lands in the column's own buffer;
// a longer one is fetched on its own once its length is known.
constexpr unsigned long kColumnBuffer = 256;

// The error of a statement; one met while its rows came may be left on the
// session only.
unsigned int errorCode(MYSQL_STMT *stmt, MYSQL *mysql)
{
    return mysql_stmt_errno(stmt) ? mysql_stmt_errno(stmt) : mysql_errno(mysql);
}

QString serverError(MYSQL_STMT *stmt, MYSQL *mysql)
{
    return QString::fromUtf8(mysql_stmt_errno(stmt) ? mysql_stmt_error(stmt) : mysql_error(mysql));
}

// The type Qt's driver gives a column (a TINYINT comes as int or uint; a
// null one keeps the driver's own type).
int declaredType(const MYSQL_FIELD &f)
{
    const bool isUnsigned = f.flags & UNSIGNED_FLAG;
    switch (f.type) {
    case MYSQL_TYPE_TINY:
        return isUnsigned ? QMetaType::UChar : QMetaType::Char;
    case MYSQL_TYPE_SHORT:
        return isUnsigned ? QMetaType::UShort : QMetaType::Short;
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_INT24:
        return isUnsigned ? QMetaType::UInt : QMetaType::Int;
    case MYSQL_TYPE_YEAR:
        return QMetaType::Int;
    case MYSQL_TYPE_LONGLONG:
        return isUnsigned ? QMetaType::ULongLong : QMetaType::LongLong;
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
        return QMetaType::Double;
    case MYSQL_TYPE_DATE:
        return QMetaType::QDate;
    case MYSQL_TYPE_TIME: // -838:59:59 to 838:59:59, beyond QTime
        return QMetaType::QString;
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
        return QMetaType::QDateTime;
    case MYSQL_TYPE_STRING:
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_GEOMETRY:
        return (f.flags & BINARY_FLAG) ? QMetaType::QByteArray : QMetaType::QString;
    default:
        return QMetaType::QString;
    }
}

bool isInteger(int type)
{
    switch (type) {
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

QVariant integerValue(int type, qlonglong v)
{
    switch (type) {
    case QMetaType::Char:
        return int(v);
    case QMetaType::UChar:
        return uint(v);
    case QMetaType::Short: {
        const short s = short(v);
        return QVariant(QMetaType::Short, &s);
    }
    case QMetaType::UShort: {
        const ushort s = ushort(v);
        return QVariant(QMetaType::UShort, &s);
    }
    case QMetaType::Int:
        return int(v);
    case QMetaType::UInt:
        return uint(v);
    case QMetaType::ULongLong:
        return qulonglong(v);
    default:
        return v;
    }
}

// A value the server sent as text, as Qt's driver converts it.
QVariant textValue(int type, const char *data, unsigned long length, QSql::NumericalPrecisionPolicy precision)
{
    if (type == QMetaType::QByteArray)
        return QByteArray(data, int(length));
    QString text = QString::fromUtf8(data, int(length));
    switch (type) {
    case QMetaType::Double: {
        bool ok = false;
        const double d = text.toDouble(&ok);
        switch (precision) {
        case QSql::LowPrecisionInt32:
            return ok ? QVariant(QVariant(d).toInt()) : QVariant();
        case QSql::LowPrecisionInt64:
            return ok ? QVariant(QVariant(d).toLongLong()) : QVariant();
        case QSql::LowPrecisionDouble:
            return ok ? QVariant(d) : QVariant();
        default:
            return text;
        }
    }
    case QMetaType::QDate:
        return text.isEmpty() ? QDate() : QDate::fromString(text, Qt::ISODate);
    case QMetaType::QDateTime:
        if (text.isEmpty())
            return QDateTime();
        if (text.size() == 14) // yyyyMMddhhmmss
            text.insert(4, QLatin1Char('-')).insert(7, QLatin1Char('-')).insert(10, QLatin1Char('T'))
                .insert(13, QLatin1Char(':')).insert(16, QLatin1Char(':'));
        return QDateTime::fromString(text, Qt::ISODate);
    default:
        return text;
    }
}

// Ends what the session `mysql` of db is running, from a second session of
// the same account (one may end the statements of one's own sessions).
// Only a statement still running is ended: by its query id, so that nothing
// the session runs later is touched. Without a second session the rest of
// the rows is read and dropped until the server ends the statement at its
// time bound.
void endOnServer(const QSqlDatabase &db, MYSQL *mysql)
{
    static std::atomic<int> counter{0};
    const QString name = QStringLiteral("lr_report_stop_%1").arg(++counter);
    {
        QSqlDatabase stopper = QSqlDatabase::cloneDatabase(db, name);
        if (DQReconnect::open(stopper)) {
            QSqlQuery running(stopper);
            if (DQUnprepared::exec(running,
                                   QStringLiteral("SELECT QUERY_ID FROM information_schema.PROCESSLIST WHERE ID = ? "
                                                  "AND COMMAND <> 'Sleep'"),
                                   {qulonglong(mysql_thread_id(mysql))})
                && running.next()) {
                QSqlQuery kill(stopper);
                kill.exec(QStringLiteral("KILL QUERY ID %1").arg(running.value(0).toLongLong()));
            }
        }
        stopper.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// The same read with the statement sent unprepared, its values written as
// literals (dqunprepared.h), for a server that prepares no more statements:
// its rows read one at a time as the server sends them, each value as the
// prepared read gives it. Known to give no rows only once it has run (a
// reading statement, in the report's read-only transaction).
StatementEnd readUnprepared(const QSqlDatabase &db, MYSQL *mysql, const QString &text, const QVariantList &values,
                            qint64 *bytesLeft, StatementRows *out, QString *error)
{
    QByteArray sent;
    QSqlError refused;
    if (!DQUnprepared::textOf(mysql, text, values, &sent, &refused)) {
        *error = refused.databaseText();
        return StatementEnd::NotPrepared;
    }
    const auto failed = [&] {
        *error = QString::fromUtf8(mysql_error(mysql));
        return mysql_errno(mysql) == ER_STATEMENT_TIMEOUT ? StatementEnd::TimeBound : StatementEnd::Failed;
    };
    if (mysql_real_query(mysql, sent.constData(), static_cast<unsigned long>(sent.size())))
        return failed();
    MYSQL_RES *result = mysql_use_result(mysql);
    if (!result)
        return mysql_field_count(mysql) == 0 ? StatementEnd::NotReading : failed();
    // Freeing a result whose rows are still coming reads (and drops) the
    // rest of them first.
    struct Freer {
        MYSQL_RES *result;
        ~Freer() { mysql_free_result(result); }
    } freer{result};

    const unsigned int columns = mysql_num_fields(result);
    const MYSQL_FIELD *fields = mysql_fetch_fields(result);
    std::vector<int> types(columns);
    for (unsigned int c = 0; c < columns; ++c) {
        out->fields << QString::fromUtf8(fields[c].name);
        types[c] = declaredType(fields[c]);
    }
    const QSql::NumericalPrecisionPolicy precision = db.driver()->numericalPrecisionPolicy();
    for (;;) {
        const MYSQL_ROW values = mysql_fetch_row(result);
        if (!values)
            return mysql_errno(mysql) ? failed() : StatementEnd::Read;
        const unsigned long *lengths = mysql_fetch_lengths(result);
        qint64 rowBytes = Limits::rowBytes;
        QVector<QVariant> row;
        row.reserve(int(columns));
        for (unsigned int c = 0; c < columns; ++c) {
            const int type = types[c];
            if (!values[c]) {
                row << QVariant(QVariant::Type(type));
                rowBytes += Limits::valueBytes;
            } else if (isInteger(type)) {
                const QByteArray digits(values[c], int(lengths[c]));
                const qlonglong v = (fields[c].flags & UNSIGNED_FLAG) ? qlonglong(digits.toULongLong())
                                                                       : digits.toLongLong();
                row << integerValue(type, v);
                rowBytes += Limits::valueBytes;
            } else if (rowBytes + Limits::valueBytes + 2 * qint64(lengths[c]) > *bytesLeft) {
                // As the prepared read: a value that could pass the bound is
                // not taken in.
                endOnServer(db, mysql);
                return StatementEnd::SizeBound;
            } else {
                row << textValue(type, values[c], lengths[c], precision);
                rowBytes += Limits::heldBytes(row.last());
            }
        }
        if (rowBytes > *bytesLeft) {
            endOnServer(db, mysql);
            return StatementEnd::SizeBound;
        }
        *bytesLeft -= rowBytes;
        out->rows << row;
    }
}

} // namespace

StatementEnd readStatement(const QSqlDatabase &db, const QString &sql, const QVariantList &values,
                           qint64 milliseconds, qint64 *bytesLeft, StatementRows *out, QString *error)
{
    MYSQL *mysql = DQReconnect::mysqlHandle(db);
    if (!mysql) {
        *error = QStringLiteral("không phải kết nối MySQL");
        return StatementEnd::NotPrepared;
    }
    // The server takes the bound in seconds, to the microsecond; 0 would be
    // no bound at all.
    const QByteArray text = "SET STATEMENT max_statement_time="
                            + QByteArray::number(double(qMax<qint64>(milliseconds, 1)) / 1000.0, 'f', 3) + " FOR\n"
                            + sql.toUtf8();
    MYSQL_STMT *stmt = mysql_stmt_init(mysql);
    if (!stmt) {
        *error = QString::fromUtf8(mysql_error(mysql));
        return StatementEnd::NotPrepared;
    }
    MYSQL_RES *meta = nullptr;
    // Closing a statement whose rows are still coming reads (and drops) the
    // rest of them first.
    struct Closer {
        MYSQL_STMT *stmt;
        MYSQL_RES *&meta;
        ~Closer()
        {
            if (meta)
                mysql_free_result(meta);
            mysql_stmt_close(stmt);
        }
    } closer{stmt, meta};

    if (mysql_stmt_prepare(stmt, text.constData(), text.size())) {
        // The server prepares no more statements (its limit, reached by all
        // its clients together): the same read, unprepared.
        if (mysql_stmt_errno(stmt) == ER_MAX_PREPARED_STMT_COUNT_REACHED)
            return readUnprepared(db, mysql, QString::fromUtf8(text), values, bytesLeft, out, error);
        *error = serverError(stmt, mysql);
        return StatementEnd::NotPrepared;
    }
    if (mysql_stmt_param_count(stmt) != static_cast<unsigned long>(values.size())) {
        *error = QStringLiteral("%1 tham số, %2 giá trị").arg(mysql_stmt_param_count(stmt)).arg(values.size());
        return StatementEnd::NotPrepared;
    }
    meta = mysql_stmt_result_metadata(stmt);
    if (!meta)
        return StatementEnd::NotReading;

    DQMySqlParameters parameters;
    if (!parameters.bindTo(stmt, values)) {
        *error = serverError(stmt, mysql);
        return StatementEnd::NotPrepared;
    }

    const unsigned int columns = mysql_num_fields(meta);
    const MYSQL_FIELD *fields = mysql_fetch_fields(meta);
    std::vector<int> types(columns);
    std::vector<MYSQL_BIND> binds(columns);
    std::vector<QByteArray> buffers(columns);
    std::vector<qlonglong> integers(columns);
    std::vector<unsigned long> lengths(columns);
    std::vector<my_bool> nulls(columns);
    std::vector<my_bool> truncated(columns);
    for (unsigned int c = 0; c < columns; ++c) {
        out->fields << QString::fromUtf8(fields[c].name);
        types[c] = declaredType(fields[c]);
        MYSQL_BIND &b = binds[c];
        b = MYSQL_BIND();
        b.is_null = &nulls[c];
        b.length = &lengths[c];
        b.error = &truncated[c];
        if (isInteger(types[c])) {
            b.buffer_type = MYSQL_TYPE_LONGLONG;
            b.is_unsigned = (fields[c].flags & UNSIGNED_FLAG) ? 1 : 0;
            b.buffer = &integers[c];
        } else {
            // Everything else comes as text, as Qt's driver takes it.
            buffers[c].resize(int(kColumnBuffer));
            b.buffer_type = MYSQL_TYPE_STRING;
            b.buffer = buffers[c].data();
            b.buffer_length = kColumnBuffer;
        }
    }

    if (mysql_stmt_execute(stmt)) {
        *error = serverError(stmt, mysql);
        return errorCode(stmt, mysql) == ER_STATEMENT_TIMEOUT ? StatementEnd::TimeBound : StatementEnd::Failed;
    }
    // Without mysql_stmt_store_result the rows stay with the server until
    // each is fetched.
    if (mysql_stmt_bind_result(stmt, binds.data())) {
        *error = serverError(stmt, mysql);
        endOnServer(db, mysql);
        return StatementEnd::Failed;
    }
    const QSql::NumericalPrecisionPolicy precision = db.driver()->numericalPrecisionPolicy();
    for (;;) {
        const int fetched = mysql_stmt_fetch(stmt);
        if (fetched == MYSQL_NO_DATA)
            return StatementEnd::Read;
        if (fetched == 1) {
            *error = serverError(stmt, mysql);
            return errorCode(stmt, mysql) == ER_STATEMENT_TIMEOUT ? StatementEnd::TimeBound : StatementEnd::Failed;
        }
        qint64 rowBytes = Limits::rowBytes;
        QVector<QVariant> row;
        row.reserve(int(columns));
        for (unsigned int c = 0; c < columns; ++c) {
            const int type = types[c];
            if (nulls[c]) {
                row << QVariant(QVariant::Type(type));
                rowBytes += Limits::valueBytes;
                continue;
            }
            if (isInteger(type)) {
                row << integerValue(type, integers[c]);
                rowBytes += Limits::valueBytes;
                continue;
            }
            // A text takes at most two bytes for each byte that came: a value
            // that could pass the bound is not taken in at all.
            const unsigned long length = lengths[c];
            if (rowBytes + Limits::valueBytes + 2 * qint64(length) > *bytesLeft) {
                endOnServer(db, mysql);
                return StatementEnd::SizeBound;
            }
            if (length <= kColumnBuffer) {
                row << textValue(type, buffers[c].constData(), length, precision);
            } else {
                QByteArray whole(int(length), Qt::Uninitialized);
                MYSQL_BIND one = MYSQL_BIND();
                unsigned long got = 0;
                one.buffer_type = MYSQL_TYPE_STRING;
                one.buffer = whole.data();
                one.buffer_length = length;
                one.length = &got;
                if (mysql_stmt_fetch_column(stmt, &one, c, 0)) {
                    *error = serverError(stmt, mysql);
                    endOnServer(db, mysql);
                    return StatementEnd::Failed;
                }
                row << textValue(type, whole.constData(), length, precision);
            }
            rowBytes += Limits::heldBytes(row.last());
        }
        if (rowBytes > *bytesLeft) {
            endOnServer(db, mysql);
            return StatementEnd::SizeBound;
        }
        *bytesLeft -= rowBytes;
        out->rows << row;
    }
}

} // namespace LimeReport
