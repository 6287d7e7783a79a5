#pragma once
// A statement the server would not prepare because it holds as many prepared
// statements as it lets all its clients hold together (its
// max_prepared_stmt_count, error 1461: every program of the firm keeps its
// own, and pressing again would not help) is sent unprepared instead, on the
// same session: its values written into its text as literals the client
// library escapes (DQMySqlParameter::literal), never Qt's emulation of a
// prepare, which rounds a double to six digits and drops a time's
// milliseconds. What it reads or changes is what the prepared statement
// would have; nothing of the clerk's text reaches the statement otherwise
// than as a literal.

#include <QByteArray>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

struct st_mysql;

namespace DQUnprepared {

// Whether error is the server's refusal to prepare one statement more.
bool isStatementLimit(const QSqlError &error);

// sql with each placeholder ('?', or ':name' as Qt's driver reads it) outside
// texts, quoted names and comments replaced, in order, by the literal of its
// value. False, *error saying why, when they are not as many as the values.
bool textOf(st_mysql *mysql, const QString &sql, const QVariantList &values, QByteArray *text, QSqlError *error);

// Prepares sql on query and runs it with values bound in order (as
// QSqlQuery::prepare, addBindValue and exec); refused for the server's
// limit, it runs unprepared through query (run).
bool exec(QSqlQuery &query, const QString &sql, const QVariantList &values);
// Runs sql unprepared through query, on its connection's session: the rows
// it reads in query, its error as query's lastError().
bool run(QSqlQuery &query, const QString &sql, const QVariantList &values);
// The same through the client library alone (a write: a result it may give
// is read and dropped); *rows: the rows it changed.
bool run(st_mysql *mysql, const QString &sql, const QVariantList &values, qint64 *rows, QSqlError *error);

// The values bound to a query, in the order of its placeholders (also after
// a prepare the server refused).
QVariantList boundValues(const QSqlQuery &query);

} // namespace DQUnprepared
