/*
 * Checks the login's permission lookup, the filling of department combo boxes from those rights,
 * the loading of the THAM_SO parameter record and the current-period calculation. Rights are
 * installed as a JSON array in the global danhSachQuyen through setRights. cleanup resets that
 * global after every function, so no function sees rights left by another. The database functions
 * are guarded by TESTDB_REQUIRE, and they clear and refill THAM_SO or KY through TestDb before
 * loading. The period functions set the globals namHienTai and kyHienTai before calling, so each
 * change they see comes from the call.
 */
#include <QtTest>

#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>

#include <calendarstate.h>
#include <loginstate.h>
#include <permissions.h>
#include <thamso.h>
#include <tienich.h>

#include "testdb.h"

namespace {

// Installs the rights of the given JSON array text as the login's.
void setRights(const char *json)
{
    // Text that is not a JSON array gives a null document, whose array() is empty, so a malformed
    // row installs no groups rather than failing.
    danhSachQuyen.reset(new QJsonArray(QJsonDocument::fromJson(json).array()));
}

// Renders each entry as data=text, for example data "9" and text "Kho" become "9=Kho", so a whole
// combo, order included, compares as one QStringList.
QStringList items(const QComboBox &combo)
{
    QStringList out;
    for (int i = 0; i < combo.count(); ++i)
        out << combo.itemData(i).toString() + '=' + combo.itemText(i);
    return out;
}

} // namespace

// The permission test, the department lists, the parameter record and the
// calendar state.
class TestRights : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void permissionKeys();
    void hasPermission_data();
    void hasPermission();
    void noLoginNoPermissionNoDepartments();
    void fillDepartments();

    void loadParameters();
    void loadParametersWithoutRow();

    void periodMonth_data();
    void periodMonth();
    void updateCurrentPeriodFromKy();
    void tienIchSetsYear();
};

void TestRights::cleanup()
{
    // A null danhSachQuyen is the no-login state; without this reset, the rights of one data row
    // would carry into the next function.
    danhSachQuyen.reset();
}

void TestRights::permissionKeys()
{
    const QStringList keys = PermissionKeys::all();
    QCOMPARE(keys.size(), 33);
    QCOMPARE(keys.first(), QString("capSo"));
    QCOMPARE(keys.last(), QString("adkd"));
    // Comparing the set size with the list size catches a key listed twice, which the count alone
    // would not.
    QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), 33);
    QVERIFY(!keys.contains("nvChiTiet"));
}

void TestRights::hasPermission_data()
{
    QTest::addColumn<QString>("rights");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("expected");

    QTest::newRow("granted") << R"([{"adkd": true}])" << "adkd" << true;
    QTest::newRow("absent") << R"([{"qlHD": true}])" << "adkd" << false;
    // The first group that holds the key decides, even when it says false; a group without the key
    // is passed over, as the next row shows.
    QTest::newRow("first group decides, false first") << R"([{"adkd": false}, {"adkd": true}])" << "adkd" << false;
    QTest::newRow("later group grants") << R"([{}, {"adkd": true}])" << "adkd" << true;
    // Only a JSON boolean true grants: the string "true", the number 1 and an object all read as
    // not granted, and key case must match.
    QTest::newRow("string true") << R"([{"adkd": "true"}])" << "adkd" << false;
    QTest::newRow("number 1") << R"([{"adkd": 1}])" << "adkd" << false;
    QTest::newRow("object") << R"([{"chamCong": {}}])" << "chamCong" << false;
    QTest::newRow("case sensitive") << R"([{"ADKD": true}])" << "adkd" << false;
    // An element that is not an object is skipped, and the search goes on to the next group.
    QTest::newRow("element not an object") << R"([5, {"adkd": true}])" << "adkd" << true;
    QTest::newRow("no groups") << R"([])" << "adkd" << false;
}

void TestRights::hasPermission()
{
    QFETCH(QString, rights);
    QFETCH(QString, key);
    QFETCH(bool, expected);
    setRights(rights.toUtf8().constData());
    // The :: prefix reaches the free hasPermission function, which this slot's own name hides.
    QCOMPARE(::hasPermission(key), expected);
}

