// The identity card, household and education dialogs against the real
// database.
#include "recordfixture.h"
#include "baohiem.h"
#include "dialogcapsobhxh.h"
#include "dialogchucvuphongban.h"
#include "dialogcmnd.h"
#include "dialoghocvan.h"
#include "dialoghokhau.h"
#include "dialogthenganhang.h"
#include "dialogtraso.h"
#include "noticerecorder.h"
#include "optionaldatetimeedit.h"
#include "testdb.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

#include <functional>

namespace {

// Reads one NHAN_VIEN column directly, with the same behaviour as in the record tests. An invalid
// QVariant means the statement failed or the row is missing.
QVariant cotNhanVien(const QString &nv, const QString &ten)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("select ") + ten + QStringLiteral(" from NHAN_VIEN where NHANVIENID = ?"));
    q.addBindValue(nv);
    return q.exec() && q.next() ? q.value(0) : QVariant();
}

void bamOk(QWidget *d)
{
    // Clicking the OK button runs the dialog's own accept path, including any check it makes
    // before saving.
    TestFixture::conPhaiCo<QDialogButtonBox>(d, "buttonBox")->button(QDialogButtonBox::Ok)->click();
}

// The seven education check boxes, with the seven columns they write. The test ticks or clears
// every box and then checks every column, so each list is used as a whole.
const QStringList hopCo = {"checkBoxKhongQuaDaoTao", "checkBoxCNKTKhongQuaTayNghe", "checkBoxChungChiNgheDuoi3Thang",
                           "checkBoxSC3d12t",        "checkBoxTrungCap",             "checkBoxCaoDang",
                           "checkBoxDH"};
const QStringList cotCo = {"KHONG_QUA_DAO_TAO", "CNKTKCN", "CNNHD3T", "SC3D12", "TRUNG_CAP", "CAO_DANG", "DAI_HOC"};

// The keys of the entries that open these dialogs.
const QStringList kQuyenHopThoai = {"capSo", "traSo", "thayDoiTKNH", "xemChiTietNV", "qlQuyetDinh"};

// One of the six dialogs with one field to change and the column it writes.
struct HopThoaiCoQuyen {
    // Builds the dialog for an employee id; the caller owns the result.
    std::function<QDialog *(const QString &)> tao;
    // Changes the one field whose column cot names.
    std::function<void(QDialog *)> sua;
    QString cot;
    // The value the column must hold after a permitted save.
    QString giaTriMoi;
};

// Maps a dialog class name to its builder, the edit to make and the expected result. Each line
// edit gets "MOI". The post dialog picks "Kho", which is PB2 once savesNeedTheirRight has inserted
// the departments.
HopThoaiCoQuyen hopThoaiTheoTen(const QString &ten)
{
    const auto suaDong = [](const char *o) {
        return [o](QDialog *d) { TestFixture::conPhaiCo<QLineEdit>(d, o)->setText(QStringLiteral("MOI")); };
    };
    if (ten == QLatin1String("DialogCapSoBHXH"))
        return {[](const QString &nv) { return new DialogCapSoBHXH(nv); }, suaDong("lineEditSoBHXH"), "SO_BHXH", "MOI"};
    if (ten == QLatin1String("DialogTraSo"))
        return {[](const QString &nv) { return new DialogTraSo(nv); }, suaDong("lineEditLyDo"), "LY_DO_TRA_SO_BHXH",
                "MOI"};
    if (ten == QLatin1String("DialogTheNganHang"))
        return {[](const QString &nv) { return new DialogTheNganHang(nv); }, suaDong("lineEditSoTk"),
                "SO_TAI_KHOAN_NGAN_HANG", "MOI"};
    if (ten == QLatin1String("DialogCMND"))
        return {[](const QString &nv) { return new DialogCMND(nv); }, suaDong("lineEditSoCMND"), "SO_CMND", "MOI"};
    if (ten == QLatin1String("DialogHocVan"))
        return {[](const QString &nv) { return new DialogHocVan(nv); }, suaDong("lineEditNganh"), "NGANH", "MOI"};
    // Any name not matched above, DialogChucVuPhongBan included, gets the post dialog.
    return {[](const QString &nv) { return new DialogChucVuPhongBan(nv); },
            [](QDialog *d) {
                auto *pb = TestFixture::conPhaiCo<QComboBox>(d, "comboBoxPhongBan");
                pb->setCurrentIndex(pb->findText(QStringLiteral("Kho")));
            },
            "PHONGBANID", "PB2"};
}

