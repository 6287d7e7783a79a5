#include "dqstatementcache.h"
#include "dqunprepared.h"

#include <QMutexLocker>
#include <QSqlError>
#include <QSqlResult>

#include <atomic>

class DQCachedStatement
{
public:
    DQCachedStatement(const QSqlDatabase &db, const QString &text)
        : sql(text)
        , query(db)
    {
        // On a connection that prepares nothing the prepare only notes the
        // placeholders: nothing is prepared on the server.
        prepared = query.prepare(text) && !DQUnprepared::emulatesPrepare(query.driver());
    }

    const QString sql;
    QSqlQuery query;
    // Prepared on the server.
    bool prepared = false;
    bool cached = false;
    std::atomic<bool> busy{true};
};

namespace {

enum class Stale { No, Statement, Session };

// Whether a failed run says the statement must be prepared again. MariaDB
// asks so itself (1615, "Prepared statement needs to be re-prepared"). For a
// cached statement also: its table changed its columns (2057, the result is
// still on the connection), its table or a column is gone (1146, 1054: a new
// prepare reports it as an uncached statement would), or its session was
// closed since (the database was closed and opened again: 2006, 2013, 2056
// before the statement was sent).
Stale staleness(const QSqlQuery &query, bool reused)
{
    const QString code = query.lastError().nativeErrorCode();
    if (code == QLatin1String("1615"))
        return Stale::Statement;
    if (!reused)
        return Stale::No;
    if (code == QLatin1String("2057") || code == QLatin1String("1146") || code == QLatin1String("1054"))
        return Stale::Statement;
    if (code == QLatin1String("2006") || code == QLatin1String("2013") || code == QLatin1String("2056"))
        return Stale::Session;
    return Stale::No;
}

// Reaches the protected prepare of a query's result.
class ResultAccess : public QSqlResult
{
public:
    using QSqlResult::savePrepare;
};

// Prepares the statement again in the query's own result, so that every copy
// of the query sees the new one: the driver closes the old statement first,
// which also reads away a result it left on the connection.
bool prepareInPlace(QSqlQuery &query, const QString &sql)
{
    auto *result = const_cast<QSqlResult *>(query.result());
    if (!result)
        return false;
    bool (QSqlResult::*savePrepare)(const QString &) = &ResultAccess::savePrepare;
    return (result->*savePrepare)(sql);
}

} // namespace

DQStatementLease::DQStatementLease(const std::shared_ptr<DQCachedStatement> &entry)
    : m_entry(entry)
{
}

DQStatementLease::~DQStatementLease()
{
    if (m_entry)
        m_entry->busy = false;
}

DQStatementCache::DQStatementCache(int capacity)
    : m_capacity(qMax(0, capacity))
{
}

DQStatementCache::~DQStatementCache() = default;

int DQStatementCache::capacity() const
{
    QMutexLocker lock(&m_mutex);
    return m_capacity;
}

void DQStatementCache::setCapacity(int capacity)
{
    QMutexLocker lock(&m_mutex);
    m_capacity = qMax(0, capacity);
    trim();
}

QStringList DQStatementCache::statements() const
{
    QMutexLocker lock(&m_mutex);
    QStringList texts;
    for (const Entry &entry : m_entries)
        texts << entry->sql;
    return texts;
}

void DQStatementCache::clear()
{
    std::list<Entry> dropped;
    {
        QMutexLocker lock(&m_mutex);
        dropped.swap(m_entries);
        for (const Entry &entry : dropped)
            entry->cached = false;
    }
    // The statements close here, outside the lock; the ones still leased
    // close when their lease goes.
}

DQStatementCache::Entry DQStatementCache::take(const QSqlDatabase &db, const QString &sql, bool *reused)
{
    *reused = false;
    {
        QMutexLocker lock(&m_mutex);
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            const Entry entry = *it;
            if (entry->sql != sql)
                continue;
            bool idle = false;
            if (!entry->busy.compare_exchange_strong(idle, true))
                break; // still being read: the caller gets a statement of its own
            m_entries.splice(m_entries.begin(), m_entries, it);
            *reused = true;
            entry->query.finish();
            return entry;
        }
    }
    return std::make_shared<DQCachedStatement>(db, sql);
}

void DQStatementCache::store(const Entry &entry)
{
    QMutexLocker lock(&m_mutex);
    if (m_capacity == 0 || entry->cached)
        return;
    for (const Entry &other : m_entries) {
        if (other->sql == entry->sql)
            return; // a nested user's copy; the one already cached stays
    }
    entry->cached = true;
    m_entries.push_front(entry);
    trim();
}

void DQStatementCache::drop(const Entry &entry)
{
    QMutexLocker lock(&m_mutex);
    if (!entry->cached)
        return;
    entry->cached = false;
    m_entries.remove(entry);
}

void DQStatementCache::trim()
{
    while (int(m_entries.size()) > m_capacity) {
        m_entries.back()->cached = false;
        m_entries.pop_back();
    }
}

bool DQStatementCache::exec(const QSqlDatabase &db, const QString &sql, const Binder &bind, QSqlQuery *query,
                            std::shared_ptr<DQStatementLease> *lease)
{
    bool reused = false;
    Entry entry = take(db, sql, &reused);
    if (bind)
        bind(entry->query);
    // A run as the entry is prepared. One the server would not prepare for
    // its limit, or on a connection that prepares nothing, goes unprepared
    // (Qt's emulated run would round its values), and the cache gives back
    // its own statements.
    const auto run = [&] {
        if (!DQUnprepared::mustRunUnprepared(entry->query, entry->prepared))
            return entry->query.exec();
        clear();
        return DQUnprepared::run(entry->query, sql, DQUnprepared::boundValues(entry->query));
    };
    bool ok = run();
    const Stale stale = ok || !entry->prepared ? Stale::No : staleness(entry->query, reused);
    if (stale != Stale::No) {
        // Prepared again once; a session gone takes all its statements along.
        if (stale == Stale::Session) {
            // Statements of a closed session are only closed, never read again.
            clear();
            entry->busy = false;
            entry = std::make_shared<DQCachedStatement>(db, sql);
        } else {
            drop(entry);
            entry->prepared = prepareInPlace(entry->query, sql) && !DQUnprepared::emulatesPrepare(entry->query.driver());
        }
        if (bind)
            bind(entry->query);
        ok = run();
    }
    // A statement the server refused to prepare is not kept: the next run
    // prepares it again and reports the same error.
    if (entry->prepared && (ok || staleness(entry->query, false) == Stale::No))
        store(entry);
    *query = entry->query;
    if (lease)
        *lease = std::make_shared<DQStatementLease>(entry);
    else
        entry->busy = false;
    return ok;
}
