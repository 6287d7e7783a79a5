// The payroll prints against the database: what each hands the report
// engine, the confirmation slip's data source, the insurance report's
// entering and leaving lists, and every template rendered with real rows.
#include "duLieuLuong.h"
#include "lrreportrecorder.h"
#include "phieuluong.h"

#include <QSqlQueryModel>
#include <functional>

using namespace DuLieuLuong;

namespace {

using InLenh = std::function<void(PhieuLuong &)>;

} // namespace
// Registers the print-call type with the meta-type system so QTest::addColumn and QFETCH can carry
// each row's print call through a QVariant.
Q_DECLARE_METATYPE(InLenh)

class TestPayrollPrints : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void printsHandTheEngine_data();
    void printsHandTheEngine();
    void confirmationSlipHoldsOneSlip();
    void insuranceEnteringAndLeaving();
    void insuranceFirstPeriodAndNoHistory();
    void templatesRender_data();
    void templatesRender();
};

// Runs once before all test functions and stops the run here if the test database cannot be
// opened.
void TestPayrollPrints::initTestCase()
{
    TESTDB_REQUIRE();
    QVERIFY(TestDb::open().isOpen());
}

void TestPayrollPrints::init()
{
    // Runs before every test function, so each one starts from wiped tables and the base rows. The
    // helpers return an empty string on success and an error text otherwise, which is why they are
    // compared with QString().
    QCOMPARE(xoaBang(), QString());
    QCOMPARE(coBan(), QString());
    // Two login entries; the insurance tests expect the preparer to be the second pair's name, and
    // no preparer once the history is emptied.
    lichSuDangNhap({{QStringLiteral("an"), QStringLiteral("Nguyễn An")}, {QStringLiteral("chi"), QStringLiteral("Lê Thị Chi")}});
}

void TestPayrollPrints::printsHandTheEngine_data()
{
    // Columns: the print call to make, the template it must load, the exact set of report
    // variables, whether a progress display is expected, the single data source name (empty for
    // none), and the output mode.
    QTest::addColumn<InLenh>("lenh");
    QTest::addColumn<QString>("mau");
    QTest::addColumn<QStringList>("bien");
    QTest::addColumn<bool>("tienTrinh");
    QTest::addColumn<QString>("nguon");
    QTest::addColumn<int>("cach");

    const QStringList kyid{QStringLiteral("kyid")};
    // Kept as an int because the column is int; the printer row casts Print the same way.
    const int xem = LimeReport::ReportEngine::Preview;
    QTest::newRow("inPhieuXacNhanLuong")
        << InLenh([](PhieuLuong &p) { p.inPhieuXacNhanLuong(QStringLiteral("NV00001"), kKy); })
        << "phieu_xac_nhan_luong.lrxml" << QStringList() << false << "phieu_luong" << xem;
    // The printer variant is given no printer and must still return true and ask for Print output
    // rather than Preview.
    QTest::newRow("inPhieuXacNhanLuongMayIn")
        << InLenh([](PhieuLuong &p) { QVERIFY(p.inPhieuXacNhanLuongMayIn(QStringLiteral("NV00001"), kKy, nullptr)); })
        << "phieu_xac_nhan_luong.lrxml" << QStringList() << false << "phieu_luong"
        << int(LimeReport::ReportEngine::Print);
    QTest::newRow("inTraLuongQuaTaiKhoan") << InLenh([](PhieuLuong &p) { p.inTraLuongQuaTaiKhoan(kKy); })
                                           << "tra_luong_qua_tai_khoan.lrxml" << kyid << true << QString() << xem;
    QTest::newRow("inChiTietBaoHiemKy") << InLenh([](PhieuLuong &p) { QVERIFY(p.inChiTietBaoHiemKy(kKy)); })
                                        << "bc_baohiem_chitiet.lrxml" << kyid << false << QString() << xem;
    QTest::newRow("inDanhSachPhieuGao") << InLenh([](PhieuLuong &p) { QVERIFY(p.inDanhSachPhieuGao(kKy)); })
                                        << "bc_danh_sach_phieu_gao.lrxml" << kyid << false << QString() << xem;
    QTest::newRow("inThanhToanTienCom") << InLenh([](PhieuLuong &p) { QVERIFY(p.inThanhToanTienCom(kKy)); })
                                        << "bc_thanh_toan_tien_com.lrxml" << kyid << true << QString() << xem;
    QTest::newRow("inKiemChiLuong") << InLenh([](PhieuLuong &p) { p.inKiemChiLuong(kKy); })
                                    << "bc_kiem_chi_luong.lrxml" << kyid << true << QString() << xem;
    // No slips: neither list is set; the preparer and the period are.
    QTest::newRow("inBaoHiem") << InLenh([](PhieuLuong &p) { QVERIFY(p.inBaoHiem(kKy)); }) << "bc_baohiem.lrxml"
                               << QStringList{"kyid", "ky", "nguoiLap"} << false << QString() << xem;
    // The department argument 99999 is passed through as "phongbanid"; in templatesRender the same
    // value makes the template list rows of every department.
    QTest::newRow("inNgayNghi") << InLenh([](PhieuLuong &p) { QVERIFY(p.inNgayNghi(kKy, 99999)); })
                                << "xem_ngay_nghi.lrxml" << QStringList{"kyid", "phongbanid"} << true << QString()
                                << xem;
}

