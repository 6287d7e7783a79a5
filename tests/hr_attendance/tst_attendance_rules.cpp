// Attendance rules without a database: the period span, the standard days, the
// day cells, the totals of tinhToan, the leave charge and the carry-over
// decisions, at the single precision the members hold.
#include "bangcong.h"

#include <QJsonDocument>
#include <QMap>
#include <QtTest>

using Mong = QMap<QString, float>;

namespace {

// A day cell: day of the week, main code, overtime text, holiday marker.
QJsonObject o(int thu, const QString &cc = QString(), const QString &ng = QString(), int le = 0)
{
    QJsonObject cong{{QStringLiteral("THU"), thu}};
    if (!cc.isEmpty())
        cong.insert(QStringLiteral("CONGCHINH"), cc);
    if (!ng.isEmpty())
        cong.insert(QStringLiteral("NG"), ng);
    if (le)
        cong.insert(QStringLiteral("L"), le);
    return cong;
}

float BangCong::*thanhVien(const QString &ten)
{
    static const QMap<QString, float BangCong::*> bang{
        {"ngayCong", &BangCong::ngayCong},
        {"soNgayLeTet", &BangCong::soNgayLeTet},
        {"soNgayNghiPhep", &BangCong::soNgayNghiPhep},
        {"soNgayCongTac", &BangCong::soNgayCongTac},
        {"soNgayKT", &BangCong::soNgayKT},
        {"tongSoNgayCong", &BangCong::tongSoNgayCong},
        {"viecRieng", &BangCong::viecRieng},
        {"khongPhep", &BangCong::khongPhep},
        {"tongNgayKhongHuongCong", &BangCong::tongNgayKhongHuongCong},
        {"ngoaiGioNgayThuong", &BangCong::ngoaiGioNgayThuong},
        {"ngoaiGioChuNhat", &BangCong::ngoaiGioChuNhat},
        {"ngoaiGioLe", &BangCong::ngoaiGioLe},
        {"ngChiuThue", &BangCong::ngChiuThue},
        {"tongNgoaiGio", &BangCong::tongNgoaiGio},
        {"trucNoiBoNgayThuong", &BangCong::trucNoiBoNgayThuong},
        {"trucNoiBoChuNhat", &BangCong::trucNoiBoChuNhat},
        {"trucNoiBoLe", &BangCong::trucNoiBoLe},
        {"trucTong", &BangCong::trucTong},
        {"soNgayTC", &BangCong::soNgayTC},
        {"soNgayLamViecHuongComTrua", &BangCong::soNgayLamViecHuongComTrua},
        {"daDungThuong", &BangCong::daDungThuong},
        {"daDungThamNien", &BangCong::daDungThamNien},
        {"daDungNamTruoc", &BangCong::daDungNamTruoc},
        {"ngayNghiVuot", &BangCong::ngayNghiVuot},
        {"ngayNghiConLai", &BangCong::ngayNghiConLai},
        {"ngayNamTruoc", &BangCong::ngayNamTruoc},
    };
    return bang.value(ten, nullptr);
}

// Every figure tinhToan writes, for comparing two runs.
QVector<float> soLieu(const BangCong &b)
{
    // The comparison is positional, so the order here only has to stay the same between the two
    // calls; the bool becomes 1 or 0, and the three ...ConLai() values bring the stored balances
    // into the comparison as well.
    return {b.ngayCong, b.soNgayLeTet, b.soNgayNghiPhep, b.soNgayNghiBu, b.soNgayCongTac, b.soNgayCheDo, b.nghiOm,
            b.tongSoNgayCong, b.huongCheDoBh, b.viecRieng, b.khongPhep, b.lamThemNeuNghiBu,
            b.tongNgayKhongHuongCong, b.ngoaiGioNgayThuong, b.ngoaiGioChuNhat, b.ngoaiGioLe, b.ngChiuThue,
            b.tongNgoaiGio, b.trucNoiBoNgayThuong, b.trucNoiBoChuNhat, b.trucNoiBoLe, b.trucTong,
            b.soNgayLamViecHuongComTrua, b.duocHuongPhieuGao ? 1.0f : 0.0f, b.daDungThuong, b.daDungThamNien,
            b.daDungNamTruoc, b.ngayNghiVuot, b.tongNgayNghi, b.ngayNghiConLai, b.ngayThuong, b.ngayThamNien,
            b.ngayNamTruoc, b.ngayThuongConLai(), b.ngayThamNienConLai(), b.ngayNamTruocConLai()};
}

} // namespace

