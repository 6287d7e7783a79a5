// The payroll workbooks against the database: each export written into a
// temporary folder from its template and read back cell by cell.
#include "amountinwords.h"
#include "chamcong.h"
#include "duLieuLuong.h"
#include "nhansu.h"
#include "phieuluong.h"
#include "xlsxdocument.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

using namespace DuLieuLuong;

namespace {

// This is the preparer's name expected in every workbook's signature block. init puts it second in
// the login history, after another user, so the exports' choice of preparer is checked against
// that entry.
const char kNguoiLap[] = "Lê Thị Chi";

// The name is read from NhanSu::tenGiamDoc at each check rather than fixed here, so the
// expectation follows whatever that static holds when the check runs.
QString giamDoc()
{
    return NhanSu::tenGiamDoc;
}

} // namespace

// Each test writes its workbook into m_dir under a name of its own. It then reads the workbook
// back cell by cell, with rows and columns counted from 1.
class TestPayrollExports : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void payDetail();
    void payDetailEmptyPeriod();
    void bankList();
    void bankListEmptyPeriod();
    void paySpending();
    void paySpendingEightDepartments();
    void insurance();
    void insuranceEmptyPeriod();
    void meals();
    void mealsEmptyPeriod();
    void riceVouchers();
    void riceVouchersEmptyPeriod();
    void emptyNameWritesNothing();

private:
    // This joins the temporary folder and a Latin-1 file name; every name used here is plain
    // ASCII.
    QString tep(const char *ten) const { return m_dir.path() + QLatin1Char('/') + QLatin1String(ten); }
    QTemporaryDir m_dir;
};

void TestPayrollExports::initTestCase()
{
    TESTDB_REQUIRE();
    QVERIFY(TestDb::open().isOpen());
    // Every export writes here, so a folder that could not be made would fail all of them.
    QVERIFY(m_dir.isValid());
}

void TestPayrollExports::init()
{
    QCOMPARE(xoaBang(), QString());
    QCOMPARE(coBan(), QString());
    // The two logins are added in this order. riceVouchersEmptyPeriod replaces them with none to
    // see the preparer's cell left blank.
    lichSuDangNhap({{QStringLiteral("an"), QStringLiteral("Nguyễn An")}, {QStringLiteral("chi"), QString::fromUtf8(kNguoiLap)}});
}

