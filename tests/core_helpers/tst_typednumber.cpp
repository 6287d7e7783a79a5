// How a typed number is read on a Vietnamese and on a C machine, and why an
// input refuses one: pure functions, each locale given explicitly.
#include "typednumber.h"

#include <QtTest>

using TypedNumber::Kind;

Q_DECLARE_METATYPE(TypedNumber::Kind)

class TstTypedNumber : public QObject
{
    Q_OBJECT
private slots:
    void reading_data();
    void reading();
    void ambiguousThousands_data();
    void ambiguousThousands();
    void refusal_data();
    void refusal();
    void shownNumbersReadBack();
};

// Builds one data row per case from a plain struct array so that locale, text and expected result
// sit side by side. Each row is named "locale text", so a failing row names itself.
void TstTypedNumber::reading_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<TypedNumber::Kind>("kind");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    // reading() checks value and decimals only when kind is Number. Decimals counts fraction
    // digits with trailing zeros dropped: " 2,50 " gives 1, "0,0" gives 0, "5." gives 0, and
    // "12.3456" gives 4.
    const struct
    {
        const char *locale, *text;
        Kind kind;
        double value;
        int decimals;
    } rows[] = {
        // The locale's own decimal mark.
        {"vi_VN", "2,5", Kind::Number, 2.5, 1},
        {"C", "2.5", Kind::Number, 2.5, 1},
        // A keypad's (or another machine's) decimal mark where it cannot be
        // a thousands mark.
        {"vi_VN", "2.5", Kind::Number, 2.5, 1},
        {"C", "2,5", Kind::Number, 2.5, 1},
        {"vi_VN", "12.3456", Kind::Number, 12.3456, 4},
        {"vi_VN", "0.125", Kind::Number, 0.125, 3},
        {"C", "0,125", Kind::Number, 0.125, 3},
        {"vi_VN", ".5", Kind::Number, 0.5, 1},
        {"vi_VN", "5.", Kind::Number, 5, 0},
        {"vi_VN", "5,", Kind::Number, 5, 0},
        // Thousands in threes, alone or before the decimal mark.
        {"vi_VN", "1.650.000", Kind::Number, 1650000, 0},
        {"C", "1,650,000", Kind::Number, 1650000, 0},
        {"vi_VN", "1.650", Kind::Number, 1650, 0},
        {"C", "1,650", Kind::Number, 1650, 0},
        {"vi_VN", "1.650.000,25", Kind::Number, 1650000.25, 2},
        {"C", "1,650,000.25", Kind::Number, 1650000.25, 2},
        {"vi_VN", "-1.650", Kind::Number, -1650, 0},
        {"C", "+7", Kind::Number, 7, 0},
        {"vi_VN", " 2,50 ", Kind::Number, 2.5, 1},
        {"vi_VN", "0,0", Kind::Number, 0, 0},
        // Never another number.
        {"vi_VN", "2,5,5", Kind::Malformed, 0, 0},
        {"C", "2,5,5", Kind::Malformed, 0, 0},
        {"vi_VN", "2.5.5", Kind::Malformed, 0, 0},
        {"C", "2.5.5", Kind::Malformed, 0, 0},
        {"vi_VN", "1,650,000", Kind::Malformed, 0, 0},
        {"C", "1.650.000", Kind::Malformed, 0, 0},
        {"vi_VN", "1.65.000", Kind::Malformed, 0, 0},
        {"vi_VN", "0.125.000", Kind::Malformed, 0, 0},
        {"vi_VN", "1650.000.0", Kind::Malformed, 0, 0},
        {"vi_VN", "1,5.000", Kind::Malformed, 0, 0},
        {"C", "1.5,000", Kind::Malformed, 0, 0},
        {"vi_VN", "2.5,5", Kind::Malformed, 0, 0},
        {"vi_VN", ",", Kind::Malformed, 0, 0},
        {"vi_VN", "-", Kind::Malformed, 0, 0},
        {"vi_VN", "abc", Kind::NotANumber, 0, 0},
        {"C", "12a", Kind::NotANumber, 0, 0},
        {"vi_VN", "1 650", Kind::NotANumber, 0, 0},
        {"C", "   ", Kind::Empty, 0, 0},
        // Only 0-9 and the locale's own digits are digits, and no mark the
        // locale does not write is skipped.
        {"vi_VN", "10\u00b2", Kind::NotANumber, 0, 0},
        {"C", "10\u00b2", Kind::NotANumber, 0, 0},
        {"vi_VN", "\u2460\u2461", Kind::NotANumber, 0, 0},
        {"C", "\u2460\u2461", Kind::NotANumber, 0, 0},
        {"vi_VN", "1\u00a0650\u00a0000", Kind::NotANumber, 0, 0},
        {"C", "1\u00a0650\u00a0000", Kind::NotANumber, 0, 0},
        {"vi_VN", "5\u066b5", Kind::NotANumber, 0, 0},
        {"C", "5\u066b5", Kind::NotANumber, 0, 0},
        {"vi_VN", "1e6", Kind::NotANumber, 0, 0},
        {"vi_VN", "2tr", Kind::NotANumber, 0, 0},
        {"vi_VN", "5 tri\u1ec7u", Kind::NotANumber, 0, 0},
        // A locale that writes digits and marks of its own reads them.
        {"ar_EG", "\u0661\u066c\u0662\u0663\u0664\u066b\u0665", Kind::Number, 1234.5, 1},
        {"ar_EG", "12\u066b5", Kind::Number, 12.5, 1},
    };
    // Texts go through fromUtf8 because some rows hold non-Latin characters. Locale names are
    // plain ASCII, so fromLatin1 is enough for them.
    for (const auto &r : rows)
        QTest::addRow("%s %s", r.locale, r.text)
            << QString::fromLatin1(r.locale) << QString::fromUtf8(r.text) << r.kind << r.value << r.decimals;
}

