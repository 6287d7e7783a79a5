// A connection the server dropped (its session killed from another
// connection) is opened again for the next action; the connection talks
// utf8mb4 and runs one statement per call; the settings dialog keeps what it
// does not show.
#include "connectionsettings.h"
#include "dataaccess.h"
#include "dialog_setting.h"
#include "login.h"
#include "sqllistmodel.h"
#include "noticerecorder.h"
#include "taikhoan.h"
#include "dropproxy.h"
#include "testdb.h"
#include "../orm/testrecords.h"

#include <dqconnection.h>
#include <dqquery.h>
#include <dqreconnect.h>

#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QDir>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolButton>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlTableModel>
#include <QTemporaryDir>
#include <QtTest>

class TstReconnect : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void oneStatementPerCall_data();
    void oneStatementPerCall();
    void firstActionReportsNextWorks_data();
    void firstActionReportsNextWorks();
    void killInsideTransactionLeavesNothing();
    void sessionEndedOnlyWhenShownItsOwn();
    void beginOnSilentlyDroppedSession();
    void waitsForTheServerAreBounded();
    void goneClientsRowsFreeAtTheIdleBound();
    void silentNetworkEndsAtItsBound_data();
    void silentNetworkEndsAtItsBound();
    void listKeepsRowsAcrossReconnect();
    void serverGoneSaidEachAction();
    void fourByteCharactersRoundTrip();
    void settingsDialogKeepsPortAndReopens();
    void settingsDialogReturnsToLogin();
    void loginRefusalNamesTheCause();

private:
    QTemporaryDir m_dir;
    QString m_oldDir;
    DQConnection m_layer;
};

namespace {

const char kKiller[] = "reconnect_killer";

// Kills the program's session from a second connection and waits until the
// server has dropped it.
void killProgramConnection()
{
    QCOMPARE(TestDb::killSession(), QString());
}

int count(const QString &table)
{
    QSqlQuery q(QSqlDatabase::database(QLatin1String(kKiller)));
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + table) || !q.next())
        return -1;
    return q.value(0).toInt();
}

} // namespace

void TstReconnect::initTestCase()
{
    TESTDB_REQUIRE();
    QVERIFY(m_dir.isValid());
    m_oldDir = QDir::currentPath();
    QDir::setCurrent(m_dir.path());
    // The test's own database first (it names it in TORVO_DB_NAME).
    TestDb::open(QLatin1String(kKiller));
    // The program's own way in: "connect.conf" with a port that is not 3306.
    QVERIFY(ConnectionSettings::write(qEnvironmentVariable("TORVO_DB_HOST", QStringLiteral("127.0.0.1")),
                                      qEnvironmentVariable("TORVO_DB_USER"), qEnvironmentVariable("TORVO_DB_PASS"),
                                      qEnvironmentVariable("TORVO_DB_NAME"),
                                      qEnvironmentVariableIntValue("TORVO_DB_PORT")));
    ConnectionSettings settings;
    QVERIFY(settings.openFromSettings());
    QVERIFY(m_layer.open(settings.database()));
    const QString err = TestDb::exec({
        "DROP TABLE IF EXISTS RC_LINE", "DROP TABLE IF EXISTS RC_HEAD",
        "CREATE TABLE RC_HEAD (ID INT NOT NULL PRIMARY KEY, TEN VARCHAR(60) NULL) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4",
        "CREATE TABLE RC_LINE (ID INT NOT NULL, DONG INT NOT NULL, SL INT NULL, PRIMARY KEY (ID, DONG)) "
        "ENGINE=InnoDB DEFAULT CHARSET=utf8mb4",
        "CREATE TABLE IF NOT EXISTS ORM_T_KHO (KHOID VARCHAR(20) NOT NULL PRIMARY KEY, TEN VARCHAR(100) NULL,"
        " SO INT NULL, NGAY DATE NULL, GIA BIGINT NULL, KHO_CHA VARCHAR(20) NULL) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4"},
        QLatin1String(kKiller));
    QVERIFY2(err.isEmpty(), qPrintable(err));
}

void TstReconnect::init()
{
    QCOMPARE(TestDb::clear({"RC_LINE", "RC_HEAD", "ORM_T_KHO"}, QLatin1String(kKiller)), QString());
    QVERIFY(Sql::exec(QStringLiteral("INSERT INTO RC_HEAD (ID, TEN) VALUES (1, 'một')")));
    TKho k;
    k.KHOID = QStringLiteral("K1");
    k.TEN = QStringLiteral("kho một");
    QVERIFY2(k.save(), qPrintable(k.error));
}