// One of the two dialogs with a date the record may not hold: the date edit
// and its column, and another field the clerk changes with its column.
struct HopThoaiNgayTrong {
    std::function<QDialog *(const QString &)> tao;
    // The object name of the optional date edit; cotNgay is the column it writes.
    const char *oNgay;
    QString cotNgay;
    // The object name of a line edit changed in every row, so OK has something else to save;
    // cotKhac is its column.
    const char *oKhac;
    QString cotKhac;
};

HopThoaiNgayTrong hopThoaiNgayTrong(const QString &ten)
{
    if (ten == QLatin1String("DialogCMND"))
        return {[](const QString &nv) { return new DialogCMND(nv); }, "dateEditNgayCap", "NGAY_CAP", "lineEditSoCMND",
                "SO_CMND"};
    // Any name other than DialogCMND gets the insurance book dialog and its start date.
    return {[](const QString &nv) { return new DialogCapSoBHXH(nv); }, "dateEditNgayBatDauDongBHYT", "NGAY_DANG_KY_BH",
            "lineEditSoBHXH", "SO_BHXH"};
}

} // namespace

class TestEmployeeSmallDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void identityCard();
    void educationFlags_data();
    void educationFlags();
    void refusedSavesStayOpen();
    void bankCardKeepsNote();
    void postChangesOnlyKeys();
    void insuranceBook();
    void unsetDatesStayUnset_data();
    void unsetDatesStayUnset();
    void returnBook();
    void cardDeleteWithQuote();
    void savesNeedTheirRight_data();
    void savesNeedTheirRight();
};

void TestEmployeeSmallDialogs::initTestCase()
{
    TESTDB_REQUIRE();
    QVERIFY(TestDb::open().isOpen());
}

void TestEmployeeSmallDialogs::cleanupTestCase()
{
    // Also removes the department and position catalogue rows that the tests insert.
    TestDb::clear({"THE_BAO_HIEM", "NHAN_VIEN", "PHONG_BAN", "CHUC_VU"});
}

void TestEmployeeSmallDialogs::init()
{
    QCOMPARE(TestDb::clear({"THE_BAO_HIEM", "NGHI_VIEC", "CAC_QUYET_DINH", "HOP_DONG", "CHAMCONG", "NHAN_VIEN",
                            "PHONG_BAN", "CHUC_VU"}),
             QString());
    // C1 has education data with CAO_DANG set. C2 is a neighbour whose columns must stay unchanged
    // when C1 is saved.
    QCOMPARE(TestDb::exec({"insert into NHAN_VIEN (NHANVIENID, HO_VA_TEN, NGANH, KINH_NGHIEM, GHI_CHU_KN, CAO_DANG) "
                           "values ('C1', 'Lê Văn C', 'Cơ khí', '5 năm', 'ghi', 1), ('C2', 'Khác', NULL, NULL, NULL, 0)"}),
             QString());
    // A user who may open every one of these dialogs.
    TestFixture::datQuyen(kQuyenHopThoai);
}

void TestEmployeeSmallDialogs::identityCard()
{
    DialogCMND d(QStringLiteral("C1"));
    // The title ends with the employee's name read from the record.
    QCOMPARE(d.windowTitle(), QStringLiteral("Cập nhật CMND cho: Lê Văn C"));
    // No issue date stored: the edit shows none.
    QCOMPARE(TestFixture::conPhaiCo<OptionalDateTimeEdit>(&d, "dateEditNgayCap")->text().trimmed(), QString());
    TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditSoCMND")->setText(QStringLiteral("0123"));
    TestFixture::conPhaiCo<OptionalDateTimeEdit>(&d, "dateEditNgayCap")->setDate(QDate(2015, 3, 5));
    bamOk(&d);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(cotNhanVien("C1", "NGAY_CAP").toDate(), QDate(2015, 3, 5));
    QCOMPARE(cotNhanVien("C1", "SO_CMND").toString(), QStringLiteral("0123"));

    // A fresh dialog must read the saved date back from the database.
    DialogCMND lai(QStringLiteral("C1"));
    QCOMPARE(TestFixture::conPhaiCo<OptionalDateTimeEdit>(&lai, "dateEditNgayCap")->date(), QDate(2015, 3, 5));
}

