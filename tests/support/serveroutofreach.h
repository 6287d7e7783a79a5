#pragma once
// For a test of what a window does while the server cannot be reached: while
// alive, the program's connection points at a port nothing answers on and
// its session is killed, so that no read has it back (each read says the
// connection is lost). back() lets the next read reach the server again; at
// the end the connection is opened again on its own port, whatever the test
// did, so that the next test finds the server.
#include "testdb.h"

#include <dqreconnect.h>

#include <QSqlDatabase>
#include <QString>

class ServerOutOfReach
{
public:
    ServerOutOfReach()
        : m_db(QSqlDatabase::database())
        , m_port(m_db.port())
    {
        m_db.setPort(1);
        m_killError = TestDb::killSession();
    }
    ~ServerOutOfReach()
    {
        back();
        DQReconnect::reopen(m_db);
    }
    ServerOutOfReach(const ServerOutOfReach &) = delete;
    ServerOutOfReach &operator=(const ServerOutOfReach &) = delete;

    // Why the session could not be killed; empty when it was.
    QString killError() const { return m_killError; }
    void back() { m_db.setPort(m_port); }

private:
    QSqlDatabase m_db;
    int m_port;
    QString m_killError;
};
