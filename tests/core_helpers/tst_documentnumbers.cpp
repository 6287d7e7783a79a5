// Document numbers and key counters against the real database.
#include "documentnumbers.h"
#include "idgenerator.h"
#include "testdb.h"

#include <dqreconnect.h>

#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

namespace {
// Every table that initTestCase creates, emptied by init before each test function and each data
// row, so no rows carry over between cases; a new helper table must be listed here as well.
const QStringList tables = {"HLP_NUM_DOC", "HLP_NUM_INT", "HLP_NUM_TXT", "HLP_NUM_CT"};
}

// Qt Test runs these private slots in declaration order, calling initTestCase once and init before
// every test function and every row of its data.
class TstDocumentNumbers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void documentCode_data();
    void documentCode();
    void documentCodeFailure();
    void confirmCode();
    void duplicateKey();
    void freeNumber_data();
    void freeNumber();
    void freeNumberOtherFailure();
    void intId_data();
    void intId();
    void intIdOfColumn();
    void idGenerator();
};

void TstDocumentNumbers::initTestCase()
{
    TESTDB_REQUIRE();
    TestDb::open();
    // TestDb::exec answers an empty string on success and the error text otherwise. Dropping all
    // four tables first lets a rerun start from a fresh schema, and the nullable TEN columns let
    // store insert rows with only a key.
    QCOMPARE(TestDb::exec({
        "DROP TABLE IF EXISTS HLP_NUM_DOC, HLP_NUM_INT, HLP_NUM_TXT, HLP_NUM_CT",
        "CREATE TABLE HLP_NUM_DOC (CODE VARCHAR(32) NOT NULL PRIMARY KEY, TEN VARCHAR(20))",
        "CREATE TABLE HLP_NUM_INT (ID INT NOT NULL PRIMARY KEY, TEN VARCHAR(20))",
        "CREATE TABLE HLP_NUM_TXT (ID VARCHAR(20) NOT NULL PRIMARY KEY, TEN VARCHAR(20))",
        "CREATE TABLE HLP_NUM_CT (STT INT NOT NULL PRIMARY KEY, CHITIEUID VARCHAR(20))",
    }), QString());
}

void TstDocumentNumbers::init()
{
    // Like TestDb::exec, an empty string here means the tables were cleared.
    QCOMPARE(TestDb::clear(tables), QString());
}

// Inserts each value as the key of its own row, with NULL in the second column, so it fits only
// the two-column helper tables. The table name is formatted into the statement, while the value is
// bound.
static void store(const QString &table, const QStringList &values)
{
    for (const QString &v : values) {
        QSqlQuery q;
        q.prepare(QStringLiteral("INSERT INTO %1 VALUES (?, NULL)").arg(table));
        q.addBindValue(v);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }
}

// Each row runs on 5 June 2017, so the stamp is "1706". For example, "after 0009" takes the
// largest counter among the KH1706 codes, 9, and gives 10 padded to four digits. "wide counter"
// reads the tail 00123 as 123 and gives 124. "past 9999" shows the counter is not capped at four
// digits. The point in "PN." and the quote and underscore in "H'_" are matched literally, which is
// why PNX… and HX_… are left out.
void TstDocumentNumbers::documentCode_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<bool>("noStamp");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty series") << "KH" << false << QStringList() << "KH17060001";
    QTest::newRow("other months only") << "KH" << false << QStringList{"KH17050033", "KH17070002"} << "KH17060001";
    QTest::newRow("after 0009") << "KH" << false << QStringList{"KH17060009", "KH17060003"} << "KH17060010";
    QTest::newRow("non-numeric tail skipped") << "KH" << false << QStringList{"KH17060005", "KH1706012A"} << "KH17060006";
    QTest::newRow("only non-numeric tail") << "KH" << false << QStringList{"KH1706012A"} << "KH17060001";
    QTest::newRow("wide counter") << "KH" << false << QStringList{"KH170600123"} << "KH17060124";
    QTest::newRow("numeric order wins over width") << "KH" << false << QStringList{"KH170600123", "KH17060124"} << "KH17060125";
    QTest::newRow("no stamp") << "CT" << true << QStringList{"CT0099", "CT0012"} << "CT0100";
    QTest::newRow("past 9999") << "CT" << true << QStringList{"CT9999"} << "CT10000";
    QTest::newRow("goes on after 10000") << "CT" << true << QStringList{"CT9999", "CT10000"} << "CT10001";
    QTest::newRow("prefix with point") << "PN." << false << QStringList{"PN.17060004", "PNX17069999"} << "PN.17060005";
    QTest::newRow("prefix is a value") << "H'_" << true << QStringList{"H'_0007", "HX_0050"} << "H'_0008";
}

