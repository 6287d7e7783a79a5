// Amounts in words, line amounts and code formatting: pure functions.
#include "amountinwords.h"
#include "documentnumbers.h"
#include "giabaogia.h"
#include "lineamounts.h"

#include <QScopeGuard>
#include <QtTest>
#include <cmath>
#include <limits>

class TstWordsAmounts : public QObject
{
    Q_OBJECT
private slots:
    void words_data();
    void words();
    void wordsNoResidue();
    void wordsLowestAmount();
    void lineAmounts_data();
    void lineAmounts();
    void lineAmountsOutOfRange();
    void formatCode_data();
    void formatCode();
    void vatArithmetic_data();
    void vatArithmetic();
};

// The rows cover "lẻ" for a zero tens digit (101, 1005), "mốt" and "lăm" after a tens word (21,
// 15, 25), and "không trăm" for an empty hundreds inside a larger number (1005, 1000000005). They
// also show that groups above tỷ are read as "nghìn tỷ" and "tỷ tỷ". Negatives start with "âm" and
// carry no leading blank.
void TstWordsAmounts::words_data()
{
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<QString>("expected");
    // Every reading except zero carries a leading blank.
    const struct { qint64 a; const char *w; } rows[] = {
        {0, "không"},
        {1, " một"},
        {5, " năm"},
        {10, " mười"},
        {11, " mười một"},
        {15, " mười lăm"},
        {20, " hai mươi"},
        {21, " hai mươi mốt"},
        {25, " hai mươi lăm"},
        {101, " một trăm lẻ một"},
        {105, " một trăm lẻ năm"},
        {110, " một trăm mười"},
        {115, " một trăm mười lăm"},
        {1005, " một nghìn không trăm lẻ năm"},
        {1015, " một nghìn không trăm mười lăm"},
        {105000, " một trăm lẻ năm nghìn"},
        {1000000, " một triệu"},
        {21500000, " hai mươi mốt triệu năm trăm nghìn"},
        {1000000005, " một tỷ không trăm lẻ năm"},
        {2500000000LL, " hai tỷ năm trăm triệu"},
        {5000000000000LL, " năm nghìn tỷ"},
        {1000000000000000000LL, " một tỷ tỷ"},
        {1000000000000000005LL, " một tỷ tỷ không trăm lẻ năm"},
        {-15, "âm mười lăm"},
        {-2500000000LL, "âm hai tỷ năm trăm triệu"},
    };
    // Each row is named by the amount's decimal digits.
    for (const auto &r : rows)
        QTest::newRow(QByteArray::number(r.a).constData()) << r.a << QString::fromUtf8(r.w);
}

void TstWordsAmounts::words()
{
    QFETCH(qint64, amount);
    QFETCH(QString, expected);
    QCOMPARE(amountInWords(amount), expected);
}

// Two readings are made as standalone calls outside the data table, and each result must end at
// its last word.
void TstWordsAmounts::wordsNoResidue()
{
    QCOMPARE(amountInWords(1000000), QString::fromUtf8(" một triệu"));
    QCOMPARE(amountInWords(5), QString::fromUtf8(" năm"));
}

void TstWordsAmounts::wordsLowestAmount()
{
    // The magnitude of the lowest 64-bit value does not fit a signed value.
    const QString w = amountInWords(std::numeric_limits<qint64>::min());
    // Only the start and the end are checked: the magnitude 9,223,372,036,854,775,808 begins with
    // nine tỷ tỷ and ends in 808.
    QVERIFY(w.startsWith(QString::fromUtf8("âm chín tỷ tỷ")));
    QVERIFY(w.endsWith(QString::fromUtf8(" tám trăm lẻ tám")));
}

