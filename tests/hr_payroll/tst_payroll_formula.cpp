// The pay formula and the tax brackets without a database: the two worked
// pay examples and the edge cases, each figure with the rounding its step
// keeps.
#include "tinhluong.h"

#include <QMap>
#include <cmath>
#include <limits>
#include <QtTest>

using Mong = QMap<QString, double>;

// Checks TinhLuong's pay and tax computation without a database. payFormula runs tinhLuong on two
// worked examples and on edge cases, comparing only the figures each row lists. taxBrackets and
// taxableBaseAndRounding call the bracket, base and rounding helpers directly. figurePastTheSlip
// checks that a figure beyond 32 bits is reported through vuotGioiHan and giaTriVuot. Every row
// uses thamSoMau's parameters, whose brackets are given as limits (MOC), rates (MOC_HS) and
// amounts (MOC_ST). This macro lets DauVaoLuong travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(DauVaoLuong)

namespace {

// The payroll parameters of both worked examples.
ThamSoLuong thamSoMau()
{
    // Returned by value, so each call gives a test its own copy.
    ThamSoLuong t;
    t.PHAN_TRAM_BH = 10.5f;
    t.PHAN_TRAM_BH_CONG_TY = 21.5f;
    t.TIEN_TRUC_CHU_NHAT = 100000;
    t.TIEN_TRUC_LE = 150000;
    t.TIEN_TRUC_NGAY_THUONG = 50000;
    t.HE_SO_GIAM_TRU_GC = 4400000;
    t.PHAN_TRAM_TNCN_PHAI_DONG = 10;
    // The expected bases treat this as the untaxed amount: income less it and the family
    // deduction, never below 0, so 20,000,000 − 11,000,000 − 4,400,000 = 4,600,000.
    t.SO_TIEN_BAT_DAU_DONG_TNCN = 11000000;
    t.MOC = {0, 5000000, 10000000, 18000000, 32000000, 52000000, 80000000};
    t.MOC_HS = {5, 10, 15, 20, 25, 30, 35};
    // The expected taxes agree with base × the bracket's rate less its MOC_ST amount. For example,
    // 20,000,000 lies in the 20 % bracket, and 4,000,000 − 1,650,000 = 2,350,000.
    t.MOC_ST = {0, 250000, 750000, 1650000, 3250000, 5850000, 9850000};
    return t;
}

// Example A: a month with overtime, duties, a bonus and two advances.
DauVaoLuong viDuA()
{
    // Time pay is 9,000,000 / 26 × 24.5 = 8,480,769. Overtime is (9,000,000 + 1,000,000) / 26 ×
    // 2.5 = 961,538, so the expected figures put the responsibility allowance into the overtime
    // daily rate.
    DauVaoLuong v;
    v.LUONG_THOI_GIAN = 9000000;
    v.SO_NGAY_QUY_DINH = 26;
    v.TONG_SO_NGAY_CONG = 24.5f;
    v.PC_TNHIEM = 1000000;
    v.NG_SN = 2.5f;
    v.NG_SNTTNCT = 1;
    v.LUONG_CO_BAN = 5000000;
    v.PC_DOC_HAI = 300000;
    v.PHU_CAP_XANG = 200000;
    // The duties are 2 × 50,000 + 1 × 150,000 + 1 × 100,000 = 350,000.
    v.SN_TRUC_NGAY_THUONG = 2;
    v.SN_TRUC_LE = 1;
    v.SN_TRUC_CHU_NHAT = 1;
    v.THUONG_KK = 500000;
    v.SO_NGUOI_TRONG_GIA_DINH = 1;
    v.CKGT_TUD1 = 2000000;
    v.CKGT_TAM_UNG = 1000000;
    return v;
}

// Example B: as A, with a pay high enough to be taxed.
DauVaoLuong viDuB()
{
    // The gross of 36,570,769 includes the 400,000 holiday bonus. With no dependants, the taxable
    // base is 34,238,461 − 11,000,000 = 23,238,461.
    DauVaoLuong v = viDuA();
    v.LUONG_THOI_GIAN = 30000000;
    v.TONG_SO_NGAY_CONG = 26;
    v.LUONG_CO_BAN = 8000000;
    v.SO_NGUOI_TRONG_GIA_DINH = 0;
    v.THUONG_LE = 400000;
    v.CKGT_TAM_UNG = 1500000;
    return v;
}

// Every figure of a result by its field name.
Mong theoTen(const KetQuaLuong &k)
{
    // The keys must match the names in the expected maps; a name missing here fails the contains
    // check in payFormula.
    return {
        {"LUONG_THUC_TE", k.LUONG_THUC_TE},
        {"NG_LUONG", k.NG_LUONG},
        {"NG_LDTTNCT", k.NG_LDTTNCT},
        {"PC_105LCB", k.PC_105LCB},
        {"PC_CONG", k.PC_CONG},
        {"TNB_NGAY_THUONG", k.TNB_NGAY_THUONG},
        {"TNB_CHU_NHAT", k.TNB_CHU_NHAT},
        {"TNB_LE", k.TNB_LE},
        {"TONG_THU_NHAP", k.TONG_THU_NHAP},
        {"CKGT_BH105LCB", k.CKGT_BH105LCB},
        {"CKGT_THUONG_LE", k.CKGT_THUONG_LE},
        {"TNCN_TNCTCGT", k.TNCN_TNCTCGT},
        {"TNCN_GTGC_TNDGT", k.TNCN_GTGC_TNDGT},
        {"TNCN_TINH_THUE", k.TNCN_TINH_THUE},
        {"TNCN_PHAI_DONG", k.TNCN_PHAI_DONG},
        {"TNCN_10_PHAN_TRAM", k.TNCN_10_PHAN_TRAM},
        {"DUOC_LANH", k.DUOC_LANH},
        {"BAO_HIEM_22_PHAN_TRAM", k.BAO_HIEM_22_PHAN_TRAM},
    };
}

} // namespace

