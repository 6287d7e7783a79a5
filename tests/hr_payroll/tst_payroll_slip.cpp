// The pay slip against the real database: its store (insert, load, update,
// delete) and the loader that prepares a new slip from the period's
// attendance, pay figures, period inputs, previous slip and contracts.
#include "loginstate.h"
#include "phieuluong.h"
#include "testdb.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace {

// Pay periods January 2024 (1) to January 2025 (13): the previous period of
// key k is k - 1.
const int kThang2 = 2;
// Period keys 1 to 12 are the months of 2024, so kThang2 and kThang3 stand for February and March
// 2024.
const int kThang3 = 3;
// Period 12 is December 2024. Its contract window runs into January 2025, which is why init also
// creates period 13.
const int kThang12 = 12;

// Reads the PHIEU_LUONG row for one employee and period as a map from column name to value. It
// returns an empty map when no row matches or the query fails, which is how the delete test checks
// for a gone row.
QVariantMap dong(const QString &nv, int ky)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("select * from PHIEU_LUONG where NHANVIENID = ? and KYID = ?"));
    q.addBindValue(nv);
    q.addBindValue(ky);
    QVariantMap m;
    // Only the first matching row is read. The insert test shows the store refuses a second slip
    // for the same employee and period.
    if (q.exec() && q.next()) {
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
            m.insert(r.fieldName(i), q.value(i));
    }
    return m;
}

// A slip with a different value in every field.
void dienPhieu(PhieuLuong &p, const QString &nv, int ky)
{
    p.nhanVienIdPhieu = nv;
    p.kyIdPhieu = ky;
    // Each value differs from the others, so a slip written to or read from a wrong column shows
    // as a mismatch rather than passing by chance.
    p.NG_SN = 2.5f;
    p.NG_SNTTNCT = 1.25f;
    p.NG_LUONG = 961538;
    p.NG_LDTTNCT = 384615;
    p.PC_105LCB = 525000;
    p.PC_TLHDQT = 110000;
    p.PC_DOC_HAI = 300000;
    p.PHU_CAP_XANG = 200000;
    p.PC_TNHIEM = 1000000;
    p.PC_KHAC = 120000;
    p.PC_CONG = 2255000;
    p.TNB_NGAY_THUONG = 100000;
    // The fraction .7 lets the load test check that this column comes back without its fraction
    // (1234.7 becomes 1234).
    p.TNB_CHU_NHAT = 1234.7f;
    p.TNB_LE = 150000;
    p.THUONG_KK = 500000;
    p.THUONG_LE = 400000;
    p.TONG_THU_NHAP = 12317307;
    p.CKGT_BH105LCB = 525001;
    p.CKGT_THUONG_LE = 400001;
    p.CKGT_TUD1 = 2000000;
    p.CKGT_TAM_UNG = 1000000;
    p.CKGT_TTK = 30000;
    p.CKGT_TNCN = 40000;
    p.DUOC_LANH = -8792307;
    p.TNCN_TNCTCGT = 11107692;
    p.TNCN_GTGC_SN = 5000;
    p.TNCN_GTGC_TNDGT = 4400000;
    p.TNCN_TINH_THUE = 7000;
    p.TNCN_PHAI_DONG = 350;
    // The single quotes here and in GHI_CHU must be stored and read back as plain text, exactly as
    // given.
    p.CHUC_VU = QStringLiteral("Trưởng phòng 'Kinh doanh'");
    p.LUONG_CO_BAN = 5000000;
    p.LUONG_THOI_GIAN = 9000000;
    p.SO_NGAY_QUY_DINH = 26;
    p.LUONG_THUC_TE = 8480769;
    p.SO_NGUOI_TRONG_GIA_DINH = 2;
    p.TEN_NHAN_VIEN = QStringLiteral("Nguyễn Văn An");
    p.CHU_DE_PHIEU_LUONG = QStringLiteral("Chi tiết phiếu lương T3/2024");
    p.TONG_SO_NGAY_CONG = 24.5f;
    p.TNCN_10_PHAN_TRAM = 35;
    p.BAO_HIEM_22_PHAN_TRAM = 1075000;
    p.DUOC_HUONG_PHIEU_GAO = true;
    p.SN_TRUC_NGAY_THUONG = 2;
    p.SN_TRUC_LE = 1;
    p.SN_TRUC_CHU_NHAT = 1.5f;
    p.SO_NGAY_HUONG_COM = 22.5f;
    p.SO_TIEN_BI_GIAM = 200000;
    p.CHUA_TRA_SO_TIEN_BI_GIAM = true;
    p.SO_TIEN_MAC = 15000;
    p.SO_TAI_KHOAN_NGAN_HANG = QStringLiteral("0011000123456");
    p.TEN_NGAN_HANG = QStringLiteral("Vietcombank");
    // This text ends like an SQL statement and comment. The insert test expects it back verbatim
    // and the row count unchanged.
    p.GHI_CHU = QStringLiteral("O'Brien'); delete from PHIEU_LUONG; --");
    p.PHONG_BAN = QStringLiteral("Phòng Kinh doanh");
}