void TestPayrollPrints::printsHandTheEngine()
{
    QFETCH(InLenh, lenh);
    QFETCH(QString, mau);
    QFETCH(QStringList, bien);
    QFETCH(bool, tienTrinh);
    QFETCH(QString, nguon);
    QFETCH(int, cach);

    // The recorder is created before the print so the test can expect it to hold exactly the
    // engine runs that follow.
    LimeReport::ReportRecorder rec;
    PhieuLuong p;
    lenh(p);
    // Each print must reach the engine exactly once.
    QCOMPARE(rec.calls().size(), 1);
    const auto &c = rec.calls().first();
    QCOMPARE(int(c.output), cach);
    QCOMPARE(c.templateName(), mau);
    // The template must come from a "reports" directory, and the recorder must confirm it actually
    // loaded.
    QVERIFY2(c.fileName.endsWith(QStringLiteral("/reports/") + mau), qPrintable(c.fileName));
    QVERIFY2(c.loaded, qPrintable(c.fileName));
    // Both lists are sorted case-insensitively so only the set of names is compared, not the order
    // in which the print set them.
    QStringList ten = c.variables.keys();
    ten.sort(Qt::CaseInsensitive);
    bien.sort(Qt::CaseInsensitive);
    QCOMPARE(ten, bien);
    // Ids must arrive as integers, not strings; a "kyid" set from text would fail here even if it
    // has the right digits.
    for (const char *so : {"kyid", "phongbanid"})
        if (c.variables.contains(QLatin1String(so)))
            QCOMPARE(c.variables.value(QLatin1String(so)).type(), QVariant::Int);
    if (c.variables.contains(QStringLiteral("kyid")))
        QCOMPARE(c.variables.value(QStringLiteral("kyid")).toInt(), kKy);
    if (c.variables.contains(QStringLiteral("phongbanid")))
        QCOMPARE(c.variables.value(QStringLiteral("phongbanid")).toInt(), 99999);
    for (const char *chu : {"ky", "nguoiLap"})
        if (c.variables.contains(QLatin1String(chu)))
            QCOMPARE(c.variables.value(QLatin1String(chu)).type(), QVariant::String);
    // Only the bank transfer, meal, pay check and days-off prints expect a progress display, as
    // the data rows state.
    QCOMPARE(c.showProgress, tienTrinh);
    // Prints that build their own source must register exactly the one named model; the others
    // must add none.
    QCOMPARE(c.models, nguon.isEmpty() ? QStringList() : QStringList{nguon});
    // A print must not raise any message while it runs normally.
    QVERIFY(rec.messages().isEmpty());
}

