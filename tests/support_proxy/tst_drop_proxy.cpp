// The drop proxy against the real server: the program's connection, routed
// through it, is lost at the armed moment of a transaction, and the server
// keeps what such a network fault leaves (nothing before the COMMIT went
// through, everything after); a refused road fails new connections and
// takes them again after back().

#include "dropproxy.h"
#include "testdb.h"

#include <dqreconnect.h>

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <functional>

class TstDropProxy : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void faultLeavesWhatTheServerSaw_data();
    void faultLeavesWhatTheServerSaw();
    void refusedRoadAndDropAll();
};

namespace {

// A second connection, straight to the server.
const char kDirect[] = "drop_proxy_direct";

enum Fault { BeforeCommit, AfterCommit, AtStatement };

// The steps of the transaction: an INSERT as text (COM_QUERY), a prepared
// one (COM_STMT_EXECUTE), the COMMIT.
enum Step { TextInsert, PreparedInsert, Commit, StepCount };

int storedRows()
{
    QSqlQuery q(QSqlDatabase::database(QLatin1String(kDirect)));
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM NGUON")) || !q.next())
        return -1;
    return q.value(0).toInt();
}

// Whether the server still holds the session (it ends when the server finds
// its client gone).
bool sessionAlive(qlonglong id)
{
    QSqlQuery q(QSqlDatabase::database(QLatin1String(kDirect)));
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = %1").arg(id)) || !q.next())
        return true;
    return q.value(0).toInt() > 0;
}

qlonglong sessionId()
{
    QSqlQuery q(QSqlDatabase::database());
    if (!q.exec(QStringLiteral("SELECT CONNECTION_ID()")) || !q.next())
        return -1;
    return q.value(0).toLongLong();
}

// Opens a new connection with the program's settings (through the proxy
// while routed): its error, none when it opened.
QSqlError openAnother()
{
    const QString name = QStringLiteral("drop_proxy_another");
    QSqlError error;
    {
        QSqlDatabase db = QSqlDatabase::cloneDatabase(QSqlDatabase::database(QSqlDatabase::defaultConnection, false), name);
        if (!db.open())
            error = db.lastError();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return error;
}

} // namespace

void TstDropProxy::initTestCase()
{
    TESTDB_REQUIRE();
    QVERIFY(TestDb::open().isOpen());
    QVERIFY(TestDb::open(QLatin1String(kDirect)).isOpen());
}

void TstDropProxy::init()
{
    QCOMPARE(TestDb::clear({QStringLiteral("NGUON")}, QLatin1String(kDirect)), QString());
}

void TstDropProxy::faultLeavesWhatTheServerSaw_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("statement");
    QTest::addColumn<bool>("refuseAfter");
    QTest::addColumn<int>("failingStep");
    QTest::addColumn<int>("stored");

    QTest::newRow("before commit") << int(BeforeCommit) << 0 << false << int(Commit) << 0;
    QTest::newRow("after commit") << int(AfterCommit) << 0 << false << int(Commit) << 2;
    QTest::newRow("after commit, road stays down") << int(AfterCommit) << 0 << true << int(Commit) << 2;
    QTest::newRow("first statement") << int(AtStatement) << 1 << false << int(TextInsert) << 0;
    QTest::newRow("second statement, prepared") << int(AtStatement) << 2 << false << int(PreparedInsert) << 0;
    QTest::newRow("second statement, road stays down") << int(AtStatement) << 2 << true << int(PreparedInsert) << 0;
}

