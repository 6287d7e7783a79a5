#pragma once

#include <QMutex>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <functional>
#include <list>
#include <memory>

class DQCachedStatement;

// Keeps a statement taken from the cache busy until the lease goes: while a
// caller still reads its rows, the same text gets a statement of its own.
class DQStatementLease
{
public:
    DQStatementLease() = default;
    explicit DQStatementLease(const std::shared_ptr<DQCachedStatement> &entry);
    ~DQStatementLease();
    DQStatementLease(const DQStatementLease &) = delete;
    DQStatementLease &operator=(const DQStatementLease &) = delete;

private:
    std::shared_ptr<DQCachedStatement> m_entry;
};

// The prepared statements of one connection, kept by their SQL text, at most
// capacity() of them; the least recently used one goes first. A cached
// statement is finished before it runs again.
class DQStatementCache
{
public:
    // Binds the values of one run to a prepared statement.
    using Binder = std::function<void(QSqlQuery &)>;

    explicit DQStatementCache(int capacity = 64);
    ~DQStatementCache();
    DQStatementCache(const DQStatementCache &) = delete;
    DQStatementCache &operator=(const DQStatementCache &) = delete;

    int capacity() const;
    // 0 turns caching off; a smaller bound drops the oldest statements.
    void setCapacity(int capacity);
    // The cached texts, the most recently used first.
    QStringList statements() const;
    // Drops every statement (the database was closed, reopened or its tables changed).
    void clear();

    // Prepares the text on db (or takes its cached statement), binds and
    // runs it. A statement the server asks to prepare again (error 1615), or
    // a cached one gone stale (its table changed its columns, its session was
    // closed), is prepared again once; one the server would not prepare for
    // its limit, or any on a connection that prepares nothing, runs
    // unprepared (dqunprepared.h), is not kept, and the cache lets go of its
    // statements. The query returned carries the result
    // and the error; lease, when given, keeps the statement from being reused
    // until it goes (a statement without a lease is free again on return).
    bool exec(const QSqlDatabase &db, const QString &sql, const Binder &bind, QSqlQuery *query,
              std::shared_ptr<DQStatementLease> *lease = nullptr);

private:
    using Entry = std::shared_ptr<DQCachedStatement>;

    Entry take(const QSqlDatabase &db, const QString &sql, bool *fresh);
    void store(const Entry &entry);
    void drop(const Entry &entry);
    void trim();

    mutable QMutex m_mutex;
    std::list<Entry> m_entries; // most recently used first
    int m_capacity;
};
