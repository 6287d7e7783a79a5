#include "dqreconnect.h"
#include "dqunprepared.h"

#include <QDebug>
#include <QDeadlineTimer>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlResult>
#include <QThread>
#include <QUuid>
#include <QVector>

#include <algorithm>
#include <atomic>

#include <mysql.h>

#ifdef _WIN32
#include <winsock2.h>
#else
#include <poll.h>
#include <sys/socket.h>
#endif

#include "dqconnection.h"
#include "dqsqlexecutor.h"
#include "dqwriteguard.h"

namespace {

QMutex &stateMutex()
{
    static QMutex mutex;
    return mutex;
}

// Open transactions per connection name, and the connections found lost
// while one was open.
QHash<QString, int> &depths()
{
    static QHash<QString, int> map;
    return map;
}

QSet<QString> &pendingReopen()
{
    static QSet<QString> set;
    return set;
}

std::function<void(const QSqlDatabase &)> &beforeClose()
{
    static std::function<void(const QSqlDatabase &)> hook;
    return hook;
}

std::function<void(const QSqlDatabase &, bool)> &stateHook()
{
    static std::function<void(const QSqlDatabase &, bool)> hook;
    return hook;
}

void tellState(const QSqlDatabase &db, bool connected)
{
    if (stateHook())
        stateHook()(db, connected);
}

std::atomic<quint64> g_losses{0};

// The version of the server of the last session set up (setUpSession).
std::atomic<unsigned long> g_serverVersion{0};

// New sessions on any connection.
std::atomic<quint64> g_newSessions{0};

// Reopens per connection name.
QHash<QString, quint64> &sessions()
{
    static QHash<QString, quint64> map;
    return map;
}

// One session of a connection: its client handle and the server's thread id
// (a handle opened since may lie at the same address).
struct SessionMark
{
    const void *handle = nullptr;
    unsigned long thread = 0;

    static SessionMark of(MYSQL *mysql) { return {mysql, mysql ? mysql_thread_id(mysql) : 0}; }
    // Whether mysql, open, is on this session.
    bool is(MYSQL *mysql) const { return mysql && handle == mysql && thread == mysql_thread_id(mysql); }
};

// Connections whose session was lost while the server could not be reached,
// with the session they were left on: the next statement opens them again
// before it runs. Any other session (opened since, by anyone) is a new one.
QHash<QString, SessionMark> &lostSessions()
{
    static QHash<QString, SessionMark> map;
    return map;
}
std::atomic<int> g_lostSessions{0};

// Why the last reopen failed, for the log line of the statement it refuses.
QString &lastReopenFailure()
{
    static QString text;
    return text;
}

void setLost(const QString &name, MYSQL *handle)
{
    QMutexLocker lock(&stateMutex());
    if (handle)
        lostSessions().insert(name, SessionMark::of(handle));
    else
        lostSessions().remove(name);
    g_lostSessions = lostSessions().size();
}

// The client library's handle of an open MySQL connection; null for a closed
// connection and for other drivers.
MYSQL *driverHandle(const QSqlDriver *driver)
{
    if (!driver || !driver->isOpen())
        return nullptr;
    const QVariant handle = driver->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "MYSQL*") != 0)
        return nullptr;
    return *static_cast<MYSQL *const *>(handle.constData());
}

// The character set the session talks, as the client library knows it: set
// by mysql_set_character_set and followed through the server's report of
// every change (so also after a SET NAMES).
bool talksUtf8mb4(MYSQL *mysql)
{
    return qstrcmp(mysql_character_set_name(mysql), "utf8mb4") == 0;
}

// Whether the session still runs several statements sent in one call. Qt's
// driver opens every session so (CLIENT_MULTI_STATEMENTS, which its connect
// options cannot take away); the flag the session was opened with says it
// until setUpSession turns it off.
bool takesSeveralStatements(const MYSQL *mysql)
{
    return (mysql->client_flag & CLIENT_MULTI_STATEMENTS) != 0;
}

// Set up by setUpSession: one statement per call, utf8mb4.
bool isSetUp(MYSQL *mysql)
{
    return talksUtf8mb4(mysql) && !takesSeveralStatements(mysql);
}

// Whether the server has ended an idle session (killed it, timed it out, shut
// down): its socket is hung up, or holds the server's last packet, an error,
// while the client waits for nothing, or the client library has closed it
// after a statement found it so. Seen on the client's own socket, without a
// round trip. A session reading rows, or one under TLS (whose records may
// arrive unasked), is never judged by what its socket holds.
bool endedByServer(MYSQL *mysql)
{
    // The client library has let go of its connection: a statement run
    // past this layer (a query the caller prepared itself on the ended
    // session) found it lost. Qt still says open; nothing more can run on
    // it.
    if (!mysql->net.pvio)
        return true;
    if (mysql->status != MYSQL_STATUS_READY || (mysql->server_status & SERVER_MORE_RESULTS_EXIST))
        return false;
    const my_socket fd = mysql_get_socket(mysql);
#ifdef _WIN32
    if (fd == INVALID_SOCKET)
        return false;
    WSAPOLLFD watch{fd, POLLRDNORM, 0};
    if (WSAPoll(&watch, 1, 0) <= 0)
        return false;
    if (watch.revents & (POLLHUP | POLLERR))
        return true;
    const int flags = MSG_PEEK;
#else
    if (fd < 0)
        return false;
    pollfd watch{fd, short(POLLIN | POLLRDHUP), 0};
    if (poll(&watch, 1, 0) <= 0)
        return false;
    if (watch.revents & (POLLRDHUP | POLLHUP | POLLERR))
        return true;
    const int flags = MSG_PEEK | MSG_DONTWAIT;
#endif
    if (mysql_get_ssl_cipher(mysql))
        return false;
    // A packet: three bytes of length, its number, then 0xFF for an error.
    char head[5];
    const auto got = recv(fd, head, sizeof head, flags);
    return got == 0 || (got == int(sizeof head) && static_cast<unsigned char>(head[4]) == 0xFF);
}

