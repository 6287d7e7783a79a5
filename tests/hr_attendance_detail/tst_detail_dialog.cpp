// The attendance detail dialog against the database: loading, live totals,
// saving, stepping along the list and the failures.
#include "calendarstate.h"
#include "celltyping.h"
#include "chamcong.h"
#include "chamcongabtractmodel.h"
#include "dialogchitietchamcongnv.h"
#include "khoachamcong.h"
#include "loginstate.h"
#include "noticerecorder.h"
#include "testdb.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QtTest>

namespace {

const int kKy = 4; // March 2017: 26/2 (a Sunday) to 25/3, 28 days

// An open day of the period: the saves pass the attendance lock.
QDate ngayMo()
{
    return QDate(2017, 3, 15);
}

QVariant cot(const QString &nv, const QString &cot)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("select ") + cot + QStringLiteral(" from CHAMCONG where NHANVIENID = ? and KYID = ?"));
    q.addBindValue(nv);
    q.addBindValue(kKy);
    return q.exec() && q.next() ? q.value(0) : QVariant();
}

// The named child must exist: findChild returns nullptr otherwise, and these helpers dereference
// it without checking.
QString text(QWidget *w, const char *name)
{
    return w->findChild<QLineEdit *>(name)->text();
}

double spin(QWidget *w, const char *name)
{
    return w->findChild<QDoubleSpinBox *>(name)->value();
}

void click(QWidget *w, const char *name)
{
    w->findChild<QPushButton *>(name)->click();
}

} // namespace

// Every slot runs between init and cleanup, which rebuild the tables, the two-row list and the
// global login and lock state, so no test sees another's saves.
class TestDetailDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void opensOnTheEmployee();
    void editRecomputesAtOnce();
    void overtimeTypedInTheGrid();
    void standardDaysStoredByTheNextSave();
    void updateAndCloseMarksReviewed();
    void stepSavesUnreviewed();
    void endsOfTheList_data();
    void endsOfTheList();
    void failedSaveWhileStepping();
    void rowThatFailedToLoadIsNeverWritten();

private:
    void themDong(const QString &nv, bool daCham);
    // The dialog on row `dong` of the list.
    DialogChiTietChamCongNV *mo(int dong);

    // The list the dialogs step along. It is ordered by NHANVIENID, so row 0 is NV00003 and row 1
    // is NV00004.
    QSqlQueryModel *m_danhSach = nullptr;
    // Dialogs opened through mo are deleted in cleanup, so a check that returns early still frees
    // them.
    QList<DialogChiTietChamCongNV *> m_dialogs;
};

void TestDetailDialog::initTestCase()
{
    TESTDB_REQUIRE();
    QVERIFY(TestDb::open().isOpen());
}

void TestDetailDialog::init()
{
    // Each helper is compared with an empty QString, so a failure prints the returned error text.
    QCOMPARE(TestDb::clear({"CHAMCONG", "NHAN_VIEN", "KY", "CHUC_VU", "PHONG_BAN"}), QString());
    QCOMPARE(TestDb::exec({"insert into KY (KYID, NAM, THANG, DIEN_GIAI) values (3, 2017, 2, 'T2/2017'), "
                           "(4, 2017, 3, 'Tháng 3/2017')",
                           "insert into CHUC_VU (CHUCVUID, TEN_CHUC_VU) values (3, 'Nhân viên')",
                           "insert into PHONG_BAN (PHONGBANID, TEN_PHONG_BAN) values ('PB00002', 'Phòng Kinh doanh')",
                           "insert into NHAN_VIEN (NHANVIENID, HO_VA_TEN, PHONGBANID, CHUCVUID, NGAY_VAO) values "
                           "('NV00003', 'Lê Minh Châu', 'PB00002', 3, '2015-03-10'), "
                           "('NV00004', 'Phạm Thu Dung', 'PB00002', 3, '2016-12-20')"}),
             QString());
    // NV00003 starts reviewed and NV00004 does not, which lets the DA_CHAM checks see both the
    // step clearing the mark and the close setting it.
    themDong(QStringLiteral("NV00003"), true);
    themDong(QStringLiteral("NV00004"), false);
    m_danhSach = new QSqlQueryModel(this);
    m_danhSach->setQuery(QStringLiteral(
        "select DA_CHAM,CHAMCONG.NHANVIENID, HO_VA_TEN, TEN_CHUC_VU from CHAMCONG left join NHAN_VIEN on "
        "NHAN_VIEN.NHANVIENID = CHAMCONG.NHANVIENID left join CHUC_VU on CHUC_VU.CHUCVUID = NHAN_VIEN.CHUCVUID "
        "where KYID = 4 order by CHAMCONG.NHANVIENID"));
    // Two rows are needed for stepping, and both ends of the list are tested.
    QCOMPARE(m_danhSach->rowCount(), 2);
    // A clerk who keeps the department's attendance, in the current period.
    danhSachQuyen.reset(new QJsonArray{
        QJsonObject{{"chamCong", QJsonObject{{"PB00002", QStringLiteral("Phòng Kinh doanh")}}}}});
    // The dialog's period is made the current one.
    kyHienTai = kKy;
    // Saves see a fixed open day instead of the clock, so the lock never refuses them.
    KhoaChamCong::homNay = &ngayMo;
}

