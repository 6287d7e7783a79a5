// The bounds of a report's read (platform/report/lrlimits.h): a read beyond
// the time or size bound is refused with the report error naming the bound
// and leaves no statement on the server; within them the rows come as Qt's
// driver gives them. A program of its own: it checks its peak memory.
#include <QtTest>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardItemModel>

#include "lrlimits.h"
#include "lrreadingstatement.h"
#include "lrreportengine.h"
#include "lrreportrenderer.h"
#include "lrstatementread.h"
#include "testdb.h"

#include <sys/resource.h>

using namespace LimeReport;

namespace {

// The name every statement of these tests carries, to find it on the server.
const char kProbe[] = "lr_bound_probe";

// Statements of this program's connection still on the server, seen from a
// session of their own.
int probesOnServer()
{
    QSqlDatabase check = TestDb::open(QStringLiteral("lr_check"));
    QSqlQuery q(check);
    if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST "
                               "WHERE INFO LIKE '%lr_bound_probe%' AND ID <> CONNECTION_ID()"))
        || !q.next())
        return -1;
    return q.value(0).toInt();
}

QString bandTemplate(const QString &sql)
{
    return QStringLiteral("<report><datasource name=\"d\"%1</datasource>"
                          "<band datasource=\"d\"><column>$F{lr_bound_probe}</column></band></report>")
        .arg(sql.isEmpty() ? QStringLiteral(">") : QStringLiteral("><![CDATA[%1]]>").arg(sql));
}

// The refusal of a read beyond the size bound of `mebibytes`.
QString sizeError(int mebibytes)
{
    return QStringLiteral("Nguồn dữ liệu \"d\" lỗi: dữ liệu báo cáo đọc vượt quá %1 MiB, đã dừng đọc").arg(mebibytes);
}

// The process's peak memory so far, in MiB.
qint64 peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

struct BoundsReset {
    ~BoundsReset() { Limits::setReadBounds(Limits::ReadBounds()); }
};

} // namespace

class TstReportRead : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void hugeRowsStayWithinMemory();
    void aMillionRowsAreRefused();
    void boundsAreNamed_data();
    void boundsAreNamed();
    void valuesAsQtGivesThem_data();
    void valuesAsQtGivesThem();
    void parametersStandWhereTheServerReadsThem();

private:
    QTemporaryDir m_dir;
};

void TstReportRead::initTestCase()
{
    TESTDB_REQUIRE();
    QVERIFY(TestDb::open().isOpen());
}

// A failed row leaves no transaction open for the next.
void TstReportRead::cleanup()
{
    if (TestDb::available())
        TestDb::open().rollback();
}

// The read that took 1.94 GB: 40 rows of a 16,000,000-character text. Under
// the bounds as shipped it is refused after a few rows, and the process never
// held the whole result.
void TstReportRead::hugeRowsStayWithinMemory()
{
    TESTDB_REQUIRE();
    ReportEngine engine;
    QVERIFY(engine.loadFromString(
        bandTemplate(QStringLiteral("SELECT REPEAT('x', 16000000) AS lr_bound_probe FROM seq_1_to_40"))));
    QVERIFY(!engine.printToPDF(m_dir.filePath(QStringLiteral("huge.pdf"))));
    QCOMPARE(engine.lastError(), sizeError(int(Limits::readBytes >> 20)));
    QCOMPARE(probesOnServer(), 0);
    QVERIFY2(peakMiB() < 512, qPrintable(QStringLiteral("peak %1 MiB").arg(peakMiB())));
}

// A million rows of one number read within the read's bounds (48 MiB
// counted) and would lay out some 22,000 pages for many minutes: under the
// bounds as shipped the document is refused before it is laid out, with the
// bound on its rows named, long before the read's time bound and well under
// 1 GiB.
void TstReportRead::aMillionRowsAreRefused()
{
    TESTDB_REQUIRE();
    ReportEngine engine;
    QVERIFY(engine.loadFromString(bandTemplate(QStringLiteral("SELECT seq AS lr_bound_probe FROM seq_1_to_1000000"))));
    QElapsedTimer took;
    took.start();
    QVERIFY(!engine.printToPDF(m_dir.filePath(QStringLiteral("million.pdf"))));
    const qint64 ms = took.elapsed();
    QCOMPARE(engine.lastError(), QStringLiteral("Báo cáo quá lớn: 1.000.000 dòng, vượt quá %1 dòng một báo cáo được in")
                                     .arg(ReportRenderer::formatValue(Limits::layoutRows, QStringLiteral("n"))));
    QVERIFY2(ms < Limits::readSeconds * 1000 / 2, qPrintable(QStringLiteral("refused after %1 ms").arg(ms)));
    QVERIFY2(peakMiB() < 512, qPrintable(QStringLiteral("peak %1 MiB").arg(peakMiB())));
    QCOMPARE(probesOnServer(), 0);
}

