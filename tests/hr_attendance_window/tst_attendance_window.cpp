// The attendance window and the remaining-leave dialog against the database:
// the period list, "Xử lý thô", the list loads, the deletes, the workbooks,
// the prints, the leave correction and the lock over every road that writes.
#include "formquanlyluong.h"
#include "calendarstate.h"
#include "chamcong.h"
#include "dialogchitietchamcongnv.h"
#include "dialogcloser.h"
#include "dialogxemngaynghiconlai.h"
#include "formchamcong.h"
#include "khoachamcong.h"
#include "killwhileholding.h"
#include "kyluong.h"
#include "lrreportrecorder.h"
#include "loginstate.h"
#include "mainwindow.h"
#include "namedsheet.h"
#include "noticerecorder.h"
#include "testdb.h"
#include "xlsxdocument.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QJsonArray>
#include <QLabel>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <map>

namespace {

// Periods: November 2016 (12) to February 2018 (27), dense and in order.
const int kKyHienTai = 16; // March 2017: 26/2 to 25/3

// The day the attendance lock is judged on.
QDate g_homNay;
// Installed as KhoaChamCong::homNay by init, so the lock judges on g_homNay rather than the clock.
// A case moves the day by assigning g_homNay, and cleanup puts QDate::currentDate back.
QDate homNayThu()
{
    return g_homNay;
}

// Replaces the global rights with a one-element array: each key in khoa is set to true, and
// chamCong holds the user's attendance departments. The default grants PB00001 and PB00002; an
// empty object, as the "khong" case passes, leaves the user no department.
void datQuyen(const QStringList &khoa, const QJsonObject &chamCong = QJsonObject{{"PB00001", "Phòng Một"},
                                                                                  {"PB00002", "Phòng Hai"}})
{
    QJsonObject o;
    for (const QString &k : khoa)
        o.insert(k, true);
    o.insert(QStringLiteral("chamCong"), chamCong);
    danhSachQuyen.reset(new QJsonArray{o});
}

// The column name is spliced into the text, while the ids are bound. A failed query and a missing
// row both give a null QVariant, which the tests read as "no row was created".
QVariant cot(const QString &nv, int ky, const QString &cot)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("select ") + cot + QStringLiteral(" from CHAMCONG where NHANVIENID = ? and KYID = ?"));
    q.addBindValue(nv);
    q.addBindValue(ky);
    return q.exec() && q.next() ? q.value(0) : QVariant();
}

// The where clause is SQL text; the default "1" counts the whole table. -1 means the count itself
// failed, which no expected count equals.
int soDong(const QString &where = QStringLiteral("1"))
{
    QSqlQuery q(QStringLiteral("select count(*) from CHAMCONG where ") + where);
    return q.next() ? q.value(0).toInt() : -1;
}

// Column 1 holds the employee id in the lists these tests read; sorting makes the comparison
// independent of the order in which the model returns rows.
QStringList cotMot(const QAbstractItemModel *m)
{
    QStringList out;
    for (int i = 0; i < m->rowCount(); ++i)
        out << m->index(i, 1).data().toString();
    out.sort();
    return out;
}

// The assertion stops a debug build at once when a form no longer has a child of that type and
// name, instead of failing later on a null pointer.
template<typename T>
T *con(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(name);
    Q_ASSERT(c);
    return c;
}

// The whole of CHAMCONG: any write changes it.
QString bangCong()
{
    // checksum table returns the table name in column 0 and the checksum in column 1. A value that
    // differs before and after an action shows that a row was inserted, updated or deleted; a
    // failed statement gives an empty text.
    QSqlQuery q(QStringLiteral("checksum table CHAMCONG"));
    return q.next() ? q.value(1).toString() : QString();
}

// The -1 for a missing employee makes index(-1, c) invalid, so a caller that sets it as current
// clears the selection rather than picking another row.
int dongCua(const QAbstractItemModel *m, const QString &nv)
{
    for (int i = 0; i < m->rowCount(); ++i)
        if (m->index(i, 1).data().toString() == nv)
            return i;
    return -1;
}

// An attendance workbook of the period (month, year): NV00001 on sheet row 9
// with paid leave on the first day of the span (column cotDau).
QString soCong(const QString &thuMuc, int thang, int nam, int cotDau)
{
    // Only two cells are written, both on row 9: the employee id in column 2 and the code in
    // column cotDau.
    QXlsx::Document doc;
    doc.write(9, 2, QStringLiteral("NV00001"));
    doc.write(9, cotDau, QStringLiteral("P"));
    // For example, thang 3 and nam 2017 give cong_3_2017.xlsx with a sheet named 3.2017. An empty
    // return means the save failed, and the caller checks for it.
    const QString file = thuMuc + QStringLiteral("/cong_%1_%2.xlsx").arg(thang).arg(nam);
    return TestWorkbook::saveWithSheetName(doc, file, QStringLiteral("%1.%2").arg(thang).arg(nam)) ? file : QString();
}

// A complete row of the period with default cells, as the window creates it.
void themDong(const QString &nv, int ky)
{
    // The row gets default cells and ngayThuong 1 and is totalled by tinhToan before the insert,
    // so the stored totals agree with the cells.
    ChamCong c(ky);
    c.taoCongMacDinh();
    c.nhanVienId = nv;
    c.ngayThuong = 1;
    c.tinhToan();
    // QVERIFY inside a helper returns only from the helper: the failure is recorded, but the
    // calling test goes on with one row fewer.
    QVERIFY(c.them());
}

// A road that writes attendance: it builds its window, then `tinhHuong` gives
// the user the rights and the day of the case, then it acts.
struct DuongGhiCong {
    int ky; // the period it writes
    // The road must build its window first, call tinhHuong next and write last. The window is then
    // built under the open lock and full rights, and only the write meets the case.
    std::function<void(int ky, const std::function<void()> &tinhHuong)> chay;
};