// The lock each session set up here took (by its client handle, with the
// server's id of the session, since a handle opened since may lie at the
// same address).
struct OwnLock
{
    unsigned long thread = 0;
    QString name;
};
QHash<const void *, OwnLock> &ownLocks()
{
    static QHash<const void *, OwnLock> map;
    return map;
}

// The named locks a connection's session holds through holdLock (by
// connection name), with the session they were taken on.
struct HeldLocks
{
    SessionMark session;
    QStringList names;
    // The program is done with the session's transaction (settledSession).
    bool settled = false;
};
QHash<QString, HeldLocks> &heldLocks()
{
    static QHash<QString, HeldLocks> map;
    return map;
}

// Earlier sessions of a connection that held named locks through holdLock
// when the connection lost them (by connection name): the server's id of
// each and the lock it took when it was set up, so that a lock one of them
// still holds on the server (its client side gone, the server not done with
// it yet) is known for the program's own, and taken back.
struct EarlierLocks
{
    unsigned long thread = 0;
    QString sessionLock;
    QStringList names;
    // Taken back only once the program is done with the session's
    // transaction (settledSession): never one whose outcome is still owed.
    bool settled = false;
};
QHash<QString, QVector<EarlierLocks>> &earlierLocks()
{
    static QHash<QString, QVector<EarlierLocks>> map;
    return map;
}

// The locks `held` of the connection `name`, whose session is lost, noted as
// an earlier session's (under stateMutex()). A few at most are kept.
void noteEarlierLocks(const QString &name, const HeldLocks &held)
{
    if (held.names.isEmpty() || held.session.thread == 0)
        return;
    const auto own = ownLocks().constFind(held.session.handle);
    if (own == ownLocks().constEnd() || own->thread != held.session.thread)
        return;
    QVector<EarlierLocks> &earlier = earlierLocks()[name];
    earlier.append({held.session.thread, own->name, held.names, held.settled});
    constexpr int kKept = 8;
    if (earlier.size() > kKept)
        earlier.remove(0, earlier.size() - kKept);
}

