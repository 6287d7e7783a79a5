// The pay slip detail dialog against the real database: fill, recompute,
// read back and save, with values at the edges of the boxes.
#include "recordfixture.h"
#include "celltyping.h"
#include "dialogchitietluongnhanvien.h"
#include "localerun.h"
#include "loginstate.h"
#include "numbertext.h"
#include "noticerecorder.h"
#include "phieuluong.h"
#include "testdb.h"
#include "thamso.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QtTest>

#include <cmath>

namespace {

// Drives the pay slip detail dialog against the test database. Before each test, init clears the
// slip and employee tables, seeds NV00001 and NV00002 and resets the global parameters; most tests
// then store worked example A for NV00001 before opening the dialog on it for period 1. The tests
// set boxes, click "Tính lại" and "Ghi", and check both the widgets and the stored row. They read
// the row through cot, which fetches one column of an employee's period-1 slip and gives an
// invalid QVariant when the query fails or finds no row. NoticeRecorder collects the notices the
// dialog would show, so each test can count them and compare their title and text.
QVariant cot(const QString &ten, const QString &nv = QStringLiteral("NV00001"))
{
    QSqlQuery q;
    // The column text is pasted into the SQL, so an expression such as count(*) works as well as a
    // column name; only the employee id is bound.
    q.prepare(QStringLiteral("select ") + ten + QStringLiteral(" from PHIEU_LUONG where NHANVIENID = ? and KYID = 1"));
    q.addBindValue(nv);
    return q.exec() && q.next() ? q.value(0) : QVariant();
}

// The parameters of the first worked example.
void thamSoMauChiTiet()
{
    // A fresh parameter set replaces the global one, so nothing a previous test changed carries
    // over.
    thamSo.reset(new ThamSo);
    thamSo->PHAN_TRAM_BH = 10.5f;
    thamSo->PHAN_TRAM_BH_CONG_TY = 21.5f;
    thamSo->TIEN_TRUC_CHU_NHAT = 100000;
    thamSo->TIEN_TRUC_LE = 150000;
    thamSo->TIEN_TRUC_NGAY_THUONG = 50000;
    thamSo->HE_SO_GIAM_TRU_GC = 4400000;
    thamSo->PHAN_TRAM_TNCN_PHAI_DONG = 10;
    thamSo->SO_TIEN_BAT_DAU_DONG_TNCN = 11000000;
    thamSo->MOC0HS = 5;
    // With these values example A's taxable base is 0: 11,107,692 of taxable income less
    // 11,000,000 and one dependant's 4,400,000 is below zero, so no bracket enters its net pay.
    thamSo->MOC1 = thamSo->MOC2 = thamSo->MOC3 = thamSo->MOC4 = thamSo->MOC5 = thamSo->MOC6 = 2000000000;
}

// Worked example A, computed and stored.
void themViDuA()
{
    // Example A's inputs. The expected net pay of 8,792,307 is the gross of 12,317,307 less the
    // 525,000 insurance share (10.5 % of 5,000,000) and the two advances of 2,000,000 and
    // 1,000,000.
    PhieuLuong p;
    p.nhanVienIdPhieu = QStringLiteral("NV00001");
    p.kyIdPhieu = 1;
    p.LUONG_THOI_GIAN = 9000000;
    p.SO_NGAY_QUY_DINH = 26;
    p.TONG_SO_NGAY_CONG = 24.5f;
    p.PC_TNHIEM = 1000000;
    p.NG_SN = 2.5f;
    p.NG_SNTTNCT = 1;
    p.LUONG_CO_BAN = 5000000;
    p.PC_DOC_HAI = 300000;
    p.PHU_CAP_XANG = 200000;
    p.SN_TRUC_NGAY_THUONG = 2;
    p.SN_TRUC_LE = 1;
    p.SN_TRUC_CHU_NHAT = 1;
    p.THUONG_KK = 500000;
    p.SO_NGUOI_TRONG_GIA_DINH = 1;
    p.CKGT_TUD1 = 2000000;
    p.CKGT_TAM_UNG = 1000000;
    // The derived figures are computed before them() stores the row, so the stored slip already
    // agrees with its inputs.
    p.tinhLuong();
    QCOMPARE(p.DUOC_LANH, 8792307);
    QVERIFY(p.them());
}

} // namespace