class TestPayrollFormula : public QObject
{
    Q_OBJECT

private slots:
    void payFormula_data();
    void payFormula();
    void taxBrackets_data();
    void taxBrackets();
    void taxableBaseAndRounding();
    void figurePastTheSlip_data();
    void figurePastTheSlip();
};

void TestPayrollFormula::payFormula_data()
{
    // Each row pairs the inputs with only the figures it checks.
    QTest::addColumn<DauVaoLuong>("dauVao");
    QTest::addColumn<Mong>("mong");

    // Net pay is 12,317,307 − 525,000 − 2,000,000 − 1,000,000 = 8,792,307. Taxable income leaves
    // out the 384,615 of tax-free overtime, the 525,000 insurance allowance and the 300,000
    // PC_DOC_HAI. The company share is 21.5 % of 5,000,000 = 1,075,000.
    QTest::newRow("example A") << viDuA()
                               << Mong{{"LUONG_THUC_TE", 8480769},
                                       {"NG_LUONG", 961538},
                                       {"NG_LDTTNCT", 384615},
                                       {"PC_105LCB", 525000},
                                       {"PC_CONG", 2025000},
                                       {"TNB_NGAY_THUONG", 100000},
                                       {"TNB_CHU_NHAT", 100000},
                                       {"TNB_LE", 150000},
                                       {"TONG_THU_NHAP", 12317307},
                                       {"CKGT_BH105LCB", 525000},
                                       {"CKGT_THUONG_LE", 0},
                                       {"TNCN_TNCTCGT", 11107692},
                                       {"TNCN_GTGC_TNDGT", 4400000},
                                       {"TNCN_TINH_THUE", 0},
                                       {"TNCN_PHAI_DONG", 0},
                                       {"TNCN_10_PHAN_TRAM", 0},
                                       {"DUOC_LANH", 8792307},
                                       {"BAO_HIEM_22_PHAN_TRAM", 1075000}};

    // Tax is 20 % × 23,238,461 − 1,650,000 = 2,997,692. The net pay takes off only its tenth:
    // 36,570,769 − 840,000 − 2,000,000 − 1,500,000 − 400,000 − 299,769 = 31,531,000.
    QTest::newRow("example B") << viDuB()
                               << Mong{{"LUONG_THUC_TE", 30000000},
                                       {"NG_LUONG", 2980769},
                                       {"NG_LDTTNCT", 1192308},
                                       {"PC_105LCB", 840000},
                                       {"PC_CONG", 2340000},
                                       {"TONG_THU_NHAP", 36570769},
                                       {"CKGT_THUONG_LE", 400000},
                                       {"TNCN_TNCTCGT", 34238461},
                                       {"TNCN_GTGC_TNDGT", 0},
                                       {"TNCN_TINH_THUE", 23238461},
                                       {"TNCN_PHAI_DONG", 2997692},
                                       {"TNCN_10_PHAN_TRAM", 299769},
                                       {"DUOC_LANH", 31531000},
                                       {"BAO_HIEM_22_PHAN_TRAM", 1720000}};

    {
        // A daily rate of 152,307.5 for one overtime day rounds up.
        DauVaoLuong v;
        v.LUONG_THOI_GIAN = 3046150;
        v.SO_NGAY_QUY_DINH = 20;
        v.NG_SN = 1;
        QTest::newRow("overtime rounds half away from zero") << v << Mong{{"NG_LUONG", 152308}};
    }
    {
        DauVaoLuong v;
        // 3,500,001 × 10.5 % is 367,500.105, and the fraction is dropped; the allowance and its
        // deduction take the same figure.
        v.LUONG_CO_BAN = 3500001;
        QTest::newRow("insurance share is cut") << v << Mong{{"PC_105LCB", 367500}, {"CKGT_BH105LCB", 367500}};
    }
    {
        // A taxable base of 219,980 in the 5 % bracket: a tax of 10,999.
        DauVaoLuong v;
        v.LUONG_THOI_GIAN = 11219980;
        v.SO_NGAY_QUY_DINH = 26;
        v.TONG_SO_NGAY_CONG = 26;
        // The taxable base is 11,219,980 − 11,000,000 = 219,980, and 5 % of it gives exactly
        // 10,999. Its tenth, 1,099.9, is cut to 1,099, so the net pay is 11,219,980 − 1,099 =
        // 11,218,881.
        QTest::newRow("withheld share truncates") << v
                                                  << Mong{{"TONG_THU_NHAP", 11219980},
                                                          {"TNCN_TINH_THUE", 219980},
                                                          {"TNCN_PHAI_DONG", 10999},
                                                          {"TNCN_10_PHAN_TRAM", 1099},
                                                          {"DUOC_LANH", 11218881}};
    }
    {
        DauVaoLuong v = viDuA();
        v.TONG_SO_NGAY_CONG = 0;
        // Time pay falls to 0, but the overtime figures still use the 26-day rate: 961,538 +
        // 2,025,000 + 350,000 + 500,000 = 3,836,538.
        QTest::newRow("no days worked, overtime still paid")
            << v << Mong{{"LUONG_THUC_TE", 0}, {"NG_LUONG", 961538}, {"NG_LDTTNCT", 384615}, {"TONG_THU_NHAP", 3836538}};
    }
    {
        // Two days worked, tax-exempt overtime above the pay and an advance
        // above the gross.
        DauVaoLuong v;
        v.LUONG_THOI_GIAN = 5000000;
        v.SO_NGAY_QUY_DINH = 26;
        v.TONG_SO_NGAY_CONG = 2;
        v.NG_SNTTNCT = 3;
        v.LUONG_CO_BAN = 5000000;
        v.PC_DOC_HAI = 500000;
        v.CKGT_TAM_UNG = 2000000;
        // Taxable income stays negative: 1,409,615 − 576,923 − 525,000 − 500,000 = −192,308, while
        // the tax is 0. The net pay is 1,409,615 − 525,000 − 2,000,000 = −1,115,385.
        QTest::newRow("deductions above the gross") << v
                                                    << Mong{{"LUONG_THUC_TE", 384615},
                                                            {"NG_LDTTNCT", 576923},
                                                            {"TONG_THU_NHAP", 1409615},
                                                            {"TNCN_TNCTCGT", -192308},
                                                            {"TNCN_TINH_THUE", 0},
                                                            {"TNCN_PHAI_DONG", 0},
                                                            {"DUOC_LANH", -1115385}};
    }
    // Zero and negative standard days must give the same figures: a gross of 2,025,000 + 350,000 +
    // 500,000 = 2,875,000 and a net pay of 2,875,000 − 525,000 − 3,000,000 = −650,000.
    for (float ngay : {0.0f, -1.0f}) {
        // No standard days: no daily rate, the rest as usual.
        DauVaoLuong v = viDuA();
        v.SO_NGAY_QUY_DINH = ngay;
        QTest::addRow("standard days %g", double(ngay)) << v
                                                        << Mong{{"LUONG_THUC_TE", 0},
                                                                {"NG_LUONG", 0},
                                                                {"NG_LDTTNCT", 0},
                                                                {"PC_CONG", 2025000},
                                                                {"TONG_THU_NHAP", 2875000},
                                                                {"TNCN_TNCTCGT", 2050000},
                                                                {"TNCN_TINH_THUE", 0},
                                                                {"DUOC_LANH", -650000},
                                                                {"BAO_HIEM_22_PHAN_TRAM", 1075000}};
    }
}