void TestPayrollPrints::confirmationSlipHoldsOneSlip()
{
    // Quotes in both the id and the name check that values containing an apostrophe still match
    // their own row.
    const QString laNv = QStringLiteral("NV'07");
    QCOMPARE(nhanVien(QStringLiteral("NV00001"), QStringLiteral("An"), QStringLiteral("PB00001")), QString());
    QCOMPARE(nhanVien(laNv, QStringLiteral("O'Brien"), QStringLiteral("PB00001")), QString());
    // Each slip has a different paid amount, so the captured rows show which employee and period
    // the source held.
    QCOMPARE(phieu(QStringLiteral("NV00001"), kKy, {{"DUOC_LANH", 111}}), QString());
    QCOMPARE(phieu(QStringLiteral("NV00001"), kKyTruoc, {{"DUOC_LANH", 222}}), QString());
    QCOMPARE(phieu(laNv, kKy, {{"DUOC_LANH", 333}}), QString());

    // Each case: the rows of the source when the engine shows it.
    QList<QList<QVariantList>> nguon;
    // Replaces the engine's output with a capture of the "phieu_luong" source as it stands at
    // output time; a missing or non-SQL model leaves that case's row list empty, and returning
    // true reports the output as done.
    LimeReport::ReportEngine::setOutputHook([&](LimeReport::ReportEngine &e, LimeReport::ReportEngine::Output) {
        QList<QVariantList> dong;
        if (auto *m = qobject_cast<QSqlQueryModel *>(e.dataManager()->model(QStringLiteral("phieu_luong"))))
            for (int r = 0; r < m->rowCount(); ++r)
                dong << QVariantList{m->record(r).value(QStringLiteral("NHANVIENID")),
                                     m->record(r).value(QStringLiteral("KYID")).toInt(),
                                     m->record(r).value(QStringLiteral("DUOC_LANH")).toInt(),
                                     m->record(r).value(QStringLiteral("TEN_KY"))};
        // Appended even when empty, so the list keeps one entry per print in call order.
        nguon << dong;
        return true;
    });
    PhieuLuong p;
    p.inPhieuXacNhanLuong(QStringLiteral("NV00001"), kKy);
    p.inPhieuXacNhanLuong(laNv, kKy);
    QVERIFY(p.inPhieuXacNhanLuongMayIn(QStringLiteral("NV00001"), kKyTruoc, nullptr));
    p.inPhieuXacNhanLuong(QStringLiteral("NV00009"), kKy);
    p.inPhieuXacNhanLuong(QStringLiteral("' or '1'='1"), kKy);
    // Cleared so later test functions use the normal output path again.
    LimeReport::ReportEngine::setOutputHook(nullptr);

    // Five prints give five outputs, including the two whose source has no rows.
    QCOMPARE(nguon.size(), 5);
    // One row only, although NV00001 also has a slip in the previous period; TEN_KY is the period
    // description.
    QCOMPARE(nguon.at(0), (QList<QVariantList>{{QStringLiteral("NV00001"), kKy, 111, QStringLiteral("Tháng 1/2024")}}));
    QCOMPARE(nguon.at(1), (QList<QVariantList>{{laNv, kKy, 333, QStringLiteral("Tháng 1/2024")}}));
    QCOMPARE(nguon.at(2),
             (QList<QVariantList>{{QStringLiteral("NV00001"), kKyTruoc, 222, QStringLiteral("Tháng 12/2023")}}));
    // An employee without a slip still reaches the engine, with an empty source.
    QVERIFY(nguon.at(3).isEmpty());
    // An id shaped like a quoted condition must match no row, so the print uses it as a value
    // rather than as query text.
    QVERIFY(nguon.at(4).isEmpty());
}

