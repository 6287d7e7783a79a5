// Service and stock document numbers under two users: a number is stored
// once, a save whose number was taken takes the next free one and says so,
// and a save the server keeps refusing stores nothing, lines included.
#include "newdocument.h"
#include "noticerecorder.h"
#include "recordfixture.h"
#include "testdb.h"

#include <dqreconnect.h>

#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

using NewDocument::Family;

namespace {

QString clearFamily(const Family &f)
{
    QStringList tables{QLatin1String(f.table)};
    if (*f.lineTable)
        tables << QLatin1String(f.lineTable);
    return TestDb::clear(tables);
}

int rows(const char *table)
{
    return TestFixture::giaTri(QStringLiteral("SELECT COUNT(*) FROM `%1`").arg(QLatin1String(table))).toInt();
}

QString storedNumber(const Family &f, const QString &key)
{
    return TestFixture::giaTri(QStringLiteral("SELECT `%1` FROM `%2` WHERE `%3` = ?")
                                   .arg(QLatin1String(f.numberColumn), QLatin1String(f.table),
                                        QLatin1String(f.keyColumn)),
                               {key})
        .toString();
}

} // namespace

class TstServiceNumbers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QVERIFY(NewDocument::signIn(QStringLiteral("nv1")));
    }

    void cleanup() { TestDb::exec({QStringLiteral("DROP TRIGGER IF EXISTS trung_so")}); }

    void twoUsersSaveAtOnce_data() { families(); }

    // Two users in two processes save a new document at the same moment,
    // both under the number their forms drew: a third connection holds that
    // number in an insert not yet committed, so both inserts wait on it; it
    // then commits. Each save takes a free number and both documents are
    // stored, under different numbers, each shown as stored.
    void twoUsersSaveAtOnce()
    {
        QFETCH(QString, name);
        const Family &f = *NewDocument::family(name);
        QCOMPARE(clearFamily(f), QString());
        const QString first = NewDocument::firstNumber(f);

        QSqlDatabase held = TestDb::open(QStringLiteral("held"));
        QVERIFY(held.isOpen());
        QVERIFY(held.transaction());
        QSqlQuery q(held);
        const bool stock = QLatin1String(f.table) == QLatin1String("PHK_NHAP_XUAT");
        q.prepare(QStringLiteral("INSERT INTO `%1` SET `%2` = 'held', `%3` = ?%4")
                      .arg(QLatin1String(f.table), QLatin1String(f.keyColumn), QLatin1String(f.numberColumn),
                           stock ? QStringLiteral(", USERNAME = 'held'") : QString()));
        q.addBindValue(first);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));

        QProcess a;
        QProcess b;
        a.start(QStringLiteral(DOCUMENT_SAVER), {name, QStringLiteral("nvA")});
        b.start(QStringLiteral(DOCUMENT_SAVER), {name, QStringLiteral("nvB")});
        for (QProcess *p : {&a, &b}) {
            QVERIFY(p->waitForStarted(30000));
            QVERIFY(p->waitForReadyRead(60000));
            QCOMPARE(QString::fromUtf8(p->readLine()).trimmed(), first);
        }
        a.write("go\n");
        b.write("go\n");
        // Both inserts now wait on the uncommitted row.
        QTest::qWait(1500);
        QVERIFY(held.commit());

        QStringList stored;
        for (QProcess *p : {&a, &b}) {
            if (!p->waitForFinished(60000))
                p->kill();
            const QStringList out = QString::fromUtf8(p->readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0 && out.size() >= 2,
                     qPrintable(out.join('\n') + p->readAllStandardError()));
            const QString number = storedNumber(f, out.at(0));
            QVERIFY2(!number.isEmpty(), qPrintable(out.join('\n')));
            // The form shows (or holds) the number stored, and says it changed.
            QCOMPARE(out.at(1), number);
            QCOMPARE(out.mid(2),
                     QStringList{QStringLiteral("Số phiếu đã thay đổi|Số phiếu đã có người dùng, %1 được lưu với số %2")
                                     .arg(name == QLatin1String("service-quotation") ? QStringLiteral("phiếu báo giá")
                                                                                      : QStringLiteral("phiếu"),
                                          number)});
            stored << number;
        }
        QVERIFY2(stored.at(0) != stored.at(1), qPrintable(stored.join(' ')));
        QVERIFY(!stored.contains(first));
        for (const QString &s : stored)
            QVERIFY2(s.startsWith(first.left(first.size() - 4)), qPrintable(s));
        QCOMPARE(rows(f.table), 3);
        // Each document's line went with it.
        if (*f.lineTable)
            QCOMPARE(rows(f.lineTable), 2);
    }

    void refusedEveryTime_data() { families(); }

    // The server refuses every number as taken: the save gives up after a
    // bounded number of tries, says so, and stores neither the document nor
    // its lines; the form stays new under its number and saves later.
    void refusedEveryTime()
    {
        QFETCH(QString, name);
        const Family &f = *NewDocument::family(name);
        QCOMPARE(clearFamily(f), QString());
        const QString first = NewDocument::firstNumber(f);
        QCOMPARE(TestDb::exec({QStringLiteral("CREATE TRIGGER trung_so BEFORE INSERT ON `%1` FOR EACH ROW "
                                              "SIGNAL SQLSTATE '23000' SET MESSAGE_TEXT = 'Duplicate entry (test)', "
                                              "MYSQL_ERRNO = 1062")
                                   .arg(QLatin1String(f.table))}),
                 QString());

        NoticeRecorder notices;
        NewDocument::Open doc = NewDocument::open(f, QStringLiteral("Người nhận"));
        QCOMPARE(doc.drawn(), first);
        const QString shownBefore = doc.number();
        if (doc.addLine)
            doc.press(doc.addLine);
        doc.press(doc.save);
        QCOMPARE(notices.count(), 1);
        QCOMPARE(notices.notices.first().icon, QMessageBox::Warning);
        QVERIFY2(notices.lastText().contains(DQReconnect::duplicateWords()), qPrintable(notices.lastText()));
        QCOMPARE(notices.driverEnglish(), QStringList());
        QCOMPARE(rows(f.table), 0);
        if (*f.lineTable)
            QCOMPARE(rows(f.lineTable), 0);
        QCOMPARE(doc.drawn(), first);
        QCOMPARE(doc.number(), shownBefore);

        QCOMPARE(TestDb::exec({QStringLiteral("DROP TRIGGER trung_so")}), QString());
        doc.press(doc.save);
        QCOMPARE(notices.count(), 1);
        QCOMPARE(storedNumber(f, doc.key()), first);
        QCOMPARE(doc.number(), first);
        QCOMPARE(rows(f.table), 1);
        if (*f.lineTable)
            QCOMPARE(rows(f.lineTable), 1);
    }

private:
    static void families()
    {
        QTest::addColumn<QString>("name");
        for (const Family &f : NewDocument::kFamilies)
            QTest::newRow(f.name) << QString::fromLatin1(f.name);
    }
};

QTEST_MAIN(TstServiceNumbers)
#include "tst_service_numbers.moc"
