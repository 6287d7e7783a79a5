// The two Excel readers through ODBC. The Excel ODBC driver exists only on
// Windows: here the connection is registered, does not open, and the readers
// return without a message.
#include "formquanlyluong.h"
#include "hopdong.h"
#include "noticerecorder.h"

#include <QSqlDatabase>
#include <QtTest>
#include <functional>

Q_DECLARE_METATYPE(std::function<void()>)

class TestExcelOdbc : public QObject
{
    Q_OBJECT

private slots:
    void readers_data()
    {
        QTest::addColumn<std::function<void()>>("doc");
        QTest::newRow("moKetNoiExcel, with the contracts") << std::function<void()>([] {
            HopDong hd;
            hd.moKetNoiExcel();
        });
        QTest::newRow("docExcelODBC, with the payroll window") << std::function<void()>(&docExcelODBC);
    }

    void readers()
    {
        QFETCH(std::function<void()>, doc);
        const QString ten = QStringLiteral("excel conn");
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
            QVERIFY(!db.isValid()); // no such driver here
            QVERIFY(!db.isOpen());
        }
        QCOMPARE(hop.count(), 0);
    }
};

QTEST_MAIN(TestExcelOdbc)
#include "tst_excel_odbc.moc"
