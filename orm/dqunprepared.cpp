#include "dqunprepared.h"
#include "dqmysqlparameter.h"
#include "dqreconnect.h"
#include "dqsqltokens.h"

#include <QDebug>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlDriver>
#include <QSqlResult>

#include <atomic>

namespace {

// Reaches the values bound to a query's result, and the run of a text on it
// that keeps them (QSqlQuery::exec of a text forgets what the query was
// prepared with).
class UnpreparedResultAccess : public QSqlResult
{
public:
    using QSqlResult::boundValues;
    using QSqlResult::reset;
};

// The queries run() ran, by their result, with the text each was prepared
// with. A result gone and another made at its address with the same text is
// only prepared once more than it needed.
struct UnpreparedRuns
{
    QMutex mutex;
    QHash<const QSqlResult *, QString> texts;
    std::atomic<int> count{0};
};

UnpreparedRuns &unpreparedRuns()
{
    static UnpreparedRuns runs;
    return runs;
}

void noteUnpreparedRun(const QSqlQuery &query, const QString &sql)
{
    UnpreparedRuns &runs = unpreparedRuns();
    QMutexLocker lock(&runs.mutex);
    // Results come and go at a few addresses; a bound against a run that
    // only meets new ones.
    constexpr int kKept = 4096;
    if (runs.texts.size() >= kKept)
        runs.texts.clear();
    runs.texts.insert(query.result(), sql);
    runs.count = runs.texts.size();
}

void forgetUnpreparedRun(const QSqlQuery &query)
{
    UnpreparedRuns &runs = unpreparedRuns();
    if (runs.count == 0)
        return;
    QMutexLocker lock(&runs.mutex);
    runs.texts.remove(query.result());
    runs.count = runs.texts.size();
}

// Said once a run: a maintainer sees that the server's limit was reached.
void sayUnprepared()
{
    static std::atomic<bool> said{false};
    if (!said.exchange(true))
        qWarning() << "the server prepares no more statements (max_prepared_stmt_count reached):"
                   << "statements go unprepared, their values written as literals, until it does";
}

} // namespace

namespace DQUnprepared {

bool isStatementLimit(const QSqlError &error)
{
    return error.nativeErrorCode() == QLatin1String("1461");
}

bool emulatesPrepare(const QSqlDriver *driver)
{
    return driver && driver->dbmsType() == QSqlDriver::MySqlServer && driver->isOpen()
           && !driver->hasFeature(QSqlDriver::PreparedQueries);
}

bool mustRunUnprepared(const QSqlQuery &query, bool prepared)
{
    return emulatesPrepare(query.driver()) || (!prepared && isStatementLimit(query.lastError()));
}

bool textOf(st_mysql *mysql, const QString &sql, const QVariantList &values, QByteArray *text, QSqlError *error)
{
    const auto fail = [error](const QString &why) {
        *error = QSqlError(QStringLiteral("QMYSQL: Unable to bind value"), why, QSqlError::StatementError);
        return false;
    };
    if (!mysql)
        return fail(QStringLiteral("not an open MySQL connection"));
    const DQSqlReading reading = mysql->server_status & SERVER_STATUS_NO_BACKSLASH_ESCAPES
                                     ? DQSqlReading::NoBackslashEscapes
                                     : DQSqlReading::BackslashEscapes;
    DQSqlLexer lexer(sql, reading, mysql_get_server_version(mysql));
    text->clear();
    int copied = 0;
    int used = 0;
    DQSqlToken token;
    DQSqlToken previous{DQSqlToken::Mark, QString(), -2};
    while (lexer.next(&token)) {
        int from = -1;
        if (token.isMark('?')) {
            from = token.at;
        } else if (previous.isMark(':') && previous.at + 1 == token.at
                   && (token.kind == DQSqlToken::Word || token.kind == DQSqlToken::Name
                       || token.kind == DQSqlToken::Number)) {
            from = previous.at;
        }
        previous = token;
        if (from < 0)
            continue;
        if (used == values.size())
            return fail(QStringLiteral("more placeholders than the %1 values").arg(values.size()));
        *text += sql.midRef(copied, from - copied).toUtf8();
        *text += DQMySqlParameter::literal(mysql, values.at(used++));
        copied = token.at + token.value.size();
    }
    if (lexer.failed())
        return fail(QStringLiteral("the statement's text cannot be read"));
    if (used != values.size())
        return fail(QStringLiteral("%1 placeholders, %2 values").arg(used).arg(values.size()));
    *text += sql.midRef(copied).toUtf8();
    return true;
}

bool exec(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    const bool prepared = query.prepare(sql);
    const bool unprepared = mustRunUnprepared(query, prepared);
    if (!prepared && !unprepared)
        return false;
    for (const QVariant &v : values)
        query.addBindValue(v);
    if (unprepared)
        return run(query, sql, values);
    forgetUnpreparedRun(query);
    return query.exec();
}

bool run(QSqlQuery &query, const QString &sql, const QVariantList &values)
{
    QByteArray text;
    QSqlError error;
    if (!textOf(DQReconnect::mysqlHandle(DQReconnect::connectionOf(query)), sql, values, &text, &error)) {
        DQReconnect::setQueryError(query, error);
        return false;
    }
    // A connection that prepares nothing said so when it opened.
    if (!emulatesPrepare(query.driver()))
        sayUnprepared();
    // On the query's own result, as QSqlQuery::exec runs a text, but
    // keeping what the query was prepared with.
    auto *result = const_cast<QSqlResult *>(query.result());
    DQReconnect::setQueryError(query, QSqlError());
    bool (QSqlResult::*reset)(const QString &) = &UnpreparedResultAccess::reset;
    const bool ok = (result->*reset)(QString::fromUtf8(text));
    noteUnpreparedRun(query, sql);
    return ok;
}

bool ranUnprepared(const QSqlQuery &query)
{
    UnpreparedRuns &runs = unpreparedRuns();
    if (runs.count == 0)
        return false;
    QMutexLocker lock(&runs.mutex);
    const auto it = runs.texts.constFind(query.result());
    return it != runs.texts.constEnd() && it.value() == query.lastQuery();
}

bool run(st_mysql *mysql, const QString &sql, const QVariantList &values, qint64 *rows, QSqlError *error)
{
    QByteArray text;
    if (!textOf(mysql, sql, values, &text, error))
        return false;
    sayUnprepared();
    if (mysql_real_query(mysql, text.constData(), static_cast<unsigned long>(text.size())) != 0) {
        *error = QSqlError(QStringLiteral("QMYSQL: Unable to execute query"), QString::fromUtf8(mysql_error(mysql)),
                           QSqlError::StatementError, QString::number(mysql_errno(mysql)));
        return false;
    }
    if (MYSQL_RES *result = mysql_store_result(mysql))
        mysql_free_result(result);
    *rows = qint64(mysql_affected_rows(mysql));
    return true;
}

QVariantList boundValues(const QSqlQuery &query)
{
    const QSqlResult *result = query.result();
    if (!result)
        return {};
    QVector<QVariant> &(QSqlResult::*values)() const = &UnpreparedResultAccess::boundValues;
    return (result->*values)().toList();
}

} // namespace DQUnprepared