bool setUpSession(MYSQL *mysql, QSqlError *failure)
{
    // The server refuses a second statement in one call from now on. The
    // client library does not note the change in the session's flag (MySQL's
    // own does): noted here, so that a session opened anew, which has the
    // flag again, is told apart. The character set comes last: a session
    // talks utf8mb4 only once everything else is done. The session's own
    // lock, of a fresh name that no other session takes, comes with the
    // settings (no round trip of its own); the name is made here, never
    // outside text. Its transactions read what is committed and lock the
    // rows they write or look up by key, never the gaps beside them: a save
    // held on the server (its client gone) holds up no other clerk's new
    // document, wherever its key or number falls (a unique key beside a
    // table's primary key is locked with the gap before it otherwise). The
    // level is set by the statement every server takes, one round trip of
    // its own: the variable behind it is named tx_isolation up to MariaDB
    // 11.0, which knows no transaction_isolation, and newer servers
    // deprecate tx_isolation.
    if (mysql_set_server_option(mysql, MYSQL_OPTION_MULTI_STATEMENTS_OFF) == 0) {
        mysql->client_flag &= ~static_cast<unsigned long>(CLIENT_MULTI_STATEMENTS);
        const QString lockName = QStringLiteral("torvo-s-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        const QByteArray settings =
            QStringLiteral("SET collation_connection = utf8mb4_unicode_ci, innodb_lock_wait_timeout = %1, "
                           "idle_write_transaction_timeout = %2, @torvo_session_lock = GET_LOCK('%3', 0)")
                .arg(DQReconnect::kRowLockWaitSeconds)
                .arg(DQReconnect::kIdleWriteTransactionSeconds)
                .arg(lockName)
                .toLatin1();
        if (mysql_set_character_set(mysql, "utf8mb4") == 0
            && mysql_query(mysql, "SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED") == 0
            && mysql_query(mysql, settings.constData()) == 0 && isSetUp(mysql)) {
            g_serverVersion = mysql_get_server_version(mysql);
            QMutexLocker lock(&stateMutex());
            ownLocks().insert(mysql, {mysql_thread_id(mysql), lockName});
            return true;
        }
    }
    const unsigned int code = mysql_errno(mysql);
    *failure = QSqlError(QString(),
                         code ? QString::fromUtf8(mysql_error(mysql)) : QStringLiteral("character set not accepted"),
                         QSqlError::ConnectionError, code ? QString::number(code) : QString());
    return false;
}

// A session the connection got without this layer: whatever was prepared on
// the one before is gone.
void countNewSession(const QSqlDatabase &db)
{
    {
        QMutexLocker lock(&stateMutex());
        ++sessions()[db.connectionName()];
    }
    ++g_newSessions;
    DQConnection layer = DQConnection::defaultConnection();
    if (layer.database().isValid() && layer.database().connectionName() == db.connectionName())
        layer.sql().clearStatementCache();
}

bool isMySql(const QSqlDriver *driver)
{
    return driver && driver->dbmsType() == QSqlDriver::MySqlServer;
}

// A session Qt's driver opened while the server prepared no more statements
// prepares none for its life (dqunprepared.h); the log says so once for it.
void sayIfPreparesNothing(const QSqlDatabase &db)
{
    if (DQUnprepared::emulatesPrepare(db.driver()))
        qWarning().noquote() << "connection" << db.connectionName()
                             << "opened while the server prepared no more statements: nothing is prepared on this "
                                "session, its statements with values go unprepared";
}

// A MySQL connection that must be opened again before a statement runs on
// it: closed, or left on a session it lost (mysql is its open handle).
bool needsOpening(const QSqlDatabase &db, MYSQL *mysql)
{
    if (!mysql)
        return db.isValid() && isMySql(db.driver()) && !db.isOpen();
    if (g_lostSessions == 0)
        return false;
    QMutexLocker lock(&stateMutex());
    const auto it = lostSessions().find(db.connectionName());
    if (it == lostSessions().end())
        return false;
    if (it.value().is(mysql))
        return true;
    // Opened since (Qt opens a closed connection by itself): a new session.
    lostSessions().erase(it);
    g_lostSessions = lostSessions().size();
    return false;
}

// Whether the server takes a new session with db's settings, tried on a
// connection of its own so that db keeps the session it has.
bool serverAnswers(const QSqlDatabase &db, QString *failure)
{
    const QString name = db.connectionName() + QStringLiteral("_reopen_probe");
    bool ok = false;
    {
        QSqlDatabase probe = QSqlDatabase::cloneDatabase(db, name);
        ok = probe.open();
        if (!ok)
            *failure = probe.lastError().text();
        probe.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// Reaches the protected error setter of a query's result.
class ResultErrorAccess : public QSqlResult
{
public:
    using QSqlResult::setLastError;
};

} // namespace

namespace DQReconnect {

QString lostWords()
{
    return QStringLiteral("Mất kết nối với máy chủ cơ sở dữ liệu");
}

bool saysConnectionLost(const QString &text)
{
    return text.contains(lostWords());
}

QString notRunText()
{
    return lostWords()
           + QStringLiteral(", lệnh chưa được thực hiện, không có gì được lưu. Xin thử lại sau giây lát: "
                            "chương trình sẽ tự kết nối lại; nếu vẫn không được, xin báo người quản trị "
                            "máy chủ.");
}

QSqlError notRunError(const QString &cause)
{
    // The cause (the server's or the driver's words) goes to the log; the
    // user reads notRunText() alone.
    qWarning().noquote() << "statement refused:" << cause;
    ++g_losses;
    return QSqlError(QString(), notRunText(), QSqlError::ConnectionError);
}

// The client's codes for a server it could not reach at all: none answers
// at the address and port (2002, 2003), or the host name is unknown (2005).
static bool unreachable(const QSqlError &error)
{
    const QString code = error.nativeErrorCode();
    return code == QLatin1String("2002") || code == QLatin1String("2003") || code == QLatin1String("2005");
}

// The column a server's refusal names: "Field 'X' doesn't have ...", "Column
// 'X' cannot be null", "... for column 'X' at row 1", "... for column
// `db`.`T`.`X` at row 1" (the last of the dotted names), "FOREIGN KEY (`X`)".
static QString refusedColumn(const QString &serverText)
{
    static const QRegularExpression named(
        QStringLiteral("(?:\\bField|\\bColumn|for column)\\s+((?:[`'][^`']*[`']\\.?)+)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression foreignKey(QStringLiteral("FOREIGN KEY \\(`?([^`),]*)`?[,)]"));
    QRegularExpressionMatch m = named.match(serverText);
    if (m.hasMatch()) {
        QString chain = m.captured(1);
        while (chain.endsWith(QLatin1Char('.')))
            chain.chop(1);
        chain.chop(1);
        return chain.mid(chain.lastIndexOf(QRegularExpression(QStringLiteral("[`']"))) + 1);
    }
    m = foreignKey.match(serverText);
    return m.hasMatch() ? m.captured(1) : QString();
}

static QString withColumn(const QString &column, const QString &withName, const QString &without)
{
    return column.isEmpty() ? without : withName.arg(column);
}

// What the database lacks, by the server's words: "Table 'db.T' doesn't
// exist" names table T, "Unknown column 'a.X' in 'field list'" column X.
static QString missingInDatabase(const QString &code, const QString &serverText)
{
    static const QRegularExpression table(QStringLiteral("Table '([^']+)' doesn't exist"));
    static const QRegularExpression column(QStringLiteral("Unknown column '([^']+)'"));
    const QRegularExpressionMatch m = (code == QLatin1String("1146") ? table : column).match(serverText);
    if (!m.hasMatch())
        return QStringLiteral("cơ sở dữ liệu thiếu bảng hoặc cột mà chương trình cần.");
    const QString name = m.captured(1).mid(m.captured(1).lastIndexOf(QLatin1Char('.')) + 1);
    return code == QLatin1String("1146")
               ? QStringLiteral("cơ sở dữ liệu thiếu bảng %1 mà chương trình cần.").arg(name)
               : QStringLiteral("cơ sở dữ liệu thiếu cột %1 mà chương trình cần.").arg(name);
}

QString duplicateWords()
{
    return QStringLiteral("trùng với dữ liệu đã có");
}

bool saysDuplicate(const QString &text)
{
    return text.contains(duplicateWords());
}

QString refusalText(const QSqlError &error)
{
    // A write the program refused itself says why in the clerk's words.
    if (DQWriteGuard::isRefusal(error))
        return error.databaseText();
    const QString code = error.nativeErrorCode();
    const QString column = refusedColumn(error.databaseText());
    const QString refused = QStringLiteral("Máy chủ cơ sở dữ liệu không nhận thay đổi này: ");
    // ER_BAD_NULL_ERROR, ER_NO_DEFAULT_FOR_FIELD
    if (code == QLatin1String("1048") || code == QLatin1String("1364"))
        return refused
               + withColumn(column, QStringLiteral("thiếu giá trị bắt buộc ở cột %1."),
                            QStringLiteral("thiếu một giá trị bắt buộc."));
    // ER_DUP_KEY, ER_DUP_ENTRY, ER_DUP_ENTRY_WITH_KEY_NAME
    if (code == QLatin1String("1022") || code == QLatin1String("1062") || code == QLatin1String("1586"))
        return refused + duplicateWords() + QStringLiteral(" (mã hoặc số này đã được dùng).");
    // ER_DATA_TOO_LONG
    if (code == QLatin1String("1406"))
        return refused
               + withColumn(column, QStringLiteral("giá trị ở cột %1 dài quá mức cột chứa được."),
                            QStringLiteral("một giá trị dài quá mức cột chứa được."));
    // ER_WARN_DATA_OUT_OF_RANGE, ER_DATA_OUT_OF_RANGE
    if (code == QLatin1String("1264") || code == QLatin1String("1690"))
        return refused
               + withColumn(column, QStringLiteral("giá trị ở cột %1 vượt quá giới hạn cho phép."),
                            QStringLiteral("một giá trị vượt quá giới hạn cho phép."));
    // WARN_DATA_TRUNCATED, ER_TRUNCATED_WRONG_VALUE,
    // ER_TRUNCATED_WRONG_VALUE_FOR_FIELD, ER_ILLEGAL_VALUE_FOR_TYPE
    if (code == QLatin1String("1265") || code == QLatin1String("1292") || code == QLatin1String("1366")
        || code == QLatin1String("1367"))
        return refused
               + withColumn(column,
                            QStringLiteral("giá trị ở cột %1 không đúng kiểu dữ liệu của cột (số, ngày tháng...)."),
                            QStringLiteral("một giá trị không đúng kiểu dữ liệu (số, ngày tháng...)."));
    // ER_NO_REFERENCED_ROW, ER_NO_REFERENCED_ROW_2
    if (code == QLatin1String("1216") || code == QLatin1String("1452"))
        return refused
               + withColumn(column,
                            QStringLiteral("mục ở cột %1 không có trong cơ sở dữ liệu (có thể đã bị xóa)."),
                            QStringLiteral("dữ liệu nhắc tới một mục không có trong cơ sở dữ liệu (có thể đã bị "
                                           "xóa)."));
    // ER_ROW_IS_REFERENCED, ER_ROW_IS_REFERENCED_2
    if (code == QLatin1String("1217") || code == QLatin1String("1451"))
        return refused
               + QStringLiteral("dữ liệu này đang được dùng ở nơi khác (chứng từ hoặc danh mục khác nhắc tới nó), "
                                "không xóa hay đổi mã được.");
    // ER_LOCK_WAIT_TIMEOUT, ER_LOCK_DEADLOCK
    if (code == QLatin1String("1205") || code == QLatin1String("1213"))
        return QStringLiteral("Dữ liệu này đang được người dùng khác cập nhật cùng lúc, máy chủ cơ sở dữ liệu chưa "
                              "thực hiện thay đổi. Xin thử lại sau giây lát.");
    // ER_SIGNAL_EXCEPTION (a trigger's refusal), ER_CONSTRAINT_FAILED
    if (code == QLatin1String("1644") || code == QLatin1String("4025"))
        return refused + QStringLiteral("dữ liệu không qua được quy tắc kiểm tra của cơ sở dữ liệu.");
    // ER_NO_SUCH_TABLE, ER_BAD_FIELD_ERROR: a database made by an earlier
    // schema than the program's, which its administrator has not upgraded.
    if (code == QLatin1String("1146") || code == QLatin1String("1054"))
        return QStringLiteral("Máy chủ cơ sở dữ liệu không thực hiện được lệnh này (mã lỗi %1): ").arg(code)
               + missingInDatabase(code, error.databaseText())
               + QStringLiteral(" Cơ sở dữ liệu cũ hơn chương trình: xin báo người quản trị chạy bản nâng cấp "
                                "db/upgrade.sql của chương trình trên cơ sở dữ liệu này (dữ liệu đã có được giữ "
                                "nguyên).");
    if (!code.isEmpty())
        return QStringLiteral("Máy chủ cơ sở dữ liệu không thực hiện được lệnh này (mã lỗi %1). Nếu lỗi lặp lại, "
                              "xin báo người quản trị.")
            .arg(code);
    return QStringLiteral("Không thực hiện được lệnh với cơ sở dữ liệu. Nếu lỗi lặp lại, xin báo người quản trị.");
}

QString userText(const QSqlError &error)
{
    if (error.type() == QSqlError::NoError)
        return error.text();
    if (!isConnectionLost(error) && !unreachable(error)) {
        qWarning().noquote() << "refused by the server:" << error.text();
        return refusalText(error);
    }
    if (!saysConnectionLost(error.text()))
        qWarning().noquote() << "connection lost:" << error.text();
    return notRunText();
}

QString openFailureText(const QSqlError &error)
{
    const QString code = error.nativeErrorCode();
    QString why;
    if (unreachable(error))
        why = QStringLiteral("không tới được máy chủ cơ sở dữ liệu: máy chủ chưa chạy, hoặc địa chỉ, cổng không đúng");
    else if (code == QLatin1String("1045"))
        why = QStringLiteral("máy chủ không nhận tên đăng nhập hoặc mật khẩu này");
    else if (code == QLatin1String("1044") || code == QLatin1String("1049"))
        why = QStringLiteral("không có cơ sở dữ liệu tên này, hoặc tài khoản không được dùng nó");
    else if (code == QLatin1String("1040") || code == QLatin1String("1203"))
        why = QStringLiteral("máy chủ đang có quá nhiều kết nối, xin thử lại sau giây lát");
    if (why.isEmpty())
        return error.text();
    qWarning().noquote() << "connection not opened:" << error.text();
    return why;
}

// The driver's connect options with the program's bounds on the waits for
// the server, where the caller has not set them.
static QString withWaitBounds(const QString &options)
{
    QString out = options;
    const QList<QPair<const char *, int>> bounds{{"MYSQL_OPT_CONNECT_TIMEOUT", kConnectWaitSeconds},
                                                 {"MYSQL_OPT_READ_TIMEOUT", kNetworkWaitSeconds},
                                                 {"MYSQL_OPT_WRITE_TIMEOUT", kNetworkWaitSeconds}};
    for (const auto &bound : bounds) {
        if (out.contains(QLatin1String(bound.first)))
            continue;
        if (!out.isEmpty())
            out += QLatin1Char(';');
        out += QStringLiteral("%1=%2").arg(QLatin1String(bound.first)).arg(bound.second);
    }
    return out;
}

bool open(QSqlDatabase &db)
{
    if (isMySql(db.driver()))
        db.setConnectOptions(withWaitBounds(db.connectOptions()));
    if (!db.open())
        return false;
    MYSQL *mysql = driverHandle(db.driver());
    QSqlError failure;
    if (!mysql || setUpSession(mysql, &failure)) {
        sayIfPreparesNothing(db);
        return true;
    }
    qWarning().noquote() << "session not set up (one statement per call, utf8mb4), closed:" << failure.text();
    db.close();
    return false;
}

bool prepareSession(const QSqlDatabase &db, QSqlError *error)
{
    MYSQL *mysql = mysqlHandle(db);
    // A session the server ended while nothing ran on it (a kill, the idle
    // timeout, a restart) is opened again before the statement, which then
    // runs on the new one; inside a transaction nothing more may run.
    if (mysql && !inTransaction(db) && endedByServer(mysql)) {
        ++g_losses;
        qWarning().noquote() << "session ended by the server while idle: opened again before the statement";
        if (reopen(db))
            return true;
        const QSqlError refused = notRunError(QStringLiteral("connection lost, not opened again: ") + lastReopenFailure());
        if (error)
            *error = refused;
        return false;
    }
    if (needsOpening(db, mysql)) {
        QString cause = QStringLiteral("the session of the transaction is gone");
        if (!inTransaction(db)) {
            if (reopen(db))
                return true;
            cause = QStringLiteral("not opened again: ") + lastReopenFailure();
        }
        const QSqlError refused = notRunError(QStringLiteral("connection lost, ") + cause);
        if (error)
            *error = refused;
        return false;
    }
    if (!mysql || isSetUp(mysql))
        return true;
    // Opened by Qt itself. Inside a transaction it is not the session the
    // transaction began on: nothing more of the transaction may run.
    QSqlError failure;
    if (inTransaction(db)) {
        failure = QSqlError(QString(), QStringLiteral("the session of the transaction is gone"),
                            QSqlError::ConnectionError);
    } else if (setUpSession(mysql, &failure)) {
        countNewSession(db);
        sayIfPreparesNothing(db);
        tellState(db, true);
        return true;
    }
    const QSqlError refused =
        notRunError(QStringLiteral("session not set up (one statement per call, utf8mb4): ") + failure.text());
    if (error)
        *error = refused;
    return false;
}

bool prepareSession(QSqlQuery &query)
{
    const QSqlDriver *driver = query.driver();
    MYSQL *mysql = driverHandle(driver);
    const bool closed = !mysql && isMySql(driver) && !driver->isOpen();
    if (!closed && (!mysql || (isSetUp(mysql) && g_lostSessions == 0 && !endedByServer(mysql))))
        return true;
    QSqlError error;
    if (prepareSession(connectionOf(query), &error))
        return true;
    setQueryError(query, error);
    return false;
}

bool holdsLiveSession(const QSqlDatabase &db)
{
    MYSQL *mysql = mysqlHandle(db);
    return mysql && isSetUp(mysql) && !endedByServer(mysql) && !needsOpening(db, mysql);
}

MYSQL *mysqlHandle(const QSqlDatabase &db)
{
    return db.isValid() ? driverHandle(db.driver()) : nullptr;
}

quint64 sessionId(const QSqlDatabase &db)
{
    MYSQL *mysql = mysqlHandle(db);
    return mysql ? quint64(mysql_thread_id(mysql)) : 0;
}

unsigned long serverVersion(const QSqlDatabase &db)
{
    MYSQL *mysql = mysqlHandle(db);
    return mysql ? mysql_get_server_version(mysql) : g_serverVersion.load();
}

QString sessionLock(const QSqlDatabase &db)
{
    MYSQL *mysql = mysqlHandle(db);
    if (!mysql)
        return QString();
    QMutexLocker lock(&stateMutex());
    const auto it = ownLocks().constFind(mysql);
    return it != ownLocks().constEnd() && it->thread == mysql_thread_id(mysql) ? it->name : QString();
}

EarlierSession earlierSession(const QSqlDatabase &db, quint64 session, const QString &lock, QSqlError *error)
{
    if (session == 0 || lock.isEmpty())
        return EarlierSession::Unproven;
    for (int attempt = 0; attempt < 2; ++attempt) {
        QSqlError refused;
        if (!prepareSession(db, &refused)) {
            if (error)
                *error = refused;
            return EarlierSession::Unread;
        }
        QSqlQuery holder(db);
        holder.setForwardOnly(true);
        if (DQUnprepared::exec(holder, QStringLiteral("SELECT IS_USED_LOCK(?)"), {lock}) && holder.next()) {
            if (holder.value(0).isNull())
                return EarlierSession::Gone;
            return holder.value(0).toULongLong() == session ? EarlierSession::Held : EarlierSession::Unproven;
        }
        if (error)
            *error = holder.lastError();
        // A session of ours the server ended meanwhile: asked once more on
        // a new one.
        if (!recover(db, holder.lastError()))
            break;
    }
    return EarlierSession::Unread;
}

bool endSession(const QSqlDatabase &db, quint64 session, const QString &lock, QSqlError *error)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = QSqlError(QString(), why, QSqlError::UnknownError);
        return false;
    };
    const auto unproven = [&] {
        return fail(QStringLiteral("session %1 is not shown to be the one that took %2").arg(session).arg(lock));
    };
    switch (earlierSession(db, session, lock, error)) {
    case EarlierSession::Gone:
        return true;
    case EarlierSession::Held:
        break;
    case EarlierSession::Unproven:
        return unproven();
    case EarlierSession::Unread:
        return false;
    }
    // Shown on the session this runs on, which nothing has opened again
    // since: the KILL runs on it or not at all (a plain statement, never
    // opened again on a lost connection), so the id it ends is the one that
    // holds the lock on this start of the server.
    const quint64 asked = sessionId(db);
    if (asked == 0 || asked == session || !holdsLiveSession(db))
        return fail(QStringLiteral("session %1 not ended: the session that asked is not the one to end it").arg(session));
    QSqlQuery kill(db);
    // The id is a number the server gave, never outside text.
    if (!kill.exec(QStringLiteral("KILL CONNECTION %1").arg(session))
        // ER_NO_SUCH_THREAD: gone already.
        && kill.lastError().nativeErrorCode() != QLatin1String("1094")) {
        if (error)
            *error = kill.lastError();
        recover(db, kill.lastError());
        return false;
    }
    // Gone once its lock is free: the server rolls its transaction back
    // before it lets the lock go.
    constexpr int kEndWaitMs = 10000;
    QDeadlineTimer deadline(kEndWaitMs);
    for (;;) {
        switch (earlierSession(db, session, lock, error)) {
        case EarlierSession::Gone:
            return true;
        case EarlierSession::Held:
            if (deadline.hasExpired())
                return fail(QStringLiteral("session %1 still held %2 s after it was killed").arg(session).arg(kEndWaitMs / 1000));
            QThread::msleep(20);
            break;
        case EarlierSession::Unproven:
            return unproven();
        case EarlierSession::Unread:
            return false;
        }
    }
}

