// The attendance store and the leave carry-over against the real database.
#include "chamcong.h"
#include "noticerecorder.h"
#include "testdb.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace {

// Pay periods with dense keys: the previous period of key k is k - 1.
enum Ky { Thang12_2016 = 1, Thang1_2017 = 2, Thang2_2017 = 3, Thang3_2017 = 4, Thang4_2017 = 5, KyLa = 99 };

// Reads the employee's row of the period as a map from column name to value, so a test can compare
// a whole stored row before and after a call; an empty map means no row matched or the query did
// not run.
QVariantMap dong(const QString &nv, int ky)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("select * from CHAMCONG where NHANVIENID = ? and KYID = ?"));
    q.addBindValue(nv);
    q.addBindValue(ky);
    QVariantMap m;
    // Only the first matching row is read; the pair of NHANVIENID and KYID admits one row, as
    // keysAndReferences checks.
    if (q.exec() && q.next()) {
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            m.insert(r.fieldName(i), q.value(i));
    }
    return m;
}

// Counts CHAMCONG rows that match a condition pasted into the SQL text rather than bound, so
// callers pass literal conditions only; the default "1" counts every row, and -1 means the query
// could not run.
int soDong(const QString &where = QStringLiteral("1"))
{
    QSqlQuery q(QStringLiteral("select count(*) from CHAMCONG where ") + where);
    return q.next() ? q.value(0).toInt() : -1;
}

} // namespace

// Each private slot is one test case; QtTest calls init before every one, so each starts from the
// same four employees and five periods with no attendance rows.
class TestAttendanceStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void insertAndLoad();
    void updateBalances();
    void wholeDaysOfLeaveByContract();
    void missingRows();
    void reviewedFlag();
    void unknownPeriodRefusesToSave();
    void carryOverFromPreviousPeriod();
    void carryOverNewEmployee();
    void keysAndReferences();

private:
    // A new row of the employee for March 2017 (28 days) with default cells.
    void themMacDinh(const QString &nv, float thuong, float thamNien, float namTruoc);
};

// dong and soDong build QSqlQuery without naming a connection, so they run on Qt's default
// connection, which every test here needs open.
void TestAttendanceStore::initTestCase()
{
    TESTDB_REQUIRE();
    QVERIFY(TestDb::open().isOpen());
}

void TestAttendanceStore::init()
{
    // CHAMCONG is cleared ahead of NHAN_VIEN because its rows reference employees, and the server
    // refuses to delete a referenced employee.
    QCOMPARE(TestDb::clear({"CHAMCONG", "NHAN_VIEN", "KY"}), QString());
    // The KY keys equal the Ky values, so the previous period of key k is row k - 1, and KyLa has
    // no row. NV00001's contract date is computed from the current date, so its contract age stays
    // twelve years whenever the test runs. NV00002 and NV00003 join inside the March period and
    // NV00004 inside the December one, which carryOverNewEmployee relies on.
    QCOMPARE(TestDb::exec({"insert into KY (KYID, NAM, THANG, DIEN_GIAI) values (1, 2016, 12, 'T12/2016'), "
                           "(2, 2017, 1, 'T1/2017'), (3, 2017, 2, 'T2/2017'), (4, 2017, 3, 'T3/2017'), "
                           "(5, 2017, 4, 'T4/2017')",
                           "insert into NHAN_VIEN (NHANVIENID, HO_VA_TEN, PHONGBANID, NGAY_VAO, NGAY_KY_HD) values "
                           "('NV00001', 'Nguyễn Văn An', 'PB00001', '2010-03-01', "
                           " DATE_SUB(CURRENT_DATE, INTERVAL 12 YEAR)), "
                           "('NV00002', 'Trần Thị Bình', 'PB00001', '2017-03-20', NULL), "
                           "('NV00003', 'Lê Minh Châu', 'PB00002', '2017-03-10', NULL), "
                           "('NV00004', 'Phạm Thu Dung', 'PB00002', '2016-12-20', NULL)"}),
             QString());
}

// The default cells are built before the balances are set, and tinhToan runs before them so the
// inserted totals match the cells. A failing QVERIFY here returns from this helper only: the
// failure is recorded, but the calling test goes on.
void TestAttendanceStore::themMacDinh(const QString &nv, float thuong, float thamNien, float namTruoc)
{
    ChamCong c(Thang3_2017);
    c.taoCongMacDinh();
    c.nhanVienId = nv;
    c.ngayThuong = thuong;
    c.ngayThamNien = thamNien;
    c.ngayNamTruoc = namTruoc;
    c.tinhToan();
    QVERIFY(c.them());
}

