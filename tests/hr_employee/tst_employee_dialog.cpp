// The employee detail dialog against the real database.
#include "recordfixture.h"
#include "dialognhanvien.h"
#include "loginstate.h"
#include "lrreportengine.h"
#include "lrreportrecorder.h"
#include "noticerecorder.h"
#include "testdb.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>

namespace {

// Reads one column of one NHAN_VIEN row. The column name is pasted into the SQL text and only the
// id is bound. A failed query or a missing row gives a null QVariant, which callers test with
// isNull.
QVariant cotNv(const QString &nv, const QString &ten)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("select ") + ten + QStringLiteral(" from NHAN_VIEN where NHANVIENID = ?"));
    q.addBindValue(nv);
    return q.exec() && q.next() ? q.value(0) : QVariant();
}

// Returns -1 when the query fails, so a failure cannot pass for a count of 0.
int soHopDong(const QString &nv)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("select count(*) from HOP_DONG where NHANVIENID = ?"));
    q.addBindValue(nv);
    return q.exec() && q.next() ? q.value(0).toInt() : -1;
}

// NHAN_VIEN is listed last, after the tables whose rows carry a NHANVIENID.
const QStringList bang = {"THE_BAO_HIEM", "NGHI_VIEC", "CAC_QUYET_DINH", "HOP_DONG", "CHAMCONG", "NHAN_VIEN"};

} // namespace

class TestEmployeeDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void opensWithProfile();
    void saveRoundTrip();
    void saveKeyAndEscape();
    void refusedSaveStaysOpen();
    void birthText_data();
    void birthText();
    void deleteContracts();
    void deletesNeedRights();
    void viewContract();
};

// Opens the shared database connection once, for every case in this class.
void TestEmployeeDialog::initTestCase()
{
    TESTDB_REQUIRE();
    QVERIFY(TestDb::open().isOpen());
}

// Removes the employee rows and the test provinces and districts, then resets danhSachQuyen so the
// rights set by init do not outlive these tests.
void TestEmployeeDialog::cleanupTestCase()
{
    TestDb::clear(bang);
    TestDb::exec({"delete from district where districtid in ('T01', 'T02', 'T03')",
                  "delete from province where provinceid in ('TP1', 'TP2')"});
    danhSachQuyen.reset();
}

// Runs before every case. It grants qlHD and qlQuyetDinh and rebuilds a fixed data set, and both
// helpers report success with an empty string. T01 and T02 belong to TP1, and T03 belongs to TP2.
// E1 has a full profile, one family member as JSON and contracts H1 and H2, with H2 as its current
// contract and one decision, Q1. E2 has lower-case "nam", null fields, DA_NGHI 1 and contract H3.
void TestEmployeeDialog::init()
{
    TestFixture::datQuyen({"qlHD", "qlQuyetDinh"});
    QCOMPARE(TestDb::clear(bang), QString());
    QCOMPARE(TestDb::exec({
                 "delete from district where districtid in ('T01', 'T02', 'T03')",
                 "delete from province where provinceid in ('TP1', 'TP2')",
                 "insert into province (provinceid, name, type) values ('TP1', 'Tỉnh Một', ''), ('TP2', 'Tỉnh Hai', '')",
                 "insert into district (districtid, name, type, location, provinceid) values "
                 "('T01', 'Quận A', '', '', 'TP1'), ('T02', 'Quận B', '', '', 'TP1'), ('T03', 'Quận C', '', '', 'TP2')",
                 "insert into NHAN_VIEN (NHANVIENID, HO_VA_TEN, GIOI_TINH, NCKS_TP, NCKS_QH, NGAY_SINH, GIA_DINH, "
                 "DA_NGHI, EMAIL) values "
                 "('E1', 'Nguyễn Văn A', 'Nam', 'TP1', 'T02', '1980-01-02', "
                 "'[{\"QH\":\"Vợ\",\"NgaySinh\":\"1982-02-03\",\"Ten\":\"Lê Thị B\",\"Nghe\":\"GV\",\"SDT\":\"09\"}]', 0, 'e1@x'), "
                 "('E2', 'Trần Thị C', 'nam', NULL, NULL, NULL, NULL, 1, NULL)",
                 "insert into HOP_DONG (HOPDONGID, NHANVIENID, TU_NGAY, DEN_NGAY, THU_TU_HOP_DONG, NGAY_TAO) values "
                 "('H1', 'E1', '2015-01-01', '2016-01-01', 1, '2015-01-01 08:00:00'), "
                 "('H2', 'E1', '2016-01-02', NULL, 2, '2016-01-01 08:00:00'), "
                 "('H3', 'E2', '2016-01-02', NULL, 1, '2016-01-01 08:00:00')",
                 "update NHAN_VIEN set ID_HOP_DONG_HT = 'H2', CO_HOP_DONG = 1, STT_HD = 2, NGAY_KY_HD = '2016-01-02' "
                 "where NHANVIENID = 'E1'",
                 "insert into CAC_QUYET_DINH (CACQUYETDINHID, NHANVIENID, NGAY_CO_HIEU_LUC, NOI_DUNG) values "
                 "('Q1', 'E1', '2016-01-02', 'Bổ nhiệm')"}),
             QString());
}