// Each slot opens its own DialogChiTietLuongNhanVien for period 1; the three _data slots feed
// their tests one row at a time, by locale or by typed text.
class TestPayrollDetail : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void recomputeAndSave();
    void valuesAtTheEdges();
    void missingSlip();
    void typedDayCount_data();
    void typedDayCount();
    void moneyShownGrouped_data();
    void moneyShownGrouped();
    void figuresStayWithinTheSlip_data();
    void figuresStayWithinTheSlip();
};

void TestPayrollDetail::initTestCase()
{
    TESTDB_REQUIRE();
    // QSqlQuery in cot uses the default connection, so it must be open before any test reads or
    // writes a slip.
    QVERIFY(TestDb::open().isOpen());
}

void TestPayrollDetail::init()
{
    // clear and exec return an empty string on success; comparing with QString() prints the
    // database error when they fail.
    QCOMPARE(TestDb::clear({"PHIEU_LUONG", "NHAN_VIEN"}), QString());
    QCOMPARE(TestDb::exec({"insert into NHAN_VIEN (NHANVIENID, HO_VA_TEN) values ('NV00001', 'An'), ('NV00002', 'Bình')"}),
             QString());
    // Parameters are reset after the rows, so every test starts from the first worked example's
    // parameters.
    thamSoMauChiTiet();
}

void TestPayrollDetail::recomputeAndSave()
{
    themViDuA();
    NoticeRecorder rec;
    DialogChiTietLuongNhanVien d(QStringLiteral("NV00001"), 1);
    // The label shows the withheld percentage, which matches PHAN_TRAM_TNCN_PHAI_DONG of 10.
    QCOMPARE(TestFixture::con<QLabel>(&d, "label_phatSInhTamTinhTNCN")->text(), QStringLiteral("Phát sinh tạm tính (10%)"));
    QCOMPARE(TestFixture::con<QLineEdit>(&d, "lineEditNgoaiGioSoNgay")->text(), QStringLiteral("2.5"));
    QCOMPARE(TestFixture::con<QLineEdit>(&d, "lineEditChungSoNgayQuyDinh")->text(), QStringLiteral("26"));
    QCOMPARE(TestFixture::con<QSpinBox>(&d, "spinBoxDuocLanh")->value(), 8792307);

    // An extra allowance of 100,000 raises the allowance total from 2,025,000 to 2,125,000.
    // Because nothing in example A is taxed, the net pay rises by the same 100,000.
    TestFixture::con<QSpinBox>(&d, "spinBoxKhacPC")->setValue(100000);
    TestFixture::con<QPushButton>(&d, "pushButtonTinhLai")->click();
    QCOMPARE(TestFixture::con<QSpinBox>(&d, "spinBoxTongPC")->value(), 2125000);
    QCOMPARE(TestFixture::con<QSpinBox>(&d, "spinBoxDuocLanh")->value(), 8892307);
    QCOMPARE(cot("DUOC_LANH").toInt(), 8792307); // not saved yet

    // The test expects Ghi to show no notice and to leave the dialog's result at 0, so saving is
    // not an accept of the dialog.
    TestFixture::con<QPushButton>(&d, "pushButtonGhi")->click();
    QCOMPARE(rec.count(), 0);
    QCOMPARE(d.result(), 0);
    QCOMPARE(cot("PC_KHAC").toInt(), 100000);
    QCOMPARE(cot("PC_CONG").toInt(), 2125000);
    QCOMPARE(cot("DUOC_LANH").toInt(), 8892307);
    // NG_SN was not edited and goes back as stored; the float 2.5 survives the round trip exactly.
    QCOMPARE(cot("NG_SN").toFloat(), 2.5f);
}