void TestPayrollFormula::payFormula()
{
    QFETCH(DauVaoLuong, dauVao);
    QFETCH(Mong, mong);

    const KetQuaLuong k = TinhLuong::tinhLuong(dauVao, thamSoMau());
    // No row of this test may pass a column's range.
    QCOMPARE(k.vuotGioiHan, nullptr);
    const Mong ketQua = theoTen(k);
    // Only the listed figures are compared, exactly on doubles; a mismatch is reported with both
    // values to two decimals.
    for (auto it = mong.cbegin(); it != mong.cend(); ++it) {
        QVERIFY2(ketQua.contains(it.key()), qPrintable(it.key()));
        if (ketQua.value(it.key()) != it.value())
            QFAIL(qPrintable(QStringLiteral("%1: %2, expected %3")
                                 .arg(it.key())
                                 .arg(ketQua.value(it.key()), 0, 'f', 2)
                                 .arg(it.value(), 0, 'f', 2)));
    }
}

void TestPayrollFormula::taxBrackets_data()
{
    // The base and the expected tax, both in whole dong.
    QTest::addColumn<int>("coSo");
    QTest::addColumn<int>("thue");

    QTest::newRow("nothing taxable") << 0 << 0;
    // A negative base gives no tax.
    QTest::newRow("negative base") << -5 << 0;
    // One dong at 5 % is 0.05, which gives a tax of 0 whole dong.
    QTest::newRow("one dong") << 1 << 0;
    QTest::newRow("on the 5 million limit: first bracket") << 5000000 << 250000;
    // 5,000,001 at 10 % less 250,000 is 250,000.1, taken as 250,000.
    QTest::newRow("one dong above: second bracket") << 5000001 << 250000;
    QTest::newRow("20 million: fourth bracket") << 20000000 << 2350000;
    // 35 % × 100,000,000 − 9,850,000 = 25,150,000.
    QTest::newRow("top bracket") << 100000000 << 25150000;
}