void TstWordsAmounts::lineAmounts_data()
{
    QTest::addColumn<qint64>("price");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<double>("discount");
    QTest::addColumn<double>("vat");
    QTest::addColumn<qint64>("gross");
    QTest::addColumn<qint64>("discountAmount");
    QTest::addColumn<qint64>("net");
    // Gross is price plus VAT, times quantity, and the discount is a percentage of gross. Here
    // 100,000 × 1.1 × 2 = 220,000, 5% of that is 11,000, and net is 209,000.
    QTest::newRow("100000 x2 -5% +10%") << qint64(100000) << 2.0 << 5.0 << 10.0
                                       << qint64(220000) << qint64(11000) << qint64(209000);
    QTest::newRow("150000 x3 -12.5% +10%") << qint64(150000) << 3.0 << 12.5 << 10.0
                                          << qint64(495000) << qint64(61875) << qint64(433125);
    // 999 with 10% VAT is 1,098.9, which rounds to 1,099.
    QTest::newRow("999 vat 100") << qint64(999) << 1.0 << 0.0 << 10.0
                                 << qint64(1099) << qint64(0) << qint64(1099);
    // 105 with 10% VAT is 115.5, which rounds half up to 116.
    QTest::newRow("105 vat 11") << qint64(105) << 1.0 << 0.0 << 10.0
                                << qint64(116) << qint64(0) << qint64(116);
    // 0.7 of 11,000 is 7,700, also when the quantity comes in as a float.
    QTest::newRow("10000 x0.7") << qint64(10000) << 0.7 << 0.0 << 10.0
                                << qint64(7700) << qint64(0) << qint64(7700);
    // double(0.7f) is slightly below 0.7, yet the result must still be 7,700 and not 7,699.
    QTest::newRow("10000 x0.7f") << qint64(10000) << double(0.7f) << 0.0 << 10.0
                                 << qint64(7700) << qint64(0) << qint64(7700);
    // VAT per unit of a price above 2^24 is exact: 5,000,000.5 -> 5,000,001.
    QTest::newRow("100000010 vat 5") << qint64(100000010) << 1.0 << 0.0 << 5.0
                                     << qint64(105000011) << qint64(0) << qint64(105000011);
    // A line above the 32-bit range stays whole.
    QTest::newRow("3e9 x1") << qint64(3000000000LL) << 1.0 << 10.0 << 0.0
                            << qint64(3000000000LL) << qint64(300000000) << qint64(2700000000LL);
}

void TstWordsAmounts::lineAmounts()
{
    QFETCH(qint64, price);
    QFETCH(double, quantity);
    QFETCH(double, discount);
    QFETCH(double, vat);
    QFETCH(qint64, gross);
    QFETCH(qint64, discountAmount);
    QFETCH(qint64, net);
    const QMap<int, qint64> r = computeLineAmounts(price, quantity, discount, vat);
    // The result holds exactly the three keys 0, 1 and 2.
    QCOMPARE(r.keys(), (QList<int>{0, 1, 2}));
    QCOMPARE(r.value(0), gross);
    QCOMPARE(r.value(1), discountAmount);
    QCOMPARE(r.value(2), net);
}

void TstWordsAmounts::lineAmountsOutOfRange()
{
    // Each computation writes its debug line, once its category is on.
    QLoggingCategory::setFilterRules(QStringLiteral("torvo.lines.debug=true"));
    // The scope guard resets the filter rules even when a check below returns early.
    const auto off = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
    QVERIFY(lcLineEdits().isDebugEnabled());
    // Amounts past the 64-bit range are refused, never wrapped.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^don gia: "));
    // 4e18 × 3 is past the qint64 range.
    QVERIFY(computeLineAmounts(qint64(4e18), 3, 0, 0).isEmpty());
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^don gia: "));
    QVERIFY(computeLineAmounts(1000, std::nan(""), 0, 0).isEmpty());
    // Beyond 15 digits (999,999,999,999,999 đồng) an amount is no longer
    // computed exactly from a quantity: refused as well, never stored as 0.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^don gia: "));
    QVERIFY(computeLineAmounts(300000, 9007199254740991.0, 0, 0).isEmpty());
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^don gia: "));
    QVERIFY(computeLineAmounts(100000, 1e10, 0, 10).isEmpty());
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^don gia: "));
    // 999,999,999,999,999 is the largest amount accepted, equal to kLargestAmount. One more is
    // refused, and so is its negative.
    QCOMPARE(computeLineAmounts(1, 999999999999999.0, 0, 0).value(LineNet), kLargestAmount);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^don gia: "));
    QVERIFY(computeLineAmounts(1, 1000000000000000.0, 0, 0).isEmpty());
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^don gia: "));
    QVERIFY(computeLineAmounts(1, -1000000000000000.0, 0, 0).isEmpty());
    // whole starts at 7 to show that a success writes it. The failures that follow leave the
    // -kLargestAmount from the success in place.
    qint64 whole = 7;
    QVERIFY(exactAmount(-999999999999999.0, &whole));
    QCOMPARE(whole, -kLargestAmount);
    // A .5 fraction is not a whole amount, so it is refused.
    QVERIFY(!exactAmount(999999999999999.5, &whole));
    QVERIFY(!exactAmount(std::nan(""), &whole));
    QCOMPARE(whole, -kLargestAmount);
    // v starts at 7 to show that refusals (beyond the 64-bit range, or infinity) leave it
    // untouched.
    qint64 v = 7;
    QVERIFY(!roundDong(9.3e18, &v));
    QVERIFY(!roundDong(-9.3e18, &v));
    QVERIFY(!roundDong(HUGE_VAL, &v));
    QCOMPARE(v, qint64(7));
    // -2.5 becomes -2: half rounds toward positive infinity, not away from zero.
    QVERIFY(roundDong(-2.5, &v));
    QCOMPARE(v, qint64(-2));
}

