/*
 * Runs the SQL text that a DQSqlStatement generator produces on a QSqlDatabase, and all copies of
 * an executor share one DQSqlExecutorPriv. A data write passes ready(), then refusedByGuard(),
 * then execCached(), which prepares the session, runs the text through the statement cache and may
 * reconnect and run a read again. Schema statements skip the cache and clear it. Each operation
 * that reaches the database stores its query through setLastQuery, so callers read results and
 * errors from lastQuery(), while lastError only covers failures that happen before the database is
 * reached.
 */
#include "dqsqlexecutor.h"

#include <QDebug>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlError>

#include <memory>

#include "dqconnection.h"
#include "dqindex.h"
#include "dqmodel.h"
#include "dqmodelmetainfo.h"
#include "dqreconnect.h"
#include "dqsqlstatement.h"
#include "dqstatementcache.h"
#include "dqwriteguard.h"

// State shared by every copy of one executor. statement and lastQuery are plain views of the
// objects that the two shared_ptr owners hold. The mutex is taken only in setLastQuery, around the
// lazy creation and the replacement of the last query.
class DQSqlExecutorPriv : public QSharedData
{
public:
    DQSqlStatement *statement = nullptr;
    std::shared_ptr<DQSqlStatement> statementOwner;
    QSqlDatabase database;
    QSqlQuery *lastQuery = nullptr;
    std::shared_ptr<QSqlQuery> lastQueryOwner;
    QMutex mutex;
    QString lastError;
    // Prepared statements keyed by their text and tied to the current database; it is emptied when
    // the database changes and before each schema statement.
    DQStatementCache cache;
};

namespace {

// The value bound for a column. An empty text in a column that is not a text
// column goes to the database as NULL: strict servers refuse '' for numbers
// and dates, lenient ones would silently turn it into 0.
QVariant bindableValue(const DQModelMetaInfo *info, const QString &name, const QVariant &value)
{
    // Only an empty QString is rewritten; every other value, including a null variant or a
    // non-text value, passes through unchanged.
    if (value.userType() != QMetaType::QString || !value.toString().isEmpty())
        return value;
    const DQFieldInfo *field = info->fieldInfo(name);
    // An unknown column, a text column or a string-list column keeps the empty text, so '' is
    // stored there.
    if (!field || field->type == QMetaType::QString || field->type == QMetaType::QStringList)
        return value;
    // A variant built from a type alone is null, so "" bound for an Int column becomes a null Int
    // variant.
    return QVariant(QVariant::Type(field->type));
}

// Binds each listed field under ":" plus its name, which matches the placeholders that
// insertStatement and updateStatement write.
void bindFields(QSqlQuery &query, DQModelMetaInfo *info, DQModel *model, const QStringList &fields)
{
    for (const QString &name : fields) {
        const QVariant value = info->value(model, name, true);
        query.bindValue(QLatin1Char(':') + name, bindableValue(info, name, value), QSql::In);
    }
}

} // namespace

DQSqlExecutor::DQSqlExecutor(DQSqlStatement *statement)
    : d(new DQSqlExecutorPriv)
{
    // A null generator leaves the executor without one, so every operation stops in ready() until
    // setStatement is called.
    if (statement)
        setStatement(statement);
}

// Defaulted copies share the same private part, so a generator, database, cache or last query set
// through one copy is seen by all of them.
DQSqlExecutor::DQSqlExecutor(const DQSqlExecutor &other) = default;
DQSqlExecutor &DQSqlExecutor::operator=(const DQSqlExecutor &other) = default;
DQSqlExecutor::~DQSqlExecutor() = default;

void DQSqlExecutor::setStatement(DQSqlStatement *statement)
{
    d->statement = statement;
    // The reset deletes the generator that was held before.
    d->statementOwner.reset(statement);
}

DQSqlStatement *DQSqlExecutor::statement() const
{
    return d->statement;
}

void DQSqlExecutor::setDatabase(const QSqlDatabase &db)
{
    // The cached statements were prepared on the old connection, so they are dropped before the
    // database is switched.
    d->cache.clear();
    d->database = db;
}

QSqlDatabase DQSqlExecutor::database() const
{
    return d->database;
}

QSqlQuery DQSqlExecutor::query() const
{
    // An invalid database gives a query with no connection behind it.
    if (!d->database.isValid())
        return QSqlQuery(nullptr);
    return QSqlQuery(d->database);
}

