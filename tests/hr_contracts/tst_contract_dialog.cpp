// The labour contract record's insert and term sentence, and the contract
// dialog, against the real database.
#include "recordfixture.h"
#include "amountinwords.h"
#include "dialoghopdong.h"
#include "hopdong.h"
#include "loginstate.h"
#include "noticerecorder.h"
#include "testdb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Only the key value is bound; the table and column names are joined into the SQL text. If there
// is no row or the query fails, an invalid QVariant is returned, so an isNull check also holds for
// a row that does not exist.
QVariant cot(const QString &bang, const QString &khoa, const QString &giaTri, const QString &ten)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("select ") + ten + QStringLiteral(" from ") + bang + QStringLiteral(" where ") + khoa +
              QStringLiteral(" = ?"));
    q.addBindValue(giaTri);
    return q.exec() && q.next() ? q.value(0) : QVariant();
}
QVariant nv(const QString &id, const QString &ten) { return cot(QStringLiteral("NHAN_VIEN"), QStringLiteral("NHANVIENID"), id, ten); }
QVariant hd(const QString &id, const QString &ten) { return cot(QStringLiteral("HOP_DONG"), QStringLiteral("HOPDONGID"), id, ten); }

// Returns -1 if the count cannot be read, a value that no test expects.
int soHopDong()
{
    QSqlQuery q(QStringLiteral("select count(*) from HOP_DONG"));
    return q.next() ? q.value(0).toInt() : -1;
}

// The employee's contract columns as one text, to see that nothing changed.
QString cotHopDong(const QString &id)
{
    // concat_ws skips NULL arguments, so every nullable column is wrapped in ifnull(...,'-') to
    // keep each value at a fixed position in the joined text. If there is no such employee, the
    // result is an empty string.
    QSqlQuery q;
    q.prepare(QStringLiteral("select concat_ws('|', ifnull(HOP_DONG_1,'-'), ifnull(HOP_DONG_2,'-'), "
                             "ifnull(HOP_DONG_3,'-'), ifnull(NGAY_KY_HD,'-'), STT_HD, ifnull(ID_HOP_DONG_HT,'-'), "
                             "ifnull(HET_HAN_HD,'-'), CO_HOP_DONG) from NHAN_VIEN where NHANVIENID = ?"));
    q.addBindValue(id);
    return q.exec() && q.next() ? q.value(0).toString() : QString();
}

} // namespace

// init reseeds positions, one department and two employees before every test: E1 has all personal
// fields and STT_HD 0, and E2 has STT_HD 3 and NULLs.
class TestContractDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void termSentence();
    void insertBySequence_data();
    void insertBySequence();
    void insertFailures();
    void dialogOpensOnTemplate();
    void dialogStartsOnOwnPosition_data();
    void dialogStartsOnOwnPosition();
    void dialogNumberKindsAndEndDate();
    void dialogInsuranceAmounts();
    void dialogSave();
    void dialogCloseAndRight();
};

void TestContractDialog::initTestCase()
{
    // The database must be open before any test runs, because the dialog and the contract record
    // read real tables.
    TESTDB_REQUIRE();
    QVERIFY(TestDb::open().isOpen());
}

void TestContractDialog::cleanupTestCase()
{
    // The rights set by the tests are also reset, so they do not outlast this test case.
    TestDb::exec({"drop trigger if exists hd_loi_nv"});
    TestDb::clear({"HOP_DONG", "NHAN_VIEN", "CHUC_VU", "PHONG_BAN"});
    danhSachQuyen.reset();
}