// The loaded fields of a slip, by column.
QVariantMap truongTai(const PhieuLuong &p)
{
    // Each key must equal the PHIEU_LUONG column name, because khac looks every key up in a row
    // read by dong.
    return {
        {"NG_SN", p.NG_SN}, {"NG_SNTTNCT", p.NG_SNTTNCT}, {"NG_LUONG", p.NG_LUONG},
        {"NG_LDTTNCT", p.NG_LDTTNCT}, {"PC_105LCB", p.PC_105LCB}, {"PC_TLHDQT", p.PC_TLHDQT},
        {"PC_DOC_HAI", p.PC_DOC_HAI}, {"PHU_CAP_XANG", p.PHU_CAP_XANG}, {"PC_TNHIEM", p.PC_TNHIEM},
        {"PC_KHAC", p.PC_KHAC}, {"PC_CONG", p.PC_CONG}, {"TNB_NGAY_THUONG", p.TNB_NGAY_THUONG},
        {"TNB_CHU_NHAT", p.TNB_CHU_NHAT}, {"TNB_LE", p.TNB_LE}, {"THUONG_KK", p.THUONG_KK},
        {"THUONG_LE", p.THUONG_LE}, {"TONG_THU_NHAP", p.TONG_THU_NHAP}, {"CKGT_BH105LCB", p.CKGT_BH105LCB},
        {"CKGT_THUONG_LE", p.CKGT_THUONG_LE}, {"CKGT_TUD1", p.CKGT_TUD1}, {"CKGT_TAM_UNG", p.CKGT_TAM_UNG},
        {"CKGT_TTK", p.CKGT_TTK}, {"CKGT_TNCN", p.CKGT_TNCN}, {"DUOC_LANH", p.DUOC_LANH},
        {"TNCN_TNCTCGT", p.TNCN_TNCTCGT}, {"TNCN_GTGC_SN", p.TNCN_GTGC_SN},
        {"TNCN_GTGC_TNDGT", p.TNCN_GTGC_TNDGT}, {"TNCN_TINH_THUE", p.TNCN_TINH_THUE},
        {"TNCN_PHAI_DONG", p.TNCN_PHAI_DONG}, {"CHUC_VU", p.CHUC_VU}, {"LUONG_CO_BAN", p.LUONG_CO_BAN},
        {"LUONG_THOI_GIAN", p.LUONG_THOI_GIAN}, {"SO_NGAY_QUY_DINH", p.SO_NGAY_QUY_DINH},
        {"LUONG_THUC_TE", p.LUONG_THUC_TE}, {"SO_NGUOI_TRONG_GIA_DINH", p.SO_NGUOI_TRONG_GIA_DINH},
        {"TONG_SO_NGAY_CONG", p.TONG_SO_NGAY_CONG}, {"TNCN_10_PHAN_TRAM", p.TNCN_10_PHAN_TRAM},
        {"SN_TRUC_NGAY_THUONG", p.SN_TRUC_NGAY_THUONG}, {"SN_TRUC_LE", p.SN_TRUC_LE},
        {"SN_TRUC_CHU_NHAT", p.SN_TRUC_CHU_NHAT}, {"SO_TIEN_BI_GIAM", p.SO_TIEN_BI_GIAM},
        {"CHUA_TRA_SO_TIEN_BI_GIAM", p.CHUA_TRA_SO_TIEN_BI_GIAM}, {"SO_TIEN_MAC", p.SO_TIEN_MAC},
        {"SO_TAI_KHOAN_NGAN_HANG", p.SO_TAI_KHOAN_NGAN_HANG}, {"TEN_NGAN_HANG", p.TEN_NGAN_HANG},
        {"GHI_CHU", p.GHI_CHU},
    };
}

// The fields neither loaded nor updated, by column.
QVariantMap truongGiuNguyen(const PhieuLuong &p)
{
    // These six columns are stored on insert, but a load leaves them at whatever the object held.
    return {
        {"TEN_NHAN_VIEN", p.TEN_NHAN_VIEN}, {"CHU_DE_PHIEU_LUONG", p.CHU_DE_PHIEU_LUONG},
        {"BAO_HIEM_22_PHAN_TRAM", p.BAO_HIEM_22_PHAN_TRAM}, {"DUOC_HUONG_PHIEU_GAO", p.DUOC_HUONG_PHIEU_GAO},
        {"SO_NGAY_HUONG_COM", p.SO_NGAY_HUONG_COM}, {"PHONG_BAN", p.PHONG_BAN},
    };
}

// Two values equal as the column stores them (floats at single precision).
bool bang(const QVariant &a, const QVariant &b)
{
    // The database may hand back a REAL column as a double while the object holds a float.
    // Comparing both as float means a double 1234.7 and a float 1234.7f count as equal.
    if (a.userType() == QMetaType::Float || b.userType() == QMetaType::Float
        || a.userType() == QMetaType::Double || b.userType() == QMetaType::Double)
        return a.toFloat() == b.toFloat();
    // Converting both sides to bool lets a stored 1 or 0 match true or false.
    if (a.userType() == QMetaType::Bool || b.userType() == QMetaType::Bool)
        return a.toBool() == b.toBool();
    // Other values compare as text, so an int 5 and a string "5" are equal.
    return a.toString() == b.toString();
}