void TestAttendanceStore::insertAndLoad()
{
    ChamCong c(Thang3_2017);
    // The constructor derives the span from the KY row before any cells exist: period 4 covers 28
    // days with 22 required working days.
    QCOMPARE(c.soNgay, 28);
    QCOMPARE(c.soNgayQuiDinh, 22.0f);
    c.taoCongMacDinh();
    c.nhanVienId = QStringLiteral("NV00001");
    c.ngayThuong = 2;
    c.ngayThamNien = 1;
    c.ngayNamTruoc = 1.5f;
    c.ghiChu = QStringLiteral("Ghi chú");
    c.chucVu = QStringLiteral("Nhân viên");
    c.tinhToan();
    c.trucTong = 5; // not written by the insert
    // daCham is true here, yet the stored DA_CHAM reads 0 below: the insert stores the row as not
    // reviewed whatever the object holds.
    c.daCham = true;
    // This is set after tinhToan so the inserted value is the one given here. 4.5 is stored in
    // both remaining-balance columns and equals 2 + 1 + 1.5, the three start balances.
    c.m_ngayNghiConLai = 4.5f;
    QVERIFY(c.them());

    const QVariantMap r = dong(QStringLiteral("NV00001"), Thang3_2017);
    // N28 is the cell of the span's last day, and its JSON holds that day's label. Day cells past
    // the 28-day span are stored as NULL, not as empty text.
    QVERIFY(r.value("N28").toString().contains("25/3"));
    QVERIFY(r.value("N29").isNull());
    QVERIFY(r.value("N30").isNull());
    QVERIFY(r.value("N31").isNull());
    QCOMPARE(r.value("TRUC_TONG").toFloat(), 0.0f);
    QCOMPARE(r.value("DA_CHAM").toInt(), 0);
    QVERIFY(r.value("NOI_DUNG").isNull());
    QCOMPARE(r.value("NGAY_CONG").toFloat(), 22.0f);
    QCOMPARE(r.value("SO_NGAY_QUY_DINH").toFloat(), 22.0f);
    QCOMPARE(r.value("SO_NGAY_LAM_VIEC_HUONG_COM_TRUA").toFloat(), 20.0f);
    QCOMPARE(r.value("DUOC_HUONG_PHIEU_GAO").toInt(), 1);
    QCOMPARE(r.value("M_NGAY_NGHI_CON_LAI").toFloat(), 4.5f);
    QCOMPARE(r.value("NGAY_NGHI_CON_LAI").toFloat(), 4.5f);
    // March: the plain balances equal the start balances while nothing is charged.
    QCOMPARE(r.value("M_NGAY_NGHI_CUA_THANG").toFloat(), 2.0f);
    QCOMPARE(r.value("NGAY_NGHI_CUA_THANG").toFloat(), 2.0f);
    QCOMPARE(r.value("M_NGAY_NGHI_THEO_TN").toFloat(), 1.0f);
    QCOMPARE(r.value("NGAY_NGHI_THEO_TN").toFloat(), 1.0f);
    QCOMPARE(r.value("M_NGAY_NGHI_CHUYEN_NAM_TRUOC").toFloat(), 1.5f);
    QCOMPARE(r.value("NGAY_NGHI_CHUYEN_NAM_TRUOC").toFloat(), 1.5f);

    // l is a fresh object, so everything checked below comes from the stored row and not from c.
    ChamCong l(Thang3_2017);
    QVERIFY(l.layChamCong(QStringLiteral("NV00001"), Thang3_2017));
    // The loaded list always has 31 entries; for a 28-day span the last three are empty.
    QCOMPARE(l.danhSachCong.size(), 31);
    for (int i = 0; i < 28; ++i)
        QCOMPARE(l.danhSachCong.at(i), c.danhSachCong.at(i));
    QVERIFY(l.danhSachCong.at(28).isEmpty());
    QVERIFY(l.danhSachCong.at(30).isEmpty());
    QCOMPARE(l.ghiChu, QStringLiteral("Ghi chú"));
    QCOMPARE(l.chucVu, QStringLiteral("Nhân viên"));
    QCOMPARE(l.ngayCong, 22.0f);
    QCOMPARE(l.tongSoNgayCong, 22.0f);
    QCOMPARE(l.ngayThuong, 2.0f);
    QCOMPARE(l.ngayThamNien, 1.0f);
    QCOMPARE(l.ngayNamTruoc, 1.5f);
    QCOMPARE(l.m_ngayNghiConLai, 4.5f);
    QVERIFY(l.duocHuongPhieuGao);
    // daCham follows the stored DA_CHAM of 0, not the true that c held when it inserted.
    QVERIFY(!l.daCham);

    // Saved again: the days beyond the span stay NULL.
    QVERIFY(l.capNhat(QStringLiteral("NV00001"), Thang3_2017));
    QVERIFY(dong(QStringLiteral("NV00001"), Thang3_2017).value("N29").isNull());
    // The round trip through load and update leaves the first day's stored JSON text unchanged.
    QCOMPARE(dong(QStringLiteral("NV00001"), Thang3_2017).value("N1"), r.value("N1"));
}