class TestAttendanceRules : public QObject
{
    Q_OBJECT

private slots:
    void span_data();
    void span();
    void standardDays();
    void dayCells();
    void totals_data();
    void totals();
    void defaultCellsTotals();
    void leaveCharge();
    void aprilChargeIsStable();
    void carryOverDecisions();
    void carryOverApplied();
};

// The period runs from the 26th of the previous month to the 25th of the month, so its length is
// that of the previous month: January 2017 is 26 to 31 December (6) plus 25, giving 31; March 2016
// is 4 February days of a leap year plus 25, giving 29.
void TestAttendanceRules::span_data()
{
    QTest::addColumn<int>("thang");
    QTest::addColumn<int>("nam");
    QTest::addColumn<QDate>("batDau");
    QTest::addColumn<int>("soNgay");
    QTest::newRow("January 2017") << 1 << 2017 << QDate(2016, 12, 26) << 31;
    QTest::newRow("March 2016") << 3 << 2016 << QDate(2016, 2, 26) << 29;
    QTest::newRow("March 2017") << 3 << 2017 << QDate(2017, 2, 26) << 28;
    QTest::newRow("December 2017") << 12 << 2017 << QDate(2017, 11, 26) << 30;
}

void TestAttendanceRules::span()
{
    QFETCH(int, thang);
    QFETCH(int, nam);
    QFETCH(QDate, batDau);
    QFETCH(int, soNgay);
    BangCong b;
    b.datKhoang(thang, nam);
    QCOMPARE(b.thang, thang);
    QCOMPARE(b.nam, nam);
    QCOMPARE(b.ngayBatDau, batDau);
    QCOMPARE(b.soNgay, soNgay);
    // datKhoang must also fill soNgayQuiDinh from the static rule for the same start and length.
    QCOMPARE(b.soNgayQuiDinh, b.soNgayQuyDinh());

    // xoaKhoang leaves an invalid start date and zero length and standard days.
    b.xoaKhoang();
    QVERIFY(!b.ngayBatDau.isValid());
    QCOMPARE(b.soNgay, 0);
    QCOMPARE(b.soNgayQuiDinh, 0.0f);
}

void TestAttendanceRules::standardDays()
{
    // 26 February 2017 is a Sunday: 20 weekdays and 4 Saturdays.
    QCOMPARE(BangCong::soNgayQuyDinh(QDate(2017, 2, 26), 28), 22.0f);
    // A zero or negative length gives 0 standard days rather than an error.
    QCOMPARE(BangCong::soNgayQuyDinh(QDate(2017, 2, 26), 0), 0.0f);
    QCOMPARE(BangCong::soNgayQuyDinh(QDate(2017, 2, 26), -3), 0.0f);
    // Per the expected 22 above, a weekday counts 1 and a Saturday 0.5; here 4 March 2017 is a
    // Saturday, so 0.5 + 0 = 0.5.
    QCOMPARE(BangCong::soNgayQuyDinh(QDate(2017, 3, 4), 2), 0.5f); // Saturday and Sunday
}