// Lists every key of mong whose value in thuc differs, as "column: actual != expected", joined by
// "; ". Keys present only in thuc are ignored. An empty result means all expected columns match,
// which is what the tests compare against QString().
QString khac(const QVariantMap &thuc, const QVariantMap &mong)
{
    QStringList loi;
    for (auto it = mong.cbegin(); it != mong.cend(); ++it)
        if (!bang(thuc.value(it.key()), it.value()))
            loi << QStringLiteral("%1: %2 != %3").arg(it.key(), thuc.value(it.key()).toString(), it.value().toString());
    return loi.join(QStringLiteral("; "));
}

} // namespace

// Each test runs against a real database that init resets before every test. The tests drive a
// PhieuLuong object through its store calls (them, layPhieuLuong, capNhat, xoaPhieuLuong) and
// through its loader layDuLieuTinhLuong, then check the object or the row read back by dong.
class TestPayrollSlip : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this once, before any test. It requires an open test database.
    void initTestCase();
    // QtTest calls this before every test function and before every data row, so each test starts
    // from the same fixed tables.
    void init();
    void insertAndLoad();
    void loadMissingLeavesFields();
    void updateKeepsUnwrittenColumns();
    void deleteSlip();
    void computeUsesCurrentParameters();
    void loaderReadsPeriodInputs();
    void loaderPreviousSlip_data();
    void loaderPreviousSlip();
    void loaderContractNote_data();
    void loaderContractNote();
    void loaderWithoutAttendanceResetsAll();
    void loaderUnderOnlyFullGroupBy();

private:
    // Inserts one fixed CHAMCONG row for the employee and period. The loader needs such a row to
    // succeed.
    void chamCong(const QString &nv, int ky);
};

void TestPayrollSlip::initTestCase()
{
    TESTDB_REQUIRE();
    QVERIFY(TestDb::open().isOpen());
}

void TestPayrollSlip::init()
{
    // Clears every table the tests touch. An empty string back means success, and the same holds
    // for TestDb::exec below.
    QCOMPARE(TestDb::clear({"PHIEU_LUONG", "THUONG", "THUONG_LE", "TAM_UNG", "TAM_UNGD1", "HOP_DONG", "CHAMCONG",
                            "NHAN_VIEN", "CHUC_VU", "PHONG_BAN", "KY"}),
             QString());
    QStringList ky;
    // Row i = 3, for example, becomes (3, 2024, 3, 'T3/2024'), and i = 13 becomes (13, 2025, 1,
    // 'T1/2025'). The text of period 3 reappears in the loaded slip title "Chi tiết phiếu lương
    // T3/2024".
    for (int i = 1; i <= 13; ++i)
        ky << QStringLiteral("(%1, %2, %3, 'T%3/%2')").arg(i).arg(i <= 12 ? 2024 : 2025).arg(i <= 12 ? i : 1);
    QCOMPARE(TestDb::exec({"insert into KY (KYID, NAM, THANG, DIEN_GIAI) values " + ky.join(','),
                           "insert into PHONG_BAN (PHONGBANID, TEN_PHONG_BAN) values ('PB00001', 'Phòng Kinh doanh'), "
                           "('PB00002', 'Xưởng dịch vụ')",
                           // Position pay columns differ from the employee's: the employee's are taken.
                           "insert into CHUC_VU (CHUCVUID, TEN_CHUC_VU, LUONG_CO_BAN, LUONG_THOI_GIAN) values "
                           "(1, 'Trưởng phòng', 1, 2), (2, 'Kỹ thuật viên', 3, 4)",
                           "insert into NHAN_VIEN (NHANVIENID, HO_VA_TEN, PHONGBANID, CHUCVUID, LUONG_CO_BAN, "
                           "LUONG_THOI_GIAN, PHU_CAP_DOC_HAI, PHU_CAP_TRACH_NHIEM, PHU_CAP_XANG, "
                           "SO_NGUOI_TRONG_GIA_DINH, TEN_NGAN_HANG, SO_TAI_KHOAN_NGAN_HANG) values "
                           "('NV00001', 'Nguyễn Văn An', 'PB00001', 1, 5000000, 9000000, 300000, 1000000, 200000, 1, "
                           " 'Vietcombank', '0011000123456'), "
                           "('NV00002', 'Trần Thị Bình', 'PB00002', 2, 6000000, 7000000, 0, 0, 0, 0, NULL, NULL)"}),
             QString());
}

// The fixed figures give the loader 24.5 worked days out of 26, 2.5 overtime, 1 taxable day, duty
// days 2, 1 and 1, the rice voucher and 22.5 lunch days.
void TestPayrollSlip::chamCong(const QString &nv, int ky)
{
    QSqlQuery q;
    q.prepare(QStringLiteral(
        "insert into CHAMCONG (NHANVIENID, KYID, TONG_SO_NGAY_CONG, SO_NGAY_QUY_DINH, TONG_NGOAI_GIO, NG_CHIUTHUE, "
        "TRUC_NOI_BO_NGAY_THUONG, TRUC_NOI_BO_CHU_NHAT, TRUC_NOI_BO_LE, DUOC_HUONG_PHIEU_GAO, "
        "SO_NGAY_LAM_VIEC_HUONG_COM_TRUA) values (?, ?, 24.5, 26, 2.5, 1, 2, 1, 1, 1, 22.5)"));
    q.addBindValue(nv);
    q.addBindValue(ky);
    // On failure QtTest records the error text. Only this helper returns, so the calling test goes
    // on to its next step.
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
}

