// The payroll window against the real database: the batch computation, the
// recomputation and deletion of one slip, the department deletion, the
// totals and the right that guards it.
#include "recordfixture.h"
#include "calendarstate.h"
#include "dataaccess.h"
#include "formquanlyluong.h"
#include "gridformat.h"
#include "kyluong.h"
#include "loginstate.h"
#include "noticerecorder.h"
#include "phieuluong.h"
#include "killwhileholding.h"
#include "testdb.h"

#include <dqreconnect.h>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QtTest>

namespace {

// Periods December 2023 (1) and January 2024 (2); the window lists 2024.
const int kKyTruoc = 1;
// The ids match the KY rows inserted by init().
const int kKy = 2;

// The condition is pasted into the SQL as written. The default "1" counts every slip, and -1 means
// the query failed or returned no row.
int soPhieu(const QString &where = QStringLiteral("1"))
{
    QSqlQuery q(QStringLiteral("select count(*) from PHIEU_LUONG where ") + where);
    return q.next() ? q.value(0).toInt() : -1;
}

// Reads one column of one slip by name; the name is pasted into the SQL. An invalid QVariant means
// there is no such slip or the query failed.
QVariant cot(const QString &nv, int ky, const QString &ten)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("select ") + ten + QStringLiteral(" from PHIEU_LUONG where NHANVIENID = ? and KYID = ?"));
    q.addBindValue(nv);
    q.addBindValue(ky);
    return q.exec() && q.next() ? q.value(0) : QVariant();
}

// A stored slip with a net pay and a hand-entered allowance.
void themPhieu(const QString &nv, int ky, int duocLanh, int pcKhac = 0)
{
    PhieuLuong p;
    p.nhanVienIdPhieu = nv;
    p.kyIdPhieu = ky;
    p.DUOC_LANH = duocLanh;
    p.PC_KHAC = pcKhac;
    p.THUONG_LE = pcKhac;
    QVERIFY(p.them());
}

// Makes the row keyed nv the grid's current row, which is the row tinhLai() and xoaMotPhieuLuong()
// act on. If no row matches, the current row stays as it was.
void chonDong(FormQuanLyLuong &f, const QString &nv)
{
    auto *view = TestFixture::con<QTableView>(&f, "tableView");
    for (int r = 0; r < f.danhSach()->rowCount(); ++r)
        if (f.danhSach()->index(r, 0).data().toString() == nv)
            view->setCurrentIndex(view->model()->index(r, 0));
}

// The closing hint appended to every batch failure summary checked below.
const QString kGoiY = QStringLiteral("\n\nBấm \"Tính lại lương\" để tính cho những nhân viên còn thiếu.");

// Refuses every slip insert for NV00004 with SQLSTATE 45000, so that one employee's insert fails
// on the server.
const char kTrigger[] = "create trigger PHIEU_LUONG_LOI before insert on PHIEU_LUONG for each row begin "
                        "if NEW.NHANVIENID = 'NV00004' then signal sqlstate '45000' set message_text = 'thu loi'; "
                        "end if; end";

} // namespace

class TestPayrollWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void batchComputesMissingSlips();
    void batchStopsAtFailedInsert();
    void recompute();
    void recomputeKeepsSlipWhenInsertFails();
    void departmentDeletion();
    void totals();
    void unlistedCurrentPeriod();
    void withoutRight();
    void batchReconnectsFirst();
    void batchStopsAtLostConnection();
    void batchSkipsRowHeldByAnotherUser();
    void slipPastItsRangeNotStored();
    void failureListShortened();
    void gridReadableAfterReconnect();
};

void TestPayrollWindow::initTestCase()
{
    TESTDB_REQUIRE();
    QVERIFY(TestDb::open().isOpen());
    namHienTai = 2024;
}