void TestAttendanceRules::dayCells()
{
    // The day is padded to two digits, the month is not.
    QCOMPARE(BangCong::ngayText(QDate(2017, 3, 5)), QStringLiteral("05/3"));
    QCOMPARE(BangCong::ngayText(QDate(2016, 12, 26)), QStringLiteral("26/12"));

    const QJsonObject chuNhat = BangCong::congMacDinh(QDate(2017, 3, 5));
    // A Sunday default cell has no CONGCHINH key at all, and THU uses 7 for Sunday.
    QCOMPARE(chuNhat.keys(), (QStringList{"NGAY", "THU"}));
    QCOMPARE(BangCong::thu(chuNhat), 7);

    const QJsonObject thuBay = BangCong::congMacDinh(QDate(2017, 3, 4));
    // A Saturday gets the half-day code X/2; the expected text has keys in sorted order,
    // four-space indentation and a trailing newline.
    QCOMPARE(BangCong::vanBanCong(thuBay),
             QByteArray("{\n    \"CONGCHINH\": \"X/2\",\n    \"NGAY\": \"04/3\",\n    \"THU\": 6\n}\n"));
    // A Monday default cell gets the whole-day code X.
    QCOMPARE(BangCong::congChinh(BangCong::congMacDinh(QDate(2017, 3, 6))), QStringLiteral("X"));

    // Stored text reads back as the same cell; NULL or non-JSON gives an empty one.
    QCOMPARE(BangCong::docCong(QString::fromUtf8(BangCong::vanBanCong(thuBay))), thuBay);
    // A null string QVariant, an invalid QVariant, plain text and a JSON array all give an empty
    // cell rather than failing.
    QVERIFY(BangCong::docCong(QVariant(QVariant::String)).isEmpty());
    QVERIFY(BangCong::docCong(QVariant()).isEmpty());
    QVERIFY(BangCong::docCong(QStringLiteral("X/2")).isEmpty());
    QVERIFY(BangCong::docCong(QStringLiteral("[1, 2]")).isEmpty());

    // Readers: other JSON types read as empty text or 0.
    const QJsonObject sai{{"CONGCHINH", 1}, {"NG", true}, {"THU", "6"}, {"L", "1"}};
    QCOMPARE(BangCong::congChinh(sai), QString());
    QCOMPARE(BangCong::ngoaiGio(sai), QString());
    QCOMPARE(BangCong::thu(sai), 0);
    QCOMPARE(BangCong::le(sai), 0);

    BangCong b;
    b.datKhoang(3, 2017);
    // taoCongMacDinh builds one default cell per day of the period, in date order, from ngayBatDau
    // to the 25th.
    b.taoCongMacDinh();
    QCOMPARE(b.danhSachCong.size(), 28);
    QCOMPARE(b.danhSachCong.first(), BangCong::congMacDinh(QDate(2017, 2, 26)));
    QCOMPARE(b.danhSachCong.last(), BangCong::congMacDinh(QDate(2017, 3, 25)));
}