void TestPayrollSlip::insertAndLoad()
{
    PhieuLuong p;
    dienPhieu(p, QStringLiteral("NV00001"), kThang3);
    QVERIFY(p.them());

    // Every one of the 54 columns is stored, texts with quotes unchanged.
    const QVariantMap luu = dong(QStringLiteral("NV00001"), kThang3);
    // The expected row is every field of the slip plus its two key columns, so a single khac call
    // covers the whole stored row.
    QVariantMap mong = truongTai(p);
    mong.insert(truongGiuNguyen(p));
    mong.insert(QStringLiteral("NHANVIENID"), QStringLiteral("NV00001"));
    mong.insert(QStringLiteral("KYID"), kThang3);
    QCOMPARE(khac(luu, mong), QString());

    // A new object loads every loaded column; the duty pays lose their fraction.
    PhieuLuong tai;
    QVERIFY(tai.layPhieuLuong(QStringLiteral("NV00001"), kThang3));
    // Loading sets the slip keys from its arguments as well as the figures.
    QCOMPARE(tai.nhanVienIdPhieu, QStringLiteral("NV00001"));
    QCOMPARE(tai.kyIdPhieu, kThang3);
    QCOMPARE(tai.TNB_CHU_NHAT, 1234.0f);
    QVariantMap mongTai = truongTai(p);
    // The copy p still holds 1234.7, so the expected value for this one column is replaced with
    // the truncated 1234.
    mongTai.insert(QStringLiteral("TNB_CHU_NHAT"), 1234.0f);
    QCOMPARE(khac(truongTai(tai), mongTai), QString());
    // The columns it does not read stay as the object held them.
    QCOMPARE(khac(truongGiuNguyen(tai), truongGiuNguyen(PhieuLuong())), QString());

    // One slip per employee and period.
    QVERIFY(!p.them());
}

void TestPayrollSlip::loadMissingLeavesFields()
{
    PhieuLuong p;
    dienPhieu(p, QStringLiteral("NV00001"), kThang3);
    const QVariantMap truoc = truongTai(p);
    // No slip exists for NV00002 in period 2, so the load fails. The keys still take the requested
    // values, while every loaded field keeps what dienPhieu put there.
    QVERIFY(!p.layPhieuLuong(QStringLiteral("NV00002"), kThang2));
    QCOMPARE(p.nhanVienIdPhieu, QStringLiteral("NV00002"));
    QCOMPARE(p.kyIdPhieu, kThang2);
    QCOMPARE(khac(truongTai(p), truoc), QString());
}

void TestPayrollSlip::updateKeepsUnwrittenColumns()
{
    PhieuLuong p;
    dienPhieu(p, QStringLiteral("NV00001"), kThang3);
    QVERIFY(p.them());
    // The row as first stored, used both to show the keyless update changed nothing and to check
    // the nine columns the real update leaves alone.
    const QVariantMap truoc = dong(QStringLiteral("NV00001"), kThang3);

    // Every field changed, the nine unwritten ones included.
    PhieuLuong moi;
    dienPhieu(moi, QStringLiteral("NV00001"), kThang3);
    // These changes touch written and unwritten columns alike, so the check after the update can
    // tell which columns capNhat writes.
    moi.PC_KHAC = 777;
    moi.DUOC_LANH = 8792307;
    moi.GHI_CHU = QStringLiteral("Đã sửa");
    moi.CHUA_TRA_SO_TIEN_BI_GIAM = false;
    moi.TNB_LE = 2222.5f;
    moi.TEN_NHAN_VIEN = QStringLiteral("Người khác");
    moi.CHU_DE_PHIEU_LUONG = QStringLiteral("Tiêu đề khác");
    moi.TONG_SO_NGAY_CONG = 1;
    moi.BAO_HIEM_22_PHAN_TRAM = 1;
    moi.DUOC_HUONG_PHIEU_GAO = false;
    moi.SO_NGAY_HUONG_COM = 1;
    moi.SO_TAI_KHOAN_NGAN_HANG = QStringLiteral("999");
    moi.TEN_NGAN_HANG = QStringLiteral("Ngân hàng khác");
    moi.PHONG_BAN = QStringLiteral("Phòng khác");

    // Without the update keys set, no row matches, and that is no failure.
    QVERIFY(moi.capNhat());
    QCOMPARE(dong(QStringLiteral("NV00001"), kThang3), truoc);

    // capNhat selects its row by these two fields, not by nhanVienIdPhieu and kyIdPhieu, which
    // dienPhieu already set.
    moi.nhanVienIdCapNhat = QStringLiteral("NV00001");
    moi.kyIdCapNhat = kThang3;
    QVERIFY(moi.capNhat());
    const QVariantMap sau = dong(QStringLiteral("NV00001"), kThang3);
    QVariantMap mong = truongTai(moi);
    // These three columns are in truongTai but are among the nine the update does not write. Their
    // expected values come from the loop below instead.
    mong.remove(QStringLiteral("TONG_SO_NGAY_CONG"));
    mong.remove(QStringLiteral("SO_TAI_KHOAN_NGAN_HANG"));
    mong.remove(QStringLiteral("TEN_NGAN_HANG"));
    QCOMPARE(khac(sau, mong), QString());
    // Each of the nine columns must still hold its value from the first insert, even though moi
    // holds a different one.
    for (const char *cot : {"TEN_NHAN_VIEN", "CHU_DE_PHIEU_LUONG", "TONG_SO_NGAY_CONG", "BAO_HIEM_22_PHAN_TRAM",
                            "DUOC_HUONG_PHIEU_GAO", "SO_NGAY_HUONG_COM", "SO_TAI_KHOAN_NGAN_HANG", "TEN_NGAN_HANG",
                            "PHONG_BAN"})
        QVERIFY2(sau.value(QLatin1String(cot)) == truoc.value(QLatin1String(cot)), cot);
}