void TestPayrollWindow::init()
{
    QCOMPARE(TestDb::clear({"PHIEU_LUONG", "THUONG", "THUONG_LE", "TAM_UNG", "TAM_UNGD1", "CHAMCONG", "NHAN_VIEN",
                            "CHUC_VU", "PHONG_BAN", "KY"}),
             QString());
    // Three employees are in PB00001 and two in PB00002. All five have full attendance (26 of 26
    // days) in period 2, and NV00001 also has it in period 1. No slips exist until a test adds
    // them.
    QCOMPARE(TestDb::exec({"insert into KY (KYID, NAM, THANG, DIEN_GIAI) values (1, 2023, 12, 'T12/2023'), "
                           "(2, 2024, 1, 'T1/2024')",
                           "insert into PHONG_BAN (PHONGBANID, TEN_PHONG_BAN) values ('PB00001', 'Phòng Một'), "
                           "('PB00002', 'Phòng Hai')",
                           "insert into NHAN_VIEN (NHANVIENID, HO_VA_TEN, PHONGBANID, LUONG_CO_BAN, LUONG_THOI_GIAN) "
                           "values ('NV00001', 'An', 'PB00001', 5000000, 9000000), "
                           "('NV00002', 'Bình', 'PB00001', 5000000, 9000000), "
                           "('NV00003', 'Châu', 'PB00001', 5000000, 9000000), "
                           "('NV00004', 'Dung', 'PB00002', 5000000, 9000000), "
                           "('NV00005', 'Em', 'PB00002', 5000000, 9000000)",
                           "insert into CHAMCONG (NHANVIENID, KYID, TONG_SO_NGAY_CONG, SO_NGAY_QUY_DINH) values "
                           "('NV00001', 2, 26, 26), ('NV00002', 2, 26, 26), ('NV00003', 2, 26, 26), "
                           "('NV00004', 2, 26, 26), ('NV00005', 2, 26, 26), ('NV00001', 1, 26, 26)"}),
             QString());
    kyHienTai = kKy;
    // Only the viewing right is granted. withoutRight removes even that one.
    TestFixture::datQuyen({"xemTinhLuong"});
    // Each test starts from a freshly built ThamSo.
    thamSo.reset(new ThamSo);
}

void TestPayrollWindow::cleanup()
{
    // Both test triggers are dropped after every test, whether or not it created them. Otherwise a
    // leftover trigger would break the inserts of the next test.
    TestDb::exec({"drop trigger if exists PHIEU_LUONG_LOI", "drop trigger if exists PHIEU_LUONG_CHAM"});
    danhSachQuyen.reset();
}

void TestPayrollWindow::batchComputesMissingSlips()
{
    themPhieu(QStringLiteral("NV00001"), kKy, 123);
    NoticeRecorder rec;
    FormQuanLyLuong f;
    // The grid opens on department PB00001 in period 2, where only this slip exists.
    QCOMPARE(f.danhSach()->rowCount(), 1);
    f.on_pushButtonTinhLaiLuong_clicked();
    QCOMPARE(rec.count(), 0);
    // The batch makes slips for all five employees of the period, including those in the
    // department not shown.
    QCOMPARE(soPhieu("KYID = 2"), 5);
    // The grid shows the department's new slips at once.
    QCOMPARE(f.danhSach()->rowCount(), 3);
    // The existing slip is left as it was, not recomputed.
    QCOMPARE(cot("NV00001", kKy, "DUOC_LANH").toInt(), 123);
    // With 26 of 26 days worked, the actual pay equals the time pay of 9,000,000.
    QCOMPARE(cot("NV00002", kKy, "LUONG_THUC_TE").toInt(), 9000000);
    QCOMPARE(soPhieu("KYID = 1"), 0); // other periods untouched

    // A second run finds no employee missing a slip, so it adds nothing and posts nothing.
    f.on_pushButtonTinhLaiLuong_clicked();
    QCOMPARE(soPhieu("KYID = 2"), 5);
    QCOMPARE(rec.count(), 0);
}