void TestRights::noLoginNoPermissionNoDepartments()
{
    // With no rights at all the combo keeps its existing item and gains nothing.
    danhSachQuyen.reset();
    QVERIFY(!::hasPermission(PermissionKeys::adkd));
    QComboBox combo;
    combo.addItem("Có sẵn", "1");
    fillDepartmentsByRight(&combo, 1);
    QCOMPARE(items(combo), QStringList{"1=Có sẵn"});
}

void TestRights::fillDepartments()
{
    // The second group repeats department 3 under another name, adds 2, and gives 7 a number
    // instead of a name, which ends up as empty text.
    setRights(R"([{"danhSach": {"3": "Kinh doanh", "9": "Kho", "10": "Xưởng"}, "chamCong": {"2": "HC"}},
                  {"danhSach": {"3": "Tên khác", "2": "Hành chính", "7": 5}}])");
    QComboBox combo;
    combo.addItem("Có sẵn", "9");
    fillDepartmentsByRight(&combo, 1);
    // Key order within a group (text order: 10 before 3 before 9), one item
    // per department, the first group's name, existing items kept.
    QCOMPARE(items(combo), (QStringList{"9=Có sẵn", "10=Xưởng", "3=Kinh doanh", "2=Hành chính", "7="}));

    QComboBox attendance;
    // Selector 0 takes the chamCong entries instead of danhSach, as the expected items show.
    fillDepartmentsByRight(&attendance, 0);
    QCOMPARE(items(attendance), QStringList{"2=HC"});
    QCOMPARE(attendance.currentIndex(), 0);

    QComboBox other;
    // Selector 2 matches neither list here, so nothing is added.
    fillDepartmentsByRight(&other, 2);
    QCOMPARE(other.count(), 0);

    // An empty danhSach object adds no items.
    setRights(R"([{"danhSach": {}}])");
    QComboBox none;
    fillDepartmentsByRight(&none, 0);
    QCOMPARE(none.count(), 0);
}

void TestRights::loadParameters()
{
    TESTDB_REQUIRE();
    QVERIFY(TestDb::open().isOpen());
    // After clearing, the insert below is the only THAM_SO row, so the load must read exactly that
    // row.
    QCOMPARE(TestDb::clear({"THAM_SO"}), QString());
    QCOMPARE(TestDb::exec({
                 "insert into THAM_SO (PHAN_TRAM_BH, TIEN_TRUC_LE, HE_SO_GIAM_TRU_GC, PHAN_TRAM_TNCN_PHAI_DONG,"
                 " MOC6, MOC6HS, MOC6ST, VAT, CTY_NAME, DV_MIN_DT_CHO_PHEP_CHI_HH, DV_MIN_CHI_HH,"
                 " DV_MUC_GIAM_TOI_DA, KD_PTTT_TIEN_MAT, FAX)"
                 " values (10.5, 300000, 12.9, -2.5, 80000000, 35, 9850000, 8.5, 'Công ty Torvo',"
                 " 5000000000, -3000000000, 2.5, 'Tiền mặt %1', '024 1')",
             }),
             QString());
    ThamSo p;
    // Set before the load to show that loadThamSo leaves the warehouse as it was.
    p.khoHienTai = "1";
    QVERIFY(p.loadThamSo());
    QCOMPARE(p.PHAN_TRAM_BH, 10.5f);
    QCOMPARE(p.TIEN_TRUC_LE, 300000);
    // 12.9 and -2.5 land in integer fields truncated toward zero, giving 12 and -2.
    QCOMPARE(p.HE_SO_GIAM_TRU_GC, 12);
    QCOMPARE(p.PHAN_TRAM_TNCN_PHAI_DONG, -2);
    QCOMPARE(p.MOC6, 80000000);
    QCOMPARE(p.MOC6HS, 35.0f);
    QCOMPARE(p.MOC6ST, 9850000);
    QCOMPARE(p.VAT, 8.5f);
    QCOMPARE(p.CTY_NAME, QString("Công ty Torvo"));
    // Full widths: 64-bit thresholds and a fractional highest discount.
    QCOMPARE(p.DV_MIN_DT_CHO_PHEP_CHI_HH, Q_INT64_C(5000000000));
    QCOMPARE(p.DV_MIN_CHI_HH, Q_INT64_C(-3000000000));
    QCOMPARE(p.DV_MUC_GIAM_TOI_DA, 2.5f);
    QCOMPARE(p.KD_PTTT_TIEN_MAT, QString("Tiền mặt %1"));
    QCOMPARE(p.FAX, QString("024 1"));
    // NULL columns read as 0 or empty; the warehouse is not touched.
    QCOMPARE(p.MOC0, 0);
    QVERIFY(p.CONTRACT_RULES.isEmpty());
    QCOMPARE(p.khoHienTai, QString("1"));

    // Through a 32-bit float: 2^24 + 1 reads as 2^24.
    QCOMPARE(TestDb::exec({"update THAM_SO set HE_SO_GIAM_TRU_GC = 16777217"}), QString());
    QVERIFY(p.loadThamSo());
    QCOMPARE(p.HE_SO_GIAM_TRU_GC, 16777216);
}

