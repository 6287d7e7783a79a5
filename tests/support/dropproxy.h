#pragma once
// For a test of what the program does when the network between it and the
// server fails: a TCP proxy on 127.0.0.1 that forwards every connection to
// the server and drops one at a chosen moment (a COMMIT, the n-th statement
// of a transaction), closing both of its sockets, so that the program sees a
// lost connection and the server a client that went away, as with a real
// network fault (the session is not killed on the server: it ends by itself
// and rolls back what it had not committed).
//
//     DropProxy proxy;
//     QVERIFY2(proxy.listening(), qPrintable(proxy.error()));
//     ThroughProxy route(proxy);
//     QVERIFY2(route.opened(), qPrintable(route.error()));
//     proxy.dropAfterCommit();
//     ... the save: its COMMIT is taken by the server, its answer lost ...
//     QVERIFY(proxy.fired());
//
// The proxy forwards in a thread of its own (no Qt event loop needed, so a
// statement that blocks the GUI thread goes through). It reads the client's
// packets of the MySQL protocol, [3-byte length][sequence][payload], just far
// enough to tell its commands apart: a packet of sequence 0 starts a command,
// whose first byte says which (COM_QUERY with the SQL text, COM_STMT_EXECUTE,
// ...); the handshake and whatever else the client sends goes through as it
// is. Connections under TLS are not understood (the test server has none).
#include <QSqlDatabase>
#include <QString>

#include <memory>

class DropProxy
{
public:
    // Listens on a free port of 127.0.0.1 and forwards to host:port; an
    // empty host and port 0 take the test server's (TORVO_DB_HOST,
    // TORVO_DB_PORT).
    explicit DropProxy(const QString &host = QString(), int port = 0);
    // Drops every connection still open and stops listening.
    ~DropProxy();
    DropProxy(const DropProxy &) = delete;
    DropProxy &operator=(const DropProxy &) = delete;

    // Whether it listens (or holds its port while refusing, see below); why
    // not otherwise.
    bool listening() const;
    QString error() const;
    // Where a client connects: "127.0.0.1" and the port chosen.
    QString host() const;
    int port() const;

    // Each of these arms one fault, done the next time it matches on any
    // connection through the proxy; arming another replaces one not done
    // yet. With refuseAfter, new connections are refused from the moment of
    // the drop (refuseNewConnections(true)) until back(): the road stays
    // down. Any thread may call them.

    // The next COMMIT is not forwarded: both sides are closed at once, and
    // the server rolls the transaction back when it finds the client gone.
    void dropBeforeCommit(bool refuseAfter = false);
    // The next COMMIT goes through; the server's answer to it is read
    // whole and swallowed, then both sides are closed. The transaction is
    // committed; the client sees the connection lost.
    void dropAfterCommit(bool refuseAfter = false);
    // The n-th statement (COM_QUERY or COM_STMT_EXECUTE) after a transaction
    // began on a connection (START TRANSACTION or BEGIN; 1 is the first
    // statement after it) is not forwarded: both sides are closed at once.
    // Statements already run count: the fault may be armed inside the
    // transaction.
    void dropAtStatement(int n, bool refuseAfter = false);
    // The next command the client sends, whatever it is (a BEGIN), is not
    // forwarded: both sides are closed at once. The client's socket said
    // nothing of it before: a session dropped without a word.
    void dropAtNextCommand(bool refuseAfter = false);

    // The next COMMIT is not forwarded, and only the client's side is
    // closed: the server keeps the session, idle inside its transaction
    // with the rows it holds, as when the client's machine lost its power
    // or its cable while the COMMIT was on the way (a half-open
    // connection), until the proxy ends or releaseHeld().
    void holdAtCommit(bool refuseAfter = false);
    // The n-th statement after a transaction began (as dropAtStatement) is
    // not forwarded, and only the client's side is closed: the server keeps
    // the session, idle inside its transaction with what it holds (rows, named
    // locks), as when the client's machine lost its power in the middle of a
    // save.
    void holdAtStatement(int n, bool refuseAfter = false);
    // Closes the server's side of the sessions holdAtCommit and
    // holdAtStatement kept.
    void releaseHeld();

    // While on, nothing is forwarded on the connections open through the
    // proxy and new ones get no answer, as through a network that swallows
    // packets: the client waits for the server until its own bounds end
    // the wait. Returns once in force.
    void swallow(bool on);

    // Closes every connection through the proxy now; returns once done.
    void dropAllNow(bool refuseAfter = false);

    // While on, a new connection is refused at once, as by a server that is
    // down (the port is not listened on, the client gets "connection
    // refused"); connections already open go on. Returns once in force.
    void refuseNewConnections(bool refuse);
    // Takes new connections again.
    void back();

    // Whether the fault armed last has been done.
    bool fired() const;
    // How many times the proxy dropped connections: armed faults done and
    // dropAllNow calls.
    int drops() const;

private:
    struct State;
    std::unique_ptr<State> d;
};

// Routes a connection of the program (the default one unless named) through
// the proxy while alive: its host and port are the proxy's and it is opened
// again on them (DQReconnect::reopen, the way the program opens a lost
// connection again). At the end its own host and port are put back and it is
// opened again directly, whatever the test did (the proxy is told to take
// connections again first), so that the next test finds the server. Made
// after the proxy, so that it ends first.
class ThroughProxy
{
public:
    explicit ThroughProxy(DropProxy &proxy,
                          const QString &connectionName = QLatin1String(QSqlDatabase::defaultConnection));
    ~ThroughProxy();
    ThroughProxy(const ThroughProxy &) = delete;
    ThroughProxy &operator=(const ThroughProxy &) = delete;

    // Whether the connection was opened through the proxy; why not otherwise.
    bool opened() const { return m_opened; }
    QString error() const { return m_error; }

private:
    DropProxy &m_proxy;
    QSqlDatabase m_db;
    QString m_host;
    int m_port;
    bool m_opened = false;
    QString m_error;
};
