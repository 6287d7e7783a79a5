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
    void refusal_data();
    void refusal();
    void shownNumbersReadBack();
};

void TstTypedNumber::reading_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<TypedNumber::Kind>("kind");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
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
    };
    for (const auto &r : rows)
        QTest::addRow("%s %s", r.locale, r.text)
            << QString::fromLatin1(r.locale) << QString::fromUtf8(r.text) << r.kind << r.value << r.decimals;
}

void TstTypedNumber::reading()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(TypedNumber::Kind, kind);
    QFETCH(double, value);
    QFETCH(int, decimals);
    const TypedNumber::Reading r = TypedNumber::read(text, QLocale(locale));
    QCOMPARE(int(r.kind), int(kind));
    if (kind == Kind::Number) {
        QCOMPARE(r.value, value);
        QCOMPARE(r.decimals, decimals);
    }
}

void TstTypedNumber::refusal_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("why");
    const QString malformedVi = QStringLiteral(
        " không đọc được thành một số: chỉ có một dấu thập phân, và dấu phân cách hàng nghìn phải đứng trước đúng "
        "ba chữ số (viết như 1.650.000 hoặc 2,5).");
    QTest::newRow("taken") << "vi_VN" << "1.650" << 2 << QString();
    QTest::newRow("second decimal mark") << "vi_VN" << "2,5,5" << 2 << "\"2,5,5\"" + malformedVi;
    QTest::newRow("C example") << "C" << "2.5.5" << 2
                               << QStringLiteral("\"2.5.5\" không đọc được thành một số: chỉ có một dấu thập phân, và "
                                                 "dấu phân cách hàng nghìn phải đứng trước đúng ba chữ số (viết như "
                                                 "1,650,000 hoặc 2.5).");
    QTest::newRow("letters") << "vi_VN" << "abc" << 2 << QStringLiteral("\"abc\" không phải là một số.");
    QTest::newRow("not whole") << "vi_VN" << "2.5" << 0
                               << QStringLiteral("\"2.5\" không phải là số nguyên: ô này chỉ nhận số nguyên.");
    QTest::newRow("too many decimals") << "vi_VN" << "2,555" << 2
                                       << QStringLiteral("\"2,555\" có quá nhiều chữ số sau dấu thập phân: ô này "
                                                         "nhận tối đa 2 chữ số.");
    QTest::newRow("above") << "vi_VN" << "1.650.000" << 0
                           << QStringLiteral("\"1.650.000\" lớn hơn mức cao nhất ô này nhận (1.000.000).");
    QTest::newRow("below") << "C" << "-1" << 0 << QStringLiteral("\"-1\" nhỏ hơn mức thấp nhất ô này nhận (0).");
    QTest::newRow("empty") << "C" << "" << 0 << QStringLiteral("Chưa nhập số.");
}

void TstTypedNumber::refusal()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(int, decimals);
    QFETCH(QString, why);
    const QLocale l(locale);
    QCOMPARE(TypedNumber::refusal(text, TypedNumber::read(text, l), 0, 1000000, decimals, l), why);
}

// What a box or a grid shows (grouped or not, with its decimals) is read back
// as the same number.
void TstTypedNumber::shownNumbersReadBack()
{
    for (const char *name : {"vi_VN", "C", "en_US", "fr_FR", "de_DE"}) {
        QLocale grouped(QString::fromLatin1(name));
        grouped.setNumberOptions(QLocale::DefaultNumberOptions);
        QLocale plain = grouped;
        plain.setNumberOptions(QLocale::OmitGroupSeparator);
        for (double v : {0.0, 2.5, 999.0, 1000.0, 1650000.0, 1650000.25, -1234567.5, 12.3456})
            for (const QLocale &l : {grouped, plain}) {
                const QString shown = l.toString(v, 'f', 4);
                const TypedNumber::Reading r = TypedNumber::read(shown, l);
                QVERIFY2(r.kind == Kind::Number && r.value == v, qPrintable(QString::fromLatin1(name) + ' ' + shown));
            }
    }
}

QTEST_APPLESS_MAIN(TstTypedNumber)
#include "tst_typednumber.moc"