// Reads the row's text with the row's locale and compares the kind. The number and its decimals
// are compared only for a Number reading.
void TstTypedNumber::reading()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(TypedNumber::Kind, kind);
    QFETCH(double, value);
    QFETCH(int, decimals);
    // The locale is built from the row and passed explicitly, so the result never depends on the
    // machine's default locale.
    const TypedNumber::Reading r = TypedNumber::read(text, QLocale(locale));
    // Kinds are compared as ints, so QCOMPARE needs no printer for the enum when it reports a
    // mismatch.
    QCOMPARE(int(r.kind), int(kind));
    if (kind == Kind::Number) {
        QCOMPARE(r.value, value);
        QCOMPARE(r.decimals, decimals);
    }
}

// A single thousands mark before exactly three digits, with no other mark,
// could as well be a decimal mark typed with a keypad or another machine's
// habit: 1.650 is 1650 or 1,65 on a Vietnamese machine, 1,650 on a C one.
void TstTypedNumber::ambiguousThousands_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ambiguous");
    // The rows show the rule. A single mark with exactly three digits after it and a non-zero
    // leading group is ambiguous ("1.650", "123.000"). It is not ambiguous with a second group
    // ("1.650.000"), with a decimal mark ("1.650,5"), with a leading zero ("0.650"), with four
    // digits ("1.6500"), or with the locale's own decimal mark ("1,650" on vi_VN).
    const struct
    {
        const char *locale, *text;
        bool ambiguous;
    } rows[] = {
        {"vi_VN", "1.650", true},      {"vi_VN", "-1.650", true},     {"vi_VN", "12.345", true},
        {"vi_VN", "123.000", true},    {"C", "1,650", true},          {"vi_VN", "1.650.000", false},
        {"vi_VN", "1.650,5", false},   {"vi_VN", "0.650", false},     {"vi_VN", "1.6500", false},
        {"vi_VN", "1,650", false},     {"C", "1.650", false},         {"C", "1,650,000", false},
        {"vi_VN", "1650", false},
    };
    for (const auto &r : rows)
        QTest::addRow("%s %s", r.locale, r.text) << QString::fromLatin1(r.locale) << QString::fromLatin1(r.text)
                                                 << r.ambiguous;
}