// Keys match the road names in writesUnderTheLock_data, and std::map::at throws on a name not
// listed here. soCongKy is read by the window's import and soCongChinh by the HR main window's
// import.
std::map<QString, DuongGhiCong> duongGhiCong(const QString &soCongKy, const QString &soCongChinh)
{
    // Acts on the window with NV00001's row current.
    const auto trenCuaSo = [](std::function<void(FormChamCong &)> lam) {
        // Each call builds a fresh window, so no state carries from one row of the data table to
        // the next.
        return [lam](int ky, const std::function<void()> &tinhHuong) {
            FormChamCong f;
            chonKy(con<QComboBox>(&f, "comboBoxKy"), ky);
            auto *view = con<QTableView>(&f, "tableViewdanhSach");
            // Only the current row matters to the actions; column 2 is simply a visible cell of
            // NV00001's row.
            view->setCurrentIndex(view->model()->index(dongCua(f.danhSach(), "NV00001"), 2));
            tinhHuong();
            lam(f);
        };
    };
    // The detail dialog on NV00001, a day edited, then saved by a button.
    const auto chiTiet = [](bool buoc) {
        return [buoc](int ky, const std::function<void()> &tinhHuong) {
            FormChamCong f;
            chonKy(con<QComboBox>(&f, "comboBoxKy"), ky);
            const int dong = dongCua(f.danhSach(), "NV00001");
            DialogChiTietChamCongNV d(dong, ky);
            d.setDanhSach(f.danhSach());
            QAbstractItemModel *m = con<QTableView>(&d, "tableViewNgay")->model();
            // The cell edit comes before tinhHuong, so only the save made by the button meets the
            // case's rights and day.
            QVERIFY(m->setData(m->index(0, 1), QStringLiteral("P")));
            tinhHuong();
            // With buoc false the row is saved through the close button. With buoc true it steps:
            // forward when NV00001 is the first row, back otherwise, so the step has a
            // neighbouring row in the two-row list.
            con<QPushButton>(&d, !buoc ? "pushButtonUpAndClose" : dong == 0 ? "pushButtonKeTiep" : "pushButtonLui")
                ->click();
        };
    };
    // invokeMethod reaches the form's slots by name, private ones included; QVERIFY fails the row
    // when the form has no slot of that name.
    const auto goi = [](const char *slot) {
        return [slot](FormChamCong &f) { QVERIFY(QMetaObject::invokeMethod(&f, slot)); };
    };
    return {
        {"import", {kKyHienTai, trenCuaSo([soCongKy](FormChamCong &f) { f.nhapTuFile(soCongKy); })}},
        {"start", {kKyHienTai, trenCuaSo(goi("on_pushButtonXuLyTho_clicked"))}},
        {"row delete", {kKyHienTai, trenCuaSo(goi("xoaCong"))}},
        {"department delete", {kKyHienTai, trenCuaSo(goi("on_pushButtonXoaDuLieuChamCong_clicked"))}},
        {"detail save and close", {kKyHienTai, chiTiet(false)}},
        {"detail step", {kKyHienTai, chiTiet(true)}},
        {"leave correction",
         {kKyHienTai,
          [](int ky, const std::function<void()> &tinhHuong) {
              // 99999 gives the dialog every department's rows, as leaveList shows. 3.5 differs
              // from the 1 that themDong stores, so a correction that goes through changes the
              // table.
              DialogXemNgayNghiConLai d(QStringLiteral("99999"));
              tinhHuong();
              d.suaNgayNghi(QStringLiteral("NV00001"), ky, 3.5);
          }}},
        {"HR main window import",
         {8,
          [soCongChinh](int, const std::function<void()> &tinhHuong) {
              // This road writes period 8 whatever period it is handed; the data table's ky of 8
              // is what places the current period for it.
              MainWindow w;
              tinhHuong();
              DialogCloser dong;
              // The handler is installed before the slot is invoked. The file dialog the slot
              // opens is then filled with soCongChinh's path and accepted instead of waiting for a
              // user.
              dong.handlers << [soCongChinh](QDialog *dlg) {
                  dlg->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(soCongChinh);
                  dlg->done(QDialog::Accepted);
              };
              QVERIFY(QMetaObject::invokeMethod(&w, "on_actionB_o_tr_triggered"));
          }}},
    };
}

} // namespace

// Runs against the test database. init rebuilds the periods, departments, employees and February
// balances before every case. cleanup undoes the clock, the global rights and the schema changes a
// case may leave behind.
class TestAttendanceWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void periodList();
    void enabledStates_data();
    void enabledStates();
    void deleteActionAfterConstruction();
    void startCreatesOwnBalances();
    void startSkipsFailedCarryOver();
    void startSkipsDuplicateAndStopsOnOtherFailure();
    void startStopsAtLostConnection();
    void listByPeriodAndDepartment();
    void departmentKeyWithQuote();
    void deletes();
    void exportAndImport();
    void prints();
    void leaveList();
    void leaveEdit();
    void leaveEditAllOrNothing();
    void leaveRights();
    void writesUnderTheLock_data();
    void writesUnderTheLock();

private:
    // One temporary directory serves the whole run and holds the workbooks that writesUnderTheLock
    // writes for each row.
    QTemporaryDir m_dir;
};

void TestAttendanceWindow::initTestCase()
{
    TESTDB_REQUIRE();
    // The helpers build their QSqlQuery without naming a connection, so they run on the default
    // connection.
    QVERIFY(TestDb::open().isOpen());
}

void TestAttendanceWindow::init()
{
    // A trigger left by a case that stopped before cleanup would refuse or hold the inserts below,
    // so it is dropped first.
    TestDb::exec({"drop trigger if exists CHAMCONG_THU"});
    // TestDb::clear and TestDb::exec report success as an empty text, which is why every call is
    // compared with QString().
    QCOMPARE(TestDb::clear({"CHAMCONG", "NHAN_VIEN", "KY", "CHUC_VU", "PHONG_BAN"}), QString());
    QStringList ky;
    for (int id = 12; id <= 27; ++id) {
        // The added 12 * 3 keeps the dividend positive for ids below 14, where C++ division and
        // remainder would turn negative. For id 16, 38 % 12 + 1 gives month 3 and 2017 + 38 / 12 -
        // 3 gives 2017. Id 12 gives November 2016, and id 27 gives February 2018.
        const int thang = (id - 14 + 12 * 3) % 12 + 1;
        const int nam = 2017 + (id - 14 + 12 * 3) / 12 - 3;
        ky << QStringLiteral("(%1, %2, %3, 'Tháng %3/%2')").arg(id).arg(nam).arg(thang);
    }
    // NV00003 has resigned and NV00004 belongs to PB00002. NV00001 and NV00002 get period 15 rows
    // with different balances, so a row created for March can be traced to its own employee.
    QCOMPARE(TestDb::exec({"insert into KY (KYID, NAM, THANG, DIEN_GIAI) values " + ky.join(','),
                           "insert into CHUC_VU (CHUCVUID, TEN_CHUC_VU) values (3, 'Nhân viên')",
                           "insert into PHONG_BAN (PHONGBANID, TEN_PHONG_BAN) values ('PB00001', 'Phòng Một'), "
                           "('PB00002', 'Phòng Hai')",
                           "insert into NHAN_VIEN (NHANVIENID, HO_VA_TEN, PHONGBANID, CHUCVUID, NGAY_VAO, DA_NGHI) "
                           "values ('NV00001', 'An', 'PB00001', 3, '2015-03-10', 0), "
                           "('NV00002', 'Bình', 'PB00001', 3, '2015-04-10', 0), "
                           "('NV00003', 'Châu', 'PB00001', 3, '2015-05-10', 1), "
                           "('NV00004', 'Dung', 'PB00002', 3, '2016-12-20', 0)",
                           // Different balances carried from February.
                           "insert into CHAMCONG (NHANVIENID, KYID, NGAY_NGHI_CUA_THANG, NGAY_NGHI_THEO_TN, "
                           "NGAY_NGHI_CHUYEN_NAM_TRUOC, NGAY_NGHI_CON_LAI) values ('NV00001', 15, 2, 0, 0, 2), "
                           "('NV00002', 15, 5, 1, 0, 6)"}),
             QString());
    // These are globals the windows read; they are set on every init because
    // deleteActionAfterConstruction and writesUnderTheLock change kyHienTai.
    namHienTai = 2017;
    kyHienTai = kKyHienTai;
    // No right keys; both departments are on the attendance list.
    datQuyen({});
    // The lock is open on the 15th (for the current period).
    g_homNay = QDate(2017, 3, 15);
    KhoaChamCong::homNay = &homNayThu;
}

