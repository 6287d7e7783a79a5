// Apprenticeship and probation agreements and the apprenticeship dialog
// against the real database.
#include "recordfixture.h"
#include "amountinwords.h"
#include "dialoghocthuviec.h"
#include "hocthuviec.h"
#include "loginstate.h"
#include "lrreportrecorder.h"
#include "noticerecorder.h"
#include "testdb.h"

#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QtTest>

namespace {

// The employee's four period columns as one text.
QString kyNhanVien()
{
    // Joins employee E1's apprenticeship start and end and probation start and end with '|', with
    // '-' for a NULL column, so one comparison checks all four at once; after init it reads
    // "2015-01-01|2015-02-01|2014-01-01|2014-03-01".
    return TestFixture::giaTri("select concat_ws('|', ifnull(HOC_VIEC_TU,'-'), ifnull(HOC_VIEC_DEN,'-'), ifnull(THU_VIEC_TU,'-'), "
                  "ifnull(THU_VIEC_DEN,'-')) from NHAN_VIEN where NHANVIENID = 'E1'")
        .toString();
}

} // namespace

// Every slot runs against the real database, and init rebuilds the tables before each one, so no
// test depends on rows left by another.
class TestAgreements : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void apprenticeshipSave();
    void probationSave();
    void existingNumberAndDelete();
    void prints();
    void dialogPay();
    void dialogSaveAndPrint();
    void dialogNeedsRight();
};

// TESTDB_REQUIRE comes first so that the suite stops before any database call when the test
// database is not available.
void TestAgreements::initTestCase()
{
    TESTDB_REQUIRE();
    QVERIFY(TestDb::open().isOpen());
}

void TestAgreements::cleanupTestCase()
{
    // Empties both tables and resets danhSachQuyen, which init fills through datQuyen before each
    // test.
    TestDb::clear({"HOC_THU_VIEC", "NHAN_VIEN"});
    danhSachQuyen.reset();
}

void TestAgreements::init()
{
    // clear and exec return an empty string on success. The apprenticeship pair (2015) and the
    // probation pair (2014) are seeded with different years, so a test can tell which pair a save
    // overwrote.
    QCOMPARE(TestDb::clear({"HOC_THU_VIEC", "NHAN_VIEN"}), QString());
    QCOMPARE(TestDb::exec({"insert into NHAN_VIEN (NHANVIENID, HO_VA_TEN, NGAY_SINH, SO_CMND, NOI_CAP, NGAY_CAP, "
                           "TRINH_DO_CHUYEN_MON, NGANH, DIA_CHI_LD, HOC_VIEC_TU, HOC_VIEC_DEN, THU_VIEC_TU, "
                           "THU_VIEC_DEN) values ('E1', 'Ngô Văn Lực', '1999-04-03', '0456', 'Công an Nam Định', "
                           "'2017-08-09', 'Trung cấp', 'Hàn', '7 Trần Phú', '2015-01-01', '2015-02-01', "
                           "'2014-01-01', '2014-03-01')"}),
             QString());
    // Grants taoHDThuViec, the right the dialog save path checks in dialogNeedsRight.
    TestFixture::datQuyen({"taoHDThuViec"});
}