void TestPayrollDetail::valuesAtTheEdges()
{
    // A slip is stored directly, without tinhLuong, with values past the usual ones: a negative
    // net pay and tax share, 120.5 tax-free overtime days, twelve dependants and a fuel allowance
    // of 1,200,000,000.
    PhieuLuong p;
    p.nhanVienIdPhieu = QStringLiteral("NV00001");
    p.kyIdPhieu = 1;
    p.DUOC_LANH = -150000;
    p.NG_SNTTNCT = 120.5f;
    p.SO_NGUOI_TRONG_GIA_DINH = 12;
    p.NG_SN = 26;
    p.TNCN_10_PHAN_TRAM = -5;
    p.PHU_CAP_XANG = 1200000000;
    QVERIFY(p.them());

    // Each box must hold these values as loaded. A spin box clamps setValue to its range, so a
    // narrower range would change them on load, and Ghi would then store the clamped value.
    DialogChiTietLuongNhanVien d(QStringLiteral("NV00001"), 1);
    QCOMPARE(TestFixture::con<QSpinBox>(&d, "spinBoxDuocLanh")->value(), -150000);
    QCOMPARE(TestFixture::con<QLineEdit>(&d, "lineEditNgoaiGioSoNgay")->text(), QStringLiteral("26"));
    QCOMPARE(TestFixture::con<QDoubleSpinBox>(&d, "doubleSpinBoxLuongTruThuNhapNG")->value(), 120.5);
    QCOMPARE(TestFixture::con<QSpinBox>(&d, "spinBoxSoNguoiDuocGiamTru")->value(), 12);
    // Ghi without Tính lại writes the loaded figures back, so each column must read exactly as it
    // was inserted.
    TestFixture::con<QPushButton>(&d, "pushButtonGhi")->click();
    QCOMPARE(cot("DUOC_LANH").toInt(), -150000);
    QCOMPARE(cot("NG_SNTTNCT").toFloat(), 120.5f);
    QCOMPARE(cot("SO_NGUOI_TRONG_GIA_DINH").toInt(), 12);
    QCOMPARE(cot("TNCN_10_PHAN_TRAM").toInt(), -5);
    QCOMPARE(cot("PHU_CAP_XANG").toInt(), 1200000000);
}

void TestPayrollDetail::missingSlip()
{
    // Only NV00001 gets a slip, so the dialog below is opened on an employee with none in period
    // 1.
    themViDuA();
    NoticeRecorder rec;
    DialogChiTietLuongNhanVien d(QStringLiteral("NV00002"), 1);
    // Said, and not opened as a blank slip.
    QCOMPARE(rec.texts(), QStringList{QStringLiteral("Không tải được dữ liệu|Không tải được phiếu lương của nhân viên "
                                                     "NV00002 (kỳ 1): không có trong cơ sở dữ liệu (có thể đã bị xóa).")});
    d.show();
    QCoreApplication::processEvents();
    // After reporting the missing slip, the dialog does not stay visible when shown.
    QVERIFY(!d.isVisible());
    // Nothing was loaded, so the boxes keep their zero starting values.
    QCOMPARE(TestFixture::con<QSpinBox>(&d, "spinBoxDuocLanh")->value(), 0);
    QCOMPARE(TestFixture::con<QSpinBox>(&d, "spinBoxLuongCoBan")->value(), 0);
    TestFixture::con<QSpinBox>(&d, "spinBoxKhacPC")->setValue(100000);
    // Saved all the same: nothing to save into, said, nothing written.
    rec.clear();
    TestFixture::con<QPushButton>(&d, "pushButtonGhi")->click();
    QCOMPARE(rec.texts(), QStringList{QStringLiteral("Lỗi cập nhật|Nhân viên NV00002 không có phiếu lương trong kỳ "
                                                     "này: không có gì được ghi.")});
    // The typed 100,000 stays in its box after the refused save.
    QCOMPARE(TestFixture::con<QSpinBox>(&d, "spinBoxKhacPC")->value(), 100000);
    // Neither NV00001's slip nor a new slip for NV00002 is written.
    QCOMPARE(cot("DUOC_LANH").toInt(), 8792307);
    QCOMPARE(cot("count(*)", QStringLiteral("NV00002")).toInt(), 0);
}

