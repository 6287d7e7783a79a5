// The writes a connection keeps prepared and runs through the client library
// (DQWriteStatements): each text prepared once a session and run in one
// round trip; values bound as Qt's driver binds them; a refused run leaves
// nothing for the next; a session replaced (killed by the server, the
// connection closed and opened behind their back) gets them prepared anew,
// the old ones never run. And a statement sent unprepared (when the server
// prepares no more, dqunprepared.h): its values written into its text, read
// back as the bound ones.

#include <QtTest>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "testdb.h"

#include <dqreconnect.h>
#include <dqunprepared.h>
#include <dqwritestatements.h>

namespace {

// What the server counted of this session's commands of a kind
// (Com_stmt_prepare, Com_stmt_reset, ...).
int counted(const char *command)
{
    QSqlQuery q(QSqlDatabase::database());
    if (!q.exec(QStringLiteral("SHOW SESSION STATUS LIKE '%1'").arg(QLatin1String(command))) || !q.next())
        return -1;
    return q.value(1).toInt();
}

QVariant stored(const QString &sql)
{
    QSqlQuery q(QSqlDatabase::database());
    return q.exec(sql) && q.next() ? q.value(0) : QVariant(q.lastError().text());
}

const QString kInsert = QStringLiteral("INSERT INTO WS_T (ID, TEN) VALUES (?, ?)");

bool write(const QString &sql, const QVariantList &values, qint64 *rows = nullptr, QSqlError *error = nullptr)
{
    qint64 changed = -1;
    QSqlError refused;
    const bool ok = DQWriteStatements::run(QSqlDatabase::database(), sql, values, &changed, &refused);
    if (rows)
        *rows = changed;
    if (error)
        *error = refused;
    return ok;
}

} // namespace

