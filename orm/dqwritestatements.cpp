#include "dqwritestatements.h"
#include "dqmysqlparameter.h"
#include "dqreconnect.h"
#include "dqunprepared.h"

#include <QHash>
#include <QObject>
#include <QSqlDriver>

#include <vector>

namespace {

// A connection's kept statements: a child of its driver, so that they go
// with it. They belong to one session, known by its client handle, the
// server's id of it and the number of sessions the connection has had: a
// handle's memory taken again by a later session, even one given the same
// id after a server restart, is never taken for the old one.
class KeptWrites : public QObject
{
public:
    static QString nameOfKept() { return QStringLiteral("dqKeptWrites"); }

    static KeptWrites *of(const QSqlDatabase &db)
    {
        QSqlDriver *driver = db.driver();
        if (!driver)
            return nullptr;
        if (QObject *kept = driver->findChild<QObject *>(nameOfKept(), Qt::FindDirectChildrenOnly))
            return static_cast<KeptWrites *>(kept);
        auto *made = new KeptWrites(driver);
        made->setObjectName(nameOfKept());
        return made;
    }

    ~KeptWrites() override { closeAll(); }

    // The statements of db's session now; those of another are closed.
    void follow(const QSqlDatabase &db, MYSQL *mysql)
    {
        const unsigned long thread = mysql_thread_id(mysql);
        const quint64 session = DQReconnect::session(db);
        if (mysql == m_mysql && thread == m_thread && session == m_session)
            return;
        closeAll();
        m_mysql = mysql;
        m_thread = thread;
        m_session = session;
    }

    // The kept statement of sql, or null.
    MYSQL_STMT *find(const QString &sql)
    {
        const auto it = m_statements.find(sql);
        if (it == m_statements.end())
            return nullptr;
        it->used = ++m_tick;
        return it->stmt;
    }

    void keep(const QString &sql, MYSQL_STMT *stmt)
    {
        if (m_statements.size() >= kCapacity) {
            auto oldest = m_statements.begin();
            for (auto it = m_statements.begin(); it != m_statements.end(); ++it) {
                if (it->used < oldest->used)
                    oldest = it;
            }
            mysql_stmt_close(oldest->stmt);
            m_statements.erase(oldest);
        }
        m_statements.insert(sql, Kept{stmt, ++m_tick});
    }

    void drop(const QString &sql)
    {
        const auto it = m_statements.find(sql);
        if (it == m_statements.end())
            return;
        mysql_stmt_close(it->stmt);
        m_statements.erase(it);
    }

    // A statement of a session that is gone was let go of by the client
    // library when that session's handle closed: closing it frees it,
    // nothing more.
    void closeAll()
    {
        for (const Kept &kept : qAsConst(m_statements))
            mysql_stmt_close(kept.stmt);
        m_statements.clear();
    }

private:
    explicit KeptWrites(QObject *driver)
        : QObject(driver)
    {
    }

    // A connection's saves write a few texts (a grid's writes by the
    // columns changed, the version, the mark); the least recently run go
    // first.
    static constexpr int kCapacity = 64;
    struct Kept
    {
        MYSQL_STMT *stmt = nullptr;
        quint64 used = 0;
    };
    QHash<QString, Kept> m_statements;
    MYSQL *m_mysql = nullptr;
    unsigned long m_thread = 0;
    quint64 m_session = 0;
    quint64 m_tick = 0;
};

// A statement's failure as Qt's driver reports it.
QSqlError statementError(MYSQL_STMT *stmt, const char *what)
{
    const unsigned int code = mysql_stmt_errno(stmt);
    return QSqlError(QStringLiteral("QMYSQL3: ") + QLatin1String(what), QString::fromUtf8(mysql_stmt_error(stmt)),
                     QSqlError::StatementError, QString::number(code));
}

// Prepares sql on mysql; null with *error when the server refused.
MYSQL_STMT *prepared(MYSQL *mysql, const QString &sql, QSqlError *error)
{
    MYSQL_STMT *stmt = mysql_stmt_init(mysql);
    if (!stmt) {
        *error = QSqlError(QStringLiteral("QMYSQL3: Unable to prepare statement"),
                           QString::fromUtf8(mysql_error(mysql)), QSqlError::StatementError,
                           QString::number(mysql_errno(mysql)));
        return nullptr;
    }
    const QByteArray text = sql.toUtf8();
    if (mysql_stmt_prepare(stmt, text.constData(), static_cast<unsigned long>(text.size())) != 0) {
        *error = statementError(stmt, "Unable to prepare statement");
        mysql_stmt_close(stmt);
        return nullptr;
    }
    return stmt;
}

// One run of stmt with values; a result it may give is read and dropped.
bool runOnce(MYSQL_STMT *stmt, const QVariantList &values, qint64 *rows, QSqlError *error)
{
    const unsigned long count = mysql_stmt_param_count(stmt);
    if (count != static_cast<unsigned long>(values.size())) {
        *error = QSqlError(QStringLiteral("QMYSQL3: Unable to bind value"),
                           QStringLiteral("%1 placeholders, %2 values").arg(count).arg(values.size()),
                           QSqlError::StatementError);
        return false;
    }
    DQMySqlParameters parameters;
    if (!parameters.bindTo(stmt, values)) {
        *error = statementError(stmt, "Unable to bind value");
        return false;
    }
    if (mysql_stmt_execute(stmt) != 0) {
        *error = statementError(stmt, "Unable to execute statement");
        return false;
    }
    if (mysql_stmt_field_count(stmt) > 0) {
        mysql_stmt_store_result(stmt);
        mysql_stmt_free_result(stmt);
    }
    *rows = qint64(mysql_stmt_affected_rows(stmt));
    return true;
}

} // namespace

namespace DQWriteStatements {

bool available(const QSqlDatabase &db)
{
    return DQReconnect::holdsLiveSession(db);
}

bool run(const QSqlDatabase &db, const QString &sql, const QVariantList &values, qint64 *rows, QSqlError *error)
{
    MYSQL *mysql = DQReconnect::mysqlHandle(db);
    KeptWrites *kept = mysql ? KeptWrites::of(db) : nullptr;
    if (!kept) {
        *error = QSqlError(QStringLiteral("QMYSQL3: Unable to execute statement"),
                           QStringLiteral("not an open MySQL connection"), QSqlError::ConnectionError);
        return false;
    }
    kept->follow(db, mysql);
    for (int attempt = 0; attempt < 2; ++attempt) {
        MYSQL_STMT *stmt = kept->find(sql);
        const bool reused = stmt != nullptr;
        if (!stmt) {
            stmt = prepared(mysql, sql, error);
            if (!stmt && DQUnprepared::isStatementLimit(*error)) {
                // The server holds as many as it lets its clients hold: this
                // connection gives back its own, and this run goes
                // unprepared.
                kept->closeAll();
                return DQUnprepared::run(mysql, sql, values, rows, error);
            }
            if (!stmt)
                return false;
            kept->keep(sql, stmt);
        }
        if (runOnce(stmt, values, rows, error))
            return true;
        kept->drop(sql);
        // The server wants it prepared again (its table changed since): once.
        if (!reused || error->nativeErrorCode() != QLatin1String("1615"))
            return false;
    }
    return false;
}

} // namespace DQWriteStatements