void TestAgreements::apprenticeshipSave()
{
    HocThuViec h;
    h.hocThuViecId = QStringLiteral("HV-01");
    // The agreement dates and the employee period dates are both set, unpadded. The employee
    // columns read back zero-padded, but HOC_VIEC_TU_NGAY reads back exactly as given.
    h.hocViecTuNgay = h.nvHocViecTu = QStringLiteral("2016-1-5");
    h.hocViecDenNgay = h.nvHocViecDen = QStringLiteral("2016-2-4");
    h.tienLuong = 170;
    QVERIFY(h.themHocViec(QStringLiteral("E1")));
    // Only the apprenticeship pair changes; the probation pair keeps its seeded 2014 values.
    QCOMPARE(kyNhanVien(), QStringLiteral("2016-01-05|2016-02-04|2014-01-01|2014-03-01"));
    QSqlQuery q(QStringLiteral("select LA_THU_VIEC, NHANVIENID, HOC_VIEC_TU_NGAY, NGANH_NLD, GHI_CHU is null, "
                               "TEN_NLD is null, QUOC_TICH_NLD is null, THU_VIEC_TU is null, TIEN_LUONG, NGAY_TAO "
                               "from HOC_THU_VIEC where HOCTHUVIECID = 'HV-01'"));
    QVERIFY(q.next());
    // LA_THU_VIEC is 0 for an apprenticeship and 1 for a probation agreement.
    QCOMPARE(q.value(0).toInt(), 0);
    QCOMPARE(q.value(1).toString(), QStringLiteral("E1"));
    QCOMPARE(q.value(2).toString(), QStringLiteral("2016-1-5"));
    QCOMPARE(q.value(3).toInt(), 0);
    // Columns 4 to 7 are "is null" tests, so each must be 1: fields the test never set are stored
    // as NULL.
    for (int i = 4; i <= 7; ++i)
        QCOMPARE(q.value(i).toInt(), 1);
    QCOMPARE(q.value(8).toInt(), 170);
    // NGAY_TAO is filled by the save even though the test never sets it.
    QVERIFY(q.value(9).toDateTime().isValid());
}

void TestAgreements::probationSave()
{
    HocThuViec h;
    h.hocThuViecId = QStringLiteral("TV-01");
    h.thuViecTu = QStringLiteral("2016-1-5");
    h.thuViecDen = QStringLiteral("2016-3-4");
    QVERIFY(h.themThuViec(QStringLiteral("E1")));
    // Stored probation dates read back in dd/MM/yyyy form, for example 2016-1-5 becomes
    // 05/01/2016.
    QCOMPARE(TestFixture::giaTri("select concat(THU_VIEC_TU, '|', THU_VIEC_DEN, '|', LA_THU_VIEC) from HOC_THU_VIEC").toString(),
             QStringLiteral("05/01/2016|04/03/2016|1"));
    QCOMPARE(kyNhanVien(), QStringLiteral("2015-01-01|2015-02-01|2016-01-05|2016-03-04"));
    // A probation save leaves the apprenticeship start NULL.
    QCOMPARE(TestFixture::giaTri("select HOC_VIEC_TU_NGAY is null from HOC_THU_VIEC").toInt(), 1);
}

void TestAgreements::existingNumberAndDelete()
{
    HocThuViec h;
    h.hocThuViecId = QStringLiteral("HV-01");
    h.nvHocViecTu = QStringLiteral("2016-1-5");
    h.nvHocViecDen = QStringLiteral("2016-2-4");
    // The first save creates HV-01. The saves below reuse that number with new dates and must
    // fail.
    QVERIFY(h.themHocViec(QStringLiteral("E1")));
    const QString truoc = kyNhanVien();
    h.nvHocViecTu = QStringLiteral("2017-1-5");
    QVERIFY(!h.themHocViec(QStringLiteral("E1")));
    h.thuViecTu = QStringLiteral("2017-1-5");
    QVERIFY(!h.themThuViec(QStringLiteral("E1")));
    // A rejected save must not touch the employee's periods either.
    QCOMPARE(kyNhanVien(), truoc);

    // Deleting removes the agreement but does not restore or clear the employee periods it had
    // written.
    QVERIFY(h.xoa(QStringLiteral("HV-01")));
    QCOMPARE(TestFixture::giaTri("select count(*) from HOC_THU_VIEC").toInt(), 0);
    QCOMPARE(kyNhanVien(), truoc);
}