void TestAttendanceWindow::cleanup()
{
    KhoaChamCong::homNay = &QDate::currentDate;
    // The rename undoes startSkipsFailedCarryOver when it stopped between its two renames; with if
    // exists it does nothing otherwise.
    TestDb::exec({"drop trigger if exists CHAMCONG_THU",
                  "alter table NHAN_VIEN rename column if exists NGAY_VAO_TAM to NGAY_VAO"});
    danhSachQuyen.reset();
}

void TestAttendanceWindow::periodList()
{
    // napDanhSachKy offers ids 13 to 26 for 2017. Periods 12 and 27 are in KY but are left out.
    QSqlQueryModel m;
    napDanhSachKy(&m, 2017);
    QStringList ky;
    for (int i = 0; i < m.rowCount(); ++i)
        ky << m.index(i, 1).data().toString();
    ky.sort();
    QCOMPARE(ky.join(','), QString("13,14,15,16,17,18,19,20,21,22,23,24,25,26"));
    // A combo shows column 0, so the user sees the description, while chonKy and kyDangChon work
    // on the id in column 1.
    QCOMPARE(m.record().fieldName(0), QString("DIEN_GIAI"));
    QComboBox combo;
    combo.setModel(&m);
    const int row = chonKy(&combo, 20);
    QCOMPARE(m.index(row, 1).data().toInt(), 20);
    QCOMPARE(kyDangChon(&combo), 20);
    // An id that is not listed returns -1 and leaves the combo with no selection, which kyDangChon
    // reports as -1.
    QCOMPARE(chonKy(&combo, 27), -1);
    QCOMPARE(combo.currentIndex(), -1);
    QCOMPARE(kyDangChon(&combo), -1);
}

// "Xử lý thô", "Xóa DL" and the row delete follow the period (not before the
// current one) and the lock (the pay right, or the current period up to the
// 29th).
void TestAttendanceWindow::enabledStates_data()
{
    QTest::addColumn<bool>("quyenLuong");
    QTest::addColumn<int>("ky");
    QTest::addColumn<int>("ngay");
    QTest::addColumn<bool>("batDuoc");
    // An earlier period stays locked even with the pay right. A later period opens only with the
    // pay right. The current period follows the day of the month unless the pay right is held.
    QTest::newRow("earlier") << false << 15 << 15 << false;
    QTest::newRow("earlier, pay right") << true << 13 << 15 << false;
    QTest::newRow("current") << false << kKyHienTai << 15 << true;
    QTest::newRow("current, 29th") << false << kKyHienTai << 29 << true;
    QTest::newRow("current, 30th") << false << kKyHienTai << 30 << false;
    QTest::newRow("later") << false << 20 << 15 << false;
    QTest::newRow("later, pay right") << true << 26 << 15 << true;
    QTest::newRow("current, pay right, 31st") << true << kKyHienTai << 31 << true;
}

void TestAttendanceWindow::enabledStates()
{
    QFETCH(bool, quyenLuong);
    QFETCH(int, ky);
    QFETCH(int, ngay);
    QFETCH(bool, batDuoc);
    // xemTinhLuong is the pay right the lock reads.
    datQuyen(quyenLuong ? QStringList{"xemTinhLuong"} : QStringList{});
    // The day is set before the form is built and before the period is chosen.
    g_homNay = QDate(2017, 3, ngay);
    FormChamCong f;
    chonKy(con<QComboBox>(&f, "comboBoxKy"), ky);
    QCOMPARE(kyDangChon(con<QComboBox>(&f, "comboBoxKy")), ky);
    QCOMPARE(con<QPushButton>(&f, "pushButtonXuLyTho")->isEnabled(), batDuoc);
    QCOMPARE(con<QPushButton>(&f, "pushButtonXoaDuLieuChamCong")->isEnabled(), batDuoc);
    // The row delete is a QAction reached through xoaAction and follows the same rule as the two
    // buttons.
    QCOMPARE(f.xoaAction()->isEnabled(), batDuoc);
}

void TestAttendanceWindow::deleteActionAfterConstruction()
{
    {
        datQuyen({"xemTinhLuong"});
        FormChamCong f;
        // With the pay right, the delete action is on and both the department delete and the
        // pushButtonInDanhSachGao print are shown.
        QVERIFY(f.xoaAction()->isEnabled());
        QVERIFY(!con<QPushButton>(&f, "pushButtonXoaDuLieuChamCong")->isHidden());
        QVERIFY(!con<QPushButton>(&f, "pushButtonInDanhSachGao")->isHidden());
    }
    {
        datQuyen({});
        FormChamCong f;
        // homNay is homNayThu from init and returns the 15th, so the action is expected to be on.
        // Writing the check against homNay keeps it tied to whatever day init sets.
        QCOMPARE(f.xoaAction()->isEnabled(), KhoaChamCong::homNay().day() <= 29);
        QVERIFY(con<QPushButton>(&f, "pushButtonXoaDuLieuChamCong")->isHidden());
        QVERIFY(con<QPushButton>(&f, "pushButtonIndanHCOm")->isHidden());
        QVERIFY(!con<QPushButton>(&f, "pushButtonXemNgayNghi")->isEnabled());
    }
    {
        // The current period is not offered: no selection, empty list, locked.
        kyHienTai = 27;
        // kyHienTai 27 lies outside the periods listed for namHienTai 2017, so the combo opens
        // with nothing chosen.
        FormChamCong f;
        QCOMPARE(con<QComboBox>(&f, "comboBoxKy")->currentIndex(), -1);
        QCOMPARE(f.danhSach()->rowCount(), 0);
        QVERIFY(!f.xoaAction()->isEnabled());
    }
}

