// The two Excel readers through ODBC: the connection text they build for a
// workbook, the statement they run for a sheet, and the connection they
// leave registered. Opening it needs Qt's ODBC driver and the Excel ODBC
// driver (Windows only); where they are missing the open is not tried.
#include "chontepexcel.h"
#include "formquanlyluong.h"
#include "hopdong.h"
#include "noticerecorder.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>
#include <functional>

Q_DECLARE_METATYPE(std::function<void()>)

namespace {

const char kKetNoiOdbc[] = "excel conn";

void cacTrinhDocOdbc()
{
    QTest::addColumn<std::function<void()>>("doc");
    QTest::newRow("moKetNoiExcel, with the contracts") << std::function<void()>([] {
        HopDong hd;
        hd.moKetNoiExcel();
    });
    QTest::newRow("docExcelODBC, with the payroll window") << std::function<void()>(&docExcelODBC);
}

} // namespace

class TestExcelOdbc : public QObject
{
    Q_OBJECT

private slots:
    void connectionText_data()
    {
        QTest::addColumn<QString>("tep");
        QTest::addColumn<QString>("text");
        QTest::newRow("the readers' workbook")
            << QStringLiteral("c:file.xlsx") << QStringLiteral("DRIVER={Microsoft Excel Driver (*.xls)};DBQ=c:file.xlsx");
        QTest::newRow("a folder and a name with blanks and accents")
            << QStringLiteral("D:\\Nhân sự\\Lương tháng 1.xlsx")
            << QStringLiteral("DRIVER={Microsoft Excel Driver (*.xls)};DBQ=D:\\Nhân sự\\Lương tháng 1.xlsx");
    }

    void connectionText()
    {
        QFETCH(QString, tep);
        QTEST(ketNoiExcelOdbc(tep), "text");
    }

    void sheetStatement_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("sql");
        QTest::newRow("the readers' sheet") << QStringLiteral("Sheet1") << QStringLiteral("select * from [Sheet1$]");
        QTest::newRow("a name with a blank and accents")
            << QStringLiteral("Tháng 1") << QStringLiteral("select * from [Tháng 1$]");
    }

    void sheetStatement()
    {
        QFETCH(QString, sheet);
        QTEST(cauLenhDocSheet(sheet), "sql");
    }

    // What each reader registers, whether or not the drivers exist here.
    void readers_data() { cacTrinhDocOdbc(); }
    void readers()
    {
        QFETCH(std::function<void()>, doc);
        const QString ten = QString::fromLatin1(kKetNoiOdbc);
        QSqlDatabase::removeDatabase(ten);
        const QStringList truoc = QSqlDatabase::connectionNames();
        NoticeRecorder hop;
        // Twice: the second run replaces the connection of the first.
        for (int lan = 0; lan < 2; ++lan) {
            doc();
            QCOMPARE(QSqlDatabase::connectionNames().size(), truoc.size() + 1);
            QVERIFY(QSqlDatabase::contains(ten));
            const QSqlDatabase db = QSqlDatabase::database(ten, false);
            QCOMPARE(db.driverName(), QStringLiteral("QODBC"));
        }
        QCOMPARE(hop.count(), 0);
    }

    // With Qt's ODBC driver the connection holds the reader's text (a
    // connection without a driver keeps none) and opens when the Excel driver
    // and the workbook are there; otherwise the reader returns without a
    // message.
    void readersWithTheDriver_data() { cacTrinhDocOdbc(); }
    void readersWithTheDriver()
    {
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")))
            QSKIP("Qt's ODBC driver is not installed here: the open is not tried");
        QFETCH(std::function<void()>, doc);
        NoticeRecorder hop;
        doc();
        QCOMPARE(hop.count(), 0);
        QSqlDatabase db = QSqlDatabase::database(QString::fromLatin1(kKetNoiOdbc), false);
        QVERIFY(db.isValid());
        QCOMPARE(db.databaseName(), QStringLiteral("DRIVER={Microsoft Excel Driver (*.xls)};DBQ=c:file.xlsx"));
        if (!db.isOpen())
            QSKIP("no Excel ODBC driver or no c:file.xlsx here: the connection does not open");
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("select * from [Sheet1$]")));
    }
};

QTEST_MAIN(TestExcelOdbc)
#include "tst_excel_odbc.moc"
