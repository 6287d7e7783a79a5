// Rows run under a locale of their own (localerun.h) share one database per
// run of the program and locale: the first row's process makes it from the
// schema and each later row's process finds it as the schema made it again,
// with the tables an earlier row filled empty and their counters back at 1,
// instead of loading the whole schema once more. (The later row expects the
// row before it to have run in the same run of the program.)
#include "localerun.h"
#include "testdb.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

class TstLocaleRows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void rowsShareTheirLocaleDatabase_data();
    void rowsShareTheirLocaleDatabase();
};

void TstLocaleRows::initTestCase()
{
    TESTDB_REQUIRE();
}

void TstLocaleRows::rowsShareTheirLocaleDatabase_data()
{
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<bool>("first"); // the first row of its locale in this run
    QTest::newRow("vi_VN, the first row") << QByteArray("vi_VN.UTF-8") << true;
    QTest::newRow("vi_VN, a later row") << QByteArray("vi_VN.UTF-8") << false;
    QTest::newRow("C, the first row of its own database") << QByteArray("C.UTF-8") << true;
}

void TstLocaleRows::rowsShareTheirLocaleDatabase()
{
    QFETCH(QByteArray, lang);
    QFETCH(bool, first);
    TORVO_UNDER_LOCALE(lang);
    QSqlDatabase db = TestDb::open();
    QVERIFY(db.isOpen());
    QSqlQuery q(db);
    const auto value = [&q](const QString &statement) {
        return q.exec(statement) && q.next() ? q.value(0) : QVariant(q.lastError().text());
    };
    // As the schema made it: no rows, counters at 1.
    for (const char *table : {"NHOM_QUYEN", "TAI_KHOAN", "THUOC_NHOM", "LOAI_XE"})
        QCOMPARE(value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toString(),
                 QStringLiteral("0"));
    QVERIFY2(q.exec(QStringLiteral("INSERT INTO NHOM_QUYEN (MO_TA) VALUES ('Kế toán'), ('Tạm')")),
             qPrintable(q.lastError().text()));
    QCOMPARE(value(QStringLiteral("SELECT MIN(NHOMQUYENID) FROM NHOM_QUYEN")).toInt(), 1);
    QVERIFY(q.exec(QStringLiteral("INSERT INTO TAI_KHOAN (USERNAME, TEN_NV) VALUES ('ketoan', 'Lê Thị Hoa')")));
    QVERIFY(q.exec(QStringLiteral("INSERT INTO THUOC_NHOM (NHOMQUYENID, USERNAME) VALUES (1, 'ketoan')")));
    QVERIFY(q.exec(QStringLiteral("DELETE FROM NHOM_QUYEN WHERE MO_TA = 'Tạm'")));
    // A table left empty, its counter moved on.
    QVERIFY(q.exec(QStringLiteral("INSERT INTO LOAI_XE (TEN) VALUES ('Xe tải')")));
    QCOMPARE(q.lastInsertId().toInt(), 1);
    QVERIFY(q.exec(QStringLiteral("DELETE FROM LOAI_XE")));

    // A table comment is no part of what a later row's process compares
    // with the schema: a database made anew lacks it, the one found again
    // keeps what the row before left.
    QCOMPARE(value(QStringLiteral("SELECT TABLE_COMMENT FROM information_schema.TABLES "
                                  "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'NHOM_QUYEN'"))
                 .toString(),
             first ? QString() : QStringLiteral("một dòng trước"));
    QCOMPARE(TestDb::exec({QStringLiteral("ALTER TABLE NHOM_QUYEN COMMENT = 'một dòng trước'")}), QString());
}

QTEST_GUILESS_MAIN(TstLocaleRows)
#include "tst_locale_rows.moc"