void TestAttendanceWindow::startCreatesOwnBalances()
{
    // The form opens on the current period and, with the default rights, on PB00001.
    FormChamCong f;
    QCOMPARE(kyDangChon(con<QComboBox>(&f, "comboBoxKy")), kKyHienTai);
    // 24.5 must reach the SO_NGAY_QUY_DINH of every new row, which is checked below.
    con<QDoubleSpinBox>(&f, "doubleSpinBoxNgayCongQuiDinh")->setValue(24.5);
    NoticeRecorder rec;
    // Only working employees of the shown department get rows: NV00001 and NV00002.
    con<QPushButton>(&f, "pushButtonXuLyTho")->click();
    QCOMPARE(rec.texts(), QStringList());
    QCOMPARE(soDong(QStringLiteral("KYID = 16")), 2);
    QVERIFY(cot("NV00003", kKyHienTai, "KYID").isNull()); // resigned
    QVERIFY(cot("NV00004", kKyHienTai, "KYID").isNull()); // other department
    const double conLai1 = cot("NV00001", kKyHienTai, "NGAY_NGHI_CON_LAI").toDouble();
    const double conLai2 = cot("NV00002", kKyHienTai, "NGAY_NGHI_CON_LAI").toDouble();
    QVERIFY2(conLai1 != conLai2, qPrintable(QString("%1 %2").arg(conLai1).arg(conLai2)));
    // Each row is the employee's own carry-over.
    ChamCong c(kKyHienTai);
    for (const QString nv : {"NV00001", "NV00002"}) {
        // The expected values come from the same ChamCong calls, one employee at a time.
        // xoaSoDuNghi clears the previous employee's balances so they don't leak into the next.
        c.xoaSoDuNghi();
        QVERIFY(c.tinhNgayNghi(nv));
        c.taoCongMacDinh();
        c.soNgayQuiDinh = 24.5;
        c.tinhToan();
        // toFloat matches the float member, so double rounding doesn't spoil the comparison.
        QCOMPARE(cot(nv, kKyHienTai, "NGAY_NGHI_CON_LAI").toFloat(), c.ngayNghiConLai);
        QCOMPARE(cot(nv, kKyHienTai, "M_NGAY_NGHI_CUA_THANG").toFloat(), c.ngayThuong);
        QCOMPARE(cot(nv, kKyHienTai, "DUOC_HUONG_PHIEU_GAO").toInt(), 1);
        QCOMPARE(cot(nv, kKyHienTai, "SO_NGAY_QUY_DINH").toDouble(), 24.5);
        QCOMPARE(cot(nv, kKyHienTai, "DA_CHAM").toInt(), 0);
    }
    // The list is reloaded after the run.
    QCOMPARE(cotMot(f.danhSach()), QStringList({"NV00001", "NV00002"}));
    // A second run creates nothing.
    con<QPushButton>(&f, "pushButtonXuLyTho")->click();
    QCOMPARE(rec.count(), 0);
    QCOMPARE(soDong(QStringLiteral("KYID = 16")), 2);
}

void TestAttendanceWindow::startSkipsFailedCarryOver()
{
    // A new employee's carry-over reads the joining date; make that fail.
    QCOMPARE(TestDb::exec({"insert into NHAN_VIEN (NHANVIENID, HO_VA_TEN, PHONGBANID, CHUCVUID, NGAY_VAO) values "
                           "('NV00005', 'Em', 'PB00001', 3, '2017-01-05')",
                           "alter table NHAN_VIEN rename column NGAY_VAO to NGAY_VAO_TAM"}),
             QString());
    FormChamCong f;
    NoticeRecorder rec;
    // The failed employee is skipped and the run goes on: the two others are created, and the last
    // notice names only NV00005.
    con<QPushButton>(&f, "pushButtonXuLyTho")->click();
    QVERIFY(cot("NV00005", kKyHienTai, "KYID").isNull());
    QCOMPARE(soDong(QStringLiteral("KYID = 16")), 2);
    QVERIFY(!rec.notices.isEmpty());
    QVERIFY(rec.notices.last().text.contains("NV00005"));
    QVERIFY(!rec.notices.last().text.contains("NV00001"));
    // A later run creates it.
    QCOMPARE(TestDb::exec({"alter table NHAN_VIEN rename column NGAY_VAO_TAM to NGAY_VAO"}), QString());
    rec.clear();
    // With the column restored, a fresh run creates the missing row and raises no notice, so the
    // earlier skip left nothing that blocks a retry.
    con<QPushButton>(&f, "pushButtonXuLyTho")->click();
    QCOMPARE(rec.count(), 0);
    QCOMPARE(cot("NV00005", kKyHienTai, "KYID").toInt(), kKyHienTai);
}

void TestAttendanceWindow::startSkipsDuplicateAndStopsOnOtherFailure()
{
    // The trigger raises a duplicate-key refusal (MySQL error 1062) for NV00002 alone, as if its
    // row already existed.
    QCOMPARE(TestDb::exec({"insert into NHAN_VIEN (NHANVIENID, HO_VA_TEN, PHONGBANID, CHUCVUID, NGAY_VAO) values "
                           "('NV00005', 'Em', 'PB00001', 3, '2017-01-05')",
                           "create trigger CHAMCONG_THU before insert on CHAMCONG for each row "
                           "if NEW.NHANVIENID = 'NV00002' then signal sqlstate '23000' set MYSQL_ERRNO = 1062, "
                           "MESSAGE_TEXT = 'Duplicate entry for key PRIMARY'; end if"}),
             QString());
    FormChamCong f;
    NoticeRecorder rec;
    // A duplicate counts as already done: no notice, no row for NV00002, and NV00005 after it
    // still created, which gives two rows with NV00001.
    con<QPushButton>(&f, "pushButtonXuLyTho")->click();
    QCOMPARE(rec.texts(), QStringList());
    QCOMPARE(soDong(QStringLiteral("KYID = 16")), 2);
    QVERIFY(cot("NV00002", kKyHienTai, "KYID").isNull());
    QCOMPARE(cot("NV00005", kKyHienTai, "KYID").toInt(), kKyHienTai);

    // Any other refusal stops the run with the message.
    QCOMPARE(TestDb::exec({"drop trigger CHAMCONG_THU",
                           "create trigger CHAMCONG_THU before insert on CHAMCONG for each row "
                           "signal sqlstate '45000' set MESSAGE_TEXT = 'tu choi'",
                           "delete from CHAMCONG where KYID = 16"}),
             QString());
    // The period is emptied and every insert is refused. The first refusal ends the run with the
    // general box, whose title (the part before | in texts()) is empty, and no row is left.
    con<QPushButton>(&f, "pushButtonXuLyTho")->click();
    QCOMPARE(rec.texts(), QStringList({"|Da xay ra loi khong kiem soat. Xin thu lai"}));
    QCOMPARE(soDong(QStringLiteral("KYID = 16")), 0);
}

