// The data-access helper, the transaction guard and the notifier against the
// real database.
#include "dataaccess.h"
#include "noticerecorder.h"
#include "notifier.h"
#include "testdb.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

class TstDataAccess : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void execBindsEveryValue_data();
    void execBindsEveryValue();
    void execFailure();
    void value();
    void transactionRollsBackUnlessCommitted();
    void transactionReportsFailedBegin();
    void savepointNameMustBePlain_data();
    void savepointNameMustBePlain();
    void duplicateKey();
    void notices();
};

namespace {

int rows(const QString &where = QStringLiteral("1"))
{
    return Sql::value(QStringLiteral("SELECT COUNT(*) FROM HLP_DA WHERE ") + where).toInt();
}

} // namespace

void TstDataAccess::initTestCase()
{
    TESTDB_REQUIRE();
    TestDb::open();
    QCOMPARE(TestDb::exec({"DROP TABLE IF EXISTS HLP_DA",
                           "CREATE TABLE HLP_DA (ID INT NOT NULL PRIMARY KEY, TEN VARCHAR(40), SO BIGINT) "
                           "ENGINE=InnoDB"}),
             QString());
}

void TstDataAccess::init()
{
    QCOMPARE(TestDb::clear({"HLP_DA"}), QString());
}

// Values reach the statement bound, whatever they hold; named placeholders
// take one value per occurrence.
void TstDataAccess::execBindsEveryValue_data()
{
    QTest::addColumn<QString>("ten");
    QTest::newRow("plain") << QStringLiteral("Công ty A");
    QTest::newRow("quote") << QStringLiteral("x' OR '1'='1");
    QTest::newRow("backslash quote") << QStringLiteral("x\\' OR 1=1 #");
    QTest::newRow("empty") << QString(QLatin1String(""));
}

void TstDataAccess::execBindsEveryValue()
{
    QFETCH(QString, ten);
    int affected = -7;
    QString error = QStringLiteral("untouched");
    QVERIFY(Sql::exec(QStringLiteral("INSERT INTO HLP_DA (ID, TEN, SO) VALUES (?, ?, ?), (?, 'khac', NULL)"),
                      {1, ten, Q_INT64_C(6050000000), 2}, &error, &affected));
    QCOMPARE(error, QStringLiteral("untouched"));
    QCOMPARE(affected, 2);
    QSqlQuery q;
    QVERIFY(Sql::exec(q, QStringLiteral("SELECT ID, SO FROM HLP_DA WHERE TEN = :ten OR (ID = :id AND TEN <> :ten)"),
                      {ten, 1, ten}));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    QCOMPARE(q.value(1).toLongLong(), Q_INT64_C(6050000000));
    QVERIFY(!q.next());
}