void TestAttendanceRules::totals_data()
{
    QTest::addColumn<QVector<QJsonObject>>("cong");
    QTest::addColumn<float>("quiDinh");
    // Start balances: month, seniority, carried over.
    QTest::addColumn<QVector<float>>("soDu");
    // mong lists only the members a row checks; members it leaves out are not compared.
    QTest::addColumn<Mong>("mong");
    QTest::addColumn<bool>("phieuGao");

    // Start balances of month, seniority and carried-over leave: none, or one day of the month's
    // leave.
    const QVector<float> khong{0, 0, 0};
    const QVector<float> mot{1, 0, 0};
    // Two weekday overtime hours are expected to count 0.4 day of weekday overtime.
    QTest::newRow("weekday 2 hours") << QVector<QJsonObject>{o(1, "X", "2")} << 1.0f << khong
                                     << Mong{{"ngoaiGioNgayThuong", 0.4f}, {"tongNgoaiGio", 0.4f}} << true;
    QTest::newRow("Sunday 1.5 hours") << QVector<QJsonObject>{o(7, "", "1.5")} << 0.0f << khong
                                      << Mong{{"ngoaiGioChuNhat", 0.4f}, {"ngoaiGioNgayThuong", 0}} << true;
    // On a cell with the holiday marker, the hours go to ngoaiGioLe only and weekday overtime
    // stays 0.
    QTest::newRow("holiday 4 hours") << QVector<QJsonObject>{o(3, "X", "4", 1)} << 1.0f << khong
                                     << Mong{{"ngoaiGioLe", 1.5f}, {"ngoaiGioNgayThuong", 0}} << true;
    // tongNgoaiGio is the sum 0.4 + 0.5 + 1.5 = 2.4, and ngChiuThue is expected to be 1.0 below
    // it.
    QTest::newRow("taxed overtime")
        << QVector<QJsonObject>{o(1, "X", "2"), o(7, "", "2"), o(2, "X", "4", 1)} << 2.0f << khong
        << Mong{{"ngoaiGioNgayThuong", 0.4f}, {"ngoaiGioChuNhat", 0.5f}, {"ngoaiGioLe", 1.5f},
                {"ngChiuThue", 1.4f}, {"tongNgoaiGio", 2.4f}}
        << true;
    // A TR cell with overtime hours counts as overtime, 0.6 day, and not as weekday duty.
    QTest::newRow("duty with overtime hours")
        << QVector<QJsonObject>{o(2, "TR", "3")} << 1.0f << khong
        << Mong{{"ngoaiGioNgayThuong", 0.6f}, {"trucNoiBoNgayThuong", 0}, {"trucTong", 0}} << true;
    // TC on a Sunday counts once each in soNgayTC, Sunday duty, trucTong and the lunch days.
    QTest::newRow("Sunday TC") << QVector<QJsonObject>{o(7, "TC")} << 0.0f << khong
                               << Mong{{"soNgayTC", 1}, {"trucNoiBoChuNhat", 1}, {"trucTong", 1},
                                       {"soNgayLamViecHuongComTrua", 1}}
                               << true;
    // Hours of INF, a negative number, a comma decimal or zero add no overtime, yet each X still
    // counts as a lunch day.
    QTest::newRow("hours that are no number")
        << QVector<QJsonObject>{o(1, "X", "INF"), o(2, "X", "-2"), o(3, "X", "2,5"), o(4, "X", "0")} << 4.0f << khong
        << Mong{{"ngoaiGioNgayThuong", 0}, {"tongNgoaiGio", 0}, {"soNgayLamViecHuongComTrua", 4}} << true;
    // TC on a weekday counts in none of soNgayTC, trucTong or the lunch days.
    QTest::newRow("TC on a weekday") << QVector<QJsonObject>{o(3, "TC")} << 1.0f << khong
                                     << Mong{{"soNgayTC", 0}, {"trucTong", 0}, {"soNgayLamViecHuongComTrua", 0}}
                                     << true;
    // Three Sunday TR cells give 3 duty days but are expected to count only 1 lunch day.
    QTest::newRow("three Sunday TR")
        << QVector<QJsonObject>{o(7, "TR"), o(7, "TR"), o(7, "TR")} << 0.0f << khong
        << Mong{{"trucNoiBoChuNhat", 3}, {"trucTong", 3}, {"soNgayLamViecHuongComTrua", 1}} << true;
    // All three cells feed trucNoiBoLe and none feed weekday duty, for 2.5 in all.
    QTest::newRow("TR on holiday, TL anywhere")
        << QVector<QJsonObject>{o(2, "TR", "", 1), o(4, "TL/2"), o(5, "X", "TL")} << 3.0f << khong
        << Mong{{"trucNoiBoLe", 2.5f}, {"trucNoiBoNgayThuong", 0}, {"trucTong", 2.5f}} << true;
    // With P in CONGCHINH, an L in NG makes the day a holiday and no leave is charged to the month
    // balance.
    QTest::newRow("P with L in overtime")
        << QVector<QJsonObject>{o(1, "P", "L")} << 1.0f << mot
        << Mong{{"soNgayLeTet", 1}, {"soNgayNghiPhep", 0}, {"daDungThuong", 0}, {"ngayCong", 0},
                {"tongSoNgayCong", 1}}
        << true;
    // With L in CONGCHINH, a P in NG is counted and charged too, so both come off the one standard
    // day and ngayCong falls to -1.
    QTest::newRow("L with P in overtime")
        << QVector<QJsonObject>{o(1, "L", "P")} << 1.0f << mot
        << Mong{{"soNgayLeTet", 1}, {"soNgayNghiPhep", 1}, {"daDungThuong", 1}, {"ngayCong", -1},
                {"tongSoNgayCong", 1}}
        << true;
    // With N in CONGCHINH, a P in NG is ignored and the day counts as worked.
    QTest::newRow("N with P in overtime")
        << QVector<QJsonObject>{o(1, "N", "P")} << 1.0f << mot
        << Mong{{"soNgayLeTet", 0}, {"soNgayNghiPhep", 0}, {"ngayCong", 1}, {"soNgayLamViecHuongComTrua", 1}}
        << true;
    // Lower-case codes match nothing, so only ngayCong keeps the 4 standard days.
    QTest::newRow("lower case codes")
        << QVector<QJsonObject>{o(1, "x"), o(2, "p"), o(3, "kp"), o(4, "l", "vr"), o(7, "tc", "tr")} << 4.0f << mot
        << Mong{{"soNgayLamViecHuongComTrua", 0}, {"soNgayNghiPhep", 0}, {"khongPhep", 0}, {"viecRieng", 0},
                {"soNgayLeTet", 0}, {"trucTong", 0}, {"ngayCong", 4}}
        << true;
    // The expected ngayCong works out to 4 - 0.5 + 0.5 - 1.5 - 1 = 1.5.
    QTest::newRow("half days and unpaid")
        << QVector<QJsonObject>{o(1, "CT/2", "T/2"), o(2, "BH"), o(3, "KT"), o(4, "TB/2")} << 4.0f << khong
        << Mong{{"tongNgayKhongHuongCong", 1.5f}, {"ngayCong", 4 - 0.5f + 0.5f - 1.5f - 1}, {"tongSoNgayCong", 2}}
        << true;
    // KT tests its whole day in NG before its half day in CC; the later
    // families test both CC forms first.
    QTest::newRow("KT/2 with KT in overtime")
        << QVector<QJsonObject>{o(1, "KT/2", "KT")} << 1.0f << khong << Mong{{"soNgayKT", 1}, {"ngayCong", 0}}
        << true;
    // Both CT forms are counted, 1.5 days, which takes ngayCong to 1 - 1.5 = -0.5.
    QTest::newRow("CT/2 with CT in overtime")
        << QVector<QJsonObject>{o(1, "CT/2", "CT")} << 1.0f << khong
        << Mong{{"soNgayCongTac", 1.5f}, {"ngayCong", -0.5f}} << true;
    // Unpaid days here add to 0.5 + 1 + 1 + 0.5 = 3, with half a day without leave, and the
    // voucher is kept.
    QTest::newRow("voucher kept")
        << QVector<QJsonObject>{o(1, "KP/2"), o(2, "VR"), o(3, "X", "VR"), o(4, "VR/2")} << 4.0f << khong
        << Mong{{"khongPhep", 0.5f}, {"tongNgayKhongHuongCong", 3}} << true;
    // One whole day of KP is enough to lose the voucher.
    QTest::newRow("voucher lost: one day without leave")
        << QVector<QJsonObject>{o(1, "KP")} << 1.0f << khong << Mong{{"khongPhep", 1}} << false;
    // 3.5 unpaid days lose the voucher where 3 in the kept row did not.
    QTest::newRow("voucher lost: 3.5 unpaid days")
        << QVector<QJsonObject>{o(1, "VR"), o(2, "VR"), o(3, "VR"), o(4, "VR/2")} << 4.0f << khong
        << Mong{{"tongNgayKhongHuongCong", 3.5f}, {"khongPhep", 0}} << false;
    // With all balances at zero, the P/2 half day becomes ngayNghiVuot and joins the three VR days
    // as unpaid, 3.5 in all.
    QTest::newRow("voucher lost: leave beyond the balances")
        << QVector<QJsonObject>{o(1, "VR"), o(2, "VR"), o(3, "VR"), o(4, "P/2")} << 4.0f << khong
        << Mong{{"ngayNghiVuot", 0.5f}, {"tongNgayKhongHuongCong", 3.5f}} << false;
}

