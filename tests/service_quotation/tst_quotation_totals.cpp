// Totals, profit and commission of a service quotation as one function of
// the tab amounts and costs, the workshop's parameters and the check box.

#include "tongtiendichvu.h"

#include <QtTest>

class TestQuotationTotals : public QObject
{
    Q_OBJECT

private slots:
    // Every row's expected values follow from the parameters that totals() sets: VAT 10, rate 5,
    // minimum turnover 1000000 and minimum payout 50000. The rows also show that net is the total
    // divided by 1.1, profit is net minus giaVon, and the commission is 5% of net.
    void totals_data()
    {
        QTest::addColumn<qint64>("phuTung");
        QTest::addColumn<qint64>("congLd");
        QTest::addColumn<qint64>("giaVon");
        QTest::addColumn<bool>("coChi");
        QTest::addColumn<qint64>("tongTien");
        QTest::addColumn<qint64>("net");
        QTest::addColumn<qint64>("loiNhuan");
        QTest::addColumn<qint64>("hoaHongCoThe");
        QTest::addColumn<qint64>("hop");
        QTest::addColumn<qint64>("toiDa");

        // 600000 + 500000 = 1100000 total; 1100000 / 1.1 = 1000000 net; 1000000 − 700000 = 300000
        // profit; 5% of 1000000 = 50000. That reaches the 50000 minimum payout, so the ticked box
        // gives 50000 and caps it at 50000.
        QTest::newRow("commission at the minimum payout: paid")
            << 600000LL << 500000LL << 700000LL << true << 1100000LL << 1000000LL << 300000LL << 50000LL << 50000LL
            << 50000LL;
        // 1099978 / 1.1 = 999980 exactly, and 5% of that is 49999. The commission is still worked
        // out, but it sits one under the payout, so both the box value and the cap are 0.
        QTest::newRow("commission one under the minimum payout")
            << 1099978LL << 0LL << 0LL << true << 1099978LL << 999980LL << 999980LL << 49999LL << 0LL << 0LL;
        QTest::newRow("box unchecked") << 600000LL << 500000LL << 700000LL << false << 1100000LL
                                       << 1000000LL << 300000LL << 50000LL << 0LL << 0LL;
        // 1000001 / 1.1 = 909091.8, which is expected as 909092, and 5% of that, 45454.6, is
        // expected as 45455. The rows expect rounding to the nearest unit.
        QTest::newRow("commission under the minimum payout")
            << 1000001LL << 0LL << 0LL << true << 1000001LL << 909092LL << 909092LL << 45455LL << 0LL << 0LL;
        QTest::newRow("total at the minimum turnover: commission worked out")
            << 1000000LL << 0LL << 0LL << true << 1000000LL << 909091LL << 909091LL << 45455LL << 0LL << 0LL;
        // The minimum turnover is compared on the total with VAT. 999999 < 1000000, so no
        // commission is worked out, while net (999999 / 1.1 ≈ 909090) is still given.
        QTest::newRow("total under the minimum turnover")
            << 999999LL << 0LL << 0LL << true << 999999LL << 909090LL << 909090LL << 0LL << 0LL << 0LL;
        QTest::newRow("materials only: not in the total, cost in the profit")
            << 0LL << 0LL << 150000LL << true << 0LL << 0LL << -150000LL << 0LL << 0LL << 0LL;
        // 2500000000 does not fit a signed 32-bit int. Net 2272727272.7 rounds to 2272727273, and
        // 5% of it, 113636363.65, rounds to 113636364, so every sum must be held in 64 bits.
        QTest::newRow("above 32 bits") << 1500000000LL << 1000000000LL << 2000000000LL << true
                                       << 2500000000LL << 2272727273LL << 272727273LL << 113636364LL
                                       << 113636364LL << 113636364LL;
    }

    void totals()
    {
        QFETCH(qint64, phuTung);
        QFETCH(qint64, congLd);
        QFETCH(qint64, giaVon);
        QFETCH(bool, coChi);
        // These four parameters are the same for every data row, and the expected columns above
        // depend on them.
        ThamSoHoaHong thamSo;
        thamSo.vat = 10;
        thamSo.tiLe = 5;
        thamSo.minDoanhThu = 1000000;
        thamSo.minChi = 50000;
        // Materials are among the costs only, as the form passes them: their
        // amount never enters the charged tabs.
        const TongTienDichVu kq = tinhTongTienDichVu({phuTung, congLd, 0, 0}, {giaVon, 0}, thamSo, coChi);
        QTEST(kq.tongTien, "tongTien");
        QTEST(kq.net, "net");
        QTEST(kq.loiNhuan, "loiNhuan");
        QTEST(kq.hoaHongCoThe, "hoaHongCoThe");
        QTEST(kq.hop.giaTri, "hop");
        QTEST(kq.hop.toiDa, "toiDa");
    }

    // The check box alone: on with a commission at the minimum gives it, off
    // or below the minimum gives 0.
    void checkBox()
    {
        ThamSoHoaHong thamSo;
        thamSo.minChi = 50000;
        QCOMPARE(hopHoaHong(true, 50000, thamSo).giaTri, 50000LL);
        QCOMPARE(hopHoaHong(true, 50000, thamSo).toiDa, 50000LL);
        QCOMPARE(hopHoaHong(true, 49999, thamSo).toiDa, 0LL);
        QCOMPARE(hopHoaHong(false, 80000, thamSo).giaTri, 0LL);
    }
};

QTEST_APPLESS_MAIN(TestQuotationTotals)
#include "tst_quotation_totals.moc"
