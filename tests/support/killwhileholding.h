#pragma once
// Kills one of the program's sessions in the middle of a statement, as a
// server restart would drop it: a trigger made for the test takes a named
// lock (lockName()) where the kill should land and then waits (waitHere());
// a thread of its own finds the session by that lock and kills it. Both
// wait for the other up to a deadline far beyond a busy machine's delays
// (kDeadlineSeconds), so the kill lands however slowly the action gets there.
//
//     TestDb::exec({"create trigger ... begin if NEW.X = 'k' then " + KillWhileHolding::waitHere()
//                   + " end if; end"});
//     { KillWhileHolding kill; ...the action...; QVERIFY2(kill.killed(), ...); }
//
// Inside the trigger the session runs as the trigger's definer, the tooling
// account that made it (TORVO_DB_ADMIN_USER): only that account may kill it.
#include "testdb.h"

#include <dqreconnect.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QDeadlineTimer>
#include <QThread>

#include <atomic>
#include <functional>
#include <thread>

class KillWhileHolding
{
public:
    KillWhileHolding()
        : m_lock(lockName())
        , m_thread([this] { run(); })
    {
    }
    // The same with another end of the session than the kill (stopping the
    // server, say), run on the helper's thread; its error text, empty when
    // it worked.
    explicit KillWhileHolding(std::function<QString()> instead)
        : m_lock(lockName())
        , m_instead(std::move(instead))
        , m_thread([this] { run(); })
    {
    }
    ~KillWhileHolding() { join(); }
    KillWhileHolding(const KillWhileHolding &) = delete;
    KillWhileHolding &operator=(const KillWhileHolding &) = delete;

    static constexpr int kDeadlineSeconds = 120;

    // The lock of this test program (names are the server's, not a database's).
    static QString lockName() { return QStringLiteral("torvo_kill_") + TestDb::programDatabaseName(); }
    // The statements of a trigger where the kill is to land: take the lock
    // and wait (the kill ends the wait).
    static QString waitHere()
    {
        return QStringLiteral("do get_lock('%1', 0); do sleep(%2);").arg(lockName()).arg(kDeadlineSeconds);
    }

    // Waits until the helper is done (the session ended, or the deadline).
    void join()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

    // Whether the session was killed, once the helper is done: the action
    // may see its session end before the helper has its answer to the kill.
    bool killed()
    {
        join();
        return m_killed;
    }
    // Why not, once the helper is done; empty when it was.
    QString error()
    {
        join();
        return m_error;
    }

private:
    void run()
    {
        const QString name = QStringLiteral("kill_while_holding");
        {
            const bool admin = qEnvironmentVariableIsSet("TORVO_DB_ADMIN_USER");
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
            db.setHostName(qEnvironmentVariable("TORVO_DB_HOST", QStringLiteral("127.0.0.1")));
            db.setPort(qEnvironmentVariableIntValue("TORVO_DB_PORT"));
            db.setUserName(qEnvironmentVariable(admin ? "TORVO_DB_ADMIN_USER" : "TORVO_DB_USER"));
            db.setPassword(qEnvironmentVariable(admin ? "TORVO_DB_ADMIN_PASS" : "TORVO_DB_PASS"));
            // The program's database (a test on a server of its own names
            // it in TORVO_DB_NAME).
            db.setDatabaseName(qEnvironmentVariable("TORVO_DB_NAME", TestDb::programDatabaseName()));
            if (DQReconnect::open(db)) {
                QSqlQuery holder(db);
                holder.prepare(QStringLiteral("SELECT IS_USED_LOCK(?)"));
                holder.addBindValue(m_lock);
                QDeadlineTimer deadline(kDeadlineSeconds * 1000);
                while (!m_killed && !deadline.hasExpired()) {
                    if (holder.exec() && holder.next() && !holder.value(0).isNull()) {
                        QSqlQuery kill(db);
                        if (m_instead)
                            m_error = m_instead();
                        else if (!kill.exec(QStringLiteral("KILL CONNECTION %1").arg(holder.value(0).toLongLong())))
                            m_error = kill.lastError().text();
                        m_killed = true;
                    }
                    QThread::msleep(20);
                }
                if (!m_killed)
                    m_error = QStringLiteral("no session took the lock %1 within %2 s").arg(m_lock).arg(kDeadlineSeconds);
            } else {
                m_error = db.lastError().text();
            }
        }
        QSqlDatabase::removeDatabase(name);
    }

    const QString m_lock;
    const std::function<QString()> m_instead;
    std::atomic<bool> m_killed{false};
    QString m_error;
    std::thread m_thread;
};
