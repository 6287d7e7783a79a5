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
//
// A connection Qt's driver opened while the server was at that limit (its
// own trial statement at the opening refused) prepares nothing for as long
// as it stays open, also once the limit frees: QSqlQuery::prepare there
// only notes the placeholders, and QSqlQuery::exec writes the values into
// the text itself, Qt's emulation. Every statement with values on such a
// connection goes unprepared the same way, on every road that prepares
// (emulatesPrepare).

#include <QByteArray>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

class QSqlDriver;
struct st_mysql;

namespace DQUnprepared {

// Whether error is the server's refusal to prepare one statement more.
bool isStatementLimit(const QSqlError &error);

// Whether driver is an open MySQL connection that Qt's driver prepares
// nothing on (it was opened at the server's limit): told without a round
// trip, its statements with values must go unprepared (run).
bool emulatesPrepare(const QSqlDriver *driver);

// Whether the statement query was just prepared with (`prepared`: what
// QSqlQuery::prepare gave) must run unprepared: its connection prepares
// nothing, or the server would not prepare it for its limit.
bool mustRunUnprepared(const QSqlQuery &query, bool prepared);

// sql with each placeholder ('?', or ':name' as Qt's driver reads it) outside
// texts, quoted names and comments (read as the server reads them) replaced,
// in order, by the literal of its value. False, *error saying why, when they
// are not as many as the values.
bool textOf(st_mysql *mysql, const QString &sql, const QVariantList &values, QByteArray *text, QSqlError *error);

// Prepares sql on query and runs it with values bound in order (as
// QSqlQuery::prepare, addBindValue and exec); on a connection that prepares
// nothing, or refused for the server's limit, it runs unprepared (run).
bool exec(QSqlQuery &query, const QString &sql, const QVariantList &values);
// Runs sql unprepared through query, on its connection's session: the rows
// it reads in query, its error as query's lastError(). What query was
// prepared with (its text, placeholders and bound values) stays, so that
// it can be bound and run again; it holds no statement the server prepared
// then (ranUnprepared).
bool run(QSqlQuery &query, const QString &sql, const QVariantList &values);
// Whether query, holding the text it holds now, was last run by run(): Qt's
// own run of it (QSqlQuery::exec) would write its values into the text
// itself; it must be prepared again (exec) before it runs.
bool ranUnprepared(const QSqlQuery &query);
// The same through the client library alone (a write: a result it may give
// is read and dropped); *rows: the rows it changed.
bool run(st_mysql *mysql, const QString &sql, const QVariantList &values, qint64 *rows, QSqlError *error);

// The values bound to a query, in the order of its placeholders (also after
// a prepare the server refused).
QVariantList boundValues(const QSqlQuery &query);

} // namespace DQUnprepared
