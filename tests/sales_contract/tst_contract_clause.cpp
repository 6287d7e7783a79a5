// The contract's texts: amounts with the Vietnamese grouping, the payment
// clause with its six markers, the clause template by payment source, the
// delivery text and the power-of-attorney phrase.
#include <QtTest>

#include "amountinwords.h"
#include "hopdongthanhtoan.h"
#include "thamso.h"

using namespace HopDongThanhToan;

// Checks the contract's text helpers as plain functions with fixed inputs; no widget or database
// is used, so the run needs no application object.
class TestContractClause : public QObject
{
    Q_OBJECT
private slots:
    // Rows sit on the group boundaries and past 32 bits. For example, 1234567 is split from the
    // right into 1, 234 and 567, then joined with dots to give 1.234.567; 999 has only one group,
    // so it gets no dot.
    void grouping_data()
    {
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "0";
        QTest::newRow("three digits") << qint64(999) << "999";
        QTest::newRow("thousand") << qint64(1000) << "1.000";
        QTest::newRow("twelve million") << qint64(12000000) << "12.000.000";
        QTest::newRow("odd groups") << qint64(1234567) << "1.234.567";
        QTest::newRow("10^12") << qint64(1000000000000LL) << "1.000.000.000.000";
        QTest::newRow("beyond 32 bits") << qint64(523456789012LL) << "523.456.789.012";
    }
    void grouping()
    {
        QFETCH(qint64, amount);
        QFETCH(QString, text);
        QCOMPARE(soTien(amount), text);
    }

    void clause_data()
    {
        // The expected words come from amountInWords itself, so these rows test where the words
        // are placed, not how they are spelled.
        const QString w12 = amountInWords(12000000), w15 = amountInWords(1500000);
        QTest::addColumn<QString>("tmpl");
        QTest::addColumn<QString>("expected");
        // Markers %1 to %6 stand for each amount followed by its words, in the order first,
        // second, third; the zero second amount reads "0" and "không".
        QTest::newRow("all six markers")
            << "%1|%2|%3|%4|%5|%6" << "12.000.000|" + w12 + "|0|không|1.500.000|" + w15;
        QTest::newRow("markers in any order, repeated") << "%5 %5 %1" << "1.500.000 1.500.000 12.000.000";
        // "%3%1" gives "0" then "12.000.000", so a marker is found even with another marker right
        // after it.
        QTest::newRow("adjacent markers") << "%3%1" << "012.000.000";
        // Only %1 to %6 are replaced; %0, %7, a lone % and "100%" pass through unchanged.
        QTest::newRow("other markers and percent signs kept") << "100% %0 %7 %" << "100% %0 %7 %";
        // The first % of "%%1" is not taken as an escape; it stays, and the "%1" after it is
        // filled.
        QTest::newRow("percent before a marker") << "%%1" << "%12.000.000";
        QTest::newRow("no markers") << "Thanh toán một lần" << "Thanh toán một lần";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("html kept") << "<p>Đợt 1: <b>%1</b> (%2)</p>" << "<p>Đợt 1: <b>12.000.000</b> (" + w12 + ")</p>";
    }
    void clause()
    {
        QFETCH(QString, tmpl);
        QFETCH(QString, expected);
        // Every row uses the same three amounts: 12 000 000, 0 and 1 500 000.
        QCOMPARE(noiDungThanhToan(tmpl, 12000000, 0, 1500000), expected);
    }

    // One pass: an inserted text is never scanned again for markers.
    void replacementsNotRescanned()
    {
        const QString once = noiDungThanhToan(QStringLiteral("%1-%2"), 1, 2, 3);
        QCOMPARE(once, QStringLiteral("1-") + amountInWords(1));
        // The first result fed back in as a template comes out unchanged, so neither the digits
        // nor the words of 1 contain a marker.
        QCOMPARE(noiDungThanhToan(once, 7, 7, 7), once);
        // Even the words for the largest amount tried contain no percent sign that a later pass
        // could take for a marker.
        QVERIFY(!noiDungThanhToan(QStringLiteral("%6"), 0, 0, 999999999999LL).contains(QLatin1Char('%')));
    }

    void templateBySource()
    {
        ThamSo ts;
        ts.KDND_THANH_TOAN_TM = QStringLiteral("tiền mặt %1");
        ts.KDND_THANH_TOAN_NH = QStringLiteral("ngân hàng %1");
        QCOMPARE(mauThanhToan(1, ts), ts.KDND_THANH_TOAN_NH);
        QCOMPARE(mauThanhToan(0, ts), ts.KDND_THANH_TOAN_TM);
        // Any source other than 0 or 1 gives a null string. A caller uses that null to leave the
        // clause alone.
        QVERIFY(mauThanhToan(-1, ts).isNull());
        QVERIFY(mauThanhToan(2, ts).isNull());
        // An empty parameter is an empty clause, not "no source".
        ts.KDND_THANH_TOAN_TM = QString();
        QVERIFY(mauThanhToan(0, ts).isEmpty());
        QVERIFY(!mauThanhToan(0, ts).isNull());
    }

    void delivery_data()
    {
        QTest::addColumn<bool>("cash");
        QTest::addColumn<QString>("cashTmpl");
        QTest::addColumn<QString>("bankTmpl");
        QTest::addColumn<QString>("expected");
        // Cash picks the KD_PTTT_TIEN_MAT template and bank picks KD_PTTT_NGAN_HANG; the delivery
        // time fills the marker.
        QTest::newRow("cash") << true << "Giao xe trong %1" << "Ngân hàng %1" << "Giao xe trong 30 ngày";
        QTest::newRow("bank") << false << "Giao xe trong %1" << "Ngân hàng giải ngân, %1" << "Ngân hàng giải ngân, 30 ngày";
        // Only the lowest-numbered marker present is filled, so %2 becomes the time and %3 stays
        // as it is.
        QTest::newRow("lowest marker") << true << "%3 rồi %2" << "" << "%3 rồi 30 ngày";
        QTest::newRow("no marker") << true << "Giao ngay" << "" << "Giao ngay";
        // Bank with an empty bank template gives an empty text, whatever the cash template holds.
        QTest::newRow("empty") << false << "x %1" << "" << "";
    }
    void delivery()
    {
        QFETCH(bool, cash);
        QFETCH(QString, cashTmpl);
        QFETCH(QString, bankTmpl);
        QFETCH(QString, expected);
        ThamSo ts;
        ts.KD_PTTT_TIEN_MAT = cashTmpl;
        ts.KD_PTTT_NGAN_HANG = bankTmpl;
        QCOMPARE(noiDungGiaoXe(cash, QStringLiteral("30 ngày"), ts), expected);
    }

    void powerOfAttorney()
    {
        QCOMPARE(noiDungUyQuyen(QStringLiteral("12/UQ")), QStringLiteral("Kèm theo giấy ủy quyền số: 12/UQ"));
        // With no number there is no phrase at all, not the prefix alone.
        QCOMPARE(noiDungUyQuyen(QString()), QString());
    }
};

// No QApplication is created, because nothing here needs widgets.
QTEST_APPLESS_MAIN(TestContractClause)
#include "tst_contract_clause.moc"