void TestPayrollWindow::batchStopsAtFailedInsert()
{
    QCOMPARE(TestDb::exec({kTrigger}), QString());
    NoticeRecorder rec;
    FormQuanLyLuong f;
    f.on_pushButtonTinhLaiLuong_clicked();
    // The batch reports the first failed insert by employee name and then stops.
    QCOMPARE(rec.texts(), QStringList{"Lỗi không thể thêm mới|Lỗi không thể thêm dữ liệu cho nhân viên Dung"});
    QCOMPARE(soPhieu("NHANVIENID = 'NV00004'"), 0);
    // The slips inserted before the failure stay; none after it is made.
    QVERIFY(soPhieu() < 5);
    // Guards against -1 from a failed count query.
    QVERIFY(soPhieu() >= 0);
}

void TestPayrollWindow::recompute()
{
    themPhieu(QStringLiteral("NV00001"), kKy, 123, 100000);
    NoticeRecorder rec;
    FormQuanLyLuong f;
    QCOMPARE(f.danhSach()->rowCount(), 1);

    // No current row: the empty key, nothing changes.
    f.tinhLai();
    QCOMPARE(cot("NV00001", kKy, "DUOC_LANH").toInt(), 123);

    chonDong(f, QStringLiteral("NV00001"));
    f.tinhLai();
    QCOMPARE(rec.count(), 0);
    // Recomputing leaves exactly one slip for the employee and period, not a second one.
    QCOMPARE(soPhieu("NHANVIENID = 'NV00001' and KYID = 2"), 1);
    // The hand-entered allowances (100,000 each) are cleared by the recomputation.
    QCOMPARE(cot("NV00001", kKy, "PC_KHAC").toInt(), 0);
    QCOMPARE(cot("NV00001", kKy, "THUONG_LE").toInt(), 0);
    // The net pay is now computed from the attendance: 9,000,000 for a full month.
    QCOMPARE(cot("NV00001", kKy, "DUOC_LANH").toInt(), 9000000);
    QCOMPARE(f.danhSach()->rowCount(), 1);

    // An employee without attendance in the period: nothing changes.
    QCOMPARE(TestDb::exec({"delete from CHAMCONG where NHANVIENID = 'NV00001' and KYID = 2",
                           "update PHIEU_LUONG set DUOC_LANH = 7 where NHANVIENID = 'NV00001'"}),
             QString());
    chonDong(f, QStringLiteral("NV00001"));
    f.tinhLai();
    QCOMPARE(cot("NV00001", kKy, "DUOC_LANH").toInt(), 7);
}

void TestPayrollWindow::recomputeKeepsSlipWhenInsertFails()
{
    // Moves NV00004 into the shown department so the grid can select him.
    QCOMPARE(TestDb::exec({"update NHAN_VIEN set PHONGBANID = 'PB00001' where NHANVIENID = 'NV00004'"}), QString());
    themPhieu(QStringLiteral("NV00004"), kKy, 321, 100000);
    QCOMPARE(TestDb::exec({kTrigger}), QString());
    NoticeRecorder rec;
    FormQuanLyLuong f;
    chonDong(f, QStringLiteral("NV00004"));
    f.tinhLai();
    // This failure has its own notice, unlike the batch messages.
    QCOMPARE(rec.texts(), QStringList{"Loi|Khong the them moi phieu luong."});
    // The old slip keeps its net pay and its hand-entered allowance after the failed insert.
    QCOMPARE(cot("NV00004", kKy, "DUOC_LANH").toInt(), 321);
    QCOMPARE(cot("NV00004", kKy, "PC_KHAC").toInt(), 100000);

    // Deleting the slip alone ("Xóa") asks nothing.
    f.xoaMotPhieuLuong();
    QCOMPARE(rec.count(), 1);
    QCOMPARE(soPhieu("NHANVIENID = 'NV00004'"), 0);
}