class TestWriteStatements : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QVERIFY(TestDb::open().isOpen());
        const QString err = TestDb::exec({
            "CREATE TABLE IF NOT EXISTS WS_T (ID INT NOT NULL PRIMARY KEY, TEN VARCHAR(40) NULL)"
            " ENGINE=InnoDB DEFAULT CHARSET=utf8mb4",
            "CREATE TABLE IF NOT EXISTS WS_TYPES (ID INT NOT NULL PRIMARY KEY, I INT NULL, U INT UNSIGNED NULL,"
            " L BIGINT NULL, D DOUBLE NULL, B BOOLEAN NULL, NGAY DATE NULL, LUC DATETIME(3) NULL, GIO TIME NULL,"
            " TEN VARCHAR(40) NULL, DU_LIEU BLOB NULL, SO_TEXT DECIMAL(12,2) NULL)"
            " ENGINE=InnoDB DEFAULT CHARSET=utf8mb4",
        });
        QVERIFY2(err.isEmpty(), qPrintable(err));
    }

    void init()
    {
        QCOMPARE(TestDb::clear({"WS_T", "WS_TYPES"}), QString());
        QVERIFY(DQReconnect::prepareSession(QSqlDatabase::database()));
        QVERIFY(DQWriteStatements::available(QSqlDatabase::database()));
    }

    // Each text prepared once on a session, however often it runs, and no
    // statement reset on the server before a run; the rows each run changed.
    void preparedOnceRunOnce()
    {
        const int prepares = counted("Com_stmt_prepare");
        const int resets = counted("Com_stmt_reset");
        QVERIFY(prepares >= 0 && resets >= 0);
        qint64 rows = -1;
        for (int i = 1; i <= 4; ++i) {
            QVERIFY(write(kInsert, {i, QStringLiteral("dòng %1").arg(i)}, &rows));
            QCOMPARE(rows, 1);
        }
        const QString update = QStringLiteral("UPDATE WS_T SET TEN = ? WHERE ID = ?");
        QVERIFY(write(update, {QStringLiteral("hai"), 2}, &rows));
        QCOMPARE(rows, 1);
        // The row holds that already: no row changed.
        QVERIFY(write(update, {QStringLiteral("hai"), 2}, &rows));
        QCOMPARE(rows, 0);
        QVERIFY(write(update, {QStringLiteral("không có"), 99}, &rows));
        QCOMPARE(rows, 0);
        QCOMPARE(counted("Com_stmt_prepare"), prepares + 2);
        QCOMPARE(counted("Com_stmt_reset"), resets);
        QCOMPARE(stored(QStringLiteral("SELECT GROUP_CONCAT(TEN ORDER BY ID) FROM WS_T")).toString(),
                 QStringLiteral("dòng 1,hai,dòng 3,dòng 4"));
    }

    // A run the server refuses reports it as Qt's driver does (its code and
    // words), and leaves nothing of it: the next run of the same text, with
    // other values, works. A text the server cannot prepare is not kept.
    void refusedRunLeavesNothing()
    {
        QVERIFY(write(kInsert, {1, QStringLiteral("một")}));
        QSqlError error;
        QVERIFY(!write(kInsert, {1, QStringLiteral("lại")}, nullptr, &error));
        QCOMPARE(error.nativeErrorCode(), QStringLiteral("1062"));
        QCOMPARE(error.type(), QSqlError::StatementError);
        QVERIFY2(error.databaseText().contains(QStringLiteral("Duplicate")), qPrintable(error.text()));
        QVERIFY(!DQReconnect::isConnectionLost(error));
        qint64 rows = -1;
        QVERIFY(write(kInsert, {2, QStringLiteral("hai")}, &rows));
        QCOMPARE(rows, 1);
        QVERIFY(!write(kInsert, {3}, nullptr, &error));
        QVERIFY(write(kInsert, {3, QStringLiteral("ba")}));

        const QString wrong = QStringLiteral("UPDATE WS_T SET KHONG_CO = ? WHERE ID = ?");
        const int prepares = counted("Com_stmt_prepare");
        QVERIFY(!write(wrong, {1, 1}, nullptr, &error));
        QCOMPARE(error.nativeErrorCode(), QStringLiteral("1054"));
        QVERIFY(!write(wrong, {1, 1}, nullptr, &error));
        QCOMPARE(error.nativeErrorCode(), QStringLiteral("1054"));
        QCOMPARE(counted("Com_stmt_prepare"), prepares + 2);
        QCOMPARE(stored(QStringLiteral("SELECT GROUP_CONCAT(TEN ORDER BY ID) FROM WS_T")).toString(),
                 QStringLiteral("một,hai,ba"));
    }

    // Every kind of value a window's row holds is stored as Qt's driver
    // stores it: the same values written both ways read back the same.
    void valuesBoundAsQtBindsThem()
    {
        const QVariantList values{int(-7),
                                  uint(7),
                                  qlonglong(9000000000LL),
                                  2.5,
                                  true,
                                  QDate(2017, 7, 3),
                                  QDateTime(QDate(2017, 7, 3), QTime(8, 30, 15, 250)),
                                  QTime(17, 5, 9),
                                  QStringLiteral("Phụ tùng 🚚"),
                                  QByteArray("\x00\x01\xff", 3),
                                  QStringLiteral("1650000.5")};
        const QString insert =
            QStringLiteral("INSERT INTO WS_TYPES (ID, I, U, L, D, B, NGAY, LUC, GIO, TEN, DU_LIEU, SO_TEXT) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        QVERIFY(write(insert, QVariantList{1} + values));
        // And sent unprepared, its values written into its text, as when
        // the server prepares no more statements.
        qint64 rows = 0;
        QSqlError error;
        QVERIFY2(DQUnprepared::run(DQReconnect::mysqlHandle(QSqlDatabase::database()), insert, QVariantList{4} + values,
                                   &rows, &error),
                 qPrintable(error.text()));
        QCOMPARE(rows, 1);
        QSqlQuery qt(QSqlDatabase::database());
        QVERIFY(qt.prepare(insert));
        for (const QVariant &v : QVariantList{2} + values)
            qt.addBindValue(v);
        QVERIFY2(qt.exec(), qPrintable(qt.lastError().text()));
        // Nulls of every kind.
        QVariantList nulls{3};
        for (const QVariant &v : values)
            nulls << QVariant(v.type());
        QVERIFY(write(insert, nulls));

        QSqlQuery back(QSqlDatabase::database());
        QVERIFY(back.exec(QStringLiteral("SELECT * FROM WS_TYPES ORDER BY ID")));
        QVERIFY(back.next());
        const QSqlRecord ours = back.record();
        QVERIFY(back.next());
        const QSqlRecord theirs = back.record();
        QVERIFY(back.next());
        for (int c = 1; c < back.record().count(); ++c)
            QVERIFY2(back.isNull(c), qPrintable(back.record().fieldName(c)));
        QVERIFY(back.next());
        const QSqlRecord unprepared = back.record();
        for (const QSqlRecord &other : {theirs, unprepared}) {
            for (int c = 1; c < ours.count(); ++c)
                QVERIFY2(ours.value(c) == other.value(c) && !ours.isNull(c),
                         qPrintable(ours.fieldName(c) + QLatin1String(": ") + ours.value(c).toString()
                                    + QLatin1String(" / ") + other.value(c).toString()));
        }
        QCOMPARE(ours.value(QStringLiteral("TEN")).toString(), QStringLiteral("Phụ tùng 🚚"));
    }

    // A statement sent unprepared: each placeholder outside texts, quoted
    // names and comments takes the literal of its value, in order, the
    // client library escaping texts; placeholders and values not as many:
    // nothing is sent.
    void unpreparedText_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("text");
        QTest::newRow("values of each kind")
            << "INSERT INTO T VALUES (?, ?, ?, ?, ?, ?)"
            << QVariantList{7, 1234567.5, QStringLiteral("it's \\ ?"), QVariant(QVariant::String),
                            QDateTime(QDate(2017, 7, 3), QTime(8, 30, 15, 250)), QByteArray("\x00\xff", 2)}
            << "INSERT INTO T VALUES (7, 1234567.5, 'it\\'s \\\\ ?', NULL, '2017-07-03 08:30:15.250000', X'00ff')";
        QTest::newRow("marks in texts, names and comments")
            << "SELECT '?', `?`, \"?\", ? /* ? */, ? -- ?\n# ?\n" << QVariantList{1, 2}
            << "SELECT '?', `?`, \"?\", 1 /* ? */, 2 -- ?\n# ?\n";
        QTest::newRow("named, twice") << "UPDATE T SET A = :a, B = ':b' WHERE C = :c OR D = :a"
                                      << QVariantList{1, 2, 1} << "UPDATE T SET A = 1, B = ':b' WHERE C = 2 OR D = 1";
        QTest::newRow("a value short") << "SELECT ?, ?" << QVariantList{1} << "";
        QTest::newRow("a value over") << "SELECT ?" << QVariantList{1, 2} << "";
    }

    void unpreparedText()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        QFETCH(QString, text);
        QByteArray made;
        QSqlError error;
        const bool ok = DQUnprepared::textOf(DQReconnect::mysqlHandle(QSqlDatabase::database()), sql, values, &made,
                                             &error);
        QCOMPARE(ok, !text.isEmpty());
        QCOMPARE(error.isValid(), !ok);
        if (ok)
            QCOMPARE(QString::fromUtf8(made), text);
    }

    // A session gone (killed by the server, then opened again; or the
    // connection closed and opened behind the statements' back): what was
    // prepared on it is never run again, each text is prepared on the new
    // session, and its writes are stored once.
    void newSessionPreparesAnew()
    {
        const QSqlDatabase db = QSqlDatabase::database();
        QVERIFY(write(kInsert, {1, QStringLiteral("một")}));
        QCOMPARE(TestDb::killSession(), QString());
        QVERIFY(DQReconnect::prepareSession(db));
        QVERIFY(DQWriteStatements::available(db));
        const int prepares = counted("Com_stmt_prepare");
        QVERIFY(write(kInsert, {2, QStringLiteral("hai")}));
        QCOMPARE(counted("Com_stmt_prepare"), prepares + 1);

        QSqlDatabase same = db;
        same.close();
        QVERIFY(same.open());
        QVERIFY(DQReconnect::prepareSession(db));
        const int onNewSession = counted("Com_stmt_prepare");
        QVERIFY(write(kInsert, {3, QStringLiteral("ba")}));
        QCOMPARE(counted("Com_stmt_prepare"), onNewSession + 1);
        QCOMPARE(stored(QStringLiteral("SELECT GROUP_CONCAT(TEN ORDER BY ID) FROM WS_T")).toString(),
                 QStringLiteral("một,hai,ba"));
    }
};

QTEST_GUILESS_MAIN(TestWriteStatements)
#include "tst_write_statements.moc"