void TstReportRead::boundsAreNamed_data()
{
    QTest::addColumn<QString>("sql"); // empty: the rows come from a model
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("mebibytes");
    QTest::addColumn<bool>("callerTransaction");
    QTest::addColumn<QString>("error"); // empty: the report prints
    const QString time = QStringLiteral("Nguồn dữ liệu \"d\" lỗi: báo cáo đọc dữ liệu quá 1 giây, "
                                        "máy chủ đã dừng lệnh đọc");
    const QString size = sizeError(1);
    // Some twenty seconds without the bound.
    const QString join = QStringLiteral("SELECT COUNT(*) AS lr_bound_probe FROM seq_1_to_100000 a, seq_1_to_5000 b "
                                        "WHERE a.seq + b.seq > 0");
    QTest::newRow("time: a join of two large tables") << join << 1 << 256 << false << time;
    QTest::newRow("time: inside the caller's transaction") << join << 1 << 256 << true << time;
    QTest::newRow("size: long texts")
        << QStringLiteral("SELECT REPEAT('x', 100000) AS lr_bound_probe FROM seq_1_to_1000000000") << 30 << 1 << false
        << size;
    QTest::newRow("size: inside the caller's transaction")
        << QStringLiteral("SELECT REPEAT('x', 100000) AS lr_bound_probe FROM seq_1_to_1000000000") << 30 << 1 << true
        << size;
    QTest::newRow("size: many small rows")
        << QStringLiteral("SELECT seq AS lr_bound_probe FROM seq_1_to_1000000") << 30 << 1 << false << size;
    QTest::newRow("size: the rows of a model") << QString() << 30 << 1 << false << size;
    QTest::newRow("within both")
        << QStringLiteral("SELECT seq AS lr_bound_probe FROM seq_1_to_2000 ORDER BY seq DESC") << 1 << 1 << true
        << QString();
}

void TstReportRead::boundsAreNamed()
{
    QFETCH(QString, sql);
    QFETCH(int, seconds);
    QFETCH(int, mebibytes);
    QFETCH(bool, callerTransaction);
    QFETCH(QString, error);
    TESTDB_REQUIRE();
    QSqlDatabase db = TestDb::open();
    QCOMPARE(TestDb::clear({QStringLiteral("KY")}), QString());
    const QString size = sizeError(mebibytes);
    BoundsReset reset;
    Limits::setReadBounds({seconds, qint64(mebibytes) << 20});

    ReportEngine engine;
    QVERIFY(engine.loadFromString(bandTemplate(sql)));
    if (sql.isEmpty()) {
        auto *model = new QStandardItemModel(1000, 1);
        model->setHorizontalHeaderLabels({QString::fromLatin1(kProbe)});
        for (int r = 0; r < model->rowCount(); ++r)
            model->setData(model->index(r, 0), QString(1000, QLatin1Char('x')));
        engine.dataManager()->addModel(QStringLiteral("d"), model, true);
    }
    if (callerTransaction) {
        QVERIFY(db.transaction());
        QSqlQuery pending(db);
        QVERIFY(pending.exec(QStringLiteral("INSERT INTO KY (KYID, NAM, THANG) VALUES (7, 2024, 7)")));
    }
    QElapsedTimer took;
    took.start();
    const bool printed = engine.printToPDF(m_dir.filePath(QStringLiteral("bounded.pdf")));
    const qint64 ms = took.elapsed();
    QCOMPARE(engine.lastError(), error);
    QCOMPARE(printed, error.isEmpty());
    // A read stopped at the size bound is ended on the server at once: the
    // rest of the rows is not read and dropped until the time bound ends it.
    if (error == size)
        QVERIFY2(ms < seconds * 1000 / 2, qPrintable(QStringLiteral("refused after %1 ms").arg(ms)));
    if (printed)
        QVERIFY(engine.renderedPageTexts().join(QLatin1Char('\n')).contains(QStringLiteral("2000")));
    QCOMPARE(probesOnServer(), 0);

    // The session goes on: the caller's transaction with it.
    QSqlQuery q(db);
    QVERIFY2(q.exec(QStringLiteral("SELECT @@in_transaction")) && q.next(), qPrintable(q.lastError().text()));
    QCOMPARE(q.value(0).toInt(), callerTransaction ? 1 : 0);
    if (callerTransaction) {
        QVERIFY(db.commit());
        QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM KY WHERE KYID = 7")) && q.next());
        QCOMPARE(q.value(0).toInt(), 1);
    }
}

void TstReportRead::valuesAsQtGivesThem_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("values");
    QTest::newRow("every column type, with values and null")
        << QStringLiteral("SELECT * FROM LR_TYPES ORDER BY N") << QVariantList();
    // As the server takes each parameter, in words (a result of "?" alone
    // has no length Qt's driver can read it with).
    QStringList asText;
    for (int i = 1; i <= 12; ++i)
        asText << (i == 11 ? QStringLiteral("CAST(HEX(?) AS CHAR(100)) AS P11")
                           : QStringLiteral("CAST(? AS CHAR(100)) AS P%1").arg(i));
    QTest::newRow("every kind of parameter")
        << QStringLiteral("SELECT ") + asText.join(QStringLiteral(", "))
        << QVariantList{42,
                        4000000000u,
                        qlonglong(9000000000000000LL),
                        2.5,
                        QStringLiteral("Đà Nẵng 😀"),
                        QDate(2017, 3, 26),
                        QDateTime(QDate(2017, 3, 26), QTime(8, 5, 7)),
                        QTime(10, 30),
                        QVariant(QVariant::String),
                        true,
                        QByteArray("\x00\x01\xff", 3),
                        QVariant(qulonglong(18000000000000000000ULL))};
}