// Ambiguity is a flag on a successful reading, not a kind of its own, so every row must still read
// as a Number.
void TstTypedNumber::ambiguousThousands()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(bool, ambiguous);
    const TypedNumber::Reading r = TypedNumber::read(text, QLocale(locale));
    QCOMPARE(int(r.kind), int(Kind::Number));
    QCOMPARE(r.ambiguous, ambiguous);
}

// Each row is checked by refusal() with bounds 0 to 1,000,000 and the row's allowed decimals. An
// empty reason means the text is accepted.
void TstTypedNumber::refusal_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("why");
    // This Vietnamese tail is appended after the quoted text for the vi_VN malformed row. The C
    // row spells out its own message because its examples use C marks.
    const QString malformedVi = QStringLiteral(
        " không đọc được thành một số: chỉ có một dấu thập phân, và dấu phân cách hàng nghìn phải đứng trước đúng "
        "ba chữ số (viết như 1.650.000 hoặc 2,5).");
    // "1.650,5" has a decimal mark, so the thousands mark is not in doubt. 1650.5 lies inside the
    // bounds and has 1 decimal of the 2 allowed, so it is taken.
    QTest::newRow("taken") << "vi_VN" << "1.650,5" << 2 << QString();
    // One thousands mark: a thousands mark where only whole numbers go, a
    // question where decimals go.
    QTest::newRow("1.650 whole") << "vi_VN" << "1.650" << 0 << QString();
    QTest::newRow("1,650 whole C") << "C" << "1,650" << 0 << QString();
    // The second reading is written with the locale's decimal mark: on vi_VN "1.650" is offered as
    // 1650 or 1,65.
    QTest::newRow("1.650 decimal")
        << "vi_VN" << "1.650" << 2
        << QStringLiteral("\"1.650\" có hai cách đọc (1650 hoặc 1,65): xin viết rõ 1650 hoặc 1,65.");
    QTest::newRow("-12.300 decimal")
        << "vi_VN" << "-12.300" << 2
        << QStringLiteral("\"-12.300\" có hai cách đọc (-12300 hoặc -12,3): xin viết rõ -12300 hoặc -12,3.");
    // The alternative drops trailing zeros: "1.000" becomes 1, not 1,000.
    QTest::newRow("1.000 decimal")
        << "vi_VN" << "1.000" << 2
        << QStringLiteral("\"1.000\" có hai cách đọc (1000 hoặc 1): xin viết rõ 1000 hoặc 1.");
    QTest::newRow("1,650 decimal C")
        << "C" << "1,650" << 2
        << QStringLiteral("\"1,650\" có hai cách đọc (1650 hoặc 1.65): xin viết rõ 1650 hoặc 1.65.");
    // More digits than a double holds exactly.
    QTest::newRow("16 digits") << "C" << "9007199254740991" << 0
                               << QStringLiteral("\"9007199254740991\" có 16 chữ số: máy chỉ giữ đúng số có tối "
                                                 "đa 15 chữ số.");
    QTest::newRow("20 digits") << "vi_VN" << "99999999999999999999" << 2
                               << QStringLiteral("\"99999999999999999999\" có 20 chữ số: máy chỉ giữ đúng số có "
                                                 "tối đa 15 chữ số.");
    QTest::newRow("2^63") << "vi_VN" << "9223372036854775808" << 0
                          << QStringLiteral("\"9223372036854775808\" có 19 chữ số: máy chỉ giữ đúng số có tối "
                                            "đa 15 chữ số.");
    // The bound is written with the locale's grouping: "1,000,000" on C and "1.000.000" on vi_VN
    // (see the "above" row).
    QTest::newRow("15 digits") << "C" << "999999999999999" << 0
                               << QStringLiteral("\"999999999999999\" lớn hơn mức cao nhất ô này nhận (1,000,000).");
    // Fraction digits count too: 13 whole digits plus 3 decimals make 16.
    QTest::newRow("16 digits with a fraction")
        << "C" << "1234567890123.456" << 3
        << QStringLiteral("\"1234567890123.456\" có 16 chữ số: máy chỉ giữ đúng số có tối đa 15 chữ số.");
    // Leading zeros are not significant. The value 0.5 has one significant digit and one decimal,
    // so it is accepted.
    QTest::newRow("leading zeros do not count") << "C" << "0000000000000000.5" << 1 << QString();
    QTest::newRow("second decimal mark") << "vi_VN" << "2,5,5" << 2 << "\"2,5,5\"" + malformedVi;
    QTest::newRow("C example") << "C" << "2.5.5" << 2
                               << QStringLiteral("\"2.5.5\" không đọc được thành một số: chỉ có một dấu thập phân, và "
                                                 "dấu phân cách hàng nghìn phải đứng trước đúng ba chữ số (viết như "
                                                 "1,650,000 hoặc 2.5).");
    QTest::newRow("letters") << "vi_VN" << "abc" << 2 << QStringLiteral("\"abc\" không phải là một số.");
    // "2.5" on vi_VN reads as 2.5, since one digit after the mark cannot be thousands. It is then
    // refused because this field takes whole numbers only.
    QTest::newRow("not whole") << "vi_VN" << "2.5" << 0
                               << QStringLiteral("\"2.5\" không phải là số nguyên: ô này chỉ nhận số nguyên.");
    // "2,555" is 2.555, with 3 decimals where the field allows 2.
    QTest::newRow("too many decimals") << "vi_VN" << "2,555" << 2
                                       << QStringLiteral("\"2,555\" có quá nhiều chữ số sau dấu thập phân: ô này "
                                                         "nhận tối đa 2 chữ số.");
    QTest::newRow("above") << "vi_VN" << "1.650.000" << 0
                           << QStringLiteral("\"1.650.000\" lớn hơn mức cao nhất ô này nhận (1.000.000).");
    QTest::newRow("below") << "C" << "-1" << 0 << QStringLiteral("\"-1\" nhỏ hơn mức thấp nhất ô này nhận (0).");
    // A bound is written as the clerk writes it, without the field's zero decimals.
    QTest::newRow("below, decimals") << "vi_VN" << "-1" << 6
                                     << QStringLiteral("\"-1\" nhỏ hơn mức thấp nhất ô này nhận (0).");
    // Empty text gets its own message, with no quoted text.
    QTest::newRow("empty") << "C" << "" << 0 << QStringLiteral("Chưa nhập số.");
}