void TestPayrollExports::payDetail()
{
    // NV00002 is created before NV00001 and sits in PB00002. The expected row order therefore
    // shows the export sorts by department, not by the order employees were added.
    QCOMPARE(nhanVien(QStringLiteral("NV00002"), QStringLiteral("Lê Cường"), QStringLiteral("PB00002")), QString());
    QCOMPARE(nhanVien(QStringLiteral("NV00001"), QStringLiteral("Nguyễn Văn An"), QStringLiteral("PB00001"), 1),
             QString());
    QCOMPARE(nhanVien(QStringLiteral("NV00003"), QStringLiteral("Không Lương"), QStringLiteral("PB00001")), QString());
    // Columns F to AL in order, with distinct values.
    const QStringList cot{"LUONG_CO_BAN", "LUONG_THOI_GIAN", "TONG_SO_NGAY_CONG", "LUONG_THUC_TE", "NG_SN",
                          "NG_LDTTNCT", "NG_LUONG", "NG_SNTTNCT", "PC_105LCB", "PC_TLHDQT", "PC_DOC_HAI",
                          "PHU_CAP_XANG", "PC_TNHIEM", "PC_KHAC", "PC_CONG", "TNB_NGAY_THUONG", "TNB_CHU_NHAT",
                          "TNB_LE", "THUONG_KK", "THUONG_LE", "TONG_THU_NHAP", "CKGT_BH105LCB", "CKGT_THUONG_LE",
                          "CKGT_TUD1", "CKGT_TAM_UNG", "CKGT_TTK", "TNCN_10_PHAN_TRAM", "DUOC_LANH", "TNCN_TNCTCGT",
                          "SO_NGUOI_TRONG_GIA_DINH", "TNCN_GTGC_TNDGT", "TNCN_TINH_THUE", "TNCN_PHAI_DONG"};
    // The thirty-three columns run from F, column 6, to AL, column 38, and this count guards that
    // mapping.
    QCOMPARE(cot.size(), 33);
    QVariantMap gia;
    QList<double> mong;
    for (int i = 0; i < cot.size(); ++i) {
        // Each value is distinct, 1000 times the column's position, except for five columns with
        // values of their own. LUONG_CO_BAN is 20,000,001, which a single-precision float cannot
        // hold exactly, so any float step on the way to the workbook shows.
        const double v = cot.at(i) == QLatin1String("TONG_SO_NGAY_CONG") ? 24.5
                         : cot.at(i) == QLatin1String("NG_SN")             ? 3.5
                         : cot.at(i) == QLatin1String("NG_SNTTNCT")        ? 1.5
                         : cot.at(i) == QLatin1String("LUONG_CO_BAN")      ? 20000001
                         : cot.at(i) == QLatin1String("SO_NGUOI_TRONG_GIA_DINH") ? 2
                                                                                 : 1000 * (i + 1);
        gia.insert(cot.at(i), v);
        mong << v;
    }
    QCOMPARE(phieu(QStringLiteral("NV00001"), kKy, gia), QString());
    QCOMPARE(phieu(QStringLiteral("NV00002"), kKy, {{"LUONG_THOI_GIAN", 5}}), QString());
    // No time wage: not listed.
    QCOMPARE(phieu(QStringLiteral("NV00003"), kKy, {{"LUONG_THOI_GIAN", 0}, {"DUOC_LANH", 99}}), QString());

    PhieuLuong p;
    QVERIFY(p.xuatChiTietLuong(kKy, tep("ct.xlsx")));
    QXlsx::Document doc(tep("ct.xlsx"));
    QVERIFY(doc.isLoadPackage());
    // B2 holds today's date in dd/MM/yyyy, and I2 holds the period's required days as ChamCong
    // reports them.
    QCOMPARE(doc.read(QStringLiteral("B2")).toString(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    QCOMPARE(doc.read(QStringLiteral("I2")).toDouble(), double(ChamCong(kKy).soNgayQuyDinh()));
    // Department order: PB00001 first.
    QCOMPARE(doc.read(7, 1).toInt(), 1);
    QCOMPARE(doc.read(7, 2).toString(), QStringLiteral("NV00001"));
    QCOMPARE(doc.read(7, 3).toString(), QStringLiteral("Nguyễn Văn An"));
    QCOMPARE(doc.read(7, 4).toString(), QStringLiteral("Trưởng phòng"));
    QCOMPARE(doc.read(7, 5).toString(), QStringLiteral("Phòng Hành chính"));
    // Row 7 is checked against every value set above, and the failure message names the column
    // that differs.
    for (int i = 0; i < 33; ++i)
        QVERIFY2(doc.read(7, 6 + i).toDouble() == mong.at(i), qPrintable(cot.at(i)));
    QCOMPARE(doc.read(7, 6).toDouble(), 20000001.0);
    QCOMPARE(doc.read(8, 1).toInt(), 2);
    QCOMPARE(doc.read(8, 2).toString(), QStringLiteral("NV00002"));
    QCOMPARE(doc.read(8, 7).toDouble(), 5.0);
    // Two employees are listed, so row 9 is the first empty row.
    QVERIFY(!doc.read(9, 2).isValid());
    // AL7, the last data column, must carry a thin left border like the rest of the row.
    QVERIFY(doc.cellAt(7, 38)->format().leftBorderStyle() == QXlsx::Format::BorderThin);
    // n = 2: labels in row 12, names in row 18.
    QCOMPARE(doc.read(12, 2).toString(), QStringLiteral("Giám đốc"));
    QCOMPARE(doc.read(12, 6).toString(), QStringLiteral("Người lập"));
    QCOMPARE(doc.read(18, 2).toString(), giamDoc());
    QCOMPARE(doc.read(18, 6).toString(), QString::fromUtf8(kNguoiLap));
    // The template's headings stay.
    QCOMPARE(doc.read(6, 38).toString(), QStringLiteral("Thuế phải nộp"));
}

void TestPayrollExports::payDetailEmptyPeriod()
{
    PhieuLuong p;
    QVERIFY(p.xuatChiTietLuong(kKy, tep("ct0.xlsx")));
    QXlsx::Document doc(tep("ct0.xlsx"));
    // With no slip in the period, row 7, the first data row, is blank and the signature block
    // starts three rows later, at row 10.
    QVERIFY(!doc.read(7, 1).isValid());
    QCOMPARE(doc.read(10, 2).toString(), QStringLiteral("Giám đốc"));
    QCOMPARE(doc.read(16, 6).toString(), QString::fromUtf8(kNguoiLap));
}

void TestPayrollExports::bankList()
{
    QCOMPARE(nhanVien(QStringLiteral("NV00001"), QStringLiteral("An"), QStringLiteral("PB00001")), QString());
    QCOMPARE(nhanVien(QStringLiteral("NV00002"), QStringLiteral("Bình"), QStringLiteral("PB00001")), QString());
    // A DUOC_LANH of 2,147,483,647, the largest 32-bit int, must reach the workbook unchanged.
    QCOMPARE(phieu(QStringLiteral("NV00001"), kKy,
                   {{"TEN_NHAN_VIEN", "Nguyễn An"}, {"SO_TAI_KHOAN_NGAN_HANG", "0071000123"},
                    {"TEN_NGAN_HANG", "Vietcombank"}, {"GHI_CHU", "ghi"}, {"DUOC_LANH", 2147483647}}),
             QString());
    // A zero payout keeps NV00002 off the list, so only one row, row 4, is written.
    QCOMPARE(phieu(QStringLiteral("NV00002"), kKy, {{"TEN_NHAN_VIEN", "Bình"}, {"DUOC_LANH", 0}}), QString());

    PhieuLuong p;
    QVERIFY(p.xuatTraLuongNganHang(kKy, tep("nh.xlsx")));
    QXlsx::Document doc(tep("nh.xlsx"));
    // The period's name is appended to the template's title, which keeps its double space.
    QCOMPARE(doc.read(QStringLiteral("A2")).toString(), QStringLiteral("DANH SÁCH TRẢ LƯƠNG  QUA TÀI KHOẢN Tháng 1/2024"));
    // Cells are compared as text, so 1.0 and 2,147,483,647.0 match cells that read back as whole
    // numbers.
    const QVariantList dong{1.0, "NV00001", "Nguyễn An", "0071000123", "079000001", 2147483647.0, "Vietcombank", "ghi"};
    for (int c = 0; c < dong.size(); ++c) {
        QCOMPARE(doc.read(4, c + 1).toString(), dong.at(c).toString());
        const QXlsx::Format f = doc.cellAt(4, c + 1)->format();
        // Every cell of the row, text included, gets the same number format, centred alignment and
        // thin left border.
        QCOMPARE(f.numberFormat(), QStringLiteral("#,###"));
        QCOMPARE(f.horizontalAlignment(), QXlsx::Format::AlignHCenter);
        QCOMPARE(f.leftBorderStyle(), QXlsx::Format::BorderThin);
    }
    QVERIFY(!doc.read(5, 2).isValid());
    QCOMPARE(doc.read(5, 5).toString(), QStringLiteral("Tổng"));
    // The total row is 4 + n, and its formula spans F4 to F(3 + n). Here n = 1 gives row 5 and
    // F4:F4; the empty period gives row 4 and F4:F3.
    QCOMPARE(doc.read(5, 6).toString(), QStringLiteral("=sum(F4:F4)"));
    const QList<QXlsx::CellRange> gop = doc.mergedCells();
    // Signature labels sit at row 6 + n and names six rows lower, with B:C and G:H merged in both
    // rows.
    for (int r : {7, 13}) {
        QVERIFY(gop.contains(QXlsx::CellRange(r, 2, r, 3)));
        QVERIFY(gop.contains(QXlsx::CellRange(r, 7, r, 8)));
    }
    QCOMPARE(doc.read(7, 2).toString(), QStringLiteral("Giám đốc"));
    QCOMPARE(doc.read(7, 7).toString(), QStringLiteral("Người lập"));
    // The bank list writes the director's name in capitals.
    QCOMPARE(doc.read(13, 2).toString(), giamDoc().toUpper());
    QCOMPARE(doc.read(13, 7).toString(), QString::fromUtf8(kNguoiLap));
}

void TestPayrollExports::bankListEmptyPeriod()
{
    PhieuLuong p;
    // A period without a KY row: the title stays the template's.
    QVERIFY(p.xuatTraLuongNganHang(55, tep("nh0.xlsx")));
    QXlsx::Document doc(tep("nh0.xlsx"));
    QCOMPARE(doc.read(QStringLiteral("A2")).toString(), QStringLiteral("DANH SÁCH TRẢ LƯƠNG  QUA TÀI KHOẢN"));
    QCOMPARE(doc.read(4, 5).toString(), QStringLiteral("Tổng"));
    QCOMPARE(doc.read(4, 6).toString(), QStringLiteral("=sum(F4:F3)"));
    QCOMPARE(doc.read(6, 2).toString(), QStringLiteral("Giám đốc"));
    QCOMPARE(doc.read(12, 7).toString(), QString::fromUtf8(kNguoiLap));
}

void TestPayrollExports::paySpending()
{
    QCOMPARE(nhanVien(QStringLiteral("NV00001"), QStringLiteral("An"), QStringLiteral("PB00001")), QString());
    QCOMPARE(nhanVien(QStringLiteral("NV00002"), QStringLiteral("Bình"), QStringLiteral("PB00002")), QString());
    QCOMPARE(nhanVien(QStringLiteral("NV00003"), QStringLiteral("Châu"), QStringLiteral("PB00002")), QString());
    // NV00001 alone fills PB00001's row. Its columns C to G take DUOC_LANH, THUONG_KK,
    // TNCN_10_PHAN_TRAM, PC_105LCB and BAO_HIEM_22_PHAN_TRAM, in that order.
    QCOMPARE(phieu(QStringLiteral("NV00001"), kKy,
                   {{"DUOC_LANH", 2000000000}, {"THUONG_KK", 1}, {"TNCN_10_PHAN_TRAM", 2}, {"PC_105LCB", 3},
                    {"BAO_HIEM_22_PHAN_TRAM", 4}}),
             QString());
    QCOMPARE(phieu(QStringLiteral("NV00002"), kKy, {{"DUOC_LANH", 2000000000}}), QString());
    // PB00002 sums to 2,001,000,000, and the grand total of 4,001,000,000 passes the 32-bit int
    // limit. That is why these cells are read with toLongLong.
    QCOMPARE(phieu(QStringLiteral("NV00003"), kKy, {{"DUOC_LANH", 1000000}}), QString());
    // Two expenses belong to period 2 and one to period 1, and only the first two are expected.
    // They are numbered 2 and 3 after the pay line, and an LA_TIEN_MAC of 1 does not keep C00002
    // off.
    QVERIFY(TestDb::exec({"insert into CHI_TIEU (KYID, CHITIEUID, SO_TIEN, GHI_CHU, LA_TIEN_MAC) values "
                          "(2, 'C00001', 500000, 'Tiếp khách', 0), (2, 'C00002', 300000, 'Văn phòng phẩm', 1), "
                          "(1, 'C00003', 9, 'kỳ trước', 0)"})
                .isEmpty());

    PhieuLuong p;
    QVERIFY(p.xuatBaoCaoChiLuong(tep("cl.xlsx"), kKy));
    QXlsx::Document doc(tep("cl.xlsx"));
    QCOMPARE(doc.read(8, 1).toInt(), 1);
    QCOMPARE(doc.read(8, 2).toString(), QStringLiteral("Phòng Hành chính"));
    for (int c = 0; c < 5; ++c)
        QCOMPARE(doc.read(8, 3 + c).toLongLong(), (QList<qint64>{2000000000, 1, 2, 3, 4}).at(c));
    QCOMPARE(doc.read(9, 2).toString(), QStringLiteral("Phòng Kinh doanh"));
    QCOMPARE(doc.read(9, 3).toLongLong(), 2001000000LL);
    QVERIFY(!doc.read(10, 2).isValid());
    // Row 15 holds the pay line, with its amount in H and the amount in words in I.
    QCOMPARE(doc.read(15, 8).toLongLong(), 4001000000LL);
    QCOMPARE(doc.read(15, 9).toString(), amountInWords(4001000000LL));
    QCOMPARE(doc.read(15, 2).toString(), QStringLiteral("Chi lương nhân viên trong tháng"));
    QCOMPARE(doc.read(16, 1).toInt(), 2);
    QCOMPARE(doc.read(16, 2).toString(), QStringLiteral("Tiếp khách"));
    QCOMPARE(doc.read(16, 8).toLongLong(), 500000LL);
    QCOMPARE(doc.read(17, 1).toInt(), 3);
    QCOMPARE(doc.read(17, 8).toLongLong(), 300000LL);
    // Each expense's description is merged across columns B to G.
    QVERIFY(doc.mergedCells().contains(QXlsx::CellRange(16, 2, 16, 7)));
    // The signatures follow the last expense, at row 16 + expenses: 18 here and 16 in the empty
    // period. The names sit eight rows lower.
    QCOMPARE(doc.read(18, 2).toString(), QStringLiteral("Giám đốc"));
    QCOMPARE(doc.read(18, 8).toString(), QStringLiteral("Người lập"));
    QCOMPARE(doc.read(26, 2).toString(), giamDoc());
    QCOMPARE(doc.read(26, 8).toString(), QString::fromUtf8(kNguoiLap));

    // No expense: the signatures in rows 16 and 24; an empty period says zero.
    QVERIFY(p.xuatBaoCaoChiLuong(tep("cl0.xlsx"), 55));
    QXlsx::Document rong(tep("cl0.xlsx"));
    QCOMPARE(rong.read(16, 2).toString(), QStringLiteral("Giám đốc"));
    QCOMPARE(rong.read(24, 8).toString(), QString::fromUtf8(kNguoiLap));
    QCOMPARE(rong.read(15, 8).toLongLong(), 0LL);
    QCOMPARE(rong.read(15, 9).toString(), amountInWords(0));
}

void TestPayrollExports::paySpendingEightDepartments()
{
    QStringList lenh;
    for (int i = 4; i <= 8; ++i)
        lenh << QStringLiteral("insert into PHONG_BAN (PHONGBANID, TEN_PHONG_BAN) values ('PB0000%1', 'Phòng %1')").arg(i);
    QVERIFY(TestDb::exec(lenh).isEmpty());
    // Eight departments fill rows 8 to 15, so the pay line no longer fits at row 15 and moves to
    // 16. In general it sits at the larger of 15 and 8 + departments.
    for (int i = 1; i <= 8; ++i) {
        const QString nv = QStringLiteral("NV0000%1").arg(i);
        QCOMPARE(nhanVien(nv, nv, QStringLiteral("PB0000%1").arg(i)), QString());
        QCOMPARE(phieu(nv, kKy, {{"DUOC_LANH", 1000 * i}}), QString());
    }
    // This single expense is numbered 2 and lands at row 17, after the pay line, which leaves the
    // signatures at row 18.
    QVERIFY(TestDb::exec({"insert into CHI_TIEU (KYID, CHITIEUID, SO_TIEN, GHI_CHU) values (2, 'C00001', 7, 'Điện')"})
                .isEmpty());
    PhieuLuong p;
    QVERIFY(p.xuatBaoCaoChiLuong(tep("cl8.xlsx"), kKy));
    QXlsx::Document doc(tep("cl8.xlsx"));
    for (int i = 1; i <= 8; ++i)
        QCOMPARE(doc.read(7 + i, 3).toLongLong(), 1000LL * i);
    QCOMPARE(doc.read(15, 1).toInt(), 8);
    QCOMPARE(doc.read(16, 1).toInt(), 1);
    QCOMPARE(doc.read(16, 2).toString(), QStringLiteral("Chi lương nhân viên trong tháng"));
    // 36,000 is 1,000 × (1 + 2 + … + 8), the sum of the eight payouts.
    QCOMPARE(doc.read(16, 8).toLongLong(), 36000LL);
    QCOMPARE(doc.read(17, 1).toInt(), 2);
    QCOMPARE(doc.read(17, 2).toString(), QStringLiteral("Điện"));
    QCOMPARE(doc.read(18, 2).toString(), QStringLiteral("Giám đốc"));
    QCOMPARE(doc.read(26, 2).toString(), giamDoc());
}

void TestPayrollExports::insurance()
{
    QCOMPARE(nhanVien(QStringLiteral("NV00002"), QStringLiteral("Bình"), QStringLiteral("PB00002")), QString());
    QCOMPARE(nhanVien(QStringLiteral("NV00001"), QStringLiteral("An"), QStringLiteral("PB00001")), QString());
    QCOMPARE(nhanVien(QStringLiteral("NV00003"), QStringLiteral("Châu"), QStringLiteral("PB00001")), QString());
    // NV00001 holds the half amounts 100.5 and 400.5, which the totals row must round.
    QCOMPARE(phieu(QStringLiteral("NV00001"), kKy,
                   {{"TEN_NHAN_VIEN", "Nguyễn An"}, {"CHUC_VU", "Kế toán"}, {"PHONG_BAN", "Phòng Hành chính"},
                    {"LUONG_CO_BAN", 20000001}, {"SO_TIEN_BHXH_LD", 100.5}, {"SO_TIEN_BHYT_LD", 200},
                    {"SO_TIEN_BHTN_LD", 300}, {"PC_105LCB", 2100000}, {"SO_TIEN_BHXH_CTY", 400.5},
                    {"SO_TIEN_BHYT_CTY", 500}, {"SO_TIEN_BHTN_CTY", 600}, {"SO_TIEN_TONG_BH_CTY", 1500}}),
             QString());
    // Nothing written into the insurance columns: NULL, read as 0.
    QCOMPARE(phieu(QStringLiteral("NV00002"), kKy, {{"TEN_NHAN_VIEN", "Bình"}, {"LUONG_CO_BAN", 5000000},
                                                    {"PC_105LCB", 525000}}),
             QString());
    // A LUONG_CO_BAN of 0 leaves NV00003 out, and its PC_105LCB of 7 appears in no total.
    QCOMPARE(phieu(QStringLiteral("NV00003"), kKy, {{"LUONG_CO_BAN", 0}, {"PC_105LCB", 7}}), QString());

    PhieuLuong p;
    QVERIFY(p.xuatBaoHiem(kKy, tep("bh.xlsx")));
    QXlsx::Document doc(tep("bh.xlsx"));
    // D1 gets the period name appended to the title.
    QCOMPARE(doc.read(QStringLiteral("D1")).toString(), QStringLiteral("TRÍCH NỘP BẢO HIỂM Tháng 1/2024"));
    // These are columns A to N. The last, 2,101,500, is SO_TIEN_TONG_BH_CTY's 1,500 plus
    // PC_105LCB's 2,100,000.
    const QVariantList an{1, "NV00001", "Nguyễn An", "Kế toán", 20000001, 100.5, 200, 300, 2100000, 400.5, 500, 600,
                          1500, 2101500};
    for (int c = 0; c < an.size(); ++c) {
        QCOMPARE(doc.read(6, c + 1).toString(), an.at(c).toString());
        QCOMPARE(doc.cellAt(6, c + 1)->format().leftBorderStyle(), QXlsx::Format::BorderThin);
    }
    // Column P carries the department, and O stays empty.
    QCOMPARE(doc.read(6, 16).toString(), QStringLiteral("Phòng Hành chính"));
    QVERIFY(!doc.read(6, 15).isValid());
    QCOMPARE(doc.read(7, 2).toString(), QStringLiteral("NV00002"));
    // NV00002's insurance columns are NULL and come out as 0, yet its N cell holds 525,000, which
    // is its PC_105LCB alone.
    QCOMPARE(doc.read(7, 6).toDouble(), 0.0);
    QCOMPARE(doc.read(7, 13).toDouble(), 0.0);
    QCOMPARE(doc.read(7, 14).toDouble(), 525000.0);
    QVERIFY(!doc.read(8, 2).isValid());
    // Totals of the values rounded half up.
    QCOMPARE(doc.read(8, 4).toString(), QStringLiteral("Tổng: "));
    // Working from E to N: 20,000,001 + 5,000,000 = 25,000,001; 100.5 rounds to 101 and 400.5 to
    // 401; 2,100,000 + 525,000 = 2,625,000; and 2,101,500 + 525,000 = 2,626,500.
    const QList<double> tong{25000001, 101, 200, 300, 2625000, 401, 500, 600, 1500, 2626500};
    for (int c = 0; c < tong.size(); ++c)
        QCOMPARE(doc.read(8, 5 + c).toDouble(), tong.at(c));
    // Totals sit at row 6 + n, labels two rows below and names six further down. That gives rows
    // 8, 10 and 16 here, and 6, 8 and 14 for the empty period.
    QCOMPARE(doc.read(10, 2).toString(), QStringLiteral("Giám đốc"));
    QCOMPARE(doc.read(10, 6).toString(), QStringLiteral("Người lập"));
    QCOMPARE(doc.read(16, 2).toString(), giamDoc());
    QCOMPARE(doc.read(16, 6).toString(), QString::fromUtf8(kNguoiLap));
}

void TestPayrollExports::insuranceEmptyPeriod()
{
    PhieuLuong p;
    // The earlier period has no slips, so the totals land on row 6 as zeros.
    QVERIFY(p.xuatBaoHiem(kKyTruoc, tep("bh0.xlsx")));
    QXlsx::Document doc(tep("bh0.xlsx"));
    QCOMPARE(doc.read(6, 4).toString(), QStringLiteral("Tổng: "));
    QCOMPARE(doc.read(6, 5).toDouble(), 0.0);
    QCOMPARE(doc.read(6, 14).toDouble(), 0.0);
    QCOMPARE(doc.read(8, 2).toString(), QStringLiteral("Giám đốc"));
    QCOMPARE(doc.read(14, 6).toString(), QString::fromUtf8(kNguoiLap));
}

void TestPayrollExports::meals()
{
    QCOMPARE(nhanVien(QStringLiteral("NV00001"), QStringLiteral("An"), QStringLiteral("PB00001"), 1), QString());
    QCOMPARE(nhanVien(QStringLiteral("NV00002"), QStringLiteral("Bình"), QStringLiteral("PB00002")), QString());
    // NV00001 has 20.5 days and NV00002 none in this period. NV00002's nine days in the earlier
    // period must not be counted.
    QCOMPARE(chamCong(QStringLiteral("NV00001"), kKy, 20.5), QString());
    QCOMPARE(chamCong(QStringLiteral("NV00002"), kKy, 0), QString());
    QCOMPARE(chamCong(QStringLiteral("NV00002"), kKyTruoc, 9), QString());

    PhieuLuong p;
    QVERIFY(p.xuatDanhSachCom(kKy, tep("com.xlsx"), QStringLiteral("Tháng 1/2024")));
    QXlsx::Document doc(tep("com.xlsx"));
    QCOMPARE(doc.read(QStringLiteral("A2")).toString(), QStringLiteral("BẢNG THANH TOÁN TIỀN CƠM - Tháng 1/2024"));
    // A3 uses d/M/yyyy, unlike the pay detail's dd/MM/yyyy.
    QCOMPARE(doc.read(QStringLiteral("A3")).toString(), QDate::currentDate().toString(QStringLiteral("d/M/yyyy")));
    QCOMPARE(doc.read(5, 1).toInt(), 1);
    QCOMPARE(doc.read(5, 2).toString(), QStringLiteral("NV00001"));
    QCOMPARE(doc.read(5, 3).toString(), QStringLiteral("An"));
    QCOMPARE(doc.read(5, 4).toString(), QStringLiteral("Trưởng phòng"));
    QCOMPARE(doc.read(5, 5).toDouble(), 20.5);
    QCOMPARE(doc.read(5, 6).toDouble(), 525000.0);
    // Column H of a data row has a hair border, not the thin one the other exports use.
    QCOMPARE(doc.cellAt(5, 8)->format().leftBorderStyle(), QXlsx::Format::BorderHair);
    // NV00002, with no days, is still listed, with zero days and a zero amount.
    QCOMPARE(doc.read(6, 5).toDouble(), 0.0);
    QCOMPARE(doc.read(6, 6).toDouble(), 0.0);
    QVERIFY(!doc.read(7, 2).isValid());
    // The total row is 6 + n and reads Tong without diacritics. Its amount equals NV00001's
    // 525,000.
    QCOMPARE(doc.read(8, 5).toString(), QStringLiteral("Tong"));
    QCOMPARE(doc.read(8, 6).toDouble(), 525000.0);
    // Signature labels sit at row 7 + n and names six rows lower; the empty period gives rows 7
    // and 13.
    QCOMPARE(doc.read(9, 2).toString(), QStringLiteral("Giám đốc"));
    QCOMPARE(doc.read(15, 2).toString(), giamDoc());
    QCOMPARE(doc.read(15, 6).toString(), QString::fromUtf8(kNguoiLap));
}

void TestPayrollExports::mealsEmptyPeriod()
{
    PhieuLuong p;
    // No chamCong rows are written here, so the period has nobody to list.
    QVERIFY(p.xuatDanhSachCom(kKy, tep("com0.xlsx"), QStringLiteral("Tháng 1/2024")));
    QXlsx::Document doc(tep("com0.xlsx"));
    QCOMPARE(doc.read(6, 5).toString(), QStringLiteral("Tong"));
    QCOMPARE(doc.read(6, 6).toDouble(), 0.0);
    QCOMPARE(doc.read(7, 2).toString(), QStringLiteral("Giám đốc"));
    QCOMPARE(doc.read(7, 6).toString(), QStringLiteral("Người lập"));
    QCOMPARE(doc.read(13, 2).toString(), giamDoc());
    QCOMPARE(doc.read(13, 6).toString(), QString::fromUtf8(kNguoiLap));
}

void TestPayrollExports::riceVouchers()
{
    // pb is read backwards while employees are made from NV00005 down. As a result NV00001 and
    // NV00002 land in PB00001, and NV00003 to NV00005 in PB00002.
    const QStringList pb{"PB00001", "PB00001", "PB00002", "PB00002", "PB00002"};
    for (int i = 0; i < 5; ++i) {
        const QString nv = QStringLiteral("NV0000%1").arg(5 - i); // stored in reverse order
        QCOMPARE(nhanVien(nv, QStringLiteral("Tên ") + nv, pb.at(4 - i)), QString());
        QCOMPARE(phieu(nv, kKy, {{"DUOC_HUONG_PHIEU_GAO", 1}}), QString());
    }
    QCOMPARE(nhanVien(QStringLiteral("NV00009"), QStringLiteral("Không phiếu"), QStringLiteral("PB00001")), QString());
    // A slip with DUOC_HUONG_PHIEU_GAO of 0 keeps NV00009 off the list.
    QCOMPARE(phieu(QStringLiteral("NV00009"), kKy, {{"DUOC_HUONG_PHIEU_GAO", 0}}), QString());

    PhieuLuong p;
    QVERIFY(p.xuatDanhSachPhieuGao(kKy, tep("pg.xlsx"), QStringLiteral("Tháng 1/2024")));
    QXlsx::Document doc(tep("pg.xlsx"));
    QCOMPARE(doc.read(QStringLiteral("A2")).toString(), QStringLiteral("DANH SÁCH CBNV CẤP PHIẾU GẠO - Tháng 1/2024"));
    QCOMPARE(doc.read(QStringLiteral("A3")).toString(), QDate::currentDate().toString(QStringLiteral("d/M/yyyy")));
    // Employees are sorted by department and id, with each department's total taking a row.
    // PB00001 is at rows 5 and 6 with its total at 7, and PB00002 is at rows 8 to 10 with its
    // total at 11.
    const QList<int> dongNv{5, 6, 8, 9, 10};
    for (int i = 0; i < 5; ++i) {
        const int r = dongNv.at(i);
        QCOMPARE(doc.read(r, 1).toInt(), i + 1);
        // Column H repeats the running number.
        QCOMPARE(doc.read(r, 8).toInt(), i + 1);
        QCOMPARE(doc.read(r, 2).toString(), QStringLiteral("NV0000%1").arg(i + 1));
        QCOMPARE(doc.read(r, 5).toString(), i < 2 ? QStringLiteral("Phòng Hành chính") : QStringLiteral("Phòng Kinh doanh"));
        // Each listed employee is worth 300,000, so the totals are 600,000, 900,000 and 1,500,000.
        QCOMPARE(doc.read(r, 6).toDouble(), 300000.0);
        QCOMPARE(doc.cellAt(r, 10)->format().leftBorderStyle(), QXlsx::Format::BorderThin);
    }
    QCOMPARE(doc.read(7, 1).toString(), QStringLiteral("Tổng Phòng Hành chính"));
    QCOMPARE(doc.read(7, 6).toDouble(), 600000.0);
    QVERIFY(doc.cellAt(7, 1)->format().fontBold());
    QCOMPARE(doc.read(11, 1).toString(), QStringLiteral("Tổng Phòng Kinh doanh"));
    QCOMPARE(doc.read(11, 6).toDouble(), 900000.0);
    QCOMPARE(doc.read(12, 1).toString(), QStringLiteral("Tổng số tiền"));
    QCOMPARE(doc.read(12, 6).toDouble(), 1500000.0);
    // Each total row merges its label across columns A to E.
    for (int r : {7, 11, 12})
        QVERIFY(doc.mergedCells().contains(QXlsx::CellRange(r, 1, r, 5)));
    // Labels sit two rows after the grand total and names six rows lower. The empty period puts
    // the total at 5, the labels at 7 and the names at 13.
    QCOMPARE(doc.read(14, 2).toString(), QStringLiteral("Giám đốc"));
    QCOMPARE(doc.read(14, 6).toString(), QStringLiteral("Người lập"));
    QCOMPARE(doc.read(20, 2).toString(), giamDoc().toUpper());
    QCOMPARE(doc.read(20, 6).toString(), QString::fromUtf8(kNguoiLap));
}

void TestPayrollExports::riceVouchersEmptyPeriod()
{
    // The login history is emptied here, yet the director's name is still written.
    lichSuDangNhap({});
    PhieuLuong p;
    QVERIFY(p.xuatDanhSachPhieuGao(kKy, tep("pg0.xlsx"), QStringLiteral("Tháng 1/2024")));
    QXlsx::Document doc(tep("pg0.xlsx"));
    QCOMPARE(doc.read(5, 1).toString(), QStringLiteral("Tổng số tiền"));
    QCOMPARE(doc.read(5, 6).toDouble(), 0.0);
    QCOMPARE(doc.read(7, 2).toString(), QStringLiteral("Giám đốc"));
    QCOMPARE(doc.read(13, 2).toString(), giamDoc().toUpper());
    // No login history: the preparer's cell stays empty.
    QVERIFY(doc.read(13, 6).toString().isEmpty());
}

void TestPayrollExports::emptyNameWritesNothing()
{
    PhieuLuong p;
    // The working directory's files are listed before the calls, so a write against an empty path
    // resolved relative to it would show.
    const QStringList truoc = QDir::current().entryList(QDir::Files);
    QVERIFY(!p.xuatChiTietLuong(kKy, QString()));
    QVERIFY(!p.xuatTraLuongNganHang(kKy, QString()));
    // This export takes the path first and the period second.
    QVERIFY(!p.xuatBaoCaoChiLuong(QString(), kKy));
    QVERIFY(!p.xuatBaoHiem(kKy, QString()));
    QVERIFY(!p.xuatDanhSachCom(kKy, QString(), QString()));
    QVERIFY(!p.xuatDanhSachPhieuGao(kKy, QString(), QString()));
    // Each export given an empty name must return false and leave the working directory as it was.
    QCOMPARE(QDir::current().entryList(QDir::Files), truoc);
    // A save that fails is reported.
    QVERIFY(!p.xuatDanhSachCom(kKy, m_dir.path() + QStringLiteral("/khong/co/thu/muc.xlsx"), QString()));
}

QTEST_MAIN(TestPayrollExports)
#include "tst_payroll_exports.moc"