void TestDetailDialog::cleanup()
{
    // A failed test must not leave the column renamed.
    TestDb::exec({"alter table CHAMCONG rename column if exists NOI_DUNG_TAM to NOI_DUNG"});
    // Puts back the real clock and the other globals set in init.
    KhoaChamCong::homNay = &QDate::currentDate;
    danhSachQuyen.reset();
    // The dialogs go before the list model they were handed through setDanhSach.
    qDeleteAll(m_dialogs);
    m_dialogs.clear();
    delete m_danhSach;
    m_danhSach = nullptr;
}

// Default cells, a day of paid leave on Monday 27/2 and four hours of
// overtime on Sunday 26/2; two days of month's leave.
void TestDetailDialog::themDong(const QString &nv, bool daCham)
{
    ChamCong c(kKy);
    c.taoCongMacDinh();
    // Index 0 is Sunday 26/2, the first day of the period.
    c.danhSachCong[0].insert("NG", "4");
    c.danhSachCong[1].insert("CONGCHINH", "P");
    c.nhanVienId = nv;
    c.ngayThuong = 2;
    c.ngayNghiTheoTm = 3;
    // Totals are computed before the insert, so the stored row already holds them; the last test
    // later reads NGAY_CONG 21 from it.
    c.tinhToan();
    QVERIFY(c.them());
    // Runs after them(), once the row exists, to set DA_CHAM.
    QVERIFY(c.datTrangThai(daCham));
}

DialogChiTietChamCongNV *TestDetailDialog::mo(int dong)
{
    // The dialog only loads once setDanhSach gives it the list.
    auto *d = new DialogChiTietChamCongNV(dong, kKy);
    m_dialogs << d;
    d->setDanhSach(m_danhSach);
    return d;
}

void TestDetailDialog::opensOnTheEmployee()
{
    // Built directly rather than through mo, so its state can be checked before it has a list.
    DialogChiTietChamCongNV d(1, kKy);
    QCOMPARE(d.windowTitle(), QString("Dialog"));
    QCOMPARE(d.size(), QSize(941, 720));
    d.setDanhSach(m_danhSach);
    QCOMPARE(d.windowTitle(), QString("Chấm công cho nhân viên: Phạm Thu Dung cho kyid: 4"));
    QCOMPARE(d.chamCong()->nhanVienId, QString("NV00004"));
    QCOMPARE(text(&d, "lineEditNgayCong"), QString("21"));
    QCOMPARE(spin(&d, "doubleSpinBoxNghiPhep"), 1.0);
    QCOMPARE(spin(&d, "doubleSpinBoxNgayNghiConLai"), 1.0);
    QCOMPARE(spin(&d, "ngChuNhat"), 1.0);
    QCOMPARE(spin(&d, "ngTong"), 1.0);
    QCOMPARE(spin(&d, "ngTongKhongChiuThue"), 0.5);
    QCOMPARE(text(&d, "lineEditTongNgayCong"), QString("22"));
    QCOMPARE(text(&d, "lineEditSoNgayHuongComTrua"), QString("19"));
    QCOMPARE(text(&d, "lineEditKHLTong"), QString("0"));
    QVERIFY(d.findChild<QCheckBox *>("checkBox")->isChecked());
    QCOMPARE(d.findChild<QLabel *>("labelThamNien")->text(), QString("Thâm niên: 3"));
    QCOMPARE(spin(&d, "doubleSpinBoxNgayCongQuyDinh"), 22.0);
    auto *view = d.findChild<QTableView *>("tableViewNgay");
    QVERIFY(view->model());
    QCOMPARE(view->model()->rowCount(), 31);
    QCOMPARE(view->model()->columnCount(), 3);
    // Row 1 is Monday 27/2, where themDong put the paid leave.
    QCOMPARE(view->model()->data(view->model()->index(1, 1)).toString(), QString("P"));
}