void TestPayrollSlip::deleteSlip()
{
    PhieuLuong p;
    dienPhieu(p, QStringLiteral("NV00001"), kThang3);
    QVERIFY(p.them());
    // The same object is reused with new keys, so a second row for period 2 is stored next to
    // period 3.
    dienPhieu(p, QStringLiteral("NV00001"), kThang2);
    QVERIFY(p.them());

    QVERIFY(p.xoaPhieuLuong(QStringLiteral("NV00002"), kThang3)); // none: still true
    QVERIFY(p.xoaPhieuLuong(QStringLiteral("NV00001"), kThang3));
    QVERIFY(dong(QStringLiteral("NV00001"), kThang3).isEmpty());
    // The delete keys on its arguments, so the period 2 row of the same employee survives.
    QVERIFY(!dong(QStringLiteral("NV00001"), kThang2).isEmpty());
    QCOMPARE(p.kyIdPhieu, kThang2); // the object is not touched
}

void TestPayrollSlip::computeUsesCurrentParameters()
{
    // The slip computes with the parameters of the record at hand, here those
    // of the first worked example.
    thamSo.reset(new ThamSo);
    // thamSo is the shared parameter record that tinhLuong reads. The test sets only the fields
    // that this example needs.
    thamSo->PHAN_TRAM_BH = 10.5f;
    thamSo->PHAN_TRAM_BH_CONG_TY = 21.5f;
    thamSo->TIEN_TRUC_CHU_NHAT = 100000;
    thamSo->TIEN_TRUC_LE = 150000;
    thamSo->TIEN_TRUC_NGAY_THUONG = 50000;
    thamSo->HE_SO_GIAM_TRU_GC = 4400000;
    thamSo->PHAN_TRAM_TNCN_PHAI_DONG = 10;
    thamSo->SO_TIEN_BAT_DAU_DONG_TNCN = 11000000;
    thamSo->MOC0 = 0;
    thamSo->MOC0HS = 5;
    thamSo->MOC1 = 5000000;
    thamSo->MOC1HS = 10;
    thamSo->MOC1ST = 250000;
    // The higher brackets out of reach (the search starts at the top).
    thamSo->MOC2 = thamSo->MOC3 = thamSo->MOC4 = thamSo->MOC5 = thamSo->MOC6 = 2000000000;

    chamCong(QStringLiteral("NV00001"), kThang3);
    // One bonus, one advance and one first instalment for period 3, matching the figures the
    // loader should pick up.
    QCOMPARE(TestDb::exec({"insert into THUONG (NHANVIENID, KYID, SO_TIEN) values ('NV00001', 3, 500000)",
                           "insert into TAM_UNG (NHANVIENID, KYID, SO_TIEN) values ('NV00001', 3, 1000000)",
                           "insert into TAM_UNGD1 (NHANVIENID, KYID, SO_TIEN) values ('NV00001', 3, 2000000)"}),
             QString());
    PhieuLuong p;
    QVERIFY(p.layDuLieuTinhLuong(QStringLiteral("NV00001"), kThang3));
    p.tinhLuong();
    // The expected value matches 9,000,000 × 24.5 / 26 ≈ 8,480,769.23 with the fraction dropped:
    // time pay times worked days over required days.
    QCOMPARE(p.LUONG_THUC_TE, 8480769);
    QCOMPARE(p.NG_LUONG, 961538.0f);
    QCOMPARE(p.TONG_THU_NHAP, 12317307);
    QCOMPARE(p.TNCN_TNCTCGT, 11107692);
    QCOMPARE(p.DUOC_LANH, 8792307);
    // The expected value equals 21.5 percent of the basic pay, 5,000,000 × 0.215 = 1,075,000.
    QCOMPARE(p.BAO_HIEM_22_PHAN_TRAM, 1075000);
    // A computed slip is stored as is, and the net pay reads back unchanged.
    QVERIFY(p.them());
    QCOMPARE(dong(QStringLiteral("NV00001"), kThang3).value(QStringLiteral("DUOC_LANH")).toInt(), 8792307);

    // A base of 5,000,001 lies in the second bracket.
    p.TNCN_TINH_THUE = 5000001;
    // The expected 250,000 equals MOC1ST, the figure set for the second bracket.
    QCOMPARE(p.tinhThueTNCN(), 250000);
    p.TNCN_TNCTCGT = 20000000;
    p.TNCN_GTGC_TNDGT = 4400000;
    // The expected 4,600,000 equals 20,000,000 less SO_TIEN_BAT_DAU_DONG_TNCN (11,000,000) and
    // TNCN_GTGC_TNDGT (4,400,000).
    QCOMPARE(p.thuNhapTinhThue(), 4600000);

    // Before a login there are no parameters: everything computes with 0.
    thamSo.reset();
    p.tinhLuong();
    QCOMPARE(p.PC_105LCB, 0);
    // This figure comes from attendance and the employee's pay alone, so it stays at 8,480,769
    // without parameters.
    QCOMPARE(p.LUONG_THUC_TE, 8480769);
}