// The stored ids TP1 and T02 show as their names, and "Nam" ticks the sex box. The date 1980-01-02
// shows as "02/01/1980". The family JSON becomes one row, with the date in column 1 and the name
// in column 2.
void TestEmployeeDialog::opensWithProfile()
{
    DialogNhanVien d(QStringLiteral("E1"));
    QCOMPARE(d.windowTitle(), QStringLiteral("Thông tin chi tiết: E1"));
    QCOMPARE(d.size(), QSize(900, 598));
    QCOMPARE(TestFixture::conPhaiCo<QComboBox>(&d, "comboBoxDiaChiNVTP")->currentText(), QStringLiteral("Tỉnh Một"));
    QCOMPARE(TestFixture::conPhaiCo<QComboBox>(&d, "comboBoxDiaChiNVQH")->currentText(), QStringLiteral("Quận B"));
    QVERIFY(TestFixture::conPhaiCo<QCheckBox>(&d, "checkBoxGioiTinh")->isChecked());
    QCOMPARE(TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditNgaySinh")->text(), QStringLiteral("02/01/1980"));
    auto *gd = TestFixture::conPhaiCo<QTableView>(&d, "tableViewQHGiaDinh")->model();
    QCOMPARE(gd->rowCount(), 1);
    QCOMPARE(gd->index(0, 2).data().toString(), QStringLiteral("Lê Thị B"));
    QCOMPARE(gd->index(0, 1).data().toString(), QStringLiteral("1982-02-03"));
    QCOMPARE(TestFixture::conPhaiCo<QTableView>(&d, "tableViewHopDong")->model()->rowCount(), 2);
    QCOMPARE(TestFixture::conPhaiCo<QTableView>(&d, "tableViewQuyetDinh")->model()->rowCount(), 1);

    // "nam" is not "Nam"; a resigned employee shows no contracts.
    DialogNhanVien r(QStringLiteral("E2"));
    QVERIFY(!TestFixture::conPhaiCo<QCheckBox>(&r, "checkBoxGioiTinh")->isChecked());
    QCOMPARE(TestFixture::conPhaiCo<QTableView>(&r, "tableViewHopDong")->model()->rowCount(), 0);
    QCOMPARE(TestFixture::conPhaiCo<QComboBox>(&r, "comboBoxDiaChiNVTP")->currentIndex(), -1);
    QCOMPARE(TestFixture::conPhaiCo<QDateEdit>(&r, "dateEditCMNDNgayCap")->date(), QDate(2000, 1, 1));
}

void TestEmployeeDialog::saveRoundTrip()
{
    NoticeRecorder rec;
    {
        DialogNhanVien d(QStringLiteral("E1"));
        TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditQuanHe")->setText(QStringLiteral("Con"));
        TestFixture::conPhaiCo<QDateEdit>(&d, "dateEditQHNgaySinh")->setDate(QDate(1990, 3, 5));
        TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditQHTen")->setText(QStringLiteral("Nguyễn Văn D"));
        TestFixture::conPhaiCo<QPushButton>(&d, "pushButtonThemQuanhe")->click();
        auto *tp = TestFixture::conPhaiCo<QComboBox>(&d, "comboBoxDiaChiNVTP");
        // Choosing TP2 reloads the district list with its single district, T03. The selection is
        // then cleared, so NCKS_QH is saved as null.
        tp->setCurrentIndex(tp->findText(QStringLiteral("Tỉnh Hai")));
        QCOMPARE(TestFixture::conPhaiCo<QComboBox>(&d, "comboBoxDiaChiNVQH")->count(), 1);
        TestFixture::conPhaiCo<QComboBox>(&d, "comboBoxDiaChiNVQH")->setCurrentIndex(-1);
        TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditSoNguoiGiamTru")->clear(); // no dependants: 0
        TestFixture::conPhaiCo<QPushButton>(&d, "pushButtonTaoHS")->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }
    QCOMPARE(rec.count(), 0);
    QCOMPARE(cotNv("E1", "NCKS_TP").toString(), QStringLiteral("TP2"));
    QVERIFY(cotNv("E1", "NCKS_QH").isNull());
    QCOMPARE(cotNv("E1", "NGAY_CAP").toDate(), QDate(2000, 1, 1));
    QCOMPARE(cotNv("E1", "SO_NGUOI_TRONG_GIA_DINH").toInt(), 0);
    QCOMPARE(cotNv("E1", "GIOI_TINH").toString(), QStringLiteral("Nam"));
    QCOMPARE(cotNv("E1", "EMAIL").toString(), QStringLiteral("e1@x"));
    QCOMPARE(cotNv("E1", "NGAY_SINH").toDate(), QDate(1980, 1, 2));
    const QJsonArray gd = QJsonDocument::fromJson(cotNv("E1", "GIA_DINH").toString().toUtf8()).array();
    QCOMPARE(gd.size(), 2);
    QCOMPARE(gd.at(1).toObject().value("NgaySinh").toString(), QStringLiteral("1990-03-05"));
    QCOMPARE(gd.at(1).toObject().value("Ten").toString(), QStringLiteral("Nguyễn Văn D"));

    // Unticked sex is stored as "Nu".
    DialogNhanVien e(QStringLiteral("E2"));
    TestFixture::conPhaiCo<QPushButton>(&e, "pushButtonTaoHS")->click();
    QCOMPARE(cotNv("E2", "GIOI_TINH").toString(), QStringLiteral("Nu"));
    QCOMPARE(cotNv("E2", "NGAY_CAP").toDate(), QDate(2000, 1, 1));
}

// Ctrl+S saves and emits finished once with result 0, yet the dialog stays visible. Escape does
// not close it either.
void TestEmployeeDialog::saveKeyAndEscape()
{
    DialogNhanVien d(QStringLiteral("E1"));
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QSignalSpy fin(&d, &QDialog::finished);
    TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditHoTen")->setText(QStringLiteral("Tên Mới"));
    QTest::keySequence(&d, QKeySequence::Save);
    QCOMPARE(cotNv("E1", "HO_VA_TEN").toString(), QStringLiteral("Tên Mới"));
    QCOMPARE(fin.count(), 1);
    QCOMPARE(fin.at(0).at(0).toInt(), 0);
    QVERIFY(d.isVisible());
    QTest::keyClick(&d, Qt::Key_Escape);
    QVERIFY(d.isVisible());
}

// An 80-digit phone number makes the save fail. Exactly one notice, with an empty title, is shown,
// and the dialog keeps the typed text.
void TestEmployeeDialog::refusedSaveStaysOpen()
{
    NoticeRecorder rec;
    DialogNhanVien d(QStringLiteral("E1"));
    d.show();
    TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditDienThoai")->setText(QString(80, QLatin1Char('9')));
    TestFixture::conPhaiCo<QPushButton>(&d, "pushButtonTaoHS")->click();
    QVERIFY(d.isVisible());
    QCOMPARE(rec.texts(), QStringList{"|Khong the tiep tuc, xin hay thu lai!"});
    QCOMPARE(TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditDienThoai")->text(), QString(80, QLatin1Char('9')));
}

// E1 was born on 2 January 1980. A year or a real date is saved; any other
// text is refused with a message and the stored date stays.
void TestEmployeeDialog::birthText_data()
{
    QTest::addColumn<QString>("nhap");
    QTest::addColumn<bool>("luu");
    QTest::addColumn<QVariant>("ngaySinh");
    QTest::addColumn<int>("namSinh");
    // A year alone leaves the date column as it was (the year decides).
    QTest::newRow("year") << "1985" << true << QVariant(QDate(1980, 1, 2)) << 1985;
    QTest::newRow("date") << "05/03/1990" << true << QVariant(QDate(1990, 3, 5)) << 0;
    QTest::newRow("date without zeros") << "5/3/1990" << true << QVariant(QDate(1990, 3, 5)) << 0;
    QTest::newRow("empty clears") << "" << true << QVariant() << 0;
    QTest::newRow("31 February") << "31/02/1990" << false << QVariant(QDate(1980, 1, 2)) << 0;
    QTest::newRow("words") << "không rõ" << false << QVariant(QDate(1980, 1, 2)) << 0;
    QTest::newRow("ISO date") << "1990-03-05" << false << QVariant(QDate(1980, 1, 2)) << 0;
    QTest::newRow("year before 1800") << "1500" << false << QVariant(QDate(1980, 1, 2)) << 0;
}

void TestEmployeeDialog::birthText()
{
    QFETCH(QString, nhap);
    QFETCH(bool, luu);
    QFETCH(QVariant, ngaySinh);
    QFETCH(int, namSinh);
    NoticeRecorder rec;
    DialogNhanVien d(QStringLiteral("E1"));
    d.show();
    QCOMPARE(TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditNgaySinh")->text(), QStringLiteral("02/01/1980"));
    TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditNgaySinh")->setText(nhap);
    // Changing the name as well shows whether the profile was saved at all, not just the date.
    TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditHoTen")->setText(QStringLiteral("Tên Mới"));
    TestFixture::conPhaiCo<QPushButton>(&d, "pushButtonTaoHS")->click();
    // toDate maps null to an invalid date, so the next comparison checks nullness separately.
    QCOMPARE(cotNv("E1", "NGAY_SINH").toDate(), ngaySinh.toDate());
    QCOMPARE(cotNv("E1", "NGAY_SINH").isNull(), !ngaySinh.isValid());
    QCOMPARE(cotNv("E1", "NAM_SINH").toInt(), namSinh);
    if (luu) {
        QCOMPARE(rec.count(), 0);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(cotNv("E1", "HO_VA_TEN").toString(), QStringLiteral("Tên Mới"));
        return;
    }
    // Nothing of the profile is saved; the dialog stays with the input.
    QCOMPARE(cotNv("E1", "HO_VA_TEN").toString(), QStringLiteral("Nguyễn Văn A"));
    QVERIFY(d.isVisible());
    QCOMPARE(TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditNgaySinh")->text(), nhap);
    QCOMPARE(rec.count(), 1);
    QCOMPARE(rec.lastTitle(), QStringLiteral("Ngày sinh không hợp lệ"));
    // The message must quote the rejected input in double quotes. On failure, its text is printed.
    QVERIFY2(rec.lastText().contains(QLatin1Char('"') + nhap + QLatin1Char('"')), qPrintable(rec.lastText()));
    // Ctrl+S refuses the same way.
    QTest::keySequence(&d, QKeySequence::Save);
    QCOMPARE(rec.count(), 2);
    QCOMPARE(cotNv("E1", "NGAY_SINH").toDate(), QDate(1980, 1, 2));
}

// The contract is found by its id in column 1 instead of by row position. Deleting the current
// contract, H2, makes H1 current and copies its number, start date and end date into the employee
// row. Deleting the last contract clears those fields and sets CO_HOP_DONG to 0. E2's H3 must
// survive both deletes.
void TestEmployeeDialog::deleteContracts()
{
    NoticeRecorder rec;
    DialogNhanVien d(QStringLiteral("E1"));
    auto *grid = TestFixture::conPhaiCo<QTableView>(&d, "tableViewHopDong");
    auto *xoa = d.findChild<QAction *>(QStringLiteral("actionXoaHD"));
    QVERIFY(xoa);
    int hang = -1;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        if (grid->model()->index(r, 1).data().toString() == QLatin1String("H2"))
            hang = r;
    QVERIFY(hang >= 0);
    grid->setCurrentIndex(grid->model()->index(hang, 1));
    xoa->trigger();
    QCOMPARE(grid->model()->rowCount(), 1);
    QCOMPARE(cotNv("E1", "ID_HOP_DONG_HT").toString(), QStringLiteral("H1"));
    QCOMPARE(cotNv("E1", "STT_HD").toInt(), 1);
    QCOMPARE(cotNv("E1", "HET_HAN_HD").toDate(), QDate(2016, 1, 1));
    QCOMPARE(cotNv("E1", "NGAY_KY_HD").toDate(), QDate(2015, 1, 1));

    grid->setCurrentIndex(grid->model()->index(0, 1));
    xoa->trigger();
    QCOMPARE(grid->model()->rowCount(), 0);
    QVERIFY(cotNv("E1", "ID_HOP_DONG_HT").isNull());
    QCOMPARE(cotNv("E1", "CO_HOP_DONG").toInt(), 0);
    QCOMPARE(cotNv("E1", "STT_HD").toInt(), 0);
    QVERIFY(cotNv("E1", "NGAY_KY_HD").isNull());
    QCOMPARE(soHopDong("E2"), 1);
    QCOMPARE(rec.count(), 0);
}

// With no rights, both delete actions are refused, and each refusal shows one notice.
void TestEmployeeDialog::deletesNeedRights()
{
    TestFixture::datQuyen({});
    NoticeRecorder rec;
    DialogNhanVien d(QStringLiteral("E1"));
    auto *hd = TestFixture::conPhaiCo<QTableView>(&d, "tableViewHopDong");
    hd->setCurrentIndex(hd->model()->index(0, 1));
    d.findChild<QAction *>(QStringLiteral("actionXoaHD"))->trigger();
    QCOMPARE(soHopDong("E1"), 2);
    auto *qd = TestFixture::conPhaiCo<QTableView>(&d, "tableViewQuyetDinh");
    qd->setCurrentIndex(qd->model()->index(0, 0));
    d.findChild<QAction *>(QStringLiteral("actionXoaQD"))->trigger();
    QCOMPARE(qd->model()->rowCount(), 1);
    QCOMPARE(rec.count(), 2);

    // Rights are checked when the action fires, not when the dialog is built. Granting qlQuyetDinh
    // on the open dialog lets the same action delete Q1, still selected from before.
    TestFixture::datQuyen({"qlQuyetDinh"});
    d.findChild<QAction *>(QStringLiteral("actionXoaQD"))->trigger();
    QCOMPARE(qd->model()->rowCount(), 0);
}

void TestEmployeeDialog::viewContract()
{
    DialogNhanVien d(QStringLiteral("E1"));
    auto *grid = TestFixture::conPhaiCo<QTableView>(&d, "tableViewHopDong");
    auto *xem = d.findChild<QAction *>(QStringLiteral("actionXemHD"));
    QVERIFY(xem);
    grid->setCurrentIndex(grid->model()->index(0, 1));
    const QString khoa = grid->model()->index(0, 1).data().toString();
    {
        // The preview asked for: the contract template with the contract's key.
        LimeReport::ReportRecorder rec;
        xem->trigger();
        QCOMPARE(rec.calls().size(), 1);
        QCOMPARE(rec.calls().at(0).templateName(), QStringLiteral("hop_dong.lrxml"));
        QCOMPARE(rec.calls().at(0).variables.value(QStringLiteral("hopdongid")).toString(), khoa);
    }
    // Without the template beside the program the report layer says so.
    QStringList hop;
    // The handler captures hop by reference, so it is removed before hop goes out of scope. Only
    // the title of each message is collected.
    LimeReport::ReportEngine::setMessageHandler(
        [&hop](QWidget *, const QString &title, const QString &) { hop << title; });
    xem->trigger();
    LimeReport::ReportEngine::setMessageHandler(nullptr);
    QCOMPARE(hop, QStringList{QStringLiteral("Lỗi báo cáo")});
}

QTEST_MAIN(TestEmployeeDialog)
#include "tst_employee_dialog.moc"