void TestPayrollPrints::insuranceEnteringAndLeaving()
{
    // A and B enter in period 2, C pays in both, D leaves after period 1, E
    // has a slip without base salary in period 2 (counts as none).
    for (const auto &nv : {qMakePair(QStringLiteral("NV00001"), QStringLiteral("A")),
                           qMakePair(QStringLiteral("NV00002"), QStringLiteral("B")),
                           qMakePair(QStringLiteral("NV00003"), QStringLiteral("C")),
                           qMakePair(QStringLiteral("NV00004"), QStringLiteral("D")),
                           qMakePair(QStringLiteral("NV00005"), QStringLiteral("E"))})
        QCOMPARE(nhanVien(nv.first, nv.second, QStringLiteral("PB00001")), QString());
    // Any non-zero base salary counts as paying; E's slip with zero in the current period counts
    // as no slip.
    const QVariantMap luong{{"LUONG_CO_BAN", 4000000}};
    for (const char *nv : {"NV00001", "NV00002", "NV00003"})
        QCOMPARE(phieu(QLatin1String(nv), kKy, luong), QString());
    for (const char *nv : {"NV00003", "NV00004", "NV00005"})
        QCOMPARE(phieu(QLatin1String(nv), kKyTruoc, luong), QString());
    // Gives E a current slip with base salary 0, so E is listed as leaving although a slip exists.
    QCOMPARE(phieu(QStringLiteral("NV00005"), kKy, {{"LUONG_CO_BAN", 0}}), QString());

    LimeReport::ReportRecorder rec;
    PhieuLuong p;
    QVERIFY(p.inBaoHiem(kKy));
    QCOMPARE(rec.calls().size(), 1);
    const QVariantMap v = rec.calls().first().variables;
    // Names come in order, each prefixed with "-" and followed by a tab: A and B pay now but not
    // before, C pays in both and is in neither list.
    QCOMPARE(v.value(QStringLiteral("tangStr")).toString(), QStringLiteral("Tăng: -A\t-B\t"));
    QCOMPARE(v.value(QStringLiteral("giamStr")).toString(), QStringLiteral("Giảm: -D\t-E\t"));
    // The preparer is the name from the second login entry set in init().
    QCOMPARE(v.value(QStringLiteral("nguoiLap")).toString(), QStringLiteral("Lê Thị Chi"));
    QCOMPARE(v.value(QStringLiteral("ky")).toString(), QStringLiteral("Tháng 1/2024"));
    QCOMPARE(v.value(QStringLiteral("kyid")).type(), QVariant::Int);

    // Nobody leaves when D and E pay again: "giamStr" is not set at all.
    QCOMPARE(phieu(QStringLiteral("NV00004"), kKy, luong), QString());
    // The update has no period filter, so E's slips in both periods get base salary 1 and E now
    // pays in both.
    QVERIFY(TestDb::exec({"update PHIEU_LUONG set LUONG_CO_BAN = 1 where NHANVIENID = 'NV00005'"}).isEmpty());
    // Cleared so first() is the second print and not the earlier one.
    rec.clear();
    QVERIFY(p.inBaoHiem(kKy));
    // With nobody leaving the variable is absent rather than set to an empty text, so the template
    // can test for its presence.
    QVERIFY(!rec.calls().first().variables.contains(QStringLiteral("giamStr")));
    QCOMPARE(rec.calls().first().variables.value(QStringLiteral("tangStr")).toString(),
             QStringLiteral("Tăng: -A\t-B\t"));
}