void TestEmployeeSmallDialogs::educationFlags_data()
{
    QTest::addColumn<bool>("tick");
    QTest::newRow("all seven") << true;
    QTest::newRow("none") << false;
}

void TestEmployeeSmallDialogs::educationFlags()
{
    QFETCH(bool, tick);
    DialogHocVan d(QStringLiteral("C1"));
    // The id cannot be edited, and the fields are loaded from C1.
    QVERIFY(TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditMaNV")->isReadOnly());
    QCOMPARE(TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditNganh")->text(), QStringLiteral("Cơ khí"));
    QVERIFY(TestFixture::conPhaiCo<QCheckBox>(&d, "checkBoxCaoDang")->isChecked());
    // Each object name is handed over as a char pointer, so the QString is converted first.
    for (const QString &n : hopCo)
        TestFixture::conPhaiCo<QCheckBox>(&d, n.toLatin1().constData())->setChecked(tick);
    bamOk(&d);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    for (const QString &c : cotCo)
        QCOMPARE(cotNhanVien("C1", c).toInt(), tick ? 1 : 0);
    // Saving keeps KINH_NGHIEM but must leave GHI_CHU_KN NULL, even though it was 'ghi'.
    QCOMPARE(cotNhanVien("C1", "KINH_NGHIEM").toString(), QStringLiteral("5 năm"));
    QVERIFY(cotNhanVien("C1", "GHI_CHU_KN").isNull());
    // C2 proves that the update touched only C1.
    QCOMPARE(cotNhanVien("C2", "CAO_DANG").toInt(), 0);
}

void TestEmployeeSmallDialogs::refusedSavesStayOpen()
{
    // Counts the notices shown while it lives, across both dialogs below.
    NoticeRecorder rec;
    DialogHoKhau h(QStringLiteral("C1"));
    h.show();
    QVERIFY(TestFixture::conPhaiCo<QLineEdit>(&h, "lineEditMaNV")->isReadOnly());
    // Three hundred characters are too long for the column. The save is refused with one notice
    // and the dialog stays open, so the clerk can correct the value.
    TestFixture::conPhaiCo<QLineEdit>(&h, "lineEditHoKhau")->setText(QString(300, QLatin1Char('x')));
    bamOk(&h);
    QVERIFY(h.isVisible());
    QCOMPARE(rec.count(), 1);
    TestFixture::conPhaiCo<QLineEdit>(&h, "lineEditHoKhau")->setText(QStringLiteral("HK-1"));
    TestFixture::conPhaiCo<QLineEdit>(&h, "lineEditDiaChiHk")->setText(QStringLiteral("Địa chỉ"));
    // With valid values, the same dialog saves and closes. C2's HO_KHAU stays NULL.
    bamOk(&h);
    QVERIFY(!h.isVisible());
    QCOMPARE(cotNhanVien("C1", "HO_KHAU").toString(), QStringLiteral("HK-1"));
    QVERIFY(cotNhanVien("C2", "HO_KHAU").isNull());

    // The education dialog behaves the same way: a second notice, and NGANH keeps 'Cơ khí'.
    DialogHocVan v(QStringLiteral("C1"));
    v.show();
    TestFixture::conPhaiCo<QLineEdit>(&v, "lineEditNganh")->setText(QString(300, QLatin1Char('x')));
    bamOk(&v);
    QVERIFY(v.isVisible());
    QCOMPARE(rec.count(), 2);
    QCOMPARE(cotNhanVien("C1", "NGANH").toString(), QStringLiteral("Cơ khí"));
}

void TestEmployeeSmallDialogs::bankCardKeepsNote()
{
    // The stored bank note must be shown and written back unchanged when only the account number
    // changes.
    QCOMPARE(TestDb::exec({"update NHAN_VIEN set SO_TAI_KHOAN_NGAN_HANG = '111', TEN_NGAN_HANG = 'ACB', "
                           "GHI_CHU_NGAN_HANG = 'Chi nhánh 1' where NHANVIENID = 'C1'"}),
             QString());
    DialogTheNganHang d(QStringLiteral("C1"));
    QCOMPARE(TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditGhiChuNganHang")->text(), QStringLiteral("Chi nhánh 1"));
    TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditSoTk")->setText(QStringLiteral("222"));
    bamOk(&d);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(cotNhanVien("C1", "SO_TAI_KHOAN_NGAN_HANG").toString(), QStringLiteral("222"));
    QCOMPARE(cotNhanVien("C1", "GHI_CHU_NGAN_HANG").toString(), QStringLiteral("Chi nhánh 1"));
}

void TestEmployeeSmallDialogs::postChangesOnlyKeys()
{
    // C1 gets other columns set so the test can show that the post dialog writes only its two
    // keys. C2 gets position 99, which is not in the catalogue.
    QCOMPARE(TestDb::exec({"insert into PHONG_BAN (PHONGBANID, TEN_PHONG_BAN) values ('PB1', 'Kế toán'), ('PB2', 'Kho')",
                           "insert into CHUC_VU (CHUCVUID, TEN_CHUC_VU) values (1, 'Nhân viên'), (2, 'Trưởng phòng')",
                           "update NHAN_VIEN set PHONGBANID = 'PB1', CHUCVUID = 1, GHI_CHU = 'ghi', DA_NGHI = 1, "
                           "LUONG_CO_BAN = 5000000, LUONG_THOI_GIAN = 6000000 where NHANVIENID = 'C1'",
                           "update NHAN_VIEN set PHONGBANID = 'PB1', CHUCVUID = 99 where NHANVIENID = 'C2'"}),
             QString());
    {
        DialogChucVuPhongBan d(QStringLiteral("C1"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Thay đổi vị trí làm việc cho: Lê Văn C"));
        QCOMPARE(TestFixture::conPhaiCo<QComboBox>(&d, "comboBoxPhongBan")->currentText(), QStringLiteral("Kế toán"));
        QCOMPARE(TestFixture::conPhaiCo<QComboBox>(&d, "comboBoxChucVu")->currentText(), QStringLiteral("Nhân viên"));
        // Index 1 must pick PB2 and position 2, as the later checks require.
        TestFixture::conPhaiCo<QComboBox>(&d, "comboBoxPhongBan")->setCurrentIndex(1);
        TestFixture::conPhaiCo<QComboBox>(&d, "comboBoxChucVu")->setCurrentIndex(1);
        // Cancel writes nothing and leaves the combo choices as they are. The next OK therefore
        // also saves the position chosen before the cancel.
        TestFixture::conPhaiCo<QDialogButtonBox>(&d, "buttonBox")->button(QDialogButtonBox::Cancel)->click();
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(cotNhanVien("C1", "PHONGBANID").toString(), QStringLiteral("PB1"));
        TestFixture::conPhaiCo<QComboBox>(&d, "comboBoxPhongBan")->setCurrentIndex(1);
        bamOk(&d);
        // The block ends the dialog's life before the database checks.
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }
    QCOMPARE(cotNhanVien("C1", "PHONGBANID").toString(), QStringLiteral("PB2"));
    QCOMPARE(cotNhanVien("C1", "CHUCVUID").toInt(), 2);
    // Nothing else of the employee changes.
    QCOMPARE(cotNhanVien("C1", "GHI_CHU").toString(), QStringLiteral("ghi"));
    QCOMPARE(cotNhanVien("C1", "DA_NGHI").toInt(), 1);
    QCOMPARE(cotNhanVien("C1", "LUONG_CO_BAN").toInt(), 5000000);
    QCOMPARE(cotNhanVien("C1", "LUONG_THOI_GIAN").toInt(), 6000000);
    QCOMPARE(cotNhanVien("C2", "PHONGBANID").toString(), QStringLiteral("PB1"));

    // A position that is not in the catalogue shows none; OK stores none.
    DialogChucVuPhongBan k(QStringLiteral("C2"));
    // A position missing from the catalogue selects no item. OK then stores NULL instead of
    // keeping 99.
    QCOMPARE(TestFixture::conPhaiCo<QComboBox>(&k, "comboBoxChucVu")->currentIndex(), -1);
    bamOk(&k);
    QCOMPARE(k.result(), int(QDialog::Accepted));
    QVERIFY(cotNhanVien("C2", "CHUCVUID").isNull());
    QCOMPARE(cotNhanVien("C2", "PHONGBANID").toString(), QStringLiteral("PB1"));
}

void TestEmployeeSmallDialogs::insuranceBook()
{
    // Fills every field of C1's insurance book and card so the dialog can be checked for loading
    // them.
    QCOMPARE(TestDb::exec({"update NHAN_VIEN set SO_BHXH = 'S1', NGAY_CAP_SO_BHXH = '2016-05-03', SO_BAO_HIEM = 'Y1', "
                           "NOI_DANG_KY_BH = 'BV A', NGAY_DANG_KY_BH = '2017-01-09' where NHANVIENID = 'C1'"}),
             QString());
    {
        DialogCapSoBHXH d(QStringLiteral("C1"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Sổ bảo hiểm xã hội"));
        QCOMPARE(TestFixture::conPhaiCo<QDateEdit>(&d, "dateEditNgayCap")->date(), QDate(2016, 5, 3));
        QCOMPARE(TestFixture::conPhaiCo<OptionalDateTimeEdit>(&d, "dateEditNgayBatDauDongBHYT")->date(), QDate(2017, 1, 9));
        QCOMPARE(TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditSoBHXH")->text(), QStringLiteral("S1"));
        QCOMPARE(TestFixture::conPhaiCo<QLineEdit>(&d, "lineEdit_SoBHYT")->text(), QStringLiteral("Y1"));
        QCOMPARE(TestFixture::conPhaiCo<QLineEdit>(&d, "lineEdit_NoiDangKy")->text(), QStringLiteral("BV A"));
        // A cleared register place is stored as an empty string, not NULL.
        TestFixture::conPhaiCo<QLineEdit>(&d, "lineEdit_NoiDangKy")->clear();
        bamOk(&d);
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }
    QCOMPARE(cotNhanVien("C1", "NGAY_CAP_SO_BHXH").toDate(), QDate(2016, 5, 3));
    QCOMPARE(cotNhanVien("C1", "NGAY_DANG_KY_BH").toDate(), QDate(2017, 1, 9));
    QCOMPARE(cotNhanVien("C1", "SO_BHXH").toString(), QStringLiteral("S1"));
    QVERIFY(!cotNhanVien("C1", "NOI_DANG_KY_BH").isNull());
    QCOMPARE(cotNhanVien("C1", "NOI_DANG_KY_BH").toString(), QString());

    // A book never issued opens on today, the day it is issued: OK stores
    // today, never a placeholder. A card without a start shows none and
    // stays without one.
    DialogCapSoBHXH m(QStringLiteral("C2"));
    QCOMPARE(TestFixture::conPhaiCo<QDateEdit>(&m, "dateEditNgayCap")->date(), QDate::currentDate());
    QCOMPARE(TestFixture::conPhaiCo<OptionalDateTimeEdit>(&m, "dateEditNgayBatDauDongBHYT")->text().trimmed(), QString());
    bamOk(&m);
    QCOMPARE(cotNhanVien("C2", "NGAY_CAP_SO_BHXH").toDate(), QDate::currentDate());
    QVERIFY(cotNhanVien("C2", "NGAY_DANG_KY_BH").isNull());
    // An insurance number never entered is saved as an empty string, not NULL.
    QCOMPARE(cotNhanVien("C2", "SO_BAO_HIEM").toString(), QString());
    QVERIFY(!cotNhanVien("C2", "SO_BAO_HIEM").isNull());
}

void TestEmployeeSmallDialogs::unsetDatesStayUnset_data()
{
    QTest::addColumn<QString>("hopThoai");
    QTest::addColumn<QDate>("truoc");     // the date stored before; invalid: none (NULL)
    QTest::addColumn<QString>("thaoTac"); // what the clerk does to the date besides changing another field
    QTest::addColumn<QDate>("sau");       // the date stored after OK; invalid: none (NULL)
    // The date that the "chon" and "go" actions must produce.
    const QDate ngay(2015, 3, 5);
    // An empty action means only the other field changes.
    QTest::newRow("identity card without date, number changed") << "DialogCMND" << QDate() << "" << QDate();
    QTest::newRow("identity card without date, tabbed through") << "DialogCMND" << QDate() << "tab" << QDate();
    QTest::newRow("identity card without date, clicked in") << "DialogCMND" << QDate() << "bam" << QDate();
    QTest::newRow("identity card without date, calendar opened and closed")
        << "DialogCMND" << QDate() << "lich" << QDate();
    QTest::newRow("identity card without date, 5/3/2015 chosen") << "DialogCMND" << QDate() << "chon" << ngay;
    QTest::newRow("identity card without date, 5 3 2015 typed") << "DialogCMND" << QDate() << "go" << ngay;
    QTest::newRow("identity card dated 3/5/2016, number changed")
        << "DialogCMND" << QDate(2016, 5, 3) << "" << QDate(2016, 5, 3);
    QTest::newRow("insurance card without start, book changed") << "DialogCapSoBHXH" << QDate() << "" << QDate();
    QTest::newRow("insurance card without start, 5/3/2015 chosen") << "DialogCapSoBHXH" << QDate() << "chon" << ngay;
    // An arrow step on an empty edit starts from today, so today is stored.
    QTest::newRow("insurance card without start, arrow up")
        << "DialogCapSoBHXH" << QDate() << "len" << QDate::currentDate();
    QTest::newRow("insurance card started 9/1/2017, book changed")
        << "DialogCapSoBHXH" << QDate(2017, 1, 9) << "" << QDate(2017, 1, 9);
}

// A date the record does not hold shows none and is stored as none when the
// clerk saves other fields, clicks in it or tabs through it; a date he sets,
// by choosing, typing or an arrow step from today, is stored; a stored date
// is kept.
void TestEmployeeSmallDialogs::unsetDatesStayUnset()
{
    QFETCH(QString, hopThoai);
    QFETCH(QDate, truoc);
    QFETCH(QString, thaoTac);
    QFETCH(QDate, sau);
    const HopThoaiNgayTrong h = hopThoaiNgayTrong(hopThoai);
    // A stored date is written with SQL before the dialog opens. The column name comes from the
    // table row.
    if (truoc.isValid())
        QCOMPARE(TestDb::exec({QStringLiteral("update NHAN_VIEN set %1 = '%2' where NHANVIENID = 'C1'")
                                   .arg(h.cotNgay, truoc.toString(Qt::ISODate))}),
                 QString());
    // tao returns a new dialog, so unique_ptr takes ownership and deletes it at the end of the
    // case.
    std::unique_ptr<QDialog> d(h.tao(QStringLiteral("C1")));
    d->show();
    // Waiting until the window is exposed lets focus and mouse clicks land on a visible widget.
    QVERIFY(QTest::qWaitForWindowExposed(d.get()));
    auto *ngay = TestFixture::conPhaiCo<OptionalDateTimeEdit>(d.get(), h.oNgay);
    if (truoc.isValid())
        QCOMPARE(ngay->date(), truoc);
    else
        QCOMPARE(ngay->text().trimmed(), QString());
    TestFixture::conPhaiCo<QLineEdit>(d.get(), h.oKhac)->setText(QStringLiteral("MOI"));
    if (thaoTac == QLatin1String("chon")) {
        ngay->setDate(QDate(2015, 3, 5));
    } else if (thaoTac == QLatin1String("go")) {
        ngay->setFocus();
        // The expected date shows that these digits fill day, month and year in that order.
        QTest::keyClicks(ngay, QStringLiteral("532015"));
    } else if (thaoTac == QLatin1String("len")) {
        ngay->setFocus();
        QTest::keyClick(ngay, Qt::Key_Up);
    } else if (thaoTac == QLatin1String("bam")) {
        // The click goes to the edit's inner line edit, and focus must move to the date edit
        // itself.
        QTest::mouseClick(ngay->findChild<QLineEdit *>(), Qt::LeftButton);
        QVERIFY(ngay->hasFocus());
    } else if (thaoTac == QLatin1String("tab")) {
        ngay->setFocus();
        QTest::keyClick(ngay, Qt::Key_Tab);
    } else if (thaoTac == QLatin1String("lich")) {
        // The arrow of the calendar popup, at the right end of the edit.
        QTest::mouseClick(ngay, Qt::LeftButton, {}, QPoint(ngay->width() - 4, ngay->height() / 2));
        QVERIFY(ngay->calendarWidget()->isVisible());
        // With no date held, the popup opens on the current month. Escape closes it without
        // choosing a date.
        QCOMPARE(ngay->calendarWidget()->yearShown(), QDate::currentDate().year());
        QCOMPARE(ngay->calendarWidget()->monthShown(), QDate::currentDate().month());
        QTest::keyClick(ngay->calendarWidget(), Qt::Key_Escape);
        QVERIFY(!ngay->calendarWidget()->isVisible());
    }
    bamOk(d.get());
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(cotNhanVien("C1", h.cotKhac).toString(), QStringLiteral("MOI"));
    const QVariant luu = cotNhanVien("C1", h.cotNgay);
    if (sau.isValid())
        QCOMPARE(luu.toDate(), sau);
    else
        QVERIFY2(luu.isNull(), qPrintable(luu.toString()));
}

void TestEmployeeSmallDialogs::returnBook()
{
    {
        // The return date starts at today. Cancel leaves NGAY_TRA_SO_BHXH NULL, and the same
        // dialog can still be filled in and saved.
        DialogTraSo d(QStringLiteral("C1"));
        QCOMPARE(d.windowTitle(), QStringLiteral("Trả sổ bảo hiểm"));
        QCOMPARE(TestFixture::conPhaiCo<QDateEdit>(&d, "dateEditNgayTra")->date(), QDate::currentDate());
        TestFixture::conPhaiCo<QDialogButtonBox>(&d, "buttonBox")->button(QDialogButtonBox::Cancel)->click();
        QVERIFY(cotNhanVien("C1", "NGAY_TRA_SO_BHXH").isNull());
        TestFixture::conPhaiCo<QDateEdit>(&d, "dateEditNgayTra")->setDate(QDate(2017, 3, 5));
        TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditLyDo")->setText(QStringLiteral("Nghỉ việc"));
        bamOk(&d);
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }
    QCOMPARE(cotNhanVien("C1", "NGAY_TRA_SO_BHXH").toDate(), QDate(2017, 3, 5));
    QCOMPARE(cotNhanVien("C1", "LY_DO_TRA_SO_BHXH").toString(), QStringLiteral("Nghỉ việc"));
    // Only C1 receives the return date.
    QVERIFY(cotNhanVien("C2", "NGAY_TRA_SO_BHXH").isNull());
}

void TestEmployeeSmallDialogs::cardDeleteWithQuote()
{
    BaoHiem b;
    // Three cards for C1, with ids that differ by quotes and by a condition-shaped suffix. Each
    // insert must succeed.
    for (const char *so : {"T'1", "T", "T'1' or '1'='1"})
        QVERIFY(b.themTheBaoHiem(QString::fromUtf8(so), QStringLiteral("C1")));
    QSignalSpy spy(&b, &BaoHiem::xoaThanhCong);
    // Deleting "T'1" removes only that card and emits xoaThanhCong once. The two others remain,
    // with no start date, as themTheBaoHiem was given none.
    QVERIFY(b.xoa(QStringLiteral("T'1")));
    QCOMPARE(spy.count(), 1);
    QSqlQuery q(QStringLiteral("select SO_BAO_HIEM, NGAY_BAT_DAU from THE_BAO_HIEM order by SO_BAO_HIEM"));
    QStringList conLai;
    while (q.next()) {
        conLai << q.value(0).toString();
        QVERIFY(q.value(1).isNull());
    }
    QCOMPARE(conLai, (QStringList{"T", "T'1' or '1'='1"}));
}

void TestEmployeeSmallDialogs::savesNeedTheirRight_data()
{
    QTest::addColumn<QString>("hopThoai");
    QTest::addColumn<QStringList>("quyen"); // the user's keys
    QTest::addColumn<QString>("thieu");     // the key the refusal names; empty: the save goes through
    // Each dialog paired with the right key its save checks.
    const QList<QPair<const char *, const char *>> bang = {{"DialogCapSoBHXH", "capSo"},
                                                           {"DialogTraSo", "traSo"},
                                                           {"DialogTheNganHang", "thayDoiTKNH"},
                                                           {"DialogCMND", "xemChiTietNV"},
                                                           {"DialogHocVan", "xemChiTietNV"},
                                                           {"DialogChucVuPhongBan", "xemChiTietNV"}};
    for (const auto &b : bang) {
        // A "without" row keeps every other key. The post dialog also loses qlQuyetDinh, because
        // that key opens it too and would let the save through.
        QStringList khac = kQuyenHopThoai;
        khac.removeAll(QLatin1String(b.second));
        if (QLatin1String(b.first) == QLatin1String("DialogChucVuPhongBan"))
            khac.removeAll(QStringLiteral("qlQuyetDinh"));
        QTest::addRow("%s without %s", b.first, b.second) << b.first << khac << b.second;
        // A "with" row grants only the one key; an empty thieu means the save must go through.
        QTest::addRow("%s with %s", b.first, b.second) << b.first << QStringList{b.second} << QString();
    }
    // The decisions register opens the post dialog too.
    QTest::newRow("DialogChucVuPhongBan with qlQuyetDinh")
        << "DialogChucVuPhongBan" << QStringList{"qlQuyetDinh"} << QString();
}

// Each dialog checks the right of the entry that opens it where it saves:
// opened for a user without it, OK writes nothing and says why.
void TestEmployeeSmallDialogs::savesNeedTheirRight()
{
    QFETCH(QString, hopThoai);
    QFETCH(QStringList, quyen);
    QFETCH(QString, thieu);
    // The departments are needed because the post dialog picks "Kho". C1 starts in PB1 so a change
    // is visible.
    QCOMPARE(TestDb::exec({"insert into PHONG_BAN (PHONGBANID, TEN_PHONG_BAN) values ('PB1', 'Kế toán'), ('PB2', 'Kho')",
                           "update NHAN_VIEN set PHONGBANID = 'PB1' where NHANVIENID = 'C1'"}),
             QString());
    // Replaces the full set of keys granted in init with this row's keys.
    TestFixture::datQuyen(quyen);
    const HopThoaiCoQuyen h = hopThoaiTheoTen(hopThoai);
    // The value taken before the dialog opens; a refused save must leave exactly this.
    const QVariant truoc = cotNhanVien("C1", h.cot);
    NoticeRecorder rec;
    std::unique_ptr<QDialog> d(h.tao(QStringLiteral("C1")));
    d->show();
    // Opening the dialog shows no notice, because the right is checked only when saving.
    QCOMPARE(rec.count(), 0);
    h.sua(d.get());
    bamOk(d.get());
    if (thieu.isEmpty()) {
        QCOMPARE(rec.count(), 0);
        QCOMPARE(cotNhanVien("C1", h.cot).toString(), h.giaTriMoi);
        return;
    }
    QCOMPARE(rec.count(), 1);
    QCOMPARE(rec.lastTitle(), QStringLiteral("Không có quyền"));
    // The refusal text must name the missing key in double quotes.
    QVERIFY2(rec.lastText().contains(QLatin1Char('"') + thieu + QLatin1Char('"')), qPrintable(rec.lastText()));
    QCOMPARE(cotNhanVien("C1", h.cot), truoc);
    // After a refusal, the dialog closes with Rejected.
    QVERIFY(!d->isVisible());
    QCOMPARE(d->result(), int(QDialog::Rejected));
}

QTEST_MAIN(TestEmployeeSmallDialogs)
#include "tst_employee_small_dialogs.moc"
