// The attendance edit lock, without a database.
#include "khoachamcong.h"

#include <QtTest>

// Checks KhoaChamCong::moKhoa as a plain function of three inputs, with no database and no
// application object: the pay right, whether the period is the current one, and the day of the
// month. The table pins the edges. The pay right opens both listed cases. Without it, only the
// current period opens, and only up to the 29th.
class TestAttendanceLock : public QObject
{
    Q_OBJECT

private slots:
    void lock_data();
    void lock();
};

void TestAttendanceLock::lock_data()
{
    QTest::addColumn<bool>("quyenLuong");
    QTest::addColumn<bool>("kyHienTai");
    QTest::addColumn<int>("ngay");
    QTest::addColumn<bool>("duocSua");
    QTest::newRow("pay right, other period, 31st") << true << false << 31 << true;
    QTest::newRow("pay right, current period, 30th") << true << true << 30 << true;
    QTest::newRow("current period, 29th") << false << true << 29 << true;
    QTest::newRow("current period, 1st") << false << true << 1 << true;
    QTest::newRow("current period, 30th") << false << true << 30 << false;
    QTest::newRow("current period, 31st") << false << true << 31 << false;
    QTest::newRow("other period, 5th") << false << false << 5 << false;
}

void TestAttendanceLock::lock()
{
    QFETCH(bool, quyenLuong);
    QFETCH(bool, kyHienTai);
    QFETCH(int, ngay);
    QFETCH(bool, duocSua);
    QCOMPARE(KhoaChamCong::moKhoa(quyenLuong, kyHienTai, ngay), duocSua);
}

QTEST_APPLESS_MAIN(TestAttendanceLock)
#include "tst_attendance_lock.moc"