// The session killed as the second employee's row is inserted: the run
// stops there, tries no employee after it, and says in one box, in the
// clerk's words, which employees it left without a row; the next run
// creates them.
void TestAttendanceWindow::startStopsAtLostConnection()
{
    // KillWhileHolding::waitHere() is spliced into the trigger body. It fires when exactly one row
    // of period 16 already exists, that is, on the run's second insert.
    QCOMPARE(TestDb::exec({"insert into NHAN_VIEN (NHANVIENID, HO_VA_TEN, PHONGBANID, CHUCVUID, NGAY_VAO) values "
                           "('NV00005', 'Em', 'PB00001', 3, '2017-01-05')",
                           QStringLiteral("create trigger CHAMCONG_THU before insert on CHAMCONG for each row begin "
                                          "if (select count(*) from CHAMCONG where KYID = 16) = 1 then %1 end if; end")
                               .arg(KillWhileHolding::waitHere())}),
             QString());
    FormChamCong f;
    NoticeRecorder rec;
    {
        KillWhileHolding giet;
        // The holder kills the session while the trigger holds that insert; killed() reports
        // whether the kill happened, and error() says why not.
        con<QPushButton>(&f, "pushButtonXuLyTho")->click();
        QVERIFY2(giet.killed(), qPrintable(QStringLiteral("the session was not killed: ") + giet.error()));
    }
    // Only the first insert landed, and the whole run raised one notice, titled with the button's
    // name.
    QCOMPARE(soDong(QStringLiteral("KYID = 16")), 1);
    QCOMPARE(rec.count(), 1);
    QCOMPARE(rec.lastTitle(), QStringLiteral("Xử lý thô"));
    const QString dau = QStringLiteral("Mất kết nối với máy chủ cơ sở dữ liệu, chưa tạo được chấm công cho "
                                       "(2 nhân viên): ");
    QVERIFY2(rec.lastText().startsWith(dau), qPrintable(rec.lastText()));
    // Named: the two without a row.
    for (const char *nv : {"NV00001", "NV00002", "NV00005"})
        QCOMPARE(rec.lastText().contains(QLatin1String(nv)), cot(QLatin1String(nv), kKyHienTai, "KYID").isNull());
    // No English driver text reaches the clerk's box.
    QCOMPARE(rec.driverEnglish(), QStringList());

    QCOMPARE(TestDb::exec({"drop trigger CHAMCONG_THU"}), QString());
    // With the trigger gone, the next run fills in the two missing rows (three in all) and adds no
    // notice.
    con<QPushButton>(&f, "pushButtonXuLyTho")->click();
    QCOMPARE(rec.count(), 1);
    QCOMPARE(soDong(QStringLiteral("KYID = 16")), 3);
}

void TestAttendanceWindow::listByPeriodAndDepartment()
{
    // Three rows in period 16 across both departments, plus one in period 17 for NV00004. DA_CHAM
    // 1 on NV00002 gives the list both lamp states.
    themDong("NV00001", kKyHienTai);
    themDong("NV00002", kKyHienTai);
    themDong("NV00004", kKyHienTai);
    themDong("NV00004", 17);
    QCOMPARE(TestDb::exec({"update CHAMCONG set DA_CHAM = 1 where NHANVIENID = 'NV00002'"}), QString());
    FormChamCong f;
    auto *phong = con<QComboBox>(&f, "comboBoxPhongBan");
    // With the default rights, the department combo opens on PB00001, whose item data is its id.
    QCOMPARE(phong->currentData().toString(), QString("PB00001"));
    QCOMPARE(cotMot(f.danhSach()), QStringList({"NV00001", "NV00002"}));
    QCOMPARE(f.danhSach()->headerData(2, Qt::Horizontal).toString(), QString("Họ và tên nhân viên"));
    // The headers at 2 and 26 pin the column order of the list at both ends.
    QCOMPARE(f.danhSach()->headerData(26, Qt::Horizontal).toString(), QString("Số ngày quy định"));
    // The lamps: green for 0, yellow for 1.
    auto *view = con<QTableView>(&f, "tableViewdanhSach");
    for (int i = 0; i < view->model()->rowCount(); ++i)
        QVERIFY(!view->model()->index(i, 0).data(Qt::DecorationRole).value<QIcon>().isNull());

    // Index 1 is PB00002, so only NV00004's period 16 row shows.
    phong->setCurrentIndex(1);
    QCOMPARE(cotMot(f.danhSach()), QStringList({"NV00004"}));
    con<QCheckBox>(&f, "checkBoxTheoPhong")->setChecked(true);
    QVERIFY(phong->isEnabled());
    QCOMPARE(cotMot(f.danhSach()), QStringList({"NV00004"}));
    // Period 17 shows NV00004's second row with a value in column 6. Period 15 holds only
    // PB00001's February rows and so shows nothing for PB00002.
    chonKy(con<QComboBox>(&f, "comboBoxKy"), 17);
    QCOMPARE(f.danhSach()->rowCount(), 1);
    QCOMPARE(f.danhSach()->index(0, 6).data().isNull(), false);
    chonKy(con<QComboBox>(&f, "comboBoxKy"), 15);
    QCOMPARE(f.danhSach()->rowCount(), 0);
    // Unticking reloads nothing.
    chonKy(con<QComboBox>(&f, "comboBoxKy"), kKyHienTai);
    // The rows are removed behind the form's back. The row still shown after unticking proves that
    // unticking did not reload; the refresh button does.
    TestDb::exec({"delete from CHAMCONG where NHANVIENID = 'NV00004'"});
    con<QCheckBox>(&f, "checkBoxTheoPhong")->setChecked(false);
    QCOMPARE(f.danhSach()->rowCount(), 1);
    con<QPushButton>(&f, "pushButtonlamMoi")->click();
    QCOMPARE(f.danhSach()->rowCount(), 0);
}

void TestAttendanceWindow::departmentKeyWithQuote()
{
    themDong("NV00001", kKyHienTai);
    // The user's only department is a key holding a quote and SQL text. With the pay right, the
    // form works on that key.
    datQuyen({"xemTinhLuong"}, QJsonObject{{"PB' or '1'='1", "Sửa tay"}});
    FormChamCong f;
    // Read as SQL, the key would match every row. The empty lists, and the unchanged count of
    // three after start and delete (NV00001's row plus the two February rows), show it is compared
    // as a plain value.
    QCOMPARE(f.danhSach()->rowCount(), 0);
    con<QCheckBox>(&f, "checkBoxTheoPhong")->setChecked(true);
    QCOMPARE(f.danhSach()->rowCount(), 0);
    NoticeRecorder rec;
    con<QPushButton>(&f, "pushButtonXuLyTho")->click();
    QCOMPARE(soDong(), 3);
    con<QPushButton>(&f, "pushButtonXoaDuLieuChamCong")->click();
    QCOMPARE(soDong(), 3);
    QCOMPARE(rec.count(), 1); // the confirmation only
}

void TestAttendanceWindow::deletes()
{
    // Six rows in all: three in period 16 across both departments, NV00001's row in 17, and the
    // two February rows from init.
    themDong("NV00001", kKyHienTai);
    themDong("NV00002", kKyHienTai);
    themDong("NV00004", kKyHienTai);
    themDong("NV00001", 17);
    datQuyen({"xemTinhLuong"});
    FormChamCong f;
    auto *view = con<QTableView>(&f, "tableViewdanhSach");
    int dong = -1;
    for (int i = 0; i < f.danhSach()->rowCount(); ++i)
        if (f.danhSach()->index(i, 1).data().toString() == QLatin1String("NV00002"))
            dong = i;
    QVERIFY(dong >= 0);
    // The row delete acts on the current row, here NV00002's.
    view->setCurrentIndex(view->model()->index(dong, 2));

    NoticeRecorder rec;
    rec.answers << 1; // "Không"
    // The first confirmation is answered "Không", so nothing is deleted. The second finds no
    // queued answer and, as the count of five shows, goes through.
    f.xoaAction()->trigger();
    QCOMPARE(soDong(), 6);
    f.xoaAction()->trigger();
    QCOMPARE(rec.notices.last().customButtons, QStringList({"Đồng ý xóa!", "Không"}));
    QCOMPARE(soDong(), 5);
    QVERIFY(cot("NV00002", kKyHienTai, "KYID").isNull());
    QCOMPARE(cotMot(f.danhSach()), QStringList({"NV00001"}));

    // NV00002 is put back so the department delete has two PB00001 rows to remove.
    themDong("NV00002", kKyHienTai);
    con<QPushButton>(&f, "pushButtonXoaDuLieuChamCong")->click();
    QCOMPARE(rec.notices.last().text, QString("Bạn có chắc xóa dữ liệu chấm công tháng này để làm lại không?"));
    // Only the shown department's rows of the shown period go. NV00004 of PB00002 and NV00001's
    // period 17 row stay, and the list empties.
    QCOMPARE(soDong(QStringLiteral("KYID = 16")), 1);
    QCOMPARE(cot("NV00004", kKyHienTai, "KYID").toInt(), kKyHienTai);
    QCOMPARE(cot("NV00001", 17, "KYID").toInt(), 17);
    QCOMPARE(f.danhSach()->rowCount(), 0);
}