void TstTypedNumber::refusal()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(int, decimals);
    QFETCH(QString, why);
    const QLocale l(locale);
    // The reading is passed in next to the raw text, so the message can quote the text exactly as
    // typed.
    QCOMPARE(TypedNumber::refusal(text, TypedNumber::read(text, l), 0, 1000000, decimals, l), why);
}

// What a box or a grid shows (grouped or not, with its decimals) is read back
// as the same number.
void TstTypedNumber::shownNumbersReadBack()
{
    // Each locale is tried both with its grouping mark and without it, so the reader must take
    // back both forms of every value.
    for (const char *name : {"vi_VN", "C", "en_US", "fr_FR", "de_DE"}) {
        QLocale grouped(QString::fromLatin1(name));
        // Default options turn grouping on explicitly. The copy then turns it off, giving the
        // ungrouped form of the same locale.
        grouped.setNumberOptions(QLocale::DefaultNumberOptions);
        QLocale plain = grouped;
        plain.setNumberOptions(QLocale::OmitGroupSeparator);
        for (double v : {0.0, 2.5, 999.0, 1000.0, 1650000.0, 1650000.25, -1234567.5, 12.3456})
            for (const QLocale &l : {grouped, plain}) {
                // Writing with 'f' and 4 decimals keeps trailing zeros (2.5 becomes "2,5000" on
                // vi_VN). In a grouped form such as "1.000,0000" the following decimal mark
                // settles the thousands mark.
                const QString shown = l.toString(v, 'f', 4);
                const TypedNumber::Reading r = TypedNumber::read(shown, l);
                // The read value must equal the written double with ==. A failure message names
                // the locale and the text that was shown.
                QVERIFY2(r.kind == Kind::Number && r.value == v, qPrintable(QString::fromLatin1(name) + ' ' + shown));
            }
    }
}

// No application object is created, since only pure functions run.
QTEST_APPLESS_MAIN(TstTypedNumber)
#include "tst_typednumber.moc"