void TestPayrollPrints::insuranceFirstPeriodAndNoHistory()
{
    QCOMPARE(nhanVien(QStringLiteral("NV00001"), QStringLiteral("An"), QStringLiteral("PB00001")), QString());
    QCOMPARE(nhanVien(QStringLiteral("NV00002"), QStringLiteral("Bình"), QStringLiteral("PB00002")), QString());
    QCOMPARE(nhanVien(QStringLiteral("NV00003"), QStringLiteral("Châu"), QStringLiteral("PB00002")), QString());
    // All slips are in the previous period only; Châu's zero base salary keeps Châu out of the
    // entering list.
    QCOMPARE(phieu(QStringLiteral("NV00001"), kKyTruoc, {{"LUONG_CO_BAN", 100}}), QString());
    QCOMPARE(phieu(QStringLiteral("NV00002"), kKyTruoc, {{"LUONG_CO_BAN", 200}}), QString());
    QCOMPARE(phieu(QStringLiteral("NV00003"), kKyTruoc, {{"LUONG_CO_BAN", 0}}), QString());
    // With an empty login history no preparer can be found, so "nguoiLap" must not be set.
    lichSuDangNhap({});

    LimeReport::ReportRecorder rec;
    PhieuLuong p;
    // Period 1 is the first: key 0 has no slips.
    QVERIFY(p.inBaoHiem(kKyTruoc));
    // A period without a KY row leaves "ky" unset.
    QVERIFY(p.inBaoHiem(77));
    // Both prints reach the engine even though the second period has neither slips nor a KY row.
    QCOMPARE(rec.calls().size(), 2);
    const QVariantMap v = rec.calls().at(0).variables;
    QCOMPARE(v.value(QStringLiteral("tangStr")).toString(), QStringLiteral("Tăng: -An\t-Bình\t"));
    QVERIFY(!v.contains(QStringLiteral("giamStr")));
    QVERIFY(!v.contains(QStringLiteral("nguoiLap")));
    // The period text comes from the previous period's KY row.
    QCOMPARE(v.value(QStringLiteral("ky")).toString(), QStringLiteral("Tháng 12/2023"));
    // With no slips and no KY row, only the period id remains.
    QCOMPARE(rec.calls().at(1).variables.keys(), QStringList{QStringLiteral("kyid")});
}