void TestAttendanceWindow::exportAndImport()
{
    {
        datQuyen({"xemTinhLuong"});
        FormChamCong f;
        // With the pay right, the export's department is 99999 rather than the combo's.
        QCOMPARE(f.phongBanXuat(), QString("99999"));
        // Not locked: the import's own failure is shown.
        chonKy(con<QComboBox>(&f, "comboBoxKy"), 13);
        NoticeRecorder rec;
        f.nhapTuFile(QStringLiteral("/nonexistent/cong.xlsx"));
        QCOMPARE(rec.count(), 1);
        QVERIFY(rec.notices.first().text.contains("cong.xlsx"));
        // An export that cannot be written says so; a cancelled one is quiet.
        rec.clear();
        // A path in a missing directory cannot be written, so one notice titled Xuất Excel names
        // the path. An empty path, as a cancelled save gives, adds nothing.
        f.xuatFile(QStringLiteral("/nonexistent/xuat_cong.xlsx"));
        QCOMPARE(rec.count(), 1);
        QCOMPARE(rec.lastTitle(), QStringLiteral("Xuất Excel"));
        QVERIFY(rec.lastText().contains("/nonexistent/xuat_cong.xlsx"));
        f.xuatFile(QString());
        QCOMPARE(rec.count(), 1);
    }
    {
        datQuyen({});
        FormChamCong f;
        con<QComboBox>(&f, "comboBoxPhongBan")->setCurrentIndex(1);
        // Without the pay right, the export follows the combo, so index 1 gives PB00002.
        QCOMPARE(f.phongBanXuat(), QString("PB00002"));
        // Period 17 lies after the current one, which locks it without the pay right.
        chonKy(con<QComboBox>(&f, "comboBoxKy"), 17);
        NoticeRecorder rec;
        // The button and a direct nhapTuFile call are both refused with the same box before any
        // file is chosen. No dialog closer is installed, so a file dialog here would wait for a
        // user.
        con<QPushButton>(&f, "pushButtonExcelImport")->click();
        f.nhapTuFile(QStringLiteral("/nonexistent/cong.xlsx"));
        const QString khoa = QStringLiteral("Đã chốt|Bạn không thể sửa được thông tin chấm công nữa. Bạn hãy "
                                            "liên hệ trưởng phòng nhân sự để giúp đỡ");
        QCOMPARE(rec.texts(), QStringList({khoa, khoa}));
    }
}

void TestAttendanceWindow::prints()
{
    // xemTinhLuong shows the window's print buttons, and xemnpconlai lets the leave dialog list
    // its rows.
    datQuyen({"xemTinhLuong", "xemnpconlai"});
    // Records each report the three buttons run, in order, so the calls can be checked after the
    // windows are gone.
    LimeReport::ReportRecorder rec;
    NoticeRecorder notices;
    {
        FormChamCong f;
        chonKy(con<QComboBox>(&f, "comboBoxKy"), 17);
        con<QPushButton>(&f, "pushButtonInDanhSachGao")->click();
        con<QPushButton>(&f, "pushButtonIndanHCOm")->click();
    }
    {
        DialogXemNgayNghiConLai d(QStringLiteral("PB00001"));
        chonKy(con<QComboBox>(&d, "comboBoxKy"), 18);
        d.findChild<QToolButton *>("toolButtonin")->click();
    }
    // Each report receives kyid as an int rather than text. The leave dialog also passes
    // phongbanid as the int 99999.
    QCOMPARE(rec.calls().size(), 3);
    QCOMPARE(rec.calls().at(0).templateName(), QString("bc_danh_sach_phieu_gao.lrxml"));
    QCOMPARE(rec.calls().at(0).showProgress, false);
    QCOMPARE(rec.calls().at(1).templateName(), QString("bc_thanh_toan_tien_com.lrxml"));
    QCOMPARE(rec.calls().at(1).showProgress, true);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(rec.calls().at(i).variables.value("kyid").type(), QVariant::Int);
        QCOMPARE(rec.calls().at(i).variables.value("kyid").toInt(), 17);
    }
    QCOMPARE(rec.calls().at(2).templateName(), QString("xem_ngay_nghi.lrxml"));
    QCOMPARE(rec.calls().at(2).showProgress, true);
    QCOMPARE(rec.calls().at(2).variables.value("kyid").type(), QVariant::Int);
    QCOMPARE(rec.calls().at(2).variables.value("kyid").toInt(), 18);
    QCOMPARE(rec.calls().at(2).variables.value("phongbanid").type(), QVariant::Int);
    QCOMPARE(rec.calls().at(2).variables.value("phongbanid").toInt(), 99999);
    // The template is read from the reports directory.
    QVERIFY(rec.calls().at(0).fileName.endsWith("/reports/bc_danh_sach_phieu_gao.lrxml"));
}