void TstReconnect::cleanupTestCase()
{
    if (!m_oldDir.isEmpty())
        QDir::setCurrent(m_oldDir);
}

// A text of two statements is refused whole by the server, nothing of it
// runs: on the session the start-up opened (the first row runs before any
// other test touches it), on one the program opened again, on one opened
// again after the server dropped it, and on one Qt opened by itself once the
// program's first statement ran on it. The record layer runs on the same
// session.
void TstReconnect::oneStatementPerCall_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("start-up") << QString();
    QTest::newRow("opened again") << QStringLiteral("reopen");
    QTest::newRow("dropped by the server") << QStringLiteral("kill");
    QTest::newRow("opened by Qt") << QStringLiteral("qt");
}

void TstReconnect::oneStatementPerCall()
{
    QFETCH(QString, way);
    QSqlDatabase db = QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
    const quint64 before = DQReconnect::session(db);
    if (way == QLatin1String("reopen")) {
        QVERIFY(DQReconnect::reopen(db));
    } else if (way == QLatin1String("kill")) {
        killProgramConnection();
        QCOMPARE(Sql::value(QStringLiteral("SELECT COUNT(*) FROM RC_HEAD")).toInt(), 1);
    } else if (way == QLatin1String("qt")) {
        db.close();
        QVERIFY(QSqlDatabase::database().isOpen());
        QCOMPARE(Sql::value(QStringLiteral("SELECT COUNT(*) FROM RC_HEAD")).toInt(), 1);
    }
    QCOMPARE(DQReconnect::session(db) > before, !way.isEmpty());

    const QString two = QStringLiteral("INSERT INTO RC_HEAD (ID, TEN) VALUES (7, 'bảy'); "
                                       "INSERT INTO RC_HEAD (ID, TEN) VALUES (8, 'tám')");
    for (QSqlQuery q : {QSqlQuery(QSqlDatabase::database()), m_layer.query()}) {
        QVERIFY(!q.exec(two));
        QCOMPARE(q.lastError().nativeErrorCode(), QStringLiteral("1064"));
    }
    QCOMPARE(count(QStringLiteral("RC_HEAD")), 1);
    QSqlQuery one(QSqlDatabase::database());
    QVERIFY2(one.exec(QStringLiteral("INSERT INTO RC_HEAD (ID, TEN) VALUES (7, 'bảy')")),
             qPrintable(one.lastError().text()));
    QCOMPARE(count(QStringLiteral("RC_HEAD")), 2);
}

// Kill between two actions: the session's end is seen before anything is
// sent, so the connection is opened again first and every first action works
// at once, a write as a read (nothing of it had run), and the next one too.
void TstReconnect::firstActionReportsNextWorks_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("helper read") << "sqlRead";
    QTest::newRow("helper write") << "sqlWrite";
    QTest::newRow("transaction save") << "txSave";
    QTest::newRow("record read") << "recordRead";
    QTest::newRow("record save") << "recordSave";
    QTest::newRow("list of a model") << "modelList";
    QTest::newRow("list shown again") << "modelRerun";
    QTest::newRow("query bound by the caller") << "boundQuery";
    QTest::newRow("table model") << "tableModel";
    QTest::newRow("statement prepared once, read") << "statementRead";
    QTest::newRow("statement prepared once, write") << "statementWrite";
}