// The rows of a template's statement are those Qt's driver gives for the
// same statement: the same fields, types and values.
void TstReportRead::valuesAsQtGivesThem()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, values);
    TESTDB_REQUIRE();
    QSqlDatabase db = TestDb::open();
    QCOMPARE(TestDb::exec(
                 {"DROP TABLE IF EXISTS LR_TYPES",
                  "CREATE TABLE LR_TYPES (N INT PRIMARY KEY, TI TINYINT, TU TINYINT UNSIGNED, SI SMALLINT, "
                  "SU SMALLINT UNSIGNED, MI MEDIUMINT, I INT, IU INT UNSIGNED, BI BIGINT, BU BIGINT UNSIGNED, "
                  "DE DECIMAL(15,2), FL FLOAT, DO DOUBLE, DA DATE, DT DATETIME, DT3 DATETIME(3), TS TIMESTAMP NULL, "
                  "TM TIME, YE YEAR, CH CHAR(10), VC VARCHAR(1000), TX TEXT, LT LONGTEXT, BL BLOB, VB VARBINARY(20), "
                  "EN ENUM('a','b'), BO BOOLEAN, BT BIT(8), JS JSON, BIN VARCHAR(10) COLLATE utf8mb4_bin)",
                  "INSERT INTO LR_TYPES VALUES (1, -5, 200, -300, 60000, -8000000, -2000000000, 4000000000, "
                  "-9000000000000000000, 18000000000000000000, 1234567.89, 1.5, 2.25, '2017-03-26', "
                  "'2017-03-26 08:05:00', '2017-03-26 08:05:00.123', '2017-03-26 08:05:00', '10:30:15', 2024, "
                  "'Đà Nẵng', REPEAT('Đường ', 100), 'Ghi chú 😀', REPEAT('x', 5000), 0x00FF10, 0x0102, 'b', TRUE, "
                  "b'10100101', '{\"a\": 1}', 'Bin')",
                  "INSERT INTO LR_TYPES (N) VALUES (2)"}),
             QString());

    QSqlQuery qt(db);
    QVERIFY(qt.prepare(sql));
    for (const QVariant &v : values)
        qt.addBindValue(v);
    QVERIFY2(qt.exec(), qPrintable(qt.lastError().text()));
    QVERIFY2(qt.lastError().type() == QSqlError::NoError, qPrintable(qt.lastError().text()));

    qint64 left = qint64(1) << 30;
    StatementRows ours;
    QString why;
    QCOMPARE(int(readStatement(db, sql, values, 10000, &left, &ours, &why)), int(StatementEnd::Read));
    QCOMPARE(ours.fields.size(), qt.record().count());
    for (int c = 0; c < ours.fields.size(); ++c)
        QCOMPARE(ours.fields.at(c), qt.record().fieldName(c));
    int r = 0;
    for (; qt.next(); ++r) {
        QVERIFY(r < ours.rows.size());
        for (int c = 0; c < ours.fields.size(); ++c) {
            const QVariant a = ours.rows.at(r).at(c);
            const QVariant b = qt.value(c);
            const QString where = QStringLiteral("row %1, %2: ours %3 %4, Qt's %5 %6")
                                      .arg(r)
                                      .arg(ours.fields.at(c), a.typeName(), a.toString(), b.typeName(), b.toString());
            QVERIFY2(a.userType() == b.userType(), qPrintable(where));
            QVERIFY2(a.isNull() == b.isNull(), qPrintable(where));
            QVERIFY2(a == b, qPrintable(where));
        }
    }
    QVERIFY2(qt.lastError().type() == QSqlError::NoError, qPrintable(qt.lastError().text()));
    QCOMPARE(ours.rows.size(), r);
    QVERIFY(r > 0);
}

// A ":name" in a text, a quoted name or a comment is no parameter.
void TstReportRead::parametersStandWhereTheServerReadsThem()
{
    QStringList names;
    QCOMPARE(positionalParameters(QStringLiteral("SELECT ':a', `:b`, \":c\" -- :d\n, :kyid_1 /* :e */, :K,:kyid_1 # :f"),
                                  &names),
             QStringLiteral("SELECT ':a', `:b`, \":c\" -- :d\n, ? /* :e */, ?,? # :f"));
    QCOMPARE(names, (QStringList{QStringLiteral("kyid_1"), QStringLiteral("K"), QStringLiteral("kyid_1")}));
}

QTEST_MAIN(TstReportRead)
#include "tst_report_read.moc"