void TestAttendanceRules::totals()
{
    QFETCH(QVector<QJsonObject>, cong);
    QFETCH(float, quiDinh);
    QFETCH(QVector<float>, soDu);
    QFETCH(Mong, mong);
    QFETCH(bool, phieuGao);

    BangCong b;
    // February comes before April, so the carried-over balance is still chargeable (see
    // aprilChargeIsStable).
    b.thang = 2;
    b.soNgay = cong.size();
    b.danhSachCong = cong;
    b.soNgayQuiDinh = quiDinh;
    b.ngayThuong = soDu.at(0);
    b.ngayThamNien = soDu.at(1);
    b.ngayNamTruoc = soDu.at(2);
    // tinhToan is expected to clear daCham, checked below.
    b.daCham = true;
    // A stale 9 catches a tinhToan that adds to old sums instead of starting them from zero.
    b.trucNoiBoChuNhat = 9; // left over from an earlier run
    b.tinhToan();
    for (auto it = mong.cbegin(); it != mong.cend(); ++it) {
        float BangCong::*m = thanhVien(it.key());
        QVERIFY2(m, qPrintable(it.key()));
        // qFuzzyCompare cannot compare against 0, so both sides are shifted by 1.0f.
        if (!qFuzzyCompare(1.0f + b.*m, 1.0f + it.value()))
            QFAIL(qPrintable(QStringLiteral("%1: %2, expected %3").arg(it.key()).arg(b.*m).arg(it.value())));
    }
    QCOMPARE(b.duocHuongPhieuGao, phieuGao);
    QCOMPARE(b.daCham, false);

    // A second run gives the same figures.
    const QVector<float> lan1 = soLieu(b);
    // A rerun must not charge the leave balances a second time.
    b.tinhToan();
    QCOMPARE(soLieu(b), lan1);
}