void TestAttendanceStore::updateBalances()
{
    // March: two days of leave charged to carried 1, then seniority 1.
    themMacDinh(QStringLiteral("NV00001"), 2, 1, 1);
    // The start balances are carried 1, seniority 1 and month 2. With both carried and seniority
    // days used up, the remaining balance is 0 + 0 + 2 = 2, and SO_NGAY_NGHI_PHEP counts the two P
    // days.
    ChamCong c(Thang3_2017);
    QVERIFY(c.layChamCong(QStringLiteral("NV00001"), Thang3_2017));
    // danhSachCong is indexed from 0, so entries 1 and 2 are the second and third days of the
    // span; entry 1 is stored in N2.
    c.danhSachCong[1][QStringLiteral("CONGCHINH")] = QStringLiteral("P"); // Monday 27/2
    c.danhSachCong[2][QStringLiteral("CONGCHINH")] = QStringLiteral("P");
    c.tinhToan();
    QVERIFY(c.capNhat(QStringLiteral("NV00001"), Thang3_2017));
    QVariantMap r = dong(QStringLiteral("NV00001"), Thang3_2017);
    QCOMPARE(r.value("SO_NGAY_NGHI_PHEP").toFloat(), 2.0f);
    QCOMPARE(r.value("NGAY_NGHI_CHUYEN_NAM_TRUOC").toFloat(), 0.0f);
    QCOMPARE(r.value("NGAY_NGHI_THEO_TN").toFloat(), 0.0f);
    QCOMPARE(r.value("NGAY_NGHI_CUA_THANG").toFloat(), 2.0f);
    QCOMPARE(r.value("NGAY_NGHI_CON_LAI").toFloat(), 2.0f);
    // The start balances are left alone.
    QCOMPARE(r.value("M_NGAY_NGHI_CHUYEN_NAM_TRUOC").toFloat(), 1.0f);
    QCOMPARE(r.value("M_NGAY_NGHI_THEO_TN").toFloat(), 1.0f);
    QCOMPARE(r.value("M_NGAY_NGHI_CUA_THANG").toFloat(), 2.0f);
    // The edited code reaches the stored JSON of the day cell.
    QVERIFY(r.value("N2").toString().contains("\"P\""));

    // Reloaded and saved again: the same figures.
    ChamCong l(Thang3_2017);
    QVERIFY(l.layChamCong(QStringLiteral("NV00001"), Thang3_2017));
    // tinhToan runs again on the loaded figures. The whole row still matching r shows that
    // recalculating a loaded row does not charge the two days a second time.
    l.tinhToan();
    QVERIFY(l.capNhat(QStringLiteral("NV00001"), Thang3_2017));
    QCOMPARE(dong(QStringLiteral("NV00001"), Thang3_2017), r);

    // April: one day charged to a carried balance of 1 stores 0, not -1.
    ChamCong a(Thang4_2017);
    a.taoCongMacDinh();
    a.nhanVienId = QStringLiteral("NV00002");
    a.ngayThuong = 1;
    // ngayNamTruoc is the carried start balance. Right after the insert, the plain carried column
    // already reads 0 for this period while M_NGAY_NGHI_CHUYEN_NAM_TRUOC keeps 1.
    a.ngayNamTruoc = 1;
    a.tinhToan();
    QVERIFY(a.them());
    r = dong(QStringLiteral("NV00002"), Thang4_2017);
    QCOMPARE(r.value("M_NGAY_NGHI_CHUYEN_NAM_TRUOC").toFloat(), 1.0f);
    QCOMPARE(r.value("NGAY_NGHI_CHUYEN_NAM_TRUOC").toFloat(), 0.0f); // expired after March
    a.danhSachCong[2][QStringLiteral("CONGCHINH")] = QStringLiteral("P");
    // Two rounds run on the same object, and the figures stay the same: repeated recalculation
    // neither charges the day twice nor pushes the carried balance below 0.
    for (int lan = 0; lan < 2; ++lan) {
        a.tinhToan();
        QVERIFY(a.capNhat(QStringLiteral("NV00002"), Thang4_2017));
        r = dong(QStringLiteral("NV00002"), Thang4_2017);
        QCOMPARE(r.value("NGAY_NGHI_CHUYEN_NAM_TRUOC").toFloat(), 0.0f);
        QCOMPARE(r.value("NGAY_NGHI_CUA_THANG").toFloat(), 1.0f);
        QCOMPARE(r.value("SO_NGAY_NGHI_PHEP").toFloat(), 1.0f);
    }
}

