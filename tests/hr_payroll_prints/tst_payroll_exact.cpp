// The figures of a slip kept in FLOAT columns read back as computed: the
// second worked pay example (an overtime pay of 2,980,769, one digit more
// than the server's text of a FLOAT keeps) computed from the period's inputs,
// stored, loaded, shown in the detail dialog, printed and exported.
#include "dialogchitietluongnhanvien.h"
#include "duLieuLuong.h"
#include "lrreportengine.h"
#include "loginstate.h"
#include "phieuluong.h"
#include "thamso.h"
#include "xlsxdocument.h"

#include <QSpinBox>
#include <QSqlQueryModel>
#include <QTemporaryDir>

using namespace DuLieuLuong;

namespace {

// The computed figures of a slip and the figures it was computed from, by
// column.
QList<QPair<QString, double>> soLieuPhieu(const PhieuLuong &p)
{
    // Order matters here: the lists built from the computed, loaded and reported slips are
    // compared whole, so each must name the same columns in the same order. Every value passes
    // through the lambda's double parameter, so float and integer fields compare on one footing.
    QList<QPair<QString, double>> out;
    const auto them = [&out](const char *ten, double x) { out << qMakePair(QString::fromLatin1(ten), x); };
    them("LUONG_CO_BAN", p.LUONG_CO_BAN);
    them("LUONG_THOI_GIAN", p.LUONG_THOI_GIAN);
    them("TONG_SO_NGAY_CONG", p.TONG_SO_NGAY_CONG);
    them("LUONG_THUC_TE", p.LUONG_THUC_TE);
    them("NG_SN", p.NG_SN);
    them("NG_LDTTNCT", p.NG_LDTTNCT);
    them("NG_LUONG", p.NG_LUONG);
    them("NG_SNTTNCT", p.NG_SNTTNCT);
    them("PC_105LCB", p.PC_105LCB);
    them("PC_DOC_HAI", p.PC_DOC_HAI);
    them("PHU_CAP_XANG", p.PHU_CAP_XANG);
    them("PC_TNHIEM", p.PC_TNHIEM);
    them("PC_CONG", p.PC_CONG);
    them("TNB_NGAY_THUONG", p.TNB_NGAY_THUONG);
    them("TNB_CHU_NHAT", p.TNB_CHU_NHAT);
    them("TNB_LE", p.TNB_LE);
    them("THUONG_KK", p.THUONG_KK);
    them("THUONG_LE", p.THUONG_LE);
    them("TONG_THU_NHAP", p.TONG_THU_NHAP);
    them("CKGT_BH105LCB", p.CKGT_BH105LCB);
    them("CKGT_THUONG_LE", p.CKGT_THUONG_LE);
    them("CKGT_TUD1", p.CKGT_TUD1);
    them("CKGT_TAM_UNG", p.CKGT_TAM_UNG);
    them("TNCN_10_PHAN_TRAM", p.TNCN_10_PHAN_TRAM);
    them("DUOC_LANH", p.DUOC_LANH);
    them("TNCN_TNCTCGT", p.TNCN_TNCTCGT);
    them("TNCN_GTGC_TNDGT", p.TNCN_GTGC_TNDGT);
    them("TNCN_TINH_THUE", p.TNCN_TINH_THUE);
    them("TNCN_PHAI_DONG", p.TNCN_PHAI_DONG);
    them("SO_NGAY_QUY_DINH", p.SO_NGAY_QUY_DINH);
    them("SN_TRUC_NGAY_THUONG", p.SN_TRUC_NGAY_THUONG);
    them("SN_TRUC_LE", p.SN_TRUC_LE);
    them("SN_TRUC_CHU_NHAT", p.SN_TRUC_CHU_NHAT);
    return out;
}

// The pay detail export's columns F onwards.
const QStringList kCotChiTiet{
    "LUONG_CO_BAN", "LUONG_THOI_GIAN", "TONG_SO_NGAY_CONG", "LUONG_THUC_TE", "NG_SN", "NG_LDTTNCT", "NG_LUONG",
    "NG_SNTTNCT", "PC_105LCB", "PC_TLHDQT", "PC_DOC_HAI", "PHU_CAP_XANG", "PC_TNHIEM", "PC_KHAC", "PC_CONG",
    "TNB_NGAY_THUONG", "TNB_CHU_NHAT", "TNB_LE", "THUONG_KK", "THUONG_LE", "TONG_THU_NHAP", "CKGT_BH105LCB",
    "CKGT_THUONG_LE", "CKGT_TUD1", "CKGT_TAM_UNG", "CKGT_TTK", "TNCN_10_PHAN_TRAM", "DUOC_LANH", "TNCN_TNCTCGT",
    "SO_NGUOI_TRONG_GIA_DINH", "TNCN_GTGC_TNDGT", "TNCN_TINH_THUE", "TNCN_PHAI_DONG"};

} // namespace