// A day count typed into its line edit is read as the machine's locale
// writes numbers, or as a keypad's decimal key gives it; a number with marks
// out of place and a word are refused (said once, nothing saved); an empty
// field reads 0, as it always has.
void TestPayrollDetail::typedDayCount_data()
{
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("stored"); // -1: refused, the slip's 2.5 kept
    // Each row gives a locale name, the text typed into the overtime-days field and the NG_SN
    // value expected after Ghi.
    const struct
    {
        const char *lang, *text;
        double stored;
    } rows[] = {
        {"vi_VN.UTF-8", "3,5", 3.5},   {"vi_VN.UTF-8", "3.5", 3.5},   {"vi_VN.UTF-8", "0.125", 0.125},
        {"vi_VN.UTF-8", "3,5,5", -1},  {"vi_VN.UTF-8", "abc", -1},    {"vi_VN.UTF-8", "", 0},
        {"C.UTF-8", "3.5", 3.5},       {"C.UTF-8", "3,5", 3.5},       {"C.UTF-8", "3.5.5", -1},
        {"C.UTF-8", "abc", -1},
    };
    // Row names join the locale and the text, for example "vi_VN.UTF-8 3,5".
    for (const auto &r : rows)
        QTest::addRow("%s %s", r.lang, r.text) << QByteArray(r.lang) << QString::fromUtf8(r.text) << r.stored;
}

void TestPayrollDetail::typedDayCount()
{
    QFETCH(QByteArray, lang);
    QFETCH(QString, text);
    QFETCH(double, stored);
    // This is set before the slip and the dialog are made, so both see the row's locale.
    TORVO_UNDER_LOCALE(lang);
    themViDuA();
    NoticeRecorder rec;
    DialogChiTietLuongNhanVien d(QStringLiteral("NV00001"), 1);
    TestFixture::con<QLineEdit>(&d, "lineEditNgoaiGioSoNgay")->setText(text);
    TestFixture::con<QPushButton>(&d, "pushButtonGhi")->click();
    // A refused text gives exactly one notice and leaves NG_SN at example A's 2.5. An accepted
    // text gives none and stores the parsed value; for example, "3,5" under vi_VN.UTF-8 stores
    // 3.5.
    QCOMPARE(rec.count(), stored < 0 ? 1 : 0);
    QCOMPARE(cot("NG_SN").toDouble(), stored < 0 ? 2.5 : stored);
    if (stored < 0)
        QVERIFY2(rec.lastText().startsWith(QStringLiteral("Số ngày: \"%1\"").arg(text)), qPrintable(rec.lastText()));
}

void TestPayrollDetail::moneyShownGrouped_data()
{
    // The same check runs under a C locale and a Vietnamese one, whose group separators differ.
    QTest::addColumn<QByteArray>("lang");
    QTest::newRow("C") << QByteArray("C.UTF-8");
    QTest::newRow("vi_VN") << QByteArray("vi_VN.UTF-8");
}