void TstDocumentNumbers::documentCode()
{
    QFETCH(QString, prefix);
    QFETCH(bool, noStamp);
    QFETCH(QStringList, stored);
    QFETCH(QString, expected);
    store("HLP_NUM_DOC", stored);
    // Preset to a non-empty value so that the check below proves a success clears it.
    QString error = "x";
    // The date is passed explicitly so the stamp stays fixed whatever day the test runs.
    QCOMPARE(nextDocumentCodeOn(QDate(2017, 6, 5), "HLP_NUM_DOC", prefix, "CODE", noStamp, &error), expected);
    QCOMPARE(error, QString());
}

void TstDocumentNumbers::documentCodeFailure()
{
    // A failed statement is reported, not answered with the first code.
    QString error;
    QCOMPARE(nextDocumentCodeOn(QDate(2017, 6, 5), "HLP_NO_SUCH_TABLE", "KH", "CODE", false, &error), QString());
    QVERIFY(!error.isEmpty());
    error.clear();
    // A table name that carries a second statement is refused with an error rather than run.
    QCOMPARE(nextDocumentCode("HLP_NUM_DOC; DROP TABLE X", "KH", "CODE", false, &error), QString());
    QVERIFY(!error.isEmpty());
    // Today's stamp by default.
    QCOMPARE(nextDocumentCode("HLP_NUM_DOC", "KH", "CODE"), "KH" + namThangHienTai() + "0001");
    // The default stamp is the current date as yyMM.
    QCOMPARE(namThangHienTai(), QDate::currentDate().toString("yyMM"));
}

void TstDocumentNumbers::confirmCode()
{
    // Two codes are taken, so CT0003 is the next free one.
    store("HLP_NUM_DOC", {"CT0001", "CT0002"});
    // Preset to true so the first call has to clear it.
    bool changed = true;
    // Still free: kept as shown.
    QCOMPARE(confirmDocumentCode("HLP_NUM_DOC", "CT", "CODE", "CT0003", true, &changed), QString("CT0003"));
    QVERIFY(!changed);
    // Taken meanwhile: the next free one, and the caller learns of it.
    QCOMPARE(confirmDocumentCode("HLP_NUM_DOC", "CT", "CODE", "CT0002", true, &changed), QString("CT0003"));
    QVERIFY(changed);
    QString error;
    // When the series cannot be read, the call answers an empty code, sets the error and leaves
    // changed false.
    QCOMPARE(confirmDocumentCode("HLP_NO_SUCH_TABLE", "CT", "CODE", "CT0002", true, &changed, &error), QString());
    QVERIFY(!error.isEmpty());
    QVERIFY(!changed);
}

void TstDocumentNumbers::duplicateKey()
{
    store("HLP_NUM_DOC", {"CT0001"});
    QSqlQuery q;
    QVERIFY(!q.exec("INSERT INTO HLP_NUM_DOC VALUES ('CT0001', NULL)"));
    // A duplicate primary key is recognised, while another failure, such as a missing table, is
    // not.
    QVERIFY(isDuplicateKeyError(q.lastError()));
    QVERIFY(!q.exec("INSERT INTO HLP_NO_SUCH_TABLE VALUES (1)"));
    QVERIFY(!isDuplicateKeyError(q.lastError()));
}