void TestAttendanceStore::wholeDaysOfLeaveByContract()
{
    themMacDinh(QStringLiteral("NV00001"), 1, 0, 0);
    // 2.7 is written directly, bypassing the object, to see how a fractional stored value loads.
    QCOMPARE(TestDb::exec({"update CHAMCONG set NGAY_NGHI_THEO_TM = 2.7"}), QString());
    ChamCong c(Thang3_2017);
    QVERIFY(c.layChamCong(QStringLiteral("NV00001"), Thang3_2017));
    // ngayNghiTheoTm holds whole days: the stored 2.7 loads as 2, with the fraction dropped rather
    // than rounded to 3, and the update then stores 2.
    QCOMPARE(c.ngayNghiTheoTm, 2);
    QVERIFY(c.capNhat(QStringLiteral("NV00001"), Thang3_2017));
    QCOMPARE(dong(QStringLiteral("NV00001"), Thang3_2017).value("NGAY_NGHI_THEO_TM").toFloat(), 2.0f);
}

void TestAttendanceStore::missingRows()
{
    themMacDinh(QStringLiteral("NV00001"), 1, 0, 0);
    ChamCong c(Thang3_2017);
    c.taoCongMacDinh();
    // capNhat on an employee without a row returns true and takes over the key, yet adds no row:
    // the count below stays 1.
    QVERIFY(c.capNhat(QStringLiteral("NV00002"), Thang3_2017));
    QCOMPARE(c.nhanVienId, QStringLiteral("NV00002"));
    // xoa takes the period key as text. A delete that matches nothing, such as period 5 of NV00001
    // or the unknown NV00009, still returns true.
    QVERIFY(c.xoa(QStringLiteral("NV00001"), QStringLiteral("5")));
    QVERIFY(c.xoa(QStringLiteral("NV00009"), QStringLiteral("4")));
    QCOMPARE(soDong(), 1);

    // A failed load empties the cell list but keeps kyId, which the refused update below depends
    // on.
    QVERIFY(!c.layChamCong(QStringLiteral("NV00002"), Thang3_2017));
    QVERIFY(c.danhSachCong.isEmpty());
    QCOMPARE(c.kyId, int(Thang3_2017));
    // After a failed load no cells are written over a stored row.
    const QVariantMap truoc = dong(QStringLiteral("NV00001"), Thang3_2017);
    // With an empty cell list the update is refused rather than writing empty cells, so the stored
    // row compares equal afterwards.
    QVERIFY(!c.capNhat(QStringLiteral("NV00001"), Thang3_2017));
    QCOMPARE(dong(QStringLiteral("NV00001"), Thang3_2017), truoc);

    QVERIFY(c.xoa(QStringLiteral("NV00001"), QStringLiteral("4")));
    QCOMPARE(soDong(), 0);
}

void TestAttendanceStore::reviewedFlag()
{
    themMacDinh(QStringLiteral("NV00001"), 1, 0, 0);
    themMacDinh(QStringLiteral("NV00002"), 1, 0, 0);
    const QVariantMap truoc = dong(QStringLiteral("NV00001"), Thang3_2017);
    ChamCong c(Thang3_2017);
    c.nhanVienId = QStringLiteral("NV00001");
    // ngayCong differs from the stored 22 on purpose: the row after the call must differ from the
    // one before only in DA_CHAM.
    c.ngayCong = 1; // nothing but the flag is written
    QVERIFY(c.datTrangThai(true));
    // datTrangThai writes the flag for c's nhanVienId and kyId but leaves c.daCham as it was.
    QVERIFY(!c.daCham);
    QVariantMap sau = dong(QStringLiteral("NV00001"), Thang3_2017);
    QCOMPARE(sau.value("DA_CHAM").toInt(), 1);
    // Putting the old flag back lets the whole-row comparison prove that nothing else changed.
    sau.insert("DA_CHAM", truoc.value("DA_CHAM"));
    QCOMPARE(sau, truoc);
    QCOMPARE(dong(QStringLiteral("NV00002"), Thang3_2017).value("DA_CHAM").toInt(), 0);
    QVERIFY(c.datTrangThai(false));
    QCOMPARE(dong(QStringLiteral("NV00001"), Thang3_2017).value("DA_CHAM").toInt(), 0);
}

