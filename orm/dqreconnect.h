#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <functional>

struct st_mysql; // the client library's MYSQL

// Keeping a connection usable after the server dropped it (restarted, the
// session killed, an idle session timed out). QSqlDatabase::isOpen() still
// says true then; only the error of the next statement tells.
namespace DQReconnect {

// What no session of the program waits longer for.
//
// A row another session holds (a clerk saving the same document, or a
// session whose client is gone while its transaction still holds rows): a
// statement gives up after this many seconds with the server's "lock wait
// timeout", which the clerk is told as another user's lock.
constexpr int kRowLockWaitSeconds = 5;
// A server that does not answer or take what is sent (a network that
// swallows packets): the connection is given up as lost after this many
// seconds of silence. Longer than any statement the program lets run (a
// report's reads stop at 30 s).
constexpr int kNetworkWaitSeconds = 45;
// A server that does not take the connection at all.
constexpr int kConnectWaitSeconds = 10;
// A session idle inside a transaction that has written is ended by the
// server after this many seconds, its transaction rolled back: the program
// never waits for the clerk inside a transaction, so only a client that is
// gone (a PC switched off, a cable pulled while its COMMIT was on the way)
// leaves one so, and the rows it holds are free again.
constexpr int kIdleWriteTransactionSeconds = 60;

// Opens db; a MySQL session is then set up: the server runs one statement
// per call (a text of two is refused whole, nothing of it runs), and it talks
// utf8mb4 (client, connection and results, collation utf8mb4_unicode_ci), so
// 4-byte characters are stored and read back as typed; it waits for rows and
// for an idle client no longer than the bounds above; and it takes a named
// lock of its own (sessionLock), in the same statement. The connection waits
// for the server no longer than kNetworkWaitSeconds and kConnectWaitSeconds
// (connect options the caller set itself are kept). Every MySQL connection
// of the program, the launchers and the tests is opened here. A session that
// cannot be set up so is closed again: false.
bool open(QSqlDatabase &db);

// The server's id of db's open MySQL session (its CONNECTION_ID()), known
// without a round trip; 0 for a closed connection and for other drivers.
quint64 sessionId(const QSqlDatabase &db);

// The version of db's server as its executable comments name it (10.11.19:
// 101119), known without a round trip: that of db's open MySQL session,
// else that of the last session the program set up (open); 0 when none is
// known.
unsigned long serverVersion(const QSqlDatabase &db);

// The name of the lock db's open MySQL session took when it was set up (see
// open): a name of its own, that no other session ever takes, held for as
// long as the session lives. Empty for a closed connection, for other
// drivers and for a session not set up here. Noted with a session's id, it
// tells later whether that session still runs (earlierSession): the server
// gives the id of whoever holds a lock, and lets the lock go only once the
// session has ended and what it had not committed is rolled back. An id
// alone proves nothing: every clerk uses one account, which may end any
// session of it, and after a server restart the ids begin again.
QString sessionLock(const QSqlDatabase &db);

// What the server says now, asked on db, of an earlier session of the
// program known by its id and its lock (sessionLock):
enum class EarlierSession {
    // No session holds its lock: it has ended (closed, killed, timed out, or
    // the server restarted since), and its transaction is over.
    Gone,
    // It still runs, on this start of the server: it holds its lock under
    // that id.
    Held,
    // Its lock is held under another id, or none was noted: nothing can be
    // told of it.
    Unproven,
    // The server could not be asked (*error says why).
    Unread,
};
EarlierSession earlierSession(const QSqlDatabase &db, quint64 session, const QString &lock, QSqlError *error = nullptr);

// Ends, on the server, an earlier session of the program that the server
// still holds (its client side lost, its transaction and the rows it holds
// kept), run on db's own session: the server rolls back what that session
// had not committed. Only a session shown to be that one is ended: one
// that holds its lock under its id (Held), asked on the very session the
// KILL then runs on, so that a server restarted between the two (whose ids
// begin again) takes the KILL with it. True once the session is gone (its
// lock free: its transaction rolled back), waited for a few seconds at
// most; a session gone already counts as ended. False, the reason in
// *error, when it is not shown to be that session, or the server could not
// be asked, or it did not end in time: then nothing is known of it.
bool endSession(const QSqlDatabase &db, quint64 session, const QString &lock, QSqlError *error = nullptr);

// How a named lock (GET_LOCK) went: taken by db's session (or held by it
// already), held by another session (not waited for), or not asked (the
// server refused or could not be reached).
enum class NamedLock { Taken, HeldElsewhere, Failed };
// Takes the named lock `name` (a name of 64 characters at most) on db's
// session without waiting, bound as a value. Taken inside a transaction on
// db, it is let go as soon as that transaction ends (committed or rolled
// back); outside one, by releaseHeldLocks. A session that ends lets go of
// its locks by itself. One that an earlier session of db's connection took
// and still holds on the server (the connection lost it, its client side
// gone, while the server keeps it or has not ended it yet) is no other
// session's once the program is done with that session's transaction
// (settledSession): that session is ended (endSession: only one shown to
// be it), and the lock taken.
NamedLock holdLock(const QSqlDatabase &db, const QString &name, QSqlError *error = nullptr);
// The program is done with the transaction of db's session `session` (its
// id): it ended without its COMMIT reaching the server, or what the server
// made of it was read since. Named locks that session may still hold on the
// server after the connection lost it are the program's own (holdLock takes
// them back); until then (a COMMIT whose outcome is still owed) they are
// left to it.
void settledSession(const QSqlDatabase &db, quint64 session);
// Lets go now of the locks holdLock took on db's session.
void releaseHeldLocks(const QSqlDatabase &db);

// Before a statement runs on db. A MySQL connection that is closed, whose
// session was lost while the server could not be reached (see reopen), or
// whose idle session the server has ended since the last statement (killed,
// timed out, restarted: its socket says so, no round trip), is opened again
// first, outside a transaction. Qt opens a closed connection by
// itself when it is asked for it (QSqlDatabase::database()), and its session
// takes several statements in one call and talks utf8mb3: 4-byte characters
// would come back and be stored as '?'. Such a session, any one not set up
// by open, is set up here first and counted as a new session (see
// session()). False when it cannot be: the statement must not run, *error
// then says the connection is lost (in the user's words). A connection that
// is not MySQL is left as it is (true). Costs no round trip when the session
// is set up already.
bool prepareSession(const QSqlDatabase &db, QSqlError *error = nullptr);

// The same for the connection query was made on; a refusal becomes the
// query's lastError().
bool prepareSession(QSqlQuery &query);

// Whether db holds an open MySQL session that, as far as the client can tell
// without a round trip, takes statements: set up by open, not ended by the
// server, not left lost. A statement that failed with a lost connection
// while this holds belonged to an earlier session (its handle died with
// that one): nothing of it ran, and prepared again it runs on this one.
bool holdsLiveSession(const QSqlDatabase &db);

// The registered connection a query runs on (a query tells only its
// driver); an invalid one when none is registered with that driver.
QSqlDatabase connectionOf(const QSqlQuery &query);

// The client library's handle of db's open MySQL session, for what Qt's
// driver does not offer (reading rows as the server sends them); null for a
// closed connection and for other drivers. What runs on it must be finished
// before the connection is used through Qt again.
st_mysql *mysqlHandle(const QSqlDatabase &db);

// The value the last INSERT on db's session gave an AUTO_INCREMENT column;
// 0 when it gave none (and for other drivers).
quint64 insertId(const QSqlDatabase &db);

// Makes error the lastError() of query: a statement refused before it ran.
void setQueryError(QSqlQuery &query, const QSqlError &error);

// True for an error that says the connection can no longer be used: server
// "gone away" (2006), "lost connection" (2013), "server lost" (2055), and a
// driver that reports it is not connected.
bool isConnectionLost(const QSqlError &error);

// The error of a statement refused before it ran because the connection is
// lost: notRunText() for the user; the cause is written to the log.
QSqlError notRunError(const QString &cause);
QString notRunText();

// The words every text for the user about a lost connection begins with
// ("Mất kết nối với máy chủ cơ sở dữ liệu"), and whether a text given to the
// user carries them.
QString lostWords();
bool saysConnectionLost(const QString &text);

// What the user is told of a failed statement: for a lost connection (or one
// that could not be opened again, or a server that cannot be reached)
// notRunText(); for any other error refusalText(). The server's and the
// driver's own words go to the log.
QString userText(const QSqlError &error);

// What the server refused, in the clerk's words, by its error number: a
// required value missing, a value too long, out of range or of the wrong
// kind (each naming its column when the server does), a duplicate, a
// reference to something that does not exist, a row still used elsewhere, a
// lock held by another user, a trigger's or a check's refusal, a table or a
// column the database lacks (made by an older schema: the administrator is
// told to run db/upgrade.sql); any other error in a general sentence with its
// number.
QString refusalText(const QSqlError &error);

// The words the duplicate's sentence carries ("trùng với dữ liệu đã có"),
// and whether a text given to the user carries them.
QString duplicateWords();
bool saysDuplicate(const QString &text);

// Why a connection could not be opened, for the user: a server that cannot be
// reached, a refused account or an unknown database in Vietnamese (the
// driver's words to the log); any other error in the server's own text.
QString openFailureText(const QSqlError &error);

// After a statement on db failed with error: when the connection is lost,
// closes it and opens it again with the same settings (the record layer's
// statement cache goes with the old session). Inside a transaction on db the
// reopen waits until the transaction ends, so nothing that follows runs
// outside it. A connection that could not be opened again at the last try
// is left to the next statement (prepareSession). True when the connection
// was opened again now.
bool recover(const QSqlDatabase &db, const QSqlError &error);

// Closes and opens db again now; the record layer is pointed at the new
// session when it uses db. True when it is open afterwards. While the server
// cannot be reached an open db is left on the session it lost (a statement
// prepared on it fails with the server's error and keeps its text and
// values, where Qt keeps nothing of one prepared on a closed connection),
// and the next statement on any road tries again before it runs.
bool reopen(const QSqlDatabase &db);

// Called by reopen just before it closes db: whatever still reads rows of the
// old session (a list shown in a window) must let go of it now, as the
// session's prepared statements die with it. One hook; the last one set.
void setBeforeClose(const std::function<void(const QSqlDatabase &db)> &hook);

// How many times a statement found a connection lost or was refused because
// of it (recover, notRunError), on any connection, since the program
// started: a run that compares the number before and after a step knows
// whether the step met a lost connection.
quint64 lossCount();

// Told when db was found lost and could not be opened again (false), and
// when it is open again (true), so that a status bar can follow it; may be
// told the same state twice. One hook; the last one set.
void setStateHook(const std::function<void(const QSqlDatabase &db, bool connected)> &hook);

// How many times db was opened again by reopen (and recover): a statement
// prepared while the number was lower belongs to a session that is gone and
// must be prepared again.
quint64 session(const QSqlDatabase &db);

// How many new sessions any connection got (session() of each, summed): a
// statement prepared while the number was lower may belong to a session
// that is gone.
quint64 sessionsOpened();

// The transaction bookkeeping of the guard that begins and ends them.
void transactionBegun(const QSqlDatabase &db);
void transactionEnded(const QSqlDatabase &db);
bool inTransaction(const QSqlDatabase &db);

} // namespace DQReconnect