// March 2017 default cells, with soNgayQuiDinh set by datKhoang: 20 weekdays of X give 20 lunch
// days, and the 4 Saturdays of X/2 bring ngayCong to the 22 standard days.
void TestAttendanceRules::defaultCellsTotals()
{
    BangCong b;
    b.datKhoang(3, 2017);
    b.taoCongMacDinh();
    b.ngayThuong = 1;
    b.tinhToan();
    QCOMPARE(b.soNgayLamViecHuongComTrua, 20.0f);
    QCOMPARE(b.ngayCong, 22.0f);
    QCOMPARE(b.tongSoNgayCong, 22.0f);
    QCOMPARE(b.tongNgoaiGio, 0.0f);
    QCOMPARE(b.trucTong, 0.0f);
    QVERIFY(b.duocHuongPhieuGao);
    // No leave is taken, so the month's single day stays as the remaining leave.
    QCOMPARE(b.ngayNghiConLai, 1.0f);

    // Cells missing at the end count as days without codes.
    b.danhSachCong.resize(10);
    b.tinhToan();
    QCOMPARE(b.ngayCong, 22.0f);
    QVERIFY(b.soNgayLamViecHuongComTrua < 10);
}

void TestAttendanceRules::leaveCharge()
{
    // Three days of paid leave in February against carried 1, seniority 0, month 1.
    BangCong b;
    b.thang = 2;
    b.danhSachCong = {o(1, "P"), o(2, "P"), o(3, "P")};
    b.soNgay = 3;
    b.soNgayQuiDinh = 3;
    b.ngayNamTruoc = 1;
    b.ngayThamNien = 0;
    b.ngayThuong = 1;
    // Three days against 1 carried, 0 seniority and 1 month: the third day is over the balances
    // and is moved to viecRieng and the unpaid total.
    b.tinhToan();
    QCOMPARE(b.daDungNamTruoc, 1.0f);
    QCOMPARE(b.daDungThamNien, 0.0f);
    QCOMPARE(b.daDungThuong, 1.0f);
    QCOMPARE(b.ngayNghiVuot, 1.0f);
    QCOMPARE(b.soNgayNghiPhep, 2.0f);
    QCOMPARE(b.viecRieng, 1.0f);
    QCOMPARE(b.tongNgayKhongHuongCong, 1.0f);
    QCOMPARE(b.ngayNghiConLai, -1.0f);
    QCOMPARE(b.tongNgayNghi, 2.0f);
    QVERIFY(b.duocHuongPhieuGao);
    // Stored balances: what is left of each.
    QCOMPARE(b.ngayThuongConLai(), 0.0f);
    QCOMPARE(b.ngayThamNienConLai(), 0.0f);
    QCOMPARE(b.ngayNamTruocConLai(), 0.0f);

    // Order: carried, then seniority, then month, in half days.
    b.danhSachCong = {o(1, "P"), o(2, "P/2"), o(3, "X")};
    b.ngayNamTruoc = 0.5f;
    b.ngayThamNien = 0.5f;
    b.ngayThuong = 2;
    b.tinhToan();
    QCOMPARE(b.daDungNamTruoc, 0.5f);
    QCOMPARE(b.daDungThamNien, 0.5f);
    QCOMPARE(b.daDungThuong, 0.5f);
    QCOMPARE(b.ngayNghiVuot, 0.0f);
    QCOMPARE(b.ngayNghiConLai, 1.5f);
    QCOMPARE(b.ngayThuongConLai(), 1.5f);

    // A carried balance of 0.75 is charged a whole half day: never stored negative.
    b.danhSachCong = {o(1, "P"), o(2, "X"), o(3, "X")};
    b.ngayNamTruoc = 0.75f;
    b.ngayThamNien = 0;
    b.tinhToan();
    QCOMPARE(b.daDungNamTruoc, 1.0f);
    QCOMPARE(b.ngayNamTruocConLai(), 0.0f);
}