void TestPayrollSlip::loaderReadsPeriodInputs()
{
    chamCong(QStringLiteral("NV00001"), kThang3);
    chamCong(QStringLiteral("NV00001"), kThang2);
    // Two bonuses, two advances, a first instalment and two holiday bonuses;
    // the other periods' rows and the other employee's count for nothing.
    QCOMPARE(TestDb::exec({"insert into THUONG (NHANVIENID, KYID, SO_TIEN) values ('NV00001', 3, 300000), "
                           "('NV00001', 3, 200000), ('NV00001', 2, 90000), ('NV00002', 3, 80000)",
                           "insert into TAM_UNG (NHANVIENID, KYID, NGAY_TAM_UNG, NOI_DUNG, SO_TIEN) values "
                           "('NV00001', 3, '2024-03-05', 'Tạm ứng', 1000000), ('NV00001', 3, '2024-03-15', '', 500000), "
                           "('NV00001', 2, NULL, '', 70000)",
                           "insert into TAM_UNGD1 (NHANVIENID, KYID, SO_TIEN) values ('NV00001', 3, 2000000), "
                           "('NV00002', 3, 60000)",
                           "insert into THUONG_LE (NHANVIENID, KYID, SO_TIEN) values ('NV00001', 3, 400000), "
                           "('NV00001', 3, 50000), ('NV00001', 2, 7000), ('NV00002', 3, 9000)"}),
             QString());

    PhieuLuong p;
    // Preset values the loader must clear: the update period and an allowance it does not read.
    p.kyIdCapNhat = 9;
    p.PC_KHAC = 5;
    QVERIFY(p.layDuLieuTinhLuong(QStringLiteral("NV00001"), kThang3));
    // Sums over period 3 of NV00001 only: bonuses 300,000 + 200,000, advances 1,000,000 + 500,000,
    // and holiday bonuses 400,000 + 50,000.
    QCOMPARE(p.THUONG_KK, 500000);
    QCOMPARE(p.CKGT_TAM_UNG, 1500000);
    QCOMPARE(p.CKGT_TUD1, 2000000);
    QCOMPARE(p.THUONG_LE, 450000);
    QCOMPARE(p.CHU_DE_PHIEU_LUONG, QStringLiteral("Chi tiết phiếu lương T3/2024"));

    // Keys, attendance, the employee's pay figures, texts.
    QCOMPARE(p.nhanVienIdPhieu, QStringLiteral("NV00001"));
    QCOMPARE(p.nhanVienIdCapNhat, QStringLiteral("NV00001"));
    QCOMPARE(p.kyIdPhieu, kThang3);
    // The loader sets the update employee to the slip's employee but resets the update period to
    // 0.
    QCOMPARE(p.kyIdCapNhat, 0);
    QCOMPARE(p.PC_KHAC, 0);
    QCOMPARE(p.TONG_SO_NGAY_CONG, 24.5f);
    // Text fields and flags not taken from the inputs come back empty or false.
    QCOMPARE(p.SO_NGAY_QUY_DINH, 26.0f);
    QCOMPARE(p.NG_SN, 2.5f);
    QCOMPARE(p.NG_SNTTNCT, 1.0f);
    QCOMPARE(p.SN_TRUC_NGAY_THUONG, 2.0f);
    QCOMPARE(p.SN_TRUC_CHU_NHAT, 1.0f);
    QCOMPARE(p.SN_TRUC_LE, 1.0f);
    QCOMPARE(p.SO_NGAY_HUONG_COM, 22.5f);
    QCOMPARE(p.DUOC_HUONG_PHIEU_GAO, true);
    QCOMPARE(p.LUONG_CO_BAN, 5000000);
    QCOMPARE(p.LUONG_THOI_GIAN, 9000000);
    QCOMPARE(p.PC_DOC_HAI, 300000);
    QCOMPARE(p.PC_TNHIEM, 1000000);
    QCOMPARE(p.PHU_CAP_XANG, 200000);
    QCOMPARE(p.SO_NGUOI_TRONG_GIA_DINH, 1);
    QCOMPARE(p.TEN_NHAN_VIEN, QStringLiteral("Nguyễn Văn An"));
    // The position and department names come through the employee's CHUCVUID and PHONGBANID. The
    // pay figures come from NHAN_VIEN rather than CHUC_VU, as init arranges.
    QCOMPARE(p.CHUC_VU, QStringLiteral("Trưởng phòng"));
    QCOMPARE(p.PHONG_BAN, QStringLiteral("Phòng Kinh doanh"));
    QCOMPARE(p.TEN_NGAN_HANG, QStringLiteral("Vietcombank"));
    QCOMPARE(p.SO_TAI_KHOAN_NGAN_HANG, QStringLiteral("0011000123456"));
    QCOMPARE(p.CHUA_TRA_SO_TIEN_BI_GIAM, false);
    QCOMPARE(p.GHI_CHU, QString());

    // A period without inputs.
    QVERIFY(p.layDuLieuTinhLuong(QStringLiteral("NV00001"), kThang2));
    // The same object reloaded for period 2 takes that period's sums. Where no rows exist, as for
    // the first instalment, the figure is 0, not a leftover from period 3.
    QCOMPARE(p.THUONG_KK, 90000);
    QCOMPARE(p.CKGT_TAM_UNG, 70000);
    QCOMPARE(p.CKGT_TUD1, 0);
    QCOMPARE(p.THUONG_LE, 7000);

    // The attendance figures come at their exact single-precision value,
    // beyond the six digits of the server's text of a FLOAT.
    QCOMPARE(TestDb::exec({"update CHAMCONG set TONG_NGOAI_GIO = 1234.5678, TONG_SO_NGAY_CONG = 24.123457 "
                           "where KYID = 3"}),
             QString());
    QVERIFY(p.layDuLieuTinhLuong(QStringLiteral("NV00001"), kThang3));
    // The float literals equal the stored single-precision values only if the loader reads the
    // number itself rather than a rounded text form.
    QCOMPARE(p.NG_SN, 1234.5678f);
    QCOMPARE(p.TONG_SO_NGAY_CONG, 24.123457f);
}