void TestContractDialog::init()
{
    // Drops the trigger that insertFailures creates, which makes every NHAN_VIEN update fail, so
    // later tests can save.
    QCOMPARE(TestDb::exec({"drop trigger if exists hd_loi_nv"}), QString());
    QCOMPARE(TestDb::clear({"HOP_DONG", "NHAN_VIEN", "CHUC_VU", "PHONG_BAN"}), QString());
    QCOMPARE(TestDb::exec({
                 "insert into CHUC_VU (CHUCVUID, TEN_CHUC_VU) values (1, 'Kỹ thuật viên'), (2, 'Nhân viên')",
                 "insert into PHONG_BAN (PHONGBANID, TEN_PHONG_BAN) values ('PB1', 'Xưởng dịch vụ')",
                 "insert into NHAN_VIEN (NHANVIENID, HO_VA_TEN, STT_HD, SO_CMND, NOI_CAP, NGAY_CAP, NGAY_SINH, "
                 "TRINH_DO_CHUYEN_MON, NGANH, DIA_CHI_LD) values "
                 "('E1', 'Lê Văn Tám', 0, '0123', 'Công an Hà Nội', '2015-03-05', '1990-07-02', 'Cao đẳng', 'Cơ khí', "
                 "'5 Lê Lợi'), ('E2', 'Phạm Thị Hoa', 3, NULL, NULL, NULL, NULL, NULL, NULL, NULL)",
             }),
             QString());
    // Grants the "taoHD" right that a save needs; dialogCloseAndRight takes it away to check the
    // refusal.
    TestFixture::datQuyen({"taoHD"});
}

void TestContractDialog::termSentence()
{
    HopDong h;
    h.tuNgay = QDate(2017, 2, 1);
    h.denNgay = QDate(2018, 1, 31);
    // With an end date, thoiHan writes both dates as dd/MM/yyyy; once khongXacDinh is set, only
    // the start date appears.
    h.thoiHan();
    QCOMPARE(h.loaiHopDong, QStringLiteral("Hợp đồng xác định thời hạn: Từ ngày 01/02/2017 đến hết ngày 31/01/2018"));
    h.khongXacDinh = true;
    h.denNgay = QDate();
    h.thoiHan();
    QCOMPARE(h.loaiHopDong, QStringLiteral("Hợp đồng không xác định thời hạn: Từ ngày 01/02/2017"));
}

void TestContractDialog::insertBySequence_data()
{
    // thuTu 1 to 3 writes the start date into HOP_DONG_n, and only the first contract also sets
    // NGAY_KY_HD. STT_HD becomes thuTu, ID_HOP_DONG_HT becomes the key, and HET_HAN_HD the end
    // date. For thuTu 4 or 0 the contract row is still stored, but the employee keeps its seeded
    // "-|-|-|-|0|-|-|0".
    QTest::addColumn<int>("thuTu");
    QTest::addColumn<bool>("coHan");
    QTest::addColumn<QString>("nhanVien");
    // HOP_DONG_1..3, NGAY_KY_HD, STT_HD, ID_HOP_DONG_HT, HET_HAN_HD, CO_HOP_DONG
    QTest::newRow("first") << 1 << true << "2024-02-01|-|-|2024-02-01|1|K|2025-01-31|1";
    QTest::newRow("second") << 2 << true << "-|2024-02-01|-|-|2|K|2025-01-31|1";
    QTest::newRow("third, indefinite") << 3 << false << "-|-|2024-02-01|-|3|K|-|1";
    QTest::newRow("template -") << 4 << true << "-|-|-|-|0|-|-|0";
    QTest::newRow("no template") << 0 << true << "-|-|-|-|0|-|-|0";
}