// A new document stored under the shown number or the next free one. A second
// connection (another user) stores the number this save is about to insert,
// just before the insert, at the first `rivalTakes` tries; or holds the
// numbers of `held` in a save not finished yet (their locks), which are
// passed over at once and cost no try. Once the save is done, no lock of a
// number is left to it.
void TstDocumentNumbers::freeNumber_data()
{
    QTest::addColumn<bool>("inTransaction");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("held");
    QTest::addColumn<int>("rivalTakes");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("tries");
    // Every case runs both outside and inside a Transaction, and the suffix keeps the row names
    // unique. Tracing "taken twice": CT0001 is stored, so CT0002 is offered and the rival takes it
    // (call 1), then CT0003 and the rival takes it (call 2), then CT0004 is stored as ours (call
    // 3).
    for (const bool tx : {false, true}) {
        const QByteArray in = tx ? " (in a transaction)" : "";
        const QStringList none;
        QTest::newRow("shown number free" + in) << tx << none << none << 0 << "CT0001" << 1;
        QTest::newRow("taken before the check" + in) << tx << QStringList{"CT0001"} << none << 0 << "CT0002" << 1;
        QTest::newRow("taken before the insert" + in) << tx << none << none << 1 << "CT0002" << 2;
        QTest::newRow("taken twice" + in) << tx << QStringList{"CT0001"} << none << 2 << "CT0004" << 3;
        // The rival takes more numbers than the limit allows, so the call gives up empty after
        // kDocumentNumberTries inserts.
        QTest::newRow("taken at every try" + in) << tx << none << none << 99 << "" << kDocumentNumberTries;
        QTest::newRow("held by an unfinished save" + in) << tx << none << QStringList{"CT0001"} << 0 << "CT0002" << 1;
        QTest::newRow("taken, the next ones held" + in)
            << tx << QStringList{"CT0001"} << QStringList{"CT0002", "CT0003"} << 0 << "CT0004" << 1;
        // CT0001 is held and skipped. CT0002 is taken by the rival (call 1), CT0003 is held and
        // skipped, and CT0004 is stored (call 2).
        QTest::newRow("held, the next taken before the insert" + in)
            << tx << none << QStringList{"CT0001", "CT0003"} << 1 << "CT0004" << 2;
    }
}

