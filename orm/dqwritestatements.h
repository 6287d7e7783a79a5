#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QVariantList>

// The writes a program sends again and again on one connection (a
// document's lines by their key, its version, a save's mark), each text
// prepared once on the connection's MySQL session and kept, then run through
// the client library itself: one round trip a run, where Qt's driver first
// resets a prepared statement on the server before every run, a round trip
// of its own. Values are bound as Qt's driver binds them.
//
// The statements of a connection belong to one session: once the connection
// has another (opened again after a loss, or by Qt itself), they are only
// closed, never run, and each text is prepared anew on the session there
// is. They go with the connection's driver. A statement whose run failed is
// not kept: nothing of that run (its values, its error) comes into the next.
namespace DQWriteStatements {

// Whether db's statements can go this way: an open MySQL connection whose
// session takes statements (DQReconnect::holdsLiveSession). Otherwise they go
// through Qt's driver as any statement.
bool available(const QSqlDatabase &db);

// Runs sql, an INSERT, UPDATE or DELETE (no rows come back), with values
// bound in order, on db's session (available(db)). *rows: the rows it
// changed. False when the server refused it or the connection failed: *error
// then as Qt's driver reports a statement's failure (the server's code and
// words). A kept statement the server asks to prepare again (its table
// changed) is prepared anew and run once more. One the server would not
// prepare for its limit (dqunprepared.h) runs unprepared, and the
// connection closes the statements it kept, giving them back.
bool run(const QSqlDatabase &db, const QString &sql, const QVariantList &values, qint64 *rows, QSqlError *error);

} // namespace DQWriteStatements