void TestContractDialog::insertBySequence()
{
    QFETCH(int, thuTu);
    QFETCH(bool, coHan);
    QFETCH(QString, nhanVien);
    HopDong h;
    h.nhanVienId = QStringLiteral("E1");
    h.thuTu = thuTu;
    h.tuNgay = QDate(2024, 2, 1);
    h.khongXacDinh = !coHan;
    if (coHan)
        h.denNgay = QDate(2025, 1, 31);
    h.soThang = 12;
    h.tienLuong = h.luongCoBan = 3320000;
    h.hoTroBaoHiem = 730400;
    h.phanTramBhNld = 10.5f;
    h.thoiHan();
    // The end date is set only when coHan is true, so the indefinite row stores DEN_NGAY NULL and
    // KHONG_XAC_DINH true.
    QVERIFY(h.themHopDong(QStringLiteral("K")));
    QCOMPARE(cotHopDong(QStringLiteral("E1")), nhanVien);
    QCOMPARE(hd("K", "THU_TU_HOP_DONG").toInt(), thuTu);
    QCOMPARE(hd("K", "DEN_NGAY").isNull(), !coHan);
    QCOMPARE(hd("K", "SO_THANG").toInt(), 12);
    QCOMPARE(hd("K", "TIEN_LUONG").toInt(), 3320000);
    QCOMPARE(hd("K", "HO_TRO_BAO_HIEM").toInt(), 730400);
    QCOMPARE(hd("K", "PHAN_TRAM_BH_NLD").toDouble(), 10.5);
    QCOMPARE(hd("K", "KHONG_XAC_DINH").toBool(), !coHan);
    // Fields the test never sets are stored as zero, while NGAY_TAO must still get a valid
    // timestamp.
    QCOMPARE(hd("K", "MUC_LUONG").toInt(), 0);
    QCOMPARE(hd("K", "NGAY_LAP").toDouble(), 0.0);
    QVERIFY(hd("K", "NGAY_TAO").toDateTime().isValid());
}

void TestContractDialog::insertFailures()
{
    HopDong h;
    h.nhanVienId = QStringLiteral("E1");
    h.thuTu = 1;
    h.tuNgay = QDate(2024, 2, 1);
    QVERIFY(h.themHopDong(QStringLiteral("K1")));
    const QString truoc = cotHopDong(QStringLiteral("E1"));

    // A number already stored: false, the employee row unchanged.
    h.thuTu = 2;
    h.tuNgay = QDate(2025, 2, 1);
    // The key K1 is already stored, so the insert fails and the employee row is left as it was,
    // even though thuTu 2 would have changed HOP_DONG_2.
    QVERIFY(!h.themHopDong(QStringLiteral("K1")));
    QCOMPARE(cotHopDong(QStringLiteral("E1")), truoc);

    // A failing employee update takes the insert back with it.
    QCOMPARE(TestDb::exec({"create trigger hd_loi_nv before update on NHAN_VIEN for each row "
                           "signal sqlstate '45000' set message_text = 'test'"}),
             QString());
    QVERIFY(!h.themHopDong(QStringLiteral("K2")));
    QVERIFY(hd("K2", "HOPDONGID").isNull());
    QCOMPARE(soHopDong(), 1);
}