void DQSqlExecutor::setLastQuery(const QSqlQuery &query)
{
    QMutexLocker lock(&d->mutex);
    // The holder of the last query is created on first use, on the current database, and reused
    // after that.
    if (!d->lastQuery) {
        d->lastQueryOwner = std::make_shared<QSqlQuery>(this->query());
        d->lastQuery = d->lastQueryOwner.get();
    }
    QSqlQuery ran(query);
    // finish() releases the rows of an active query, so keeping it as the last query does not hold
    // a result set open.
    if (ran.isActive())
        ran.finish();
    *d->lastQuery = ran;
}

QSqlQuery DQSqlExecutor::lastQuery() const
{
    // Before any query has been stored, an empty query is returned.
    if (!d->lastQuery)
        return QSqlQuery(nullptr);
    return *d->lastQuery;
}

bool DQSqlExecutor::execCached(const QString &sql, const std::function<void(QSqlQuery &)> &bind, QSqlQuery *query,
                              std::shared_ptr<DQStatementLease> *lease, bool retryRead)
{
    // Nothing runs on a session that does not talk utf8mb4 (dqreconnect.h).
    QSqlError refused;
    // When the session cannot be prepared, the statement never runs. A query on the database is
    // made to carry the refusal, so the recovery below treats it as the failure.
    if (DQReconnect::prepareSession(d->database, &refused)) {
        if (d->cache.exec(d->database, sql, bind, query, lease))
            return true;
    } else {
        *query = QSqlQuery(d->database);
        DQReconnect::setQueryError(*query, refused);
    }
    const QSqlDatabase db = d->database;
    // Recovery is tried for every failure, but a run is repeated only when recovery succeeded, the
    // caller passed retryRead and no transaction was open. insertInto and update leave retryRead
    // false, so their writes are never run twice.
    const bool inTransaction = DQReconnect::inTransaction(db);
    if (!DQReconnect::recover(db, query->lastError()) || !retryRead || inTransaction)
        return false;
    // The failed run's error stays the answer when the retry fails too.
    QSqlQuery retried(nullptr);
    // The retry fills its own query and lease; *query and *lease are replaced only after the retry
    // has succeeded.
    std::shared_ptr<DQStatementLease> retriedLease;
    // A session refused on the retry gives no error of its own, and the first failure remains the
    // answer.
    if (!DQReconnect::prepareSession(d->database)
        || !d->cache.exec(d->database, sql, bind, &retried, lease ? &retriedLease : nullptr))
        return false;
    *query = retried;
    if (lease)
        *lease = retriedLease;
    return true;
}

int DQSqlExecutor::statementCacheCapacity() const
{
    return d->cache.capacity();
}

void DQSqlExecutor::setStatementCacheCapacity(int capacity)
{
    d->cache.setCapacity(capacity);
}

QStringList DQSqlExecutor::cachedStatements() const
{
    return d->cache.statements();
}

void DQSqlExecutor::clearStatementCache()
{
    d->cache.clear();
}

QString DQSqlExecutor::lastError() const
{
    return d->lastError;
}

// lastError is cleared on success, so it only describes a refusal by the call that just ran.
bool DQSqlExecutor::ready(const char *operation)
{
    if (!d->statement) {
        d->lastError = dqNotConnectedError();
        qWarning("DQSqlExecutor::%s() - no statement generator is installed", operation);
        return false;
    }
    if (!d->database.isOpen()) {
        d->lastError = dqNotConnectedError();
        qWarning("DQSqlExecutor::%s() - the database is not open", operation);
        return false;
    }
    d->lastError.clear();
    return true;
}

bool DQSqlExecutor::refusedByGuard(const QString &table, bool insert)
{
    // A table of a versioned document is written only under its claim (a
    // new document's header aside).
    QSqlError refused;
    // Inserts ask allowsInsert and other writes ask allowsWrite; when the guard allows the write,
    // nothing is recorded.
    if (insert ? DQWriteGuard::allowsInsert(d->database, table, &refused)
               : DQWriteGuard::allowsWrite(d->database, table, &refused))
        return false;
    // The refusal is put on a query that never ran and stored as the last query, so callers find
    // it in lastQuery().lastError() just as they would a database failure.
    QSqlQuery query(d->database);
    DQReconnect::setQueryError(query, refused);
    setLastQuery(query);
    return true;
}