void TestRights::loadParametersWithoutRow()
{
    TESTDB_REQUIRE();
    QVERIFY(TestDb::open().isOpen());
    QCOMPARE(TestDb::clear({"THAM_SO"}), QString());
    ThamSo p;
    // ignoreMessage both silences the load's debug line for the empty table and fails the test if
    // that line is not printed.
    QTest::ignoreMessage(QtDebugMsg, "Khong nhan duoc ket qua");
    QVERIFY(!p.loadThamSo());
    // With no row read, the fields keep their defaults.
    QCOMPARE(p.VAT, 0.0f);
    QCOMPARE(p.MOC0, 0);
    QVERIFY(p.CTY_NAME.isEmpty());
}

void TestRights::periodMonth_data()
{
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("month");
    // The period turns on day 11: up to day 10 the previous month counts, so 10 March gives 1
    // February, and 5 January gives 1 December of the year before.
    QTest::newRow("day 10 is still last month") << QDate(2026, 3, 10) << QDate(2026, 2, 1);
    QTest::newRow("day 11 is this month") << QDate(2026, 3, 11) << QDate(2026, 3, 1);
    QTest::newRow("january goes back a year") << QDate(2026, 1, 5) << QDate(2025, 12, 1);
    QTest::newRow("end of month") << QDate(2026, 12, 31) << QDate(2026, 12, 1);
}

void TestRights::periodMonth()
{
    QFETCH(QDate, today);
    QFETCH(QDate, month);
    QCOMPARE(currentPeriodMonth(today), month);
}

void TestRights::updateCurrentPeriodFromKy()
{
    TESTDB_REQUIRE();
    QVERIFY(TestDb::open().isOpen());
    QCOMPARE(TestDb::clear({"KY"}), QString());
    QCOMPARE(TestDb::exec({"insert into KY (KYID, NAM, THANG, DIEN_GIAI) values"
                           " (41, 2025, 12, 'T12'), (42, 2026, 1, 'T1'), (43, 2026, 2, 'T2')"}),
             QString());
    namHienTai = 2026;
    // A kyHienTai that matches no KYID makes every change below the lookup's own.
    kyHienTai = 1;
    // 10 January still counts as December 2025, so the row with NAM 2025 and THANG 12 gives KYID
    // 41; a day later January's row gives 42.
    QVERIFY(updateCurrentPeriod(QDate(2026, 1, 10)));
    QCOMPARE(kyHienTai, 41);
    QVERIFY(updateCurrentPeriod(QDate(2026, 1, 11)));
    QCOMPARE(kyHienTai, 42);
    // No row for March: unchanged.
    QVERIFY(!updateCurrentPeriod(QDate(2026, 3, 20)));
    QCOMPARE(kyHienTai, 42);
}

void TestRights::tienIchSetsYear()
{
    // A stale year, so that the TienIch constructor's update to the current year is visible.
    namHienTai = 2015;
    QCOMPARE(ngayChuyenKy, 10);
    QCOMPARE(ngayCatKy, 26);
    TienIch t;
    QCOMPARE(namHienTai, QDate::currentDate().year());
    QVERIFY(t.text.isEmpty());
}

QTEST_MAIN(TestRights)
#include "test_rights.moc"