void TestPayrollFormula::taxBrackets()
{
    QFETCH(int, coSo);
    QFETCH(int, thue);
    QCOMPARE(TinhLuong::tinhThueTNCN(coSo, thamSoMau()), thue);
}

void TestPayrollFormula::taxableBaseAndRounding()
{
    // The taxable base never goes below 0.
    const ThamSoLuong t = thamSoMau();
    QCOMPARE(TinhLuong::thuNhapTinhThue(20000000, 4400000, t), 4600000);
    // 15,000,000 − 11,000,000 − 4,400,000 = −400,000, held at 0.
    QCOMPARE(TinhLuong::thuNhapTinhThue(15000000, 4400000, t), 0);

    // Halves round away from zero for both signs.
    QCOMPARE(TinhLuong::lamTron(2.5f), 3);
    QCOMPARE(TinhLuong::lamTron(-2.5f), -3);
    QCOMPARE(TinhLuong::lamTron(2.4999f), 2);
    // A value past the int range stops at INT_MAX instead of wrapping.
    QCOMPARE(TinhLuong::lamTron(1e12f), std::numeric_limits<int>::max());
}

void TestPayrollFormula::figurePastTheSlip_data()
{
    // Each row gives the inputs, the column expected to be named and its exact, unclamped value.
    QTest::addColumn<DauVaoLuong>("dauVao");
    QTest::addColumn<QByteArray>("cot");
    QTest::addColumn<double>("giaTri");
    {
        // Two allowances of two thousand million on a base salary of five
        // million (an insurance allowance of 525,000).
        DauVaoLuong v;
        v.LUONG_CO_BAN = 5000000;
        v.PC_KHAC = 2000000000;
        v.PC_TLHDQT = 2000000000;
        // 2,000,000,000 × 2 + 525,000 = 4,000,525,000.
        QTest::newRow("allowances") << v << QByteArray("PC_CONG") << 4000525000.0;
    }
    {
        DauVaoLuong v = viDuA();
        v.THUONG_KK = 2000000000;
        v.THUONG_LE = 200000000;
        // Example A's gross of 12,317,307, with its 500,000 bonus replaced by 2,000,000,000 and a
        // 200,000,000 holiday bonus added, is 2,211,817,307.
        QTest::newRow("gross") << v << QByteArray("TONG_THU_NHAP") << 2211817307.0;
    }
    {
        DauVaoLuong v;
        v.CKGT_TAM_UNG = 2000000000;
        v.SO_TIEN_MAC = 2000000000;
        // Two deductions of 2,000,000,000 take the net pay to −4,000,000,000, below INT_MIN.
        QTest::newRow("net pay below") << v << QByteArray("DUOC_LANH") << -4000000000.0;
    }
    {
        // A thousandth of a standard day: a time pay of 234,000 million.
        DauVaoLuong v = viDuA();
        v.SO_NGAY_QUY_DINH = 0.001f;
        v.TONG_SO_NGAY_CONG = 26;
        QTest::newRow("time pay") << v << QByteArray("LUONG_THUC_TE")
                                  << double(std::round(float(9000000.0 / double(0.001f) * 26.0)));
    }
}

// A figure whose exact value lies beyond the 32 bits of its column is named,
// with that value, never taken as the bound in its place.
void TestPayrollFormula::figurePastTheSlip()
{
    QFETCH(DauVaoLuong, dauVao);
    QFETCH(QByteArray, cot);
    QFETCH(double, giaTri);
    const KetQuaLuong k = TinhLuong::tinhLuong(dauVao, thamSoMau());
    QVERIFY(k.vuotGioiHan);
    // The offending column is named by its id and carries its exact value, and tenKhoan must give
    // it a name other than that id.
    QCOMPARE(QByteArray(k.vuotGioiHan), cot);
    QCOMPARE(k.giaTriVuot, giaTri);
    QVERIFY(QByteArray(TinhLuong::tenKhoan(k.vuotGioiHan)) != cot);
}

// No application object is created, since nothing here uses widgets or events.
QTEST_APPLESS_MAIN(TestPayrollFormula)
#include "tst_payroll_formula.moc"