bool DQSqlExecutor::insertInto(DQModelMetaInfo *info, DQModel *model, const QStringList &fields, bool updateId)
{
    // A null info returns false without touching lastError or the last query.
    if (!info || !ready("insertInto"))
        return false;
    if (refusedByGuard(info->tableName(), true))
        return false;
    QSqlQuery query(nullptr);
    const bool ok = execCached(
        d->statement->insertInto(info, fields), [&](QSqlQuery &q) { bindFields(q, info, model, fields); }, &query);
    // With updateId, the id that the database reports replaces the model's primary key when the
    // two differ; when no id is reported, the model is left unchanged.
    if (ok && updateId) {
        const QVariant newId = query.lastInsertId();
        if (!newId.isValid()) {
            qDebug() << "lastInsertId not found";
        } else if (newId != model->primaryKeyValue()) {
            qDebug().noquote() << model->id.name() << "gia tri " << model->id->toString();
            model->setPrimaryKeyValue(newId);
        }
    }
    // The query is stored whether the insert succeeded or failed.
    setLastQuery(query);
    return ok;
}

bool DQSqlExecutor::update(DQModelMetaInfo *info, DQModel *model, const QStringList &fields, const QString &where)
{
    return update(info, model, fields, where, QMap<QString, QVariant>());
}

bool DQSqlExecutor::update(DQModelMetaInfo *info, DQModel *model, const QStringList &fields, const QString &where,
                           const QMap<QString, QVariant> &whereValues)
{
    if (!info || !ready("update"))
        return false;
    if (refusedByGuard(info->tableName(), false))
        return false;
    QSqlQuery query(nullptr);
    const bool ok = execCached(d->statement->update(info, fields, where),
                               [&](QSqlQuery &q) {
                                   bindFields(q, info, model, fields);
                                   // Keys go to bindValue unchanged, so they must be the
                                   // placeholder names used in where, colon included: ":owner" for
                                   // "owner=:owner".
                                   for (auto it = whereValues.constBegin(); it != whereValues.constEnd(); ++it)
                                       q.bindValue(it.key(), it.value(), QSql::In);
                               },
                               &query);
    setLastQuery(query);
    return ok;
}

bool DQSqlExecutor::createTableIfNotExists(DQModelMetaInfo *info)
{
    if (!info || !ready("createTableIfNotExists"))
        return false;
    // A changed table invalidates what was prepared on it.
    d->cache.clear();
    // Schema statements run directly on the database, without the cache, the reconnect logic or
    // the write guard.
    QSqlQuery query(d->database);
    const bool ok = query.exec(d->statement->createTable(info));
    setLastQuery(query);
    return ok;
}

bool DQSqlExecutor::dropTable(DQModelMetaInfo *info)
{
    if (!info || !ready("dropTable"))
        return false;
    // A changed table invalidates what was prepared on it.
    d->cache.clear();
    QSqlQuery query(d->database);
    const bool ok = query.exec(d->statement->dropTable(info));
    setLastQuery(query);
    return ok;
}

bool DQSqlExecutor::createIndexIfNotExists(const DQIndexSpec &spec)
{
    if (!ready("createIndexIfNotExists"))
        return false;
    // A changed table invalidates what was prepared on it.
    d->cache.clear();
    QSqlQuery query(d->database);
    const bool ok = query.exec(d->statement->createIndexIfNotExists(spec));
    setLastQuery(query);
    return ok;
}

bool DQSqlExecutor::dropIndexIfExists(const QString &name)
{
    if (!ready("dropIndexIfExists"))
        return false;
    // A changed table invalidates what was prepared on it.
    d->cache.clear();
    QSqlQuery query(d->database);
    const bool ok = query.exec(d->statement->dropIndexIfExists(name));
    setLastQuery(query);
    return ok;
}

bool DQSqlExecutor::exists(DQModelMetaInfo *info)
{
    // The driver is checked first, so a non-SQLite database returns false even when no generator
    // is installed, and lastError is left unchanged.
    if (d->database.driverName() != QLatin1String("QSQLITE")) {
        qWarning("Only QSQLITE dirver is supported.");
        return false;
    }
    if (!info || !ready("exists"))
        return false;
    QSqlQuery query(d->database);
    // True only when the lookup returns a row, that is, when sqlite_master lists the table.
    const bool ok = query.exec(d->statement->existsStatement(info)) && query.next();
    setLastQuery(query);
    return ok;
}