// Each test starts from tables emptied and reloaded by init and from a fresh parameter set, and it
// writes its workbooks into m_dir.
class TestPayrollExact : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QVERIFY(TestDb::open().isOpen());
        // Both tests export workbooks into this folder, so without it nothing after this point
        // could be checked.
        QVERIFY(m_dir.isValid());
    }

    void init()
    {
        // An empty string from each helper means it succeeded. The four bonus and advance tables
        // are emptied first, so rows from an earlier test cannot add to this one's sums.
        QCOMPARE(TestDb::clear({"THUONG", "THUONG_LE", "TAM_UNG", "TAM_UNGD1"}), QString());
        QCOMPARE(xoaBang(), QString());
        QCOMPARE(coBan(), QString());
        // The parameters of the worked examples.
        thamSo.reset(new ThamSo);
        // thamSo is replaced whole for every test and dropped in cleanup, so no test sees
        // parameters that another test changed.
        ThamSo &t = *thamSo;
        t.PHAN_TRAM_BH = 10.5f;
        t.PHAN_TRAM_BH_CONG_TY = 21.5f;
        t.TIEN_TRUC_CHU_NHAT = 100000;
        t.TIEN_TRUC_LE = 150000;
        t.TIEN_TRUC_NGAY_THUONG = 50000;
        t.HE_SO_GIAM_TRU_GC = 4400000;
        t.PHAN_TRAM_TNCN_PHAI_DONG = 10;
        t.SO_TIEN_BAT_DAU_DONG_TNCN = 11000000;
        // MOC0 to MOC6 rise from 0 to 80,000,000. Each is paired with a MOCnHS percentage and,
        // from MOC1 on, with a MOCnST amount.
        t.MOC0 = 0;
        t.MOC1 = 5000000;
        t.MOC2 = 10000000;
        t.MOC3 = 18000000;
        t.MOC4 = 32000000;
        t.MOC5 = 52000000;
        t.MOC6 = 80000000;
        t.MOC0HS = 5;
        t.MOC1HS = 10;
        t.MOC2HS = 15;
        t.MOC3HS = 20;
        t.MOC4HS = 25;
        t.MOC5HS = 30;
        t.MOC6HS = 35;
        t.MOC1ST = 250000;
        t.MOC2ST = 750000;
        t.MOC3ST = 1650000;
        t.MOC4ST = 3250000;
        t.MOC5ST = 5850000;
        t.MOC6ST = 9850000;
    }

    // Dropping the parameters after each test means a test that forgets to set them does not
    // silently run on old ones.
    void cleanup() { thamSo.reset(); }

    void workedExample()
    {
        // Example B's inputs as the period holds them.
        QCOMPARE(nhanVien(QStringLiteral("NV00001"), QStringLiteral("Nguyễn Văn An"), QStringLiteral("PB00001")),
                 QString());
        // These statements create one employee with no dependants and one attendance row with 26
        // of 26 days worked. They also add one row to each of the four tables cleared by init, all
        // for period 2.
        QCOMPARE(TestDb::exec(
                     {"update NHAN_VIEN set LUONG_CO_BAN = 8000000, LUONG_THOI_GIAN = 30000000, PHU_CAP_DOC_HAI = "
                      "300000, PHU_CAP_TRACH_NHIEM = 1000000, PHU_CAP_XANG = 200000, SO_NGUOI_TRONG_GIA_DINH = 0",
                      "insert into CHAMCONG (NHANVIENID, KYID, TONG_SO_NGAY_CONG, SO_NGAY_QUY_DINH, TONG_NGOAI_GIO, "
                      "NG_CHIUTHUE, TRUC_NOI_BO_NGAY_THUONG, TRUC_NOI_BO_CHU_NHAT, TRUC_NOI_BO_LE) values "
                      "('NV00001', 2, 26, 26, 2.5, 1, 2, 1, 1)",
                      "insert into THUONG (NHANVIENID, KYID, SO_TIEN) values ('NV00001', 2, 500000)",
                      "insert into THUONG_LE (NHANVIENID, KYID, SO_TIEN) values ('NV00001', 2, 400000)",
                      "insert into TAM_UNG (NHANVIENID, KYID, SO_TIEN) values ('NV00001', 2, 1500000)",
                      "insert into TAM_UNGD1 (NHANVIENID, KYID, SO_TIEN) values ('NV00001', 2, 2000000)"}),
                 QString());
        PhieuLuong p;
        QVERIFY(p.layDuLieuTinhLuong(QStringLiteral("NV00001"), kKy));
        p.tinhLuong();
        // The comparison is against a float literal, so the check holds the calculation to the
        // exact float it produced. 2,980,769 is below 16,777,216, so a float can still hold it
        // exactly.
        QCOMPARE(p.NG_LUONG, 2980769.0f);
        QCOMPARE(p.TONG_THU_NHAP, 36570769);
        QCOMPARE(p.DUOC_LANH, 31531000);
        QVERIFY(p.them());
        // mong is taken after them() stores the slip. The loaded, reported and exported figures
        // are therefore all held to the values in memory at the moment of storing.
        const auto mong = soLieuPhieu(p);

        // Loaded: every figure as computed.
        PhieuLuong tai;
        QVERIFY(tai.layPhieuLuong(QStringLiteral("NV00001"), kKy));
        // Any column stored with fewer digits than were computed makes the two lists differ here.
        QCOMPARE(soLieuPhieu(tai), mong);

        // The detail dialog shows it.
        {
            // The dialog is scoped so that it is destroyed before the report runs. findChild
            // returns null if a spin box is renamed, and the test would then crash rather than
            // fail.
            DialogChiTietLuongNhanVien d(QStringLiteral("NV00001"), kKy);
            QCOMPARE(d.findChild<QSpinBox *>(QStringLiteral("spinBoxTongLuongNG"))->value(), 2980769);
            QCOMPARE(d.findChild<QSpinBox *>(QStringLiteral("spinBoxTongThuNhap"))->value(), 36570769);
            QCOMPARE(d.findChild<QSpinBox *>(QStringLiteral("spinBoxDuocLanh"))->value(), 31531000);
        }

        // The confirmation slip hands the report the same figures.
        QList<QPair<QString, double>> in;
        // The hook reads row 0 of the report's phieu_luong model for each column in mong. If that
        // model is missing or is not a QSqlQueryModel, in stays empty and the comparison below
        // fails.
        LimeReport::ReportEngine::setOutputHook([&](LimeReport::ReportEngine &e, LimeReport::ReportEngine::Output) {
            if (auto *m = qobject_cast<QSqlQueryModel *>(e.dataManager()->model(QStringLiteral("phieu_luong"))))
                for (const auto &c : mong)
                    in << qMakePair(c.first, m->record(0).value(c.first).toDouble());
            return true;
        });
        p.inPhieuXacNhanLuong(QStringLiteral("NV00001"), kKy);
        // The hook is cleared right after printing, because it captures the local lists by
        // reference and must not outlive them.
        LimeReport::ReportEngine::setOutputHook(nullptr);
        QCOMPARE(in, mong);

        // The pay detail export writes them.
        QVERIFY(p.xuatChiTietLuong(kKy, m_dir.filePath(QStringLiteral("ct.xlsx"))));
        QXlsx::Document doc(m_dir.filePath(QStringLiteral("ct.xlsx")));
        QVERIFY(doc.isLoadPackage());
        // Only columns present in kCotChiTiet are checked, so SO_NGAY_QUY_DINH and the three
        // SN_TRUC columns are skipped. Index i maps to column 6 + i, so NG_LUONG at index 6 is
        // read from column 12, L.
        for (const auto &c : mong) {
            const int i = kCotChiTiet.indexOf(c.first);
            // The failure message names the column and the exported text, which shows where a
            // digit was lost.
            if (i >= 0)
                QVERIFY2(doc.read(7, 6 + i).toDouble() == c.second,
                         qPrintable(QStringLiteral("%1: %2").arg(c.first, doc.read(7, 6 + i).toString())));
        }
    }

    // The insurance amounts are FLOAT columns too.
    void insuranceAmounts()
    {
        QCOMPARE(nhanVien(QStringLiteral("NV00001"), QStringLiteral("An"), QStringLiteral("PB00001")), QString());
        // These are seven-digit amounts, each different, so a column that swapped or shortened a
        // figure shows up. PC_105LCB is left off the slip.
        QCOMPARE(phieu(QStringLiteral("NV00001"), kKy,
                       {{"LUONG_CO_BAN", 8000000}, {"SO_TIEN_BHXH_LD", 1234567}, {"SO_TIEN_BHYT_LD", 234567},
                        {"SO_TIEN_BHTN_LD", 3456789}, {"SO_TIEN_BHXH_CTY", 1765433}, {"SO_TIEN_BHYT_CTY", 2345671},
                        {"SO_TIEN_BHTN_CTY", 4567891}, {"SO_TIEN_TONG_BH_CTY", 8678995}}),
                 QString());
        PhieuLuong p;
        QVERIFY(p.xuatBaoHiem(kKy, m_dir.filePath(QStringLiteral("bh.xlsx"))));
        QXlsx::Document doc(m_dir.filePath(QStringLiteral("bh.xlsx")));
        QVERIFY(doc.isLoadPackage());
        // E to N: base, the employee's three shares, PC_105LCB, the company's
        // three and total, and that total plus PC_105LCB.
        const QList<double> mong{8000000, 1234567, 234567, 3456789, 0, 1765433, 2345671, 4567891, 8678995, 8678995};
        // mong's fifth value is 0 because the slip has no PC_105LCB, which also makes the last
        // value equal SO_TIEN_TONG_BH_CTY, 8,678,995. c = 0 reads column 5, E, and c = 9 reads
        // column 14, N.
        for (int c = 0; c < mong.size(); ++c)
            QCOMPARE(doc.read(6, 5 + c).toDouble(), mong.at(c));
    }

private:
    // QTemporaryDir removes the folder and its files when the test object is destroyed, so the
    // workbooks need no cleanup.
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestPayrollExact)
#include "tst_payroll_exact.moc"