void TestAttendanceRules::aprilChargeIsStable()
{
    BangCong b;
    // From April the carried-over balance is still charged first, but what is left of it is stored
    // as 0.
    b.thang = 4;
    b.danhSachCong = {o(1, "P"), o(2, "X")};
    b.soNgay = 2;
    b.soNgayQuiDinh = 2;
    b.ngayNamTruoc = 1;
    b.ngayThuong = 1;
    b.tinhToan();
    QCOMPARE(b.daDungNamTruoc, 1.0f);
    QCOMPARE(b.daDungThuong, 0.0f);
    QCOMPARE(b.ngayNamTruoc, 1.0f); // the start balance stays
    QCOMPARE(b.ngayNamTruocConLai(), 0.0f); // expired, not -1
    QCOMPARE(b.ngayThuongConLai(), 1.0f);
    const QVector<float> lan1 = soLieu(b);
    // A rerun must give the same charge and must not change ngayNamTruoc.
    b.tinhToan();
    QCOMPARE(soLieu(b), lan1);

    // Unused carried days expire in what is stored from April on.
    b.danhSachCong = {o(1, "X"), o(2, "X")};
    b.tinhToan();
    QCOMPARE(b.ngayNamTruocConLai(), 0.0f);
    // No rerun here: ngayNamTruocConLai reads thang when it is called, so March shows the unused 1
    // again.
    b.thang = 3;
    QCOMPARE(b.ngayNamTruocConLai(), 1.0f);
}