void TestAttendanceWindow::leaveList()
{
    datQuyen({"xemnpconlai"});
    // NV00001 and NV00004 get rows in period 16; NV00002 has a row only in period 17.
    themDong("NV00001", kKyHienTai);
    themDong("NV00004", kKyHienTai);
    themDong("NV00002", 17);
    // NV00001's three parts add to 1 + 2 + 0.5 = 3.5 under Tồn. NV00004's null part makes its
    // total null rather than a partial sum.
    QCOMPARE(TestDb::exec({"update CHAMCONG set M_NGAY_NGHI_CUA_THANG = 1, M_NGAY_NGHI_THEO_TN = 2, "
                           "M_NGAY_NGHI_CHUYEN_NAM_TRUOC = 0.5 where NHANVIENID = 'NV00001'",
                           "update CHAMCONG set M_NGAY_NGHI_THEO_TN = NULL where NHANVIENID = 'NV00004'"}),
             QString());
    {
        DialogXemNgayNghiConLai d(QStringLiteral("99999"));
        QCOMPARE(d.windowTitle(), QString("Xem ngày nghỉ"));
        QCOMPARE(d.size(), QSize(529, 300));
        QSqlQueryModel *m = d.danhSach();
        QCOMPARE(m->rowCount(), 2);
        QCOMPARE(m->headerData(2, Qt::Horizontal).toString(), QString("Tồn"));
        for (int i = 0; i < 2; ++i) {
            if (m->index(i, 0).data().toString() == QLatin1String("NV00001"))
                QCOMPARE(m->index(i, 2).data().toDouble(), 3.5);
            else
                QVERIFY(m->index(i, 2).data().isNull());
        }
        // The period change follows the combo.
        chonKy(con<QComboBox>(&d, "comboBoxKy"), 17);
        // After the combo change, the same model holds period 17's single row.
        QCOMPARE(m->rowCount(), 1);
        QCOMPARE(m->index(0, 0).data().toString(), QString("NV00002"));
    }
    {
        // A department id narrows the list: PB00001 has only NV00001 in period 16.
        DialogXemNgayNghiConLai d(QStringLiteral("PB00001"));
        QCOMPARE(d.danhSach()->rowCount(), 1);
        QCOMPARE(d.danhSach()->index(0, 0).data().toString(), QString("NV00001"));
    }
}

void TestAttendanceWindow::leaveEdit()
{
    datQuyen({"xemnpconlai", "suangayphep"});
    themDong("NV00001", kKyHienTai);
    // DA_CHAM 1 and a start balance of 1 give the correction something to change and something to
    // reset.
    QCOMPARE(TestDb::exec({"update CHAMCONG set DA_CHAM = 1, M_NGAY_NGHI_CUA_THANG = 1"}), QString());
    const double conLaiTruoc = cot("NV00001", kKyHienTai, "NGAY_NGHI_CON_LAI").toDouble();
    DialogXemNgayNghiConLai d(QStringLiteral("99999"));
    QVERIFY(d.suaAction()->isEnabled());
    QVERIFY(d.suaNgayNghi("NV00001", kKyHienTai, 3.5));
    QCOMPARE(cot("NV00001", kKyHienTai, "M_NGAY_NGHI_CUA_THANG").toDouble(), 3.5);
    QCOMPARE(cot("NV00001", kKyHienTai, "DA_CHAM").toInt(), 0);
    // The row is recomputed from the new start balance.
    ChamCong c(kKyHienTai);
    QVERIFY(c.layChamCong("NV00001", kKyHienTai));
    c.tinhToan();
    QCOMPARE(cot("NV00001", kKyHienTai, "NGAY_NGHI_CON_LAI").toFloat(), c.ngayNghiConLai);
    QVERIFY(c.ngayNghiConLai != float(conLaiTruoc));
    // Column 3 of the dialog's list shows the new start balance once the edit returns.
    QCOMPARE(d.danhSach()->index(0, 3).data().toDouble(), 3.5);
}

void TestAttendanceWindow::leaveEditAllOrNothing()
{
    datQuyen({"xemnpconlai", "suangayphep"});
    themDong("NV00001", kKyHienTai);
    // <=> treats two nulls as equal, so any update that leaves the start balance alone, as the
    // recompute does, is refused, while the correction's own update passes.
    QCOMPARE(TestDb::exec({"update CHAMCONG set DA_CHAM = 1, M_NGAY_NGHI_CUA_THANG = 1",
                           // The recompute's update (which leaves the M_ columns) is refused.
                           "create trigger CHAMCONG_THU before update on CHAMCONG for each row "
                           "if NEW.M_NGAY_NGHI_CUA_THANG <=> OLD.M_NGAY_NGHI_CUA_THANG then "
                           "signal sqlstate '45000' set MESSAGE_TEXT = 'tu choi'; end if"}),
             QString());
    DialogXemNgayNghiConLai d(QStringLiteral("99999"));
    // The correction fails and both columns keep their old values, so the first update is not left
    // behind when the second is refused.
    QVERIFY(!d.suaNgayNghi("NV00001", kKyHienTai, 4));
    QCOMPARE(cot("NV00001", kKyHienTai, "M_NGAY_NGHI_CUA_THANG").toDouble(), 1.0);
    QCOMPARE(cot("NV00001", kKyHienTai, "DA_CHAM").toInt(), 1);
}

void TestAttendanceWindow::leaveRights()
{
    themDong("NV00001", kKyHienTai);
    {
        datQuyen({"xemnpconlai"});
        DialogXemNgayNghiConLai d(QStringLiteral("99999"));
        // With only the view right, the edit action is off. QAction::trigger does nothing on a
        // disabled action, so the single notice comes from suaNgayNghi's own check.
        QVERIFY(!d.suaAction()->isEnabled());
        NoticeRecorder rec;
        d.suaAction()->trigger();
        QVERIFY(!d.suaNgayNghi("NV00001", kKyHienTai, 4));
        // Even when triggered, the edit checks the right again.
        QCOMPARE(rec.count(), 1);
        QCOMPARE(rec.notices.first().title, QString("Không có quyền"));
        QCOMPARE(cot("NV00001", kKyHienTai, "M_NGAY_NGHI_CUA_THANG").toDouble(), 1.0);
    }
    {
        // The right and an open period, but the employee's department is
        // not on the user's attendance list: refused, nothing written.
        themDong("NV00004", kKyHienTai);
        // PB00002 is left off the list, which puts NV00004 outside the user's departments.
        datQuyen({"xemnpconlai", "suangayphep"}, QJsonObject{{"PB00001", "Phòng Một"}});
        DialogXemNgayNghiConLai d(QStringLiteral("99999"));
        NoticeRecorder rec;
        QVERIFY(!d.suaNgayNghi("NV00004", kKyHienTai, 4));
        QCOMPARE(rec.count(), 1);
        QCOMPARE(rec.notices.first().title, QString("Không có quyền"));
        QCOMPARE(cot("NV00004", kKyHienTai, "M_NGAY_NGHI_CUA_THANG").toDouble(), 1.0);
        // From the row menu too, before the number is asked.
        auto *view = con<QTableView>(&d, "tableView");
        int dong = -1;
        for (int i = 0; i < d.danhSach()->rowCount(); ++i)
            if (d.danhSach()->index(i, 0).data().toString() == QLatin1String("NV00004"))
                dong = i;
        QVERIFY(dong >= 0);
        view->setCurrentIndex(view->model()->index(dong, 1));
        // DialogCloser records every dialog opened; an empty record shows the number prompt never
        // appeared.
        DialogCloser prompt;
        d.suaAction()->trigger();
        QCOMPARE(prompt.dialogs, QStringList());
        QCOMPARE(rec.count(), 2);
        QCOMPARE(rec.notices.last().title, QString("Không có quyền"));
        QCOMPARE(cot("NV00004", kKyHienTai, "M_NGAY_NGHI_CUA_THANG").toDouble(), 1.0);
        // One of the user's own departments is corrected.
        QVERIFY(d.suaNgayNghi("NV00001", kKyHienTai, 4));
        // 4 replaces the 1 that themDong stored.
        QCOMPARE(cot("NV00001", kKyHienTai, "M_NGAY_NGHI_CUA_THANG").toDouble(), 4.0);
    }
    {
        // suangayphep without xemnpconlai: the dialog refuses as it opens, lists no rows and keeps
        // the edit off.
        datQuyen({"suangayphep"});
        NoticeRecorder rec;
        DialogXemNgayNghiConLai d(QStringLiteral("99999"));
        QCOMPARE(rec.count(), 1);
        QCOMPARE(rec.notices.first().title, QString("Không có quyền"));
        QCOMPARE(d.danhSach()->rowCount(), 0);
        QVERIFY(!d.suaAction()->isEnabled());
    }
}