void TstDataAccess::execFailure()
{
    QString error;
    int affected = 5;
    QVERIFY(!Sql::exec(QStringLiteral("INSERT INTO HLP_NO_SUCH (ID) VALUES (?)"), {1}, &error, &affected));
    QVERIFY(error.contains(QLatin1String("HLP_NO_SUCH")));
    QCOMPARE(affected, -1);

    QSqlQuery q;
    error.clear();
    QVERIFY(!Sql::exec(q, QStringLiteral("SELEC 1"), {}, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(q.lastError().text(), error);
    // Without a place for the text the failure is still told.
    QVERIFY(!Sql::exec(QStringLiteral("SELEC 1")));
}

// A value, no row (ok, invalid) and a failure (not ok) are told apart.
void TstDataAccess::value()
{
    QVERIFY(Sql::exec(QStringLiteral("INSERT INTO HLP_DA (ID, TEN) VALUES (?, ?)"), {4, QStringLiteral("bốn")}));
    bool ok = false;
    QString error;
    QCOMPARE(Sql::value(QStringLiteral("SELECT TEN FROM HLP_DA WHERE ID = ?"), {4}, &ok, &error).toString(),
             QStringLiteral("bốn"));
    QVERIFY(ok);
    const QVariant none = Sql::value(QStringLiteral("SELECT TEN FROM HLP_DA WHERE ID = ?"), {5}, &ok, &error);
    QVERIFY(ok);
    QVERIFY(!none.isValid());
    QVERIFY(error.isEmpty());
    QVERIFY(!Sql::value(QStringLiteral("SELECT TEN FROM HLP_NO_SUCH"), {}, &ok, &error).isValid());
    QVERIFY(!ok);
    QVERIFY(!error.isEmpty());
}

void TstDataAccess::transactionRollsBackUnlessCommitted()
{
    {
        Transaction tx;
        QVERIFY(tx.ok());
        QVERIFY(Sql::exec(QStringLiteral("INSERT INTO HLP_DA (ID) VALUES (1)")));
        QCOMPARE(rows(), 1);
        // Leaving the scope (a return on a failed step) undoes it.
    }
    QCOMPARE(rows(), 0);
    {
        Transaction tx;
        QVERIFY(Sql::exec(QStringLiteral("INSERT INTO HLP_DA (ID) VALUES (2)")));
        QVERIFY(tx.commit());
        QVERIFY(!tx.ok());
        QVERIFY(tx.errorText().isEmpty());
    }
    QCOMPARE(rows(), 1);
    {
        Transaction tx;
        QVERIFY(Sql::exec(QStringLiteral("INSERT INTO HLP_DA (ID) VALUES (3)")));
        tx.rollback();
        QVERIFY(!tx.ok());
        // Nothing left to commit: refused, and the row stays undone.
        QVERIFY(!tx.commit());
    }
    QCOMPARE(rows(), 1);
}

void TstDataAccess::transactionReportsFailedBegin()
{
    QSqlDatabase closed = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), QStringLiteral("hlp_closed"));
    {
        Transaction tx(closed);
        QVERIFY(!tx.ok());
        QVERIFY(!tx.commit());
    }
    closed = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("hlp_closed"));
}

// A savepoint's name goes into the statement's text: any but a plain name is
// refused before anything reaches the server, and the transaction goes on
// whole (its own savepoint still there, nothing else run, nothing left open
// for the next transaction to commit).
void TstDataAccess::savepointNameMustBePlain_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("second statement") << QStringLiteral("p; INSERT INTO HLP_DA (ID) VALUES (9)");
    QTest::newRow("failing second statement") << QStringLiteral("p; INSERT INTO HLP_NO_SUCH (ID) VALUES (9)");
    QTest::newRow("backtick") << QStringLiteral("p`; INSERT INTO HLP_DA (ID) VALUES (9); -- ");
    QTest::newRow("quote") << QStringLiteral("p'q");
    QTest::newRow("digit first") << QStringLiteral("1p");
    QTest::newRow("space") << QStringLiteral("p q");
    QTest::newRow("line end") << QStringLiteral("p\n");
    QTest::newRow("letter outside ASCII") << QStringLiteral("điểm");
    QTest::newRow("empty") << QString();
}

void TstDataAccess::savepointNameMustBePlain()
{
    QFETCH(QString, name);
    const QString refused = QStringLiteral("Tên điểm lưu không hợp lệ: \"%1\"").arg(name);
    // The statements the session was sent so far (reading it is sent too).
    const auto sent = [] {
        return Sql::value(QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS "
                                         "WHERE VARIABLE_NAME = 'QUESTIONS'"))
            .toLongLong();
    };
    const qlonglong first = sent();
    const qlonglong reading = sent() - first;
    {
        Transaction tx;
        QVERIFY(Sql::exec(QStringLiteral("INSERT INTO HLP_DA (ID) VALUES (1)")));
        QVERIFY2(tx.savepoint(QStringLiteral("p_1")), qPrintable(tx.errorText()));
        QVERIFY(Sql::exec(QStringLiteral("INSERT INTO HLP_DA (ID) VALUES (2)")));
        const qlonglong before = sent();
        QVERIFY(!tx.savepoint(name));
        QCOMPARE(tx.errorText(), refused);
        QCOMPARE(sent() - before, reading);
        QVERIFY(!tx.rollbackTo(name));
        QCOMPARE(tx.errorText(), refused);
        QCOMPARE(sent() - before, 2 * reading);
        QVERIFY(tx.ok());
        QVERIFY2(tx.rollbackTo(QStringLiteral("p_1")), qPrintable(tx.errorText()));
        QCOMPARE(rows(), 1);
        tx.rollback();
    }
    QCOMPARE(rows(), 0);
    {
        Transaction next;
        QVERIFY(next.commit());
    }
    QCOMPARE(rows(), 0);
}

