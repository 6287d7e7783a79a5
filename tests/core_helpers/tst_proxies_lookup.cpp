// Display proxies, row lookups and header-state memory.
#include "chitietthanhtoanproxy.h"
#include "custombangbaogiachitietdongthungproxy.h"
#include "customproxymodel.h"
#include "cutomhosobaogiaproxy.h"
#include "headerstate.h"
#include "modellookup.h"
#include "localerun.h"
#include "testdb.h"

#include <QBrush>
#include <QHeaderView>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlError>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <cmath>

// One column per test value, two rows; the source value is returned as it
// is for the display and edit roles (null values of a type included).
class ValueModel : public QAbstractTableModel
{
public:
    // One inner vector per row. columnCount takes the width of the first row, so every row must be
    // at least that wide.
    QVector<QVector<QVariant>> rows;
    // A flat table: a valid parent has no children.
    int rowCount(const QModelIndex &p = QModelIndex()) const override { return p.isValid() ? 0 : rows.size(); }
    int columnCount(const QModelIndex &p = QModelIndex()) const override
    {
        // With no rows there are no columns, so an empty model never indexes rows.first().
        return p.isValid() || rows.isEmpty() ? 0 : rows.first().size();
    }
    // Only the display and edit roles answer. Every other role is invalid, so the proxy's own
    // roles are what a test sees.
    QVariant data(const QModelIndex &i, int role) const override
    {
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return rows.at(i.row()).at(i.column());
        return QVariant();
    }
};

class TstProxiesLookup : public QObject
{
    Q_OBJECT
private slots:
    void customDisplay_data();
    void customDisplay();
    void customRoles();
    void customDisplayMatchesConversion();
    void moneyColumnsWhole_data();
    void moneyColumnsWhole();
    void hoSoBaoGia();
    void rowColourProxies();
    void findByText();
    void findByValue();
    void headerState();
};

// The background the proxies give odd rows. Even rows are white.
static const QColor shade(241, 241, 241);