// Every road that writes attendance checks, where it writes, the lock of the
// period and the user's right, refusing with its box and writing nothing;
// the window was opened with the lock open and the rights held, so the
// refusal is the road's own.
void TestAttendanceWindow::writesUnderTheLock_data()
{
    QTest::addColumn<QString>("duong");
    QTest::addColumn<QString>("quyen"); // "phong": the attendance list; "luong": and the pay right; "khong": neither
    QTest::addColumn<int>("ngay");
    QTest::addColumn<bool>("kyTruoc"); // the period written lies before the current one
    QTest::addColumn<QString>("ketQua"); // "ghi", or the title of the refusal
    // The cases appear in the order of the letters in each outcome string below.
    struct TinhHuong {
        const char *ten;
        const char *quyen;
        int ngay;
        bool kyTruoc;
    };
    // For example, start's "gccqg": the open case writes; the 30th and the earlier period are
    // refused as locked; no department is refused for the right; the pay right on the 30th writes.
    // The department delete's "qqcqg" is refused for the right on any day without the pay right.
    const TinhHuong cacTinhHuong[] = {{"open", "phong", 15, false},
                                      {"30th", "phong", 30, false},
                                      {"pay right, earlier period", "luong", 15, true},
                                      {"no department", "khong", 15, false},
                                      {"pay right, 30th", "luong", 30, false}};
    // Per road, the outcome of each case in that order: g writes, c "Đã
    // chốt", q "Không có quyền".
    const std::pair<const char *, const char *> ketQua[] = {
        {"import", "gcgqg"},
        {"start", "gccqg"},
        {"row delete", "gccqg"},
        {"department delete", "qqcqg"},
        {"detail save and close", "gcgqg"},
        {"detail step", "gcgqg"},
        {"leave correction", "gcgqg"},
        {"HR main window import", "gcgqg"},
    };
    // Turns each outcome letter into the ketQua value: "ghi", or the title of the refusal.
    const QMap<char, QString> yNghia{
        {'g', QStringLiteral("ghi")}, {'c', QStringLiteral("Đã chốt")}, {'q', QStringLiteral("Không có quyền")}};
    // Eight roads times five cases give forty rows named "road, case"; d.second[i] is the outcome
    // of case i.
    for (const auto &d : ketQua)
        for (int i = 0; i < 5; ++i) {
            const TinhHuong &t = cacTinhHuong[i];
            QTest::addRow("%s, %s", d.first, t.ten) << QString::fromLatin1(d.first) << QString::fromLatin1(t.quyen)
                                                    << t.ngay << t.kyTruoc << yNghia.value(d.second[i]);
        }
}

void TestAttendanceWindow::writesUnderTheLock()
{
    QFETCH(QString, duong);
    QFETCH(QString, quyen);
    QFETCH(int, ngay);
    QFETCH(bool, kyTruoc);
    QFETCH(QString, ketQua);
    // The workbooks are written into m_dir.
    QVERIFY(m_dir.isValid());
    // NV00001 and NV00002 have rows of the period, the new NV00005 none; the
    // HR main window's import fills period 8 (July 2016).
    QCOMPARE(TestDb::exec({"insert into KY (KYID, NAM, THANG, DIEN_GIAI) values (8, 2016, 7, 'Tháng 7/2016')",
                           "insert into NHAN_VIEN (NHANVIENID, HO_VA_TEN, PHONGBANID, CHUCVUID, NGAY_VAO, DA_NGHI) "
                           "values ('NV00005', 'Em', 'PB00001', 3, '2016-01-05', 0)"}),
             QString());
    // NV00001 also gets a period 8 row for the HR main window's import.
    themDong("NV00001", kKyHienTai);
    themDong("NV00002", kKyHienTai);
    themDong("NV00001", 8);
    // cotDau is 27 in the March 2017 workbook and 25 in the July 2016 one, each its period's
    // first-day column.
    const QString soCongKy = soCong(m_dir.path(), 3, 2017, 27);
    const QString soCongChinh = soCong(m_dir.path(), 7, 2016, 25);
    QVERIFY(!soCongKy.isEmpty() && !soCongChinh.isEmpty());

    // at throws when a row names a road the map lacks.
    const DuongGhiCong d = duongGhiCong(soCongKy, soCongChinh).at(duong);
    // For kyTruoc, the current period moves one past the road's, so the road writes a period
    // before the current one.
    kyHienTai = kyTruoc ? d.ky + 1 : d.ky;
    // The window is built with both leave rights, both departments and init's 15th, that is, with
    // the lock open and the rights held.
    datQuyen({"xemnpconlai", "suangayphep"});
    // The checksum is taken before the road runs; any write changes it.
    const QString truoc = bangCong();
    NoticeRecorder rec;
    int daCo = 0;
    // Runs once the road's window exists. "luong" adds the pay right, "khong" empties the
    // department list, and the day becomes the case's day. daCo marks where the write's notices
    // begin, so boxes raised while building the window are ignored.
    d.chay(d.ky, [&] {
        QStringList khoa{"xemnpconlai", "suangayphep"};
        if (quyen == QLatin1String("luong"))
            khoa << QStringLiteral("xemTinhLuong");
        if (quyen == QLatin1String("khong"))
            datQuyen(khoa, QJsonObject{});
        else
            datQuyen(khoa);
        g_homNay = QDate(2017, 3, ngay);
        daCo = rec.count();
    });
    // Only notices raised after the case took effect are judged.
    const QList<Notifier::Notice> thongBao = rec.notices.mid(daCo);
    QStringList tieuDe;
    for (const Notifier::Notice &n : thongBao)
        tieuDe << n.title;
    if (ketQua == QLatin1String("ghi")) {
        // A write must raise neither refusal and must change the table.
        QVERIFY2(!tieuDe.contains(QStringLiteral("Đã chốt")) && !tieuDe.contains(QStringLiteral("Không có quyền")),
                 qPrintable(rec.texts().join('\n')));
        QVERIFY(bangCong() != truoc);
    } else {
        // Refused before any question or file dialog.
        QCOMPARE(tieuDe, QStringList{ketQua});
        // The unchanged checksum shows nothing was written, either by the road or by any step
        // before its refusal.
        QCOMPARE(bangCong(), truoc);
    }
}

// QTEST_MAIN creates the application object that the forms and dialogs need.
QTEST_MAIN(TestAttendanceWindow)
#include "tst_attendance_window.moc"
