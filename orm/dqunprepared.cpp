#include "dqunprepared.h"
#include "dqmysqlparameter.h"
#include "dqreconnect.h"
#include "dqsqltokens.h"

#include <QDebug>
#include <QSqlResult>

#include <atomic>

namespace {

// Reaches the values bound to a query's result.
class UnpreparedBoundValues : public QSqlResult
{
public:
    using QSqlResult::boundValues;
};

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
    if (!query.prepare(sql))
        return isStatementLimit(query.lastError()) && run(query, sql, values);
    for (const QVariant &v : values)
        query.addBindValue(v);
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
    sayUnprepared();
    return query.exec(QString::fromUtf8(text));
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
    QVector<QVariant> &(QSqlResult::*values)() const = &UnpreparedBoundValues::boundValues;
    return (result->*values)().toList();
}

} // namespace DQUnprepared