void TstDocumentNumbers::freeNumber()
{
    QFETCH(bool, inTransaction);
    QFETCH(QStringList, stored);
    QFETCH(QStringList, held);
    QFETCH(int, rivalTakes);
    QFETCH(QString, expected);
    QFETCH(int, tries);
    store("HLP_NUM_DOC", stored);
    // This is a second named connection, so it runs in its own session, and its locks and inserts
    // are those of another user.
    QSqlDatabase rivalDb = TestDb::open(QStringLiteral("rival"));
    QVERIFY(rivalDb.isOpen());
    const DocumentSeries series{QStringLiteral("HLP_NUM_DOC"), QStringLiteral("CT"), QStringLiteral("CODE"), true};
    // IS_USED_LOCK gives the id of the connection holding the lock, or NULL when the lock is free.
    // A failed query answers its error text instead, so a failure is never read as a free lock.
    const auto lockHolder = [&](const QString &number) {
        QSqlQuery q(rivalDb);
        return Sql::exec(q, QStringLiteral("SELECT IS_USED_LOCK(?)"), {documentNumberLock(series, number)}) && q.next()
                   ? q.value(0)
                   : QVariant(q.lastError().text());
    };
    // The other's save ends with the row, whatever the row found.
    const auto release = qScopeGuard([&] {
        // The guard runs even when a QVERIFY leaves the function early, so the rival's locks never
        // reach the next row.
        for (const QString &n : held) {
            QSqlQuery q(rivalDb);
            Sql::exec(q, QStringLiteral("DO RELEASE_LOCK(?)"), {documentNumberLock(series, n)});
        }
    });
    for (const QString &number : held) {
        QSqlQuery q(rivalDb);
        // A zero timeout means GET_LOCK does not wait, and 1 means the lock was taken. These locks
        // stand for an unfinished save.
        QVERIFY(Sql::exec(q, QStringLiteral("SELECT GET_LOCK(?, 0)"), {documentNumberLock(series, number)}));
        QVERIFY(q.next() && q.value(0).toInt() == 1);
    }
    // calls counts the insert attempts, and offered records each number handed to insert, in
    // order.
    int calls = 0;
    QStringList offered;
    const auto insert = [&](const QString &number, QString *error) {
        offered << number;
        // For the first rivalTakes attempts the rival stores the same number first, so our insert
        // fails with a duplicate key. If the rival's own insert fails, that error is returned
        // instead.
        if (calls++ < rivalTakes) {
            QSqlQuery rival(rivalDb);
            if (!Sql::exec(rival, QStringLiteral("INSERT INTO HLP_NUM_DOC VALUES (?, 'rival')"), {number}, error))
                return false;
        }
        return Sql::exec(QStringLiteral("INSERT INTO HLP_NUM_DOC VALUES (?, 'ours')"), {number}, error);
    };
    // Preset so that a success is seen to clear it.
    QString error = QStringLiteral("old");
    QString number;
    {
        // When there is no transaction, tx.get() passes nullptr. The commit is made only when a
        // number was stored.
        std::unique_ptr<Transaction> tx;
        if (inTransaction) {
            tx = std::make_unique<Transaction>();
            QVERIFY(tx->ok());
        }
        number = insertUnderFreeNumber(series, QStringLiteral("CT0001"), insert, tx.get(), &error);
        if (tx && !number.isEmpty())
            QVERIFY(tx->commit());
    }
    QCOMPARE(number, expected);
    QCOMPARE(calls, tries);
    QCOMPARE(error.isEmpty(), !expected.isEmpty());
    // When every try is used up, the error left is the duplicate key of the last try.
    if (expected.isEmpty())
        QVERIFY2(isDuplicateKeyError(error), qPrintable(error));
    QSqlQuery q;
    // Only rows tagged 'ours' are ours, and exactly one must exist, under the expected number, or
    // none when the save failed.
    QVERIFY(q.exec("SELECT CODE FROM HLP_NUM_DOC WHERE TEN = 'ours'"));
    QStringList ours;
    while (q.next())
        ours << q.value(0).toString();
    QCOMPARE(ours, expected.isEmpty() ? QStringList() : QStringList{expected});
    // No number another save holds was offered; the locks this one took are
    // let go, the other's kept.
    for (const QString &n : offered) {
        QVERIFY2(!held.contains(n), qPrintable(n));
        QVERIFY2(lockHolder(n).isNull(), qPrintable(n + QLatin1Char(' ') + lockHolder(n).toString()));
    }
    for (const QString &n : held)
        QCOMPARE(lockHolder(n).toULongLong(), DQReconnect::sessionId(rivalDb));
}

// A refusal for another reason is not tried again under another number.
void TstDocumentNumbers::freeNumberOtherFailure()
{
    int calls = 0;
    // Every insert fails because the text is longer than the VARCHAR(20) column. That is not a
    // duplicate key, so there is one attempt and no retry.
    const auto insert = [&](const QString &number, QString *error) {
        ++calls;
        return Sql::exec(QStringLiteral("INSERT INTO HLP_NUM_DOC VALUES (?, 'far too long for the column')"),
                         {number}, error);
    };
    QString error;
    const DocumentSeries series{QStringLiteral("HLP_NUM_DOC"), QStringLiteral("CT"), QStringLiteral("CODE"), true};
    QCOMPARE(insertUnderFreeNumber(series, QStringLiteral("CT0001"), insert, nullptr, &error), QString());
    QCOMPARE(calls, 1);
    QVERIFY(!error.isEmpty());
    QVERIFY(!isDuplicateKeyError(error));
    // A series that cannot be read stores nothing.
    calls = 0;
    // The series cannot be read, so no number is found and insert is never called.
    const DocumentSeries missing{QStringLiteral("HLP_NO_SUCH_TABLE"), QStringLiteral("CT"), QStringLiteral("CODE"), true};
    QCOMPARE(insertUnderFreeNumber(missing, QStringLiteral("CT0001"), insert, nullptr, &error), QString());
    QCOMPARE(calls, 0);
    QVERIFY(!error.isEmpty());
}