void TestContractDialog::dialogOpensOnTemplate()
{
    DialogHopDong d1(QStringLiteral("E1"));
    // E1 has STT_HD 0, so the dialog offers contract 1. E2 has STT_HD 3, so it falls to the "-"
    // entry, which has no next template.
    QCOMPARE(TestFixture::conPhaiCo<QComboBox>(&d1, "comboBoxIdex")->currentText(), QStringLiteral("Hợp đồng 1"));
    QCOMPARE(TestFixture::conPhaiCo<QLineEdit>(&d1, "lineEditTenNV")->text(), QStringLiteral("Lê Văn Tám"));
    // The birth date is shown as dd/MM/yyyy, and the qualification joins level and field with a
    // space.
    QCOMPARE(TestFixture::conPhaiCo<QLineEdit>(&d1, "lineEditNgaySinh")->text(), QStringLiteral("02/07/1990"));
    QCOMPARE(TestFixture::conPhaiCo<QLineEdit>(&d1, "lineEditTrinhDoNLD")->text(), QStringLiteral("Cao đẳng Cơ khí"));
    QCOMPARE(TestFixture::conPhaiCo<QDateEdit>(&d1, "dateEditNgayCap")->date(), QDate(2015, 3, 5));
    QCOMPARE(TestFixture::conPhaiCo<QComboBox>(&d1, "comboBoxChucVu")->currentText(), QStringLiteral("Kỹ thuật viên"));
    QCOMPARE(TestFixture::conPhaiCo<QComboBox>(&d1, "comboBoxPhongBan")->currentText(), QStringLiteral("Xưởng dịch vụ"));
    // A new contract starts today, ends three months later, and shows a 3 month term.
    QCOMPARE(TestFixture::conPhaiCo<QDateEdit>(&d1, "dateEditTu")->date(), QDate::currentDate());
    QCOMPARE(TestFixture::conPhaiCo<QDateEdit>(&d1, "dateEditDen")->date(), QDate::currentDate().addMonths(3));
    QCOMPARE(TestFixture::conPhaiCo<QSpinBox>(&d1, "spinBoxSoThang")->value(), 3);
    // isVisible is false for any widget of a window that is not shown, so the visibility checks
    // need show(). The view button stays hidden until a save.
    d1.show();
    QVERIFY(!TestFixture::conPhaiCo<QPushButton>(&d1, "pushButtonXemHD")->isVisible());
    QVERIFY(!TestFixture::conPhaiCo<QLineEdit>(&d1, "lineEditTenCongTy")->isVisible());
    QVERIFY(!TestFixture::conPhaiCo<QLineEdit>(&d1, "lineEditKhacThoiGioLV")->isVisible());
    QVERIFY(TestFixture::conPhaiCo<QLineEdit>(&d1, "lineEditTenGiamDoc")->isVisible());
    QVERIFY(!TestFixture::conPhaiCo<QLineEdit>(&d1, "lineEditTenGiamDoc")->text().isEmpty());

    DialogHopDong d2(QStringLiteral("E2"));
    QCOMPARE(TestFixture::conPhaiCo<QComboBox>(&d2, "comboBoxIdex")->currentText(), QStringLiteral("-"));
}

void TestContractDialog::dialogStartsOnOwnPosition_data()
{
    QTest::addColumn<QVariant>("chucVu");
    QTest::addColumn<QVariant>("phongBan");
    QTest::addColumn<QString>("tenChucVu");
    QTest::addColumn<QString>("tenPhongBan");
    // A stored position and department are preselected. A NULL or an id not in the lists falls
    // back to the first entry of each list, and each of the two is chosen on its own.
    QTest::newRow("own") << QVariant(2) << QVariant("PB2") << "Nhân viên" << "Phòng Kế toán";
    QTest::newRow("none: the first") << QVariant() << QVariant() << "Kỹ thuật viên" << "Xưởng dịch vụ";
    QTest::newRow("not listed: the first") << QVariant(99) << QVariant("PB9") << "Kỹ thuật viên" << "Xưởng dịch vụ";
    QTest::newRow("position only") << QVariant(2) << QVariant() << "Nhân viên" << "Xưởng dịch vụ";
}

// A new contract opens on the employee's own position and department, and
// saves them when the user keeps them.
void TestContractDialog::dialogStartsOnOwnPosition()
{
    QFETCH(QVariant, chucVu);
    QFETCH(QVariant, phongBan);
    QCOMPARE(TestDb::exec({"insert into PHONG_BAN (PHONGBANID, TEN_PHONG_BAN) values ('PB2', 'Phòng Kế toán')"}),
             QString());
    QSqlQuery q;
    q.prepare(QStringLiteral("update NHAN_VIEN set CHUCVUID = ?, PHONGBANID = ? where NHANVIENID = 'E1'"));
    // A QVariant built from only a type is a typed null, so the column is bound as SQL NULL.
    q.addBindValue(chucVu.isValid() ? chucVu : QVariant(QVariant::Int));
    q.addBindValue(phongBan.isValid() ? phongBan : QVariant(QVariant::String));
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    DialogHopDong d(QStringLiteral("E1"));
    QTEST(TestFixture::conPhaiCo<QComboBox>(&d, "comboBoxChucVu")->currentText(), "tenChucVu");
    QTEST(TestFixture::conPhaiCo<QComboBox>(&d, "comboBoxPhongBan")->currentText(), "tenPhongBan");
    NoticeRecorder rec;
    TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditSoHD")->setText(QStringLiteral("HD-VT"));
    TestFixture::conPhaiCo<QPushButton>(&d, "pushButtonLuu")->click();
    // A save with no notices means the contract was stored. Its CHUC_DANH and PHONG_BAN hold the
    // shown names, not the ids.
    QCOMPARE(rec.count(), 0);
    QTEST(hd("HD-VT", "CHUC_DANH").toString(), "tenChucVu");
    QTEST(hd("HD-VT", "PHONG_BAN").toString(), "tenPhongBan");
}