void TstWordsAmounts::formatCode_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("expected");
    // The number is zero-padded to four digits after the prefix. The five-digit row shows that
    // longer numbers are kept whole, not cut.
    QTest::newRow("padded") << "HD17060003" << 2 << "HD170600030002";
    QTest::newRow("four digits") << "HD17060003" << 1234 << "HD170600031234";
    QTest::newRow("five digits") << "HD17060003" << 12345 << "HD1706000312345";
}

void TstWordsAmounts::formatCode()
{
    QFETCH(QString, prefix);
    QFETCH(int, number);
    QFETCH(QString, expected);
    QCOMPARE(::formatCode(prefix, number), expected);
}

// Prices with VAT, rounded half up, refused where they would overflow.
void TstWordsAmounts::vatArithmetic_data()
{
    QTest::addColumn<qlonglong>("price");
    QTest::addColumn<double>("vat");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qlonglong>("expected");

    // 1,234,567,890 × 1.1 is exactly 1,358,024,679. In "eight percent", 2,147,483,647 × 1.08 is
    // 2,319,282,338.76, which rounds to 2,319,282,339. In "half rounds up", 5 × 1.1 = 5.5 gives 6.
    QTest::newRow("above two milliard") << 1234567890LL << 10.0 << true << 1358024679LL;
    QTest::newRow("model price") << 800000000LL << 10.0 << true << 880000000LL;
    QTest::newRow("above 32 bits") << 3000000000LL << 10.0 << true << 3300000000LL;
    QTest::newRow("half rounds up") << 5LL << 10.0 << true << 6LL;
    QTest::newRow("free") << 0LL << 10.0 << true << 0LL;
    QTest::newRow("eight percent") << 2147483647LL << 8.0 << true << 2319282339LL;
    QTest::newRow("no vat") << 99LL << 0.0 << true << 99LL;
    // 9e18 plus 10% is past the 64-bit range, and a negative price is refused outright.
    QTest::newRow("out of range") << 9000000000000000000LL << 10.0 << false << 0LL;
    QTest::newRow("negative price") << -1LL << 10.0 << false << 0LL;
}

void TstWordsAmounts::vatArithmetic()
{
    QFETCH(qlonglong, price);
    QFETCH(double, vat);
    QFETCH(bool, ok);
    QFETCH(qlonglong, expected);
    // result starts at -7, so a refusal must leave it untouched.
    qint64 result = -7;
    QCOMPARE(giaCoVat(price, vat, &result), ok);
    QCOMPARE(result, ok ? expected : -7LL);

    qint64 amount = 0;
    // Price times quantity: 1,358,024,679 × 3 = 4,074,074,037, while 4e18 × 3 overflows and is
    // refused.
    QVERIFY(thanhTienDong(1358024679LL, 3, &amount));
    QCOMPARE(amount, 4074074037LL);
    QVERIFY(!thanhTienDong(4000000000000000000LL, 3, &amount));
}

QTEST_APPLESS_MAIN(TstWordsAmounts)
#include "tst_words_amounts.moc"