// nextIntId answers the largest numeric key plus one. "9" and "10" stored as text give 11, so the
// comparison is numeric rather than lexical. A non-numeric key counts as none, and a failed query
// gives -1.
void TstDocumentNumbers::intId_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<int>("expected");
    QTest::newRow("empty") << "HLP_NUM_INT" << QStringList() << 1;
    QTest::newRow("max 41") << "HLP_NUM_INT" << QStringList{"7", "41", "12"} << 42;
    QTest::newRow("text key") << "HLP_NUM_TXT" << QStringList{"ABC"} << 1;
    QTest::newRow("numbers kept as text") << "HLP_NUM_TXT" << QStringList{"9", "10"} << 11;
    QTest::newRow("query fails") << "HLP_NO_SUCH_TABLE" << QStringList() << -1;
}

void TstDocumentNumbers::intId()
{
    QFETCH(QString, table);
    QFETCH(QStringList, stored);
    QFETCH(int, expected);
    store(table, stored);
    QCOMPARE(nextIntId(table), qint64(expected));
}

// The catalogue frame names its key column: codes of another form never raise
// the key, and a failure says why.
void TstDocumentNumbers::intIdOfColumn()
{
    // "A12" and "12B" are not numbers and "-40" is below 10, so the key stays at 10 and the answer
    // is 11.
    store("HLP_NUM_TXT", {"9", "10", "A12", "12B", "-40"});
    QString error = QStringLiteral("old");
    QCOMPARE(nextIntId("HLP_NUM_TXT", "ID", &error), qint64(11));
    QVERIFY(error.isEmpty());
    // TEN holds only NULLs, so there is no key and the answer is 1.
    QCOMPARE(nextIntId("HLP_NUM_TXT", "TEN", &error), qint64(1));
    // The largest qint64 plus one would overflow, so the answer is -1 with an error.
    store("HLP_NUM_TXT", {"9223372036854775807"});
    QCOMPARE(nextIntId("HLP_NUM_TXT", "ID", &error), qint64(-1));
    QVERIFY(!error.isEmpty());
    // A column name that carries a statement is refused.
    QCOMPARE(nextIntId("HLP_NUM_TXT", "ID; DROP TABLE HLP_NUM_TXT", &error), qint64(-1));
    QVERIFY(!error.isEmpty());
    QCOMPARE(nextIntId("HLP_NO_SUCH_TABLE", "ID", &error), qint64(-1));
    QVERIFY(!error.isEmpty());
    QCOMPARE(nextIntId("HLP_NO_SUCH_TABLE", QString(), &error), qint64(-1));
    QVERIFY(!error.isEmpty());
}

void TstDocumentNumbers::idGenerator()
{
    IdGenerator gen;
    // An empty table starts at 00001, with five digits after the prefix.
    QCOMPARE(gen.nextCode("HLP_NUM_TXT", "PB"), QString("PB00001"));
    store("HLP_NUM_TXT", {"PB00041", "PB00007"});
    QCOMPARE(gen.nextCode("HLP_NUM_TXT", "PB"), QString("PB00042"));
    QCOMPARE(gen.lastCode(), QString("PB00042"));
    // A table that cannot be read gives the first code, with no error reported.
    QCOMPARE(gen.nextCode("HLP_NO_SUCH_TABLE", "PB"), QString("PB00001"));

    // This series starts at 00000, unlike nextCode.
    QCOMPARE(gen.nextCodeOfColumn("HLP_NUM_CT", "C", "CHITIEUID"), QString("C00000"));
    QVERIFY(TestDb::exec({"INSERT INTO HLP_NUM_CT VALUES (1, 'C00000')"}).isEmpty());
    QCOMPARE(gen.nextCodeOfColumn("HLP_NUM_CT", "C", "CHITIEUID"), QString("C00001"));

    // nextNumber gives "0" on an empty table, where nextIntId gives 1, and also "0" when the table
    // cannot be read.
    QCOMPARE(gen.nextNumber("HLP_NUM_INT"), QString("0"));
    store("HLP_NUM_INT", {"41"});
    QCOMPARE(gen.nextNumber("HLP_NUM_INT"), QString("42"));
    QCOMPARE(gen.nextNumber("HLP_NO_SUCH_TABLE"), QString("0"));
}

// A QCoreApplication is enough because no widget is built. The moc include is needed because the
// Q_OBJECT class is declared in this file.
QTEST_GUILESS_MAIN(TstDocumentNumbers)
#include "tst_documentnumbers.moc"
