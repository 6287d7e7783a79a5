#pragma once

#include <QExplicitlySharedDataPointer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

class DQConnectionPriv;
class DQIndexSpec;
class DQModelMetaInfo;
class DQSqlExecutor;

// The record layer's handle on the database. Copies share one private part
// (explicit sharing: whatever one handle does, all see).
class DQConnection
{
public:
    DQConnection();
    DQConnection(const DQConnection &other);
    DQConnection &operator=(const DQConnection &other);
    ~DQConnection();

    // A copy of the process-wide default handle.
    static DQConnection defaultConnection();

    // Installs a new statement generator and the database; only the driver
    // "QMYSQL" is accepted. While the default handle is not open, this handle
    // joins the default handle's private part first.
    bool open(const QSqlDatabase &db);
    bool isOpen() const;
    // Forgets the database, the last query and the cached statements; the
    // generator stays. Opening again also starts with no cached statement.
    void close();

    // True when a generator is installed and the database is open; a closed
    // database is opened again first (dqreconnect.h).
    bool isReady() const;

    DQSqlExecutor sql() const;
    QSqlDatabase database() const;
    QSqlQuery query() const;
    void setLastQuery(const QSqlQuery &query);
    // The last recorded query (a query without text before the first one).
    QSqlQuery lastQuery() const;

    // Data statements are prepared once per text and kept per connection, at
    // most this many (the least recently used goes first; 0 turns it off).
    int statementCacheCapacity() const;
    void setStatementCacheCapacity(int capacity);
    // The cached statement texts, the most recently used first.
    QStringList cachedStatements() const;

    // Makes the default handle share this handle's private part.
    void makeDefault();

    bool addModel(DQModelMetaInfo *metaInfo);
    bool createTables();
    bool dropTables();
    bool createIndex(const DQIndexSpec &spec);
    bool dropIndex(const QString &name);

    bool operator==(const DQConnection &other) const { return d == other.d; }
    bool operator!=(const DQConnection &other) const { return d != other.d; }

private:
    QExplicitlySharedDataPointer<DQConnectionPriv> d;
};

// The error text a record receives when the layer has no open database (and
// could not open it again): the lost-connection message of dqreconnect.h.
QString dqNotConnectedError();
