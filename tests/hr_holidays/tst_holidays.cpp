// The public holidays and the period's attendance table model against the
// real database.
#include "calendarstate.h"
#include "danhsachchamcongabstractmodel.h"
#include "ngayle.h"
#include "testdb.h"

#include <QBrush>
#include <QtTest>

// Each test function here reads rows seeded once in initTestCase and removed in cleanupTestCase,
// so the expected values below depend on that seed and on no order between the tests.
class TestHolidays : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QVERIFY(TestDb::open().isOpen());
        QCOMPARE(TestDb::clear({"NGAY_LE", "CHAMCONG", "NHAN_VIEN"}), QString());
        // Two holidays overlap on 2017-05-01 with factors 3 and 2. The row with hang_nam 1 falls
        // on 2017-09-02, and the last row spans the turn from 2016 into 2017. Employees A and B
        // both have attendance in period 7, and only A has attendance in period 8.
        QCOMPARE(TestDb::exec({"insert into NGAY_LE (tu_ngay, den_ngay, TEN, HE_SO, hang_nam) values "
                               "('2017-04-30', '2017-05-01', 'a', 3, 0), "
                               "('2017-05-01', '2017-05-03', 'b', 2, 0), "
                               "('2017-09-02', '2017-09-02', 'nam', 4, 1), "
                               "('2016-12-31', '2017-01-01', 'giao', 2.5, 0)",
                               "insert into NHAN_VIEN (NHANVIENID, HO_VA_TEN) values ('A', 'a'), ('B', 'b')",
                               "insert into CHAMCONG (NHANVIENID, KYID) values ('A', 7), ('B', 7), ('A', 8)"}),
                 QString());
    }
    void cleanupTestCase() { TestDb::clear({"NGAY_LE", "CHAMCONG", "NHAN_VIEN"}); }

    void factors_data()
    {
        QTest::addColumn<int>("nam");
        QTest::addColumn<QString>("ngay");
        QTest::addColumn<float>("heSo");
        QTest::newRow("first day") << 2017 << "2017-4-30" << 3.0f;
        // 2017-5-1 lies in both 'a' (factor 3) and 'b' (factor 2); the expected 3 is the factor of
        // the row inserted first.
        QTest::newRow("last day, first row wins") << 2017 << "2017-5-1" << 3.0f;
        QTest::newRow("second holiday") << 2017 << "2017-5-3" << 2.0f;
        QTest::newRow("after") << 2017 << "2017-5-4" << 0.0f;
        // The only row on this date has hang_nam 1, and loading 2017 still gives it factor 0.
        QTest::newRow("yearly never") << 2017 << "2017-9-2" << 0.0f;
        // The 2016-12-31 to 2017-01-01 row is found from both 2016 and 2017, each for its own day.
        QTest::newRow("across the year, 2016") << 2016 << "2016-12-31" << 2.5f;
        QTest::newRow("across the year, 2017") << 2017 << "2017-1-1" << 2.5f;
        // Loading 2016 does not bring in the April 2017 holiday.
        QTest::newRow("other year not loaded") << 2016 << "2017-4-30" << 0.0f;
        QTest::newRow("not a date") << 2017 << "30/4/2017" << 0.0f;
    }
    void factors()
    {
        QFETCH(int, nam);
        QFETCH(QString, ngay);
        QFETCH(float, heSo);
        NgayLe l;
        // A fresh NgayLe has nothing loaded, so every date gives 0 until napNam runs.
        QCOMPARE(l.heSoNgay(ngay), 0.0f);
        // napNam takes its year from the global namHienTai, so the year is set only for the call
        // and then restored for the later rows and tests.
        const int truoc = namHienTai;
        namHienTai = nam;
        l.napNam();
        namHienTai = truoc;
        QCOMPARE(l.heSoNgay(ngay), heSo);
    }

    void periodModel()
    {
        DanhSachChamCongAbstractModel m(7);
        // Period 7 holds exactly the two seeded employees; their order is not fixed, so the ids
        // are sorted before comparing.
        QCOMPARE(m.rowCount(), 2);
        QVERIFY(m.columnCount() > 2);
        QStringList ma = {m.index(0, 0).data().toString(), m.index(1, 0).data().toString()};
        ma.sort();
        QCOMPARE(ma, (QStringList{"A", "B"}));
        // Column 1 of any row of this model holds the period id it was built with.
        QCOMPARE(m.index(0, 1).data().toInt(), 7);
        QCOMPARE(m.index(0, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::white));
        QVERIFY(!m.index(0, 0).data(Qt::ToolTipRole).isValid());
        QVERIFY(!m.headerData(0, Qt::Horizontal).isValid());
        // A period with no attendance rows gives an empty model, not an error.
        QCOMPARE(DanhSachChamCongAbstractModel(99).rowCount(), 0);
    }
};

QTEST_MAIN(TestHolidays)
#include "tst_holidays.moc"