void TestPayrollSlip::loaderPreviousSlip_data()
{
    // Any value 0 or above inserts a previous-period slip withholding that amount.
    QTest::addColumn<int>("biGiam"); // -1: no previous slip
    QTest::addColumn<bool>("conNo");
    // Only a positive amount withheld on the slip of the period just before marks the current slip
    // as still owing.
    QTest::newRow("withheld 200,000") << 200000 << true;
    QTest::newRow("withheld nothing") << 0 << false;
    QTest::newRow("no previous slip") << -1 << false;
}

void TestPayrollSlip::loaderPreviousSlip()
{
    QFETCH(int, biGiam);
    QFETCH(bool, conNo);
    chamCong(QStringLiteral("NV00001"), kThang3);
    // The previous slip of period 3 is period 2, since the previous period of key k is k - 1.
    if (biGiam >= 0) {
        PhieuLuong truoc;
        truoc.nhanVienIdPhieu = QStringLiteral("NV00001");
        truoc.kyIdPhieu = kThang2;
        truoc.SO_TIEN_BI_GIAM = biGiam;
        QVERIFY(truoc.them());
    }
    // A slip of another period before that does not count.
    PhieuLuong khac;
    khac.nhanVienIdPhieu = QStringLiteral("NV00001");
    khac.kyIdPhieu = 1;
    khac.SO_TIEN_BI_GIAM = 500000;
    QVERIFY(khac.them());

    PhieuLuong p;
    QVERIFY(p.layDuLieuTinhLuong(QStringLiteral("NV00001"), kThang3));
    // The period 1 slip withholds 500,000 but sits two periods back, so it never sets the flag.
    QCOMPARE(p.CHUA_TRA_SO_TIEN_BI_GIAM, conNo);
}

void TestPayrollSlip::loaderContractNote_data()
{
    QTest::addColumn<int>("ky");
    QTest::addColumn<QStringList>("tuNgay");
    QTest::addColumn<QString>("ghiChu");

    // The window runs from day 26 of the period's month through day 26 of the next month, both
    // days included.
    QTest::newRow("day 26 of the month") << kThang3 << QStringList{"2024-03-26"}
                                         << QStringLiteral("Hợp đồng từ ngày: 26/03/2024");
    QTest::newRow("day 26 of the next month") << kThang3 << QStringList{"2024-04-26"}
                                              << QStringLiteral("Hợp đồng từ ngày: 26/04/2024");
    QTest::newRow("day 25: before the window") << kThang3 << QStringList{"2024-03-25"} << QString();
    QTest::newRow("day 27 of the next month: after it") << kThang3 << QStringList{"2024-04-27"} << QString();
    // Of the three in-window dates, 28 March 2024 is the earliest, so it alone is named, in
    // day/month/year form.
    QTest::newRow("several: the earliest") << kThang3 << QStringList{"2024-04-20", "2024-03-28", "2024-04-02"}
                                           << QStringLiteral("Hợp đồng từ ngày: 28/03/2024");
    // For December the window ends on 26 January of the next year.
    QTest::newRow("December: up to 26 January") << kThang12 << QStringList{"2025-01-26"}
                                                << QStringLiteral("Hợp đồng từ ngày: 26/01/2025");
    QTest::newRow("December: not 27 January") << kThang12 << QStringList{"2025-01-27"} << QString();
}