namespace {

// One try of holdLock: the lock taken without waiting.
NamedLock takeLock(const QSqlDatabase &db, const QString &name, QSqlError *error)
{
    QSqlError refused;
    if (!prepareSession(db, &refused)) {
        if (error)
            *error = refused;
        return NamedLock::Failed;
    }
    QSqlQuery take(db);
    take.setForwardOnly(true);
    // A lock the session holds already is not taken twice (the server
    // counts a second take, and one release would not let it go).
    if (DQUnprepared::exec(take, QStringLiteral("SELECT IF(IS_USED_LOCK(?) <=> CONNECTION_ID(), 1, GET_LOCK(?, 0))"),
                           {name, name})) {
        if (take.next()) {
            if (take.value(0).isNull()) {
                if (error)
                    *error = QSqlError(QString(), QStringLiteral("the lock %1 was not taken").arg(name),
                                       QSqlError::UnknownError);
                return NamedLock::Failed;
            }
            if (take.value(0).toInt() == 0)
                return NamedLock::HeldElsewhere;
            MYSQL *mysql = mysqlHandle(db);
            QMutexLocker lock(&stateMutex());
            HeldLocks &held = heldLocks()[db.connectionName()];
            if (!held.session.is(mysql))
                held = HeldLocks{SessionMark::of(mysql), {}};
            if (!held.names.contains(name))
                held.names << name;
            return NamedLock::Taken;
        }
    }
    if (error)
        *error = take.lastError();
    recover(db, take.lastError());
    return NamedLock::Failed;
}

// The server's id of the session that holds the named lock `name`: 0 when
// none does, -1 when the server could not be asked.
qint64 lockHolder(const QSqlDatabase &db, const QString &name)
{
    QSqlQuery holder(db);
    holder.setForwardOnly(true);
    // Unprepared at the server's statement limit, as every statement here.
    if (!DQUnprepared::exec(holder, QStringLiteral("SELECT IS_USED_LOCK(?)"), {name}) || !holder.next())
        return -1;
    return holder.value(0).isNull() ? 0 : holder.value(0).toLongLong();
}

// A lock holdLock found held by another session: when that session is an
// earlier one of db's connection that took it (lost since, its client side
// gone while the server keeps it, or ends it only now), it is ended, as
// endSession ends one (shown to be that session by its own lock: nothing
// else is ended), and true once it no longer holds the lock.
bool endEarlierHolder(const QSqlDatabase &db, const QString &name)
{
    // A copy: the statements below run without the state's lock.
    EarlierLocks earlier;
    {
        QMutexLocker lock(&stateMutex());
        const QVector<EarlierLocks> known = earlierLocks().value(db.connectionName());
        for (const EarlierLocks &e : known) {
            if (e.names.contains(name))
                earlier = e;
        }
    }
    if (earlier.thread == 0 || !earlier.settled || lockHolder(db, name) != qint64(earlier.thread))
        return false;
    QSqlError why;
    if (!endSession(db, earlier.thread, earlier.sessionLock, &why)) {
        qWarning().noquote() << "an earlier session of the program holds the lock" << name
                             << "and was not ended:" << why.text();
        return false;
    }
    // Its session's own lock is free: the server lets the others go with it
    // at once.
    QDeadlineTimer deadline(2000);
    while (lockHolder(db, name) == qint64(earlier.thread) && !deadline.hasExpired())
        QThread::msleep(10);
    QMutexLocker lock(&stateMutex());
    QVector<EarlierLocks> &known = earlierLocks()[db.connectionName()];
    for (EarlierLocks &e : known) {
        if (e.thread == earlier.thread)
            e.names.removeAll(name);
    }
    known.erase(std::remove_if(known.begin(), known.end(), [](const EarlierLocks &e) { return e.names.isEmpty(); }),
                known.end());
    return true;
}

} // namespace

