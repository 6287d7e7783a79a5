#include "dqreconnect.h"

#include <QDebug>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QSqlDriver>
#include <QSqlQuery>

#include "dqconnection.h"
#include "dqsqlexecutor.h"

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

// Reopens per connection name.
QHash<QString, quint64> &sessions()
{
    static QHash<QString, quint64> map;
    return map;
}

} // namespace

namespace DQReconnect {

bool open(QSqlDatabase &db)
{
    if (!db.open())
        return false;
    if (db.driverName() == QLatin1String("QMYSQL")) {
        QSqlQuery names(db);
        if (!names.exec(QStringLiteral("SET NAMES utf8mb4 COLLATE utf8mb4_unicode_ci")))
            qWarning().noquote() << "utf8mb4:" << names.lastError().text();
    }
    return true;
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
    {
        QMutexLocker lock(&stateMutex());
        pendingReopen().remove(name);
        ++sessions()[name];
    }
    DQConnection layer = DQConnection::defaultConnection();
    const bool layerUsesIt = layer.database().isValid() && layer.database().connectionName() == name;
    // The old session's prepared statements go before the session does.
    if (layerUsesIt)
        layer.sql().clearStatementCache();
    if (beforeClose())
        beforeClose()(db);
    db.close();
    const bool ok = open(db);
    if (!ok)
        qWarning().noquote() << "reconnect failed:" << db.lastError().text();
    if (layerUsesIt)
        layer.sql().setDatabase(db);
    return ok;
}

void setBeforeClose(const std::function<void(const QSqlDatabase &)> &hook)
{
    beforeClose() = hook;
}

quint64 session(const QSqlDatabase &db)
{
    QMutexLocker lock(&stateMutex());
    return sessions().value(db.connectionName());
}

bool recover(const QSqlDatabase &db, const QSqlError &error)
{
    if (!db.isValid() || !isConnectionLost(error))
        return false;
    {
        QMutexLocker lock(&stateMutex());
        if (depths().value(db.connectionName()) > 0) {
            pendingReopen().insert(db.connectionName());
            return false;
        }
    }
    return reopen(db);
}

void transactionBegun(const QSqlDatabase &db)
{
    QMutexLocker lock(&stateMutex());
    ++depths()[db.connectionName()];
}

void transactionEnded(const QSqlDatabase &db)
{
    bool reopenNow = false;
    {
        QMutexLocker lock(&stateMutex());
        const QString name = db.connectionName();
        int &depth = depths()[name];
        if (depth > 0)
            --depth;
        reopenNow = depth == 0 && pendingReopen().contains(name);
    }
    if (reopenNow)
        reopen(db);
}

bool inTransaction(const QSqlDatabase &db)
{
    QMutexLocker lock(&stateMutex());
    return depths().value(db.connectionName()) > 0;
}

} // namespace DQReconnect