void TestPayrollSlip::loaderContractNote()
{
    QFETCH(int, ky);
    QFETCH(QStringList, tuNgay);
    QFETCH(QString, ghiChu);
    chamCong(QStringLiteral("NV00001"), ky);
    // The other employee's contract in the window counts for nothing.
    QStringList hopDong{"('HD99', 'NV00002', '2024-03-27'), ('HD98', 'NV00002', '2024-12-27')"};
    for (int i = 0; i < tuNgay.size(); ++i)
        hopDong << QStringLiteral("('HD%1', 'NV00001', '%2')").arg(i).arg(tuNgay.at(i));
    QCOMPARE(TestDb::exec({"insert into HOP_DONG (HOPDONGID, NHANVIENID, TU_NGAY) values " + hopDong.join(',')}),
             QString());

    PhieuLuong p;
    // A stale note that the loader must replace, or clear when no contract falls in the window.
    p.GHI_CHU = QStringLiteral("cũ");
    QVERIFY(p.layDuLieuTinhLuong(QStringLiteral("NV00001"), ky));
    QCOMPARE(p.GHI_CHU, ghiChu);
}

void TestPayrollSlip::loaderWithoutAttendanceResetsAll()
{
    chamCong(QStringLiteral("NV00001"), kThang3);
    QCOMPARE(TestDb::exec({"insert into HOP_DONG (HOPDONGID, NHANVIENID, TU_NGAY) values ('HD1', 'NV00001', "
                           "'2024-03-30')"}),
             QString());
    PhieuLuong p;
    QVERIFY(p.layDuLieuTinhLuong(QStringLiteral("NV00001"), kThang3));
    // Setting the update period and computing fills more fields, so the failed load below must
    // clear computed values too.
    p.kyIdCapNhat = kThang3;
    p.tinhLuong();
    QVERIFY(!p.TEN_NHAN_VIEN.isEmpty());

    // NV00002 has no attendance in the period: nothing of NV00001 is left.
    QVERIFY(!p.layDuLieuTinhLuong(QStringLiteral("NV00002"), kThang3));
    QCOMPARE(p.nhanVienIdPhieu, QStringLiteral("NV00002"));
    QCOMPARE(p.kyIdPhieu, kThang3);
    QCOMPARE(p.kyIdCapNhat, 0);
    // Every loaded field, and every field a load normally keeps, returns to the value of a fresh
    // PhieuLuong. The keys take the requested employee and period.
    QCOMPARE(khac(truongTai(p), truongTai(PhieuLuong())), QString());
    QCOMPARE(khac(truongGiuNguyen(p), truongGiuNguyen(PhieuLuong())), QString());
    QCOMPARE(p.TEN_NHAN_VIEN, QString());
    QCOMPARE(p.SO_TAI_KHOAN_NGAN_HANG, QString());
    QCOMPARE(p.CHUC_VU, QString());
    QCOMPARE(p.SN_TRUC_NGAY_THUONG, 0.0f);
    QCOMPARE(p.BAO_HIEM_22_PHAN_TRAM, 0);

    // An unknown period likewise.
    QVERIFY(!p.layDuLieuTinhLuong(QStringLiteral("NV00001"), 99));
}

void TestPayrollSlip::loaderUnderOnlyFullGroupBy()
{
    chamCong(QStringLiteral("NV00001"), kThang3);
    QCOMPARE(TestDb::exec({"insert into TAM_UNG (NHANVIENID, KYID, SO_TIEN) values ('NV00001', 3, 1000000), "
                           "('NV00001', 3, 500000)",
                           "insert into THUONG (NHANVIENID, KYID, SO_TIEN) values ('NV00001', 3, 1), ('NV00001', 3, 2)",
                           "set session sql_mode = concat(@@session.sql_mode, ',ONLY_FULL_GROUP_BY')"}),
             QString());
    PhieuLuong p;
    const bool ok = p.layDuLieuTinhLuong(QStringLiteral("NV00001"), kThang3);
    // The mode is restored before any check, because a failing check returns from the test at once
    // and would leave the session in this mode for later tests.
    QCOMPARE(TestDb::exec({"set session sql_mode = replace(@@session.sql_mode, 'ONLY_FULL_GROUP_BY', '')"}), QString());
    QVERIFY(ok);
    QCOMPARE(p.CKGT_TAM_UNG, 1500000);
    // The two bonuses of 1 and 2 sum to 3, and the advances to 1,500,000.
    QCOMPARE(p.THUONG_KK, 3);
    QCOMPARE(p.TEN_NHAN_VIEN, QStringLiteral("Nguyễn Văn An"));
}

// Builds main with a non-GUI application object and runs every private slot of TestPayrollSlip as
// a test.
QTEST_GUILESS_MAIN(TestPayrollSlip)
#include "tst_payroll_slip.moc"