void TestDetailDialog::editRecomputesAtOnce()
{
    DialogChiTietChamCongNV *d = mo(0);
    QAbstractItemModel *m = d->findChild<QTableView *>("tableViewNgay")->model();
    // Lower case with spaces still counts as unpaid leave: KHLKhongPhep becomes 1 and NgayCong
    // drops from 21 to 20.
    QVERIFY(m->setData(m->index(2, 1), " kp "));
    QCOMPARE(text(d, "lineEditKHLKhongPhep"), QString("1"));
    QCOMPARE(text(d, "lineEditNgayCong"), QString("20"));
    QCOMPARE(text(d, "lineEditKHLTong"), QString("1"));
    QVERIFY(!d->findChild<QCheckBox *>("checkBox")->isChecked());
    // Column 2 holds overtime hours. 2 weekday hours are 2 * 1.5 * 0.125 = 0.375 days, shown as
    // 0.4.
    QVERIFY(m->setData(m->index(3, 2), "2"));
    QCOMPARE(spin(d, "ngNgayThuong"), 0.4);
    // A date edit recomputes nothing (and stores the text as typed).
    QVERIFY(m->setData(m->index(4, 0), "x"));
    QCOMPARE(text(d, "lineEditNgayCong"), QString("20"));
    // Nothing is stored before a save.
    QCOMPARE(cot("NV00003", "KHONG_PHEP").toDouble(), 0.0);
}

// Hours typed into the grid's overtime cell as the machine writes numbers
// count: 2.5 weekday hours are 2.5 * 1.5 * 0.125 = 0.47 days, shown at one
// decimal.
void TestDetailDialog::overtimeTypedInTheGrid()
{
    DialogChiTietChamCongNV *d = mo(0);
    // Shown so the view can open a cell editor for typeIntoCell.
    d->show();
    auto *view = d->findChild<QTableView *>("tableViewNgay");
    // The value is typed with the locale's decimal separator, yet the cell stores "2.5".
    typeIntoCell(view, view->model()->index(3, 2), QLocale().toString(2.5));
    QCOMPARE(d->chamCong()->danhSachCong.at(3).value("NG").toString(), QString("2.5"));
    QCOMPARE(spin(d, "ngNgayThuong"), 0.5);
}

void TestDetailDialog::standardDaysStoredByTheNextSave()
{
    DialogChiTietChamCongNV *d = mo(0);
    // The spin box updates the record at once: 22 to 26 standard days raises NgayCong by the same
    // 4, from 21 to 25.
    d->findChild<QDoubleSpinBox *>("doubleSpinBoxNgayCongQuyDinh")->setValue(26);
    QCOMPARE(d->chamCong()->soNgayQuiDinh, 26.0f);
    QCOMPARE(text(d, "lineEditNgayCong"), QString("25"));
    // The database still holds 22 until a save.
    QCOMPARE(cot("NV00003", "SO_NGAY_QUY_DINH").toDouble(), 22.0);
    click(d, "pushButtonUpAndClose");
    QCOMPARE(cot("NV00003", "SO_NGAY_QUY_DINH").toDouble(), 26.0);
    QCOMPARE(cot("NV00003", "NGAY_CONG").toDouble(), 25.0);
}