void TstDropProxy::faultLeavesWhatTheServerSaw()
{
    QFETCH(int, fault);
    QFETCH(int, statement);
    QFETCH(bool, refuseAfter);
    QFETCH(int, failingStep);
    QFETCH(int, stored);

    DropProxy proxy;
    QVERIFY2(proxy.listening(), qPrintable(proxy.error()));
    ThroughProxy route(proxy);
    QVERIFY2(route.opened(), qPrintable(route.error()));
    QSqlDatabase db = QSqlDatabase::database();
    const qlonglong session = sessionId();
    QVERIFY(session > 0);

    switch (fault) {
    case BeforeCommit:
        proxy.dropBeforeCommit(refuseAfter);
        break;
    case AfterCommit:
        proxy.dropAfterCommit(refuseAfter);
        break;
    case AtStatement:
        proxy.dropAtStatement(statement, refuseAfter);
        break;
    }
    QVERIFY2(db.transaction(), qPrintable(db.lastError().text()));
    const std::function<QSqlError()> steps[StepCount] = {
        [&] {
            QSqlQuery q(db);
            q.exec(QStringLiteral("INSERT INTO NGUON (NGUONID, TEN) VALUES (1, 'Giới thiệu')"));
            return q.lastError();
        },
        [&] {
            QSqlQuery q(db);
            if (!q.prepare(QStringLiteral("INSERT INTO NGUON (NGUONID, TEN) VALUES (?, ?)")))
                return q.lastError();
            q.addBindValue(2);
            q.addBindValue(QStringLiteral("Hội chợ"));
            q.exec();
            return q.lastError();
        },
        [&] { return db.commit() ? QSqlError() : db.lastError(); },
    };
    for (int step = 0; step <= failingStep; ++step) {
        const QSqlError error = steps[step]();
        if (step < failingStep) {
            QVERIFY2(!error.isValid(), qPrintable(QStringLiteral("step %1: %2").arg(step).arg(error.text())));
        } else {
            QVERIFY2(DQReconnect::isConnectionLost(error),
                     qPrintable(QStringLiteral("step %1: %2 (%3)").arg(step).arg(error.text(), error.nativeErrorCode())));
        }
    }
    QVERIFY(proxy.fired());
    QCOMPARE(proxy.drops(), 1);

    // The server ends the session once it finds the client gone; what it
    // keeps is what was committed.
    QTRY_VERIFY_WITH_TIMEOUT(!sessionAlive(session), 60000);
    QCOMPARE(storedRows(), stored);

    if (refuseAfter) {
        const QSqlError refused = openAnother();
        QVERIFY(refused.isValid());
        QCOMPARE(refused.type(), QSqlError::ConnectionError);
        proxy.back();
    }
    // The proxy takes the connection opened again, as before the fault.
    QVERIFY2(DQReconnect::reopen(db), qPrintable(db.lastError().text()));
    const qlonglong again = sessionId();
    QVERIFY(again > 0);
    QVERIFY(again != session);
}

void TstDropProxy::refusedRoadAndDropAll()
{
    DropProxy proxy;
    QVERIFY2(proxy.listening(), qPrintable(proxy.error()));
    ThroughProxy route(proxy);
    QVERIFY2(route.opened(), qPrintable(route.error()));
    const qlonglong session = sessionId();
    QVERIFY(session > 0);

    proxy.refuseNewConnections(true);
    const QSqlError refused = openAnother();
    QVERIFY(refused.isValid());
    QCOMPARE(refused.type(), QSqlError::ConnectionError);
    // The connection already open goes on.
    QCOMPARE(sessionId(), session);
    proxy.back();
    const QSqlError opened = openAnother();
    QVERIFY2(!opened.isValid(), qPrintable(opened.text()));

    proxy.dropAllNow();
    QCOMPARE(proxy.drops(), 1);
    QSqlQuery q(QSqlDatabase::database());
    QVERIFY(!q.exec(QStringLiteral("SELECT 1")));
    QVERIFY2(DQReconnect::isConnectionLost(q.lastError()), qPrintable(q.lastError().text()));
    QTRY_VERIFY_WITH_TIMEOUT(!sessionAlive(session), 60000);
}

QTEST_GUILESS_MAIN(TstDropProxy)
#include "tst_drop_proxy.moc"
