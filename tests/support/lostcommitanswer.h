#pragma once
// For a test of a save whose COMMIT the server took while its answer was
// lost on the way: while alive, the next COMMIT goes through, then the
// program's session is killed (with `outOfReach`, the server cannot be
// reached from then on, until back()) and the COMMIT reports the connection
// lost, as a network fault at that moment would.
#include "dataaccess.h"
#include "serveroutofreach.h"
#include "testdb.h"

#include <QSqlError>
#include <QString>

#include <memory>

class LostCommitAnswer
{
public:
    explicit LostCommitAnswer(bool outOfReach)
    {
        Transaction::setAfterCommitForTests([this, outOfReach] {
            if (fired)
                return QSqlError();
            fired = true;
            if (outOfReach)
                m_gone.reset(new ServerOutOfReach);
            else
                killError = TestDb::killSession();
            return QSqlError(QStringLiteral("Lost connection to server during query"),
                             QStringLiteral("QMYSQL: Unable to commit transaction"), QSqlError::ConnectionError,
                             QStringLiteral("2013"));
        });
    }
    ~LostCommitAnswer() { Transaction::setAfterCommitForTests({}); }
    LostCommitAnswer(const LostCommitAnswer &) = delete;
    LostCommitAnswer &operator=(const LostCommitAnswer &) = delete;

    // The server within reach again (out of reach only with `outOfReach`).
    void back() { m_gone.reset(); }

    // The COMMIT went through and its answer was reported lost.
    bool fired = false;
    // Why the session could not be killed; empty when it was.
    QString killError;

private:
    std::unique_ptr<ServerOutOfReach> m_gone;
};