void TestAttendanceStore::unknownPeriodRefusesToSave()
{
    ChamCong c(Thang3_2017);
    c.taoCongMacDinh();
    c.nhanVienId = QStringLiteral("NV00001");
    // An unknown period makes setKy return false while still storing the key and clearing the
    // span: no start date, zero days and zero required days. With that span both them and capNhat
    // refuse, and no row is written.
    QVERIFY(!c.setKy(KyLa));
    QCOMPARE(c.kyId, int(KyLa));
    QVERIFY(!c.ngayBatDau.isValid());
    QCOMPARE(c.soNgay, 0);
    QCOMPARE(c.soNgayQuiDinh, 0.0f);
    QVERIFY(!c.them());
    QVERIFY(!c.capNhat(QStringLiteral("NV00001"), KyLa));
    QCOMPARE(soDong(), 0);

    // Found again: the span comes back.
    QVERIFY(c.setKy(Thang1_2017));
    // The start and length come from period 2's KY row; its 31 days, against March's 28, show the
    // span follows the period.
    QCOMPARE(c.ngayBatDau, QDate(2016, 12, 26));
    QCOMPARE(c.soNgay, 31);
    // 28 cells are fewer than the 31 days of this span.
    QVERIFY(!c.them());
    // taoCongMacDinh rebuilds the cells for the current span, 31 here, after which the insert
    // succeeds.
    c.taoCongMacDinh();
    QVERIFY(c.them());

    // Constructed on an unknown period, the span has zero days, so there are no default cells and
    // the insert is refused.
    ChamCong la(KyLa);
    QCOMPARE(la.soNgay, 0);
    la.taoCongMacDinh();
    QVERIFY(la.danhSachCong.isEmpty());
    QVERIFY(!la.them());
}

void TestAttendanceStore::carryOverFromPreviousPeriod()
{
    // February's row (period 3) feeds March (period 4); January's (2) does not.
    QCOMPARE(TestDb::exec({"insert into CHAMCONG (NHANVIENID, KYID, NGAY_NGHI_CUA_THANG, NGAY_NGHI_THEO_TN, "
                           "NGAY_NGHI_CHUYEN_NAM_TRUOC, NGAY_NGHI_CON_LAI, M_NGAY_NGHI_CUA_THANG, "
                           "M_NGAY_NGHI_THEO_TN, M_NGAY_NGHI_CHUYEN_NAM_TRUOC) values "
                           "('NV00001', 3, 0.5, 1, 2, 3.5, 9, 9, 9), ('NV00001', 2, 7, 7, 7, 7, 7, 7, 7), "
                           "('NV00002', 3, 0, 0, 0, 0.5, 0, 0, 0), "
                           "('NV00001', 1, 1, 1, 1, 7, 1, 1, 1)"}),
             QString());
    // hop gathers the notices raised while it lives; a successful carry-over is expected to raise
    // none.
    NoticeRecorder hop;
    ChamCong c(Thang3_2017);
    QVERIFY(c.tinhNgayNghi(QStringLiteral("NV00001")));
    QCOMPARE(c.nhanVienId, QStringLiteral("NV00001"));
    // Traced from February's row: the month's 0.5 left plus 1.0 for March gives 1.5, and seniority
    // 1 and carried 2 come across as stored. tongNgayNghi equals February's remaining 3.5. The M_
    // values of 9 and January's 7s are not read.
    QCOMPARE(c.ngayThuong, 1.5f);
    QCOMPARE(c.ngayThamNien, 1.0f);
    QCOMPARE(c.ngayNamTruoc, 2.0f);
    QCOMPARE(c.tongNgayNghi, 3.5f);

    // Here NV00002 has a February row and gets the month's 1.0. In carryOverNewEmployee, with no
    // February row, the same employee gets 0.
    QVERIFY(c.tinhNgayNghi(QStringLiteral("NV00002")));
    QCOMPARE(c.ngayThuong, 1.0f); // nothing left of the month's leave
    QCOMPARE(c.ngayNamTruoc, 0.0f);

    // January: carried from December's remaining 7 (at most 5), seniority
    // from twelve years of contract.
    ChamCong j(Thang1_2017);
    QVERIFY(j.tinhNgayNghi(QStringLiteral("NV00001")));
    // January's month figure is 1.0 even though December's row left 1: unlike March's 0.5 + 1,
    // December's remainder is not added.
    QCOMPARE(j.ngayThuong, 1.0f);
    QCOMPARE(j.ngayNamTruoc, 5.0f);
    QCOMPARE(j.ngayThamNien, 2.0f);
    QCOMPARE(hop.count(), 0);
}