void TestPayrollWindow::departmentDeletion()
{
    for (const char *nv : {"NV00001", "NV00002", "NV00004"})
        themPhieu(QLatin1String(nv), kKy, 1);
    themPhieu(QStringLiteral("NV00001"), kKyTruoc, 1);
    // NV00005's slip was made in department 2; he belongs to department 1 now.
    themPhieu(QStringLiteral("NV00005"), kKy, 1);
    QCOMPARE(TestDb::exec({"update NHAN_VIEN set PHONGBANID = 'PB00001' where NHANVIENID = 'NV00005'"}), QString());

    NoticeRecorder rec;
    FormQuanLyLuong f;
    // The recorder answers the confirmation question with this button text.
    rec.buttonTexts = QStringList{QStringLiteral("Không")};
    f.on_pushButtonDLTRongThangDLTRongThang_clicked();
    QCOMPARE(rec.count(), 1);
    QCOMPARE(rec.lastText(), QStringLiteral("Bạn có chắc xóa dữ liệu lương tháng này không?"));
    // Refusing the question deletes nothing; all five slips remain.
    QCOMPARE(soPhieu(), 5);

    rec.buttonTexts = QStringList{QStringLiteral("Đồng ý xóa!")};
    f.on_pushButtonDLTRongThangDLTRongThang_clicked();
    // Deletion goes by each employee's department at the time of deletion. NV00005's slip goes
    // with department 1. NV00004's slip in department 2 and the period-1 slip remain.
    QCOMPARE(soPhieu("KYID = 2"), 1);
    QCOMPARE(soPhieu("NHANVIENID = 'NV00004' and KYID = 2"), 1);
    QCOMPARE(soPhieu("KYID = 1"), 1);
    QCOMPARE(f.danhSach()->rowCount(), 0);
}