void TstProxiesLookup::customDisplay_data()
{
    QTest::addColumn<QVariant>("source");
    QTest::addColumn<bool>("raw");
    QTest::addColumn<QVariant>("expected");
    // Text made only of digits is shown as a grouped number with its leading zeros dropped, unless
    // the column is raw.
    QTest::newRow("digits text") << QVariant("001234") << false << QVariant("1,234");
    QTest::newRow("digits text raw") << QVariant("001234") << true << QVariant("001234");
    QTest::newRow("007") << QVariant("007") << false << QVariant("7");
    QTest::newRow("007 raw") << QVariant("007") << true << QVariant("007");
    QTest::newRow("int year") << QVariant(2017) << false << QVariant("2,017");
    // A raw column returns the source value itself, type included, not a formatted text.
    QTest::newRow("int year raw") << QVariant(2017) << true << QVariant(2017);
    QTest::newRow("fraction") << QVariant(2500000.4) << false << QVariant("2,500,000.4");
    QTest::newRow("negative") << QVariant(-1500) << false << QVariant("-1,500");
    QTest::newRow("zero") << QVariant(0) << false << QVariant("0");
    QTest::newRow("bool") << QVariant(true) << false << QVariant("1");
    QTest::newRow("bool raw") << QVariant(true) << true << QVariant(true);
    QTest::newRow("text") << QVariant("Thùng kín") << false << QVariant("Thùng kín");
    // Grouped by the server (FORMAT(x, 0)): grouped again as the machine groups.
    QTest::newRow("own separator") << QVariant("1,234") << false << QVariant("1,234");
    QTest::newRow("server grouped") << QVariant("-7,650,000") << false << QVariant("-7,650,000");
    QTest::newRow("server grouped raw") << QVariant("7,650,000") << true << QVariant("7,650,000");
    QTest::newRow("not server grouped") << QVariant("1,5") << false << QVariant("1,5");
    QTest::newRow("not server grouped either") << QVariant("1234,567") << false << QVariant("1234,567");
    QTest::newRow("date") << QVariant(QDate(2017, 6, 5)) << false << QVariant(QDate(2017, 6, 5));
    // A null int or text stays null, but a null double shows "0".
    QTest::newRow("null int") << QVariant(QVariant::Int) << false << QVariant(QVariant::Int);
    QTest::newRow("null text") << QVariant(QVariant::String) << false << QVariant(QVariant::String);
    QTest::newRow("null double") << QVariant(QVariant::Double) << false << QVariant("0");
    // Every kind of value a list may hold, with the text it must show.
    QTest::newRow("int max") << QVariant(2147483647) << false << QVariant("2,147,483,647");
    QTest::newRow("int min") << QVariant(int(-2147483647 - 1)) << false << QVariant("-2,147,483,648");
    QTest::newRow("uint") << QVariant(4000000000u) << false << QVariant("4,000,000,000");
    QTest::newRow("longlong") << QVariant(qlonglong(1234567890123)) << false << QVariant("1,234,567,890,123");
    QTest::newRow("ulonglong") << QVariant(qulonglong(999)) << false << QVariant("999");
    QTest::newRow("2^53") << QVariant(qlonglong(9007199254740992)) << false << QVariant("9,007,199,254,740,992");
    // Past 2^53 a whole number is formatted through a double, so 9007199254740993 shows as …992.
    QTest::newRow("beyond 2^53 rounds as a double")
        << QVariant(qlonglong(9007199254740993)) << false << QVariant("9,007,199,254,740,992");
    QTest::newRow("-(2^53+1)") << QVariant(qlonglong(-9007199254740993)) << false
                               << QVariant("-9,007,199,254,740,992");
    // The 64-bit maximum becomes 2^64 as a double, hence …616 rather than …615.
    QTest::newRow("ulonglong max") << QVariant(qulonglong(18446744073709551615ull)) << false
                                   << QVariant("18,446,744,073,709,551,616");
    QTest::newRow("null longlong") << QVariant(QVariant::LongLong) << false << QVariant(QVariant::LongLong);
    QTest::newRow("null bool") << QVariant(QVariant::Bool) << false << QVariant(QVariant::Bool);
    QTest::newRow("bool false") << QVariant(false) << false << QVariant("0");
    QTest::newRow("double 0.5") << QVariant(0.5) << false << QVariant("0.5");
    QTest::newRow("double 1.5") << QVariant(1.5) << false << QVariant("1.5");
    QTest::newRow("double 2.5") << QVariant(2.5) << false << QVariant("2.5");
    QTest::newRow("double -2.5") << QVariant(-2.5) << false << QVariant("-2.5");
    QTest::newRow("double 1234.49") << QVariant(1234.49) << false << QVariant("1,234.49");
    // Not a whole number. 'f' with 6 decimals gives "0.500000", and the trailing zeros are trimmed
    // to "0.5".
    QTest::newRow("double just below a half") << QVariant(0.49999999999999994) << false << QVariant("0.5");
    QTest::newRow("double -0.4") << QVariant(-0.4) << false << QVariant("-0.4");
    // Six decimals give "-0.000000", trimmed to "-0", and a negative zero is shown as "0".
    QTest::newRow("double -0.0000001") << QVariant(-0.0000001) << false << QVariant("0");
    QTest::newRow("double 1/3") << QVariant(1.0 / 3) << false << QVariant("0.333333");
    QTest::newRow("double 0.1 + 0.2") << QVariant(0.1 + 0.2) << false << QVariant("0.3");
    // Twelve integer digits leave 15-12 = 3 decimals.
    QTest::newRow("double 123456789012.34567") << QVariant(123456789012.34567) << false
                                                << QVariant("123,456,789,012.346");
    QTest::newRow("double -0.0") << QVariant(-0.0) << false << QVariant("0");
    // Sixteen integer digits leave no decimals, so the value is rounded to a whole number.
    QTest::newRow("double 2^53 - 0.5") << QVariant(4503599627370495.5) << false
                                       << QVariant("4,503,599,627,370,496");
    QTest::newRow("double 1e20") << QVariant(1e20) << false << QVariant("100,000,000,000,000,000,000");
    QTest::newRow("double -1e16") << QVariant(-1e16) << false << QVariant("-10,000,000,000,000,000");
    QTest::newRow("float") << QVariant(2.5f) << false << QVariant("2.5");
    QTest::newRow("float tenth") << QVariant(0.1f) << false << QVariant("0.1");
    QTest::newRow("double NaN") << QVariant(qQNaN()) << false << QVariant("nan");
    QTest::newRow("double Inf") << QVariant(qInf()) << false << QVariant("inf");
    QTest::newRow("double -Inf") << QVariant(-qInf()) << false << QVariant("-inf");
    // A text is not a double, so it follows the money rule and is shown whole, as are -0.5 and the
    // U+2212 minus below.
    QTest::newRow("text 12.5") << QVariant("12.5") << false << QVariant("13");
    QTest::newRow("text -0.5") << QVariant("-0.5") << false << QVariant("-1");
    QTest::newRow("text with spaces") << QVariant(" 42 ") << false << QVariant("42");
    QTest::newRow("text exponent") << QVariant("1e3") << false << QVariant("1,000");
    QTest::newRow("text NaN") << QVariant("NaN") << false << QVariant("nan");
    QTest::newRow("text Inf") << QVariant("Inf") << false << QVariant("inf");
    QTest::newRow("text -inf") << QVariant("-inf") << false << QVariant("-inf");
    QTest::newRow("text minus sign") << QVariant(QStringLiteral("\u22122500.5")) << false << QVariant("-2,501");
    QTest::newRow("text code") << QVariant("VT000123") << false << QVariant("VT000123");
    QTest::newRow("text phone") << QVariant("0912 345 678") << false << QVariant("0912 345 678");
    QTest::newRow("text fine") << QVariant("fine") << false << QVariant("fine");
    QTest::newRow("text empty") << QVariant("") << false << QVariant("");
    QTest::newRow("date time") << QVariant(QDateTime(QDate(2017, 6, 5), QTime(8, 30))) << false
                               << QVariant(QDateTime(QDate(2017, 6, 5), QTime(8, 30)));
    QTest::newRow("time") << QVariant(QTime(8, 30)) << false << QVariant(QTime(8, 30));
    QTest::newRow("invalid") << QVariant() << false << QVariant();
}