// Every amount of the slip shows whole and grouped in the machine's locale,
// as the grids show money (8.792.307 on a Vietnamese machine, 8,792,307 on
// a C one); the counts of people and days are no money.
void TestPayrollDetail::moneyShownGrouped()
{
    QFETCH(QByteArray, lang);
    TORVO_UNDER_LOCALE(lang);
    themViDuA();
    NoticeRecorder rec;
    DialogChiTietLuongNhanVien d(QStringLiteral("NV00001"), 1);
    // Every spin box of the dialog not named here is treated as money.
    const QStringList notMoney{"spinBoxSoNguoiDuocGiamTru", "doubleSpinBoxLuongTruThuNhapNG",
                               "doubleSpinBoxSoNgayCongThuc"};
    int grouped = 0;
    for (QAbstractSpinBox *box : d.findChildren<QAbstractSpinBox *>()) {
        if (notMoney.contains(box->objectName()))
            continue;
        // QAbstractSpinBox has no value(), so the property reads QSpinBox and QDoubleSpinBox
        // values alike.
        const double value = box->property("value").toDouble();
        // Money must be whole, so a double box may hold no fraction.
        QCOMPARE(value, std::floor(value));
        // The text must equal NumberText's whole-number rendering of the same value, so the check
        // follows whichever locale is in force.
        QVERIFY2(box->text() == NumberText().whole(qint64(value)),
                 qPrintable(box->objectName() + QStringLiteral(" shows ") + box->text()));
        // Only amounts of four digits or more show a separator, so only these are counted.
        if (std::fabs(value) >= 1000)
            ++grouped;
    }
    // At least ten grouped amounts must be seen, so the loop cannot pass on boxes too small to
    // show any grouping.
    QVERIFY(grouped >= 10);
    QCOMPARE(TestFixture::con<QSpinBox>(&d, "spinBoxDuocLanh")->text(),
             lang.startsWith("vi") ? QStringLiteral("8.792.307") : QStringLiteral("8,792,307"));
    QCOMPARE(rec.count(), 0);
}

void TestPayrollDetail::figuresStayWithinTheSlip_data()
{
    // As in moneyShownGrouped_data, one row per locale.
    QTest::addColumn<QByteArray>("lang");
    QTest::newRow("C") << QByteArray("C.UTF-8");
    QTest::newRow("vi_VN") << QByteArray("vi_VN.UTF-8");
}