void TestContractDialog::dialogNumberKindsAndEndDate()
{
    DialogHopDong d(QStringLiteral("E1"));
    auto *idex = TestFixture::conPhaiCo<QComboBox>(&d, "comboBoxIdex");
    auto *tienTo = TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditTienToHD");
    auto *so = TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditSoHD");
    // The number is the prefix followed by the item data of the chosen template: "123" plus
    // "/HĐLĐ2/ZQ". Changing only the template does not rewrite the number; the next prefix edit
    // does.
    idex->setCurrentIndex(1);
    tienTo->setText(QStringLiteral("123"));
    QCOMPARE(so->text(), QStringLiteral("123/HĐLĐ2/ZQ"));
    idex->setCurrentIndex(2);
    QCOMPARE(so->text(), QStringLiteral("123/HĐLĐ2/ZQ"));
    tienTo->setText(QStringLiteral("124"));
    QCOMPARE(so->text(), QStringLiteral("124/HĐLĐ3/ZQ"));

    auto *loai = TestFixture::conPhaiCo<QComboBox>(&d, "comboBoxLoaiHDThang");
    auto *thang = TestFixture::conPhaiCo<QSpinBox>(&d, "spinBoxSoThang");
    const int soThang[] = {3, 6, 12, 36};
    // Walking down from the last index makes every call a real change, because setting the index
    // that is already current emits nothing. Indexes 0 to 3 set 3, 6, 12 and 36 months.
    for (int i = 3; i >= 0; --i) {
        loai->setCurrentIndex(i);
        QCOMPARE(thang->value(), soThang[i]);
    }

    // The end date is the start plus the months, clamped to the month's end: 31 January 2024 plus
    // 1 month gives 29 February 2024, a leap day.
    TestFixture::conPhaiCo<QDateEdit>(&d, "dateEditTu")->setDate(QDate(2024, 1, 31));
    thang->setValue(1);
    QCOMPARE(TestFixture::conPhaiCo<QDateEdit>(&d, "dateEditDen")->date(), QDate(2024, 2, 29));
}

void TestContractDialog::dialogInsuranceAmounts()
{
    DialogHopDong d(QStringLiteral("E1"));
    auto *ct = TestFixture::conPhaiCo<QDoubleSpinBox>(&d, "doubleSpinBoxNguoiSuDLD");
    auto *ld = TestFixture::conPhaiCo<QDoubleSpinBox>(&d, "doubleSpinBoxNLD");
    ct->setValue(22.0);
    ld->setValue(10.5);
    TestFixture::conPhaiCo<QSpinBox>(&d, "spinBoxLuong")->setValue(3333333);
    // Both shares are cut down, not rounded: 3,333,333 × 22% = 733,333.26 gives 733,333, and ×
    // 10.5% = 349,999.965 gives 349,999. At 8% it is 266,666.64, which gives 266,666.
    QCOMPARE(TestFixture::conPhaiCo<QSpinBox>(&d, "spinBoxCongTyDongBH")->value(), 733333);
    QCOMPARE(TestFixture::conPhaiCo<QSpinBox>(&d, "spinBoxNguoiLDBH")->value(), 349999);
    ld->setValue(8.0);
    QCOMPARE(TestFixture::conPhaiCo<QSpinBox>(&d, "spinBoxNguoiLDBH")->value(), 266666);
}