void TstReconnect::firstActionReportsNextWorks()
{
    QFETCH(QString, action);
    int next = 10;
    // Made and used once before the connection goes.
    QSqlQueryModel shown;
    QVERIFY(Sql::setQuery(&shown, QStringLiteral("SELECT TEN FROM RC_HEAD WHERE ID = ?"), {1}));
    Sql::Statement read(QStringLiteral("SELECT TEN FROM RC_HEAD WHERE ID = ?"));
    Sql::Statement write(QStringLiteral("INSERT INTO RC_HEAD (ID, TEN) VALUES (?, ?)"));
    QVERIFY(read.exec({1}));
    QVERIFY2(write.exec({100, "trước"}), qPrintable(write.lastError().text()));
    auto act = [&](QString *error) -> bool {
        ++next;
        if (action == QLatin1String("modelList") || action == QLatin1String("modelRerun")) {
            QSqlQueryModel fresh;
            QSqlQueryModel *model = action == QLatin1String("modelList") ? &fresh : &shown;
            const bool ok = action == QLatin1String("modelList")
                ? Sql::setQuery(model, QStringLiteral("SELECT TEN FROM RC_HEAD WHERE ID = ?"), {1}, error)
                : Sql::rerun(model, error);
            return ok && model->rowCount() == 1 && model->index(0, 0).data().toString() == QStringLiteral("một");
        }
        if (action == QLatin1String("boundQuery")) {
            QSqlQuery q;
            q.prepare(QStringLiteral("SELECT TEN FROM RC_HEAD WHERE ID = :id"));
            q.bindValue(QStringLiteral(":id"), 1);
            const bool ok = Sql::exec(q, error);
            return ok && q.next() && q.value(0).toString() == QStringLiteral("một");
        }
        if (action == QLatin1String("tableModel")) {
            QSqlTableModel model;
            Sql::setTable(&model, QStringLiteral("RC_HEAD"));
            const bool ok = Sql::select(&model);
            *error = model.lastError().text();
            return ok && model.rowCount() >= 1;
        }
        if (action == QLatin1String("statementRead")) {
            const bool ok = read.exec({1}, error);
            return ok && read.query().next() && read.query().value(0).toString() == QStringLiteral("một");
        }
        if (action == QLatin1String("statementWrite"))
            return write.exec({next, "x"}, error);
        if (action == QLatin1String("sqlRead")) {
            bool ok = false;
            const QVariant v = Sql::value(QStringLiteral("SELECT TEN FROM RC_HEAD WHERE ID = ?"), {1}, &ok, error);
            return ok && v.toString() == QStringLiteral("một");
        }
        if (action == QLatin1String("sqlWrite"))
            return Sql::exec(QStringLiteral("INSERT INTO RC_HEAD (ID, TEN) VALUES (?, ?)"), {next, "x"}, error);
        if (action == QLatin1String("txSave")) {
            Transaction tx;
            if (!tx.ok()) {
                *error = tx.errorText();
                return false;
            }
            if (!Sql::exec(QStringLiteral("INSERT INTO RC_HEAD (ID, TEN) VALUES (?, ?)"), {next, "bg"}, error))
                return false;
            for (int line = 1; line <= 2; ++line) {
                if (!Sql::exec(QStringLiteral("INSERT INTO RC_LINE (ID, DONG, SL) VALUES (?, ?, ?)"), {next, line, line},
                               error))
                    return false;
            }
            if (!tx.commit()) {
                *error = tx.errorText();
                return false;
            }
            return true;
        }
        TKho k;
        if (action == QLatin1String("recordRead")) {
            k.KHOID = QStringLiteral("K1");
            const bool ok = k.load();
            *error = k.error;
            return ok && k.TEN.get(false).toString() == QStringLiteral("kho một");
        }
        k.KHOID = QStringLiteral("K%1").arg(next);
        k.TEN = QStringLiteral("mới");
        const bool ok = k.save();
        *error = k.error;
        return ok;
    };

    killProgramConnection();
    const quint64 session = DQReconnect::session(QSqlDatabase::database());
    QString error;
    QVERIFY2(act(&error), qPrintable(error));
    QCOMPARE(DQReconnect::session(QSqlDatabase::database()), session + 1);
    QVERIFY2(act(&error), qPrintable(error));
    QVERIFY(m_layer.isOpen());
    if (action == QLatin1String("txSave"))
        QCOMPARE(count(QStringLiteral("RC_LINE")), 4);
}

