#pragma once

#include <QSqlDatabase>
#include <QSqlError>

#include <functional>

// Keeping a connection usable after the server dropped it (restarted, the
// session killed, an idle session timed out). QSqlDatabase::isOpen() still
// says true then; only the error of the next statement tells.
namespace DQReconnect {

// Opens db and makes its session talk utf8mb4 (client, connection and
// results), so 4-byte characters are stored and read back as typed.
bool open(QSqlDatabase &db);

// True for an error that says the connection can no longer be used: server
// "gone away" (2006), "lost connection" (2013), "server lost" (2055), and a
// driver that reports it is not connected.
bool isConnectionLost(const QSqlError &error);

// After a statement on db failed with error: when the connection is lost,
// closes it and opens it again with the same settings (the record layer's
// statement cache goes with the old session). Inside a transaction on db the
// reopen waits until the transaction ends, so nothing that follows runs
// outside it. True when the connection was opened again now.
bool recover(const QSqlDatabase &db, const QSqlError &error);

// Closes and opens db again now; the record layer is pointed at the new
// session when it uses db. True when it is open afterwards.
bool reopen(const QSqlDatabase &db);

// Called by reopen just before it closes db: whatever still reads rows of the
// old session (a list shown in a window) must let go of it now, as the
// session's prepared statements die with it. One hook; the last one set.
void setBeforeClose(const std::function<void(const QSqlDatabase &db)> &hook);

// How many times db was opened again by reopen (and recover): a statement
// prepared while the number was lower belongs to a session that is gone and
// must be prepared again.
quint64 session(const QSqlDatabase &db);

// The transaction bookkeeping of the guard that begins and ends them.
void transactionBegun(const QSqlDatabase &db);
void transactionEnded(const QSqlDatabase &db);
bool inTransaction(const QSqlDatabase &db);

} // namespace DQReconnect