void TstProxiesLookup::customDisplay()
{
    QFETCH(QVariant, source);
    QFETCH(bool, raw);
    QFETCH(QVariant, expected);
    ValueModel src;
    src.rows = {{QVariant("x"), source}};
    CustomProxyModel proxy;
    if (raw)
        proxy.rawColumns->insert(1, true);
    proxy.setSourceModel(&src);
    // The rows write the groups and the decimal mark as a bare (C) machine
    // does; the proxy writes them as the machine it runs on (dots for the
    // groups and a comma for the decimals on the firm's Vietnamese ones).
    static const QRegularExpression grouped(QStringLiteral("^-?[0-9]{1,3}(,[0-9]{3})*(\\.[0-9]+)?$"));
    // Only expected texts shaped like C-grouped numbers are rewritten. Texts such as "Thùng kín"
    // or "1,5" stay as written.
    if (expected.userType() == QMetaType::QString && !raw && grouped.match(expected.toString()).hasMatch()) {
        QString text = expected.toString();
        // Both marks are swapped in one pass, so on vi_VN "1,234.5" becomes "1.234,5" without
        // turning the new dots back into commas.
        for (QChar &ch : text)
            ch = ch == QLatin1Char(',') ? QLocale().groupSeparator()
                 : ch == QLatin1Char('.') ? QLocale().decimalPoint() : ch;
        expected = text;
    }
    const QVariant shown = proxy.index(0, 1).data(Qt::DisplayRole);
    QCOMPARE(shown, expected);
    // The value comparison alone may not tell a null from a zero, so nullness is checked on its
    // own.
    QCOMPARE(shown.isNull(), expected.isNull());
    // Editors start from the unformatted value.
    const QVariant edit = proxy.index(0, 1).data(Qt::EditRole);
    // NaN never equals itself, so it is checked by type and isNaN.
    if (source.type() == QVariant::Double && qIsNaN(source.toDouble()))
        QVERIFY(edit.type() == QVariant::Double && qIsNaN(edit.toDouble()));
    else
        QCOMPARE(edit, source);
}

