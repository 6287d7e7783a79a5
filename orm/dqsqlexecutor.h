#pragma once

#include <QExplicitlySharedDataPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

#include <functional>
#include <memory>

class DQIndexSpec;
class DQModel;
class DQModelMetaInfo;
class DQSqlExecutorPriv;
class DQSqlStatement;
class DQStatementLease;

// Runs the generator's statement text on the database. Copies share one
// private part (explicit sharing).
class DQSqlExecutor
{
public:
    explicit DQSqlExecutor(DQSqlStatement *statement = nullptr);
    DQSqlExecutor(const DQSqlExecutor &other);
    DQSqlExecutor &operator=(const DQSqlExecutor &other);
    ~DQSqlExecutor();

    // Takes ownership; the generator replaced is deleted.
    void setStatement(DQSqlStatement *statement);
    DQSqlStatement *statement() const;

    // Also forgets every cached statement of the database it replaces.
    void setDatabase(const QSqlDatabase &db);
    QSqlDatabase database() const;
    QSqlQuery query() const;

    void setLastQuery(const QSqlQuery &query);
    QSqlQuery lastQuery() const;

    bool insertInto(DQModelMetaInfo *info, DQModel *model, const QStringList &fields, bool updateId = false);
    bool update(DQModelMetaInfo *info, DQModel *model, const QStringList &fields, const QString &where);
    // The same, with extra values bound for placeholders inside the where text.
    bool update(DQModelMetaInfo *info, DQModel *model, const QStringList &fields, const QString &where,
                const QMap<QString, QVariant> &whereValues);

    bool createTableIfNotExists(DQModelMetaInfo *info);
    bool dropTable(DQModelMetaInfo *info);
    bool createIndexIfNotExists(const DQIndexSpec &spec);
    bool dropIndexIfExists(const QString &name);
    bool exists(DQModelMetaInfo *info);

    // Runs a data statement through the statement cache of this executor's
    // database: prepared once per text, bound by bind, run. With a lease the
    // statement stays the caller's until the lease goes (rows still to read).
    // A run that failed on a lost connection reopens it (see DQReconnect);
    // a plain read (retryRead) outside a transaction then runs once more.
    bool execCached(const QString &sql, const std::function<void(QSqlQuery &)> &bind, QSqlQuery *query,
                    std::shared_ptr<DQStatementLease> *lease = nullptr, bool retryRead = false);
    // The bound of the statement cache (0: no caching) and the cached texts,
    // the most recently used first.
    int statementCacheCapacity() const;
    void setStatementCacheCapacity(int capacity);
    QStringList cachedStatements() const;
    void clearStatementCache();

    // The text of the last failure that never reached the database (no
    // generator, no open database); empty otherwise.
    QString lastError() const;

private:
    bool ready(const char *operation);
    // Whether the write guard refuses this write of table (an insert, or an
    // update); refused: the refusal is the last query's error.
    bool refusedByGuard(const QString &table, bool insert);

    QExplicitlySharedDataPointer<DQSqlExecutorPriv> d;
};