void TestDetailDialog::updateAndCloseMarksReviewed()
{
    DialogChiTietChamCongNV *d = mo(1);
    QAbstractItemModel *m = d->findChild<QTableView *>("tableViewNgay")->model();
    // Row 5 is stored in column N6 and is upper-cased to "P/2". Adding that half day to the one
    // existing day of paid leave gives 1.5.
    QVERIFY(m->setData(m->index(5, 1), "p/2"));
    d->show();
    click(d, "pushButtonUpAndClose");
    // Closing with this button accepts the dialog.
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(cot("NV00004", "DA_CHAM").toInt(), 1);
    QCOMPARE(cot("NV00004", "SO_NGAY_NGHI_PHEP").toDouble(), 1.5);
    QVERIFY(cot("NV00004", "N6").toString().contains("\"P/2\""));
}

void TestDetailDialog::stepSavesUnreviewed()
{
    DialogChiTietChamCongNV *d = mo(0);
    QAbstractItemModel *m = d->findChild<QTableView *>("tableViewNgay")->model();
    // Row 2 becomes a business-trip day; after the step this shows as SO_NGAY_CONG_TAC = 1.
    QVERIFY(m->setData(m->index(2, 1), "CT"));
    // The recorder captures message boxes; a clean step raises none.
    NoticeRecorder rec;
    click(d, "pushButtonKeTiep");
    QCOMPARE(rec.count(), 0);
    QCOMPARE(d->dong(), 1);
    QCOMPARE(d->chamCong()->nhanVienId, QString("NV00004"));
    QVERIFY(d->windowTitle().contains("Phạm Thu Dung"));
    QVERIFY(d->findChild<QTableView *>("tableViewNgay")->model());
    // The first employee was saved by the step, unreviewed.
    QCOMPARE(cot("NV00003", "DA_CHAM").toInt(), 0);
    QCOMPARE(cot("NV00003", "SO_NGAY_CONG_TAC").toDouble(), 1.0);
    // Closing saves the row now shown, NV00004, and marks only it reviewed.
    click(d, "pushButtonUpAndClose");
    QCOMPARE(cot("NV00003", "DA_CHAM").toInt(), 0);
    QCOMPARE(cot("NV00004", "DA_CHAM").toInt(), 1);
}

void TestDetailDialog::endsOfTheList_data()
{
    QTest::addColumn<int>("dong");
    QTest::addColumn<QString>("nut");
    QTest::addColumn<QString>("tieuDe");
    // Each row pairs a list end with the button that would leave it.
    QTest::newRow("last") << 1 << "pushButtonKeTiep" << "Het danh sach";
    QTest::newRow("first") << 0 << "pushButtonLui" << "Dau danh sach";
}

void TestDetailDialog::endsOfTheList()
{
    QFETCH(int, dong);
    QFETCH(QString, nut);
    QFETCH(QString, tieuDe);
    DialogChiTietChamCongNV *d = mo(dong);
    const QString nv = d->chamCong()->nhanVienId;
    QAbstractItemModel *m = d->findChild<QTableView *>("tableViewNgay")->model();
    // An edit is made so the check can show that reaching an end saves nothing.
    QVERIFY(m->setData(m->index(2, 1), "KP"));
    NoticeRecorder rec;
    click(d, nut.toLatin1().constData());
    QCOMPARE(rec.texts(),
             QStringList{tieuDe + "|Ban da duyet den het danh sach, xin hay dong form va kiem tra lai"});
    // The notice offers only a Yes button.
    QCOMPARE(rec.notices.at(0).buttons, QMessageBox::StandardButtons(QMessageBox::Yes));
    QCOMPARE(d->dong(), dong);
    // At an end the grid is left without a model, while the record stays on the same employee.
    QVERIFY(!d->findChild<QTableView *>("tableViewNgay")->model());
    QCOMPARE(d->chamCong()->nhanVienId, nv);
    // Nothing saved; the totals still show the edit.
    QCOMPARE(cot(nv, "KHONG_PHEP").toDouble(), 0.0);
    QCOMPARE(text(d, "lineEditKHLKhongPhep"), QString("1"));
}