void TstProxiesLookup::customRoles()
{
    QStandardItemModel src(3, 3);
    CustomProxyModel proxy;
    // Column 0 has no entry and must show the default of 0x80.
    proxy.columnAlignment->insert(1, 0x82);
    proxy.columnAlignment->insert(2, 0x84);
    proxy.setSourceModel(&src);
    QCOMPARE(proxy.index(0, 0).data(Qt::TextAlignmentRole), QVariant(0x80));
    QCOMPARE(proxy.index(0, 1).data(Qt::TextAlignmentRole), QVariant(0x82));
    QCOMPARE(proxy.index(2, 2).data(Qt::TextAlignmentRole), QVariant(0x84));
    // Row shading is checked down the first column for three rows: white, shade, white.
    const QColor expected[3] = {Qt::white, shade, Qt::white};
    for (int r = 0; r < 3; ++r) {
        const QBrush b = proxy.index(r, 0).data(Qt::BackgroundRole).value<QBrush>();
        QCOMPARE(b.style(), Qt::SolidPattern);
        QCOMPARE(b.color(), expected[r]);
    }
    // Other roles and edits pass through.
    src.setData(src.index(1, 1), "ghi chú", Qt::ToolTipRole);
    QCOMPARE(proxy.index(1, 1).data(Qt::ToolTipRole), QVariant("ghi chú"));
    // An edit through the proxy reaches the source, and the display shows it in the locale's form.
    QVERIFY(proxy.setData(proxy.index(1, 1), 12.5));
    QCOMPARE(src.index(1, 1).data(Qt::EditRole), QVariant(12.5));
    QCOMPARE(proxy.index(1, 1).data(), QVariant(QLocale().toString(12.5)));
}