void TestPayrollPrints::templatesRender_data()
{
    // Columns: the template, the report variables to set by hand, texts the output must contain,
    // and texts it must not contain.
    QTest::addColumn<QString>("mau");
    QTest::addColumn<QVariantMap>("bien");
    QTest::addColumn<QStringList>("coChu");
    QTest::addColumn<QStringList>("khongCo");

    const QVariantMap ky{{"kyid", kKy}};
    // Needs no variables; its source is added in templatesRender. Expected numbers use dots for
    // thousands and a comma for decimals, so 20000001 shows as 20.000.001 and 24.5 as 24,5.
    QTest::newRow("phieu_xac_nhan_luong")
        << "phieu_xac_nhan_luong.lrxml" << QVariantMap()
        << QStringList{"CHI TIẾT PHIẾU LƯƠNG THÁNG 1/2024", "Tháng 1/2024", "Nguyễn Văn An", "Trưởng phòng",
                       "Phòng Hành chính", "20.000.001", "26", "24,5", "8.500.000", "Người nhận", "Người lập"}
        << QStringList();
    // Only slips with an account number are paid by transfer: Lê Cường's
    // 6,000,000 has no account and is neither listed nor in the total.
    QTest::newRow("tra_luong_qua_tai_khoan")
        << "tra_luong_qua_tai_khoan.lrxml" << ky
        << QStringList{"Tháng 1/2024", "0123456789", "Vietcombank", "8.500.000", "Tổng số người: 1"}
        << QStringList{"Trần Thị Bé", "Lê Cường", "14.500.000", "6.000.000"};
    // 6.500.000 is the sum of the 2.100.000 allowance and the 4.400.000 insurance of NV00001; Trần
    // Thị Bé pays no insurance and must not appear.
    QTest::newRow("bc_baohiem_chitiet") << "bc_baohiem_chitiet.lrxml" << ky
                                        << QStringList{"20.000.001", "2.100.000", "4.400.000", "6.500.000",
                                                       "Phòng Kinh doanh"}
                                        << QStringList{"Trần Thị Bé"};
    // Both departments get a subtotal line; Trần Thị Bé's voucher row is inserted under KYID 1,
    // not the period printed here, so the name must be absent.
    QTest::newRow("bc_danh_sach_phieu_gao")
        << "bc_danh_sach_phieu_gao.lrxml" << ky
        << QStringList{"Cộng Phòng Hành chính", "Cộng Phòng Kinh doanh", "600.000", "300.000", "Ký nhận"}
        << QStringList{"Trần Thị Bé"};
    // 20,5 meal days at 25.000 a day give 525.000 for NV00001.
    QTest::newRow("bc_thanh_toan_tien_com")
        << "bc_thanh_toan_tien_com.lrxml" << ky << QStringList{"20,5", "525.000", "Ký nhận", "25.000"}
        << QStringList();
    // 14.500.000 is 8.500.000 plus 6.000.000, the paid amounts of both departments together.
    QTest::newRow("bc_kiem_chi_luong") << "bc_kiem_chi_luong.lrxml" << ky
                                       << QStringList{"Phòng Hành chính", "Phòng Kinh doanh", "14.500.000"}
                                       << QStringList();
    // Variables are set as inBaoHiem would set them; without "giamStr" the leaving line must not
    // print at all.
    QTest::newRow("bc_baohiem") << "bc_baohiem.lrxml"
                                << QVariantMap{{"kyid", kKy}, {"tangStr", QStringLiteral("Tăng: -Cường\t")},
                                               {"nguoiLap", QStringLiteral("Lê Thị Chi")},
                                               {"ky", QStringLiteral("Tháng 1/2024")}}
                                << QStringList{"Tăng: -Cường", "Lê Thị Chi", "Tháng 1/2024", "20.000.001"}
                                << QStringList{"Giảm"};
    // 3,5 is the 2 + 1 + 0.5 leave days written into every attendance row in templatesRender.
    QTest::newRow("xem_ngay_nghi all") << "xem_ngay_nghi.lrxml" << QVariantMap{{"kyid", kKy}, {"phongbanid", 99999}}
                                       << QStringList{"Nguyễn Văn An", "Lê Cường", "3,5"} << QStringList();
    // A real department id limits the list to that department, so only Lê Cường is shown.
    QTest::newRow("xem_ngay_nghi one")
        << "xem_ngay_nghi.lrxml" << QVariantMap{{"kyid", kKy}, {"phongbanid", QStringLiteral("PB00002")}}
        << QStringList{"Lê Cường"} << QStringList{"Nguyễn Văn An"};
}