void TestContractDialog::dialogSave()
{
    NoticeRecorder notices;
    DialogHopDong d(QStringLiteral("E1"));
    d.show();
    auto *luong = TestFixture::conPhaiCo<QSpinBox>(&d, "spinBoxLuong");
    // A salary set without its change signal still gets its words at save.
    luong->blockSignals(true);
    luong->setValue(5000000);
    luong->blockSignals(false);
    TestFixture::conPhaiCo<QDoubleSpinBox>(&d, "doubleSpinBoxNLD")->setValue(10.0);
    TestFixture::conPhaiCo<QSpinBox>(&d, "spinBoxSoThang")->setValue(12);
    // Ticking "không xác định" stores DEN_NGAY as NULL and makes the term sentence start-only, yet
    // SO_THANG still keeps 12.
    TestFixture::conPhaiCo<QCheckBox>(&d, "checkBoxKhongXacDinh")->click();
    TestFixture::conPhaiCo<QLineEdit>(&d, "lineEditTienToHD")->setText(QStringLiteral("7"));
    TestFixture::conPhaiCo<QPushButton>(&d, "pushButtonLuu")->click();
    QCOMPARE(notices.count(), 0);
    // Prefix "7" with template 1 gives this number.
    const QString so = QStringLiteral("7/HĐLĐ1/ZQ");
    QCOMPARE(hd(so, "TIEN_CHU_CONG").toString(), amountInWords(5000000));
    QCOMPARE(hd(so, "TIEN_LUONG").toInt(), 5000000);
    QVERIFY(hd(so, "DEN_NGAY").isNull());
    QCOMPARE(hd(so, "SO_THANG").toInt(), 12);
    // The issue date is stored as text with no leading zeros.
    QCOMPARE(hd(so, "NGAY_CAP_NLD").toString(), QStringLiteral("2015-3-5"));
    QCOMPARE(hd(so, "LOAI_HOP_DONG").toString(),
             QStringLiteral("Hợp đồng không xác định thời hạn: Từ ngày ") +
                 QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    QCOMPARE(nv("E1", "ID_HOP_DONG_HT").toString(), so);
    QVERIFY(TestFixture::conPhaiCo<QPushButton>(&d, "pushButtonXemHD")->isVisible());

    // The same number again: the message, and the dialog stays open.
    TestFixture::conPhaiCo<QPushButton>(&d, "pushButtonLuu")->click();
    QCOMPARE(notices.count(), 1);
    QCOMPARE(notices.lastTitle(), QStringLiteral("Lỗi tạo hợp đồng"));
    QVERIFY(d.isVisible());
    QCOMPARE(soHopDong(), 1);
}

void TestContractDialog::dialogCloseAndRight()
{
    NoticeRecorder notices;
    // With no rights, the save shows one notice and stores nothing.
    TestFixture::datQuyen({});
    auto *d = new DialogHopDong(QStringLiteral("E1"));
    // WA_DeleteOnClose makes closing delete the dialog. The QPointer turns null once that happens,
    // and QTRY_VERIFY keeps the event loop running until it does.
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->show();
    TestFixture::conPhaiCo<QLineEdit>(d, "lineEditTienToHD")->setText(QStringLiteral("9"));
    TestFixture::conPhaiCo<QPushButton>(d, "pushButtonLuu")->click();
    QCOMPARE(soHopDong(), 0);
    QCOMPARE(notices.count(), 1);

    QSignalSpy finished(d, &QDialog::finished);
    QPointer<DialogHopDong> p(d);
    TestFixture::conPhaiCo<QPushButton>(d, "pushButtonDong")->click();
    QCOMPARE(finished.count(), 1);
    QTRY_VERIFY(p.isNull());
}

QTEST_MAIN(TestContractDialog)
#include "tst_contract_dialog.moc"