// The display rule as Qt's conversion and the machine's locale define it; the
// proxy's shortcuts must give exactly this for every value. A whole number
// the server grouped with commas is grouped again as the locale groups.
static QVariant referenceDisplay(const QVariant &value)
{
    QLocale locale;
    // Grouping is forced on, whatever the locale's options.
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    // At least one comma group is required, so "1,5" and "1234,567" fall through to plain
    // conversion.
    static const QRegularExpression server(QStringLiteral("^-?[0-9]{1,3}(,[0-9]{3})+$"));
    // With at most 15 digits the text fits a long long exactly and is regrouped from it.
    if (value.userType() == QMetaType::QString && server.match(value.toString()).hasMatch()
        && value.toString().count(QRegularExpression(QStringLiteral("[0-9]"))) <= 15)
        return locale.toString(value.toString().remove(QLatin1Char(',')).toLongLong());
    QVariant number = value;
    // A value with no double form, such as a date or "fine", is shown unchanged.
    if (!number.convert(QVariant::Double))
        return value;
    // Zero decimals, so -0.4 gives "-0", which is then shown as "0".
    QString text = locale.toString(number.toDouble(), 'f', 0);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

// A value of a column that is not money: a double or float with a fraction
// shows it, grouped, to the sixth decimal (fewer past fifteen digits in all),
// trailing zeros left out; every other value as money.
static QVariant referenceNumber(const QVariant &value)
{
    // Only doubles and floats may show a fraction. Every other type follows the money rule.
    if (value.userType() != QMetaType::Double && value.userType() != QMetaType::Float)
        return referenceDisplay(value);
    const double v = value.toDouble();
    // Null, NaN, infinite and whole values follow the money rule.
    if (value.isNull() || !std::isfinite(v) || v == std::floor(v))
        return referenceDisplay(value);
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    int whole = 1;
    // Counts the integer digits. For 1234.49, p reaches 10000 with whole=4, which leaves qBound(0,
    // 11, 6) = 6 decimals, trimmed to "1,234.49". The bound of 400 stops the loop for huge values.
    for (double p = 10; std::fabs(v) >= p && whole < 400; p *= 10)
        ++whole;
    QString text = locale.toString(v, 'f', qBound(0, 15 - whole, 6));
    if (text.contains(locale.decimalPoint())) {
        while (text.endsWith(locale.zeroDigit()))
            text.chop(1);
        if (text.endsWith(locale.decimalPoint()))
            text.chop(1);
    }
    // A trimmed negative zero, such as "-0", is shown as "0".
    return text == QString(locale.negativeSign()) + locale.zeroDigit() ? QString(locale.zeroDigit()) : text;
}

void TstProxiesLookup::customDisplayMatchesConversion()
{
    CustomProxyModel proxy;
    QVector<QVariant> values;
    // Doubles around halves, group boundaries and the exact-integer limit.
    const double bases[] = {0, 1, 999, 1000, 999999, 1e6, 123456789, 4503599627370496.0, 9007199254740992.0,
                            1e17, 1e300, 5e-324};
    for (double b : bases) {
        for (double off : {-1.0, -0.5, -0.25, 0.0, 0.25, 0.5, 1.0}) {
            // Each value, its negation, and its neighbouring doubles toward zero and upward.
            for (double v : {b + off, -(b + off), std::nextafter(b + off, 0.0), std::nextafter(b + off, 1e308)}) {
                // The same number as a double, a float and a 17-digit text.
                values << v << float(v) << QString::number(v, 'g', 17);
                // Integer forms are added only where the value fits 64 bits. The int form is
                // clamped to ±2e9.
                if (std::fabs(v) < 9.2e18)
                    values << qlonglong(v) << qulonglong(std::fabs(v)) << int(qBound(-2e9, v, 2e9));
            }
        }
    }
    quint32 seed = 12345;
    for (int i = 0; i < 20000; ++i) {
        // A fixed seed, so the same 20000 values are checked on every run.
        seed = seed * 1664525u + 1013904223u;
        // The scale runs from 10^-8 to 10^15 as i%24 cycles.
        const double v = (double(seed) - 2147483648.0) * std::pow(10.0, (i % 24) - 8);
        values << v << qlonglong(seed) * qlonglong(seed % 977 + 1) * (i % 2 ? 1 : -1);
    }
    // Every character of the basic plane alone and around digits: whatever
    // can make a text read as a number must not be skipped by the shortcut.
    for (uint c = 1; c < 0x10000; ++c) {
        if (QChar::isSurrogate(c))
            continue;
        const QString ch = QString(QChar(ushort(c)));
        values << ch << QString(QLatin1String("1") + ch) << QString(ch + QLatin1String("2"))
               << QString(QLatin1String("3") + ch + QLatin1String("4"));
    }
    for (const char *t : {"nan", "NAN", "+inf", "infinity", "-Infinity", "1,5", "1.5e", ".5", "5.", "+", "-",
                          "0x10", "1e400", "-1e400", "1e-400", "\t7\n", "1 000", "00", "-00012", "1,234",
                          "-1,234,567", "999,999,999,999,999", "1,000,000,000,000,000", "1,23", "1,2345", ",123",
                          "1,234,", "1,,234", "--1,234", "+1,234", "0,000", "12,345.5", " 1,234"})
        values << QString::fromLatin1(t) << QByteArray(t);
    // Types outside the number and text paths, and nulls of several types.
    values << QVariant(QChar('7')) << QVariant(QVariant::Double) << QVariant(QVariant::String) << QVariant(QVariant::Int)
           << QVariant(QVariant::ByteArray) << QVariant(QVariant::Date) << QVariant(short(-7)) << QVariant(ushort(7))
           << QVariant::fromValue(long(-9007199254740993LL)) << QVariant::fromValue(12345678901234567ul)
           << QVariant(QUuid()) << QVariant(QStringList{"1"}) << QVariant(QVariantList{1});
    // All values in one row, one column each.
    ValueModel src;
    src.rows = {values};
    proxy.setSourceModel(&src);
    // One proxy column per value, all in a single row.
    QCOMPARE(proxy.columnCount(), values.size());
    // The money rule (MoneyDelegate, the totals) for every value; the proxy's
    // rule for a column that is not money.
    int checked = 0;
    for (const QVariant &v : values) {
        const QVariant money = referenceDisplay(v);
        // displayValue is called directly and must match the money rule for every value, not only
        // for money columns.
        const QVariant asMoney = CustomProxyModel::displayValue(v);
        const QVariant number = referenceNumber(v);
        const QVariant shown = proxy.index(0, checked).data(Qt::DisplayRole);
        // Each pair must agree in value, type and nullness.
        for (const auto &pair : {qMakePair(asMoney, money), qMakePair(shown, number)})
            if (pair.first != pair.second || pair.first.userType() != pair.second.userType()
                || pair.first.isNull() != pair.second.isNull())
                QFAIL(qPrintable(QStringLiteral("%1 (%2): shown %3, expected %4")
                                     .arg(v.toString(), QLatin1String(v.typeName()), pair.first.toString(),
                                          pair.second.toString())));
        ++checked;
    }
    // The character loop alone adds (65535-2048)*4 = 253948 values, so a lower count means values
    // were lost.
    QVERIFY(checked > 250000);
}

void TstProxiesLookup::moneyColumnsWhole_data()
{
    QTest::addColumn<QByteArray>("lang");
    QTest::newRow("C") << QByteArray("C.UTF-8");
    QTest::newRow("vi_VN") << QByteArray("vi_VN.UTF-8");
}

// Over a list read from the database, the proxy shows the money columns whole
// (the parts catalogue's sale price and the lines' cost are DOUBLE columns)
// and every other number with its fraction: a quantity of 2,5 beside an
// amount of 4.125.000, not 3.
void TstProxiesLookup::moneyColumnsWhole()
{
    QFETCH(QByteArray, lang);
    TORVO_UNDER_LOCALE(lang);
    TESTDB_REQUIRE();
    TestDb::open();
    const bool vi = lang.startsWith("vi");
    QSqlQueryModel m;
    // DON_GIA_BAN, GIA_VON and THANH_TIEN are the money columns. The other three keep their
    // fractions.
    m.setQuery(QStringLiteral("SELECT CAST(2.5 AS DOUBLE) AS SO_LUONG, CAST(1650000.4 AS DOUBLE) AS DON_GIA_BAN, "
                              "CAST(83332.5 AS DOUBLE) AS GIA_VON, CAST(4125000 AS SIGNED) AS THANH_TIEN, "
                              "CAST(12.5 AS DOUBLE) AS TI_LE, CAST(1650000.25 AS DOUBLE) AS SL_TON"));
    QVERIFY2(!m.lastError().isValid(), qPrintable(m.lastError().text()));
    CustomProxyModel proxy;
    proxy.setSourceModel(&m);
    // GIA_VON 83332.5 shows whole as 83,333, while SL_TON keeps .25.
    const QStringList shown = {vi ? "2,5" : "2.5",     vi ? "1.650.000" : "1,650,000", vi ? "83.333" : "83,333",
                               vi ? "4.125.000" : "4,125,000", vi ? "12,5" : "12.5",
                               vi ? "1.650.000,25" : "1,650,000.25"};
    for (int c = 0; c < shown.size(); ++c)
        QCOMPARE(proxy.index(0, c).data().toString(), shown.at(c));
    // A new statement with other columns: found again.
    m.setQuery(QStringLiteral("SELECT CAST(83332.5 AS DOUBLE) AS TI_LE, CAST(2.5 AS DOUBLE) AS GIA_VON"));
    QCOMPARE(proxy.index(0, 0).data().toString(), QString(vi ? "83.332,5" : "83,332.5"));
    QCOMPARE(proxy.index(0, 1).data().toString(), QStringLiteral("3"));
}

void TstProxiesLookup::hoSoBaoGia()
{
    QStandardItemModel src(3, 4);
    src.setData(src.index(0, 3), 1234567);
    CutomHoSoBaoGiaProxy proxy;
    proxy.setSourceModel(&src);
    // Column 2 gets 0x01 and every other column 0x84.
    for (int c = 0; c < 4; ++c)
        QCOMPARE(proxy.index(0, c).data(Qt::TextAlignmentRole), QVariant(c == 2 ? 0x01 : 0x84));
    // The value passes through as the int itself, not as grouped text.
    QCOMPARE(proxy.index(0, 3).data(), QVariant(1234567));
    const QColor expected[3] = {Qt::white, shade, Qt::white};
    for (int r = 0; r < 3; ++r)
        QCOMPARE(proxy.index(r, 1).data(Qt::BackgroundRole).value<QBrush>().color(), expected[r]);
}

void TstProxiesLookup::rowColourProxies()
{
    ValueModel src;
    // Row 0 alone has true in column 7. Row 1 alone has different texts in columns 1 and 5. Row 2
    // pairs the int 5 with the text "5" and has a null bool, and both proxies leave it white.
    src.rows = {
        {0, "A", 0, 0, 0, "A", 0, true},
        {1, "A", 0, 0, 0, "B", 0, false},
        {2, 5, 0, 0, 0, "5", 0, QVariant(QVariant::Bool)},
    };
    ChiTietThanhToanProxy pay;
    pay.setSourceModel(&src);
    const QColor payColours[3] = {QColor(204, 153, 255), Qt::white, Qt::white};
    CustomBangBaoGiaChiTietDongThungProxy body;
    body.setSourceModel(&src);
    const QColor bodyColours[3] = {Qt::white, QColor(76, 194, 255), Qt::white};
    for (int r = 0; r < 3; ++r) {
        // Columns 0 and 4 check that the colour covers the whole row, not one cell.
        for (int c : {0, 4}) {
            const QBrush p = pay.index(r, c).data(Qt::BackgroundRole).value<QBrush>();
            QCOMPARE(p.style(), Qt::SolidPattern);
            QCOMPARE(p.color(), payColours[r]);
            QCOMPARE(body.index(r, c).data(Qt::BackgroundRole).value<QBrush>().color(), bodyColours[r]);
        }
        // Both proxies pass display values through unchanged.
        QCOMPARE(pay.index(r, 1).data(), src.index(r, 1).data());
        QCOMPARE(body.index(r, 1).data(), src.index(r, 1).data());
    }
}

void TstProxiesLookup::findByText()
{
    QStandardItemModel m;
    // An empty model finds nothing.
    QCOMPARE(findRowByText(&m, "a", 0), -1);
    for (const char *t : {"Hà Nội", "Huế", "Hà Nội", "huế"})
        m.appendRow(new QStandardItem(QString::fromUtf8(t)));
    // The first match wins, and the match is exact and case-sensitive: "huế" is found at row 3,
    // not row 1, and "HUẾ" is not found at all.
    QCOMPARE(findRowByText(&m, QString::fromUtf8("Hà Nội"), 0), 0);
    QCOMPARE(findRowByText(&m, QString::fromUtf8("huế"), 0), 3);
    QCOMPARE(findRowByText(&m, QString::fromUtf8("HUẾ"), 0), -1);
    // Column 4 does not exist, so every row reads as empty and row 0 matches an empty search.
    QCOMPARE(findRowByText(&m, QString(), 4), 0);   // missing column reads empty
    // A null model finds nothing.
    QCOMPARE(findRowByText(nullptr, "x", 0), -1);
}

void TstProxiesLookup::findByValue()
{
    TESTDB_REQUIRE();
    TestDb::open();
    QSqlQueryModel m;
    m.setQuery("SELECT '3' AS MA, 'x' AS TEN UNION ALL SELECT '7', 'y' UNION ALL SELECT '7', 'z'");
    QCOMPARE(m.rowCount(), 3);
    // MA holds text. The int 7 matches the text '7', and the first match, row 1, wins.
    QCOMPARE(findRowByValue(&m, 7, "MA"), 1);
    QCOMPARE(findRowByValue(&m, QString("3"), "MA"), 0);
    QCOMPARE(findRowByValue(&m, 9, "MA"), -1);
    QCOMPARE(findRowByValue(&m, 7, "KHONG_CO"), -1);
    // A missing column reads as an invalid value, so an invalid search matches row 0.
    QCOMPARE(findRowByValue(&m, QVariant(), "KHONG_CO"), 0);
    // Rows beyond the first fetch are searched too.
    m.setQuery("SELECT seq AS N FROM seq_1_to_1000");
    if (m.lastError().isValid())
        QSKIP("sequence engine not available");
    QCOMPARE(findRowByValue(&m, 900, "N"), 899);
}

void TstProxiesLookup::headerState()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Settings go to a fresh temporary directory, so the test reads and writes only its own store.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    QStandardItemModel m(2, 3);

    QTableView before;
    before.setModel(&m);
    before.horizontalHeader()->resizeSection(1, 77);
    const QByteArray untouched = before.horizontalHeader()->saveState();
    // With nothing saved yet, restoring leaves the header exactly as it was.
    restoreHeaderState(&before, HeaderKeys::BaoGiaGeo, HeaderKeys::BaoGiaState);
    QCOMPARE(before.horizontalHeader()->saveState(), untouched);

    {
        // The view is destroyed before the store is read, so only what saveHeaderState wrote
        // remains.
        QTableView view;
        view.setModel(&m);
        view.horizontalHeader()->resizeSection(1, 137);
        view.horizontalHeader()->moveSection(0, 2);
        saveHeaderState(&view, HeaderKeys::BaoGiaGeo, HeaderKeys::BaoGiaState);
    }
    // Geometry and state are stored under two separate keys.
    QSettings store("Torvo", "Torvo");
    QVERIFY(store.contains("TB_BG_GEOSTATE"));
    QVERIFY(store.contains("F_BG"));

    QTableView later;
    later.setModel(&m);
    restoreHeaderState(&later, HeaderKeys::BaoGiaGeo, HeaderKeys::BaoGiaState);
    // A fresh view gets both the section width and the moved order back: logical section 0 now
    // sits at visual position 2.
    QCOMPARE(later.horizontalHeader()->sectionSize(1), 137);
    QCOMPARE(later.horizontalHeader()->visualIndex(0), 2);
}

QTEST_MAIN(TstProxiesLookup)
#include "tst_proxies_lookup.moc"