// Two allowances of two thousand million: the first is taken, the second
// is refused where it is typed, once, the box keeping its value, since the
// allowances' total would pass what the slip and its column hold. "Tính lại"
// and "Ghi" then store the slip's own figures, never a bound in their place.
// Standard days that would take the time pay past it are refused by "Tính
// lại", which leaves the boxes as they were.
void TestPayrollDetail::figuresStayWithinTheSlip()
{
    QFETCH(QByteArray, lang);
    TORVO_UNDER_LOCALE(lang);
    themViDuA();
    // The gross before any edit, example A's 12,317,307, kept for the checks after the save and
    // after the refused recompute.
    const int tongTruoc = cot("TONG_THU_NHAP").toInt();
    NoticeRecorder rec;
    DialogChiTietLuongNhanVien d(QStringLiteral("NV00001"), 1);
    // The dialog is shown and made the active window so that setFocus takes effect and the Tab key
    // presses end editing in the boxes.
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QApplication::setActiveWindow(&d);
    QVERIFY(QTest::qWaitForWindowActive(&d));
    // Typed as a clerk types, the typing ended by Tab.
    const auto go = [&](const char *ten, const QString &text) {
        auto *o = TestFixture::con<QSpinBox>(&d, ten);
        o->setFocus();
        // Focus can arrive only through the event loop, so this waits for it.
        QTRY_VERIFY(o->hasFocus());
        o->selectAll();
        typeText(o, text);
        QTest::keyClick(o, Qt::Key_Tab);
    };
    const NumberText so;
    // Two thousand million in the current locale's grouping, the form a clerk would type.
    const QString haiNghinTrieu = so.whole(2000000000);
    // The first allowance is accepted: the total becomes 2,002,025,000, still under 2,147,483,647.
    go("spinBoxThuLao", haiNghinTrieu);
    QCOMPARE(rec.texts(), QStringList());
    QCOMPARE(TestFixture::con<QSpinBox>(&d, "spinBoxThuLao")->value(), 2000000000);

    // The second allowance would make 4,002,025,000, past 2,147,483,647, so it must be refused
    // with a single notice.
    go("spinBoxKhacPC", haiNghinTrieu);
    QCOMPARE(rec.count(), 1);
    QCOMPARE(rec.lastTitle(), QStringLiteral("Số không hợp lệ"));
    // 300,000 + 525,000 + 1,000,000 + 200,000 and the two typed.
    const QString tong = QStringLiteral("\"%1\" không được nhận: tổng phụ cấp của phiếu lương sẽ là %2 đồng, "
                                        "vượt quá %3 đồng")
                             .arg(haiNghinTrieu, so.whole(4002025000LL), so.whole(2147483647));
    QVERIFY2(rec.lastText().startsWith(tong), qPrintable(rec.lastText()));
    // The box keeps its earlier 0, since example A has no other allowance.
    QCOMPARE(TestFixture::con<QSpinBox>(&d, "spinBoxKhacPC")->value(), 0);

    rec.clear();
    // Both buttons then run with no notice, because the slip now holds only the accepted figure.
    TestFixture::con<QPushButton>(&d, "pushButtonTinhLai")->click();
    TestFixture::con<QPushButton>(&d, "pushButtonGhi")->click();
    QCOMPARE(rec.texts(), QStringList());
    // 2,025,000 plus the accepted 2,000,000,000.
    QCOMPARE(cot("PC_CONG").toInt(), 2002025000);
    // The expected gross is summed in 64 bits, and the column is read with toLongLong.
    QCOMPARE(cot("TONG_THU_NHAP").toLongLong(), tongTruoc + 2000000000LL);
    PhieuLuong luu;
    // The saved slip is reloaded and recomputed from its own inputs with the same parameters. No
    // figure may pass its range, and the stored tax and net pay must equal the fresh results.
    QVERIFY(luu.layPhieuLuong(QStringLiteral("NV00001"), 1));
    const KetQuaLuong k = TinhLuong::tinhLuong(luu.dauVao(), ThamSoLuong::tu(*thamSo));
    QCOMPARE(k.vuotGioiHan, nullptr);
    QCOMPARE(luu.TNCN_TNCTCGT, k.TNCN_TNCTCGT);
    QCOMPARE(luu.TNCN_PHAI_DONG, k.TNCN_PHAI_DONG);
    QCOMPARE(luu.DUOC_LANH, k.DUOC_LANH);

    // A second dialog on the saved slip checks how Tính lại refuses.
    DialogChiTietLuongNhanVien lai(QStringLiteral("NV00001"), 1);
    const int luongThucTe = cot("LUONG_THUC_TE").toInt();
    // At 0.001 standard days, the time pay would be 9,000,000 / 0.001 × 24.5, about
    // 220,500,000,000, far past the 32-bit range.
    TestFixture::con<QLineEdit>(&lai, "lineEditChungSoNgayQuyDinh")->setText(so.number(0.001));
    TestFixture::con<QPushButton>(&lai, "pushButtonTinhLai")->click();
    QCOMPARE(rec.count(), 1);
    QCOMPARE(rec.lastTitle(), QStringLiteral("Không tính lại được"));
    QVERIFY2(rec.lastText().contains(QStringLiteral("lương thực tế của phiếu lương sẽ là")), qPrintable(rec.lastText()));
    // After the refusal the boxes still hold the saved slip's figures.
    QCOMPARE(TestFixture::con<QSpinBox>(&lai, "spinBoxLuongThucTe")->value(), luongThucTe);
    QCOMPARE(TestFixture::con<QSpinBox>(&lai, "spinBoxTongThuNhap")->value(), tongTruoc + 2000000000);
}

// QTEST_MAIN creates a QApplication, which the dialogs and widgets need.
QTEST_MAIN(TestPayrollDetail)
#include "tst_payroll_detail.moc"