void TestDetailDialog::failedSaveWhileStepping()
{
    DialogChiTietChamCongNV *d = mo(0);
    // A note longer than the column takes: the server refuses the update.
    d->chamCong()->ghiChu = QString(70000, QLatin1Char('a'));
    NoticeRecorder rec;
    click(d, "pushButtonKeTiep");
    QCOMPARE(rec.texts(), QStringList{"|Không thể cập nhật bảng công lúc này.\n Nếu lỗi này xuất hiện liên tục xin "
                                      "hãy liên lạc người quản trị"});
    // The row counter still advances to 1, while the record stays on NV00003 and the grid is left
    // without a model.
    QCOMPARE(d->dong(), 1);
    QCOMPARE(d->chamCong()->nhanVienId, QString("NV00003"));
    QVERIFY(!d->findChild<QTableView *>("tableViewNgay")->model());
    // DA_CHAM is still 1: the failed step wrote nothing, not even the unreviewed mark.
    QCOMPARE(cot("NV00003", "DA_CHAM").toInt(), 1);
}

void TestDetailDialog::rowThatFailedToLoadIsNeverWritten()
{
    // The load fails on a database error while the row exists.
    QCOMPARE(TestDb::exec({"alter table CHAMCONG rename column NOI_DUNG to NOI_DUNG_TAM"}), QString());
    DialogChiTietChamCongNV *d = nullptr;
    NoticeRecorder rec;
    {
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Khong the lay thuc thi lenh "));
        d = mo(0);
    }
    // The column is renamed back at once so the later saves and cot reads use it. cleanup repeats
    // this in case a check in between fails.
    QCOMPARE(TestDb::exec({"alter table CHAMCONG rename column NOI_DUNG_TAM to NOI_DUNG"}), QString());
    // Said, and not opened on a row it could not load.
    QCOMPARE(rec.count(), 1);
    QCOMPARE(rec.lastTitle(), QStringLiteral("Không tải được dữ liệu"));
    QVERIFY2(rec.lastText().startsWith(QStringLiteral("Không tải được chấm công của Lê Minh Châu (kỳ 4): ")),
             qPrintable(rec.lastText()));
    d->show();
    QCoreApplication::processEvents();
    // show does not make a dialog visible once its load has failed.
    QVERIFY(!d->isVisible());
    QCOMPARE(d->findChild<QTableView *>("tableViewNgay")->model()->rowCount(), 0);
    // The stored day cell is kept so later checks can show it is never overwritten.
    const QVariant truoc = cot("NV00003", "N1");
    QVERIFY(!truoc.toString().isEmpty());

    // Saved all the same: nothing is written over the stored row.
    rec.clear();
    // Closing raises no notice and writes nothing: DA_CHAM, N1 and NGAY_CONG keep their loaded
    // values.
    click(d, "pushButtonUpAndClose");
    QCOMPARE(rec.count(), 0);
    QCOMPARE(cot("NV00003", "DA_CHAM").toInt(), 1);
    QCOMPARE(cot("NV00003", "N1"), truoc);
    QCOMPARE(cot("NV00003", "NGAY_CONG").toDouble(), 21.0);

    // Stepping from the unloaded row reports a failed update, and the row is again left unchanged.
    click(d, "pushButtonKeTiep");
    QCOMPARE(rec.count(), 1);
    QVERIFY(rec.notices.at(0).text.startsWith("Không thể cập nhật bảng công lúc này."));
    QCOMPARE(cot("NV00003", "N1"), truoc);
    QCOMPARE(cot("NV00003", "NGAY_CONG").toDouble(), 21.0);
}

// QTEST_MAIN supplies the application object that the dialogs and the message-box recorder need.
QTEST_MAIN(TestDetailDialog)
#include "tst_detail_dialog.moc"