void settledSession(const QSqlDatabase &db, quint64 session)
{
    if (session == 0)
        return;
    QMutexLocker lock(&stateMutex());
    const QString name = db.connectionName();
    const auto held = heldLocks().find(name);
    if (held != heldLocks().end() && held->session.thread == session)
        held->settled = true;
    const auto earlier = earlierLocks().find(name);
    if (earlier == earlierLocks().end())
        return;
    for (EarlierLocks &e : earlier.value()) {
        if (e.thread == session)
            e.settled = true;
    }
}

NamedLock holdLock(const QSqlDatabase &db, const QString &name, QSqlError *error)
{
    const NamedLock taken = takeLock(db, name, error);
    if (taken == NamedLock::HeldElsewhere && endEarlierHolder(db, name))
        return takeLock(db, name, error);
    return taken;
}

void releaseHeldLocks(const QSqlDatabase &db)
{
    HeldLocks held;
    {
        QMutexLocker lock(&stateMutex());
        held = heldLocks().take(db.connectionName());
    }
    MYSQL *mysql = mysqlHandle(db);
    // Taken on a session that is gone: gone with it, once the server is done
    // with that session (noted until then).
    if (held.names.isEmpty() || !held.session.is(mysql) || !holdsLiveSession(db)) {
        QMutexLocker lock(&stateMutex());
        noteEarlierLocks(db.connectionName(), held);
        return;
    }
    QStringList places;
    for (int i = 0; i < held.names.size(); ++i)
        places << QStringLiteral("RELEASE_LOCK(?)");
    QSqlQuery release(db);
    QVariantList names;
    for (const QString &name : qAsConst(held.names))
        names << name;
    if (DQUnprepared::exec(release, QStringLiteral("DO ") + places.join(QStringLiteral(", ")), names))
        return;
    // The session lets them go when it ends.
    qWarning().noquote() << "named locks not let go:" << release.lastError().text();
    recover(db, release.lastError());
}