void TestPayrollPrints::templatesRender()
{
    QFETCH(QString, mau);
    QFETCH(QVariantMap, bien);
    QFETCH(QStringList, coChu);
    QFETCH(QStringList, khongCo);

    QCOMPARE(nhanVien(QStringLiteral("NV00001"), QStringLiteral("Nguyễn Văn An"), QStringLiteral("PB00001"), 1),
             QString());
    QCOMPARE(nhanVien(QStringLiteral("NV00002"), QStringLiteral("Lê Cường"), QStringLiteral("PB00002")), QString());
    QCOMPARE(nhanVien(QStringLiteral("NV00003"), QStringLiteral("Trần Thị Bé"), QStringLiteral("PB00002")), QString());
    QCOMPARE(phieu(QStringLiteral("NV00001"), kKy,
                   {{"TEN_NHAN_VIEN", "Nguyễn Văn An"}, {"CHUC_VU", "Trưởng phòng"}, {"PHONG_BAN", "Phòng Hành chính"},
                    {"CHU_DE_PHIEU_LUONG", "Chi tiết phiếu lương Tháng 1/2024"}, {"LUONG_CO_BAN", 20000001},
                    {"SO_NGAY_QUY_DINH", 26}, {"TONG_SO_NGAY_CONG", 24.5}, {"DUOC_LANH", 8500000},
                    {"PC_105LCB", 2100000}, {"BAO_HIEM_22_PHAN_TRAM", 4400000}, {"DUOC_HUONG_PHIEU_GAO", 1},
                    {"SO_TAI_KHOAN_NGAN_HANG", "0123456789"}, {"TEN_NGAN_HANG", "Vietcombank"},
                    {"TONG_THU_NHAP", 11000000}}),
             QString());
    QCOMPARE(phieu(QStringLiteral("NV00002"), kKy,
                   {{"TEN_NHAN_VIEN", "Lê Cường"}, {"LUONG_CO_BAN", 5000000}, {"DUOC_LANH", 6000000},
                    {"PHONG_BAN", "Phòng Kinh doanh"}, {"DUOC_HUONG_PHIEU_GAO", 1}}),
             QString());
    // Nothing to pay, no insurance, no voucher: in none of the lists.
    QCOMPARE(phieu(QStringLiteral("NV00003"), kKy, {{"TEN_NHAN_VIEN", "Trần Thị Bé"}, {"DUOC_LANH", 0}}), QString());
    // Plain SQL adds a voucher slip for NV00003 under KYID 1 and flags NV00001's voucher again.
    QVERIFY(TestDb::exec({"insert into PHIEU_LUONG (NHANVIENID, KYID, DUOC_HUONG_PHIEU_GAO) values ('NV00003', 1, 1)",
                          "update PHIEU_LUONG set DUOC_HUONG_PHIEU_GAO = 1 where NHANVIENID = 'NV00001'"})
                .isEmpty());
    QCOMPARE(chamCong(QStringLiteral("NV00001"), kKy, 20.5), QString());
    QCOMPARE(chamCong(QStringLiteral("NV00002"), kKy, 0), QString());
    // No WHERE clause, so every attendance row gets the same leave counts, adding up to 3.5 days.
    QVERIFY(TestDb::exec({"update CHAMCONG set M_NGAY_NGHI_CUA_THANG = 2, M_NGAY_NGHI_THEO_TN = 1, "
                          "M_NGAY_NGHI_CHUYEN_NAM_TRUOC = 0.5"})
                .isEmpty());

    // Loads the real template file from the source tree rather than a copy.
    LimeReport::ReportEngine e;
    QVERIFY2(e.loadFromFile(QStringLiteral(REPORTS_DIR "/") + mau, false), qPrintable(e.lastError()));
    for (auto it = bien.begin(); it != bien.end(); ++it)
        e.dataManager()->setReportVariable(it.key(), it.value());
    // Only the confirmation slip reads a model instead of running its own query, so this test
    // builds the same join the print uses, with the KY description as TEN_KY.
    if (mau == QLatin1String("phieu_xac_nhan_luong.lrxml")) {
        auto *m = new QSqlQueryModel;
        m->setQuery(QStringLiteral("select PHIEU_LUONG.*, KY.DIEN_GIAI as TEN_KY from PHIEU_LUONG left join KY on "
                                   "KY.KYID = PHIEU_LUONG.KYID where PHIEU_LUONG.KYID = 2 and NHANVIENID = 'NV00001'"));
        e.dataManager()->addModel(QStringLiteral("phieu_luong"), m, true);
    }
    // Renders the whole report to plain text so each expected string can be searched for.
    const QString text = e.renderedText();
    QVERIFY2(e.lastError().isEmpty(), qPrintable(e.lastError()));
    // On a miss, the message prints the whole rendered text to show what was produced.
    for (const QString &s : coChu)
        QVERIFY2(text.contains(s), qPrintable(s + QStringLiteral(" missing in:\n") + text));
    for (const QString &s : khongCo)
        QVERIFY2(!text.contains(s), qPrintable(s + QStringLiteral(" present in:\n") + text));
}

QTEST_MAIN(TestPayrollPrints)
#include "tst_payroll_prints.moc"
