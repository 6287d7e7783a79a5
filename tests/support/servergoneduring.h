#pragma once
// The server goes away in the middle of an action and is not back yet: a
// trigger made for the test, BEFORE INSERT on `table` when `when` holds,
// ends the program's session where it fires (KillWhileHolding), and from
// that moment the program's connection points at a port nothing answers on,
// so no statement has it back while the action goes on. Then the trigger is
// dropped and the server is within reach again: the program's next
// statement opens the connection again by itself. The error text, empty when
// the session was ended where the trigger fired.
#include "killwhileholding.h"
#include "testdb.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>

inline QString serverGoneDuring(const QString &table, const QString &when, const std::function<void()> &action)
{
    const QString trigger = QStringLiteral("server_gone_during");
    QString error = TestDb::exec({QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(trigger),
                                  QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2 FOR EACH ROW BEGIN IF %3 THEN "
                                                 "%4 END IF; END")
                                      .arg(trigger, table, when, KillWhileHolding::waitHere())});
    if (!error.isEmpty())
        return error;
    QSqlDatabase db = QSqlDatabase::database();
    const int port = db.port();
    db.setPort(1);
    {
        KillWhileHolding kill;
        action();
        error = kill.killed() ? kill.error() : QStringLiteral("the session was not ended: ") + kill.error();
    }
    db.setPort(port);
    const QString dropped = TestDb::exec({QStringLiteral("DROP TRIGGER %1").arg(trigger)});
    return error.isEmpty() ? dropped : error;
}