quint64 insertId(const QSqlDatabase &db)
{
    MYSQL *mysql = mysqlHandle(db);
    return mysql ? quint64(mysql_insert_id(mysql)) : 0;
}

QSqlDatabase connectionOf(const QSqlQuery &query)
{
    const QSqlDriver *driver = query.driver();
    if (!driver)
        return QSqlDatabase();
    const QStringList names = QSqlDatabase::connectionNames();
    for (const QString &name : names) {
        const QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.driver() == driver)
            return db;
    }
    return QSqlDatabase();
}

void setQueryError(QSqlQuery &query, const QSqlError &error)
{
    auto *result = const_cast<QSqlResult *>(query.result());
    if (!result)
        return;
    void (QSqlResult::*set)(const QSqlError &) = &ResultErrorAccess::setLastError;
    (result->*set)(error);
}

bool isConnectionLost(const QSqlError &error)
{
    if (error.type() == QSqlError::NoError)
        return false;
    const QString code = error.nativeErrorCode();
    if (code == QLatin1String("2006") || code == QLatin1String("2013") || code == QLatin1String("2055"))
        return true;
    // The driver itself refuses: its connection is closed or unusable.
    return code.isEmpty() && error.type() == QSqlError::ConnectionError;
}

bool reopen(const QSqlDatabase &constDb)
{
    QSqlDatabase db = constDb;
    if (!db.isValid())
        return false;
    const QString name = db.connectionName();
    // The server gone: the connection keeps the session it lost (see the
    // header) until a new one can be had.
    QString failure;
    if (db.isOpen() && !serverAnswers(db, &failure)) {
        {
            QMutexLocker lock(&stateMutex());
            pendingReopen().remove(name);
        }
        setLost(name, driverHandle(db.driver()));
        qWarning().noquote() << "reconnect failed:" << failure;
        lastReopenFailure() = failure;
        tellState(db, false);
        return false;
    }
    setLost(name, nullptr);
    {
        QMutexLocker lock(&stateMutex());
        pendingReopen().remove(name);
        ++sessions()[name];
    }
    ++g_newSessions;
    DQConnection layer = DQConnection::defaultConnection();
    const bool layerUsesIt = layer.database().isValid() && layer.database().connectionName() == name;
    // The old session's prepared statements go before the session does.
    if (layerUsesIt)
        layer.sql().clearStatementCache();
    if (beforeClose())
        beforeClose()(db);
    {
        // The old session's own lock, and the locks it held, go with it; the
        // server may hold them a while yet (noted).
        QMutexLocker lock(&stateMutex());
        const auto held = heldLocks().constFind(name);
        if (held != heldLocks().constEnd())
            noteEarlierLocks(name, held.value());
        ownLocks().remove(driverHandle(db.driver()));
        heldLocks().remove(name);
    }
    db.close();
    const bool ok = open(db);
    if (!ok) {
        lastReopenFailure() = db.lastError().text();
        qWarning().noquote() << "reconnect failed:" << lastReopenFailure();
    }
    if (layerUsesIt)
        layer.sql().setDatabase(db);
    tellState(db, ok);
    return ok;
}