// A save killed between its header and its lines leaves neither, also in a
// transaction begun again (a retry after a duplicate number): the read after
// the loss is not run again on a new session, where the lines would be
// stored on their own. Doing it again stores all of it.
// Every session set up here takes a lock of a name of its own. While it
// runs, the server gives its id for that lock; a session asked for by
// another id, or by no lock, is not shown to be it and is never ended. The
// session itself, ended from another one in the middle of a write, is gone
// only once its transaction is rolled back: nothing of the write is left
// then, not even to a read of what is not committed.
void TstReconnect::sessionEndedOnlyWhenShownItsOwn()
{
    const QString name = QStringLiteral("reconnect_held_save");
    const auto removed = qScopeGuard([&] { QSqlDatabase::removeDatabase(name); });
    {
        QSqlDatabase held = TestDb::open(name);
        QVERIFY(held.isOpen());
        const quint64 id = DQReconnect::sessionId(held);
        const QString lock = DQReconnect::sessionLock(held);
        QVERIFY(id > 0);
        QVERIFY(lock.startsWith(QLatin1String("torvo-s-")));
        const QSqlDatabase program = QSqlDatabase::database();
        const QSqlDatabase other = QSqlDatabase::database(QLatin1String(kKiller));
        QVERIFY(DQReconnect::sessionLock(other) != lock);
        QCOMPARE(DQReconnect::earlierSession(program, id, lock), DQReconnect::EarlierSession::Held);
        // Another session's id under that lock, or no lock: nothing shown,
        // nothing ended.
        const quint64 otherId = DQReconnect::sessionId(other);
        QCOMPARE(DQReconnect::earlierSession(program, otherId, lock), DQReconnect::EarlierSession::Unproven);
        QCOMPARE(DQReconnect::earlierSession(program, id, QString()), DQReconnect::EarlierSession::Unproven);
        QVERIFY(!DQReconnect::endSession(program, otherId, lock));
        QVERIFY(!DQReconnect::endSession(program, id, QString()));
        QCOMPARE(count(QStringLiteral("RC_HEAD")), 1);
        QCOMPARE(DQReconnect::earlierSession(program, id, lock), DQReconnect::EarlierSession::Held);

        // Its write under way, long enough to roll back that the end of the
        // session could be seen before it.
        QSqlQuery write(held);
        QVERIFY(write.exec(QStringLiteral("START TRANSACTION")));
        QVERIFY2(write.exec(QStringLiteral("INSERT INTO RC_LINE (ID, DONG, SL) SELECT 9, seq, 1 FROM seq_1_to_100000")),
                 qPrintable(write.lastError().text()));
        QSqlError error;
        QVERIFY2(DQReconnect::endSession(program, id, lock, &error), qPrintable(error.text()));
        QCOMPARE(DQReconnect::earlierSession(program, id, lock), DQReconnect::EarlierSession::Gone);
        QSqlQuery dirty(other);
        QVERIFY(dirty.exec(QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL READ UNCOMMITTED")));
        QVERIFY(dirty.exec(QStringLiteral("SELECT COUNT(*) FROM RC_LINE WHERE ID = 9")) && dirty.next());
        const int left = dirty.value(0).toInt();
        QVERIFY(dirty.exec(QStringLiteral("SET SESSION TRANSACTION ISOLATION LEVEL REPEATABLE READ")));
        QCOMPARE(left, 0);
        held.close();
    }
}

void TstReconnect::killInsideTransactionLeavesNothing()
{
    auto save = [](bool restarted, bool killInMiddle) -> bool {
        Transaction tx;
        if (!tx.ok() || (restarted && !tx.restart()))
            return false;
        if (!Sql::exec(QStringLiteral("INSERT INTO RC_HEAD (ID, TEN) VALUES (7, 'báo giá')")))
            return false;
        if (killInMiddle)
            killProgramConnection();
        bool ok = false;
        Sql::value(QStringLiteral("SELECT COUNT(*) FROM RC_HEAD WHERE ID = 7"), {}, &ok);
        if (!ok)
            return false;
        for (int line = 1; line <= 2; ++line) {
            if (!Sql::exec(QStringLiteral("INSERT INTO RC_LINE (ID, DONG, SL) VALUES (7, ?, 1)"), {line}))
                return false;
        }
        return tx.commit();
    };
    for (const bool restarted : {false, true}) {
        QVERIFY(Sql::exec(QStringLiteral("DELETE FROM RC_LINE")));
        QVERIFY(Sql::exec(QStringLiteral("DELETE FROM RC_HEAD WHERE ID = 7")));
        QVERIFY(!save(restarted, true));
        QCOMPARE(count(QStringLiteral("RC_HEAD WHERE ID = 7")), 0);
        QCOMPARE(count(QStringLiteral("RC_LINE")), 0);
        QVERIFY(save(restarted, false));
        QCOMPARE(count(QStringLiteral("RC_HEAD WHERE ID = 7")), 1);
        QCOMPARE(count(QStringLiteral("RC_LINE")), 2);
    }
}

// A session the network dropped without a word (its socket says nothing
// until a statement goes out, so nothing before the BEGIN finds it gone):
// the BEGIN finds the connection lost, nothing of the transaction ran, so
// the transaction begins on the connection opened again, and what it
// stores is stored.
void TstReconnect::beginOnSilentlyDroppedSession()
{
    const QSqlDatabase program = QSqlDatabase::database();
    DropProxy proxy(program.hostName(), program.port());
    QVERIFY2(proxy.listening(), qPrintable(proxy.error()));
    const QString name = QStringLiteral("reconnect_through_proxy");
    {
        QSqlDatabase db = QSqlDatabase::cloneDatabase(program, name);
        db.setPort(proxy.port());
        QVERIFY2(DQReconnect::open(db), qPrintable(db.lastError().text()));
        const quint64 session = DQReconnect::session(db);
        proxy.dropAtNextCommand();
        {
            Transaction tx(db);
            QVERIFY2(tx.ok(), qPrintable(tx.errorText()));
            QCOMPARE(proxy.drops(), 1);
            QCOMPARE(DQReconnect::session(db), session + 1);
            QSqlQuery q(db);
            QString error;
            QVERIFY2(Sql::exec(q, QStringLiteral("INSERT INTO RC_HEAD (ID, TEN) VALUES (?, ?)"), {40, "qua proxy"},
                               &error),
                     qPrintable(error));
            QVERIFY2(tx.commit(), qPrintable(tx.errorText()));
        }
        QCOMPARE(count(QStringLiteral("RC_HEAD WHERE ID = 40")), 1);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// Every session the program opens waits for the server and for another
// session's rows no longer than its bounds: a connection opened without
// bounds of its own gets the program's (silentNetworkEndsAtItsBound waits
// them out); a row another session holds is waited for a few seconds, then
// refused as another user's lock.
void TstReconnect::waitsForTheServerAreBounded()
{
    NoticeRecorder boxes;
    const QSqlDatabase program = QSqlDatabase::database();
    QVERIFY2(program.connectOptions().contains(
                 QStringLiteral("MYSQL_OPT_READ_TIMEOUT=%1").arg(DQReconnect::kNetworkWaitSeconds)),
             qPrintable(program.connectOptions()));
    QCOMPARE(Sql::value(QStringLiteral("SELECT @@SESSION.innodb_lock_wait_timeout")).toInt(),
             DQReconnect::kRowLockWaitSeconds);
    QCOMPARE(Sql::value(QStringLiteral("SELECT @@SESSION.idle_write_transaction_timeout")).toInt(),
             DQReconnect::kIdleWriteTransactionSeconds);
    // Its transactions read what is committed (the variable's name depends
    // on the server's version).
    QCOMPARE(Sql::value(QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.SESSION_VARIABLES WHERE "
                                       "VARIABLE_NAME IN ('TX_ISOLATION', 'TRANSACTION_ISOLATION') LIMIT 1"))
                 .toString(),
             QStringLiteral("READ-COMMITTED"));

    // Another session holds RC_HEAD row 1: the program's update gives up.
    QSqlQuery holder(QSqlDatabase::database(QLatin1String(kKiller)));
    QVERIFY(holder.exec(QStringLiteral("START TRANSACTION")));
    QVERIFY(holder.exec(QStringLiteral("SELECT * FROM RC_HEAD WHERE ID = 1 FOR UPDATE")));
    QElapsedTimer waited;
    waited.start();
    QString error;
    QVERIFY(!Sql::exec(QStringLiteral("UPDATE RC_HEAD SET TEN = 'hai' WHERE ID = 1"), {}, &error));
    const qint64 took = waited.elapsed();
    QVERIFY(holder.exec(QStringLiteral("ROLLBACK")));
    QVERIFY2(error.contains(QStringLiteral("người dùng khác")), qPrintable(error));
    QVERIFY2(took >= (DQReconnect::kRowLockWaitSeconds - 1) * 1000 && took < 40000, qPrintable(QString::number(took)));
}

// A PC switched off inside a transaction that has written (its COMMIT on
// the way, or never sent): the server ends its session once it has been
// idle for the idle bound, rolls back what it wrote and lets its rows go,
// so another clerk's write of them waits no longer than that. The program
// itself never stays idle inside a transaction.
void TstReconnect::goneClientsRowsFreeAtTheIdleBound()
{
    const QString name = QStringLiteral("reconnect_gone_client");
    {
        QSqlDatabase gone = QSqlDatabase::cloneDatabase(QSqlDatabase::database(), name);
        QVERIFY2(DQReconnect::open(gone), qPrintable(gone.lastError().text()));
        QSqlQuery q(gone);
        QVERIFY(q.exec(QStringLiteral("START TRANSACTION")));
        QVERIFY(q.exec(QStringLiteral("UPDATE RC_HEAD SET TEN = 'chưa lưu' WHERE ID = 1")));
        QElapsedTimer idle;
        idle.start();
        // Nothing more comes from it. Another session asks for the row in
        // short waits until it gets it.
        QSqlQuery other(QSqlDatabase::database(QLatin1String(kKiller)));
        QString ten;
        while (idle.elapsed() < (DQReconnect::kIdleWriteTransactionSeconds + 60) * 1000) {
            if (other.exec(QStringLiteral("SET STATEMENT innodb_lock_wait_timeout = 1 FOR "
                                          "SELECT TEN FROM RC_HEAD WHERE ID = 1 FOR UPDATE"))
                && other.next()) {
                ten = other.value(0).toString();
                break;
            }
        }
        const qint64 took = idle.elapsed();
        const QString why = other.lastError().text();
        // Whatever came of it, the session holds nothing for the next test.
        gone.close();
        QVERIFY2(!ten.isEmpty(), qPrintable(why));
        QCOMPARE(ten, QStringLiteral("một"));
        // Not before the bound; after it, with room for a busy machine.
        QVERIFY2(took >= (DQReconnect::kIdleWriteTransactionSeconds - 1) * 1000, qPrintable(QString::number(took)));
        QVERIFY2(took < (DQReconnect::kIdleWriteTransactionSeconds + 30) * 1000, qPrintable(QString::number(took)));
    }
    QSqlDatabase::removeDatabase(name);
}

void TstReconnect::silentNetworkEndsAtItsBound_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<int>("bound");
    QTest::newRow("bounds of its own")
        << QStringLiteral("MYSQL_OPT_READ_TIMEOUT=2;MYSQL_OPT_WRITE_TIMEOUT=2;MYSQL_OPT_CONNECT_TIMEOUT=2") << 2;
    QTest::newRow("the program's bounds") << QString() << DQReconnect::kNetworkWaitSeconds;
}

// A network that swallows everything (a router gone, a cable pulled on the
// way) while a read waits for its answer: the connection's bound on a wait
// for the server ends the wait, and the read says the connection is lost,
// where the kernel's retransmissions would keep it waiting about a quarter
// of an hour; once the network is back, the next read works. A connection
// that brings bounds of its own keeps them; one opened without gets the
// program's, which its row waits out (about a minute: the read's bound,
// then the reopen's).
void TstReconnect::silentNetworkEndsAtItsBound()
{
    QFETCH(QString, options);
    QFETCH(int, bound);
    NoticeRecorder boxes;
    const QSqlDatabase program = QSqlDatabase::database();
    DropProxy proxy(program.hostName(), program.port());
    QVERIFY2(proxy.listening(), qPrintable(proxy.error()));
    const QString name = QStringLiteral("reconnect_swallowed");
    {
        QSqlDatabase db = QSqlDatabase::cloneDatabase(program, name);
        db.setPort(proxy.port());
        db.setConnectOptions(options);
        QVERIFY2(DQReconnect::open(db), qPrintable(db.lastError().text()));
        QVERIFY2(db.connectOptions().contains(QStringLiteral("MYSQL_OPT_READ_TIMEOUT=%1").arg(bound)),
                 qPrintable(db.connectOptions()));
        if (!options.isEmpty())
            QCOMPARE(db.connectOptions(), options);
        proxy.swallow(true);
        QElapsedTimer waited;
        waited.start();
        QSqlQuery q(db);
        QString error;
        QVERIFY(!Sql::exec(q, QStringLiteral("SELECT COUNT(*) FROM RC_HEAD"), {}, &error));
        const qint64 took = waited.elapsed();
        QVERIFY2(DQReconnect::saysConnectionLost(error), qPrintable(error));
        // Ended by the bound, not before it; then the reopen's bound (no
        // longer than the read's), with room for a busy machine.
        QVERIFY2(took >= (bound - 1) * 1000, qPrintable(QString::number(took)));
        QVERIFY2(took < (3 * bound + 30) * 1000, qPrintable(QString::number(took)));
        proxy.swallow(false);
        q = QSqlQuery(db);
        QVERIFY2(Sql::exec(q, QStringLiteral("SELECT COUNT(*) FROM RC_HEAD"), {}, &error), qPrintable(error));
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// A list shown before the server dropped the connection: another statement
// opens it again, and the list still shows its rows (a prepared statement's
// rows die with their session) until it runs its statement again.
void TstReconnect::listKeepsRowsAcrossReconnect()
{
    QVERIFY(Sql::exec(QStringLiteral("INSERT INTO RC_HEAD (ID, TEN) VALUES (2, 'hai'), (3, 'ba')")));
    SqlListModel list;
    QVERIFY(Sql::setQuery(&list, QStringLiteral("SELECT ID, TEN FROM RC_HEAD WHERE ID >= ? ORDER BY ID"), {2}));
    QCOMPARE(list.rowCount(), 2);
    killProgramConnection();
    QCOMPARE(Sql::value(QStringLiteral("SELECT TEN FROM RC_HEAD WHERE ID = 1")).toString(), QStringLiteral("một"));
    QVERIFY(list.showsKeptRows());
    QCOMPARE(list.rowCount(), 2);
    QCOMPARE(list.index(1, 1).data().toString(), QStringLiteral("ba"));
    QCOMPARE(list.index(0, 0).data().toInt(), 2);
    // Run again, with the same value, on the new session.
    QVERIFY(Sql::exec(QStringLiteral("INSERT INTO RC_HEAD (ID, TEN) VALUES (4, 'bốn')")));
    QVERIFY(Sql::rerun(&list));
    QVERIFY(!list.showsKeptRows());
    QCOMPARE(list.rowCount(), 3);
    QCOMPARE(list.index(2, 1).data().toString(), QStringLiteral("bốn"));
}

// The server gone for good (its port refuses): a read that cannot open the
// connection again says so, once for all the reads of one action (a window
// reading several lists) and again at the next action, never leaving a list
// empty without a word; a write reports only its own failure; once the
// server is back the next read works.
void TstReconnect::serverGoneSaidEachAction()
{
    QSqlDatabase db = QSqlDatabase::database();
    const int port = db.port();
    // Whatever fails, the tests after this one find the server again.
    const auto back = qScopeGuard([&db, port] {
        db.setPort(port);
        DQReconnect::reopen(db);
    });
    NoticeRecorder boxes;
    // The box waits for its button in an event loop of its own (the
    // recorder runs one too): that is not the end of the action.
    SqlListModel list;
    const QString sql = QStringLiteral("SELECT ID, TEN FROM RC_HEAD ORDER BY ID");
    db.setPort(1); // the next open finds nothing there
    killProgramConnection();
    for (int action = 1; action <= 3; ++action) {
        QVERIFY(!Sql::setQuery(&list, sql));
        QCOMPARE(boxes.count(), action);
        QCOMPARE(boxes.lastTitle(), QStringLiteral("Mất kết nối"));
        QVERIFY(boxes.notices.last().text.startsWith(QStringLiteral("Mất kết nối với máy chủ cơ sở dữ liệu")));
        // More reads of the same action, and a write: no second box.
        bool ok = true;
        Sql::value(QStringLiteral("SELECT TEN FROM RC_HEAD WHERE ID = 1"), {}, &ok);
        QVERIFY(!ok);
        Sql::Statement read(QStringLiteral("SELECT TEN FROM RC_HEAD WHERE ID = ?"));
        QVERIFY(!read.exec({1}));
        QString writeError;
        QVERIFY(!Sql::exec(QStringLiteral("UPDATE RC_HEAD SET TEN = 'hai' WHERE ID = 1"), {}, &writeError));
        QCOMPARE(writeError, DQReconnect::notRunText());
        // The window's own message of the same loss is not a second box; a
        // run's summary of what it left undone is shown.
        Notifier::warning(nullptr, QStringLiteral("Lỗi"), QStringLiteral("Không lưu được: ") + writeError);
        QCOMPARE(boxes.count(), action);
        Notifier::Notice summary;
        summary.title = QStringLiteral("Tính lương");
        summary.text = Sql::connectionLostText() + QStringLiteral(" Chưa tính: An.");
        summary.summary = true;
        Notifier::show(nullptr, summary);
        QCOMPARE(boxes.count(), action + 1);
        boxes.notices.removeLast();
        QCOMPARE(boxes.driverEnglish(), QStringList());
        // Back in the event loop: the user's next action.
        QCoreApplication::processEvents();
    }
    // A run that turns the event loop to redraw its progress is one action.
    {
        Notifier::ActionScope run;
        for (int step = 0; step < 3; ++step) {
            QVERIFY(!Sql::setQuery(&list, sql));
            QCoreApplication::processEvents();
        }
    }
    QCOMPARE(boxes.count(), 4);
    QCoreApplication::processEvents();
    QVERIFY(!Sql::setQuery(&list, sql));
    QCOMPARE(boxes.count(), 5);
    QCoreApplication::processEvents();
    // The server back: the list reads at once.
    db.setPort(port);
    QVERIFY(Sql::setQuery(&list, sql));
    QCOMPARE(list.rowCount(), 1);
    QCOMPARE(list.index(0, 1).data().toString(), QStringLiteral("một"));
    QCOMPARE(boxes.count(), 5);
}

void TstReconnect::fourByteCharactersRoundTrip()
{
    const QString name = QStringLiteral("Khách 😀 𠜎 hàng");
    QString error;
    QVERIFY2(Sql::exec(QStringLiteral("INSERT INTO RC_HEAD (ID, TEN) VALUES (2, ?)"), {name}, &error), qPrintable(error));
    QCOMPARE(Sql::value(QStringLiteral("SELECT TEN FROM RC_HEAD WHERE ID = 2")).toString(), name);
    TKho k;
    k.KHOID = QStringLiteral("E1");
    k.TEN = name;
    QVERIFY2(k.save(), qPrintable(k.error));
    TKho back;
    back.KHOID = QStringLiteral("E1");
    QVERIFY(back.load());
    QCOMPARE(back.TEN.get(false).toString(), name);
    // Also after a reconnect.
    killProgramConnection();
    QCOMPARE(Sql::value(QStringLiteral("SELECT TEN FROM RC_HEAD WHERE ID = 2")).toString(), name);
    QCOMPARE(Sql::value(QStringLiteral("SELECT @@character_set_client")).toString(), QStringLiteral("utf8mb4"));
}

void TstReconnect::settingsDialogKeepsPortAndReopens()
{
    {
        QSettings raw(ConnectionSettings::fileName(), QSettings::IniFormat);
        raw.setValue(QStringLiteral("Default/khac"), QStringLiteral("giữ"));
    }
    killProgramConnection();
    Dialog_setting dialog;
    QVERIFY(QMetaObject::invokeMethod(&dialog, "on_buttonBox_accepted"));
    QSettings raw(ConnectionSettings::fileName(), QSettings::IniFormat);
    QCOMPARE(raw.value(QStringLiteral("Default/port")).toInt(), qEnvironmentVariableIntValue("TORVO_DB_PORT"));
    QCOMPARE(raw.value(QStringLiteral("Default/khac")).toString(), QStringLiteral("giữ"));
    QCOMPARE(ConnectionSettings::read().password, qEnvironmentVariable("TORVO_DB_PASS"));
    // OK found the connection dead and opened it again: a write works at once.
    QString error;
    QVERIFY2(Sql::exec(QStringLiteral("INSERT INTO RC_HEAD (ID, TEN) VALUES (3, 'z')"), {}, &error), qPrintable(error));
    TKho k;
    k.KHOID = QStringLiteral("K1");
    QVERIFY2(k.load(), qPrintable(k.error));
}

// At a start-up without a server: closing the settings dialog comes back to
// the login; saving tells the user to start again.
void TstReconnect::settingsDialogReturnsToLogin()
{
    login dialog(nullptr);
    dialog.hienNutCaidatSql(true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QSignalSpy lastClosed(qApp, &QGuiApplication::lastWindowClosed);
    auto *button = dialog.findChild<QToolButton *>("toolButtonCaidatSql");
    for (const bool save : {false, true}) {
        NoticeRecorder notices;
        QTimer::singleShot(0, [save] {
            auto *settings = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(settings && settings->inherits("Dialog_setting"));
            if (save)
                settings->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            else
                settings->close();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(dialog.isVisible());
        QCOMPARE(lastClosed.size(), 0);
        QCOMPARE(notices.texts(),
                 save ? QStringList{"Cài đặt|Đã lưu cài đặt kết nối. Vui lòng khởi động lại chương trình."}
                      : QStringList());
    }
}

// Without a connection (closed, and the server not there to open it again)
// the refusal says why instead of an empty reason; the read before it said
// the connection is lost, as every read does.
void TstReconnect::loginRefusalNamesTheCause()
{
    QSqlDatabase db = QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
    const int port = db.port();
    db.close();
    db.setPort(1);
    {
        NoticeRecorder notices;
        TaiKhoan account(nullptr);
        QVERIFY(!account.checkLogin(QStringLiteral("an"), QStringLiteral("x")));
        // One box for the one action: the lost connection, in Vietnamese;
        // the refusal would only say it again.
        QCOMPARE(notices.count(), 1);
        QCOMPARE(notices.notices.first().title, QStringLiteral("Mất kết nối"));
        QCOMPARE(notices.notices.first().text, Sql::connectionLostText());
    }
    db.setPort(port);
    ConnectionSettings settings;
    QVERIFY(settings.openFromSettings());
}

QTEST_MAIN(TstReconnect)
#include "tst_reconnect.moc"
