/*
 * Holds the record layer's database handle. Every DQConnection points at a shared private part
 * holding the executor, the registered record classes and the last query, so copies act on the
 * same state. A static default handle is used by records and writers that are given no connection,
 * and open() and makeDefault() tie a handle to it. The registered classes drive createTables() and
 * dropTables(), which both stop at the first failure and record its query.
 */
#include "dqconnection.h"

#include <QCoreApplication>
#include <QDebug>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlError>

#include "dqabstractmodel.h"
#include "dqindex.h"
#include "dqmodelmetainfo.h"
#include "dqreconnect.h"
#include "dqsqlexecutor.h"
#include "dqsqlstatement.h"

class DQConnectionPriv : public QSharedData
{
public:
    DQConnectionPriv() = default;
    // The private part owns the heap copy of the last query and deletes it with itself.
    virtual ~DQConnectionPriv() { delete lastQuery; }

    DQSqlExecutor sql;
    QList<DQModelMetaInfo *> models;
    QSqlQuery *lastQuery = nullptr;
    QMutex mutex;
};

namespace {

DQConnection &defaultHandle()
{
    static DQConnection handle;
    return handle;
}

// Runs when the application object goes: drop every database handle the
// default private holds while the SQL drivers are still loaded.
void releaseDefaultConnection()
{
    // The copy shares the default private part, so closing and clearing it acts on the default
    // itself.
    DQConnection handle = DQConnection::defaultConnection();
    handle.close();
    // The executor's own stored query is replaced by an empty one, so it no longer keeps the
    // database in use.
    handle.sql().setLastQuery(QSqlQuery(nullptr));
}

} // namespace

QString dqNotConnectedError()
{
    return DQReconnect::notRunText();
}

DQConnection::DQConnection()
    : d(new DQConnectionPriv)
{
}

DQConnection::DQConnection(const DQConnection &other) = default;
DQConnection &DQConnection::operator=(const DQConnection &other) = default;
DQConnection::~DQConnection() = default;

DQConnection DQConnection::defaultConnection()
{
    return defaultHandle();
}

bool DQConnection::open(const QSqlDatabase &db)
{
    if (db.driverName() != QLatin1String("QMYSQL")) {
        qWarning().noquote() << QStringLiteral("DQConnection::open() - unsupported driver \"%1\", only QMYSQL is supported")
                                    .arg(db.driverName());
        return false;
    }
    DQConnection &def = defaultHandle();
    // A handle opened while the default is not open adopts the default's private part, so the
    // default sees this database. Models added to this handle before that call stay with its old
    // part. Once the default is open, this handle keeps its own part.
    if (!def.isOpen() && d != def.d)
        d = def.d;
    // A new generator is installed on every accepted open, including on a handle that was already
    // open.
    d->sql.setStatement(new DQSqliteStatement);
    d->sql.setDatabase(db);
    // The post routine is registered once per process, and only when an application object exists;
    // an open before that leaves the registration to a later open.
    static bool routineAdded = false;
    if (!routineAdded && QCoreApplication::instance()) {
        qAddPostRoutine(releaseDefaultConnection);
        routineAdded = true;
    }
    return true;
}

bool DQConnection::isOpen() const
{
    return d->sql.database().isOpen();
}

void DQConnection::close()
{
    // The cached last query is dropped before the database is replaced by an invalid one.
    delete d->lastQuery;
    d->lastQuery = nullptr;
    d->sql.setDatabase(QSqlDatabase());
}

bool DQConnection::isReady() const
{
    if (!d->sql.statement())
        return false;
    // A connection closed since (the server was gone when it was last
    // opened again) is opened again first.
    const QSqlDatabase db = d->sql.database();
    // An open database answers at once. A valid but closed one gets one reopen attempt and counts
    // only if it is open afterwards. An invalid database, as after close(), gives false.
    return db.isOpen() || (db.isValid() && DQReconnect::prepareSession(db) && db.isOpen());
}

DQSqlExecutor DQConnection::sql() const
{
    return d->sql;
}

QSqlDatabase DQConnection::database() const
{
    return d->sql.database();
}

QSqlQuery DQConnection::query() const
{
    return d->sql.query();
}

void DQConnection::setLastQuery(const QSqlQuery &query)
{
    // The mutex guards only the last-query slot. The stored copy lives on the heap and belongs to
    // the private part.
    QMutexLocker lock(&d->mutex);
    delete d->lastQuery;
    d->lastQuery = new QSqlQuery(query);
}

QSqlQuery DQConnection::lastQuery() const
{
    QMutexLocker lock(&d->mutex);
    // Before any query is recorded, or after close(), a query without text is returned.
    if (!d->lastQuery)
        return QSqlQuery(nullptr);
    return *d->lastQuery;
}

int DQConnection::statementCacheCapacity() const
{
    return d->sql.statementCacheCapacity();
}

void DQConnection::setStatementCacheCapacity(int capacity)
{
    d->sql.setStatementCacheCapacity(capacity);
}

QStringList DQConnection::cachedStatements() const
{
    return d->sql.cachedStatements();
}

void DQConnection::makeDefault()
{
    DQConnection &def = defaultHandle();
    // Nothing happens when this is the default itself or already shares its part. Otherwise the
    // default releases its old part, which is deleted if nothing else holds it.
    if (&def == this || def.d == d)
        return;
    def.d = d;
}

bool DQConnection::addModel(DQModelMetaInfo *metaInfo)
{
    // Null and already registered classes are refused, so each class is created and dropped at
    // most once per call.
    if (!metaInfo || d->models.contains(metaInfo))
        return false;
    d->models.append(metaInfo);
    return true;
}

bool DQConnection::createTables()
{
    // The list is copied, so the loop walks a fixed set even if the registered list changes
    // meanwhile.
    const QList<DQModelMetaInfo *> models = d->models;
    DQSqlExecutor sql = d->sql;
    for (DQModelMetaInfo *info : models) {
        // Existing tables are skipped together with their initial rows: initial data goes only
        // into tables that this call creates.
        if (sql.exists(info))
            continue;
        if (sql.createTableIfNotExists(info)) {
            // The result of each save is not checked, so a row that fails to save does not stop
            // the loop.
            DQSharedList rows = info->initialData();
            for (int i = 0; i < rows.size(); ++i)
                rows.at(i)->save();
            continue;
        }
        // At the first failure the loop stops and later classes stay uncreated. The failed query
        // is logged and becomes the connection's last query.
        const QSqlQuery failed = sql.lastQuery();
        qWarning().noquote() << QStringLiteral("DQConnection::createTables() - Failed to create table for %1 . Error : %2")
                                    .arg(info->className(), failed.lastError().text());
        qWarning().noquote() << failed.lastQuery();
        setLastQuery(failed);
        return false;
    }
    return true;
}

bool DQConnection::dropTables()
{
    const QList<DQModelMetaInfo *> models = d->models;
    DQSqlExecutor sql = d->sql;
    for (DQModelMetaInfo *info : models) {
        // Tables that are already gone are skipped. The first failed drop stops the loop and is
        // recorded as the last query.
        if (!sql.exists(info))
            continue;
        if (!sql.dropTable(info)) {
            setLastQuery(sql.lastQuery());
            return false;
        }
    }
    return true;
}

bool DQConnection::createIndex(const DQIndexSpec &spec)
{
    return d->sql.createIndexIfNotExists(spec);
}

bool DQConnection::dropIndex(const QString &name)
{
    return d->sql.dropIndexIfExists(name);
}