void TstDataAccess::duplicateKey()
{
    QVERIFY(Sql::exec(QStringLiteral("INSERT INTO HLP_DA (ID) VALUES (1)")));
    QSqlQuery q;
    QString error;
    QVERIFY(!Sql::exec(q, QStringLiteral("INSERT INTO HLP_DA (ID) VALUES (?)"), {1}, &error));
    QVERIFY(isDuplicateKeyError(q.lastError()));
    QVERIFY(isDuplicateKeyError(error));
    QVERIFY(!Sql::exec(q, QStringLiteral("INSERT INTO HLP_DA (ID, TEN) VALUES (?, ?)"), {2, QString(50, QLatin1Char('x'))},
                       &error));
    QVERIFY(!isDuplicateKeyError(q.lastError()));
    QVERIFY(!isDuplicateKeyError(error));
    QVERIFY(!isDuplicateKeyError(QSqlError()));
    QVERIFY(!isDuplicateKeyError(QString()));
}

// The recorder sees each notice with its kind, title, text and buttons, and
// gives the answers it was set (the first button when none is left).
void TstDataAccess::notices()
{
    NoticeRecorder recorder;
    Notifier::warning(nullptr, QStringLiteral("Error"), QStringLiteral("Không thể lưu"));
    Notifier::information(nullptr, QStringLiteral("Thông tin"), QStringLiteral("Đã lưu"));
    QCOMPARE(recorder.texts(),
             QStringList({QStringLiteral("Error|Không thể lưu"), QStringLiteral("Thông tin|Đã lưu")}));
    QCOMPARE(recorder.notices.at(0).icon, QMessageBox::Warning);
    QCOMPARE(recorder.notices.at(1).icon, QMessageBox::Information);

    QVERIFY(Notifier::ask(nullptr, QStringLiteral("Xóa"), QStringLiteral("Chắc không?")));
    QCOMPARE(recorder.notices.last().customButtons, QStringList({QStringLiteral("Có"), QStringLiteral("Không")}));
    recorder.answers << 1;
    QVERIFY(!Notifier::ask(nullptr, QStringLiteral("Xóa"), QStringLiteral("Chắc không?")));
    recorder.answers << QMessageBox::No;
    QCOMPARE(Notifier::question(nullptr, QStringLiteral("Hỏi"), QStringLiteral("?")), QMessageBox::No);
    QCOMPARE(Notifier::question(nullptr, QStringLiteral("Hỏi"), QStringLiteral("?")), QMessageBox::Yes);
    QCOMPARE(recorder.count(), 6);

    // A recorder inside another answers alone and gives the outer one back.
    {
        NoticeRecorder inner;
        Notifier::critical(nullptr, QStringLiteral("Lỗi"), QStringLiteral("trong"));
        QCOMPARE(inner.count(), 1);
    }
    Notifier::critical(nullptr, QStringLiteral("Lỗi"), QStringLiteral("ngoài"));
    QCOMPARE(recorder.count(), 7);
    QCOMPARE(recorder.notices.last().icon, QMessageBox::Critical);
}

QTEST_GUILESS_MAIN(TstDataAccess)
#include "tst_dataaccess.moc"