void TestAttendanceStore::carryOverNewEmployee()
{
    NoticeRecorder hop;
    ChamCong c(Thang3_2017);
    // Stale values are put on the object to show what the carry-over resets for an employee
    // without a previous row.
    c.ngayNghiTheoTm = 3;
    c.m_ngayNghiConLai = 2;
    c.ngayThamNien = 4;
    QVERIFY(c.tinhNgayNghi(QStringLiteral("NV00002"))); // joined 20 March
    QCOMPARE(c.ngayThuong, 0.0f);
    QCOMPARE(c.ngayThamNien, 0.0f);
    QCOMPARE(c.ngayNghiTheoTm, 0);
    QCOMPARE(c.m_ngayNghiConLai, 0.0f);
    // NV00003 also has no previous row but joined earlier in the period and gets the month's 1.0.
    // The same object is reused, so this call replaces NV00002's figures.
    QVERIFY(c.tinhNgayNghi(QStringLiteral("NV00003"))); // joined 10 March
    QCOMPARE(c.ngayThuong, 1.0f);

    ChamCong j(Thang1_2017);
    QVERIFY(j.tinhNgayNghi(QStringLiteral("NV00004"))); // joined 20 December
    QCOMPARE(j.ngayThuong, 1.0f);
    QCOMPARE(hop.count(), 0);

    // No such employee: nothing is set, no box.
    c.ngayThuong = 7;
    // An unknown employee returns false before anything is assigned and raises no notice.
    QVERIFY(!c.tinhNgayNghi(QStringLiteral("NV00009")));
    QCOMPARE(c.ngayThuong, 7.0f);
    QCOMPARE(hop.count(), 0);

    // No such period: an error box, nothing set.
    ChamCong la(KyLa);
    la.ngayThuong = 7;
    // An unknown period also returns false and leaves the fields alone, but it raises exactly one
    // critical notice; only the fixed start of its text is compared.
    QVERIFY(!la.tinhNgayNghi(QStringLiteral("NV00002")));
    QCOMPARE(la.ngayThuong, 7.0f);
    QCOMPARE(hop.count(), 1);
    QCOMPARE(hop.notices.first().icon, QMessageBox::Critical);
    QCOMPARE(hop.notices.first().title, QStringLiteral("Error"));
    QVERIFY(hop.notices.first().text.startsWith(QStringLiteral("Khong co thong tin ky ")));
}

void TestAttendanceStore::keysAndReferences()
{
    themMacDinh(QStringLiteral("NV00001"), 1, 0, 0);
    ChamCong c(Thang3_2017);
    c.taoCongMacDinh();
    c.nhanVienId = QStringLiteral("NV00001");
    // The key of employee and period admits one row, so the second insert fails and the count
    // stays 1.
    QVERIFY(!c.them()); // a second row for the same employee and period
    QCOMPARE(soDong(), 1);

    c.nhanVienId = QStringLiteral("NV00009");
    // The employee key must exist in NHAN_VIEN for an insert to succeed.
    QVERIFY(!c.them()); // no such employee

    // Deleting an employee who has attendance rows fails, so exec returns an error text. Renaming
    // the key carries over to the attendance row, which is then found under the new key and no
    // longer under the old one.
    QVERIFY(!TestDb::exec({"delete from NHAN_VIEN where NHANVIENID = 'NV00001'"}).isEmpty());
    QCOMPARE(TestDb::exec({"update NHAN_VIEN set NHANVIENID = 'NV10001' where NHANVIENID = 'NV00001'"}), QString());
    QCOMPARE(soDong("NHANVIENID = 'NV10001' and KYID = 4"), 1);
    QCOMPARE(soDong("NHANVIENID = 'NV00001'"), 0);
}

QTEST_GUILESS_MAIN(TestAttendanceStore)
#include "tst_attendance_store.moc"