void TestAgreements::prints()
{
    // The recorder captures each report request in order instead of producing a real report.
    LimeReport::ReportRecorder rec;
    HocThuViec h;
    h.inHocViec(QStringLiteral("HV-07"));
    h.inThuViec(QStringLiteral("TV-08"));
    QCOMPARE(rec.calls().size(), 2);
    QCOMPARE(rec.calls().at(0).templateName(), QStringLiteral("thu_hoc_viec.lrxml"));
    QCOMPARE(rec.calls().at(0).variables.value("hocthuviecid").toString(), QStringLiteral("HV-07"));
    QVERIFY(rec.calls().at(0).showProgress);
    // inHocViec also stores the printed number in hocThuViecId.
    QCOMPARE(h.hocThuViecId, QStringLiteral("HV-07"));
    QCOMPARE(rec.calls().at(1).templateName(), QStringLiteral("thu_viec.lrxml"));
    QCOMPARE(rec.calls().at(1).variables.value("thuviecid").toString(), QStringLiteral("TV-08"));
}

void TestAgreements::dialogPay()
{
    // Building the dialog for E1 fills the employee fields from NHAN_VIEN. Pay starts at 0 and the
    // amount in words starts empty.
    DialogHocThuViec d(QStringLiteral("E1"));
    auto *coBan = TestFixture::conPhaiCo<QSpinBox>(&d, "spinBoxLuongCoBan");
    auto *phanTram = TestFixture::conPhaiCo<QDoubleSpinBox>(&d, "doubleSpinBoxPhanTramLuongCb");
    auto *luong = TestFixture::conPhaiCo<QSpinBox>(&d, "spinBoxLuong");
    auto *chu = TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditTienChuCong");
    QCOMPARE(luong->value(), 0);
    QVERIFY(chu->text().isEmpty());
    QCOMPARE(TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditTenNV")->text(), QStringLiteral("Ngô Văn Lực"));
    // The qualification field shows the trade, then " - ", then the level.
    QCOMPARE(TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditTrinhDo")->text(), QStringLiteral("Hàn - Trung cấp"));
    QCOMPARE(TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditNgaySinh")->text(), QStringLiteral("03/04/1999"));
    QCOMPARE(TestFixture::conPhaiCo<QDateEdit>(&d, "dateEditNgayCap")->date(), QDate(2017, 8, 9));
    // The end date defaults to one month after today.
    QCOMPARE(TestFixture::conPhaiCo<QDateEdit>(&d, "dateEditDenNgay")->date(), QDate::currentDate().addMonths(1));

    // With the default 85 percent, 200 * 0.85 gives 170, and the words field follows the new pay.
    coBan->setValue(200);
    QCOMPARE(luong->value(), 170);
    QCOMPARE(chu->text(), amountInWords(170));
    coBan->setValue(333);
    // 333 * 0.855 = 284.715 shows as 284, so the fraction is dropped rather than rounded.
    phanTram->setValue(85.5);
    QCOMPARE(luong->value(), 284);
    // A pay typed by hand is overwritten when the percentage changes: 333 * 0.90 = 299.7 gives
    // 299.
    luong->setValue(999);
    phanTram->setValue(90.0);
    QCOMPARE(luong->value(), 299);
    QCOMPARE(chu->text(), amountInWords(299));
}

void TestAgreements::dialogSaveAndPrint()
{
    NoticeRecorder notices;
    LimeReport::ReportRecorder rec;
    DialogHocThuViec d(QStringLiteral("E1"));
    d.show();
    auto *in = TestFixture::conPhaiCo<QPushButton>(&d, "pushButtonIn");
    // The print button stays hidden until a save succeeds.
    QVERIFY(!in->isVisible());
    TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditSoHD")->setText(QStringLiteral("HV-02"));
    TestFixture::conPhaiCo<QDateEdit>(&d, "dateEditTuNgay")->setDate(QDate(2026, 1, 5));
    TestFixture::conPhaiCo<QDateEdit>(&d, "dateEditDenNgay")->setDate(QDate(2026, 2, 4));
    // 6,000,000 at the default 85 percent gives a stored pay of 5,100,000.
    TestFixture::conPhaiCo<QSpinBox>(&d, "spinBoxLuongCoBan")->setValue(6000000);
    TestFixture::conPhaiCo<QPushButton>(&d, "pushButtonThem")->click();
    QCOMPARE(notices.count(), 0);
    QVERIFY(in->isVisible());
    QCOMPARE(kyNhanVien(), QStringLiteral("2026-01-05|2026-02-04|2014-01-01|2014-03-01"));
    QSqlQuery q(QStringLiteral("select TIEN_LUONG, MUC_LUONG, QUY_DINH_LUONG_CB_HT, PHAN_TRAM_CUA_LUONG_CB, "
                               "TIEN_CHU_CONG, NGAY_CAP_CMND_NLD, CHUC_VU, LA_THU_VIEC from HOC_THU_VIEC"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 5100000);
    QCOMPARE(q.value(1).toInt(), 5100000);
    QCOMPARE(q.value(2).toInt(), 6000000);
    QCOMPARE(q.value(3).toDouble(), 85.0);
    QCOMPARE(q.value(4).toString(), amountInWords(5100000));
    // The ID card issue date is stored unpadded, 2017-8-9, from the 2017-08-09 loaded into the
    // date edit.
    QCOMPARE(q.value(5).toString(), QStringLiteral("2017-8-9"));
    // CHUC_VU is written by the save even though the test never sets it.
    QCOMPARE(q.value(6).toString(), QStringLiteral("Giám đốc"));
    QCOMPARE(q.value(7).toInt(), 0);

    // A second save of the same number fails and says so.
    TestFixture::conPhaiCo<QPushButton>(&d, "pushButtonThem")->click();
    QCOMPARE(notices.count(), 1);
    QCOMPARE(notices.lastTitle(), QStringLiteral("Lỗi tạo hợp đồng học việc"));

    // "In " previews the number now in the field.
    TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditSoHD")->setText(QStringLiteral("HV-99"));
    // Printing uses whatever number is in the field now, not the one that was saved.
    in->click();
    QCOMPARE(rec.calls().size(), 1);
    QCOMPARE(rec.calls().first().variables.value("hocthuviecid").toString(), QStringLiteral("HV-99"));
}

void TestAgreements::dialogNeedsRight()
{
    NoticeRecorder notices;
    // An empty rights list removes taoHDThuViec before the dialog is built.
    TestFixture::datQuyen({});
    DialogHocThuViec d(QStringLiteral("E1"));
    d.show();
    TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditSoHD")->setText(QStringLiteral("HV-03"));
    TestFixture::conPhaiCo<QPushButton>(&d, "pushButtonThem")->click();
    // Without the right, the click stores nothing and shows exactly one notice.
    QCOMPARE(TestFixture::giaTri("select count(*) from HOC_THU_VIEC").toInt(), 0);
    QCOMPARE(notices.count(), 1);
    QVERIFY(!TestFixture::conPhaiCo<QPushButton>(&d, "pushButtonIn")->isVisible());

    // With the right, a number already stored: the warning, "In " stays hidden.
    TestFixture::datQuyen({"taoHDThuViec"});
    // The row is inserted directly, so the save below hits an existing number rather than a
    // missing right.
    QCOMPARE(TestDb::exec({"insert into HOC_THU_VIEC (HOCTHUVIECID, NHANVIENID) values ('HV-03', 'E1')"}), QString());
    TestFixture::conPhaiCo<QPushButton>(&d, "pushButtonThem")->click();
    QCOMPARE(notices.count(), 2);
    QCOMPARE(notices.lastTitle(), QStringLiteral("Lỗi tạo hợp đồng học việc"));
    QVERIFY(!TestFixture::conPhaiCo<QPushButton>(&d, "pushButtonIn")->isVisible());
    // The employee's periods are still the values seeded by init.
    QCOMPARE(kyNhanVien(), QStringLiteral("2015-01-01|2015-02-01|2014-01-01|2014-03-01"));
}

// QTEST_MAIN creates the application and runs every private slot; the moc include supplies the
// Q_OBJECT code for this file's class.
QTEST_MAIN(TestAgreements)
#include "tst_agreements.moc"