void TestPayrollWindow::totals()
{
    // Together with the next slip, the department's total is 3,000,000,000. That is beyond a
    // 32-bit int, so the total is read as qint64.
    themPhieu(QStringLiteral("NV00001"), kKy, 1600000000);
    themPhieu(QStringLiteral("NV00002"), kKy, 1400000000);
    themPhieu(QStringLiteral("NV00001"), kKyTruoc, 5);
    // The period-1 slip and NV00004's slip in department 2 must not enter the total.
    themPhieu(QStringLiteral("NV00004"), kKy, 9);
    NoticeRecorder rec;
    FormQuanLyLuong f;
    auto *duocLanh = TestFixture::con<QDoubleSpinBox>(&f, "spinBoxDuocLanh");
    // The spin box holds the sum over department PB00001 in period 2 only.
    QCOMPARE(qint64(duocLanh->value()), Q_INT64_C(3000000000));
    QVERIFY(duocLanh->text().contains(QStringLiteral("3")));
    QCOMPARE(f.danhSach()->rowCount(), 2);
    QCOMPARE(f.danhSach()->headerData(28, Qt::Horizontal).toString(), QStringLiteral("Thực Lãnh"));
    // The grid shows the amounts the statement groups right-aligned and
    // painted grouped as the machine groups money (as the total above), the
    // counts as numbers, the key and the name as they come.
    auto *grid = TestFixture::con<QTableView>(&f, "tableView");
    QCOMPARE(grid->model()->headerData(28, Qt::Horizontal).toString(), QStringLiteral("Thực Lãnh"));
    // Only money columns such as 28 get a MoneyDelegate. The key, the name, the day count and the
    // columns checked next get none.
    auto *tien = qobject_cast<MoneyDelegate *>(grid->itemDelegateForColumn(28));
    QVERIFY(tien);
    for (int c : {0, 1, 5, 8, 30})
        QVERIFY(!qobject_cast<MoneyDelegate *>(grid->itemDelegateForColumn(c)));
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
        const QModelIndex thucLanh = grid->model()->index(r, 28);
        const bool an = grid->model()->index(r, 0).data().toString() == QLatin1String("NV00001");
        QCOMPARE(thucLanh.data().toString(), an ? QStringLiteral("1,600,000,000") : QStringLiteral("1,400,000,000"));
        // The model's text uses comma grouping. The delegate paints the value with the default
        // locale's grouping instead, the same way the total is shown.
        QCOMPARE(tien->displayText(thucLanh.data(), grid->locale()),
                 QLocale().toString(an ? Q_INT64_C(1600000000) : Q_INT64_C(1400000000)));
        QCOMPARE(thucLanh.data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
        // Column 5, the day count, is right-aligned like the amounts; the name in column 1 is not.
        QCOMPARE(grid->model()->index(r, 5).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
        QVERIFY(!(grid->model()->index(r, 1).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight));
    }

    // A period change reloads the grid, not the totals.
    auto *ky = TestFixture::con<QComboBox>(&f, "comboBoxKy");
    chonKy(ky, kKyTruoc);
    // The grid lists NV00001's period-1 slip, while the total keeps the period-2 sum.
    QCOMPARE(f.danhSach()->rowCount(), 1);
    QCOMPARE(qint64(duocLanh->value()), Q_INT64_C(3000000000));
    // A department change reloads both.
    TestFixture::con<QComboBox>(&f, "comboBoxPhongBan")->setCurrentIndex(1);
    // Department PB00002 has no period-1 slip, and its total is recomputed to 0.
    QCOMPARE(f.danhSach()->rowCount(), 0);
    QCOMPARE(qint64(duocLanh->value()), Q_INT64_C(0));
    chonKy(ky, kKy);
    // Back in period 2, department PB00002 shows NV00004's slip.
    QCOMPARE(f.danhSach()->rowCount(), 1);
    QCOMPARE(rec.count(), 0);
}

void TestPayrollWindow::unlistedCurrentPeriod()
{
    themPhieu(QStringLiteral("NV00001"), kKy, 5);
    // Period 77 exists in no KY row.
    kyHienTai = 77;
    NoticeRecorder rec;
    FormQuanLyLuong f;
    QCOMPARE(rec.count(), 0);
    QCOMPARE(f.danhSach()->rowCount(), 0);
    // Neither the batch nor the department deletion does anything for the unlisted period. Neither
    // posts a notice, and the one slip survives.
    f.on_pushButtonTinhLaiLuong_clicked();
    f.on_pushButtonDLTRongThangDLTRongThang_clicked();
    QCOMPARE(rec.count(), 0);
    QCOMPARE(soPhieu(), 1);
}

void TestPayrollWindow::withoutRight()
{
    themPhieu(QStringLiteral("NV00001"), kKy, 5);
    TestFixture::datQuyen({});
    NoticeRecorder rec;
    FormQuanLyLuong f;
    // The single notice is the refusal posted when the window opens. The actions below add none.
    QCOMPARE(rec.count(), 1);
    QCOMPARE(f.danhSach()->rowCount(), 0);
    f.on_pushButtonTinhLaiLuong_clicked();
    chonDong(f, QStringLiteral("NV00001"));
    f.xoaMotPhieuLuong();
    QCOMPARE(soPhieu(), 1);
    QCOMPARE(rec.count(), 1);
}

// The window opened before the server dropped its connection computes at
// once: the selection is read again on the reopened connection.
void TestPayrollWindow::batchReconnectsFirst()
{
    NoticeRecorder rec;
    FormQuanLyLuong f;
    // The server session is killed after the window has loaded, so the batch's first statement
    // meets a dead connection.
    QCOMPARE(TestDb::killSession(), QString());
    f.on_pushButtonTinhLaiLuong_clicked();
    QCOMPARE(rec.texts(), QStringList());
    QCOMPARE(soPhieu("KYID = 2"), 5);
    // The grid is reloaded on the reopened connection as well.
    QCOMPARE(f.danhSach()->rowCount(), 3);
}

// The connection goes while the third employee's slip is being inserted:
// the run stops there, without trying the employees after it; its summary
// names the ones left without a slip (all of them, none more), and the next
// run computes them.
void TestPayrollWindow::batchStopsAtLostConnection()
{
    // The trigger runs its wait statement when two period-2 slips already exist, which is on the
    // third insert. KillWhileHolding kills the session during that wait.
    QCOMPARE(TestDb::exec({QStringLiteral("create trigger PHIEU_LUONG_CHAM before insert on PHIEU_LUONG for each row "
                                          "begin if (select count(*) from PHIEU_LUONG where KYID = 2) = 2 then %1 "
                                          "end if; end")
                               .arg(KillWhileHolding::waitHere())}),
             QString());
    NoticeRecorder rec;
    FormQuanLyLuong f;
    {
        // Scoped, so the killer is finished before the counts are read.
        KillWhileHolding giet;
        f.on_pushButtonTinhLaiLuong_clicked();
        QVERIFY2(giet.killed(), qPrintable(QStringLiteral("the session was not killed: ") + giet.error()));
        QCOMPARE(giet.error(), QString());
    }
    // Only the first two inserts were stored.
    QCOMPARE(soPhieu("KYID = 2"), 2);
    QCOMPARE(rec.count(), 1);
    const QString tomTat = rec.texts().value(0);
    const QString dau = QStringLiteral("Tính lương|Mất kết nối với máy chủ cơ sở dữ liệu, chưa tính được lương cho "
                                       "(3 nhân viên): ");
    QVERIFY2(tomTat.startsWith(dau) && tomTat.endsWith(QLatin1Char('.') + kGoiY), qPrintable(tomTat));
    // Cuts out the name list between the fixed opening and the final "." plus hint. For example,
    // "…: Châu, Dung, Em." + hint gives three names.
    const QStringList daNeu = tomTat.mid(dau.size(), tomTat.size() - dau.size() - kGoiY.size() - 1)
                                  .split(QStringLiteral(", "));
    const QList<QPair<const char *, QString>> nhanVien{{"NV00001", QStringLiteral("An")},
                                                       {"NV00002", QStringLiteral("Bình")},
                                                       {"NV00003", QStringLiteral("Châu")},
                                                       {"NV00004", QStringLiteral("Dung")},
                                                       {"NV00005", QStringLiteral("Em")}};
    for (const auto &nv : nhanVien) {
        const QString cuaNv = QStringLiteral("KYID = 2 and NHANVIENID = '%1'").arg(QLatin1String(nv.first));
        // An employee is named exactly when he has no slip. This proves the summary lists all
        // three missing employees and none of the two that were made.
        QCOMPARE(daNeu.contains(nv.second), soPhieu(cuaNv) == 0);
    }
    // The notices must carry no English driver text.
    QCOMPARE(rec.driverEnglish(), QStringList());

    QCOMPARE(TestDb::exec({"drop trigger PHIEU_LUONG_CHAM"}), QString());
    // With the trigger gone, the next run computes the three missing slips without any further
    // notice.
    f.on_pushButtonTinhLaiLuong_clicked();
    QCOMPARE(rec.count(), 1);
    QCOMPARE(soPhieu("KYID = 2"), 5);
}

// Another user's transaction holds an employee's slip row: the batch gives
// up on that employee after a short wait, says why and computes the others;
// the session keeps the program's short wait.
void TestPayrollWindow::batchSkipsRowHeldByAnotherUser()
{
    const QString ten = QStringLiteral("luong_giu_dong");
    // A second, separately named connection acts as the other user.
    QSqlDatabase khac = TestDb::open(ten);
    QSqlQuery giu(khac);
    QVERIFY(giu.exec(QStringLiteral("START TRANSACTION")));
    // The uncommitted insert of NV00003's slip keeps its row locked for as long as the transaction
    // stays open.
    QVERIFY2(giu.exec(QStringLiteral("INSERT INTO PHIEU_LUONG (NHANVIENID, KYID) VALUES ('NV00003', 2)")),
             qPrintable(giu.lastError().text()));
    NoticeRecorder rec;
    FormQuanLyLuong f;
    f.on_pushButtonTinhLaiLuong_clicked();
    // The lock is released only after the batch, and before any check that could end the test
    // early.
    QVERIFY(giu.exec(QStringLiteral("ROLLBACK")));
    QCOMPARE(rec.texts(),
             QStringList{"Tính lương|Người dùng khác đang giữ dòng lương của nhân viên, chưa tính được lương cho "
                         "(1 nhân viên): Châu."
                         + kGoiY});
    // Four slips remain: the batch skipped NV00003, and the rollback removed the held insert.
    QCOMPARE(soPhieu("KYID = 2"), 4);
    // The program's session keeps its own short row-lock wait rather than the server default.
    QCOMPARE(TestFixture::giaTri(QStringLiteral("SELECT @@SESSION.innodb_lock_wait_timeout")).toInt(),
             DQReconnect::kRowLockWaitSeconds);
}

// An employee whose allowances would take the slip past what it holds
// (two of two thousand million): the batch stores no slip for him, names
// him and why, and makes the others; his recomputation keeps his old slip
// and says why.
void TestPayrollWindow::slipPastItsRangeNotStored()
{
    // The two allowances each hold 2,000,000,000, so their sum of 4,000,000,000 is more than a
    // slip can store.
    QCOMPARE(TestDb::exec({"update NHAN_VIEN set PHU_CAP_DOC_HAI = 2000000000, PHU_CAP_TRACH_NHIEM = 2000000000 "
                           "where NHANVIENID = 'NV00002'"}),
             QString());
    NoticeRecorder rec;
    FormQuanLyLuong f;
    f.on_pushButtonTinhLaiLuong_clicked();
    QCOMPARE(rec.count(), 1);
    QVERIFY2(rec.lastText().startsWith(QStringLiteral("Lương vượt quá số lớn nhất phiếu lương giữ được, chưa tính được "
                                                      "lương cho (1 nhân viên): Bình (tổng phụ cấp của phiếu lương sẽ "
                                                      "là ")),
             qPrintable(rec.lastText()));
    // The other four slips are still made.
    QCOMPARE(soPhieu("KYID = 2"), 4);
    QCOMPARE(soPhieu("NHANVIENID = 'NV00002'"), 0);

    themPhieu(QStringLiteral("NV00002"), kKy, 123);
    rec.clear();
    // A new window, so the grid lists the slip added just above.
    FormQuanLyLuong lai;
    chonDong(lai, QStringLiteral("NV00002"));
    lai.tinhLai();
    QCOMPARE(rec.count(), 1);
    QVERIFY2(rec.lastText().startsWith(QStringLiteral("Không tính lại được lương của Bình: tổng phụ cấp của phiếu "
                                                      "lương sẽ là ")),
             qPrintable(rec.lastText()));
    // The failed recomputation leaves the stored net pay of 123 untouched.
    QCOMPARE(cot("NV00002", kKy, "DUOC_LANH").toInt(), 123);
}

// The grid shown before the server dropped the connection is read again on
// the reopened one, whatever statement found the connection gone.
void TestPayrollWindow::gridReadableAfterReconnect()
{
    themPhieu(QStringLiteral("NV00001"), kKy, 123);
    NoticeRecorder rec;
    FormQuanLyLuong f;
    QCOMPARE(f.danhSach()->rowCount(), 1);
    // The session is killed after the grid has loaded. The next statement, which is not a grid
    // query, is the one that finds the connection gone.
    QCOMPARE(TestDb::killSession(), QString());
    QCOMPARE(Sql::value(QStringLiteral("SELECT 7")).toInt(), 7);
    // The grid still reads its rows after that statement reconnected.
    QCOMPARE(f.danhSach()->rowCount(), 1);
    QCOMPARE(f.danhSach()->index(0, 0).data().toString(), QStringLiteral("NV00001"));
    // A value below a thousand has no grouping.
    QCOMPARE(f.danhSach()->index(0, 28).data().toString(), QStringLiteral("123"));
}

void TestPayrollWindow::failureListShortened()
{
    QStringList ten;
    // Forty-five names, more than the summary lists.
    for (int i = 1; i <= 45; ++i)
        ten << QStringLiteral("N%1").arg(i);
    const QString text = danhSachLoiTinhLuong(QStringLiteral("Lý do"), ten);
    QVERIFY2(text.startsWith(QStringLiteral("Lý do (45 nhân viên): N1, N2, ")), qPrintable(text));
    // The first 30 names are listed and the rest are counted: 45 - 30 = 15 others.
    QVERIFY2(text.endsWith(QStringLiteral(", N30 và 15 nhân viên khác.")), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("N31")));
    // Short lists are printed in full and closed by a period.
    QCOMPARE(danhSachLoiTinhLuong(QStringLiteral("Lý do"), {"An", "Bình"}), QStringLiteral("Lý do (2 nhân viên): An, Bình."));
}

QTEST_MAIN(TestPayrollWindow)
#include "tst_payroll_window.moc"