void TestAttendanceRules::carryOverDecisions()
{
    struct {
        float truoc, ky;
    } const thuong[] = {{0, 1}, {-1, 1}, {0.5f, 1.5f}, {2, 3}};
    for (const auto &c : thuong)
        QCOMPARE(BangCong::ngayThuongKeTiep(c.truoc), c.ky);

    struct {
        float conLai, chuyen;
    } const namTruoc[] = {{0.75f, 1}, {7, 5}, {3, 3}, {0.25f, 0}, {-1, 0}, {0.5f, 1}, {1, 1}, {5, 5}, {1.5f, 1.5f}};
    for (const auto &c : namTruoc)
        QCOMPARE(BangCong::ngayNamTruocDauNam(c.conLai), c.chuyen);

    struct {
        int tn;
        float ngay;
    } const thamNien[] = {{12, 2}, {4, 0}, {5, 1}, {0, 0}, {-1, 0}};
    for (const auto &c : thamNien)
        QCOMPARE(BangCong::ngayThamNienDauNam(c.tn), c.ngay);

    struct {
        QDate ngayVao;
        int thangKy;
        float ngay;
    } const moi[] = {{QDate(2017, 3, 10), 3, 1},
                     {QDate(2017, 3, 14), 3, 1},
                     {QDate(2017, 3, 20), 3, 0},
                     {QDate(2017, 2, 20), 3, 0},
                     {QDate(2016, 12, 20), 1, 1}};
    for (const auto &c : moi)
        QCOMPARE(BangCong::ngayThuongNhanVienMoi(c.ngayVao, c.thangKy), c.ngay);
}

void TestAttendanceRules::carryOverApplied()
{
    // February: the previous row's balances, one more day of the month's leave.
    BangCong b;
    b.thang = 2;
    // Outside January, apDungDauNam(12) leaves the balances from chuyenTuKyTruoc alone: month 2 +
    // 1 = 3, seniority 1, carried 3 and total 7.
    b.chuyenTuKyTruoc(2, 1, 3, 7);
    b.apDungDauNam(12);
    QCOMPARE(b.ngayThuong, 3.0f);
    QCOMPARE(b.ngayThamNien, 1.0f);
    QCOMPARE(b.ngayNamTruoc, 3.0f);
    QCOMPARE(b.tongNgayNghi, 7.0f);

    // January: the year starts again from the previous remaining leave.
    b.thang = 1;
    // In January the month restarts at 1, seniority comes from 12 (2 days), and the fourth
    // argument 7 becomes carried leave capped at 5.
    b.chuyenTuKyTruoc(2, 1, 3, 7);
    b.apDungDauNam(12);
    QCOMPARE(b.ngayThuong, 1.0f);
    QCOMPARE(b.ngayThamNien, 2.0f);
    QCOMPARE(b.ngayNamTruoc, 5.0f);

    // A new employee starts with nothing but the month's day.
    b.thang = 1;
    b.ngayNghiTheoTm = 4;
    b.m_ngayNghiConLai = 3;
    // batDauNhanVienMoi is expected to zero ngayNghiTheoTm and m_ngayNghiConLai and keep only the
    // joining rule's month day.
    b.batDauNhanVienMoi(QDate(2016, 12, 20), 1);
    b.apDungDauNam(0);
    QCOMPARE(b.ngayThuong, 1.0f);
    QCOMPARE(b.ngayThamNien, 0.0f);
    QCOMPARE(b.ngayNamTruoc, 0.0f);
    QCOMPARE(b.tongNgayNghi, 0.0f);
    QCOMPARE(b.ngayNghiTheoTm, 0);
    QCOMPARE(b.m_ngayNghiConLai, 0.0f);
}

// The tests need no QCoreApplication, so no application object is created.
QTEST_APPLESS_MAIN(TestAttendanceRules)
#include "tst_attendance_rules.moc"