void setBeforeClose(const std::function<void(const QSqlDatabase &)> &hook)
{
    beforeClose() = hook;
}

quint64 sessionsOpened()
{
    return g_newSessions;
}

quint64 session(const QSqlDatabase &db)
{
    QMutexLocker lock(&stateMutex());
    return sessions().value(db.connectionName());
}

quint64 lossCount()
{
    return g_losses;
}

void setStateHook(const std::function<void(const QSqlDatabase &, bool)> &hook)
{
    stateHook() = hook;
}

bool recover(const QSqlDatabase &db, const QSqlError &error)
{
    if (!db.isValid() || !isConnectionLost(error))
        return false;
    ++g_losses;
    {
        QMutexLocker lock(&stateMutex());
        if (depths().value(db.connectionName()) > 0) {
            pendingReopen().insert(db.connectionName());
            return false;
        }
    }
    // Not opened again at the last try (or just now, before the statement):
    // the next statement tries again.
    if (needsOpening(db, driverHandle(db.driver())))
        return false;
    return reopen(db);
}

void transactionBegun(const QSqlDatabase &db)
{
    // What a transaction claimed was forgotten when the one before it ended.
    QMutexLocker lock(&stateMutex());
    ++depths()[db.connectionName()];
}

void transactionEnded(const QSqlDatabase &db)
{
    bool reopenNow = false;
    bool releaseNow = false;
    bool ended = false;
    {
        QMutexLocker lock(&stateMutex());
        const QString name = db.connectionName();
        int &depth = depths()[name];
        if (depth > 0)
            --depth;
        ended = depth == 0;
        reopenNow = ended && pendingReopen().contains(name);
        releaseNow = ended && heldLocks().contains(name);
    }
    // What it claimed ends with it.
    if (ended)
        DQWriteGuard::forget(db);
    // The locks the transaction held go with it; on a session found lost,
    // they went with the session.
    if (releaseNow && !reopenNow)
        releaseHeldLocks(db);
    if (reopenNow)
        reopen(db);
}

bool inTransaction(const QSqlDatabase &db)
{
    QMutexLocker lock(&stateMutex());
    return depths().value(db.connectionName()) > 0;
}

} // namespace DQReconnect
