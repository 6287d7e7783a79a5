// How grids show dates, numbers and money, on a bare machine and on the
// firm's Vietnamese ones: dd/MM/yyyy in every item view once the start-up has
// run, numbers shown and read in the machine's locale, money grouped in the
// machine's locale and right-aligned in the columns given to showMoneyColumns.
#include "customproxymodel.h"
#include "gridformat.h"
#include "localerun.h"

#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QItemDelegate>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

#include <functional>

namespace {

// A table view whose options for painting a cell can be asked for.
class GridView : public QTableView
{
public:
    using QTableView::viewOptions;
};

// The option a delegate prepares for painting a cell (its protected
// initStyleOption, reached through a class that may name it).
struct DelegateOption : QStyledItemDelegate {
    static void prepare(QStyledItemDelegate *delegate, QStyleOptionViewItem *option, const QModelIndex &index)
    {
        (delegate->*(&DelegateOption::initStyleOption))(option, index);
    }
};

// What the view paints for a cell: the option the cell's delegate prepares
// from the view's options.
QStyleOptionViewItem paintedCell(GridView &view, int row, int column)
{
    const QModelIndex index = view.model()->index(row, column);
    QStyleOptionViewItem option = view.viewOptions();
    auto *delegate = qobject_cast<QStyledItemDelegate *>(view.itemDelegate(index));
    if (delegate)
        DelegateOption::prepare(delegate, &option, index);
    return option;
}

QString paintedText(GridView &view, int row, int column)
{
    return paintedCell(view, row, column).text;
}

Qt::Alignment paintedAlignment(GridView &view, int row, int column)
{
    return paintedCell(view, row, column).displayAlignment;
}

} // namespace

class TstGridFormat : public QObject
{
    Q_OBJECT

private slots:
    void everyGridDatesDayMonthYearNumbersInTheLocale_data();
    void everyGridDatesDayMonthYearNumbersInTheLocale();
    void numbersWithoutExponent_data();
    void numbersWithoutExponent();
    void moneyGroupedAndRightAligned_data();
    void moneyGroupedAndRightAligned();
    void datesKeptAsText_data();
    void datesKeptAsText();
};

void TstGridFormat::everyGridDatesDayMonthYearNumbersInTheLocale_data()
{
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<QString>("twoAndAHalf"); // 2.5 as the locale writes it
    QTest::addColumn<QString>("number");      // 1234.5 as a grid shows it
    QTest::newRow("C.UTF-8") << QByteArray("C.UTF-8") << QStringLiteral("2.5") << QStringLiteral("1,234.5");
    QTest::newRow("vi_VN.UTF-8") << QByteArray("vi_VN.UTF-8") << QStringLiteral("2,5") << QStringLiteral("1.234,5");
}

void TstGridFormat::everyGridDatesDayMonthYearNumbersInTheLocale()
{
    QFETCH(QByteArray, lang);
    QFETCH(QString, twoAndAHalf);
    QFETCH(QString, number);
    TORVO_UNDER_LOCALE(lang);
    QCOMPARE(QLocale().toString(2.5), twoAndAHalf);

    QStandardItemModel model(1, 4);
    model.setData(model.index(0, 0), QDate(2026, 1, 1));
    model.setData(model.index(0, 1), QDateTime(QDate(2017, 7, 3), QTime(8, 30)));
    model.setData(model.index(0, 2), 1234.5);
    model.setData(model.index(0, 3), 2017);

    useGridDateFormat();
    useGridDateFormat(); // once is enough; a second call changes nothing
    GridView view;
    view.setModel(&model);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(paintedText(view, 0, 0), QStringLiteral("01/01/2026"));
    QCOMPARE(paintedText(view, 0, 1), QStringLiteral("03/07/2017 08:30"));
    // A decimal number as the machine writes it, grouped; a whole one as Qt
    // shows it, without grouping (a year stays 2017).
    QCOMPARE(paintedText(view, 0, 2), number);
    QCOMPARE(paintedText(view, 0, 3), QStringLiteral("2017"));

    // An editor of a date cell shows it the same way.
    view.edit(model.index(0, 0));
    auto *dateEditor = view.findChild<QDateTimeEdit *>();
    QVERIFY(dateEditor);
    QCOMPARE(dateEditor->text(), QStringLiteral("01/01/2026"));
    QTest::keyClick(dateEditor, Qt::Key_Escape);

    // A number typed as the machine writes it is stored as meant.
    view.setCurrentIndex(model.index(0, 2));
    view.edit(model.index(0, 2));
    auto *numberEditor = view.findChild<QDoubleSpinBox *>();
    QVERIFY(numberEditor);
    numberEditor->selectAll();
    QTest::keyClicks(numberEditor, twoAndAHalf);
    QTest::keyClick(numberEditor, Qt::Key_Return);
    QTRY_COMPARE(model.index(0, 2).data().toDouble(), 2.5);

    // A view given a delegate of another kind keeps it.
    GridView own;
    QItemDelegate mine;
    own.setItemDelegate(&mine);
    own.setModel(&model);
    own.show();
    QVERIFY(QTest::qWaitForWindowExposed(&own));
    QCOMPARE(own.itemDelegate(), &mine);
}

// Rows with the columns lang, value and shown, for a bare (C) machine and
// for the firm's Vietnamese ones: `add` gets what starts a row and what
// writes a number given as C writes it (commas between the groups, a point
// before the decimals) as the row's machine writes it.
using GridRow = std::function<QTestData &(const char *)>;
using GridText = std::function<QString(const char *)>;
static void gridLocaleRows(const std::function<void(const GridRow &, const GridText &)> &add)
{
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("shown");
    for (const char *lang : {"C.UTF-8", "vi_VN.UTF-8"}) {
        const bool vi = QByteArray(lang).startsWith("vi");
        add([lang](const char *what) -> QTestData & { return QTest::addRow("%s %s", lang, what) << QByteArray(lang); },
            [vi](const char *c) {
                QString text = QString::fromLatin1(c);
                if (vi)
                    for (QChar &ch : text)
                        ch = ch == QLatin1Char(',') ? QLatin1Char('.') : ch == QLatin1Char('.') ? QLatin1Char(',') : ch;
                return text;
            });
    }
}

void TstGridFormat::numbersWithoutExponent_data()
{
    // A decimal cell of a grid shows its value whole and grouped, with its
    // fraction, never with an exponent (1,65e+06 and 1,23457e+15 before).
    gridLocaleRows([](const GridRow &row, const GridText &local) {
        row("1650000") << QVariant(1650000.0) << local("1,650,000");
        row("1234567890123456") << QVariant(1234567890123456.0) << local("1,234,567,890,123,456");
        row("quantity") << QVariant(2.5) << local("2.5");
        row("float quantity") << QVariant(2.5f) << local("2.5");
        row("float tenth") << QVariant(0.1f) << local("0.1");
        row("large with a fraction") << QVariant(1650000.25) << local("1,650,000.25");
        row("negative") << QVariant(-1485000.5) << local("-1,485,000.5");
        row("sum of tenths") << QVariant(0.1 + 0.2) << local("0.3");
        row("zero") << QVariant(0.0) << QStringLiteral("0");
        row("1e20") << QVariant(1e20) << local("100,000,000,000,000,000,000");
    });
}

void TstGridFormat::numbersWithoutExponent()
{
    QFETCH(QByteArray, lang);
    QFETCH(QVariant, value);
    QFETCH(QString, shown);
    TORVO_UNDER_LOCALE(lang);
    useGridDateFormat();
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), value);
    GridView view;
    view.setModel(&model);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(paintedText(view, 0, 0), shown);
    QCOMPARE(model.index(0, 0).data(), value);
}

void TstGridFormat::moneyGroupedAndRightAligned_data()
{
    // Grouped as the machine groups money, as the totals and prints are:
    // commas on a bare (C) machine, dots on the firm's Vietnamese ones.
    gridLocaleRows([](const GridRow &row, const GridText &grouped) {
        row("bigint") << QVariant(qlonglong(450000)) << grouped("450,000");
        row("int") << QVariant(95000) << grouped("95,000");
        row("double") << QVariant(2500000.4) << grouped("2,500,000");
        row("negative") << QVariant(-1485000) << grouped("-1,485,000");
        row("decimal as text") << QVariant(QStringLiteral("1617000")) << grouped("1,617,000");
        row("grouped by the server") << QVariant(QStringLiteral("7,650,000")) << grouped("7,650,000");
        row("grouped by the server, negative") << QVariant(QStringLiteral("-1,500")) << grouped("-1,500");
        row("zero") << QVariant(0) << QStringLiteral("0");
        row("null") << QVariant(QVariant::LongLong) << QString();
    });
}

void TstGridFormat::moneyGroupedAndRightAligned()
{
    QFETCH(QByteArray, lang);
    QFETCH(QVariant, value);
    QFETCH(QString, shown);
    TORVO_UNDER_LOCALE(lang);
    useGridDateFormat();
    QStandardItemModel model(1, 3);
    model.setData(model.index(0, 0), QStringLiteral("Lọc dầu"));
    model.setData(model.index(0, 1), value);
    model.setData(model.index(0, 2), QDate(2026, 1, 1));
    GridView view;
    view.setModel(&model);
    showMoneyColumns(&view, {1, 2});
    showMoneyColumns(&view, {1}); // one delegate per view
    QCOMPARE(view.findChildren<MoneyDelegate *>().size(), 1);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(paintedText(view, 0, 1), shown);
    QCOMPARE(paintedAlignment(view, 0, 1), Qt::AlignRight | Qt::AlignVCenter);
    // A date in a money column keeps the grids' form.
    QCOMPARE(paintedText(view, 0, 2), QStringLiteral("01/01/2026"));
    // The other columns and the model are left alone.
    QCOMPARE(paintedText(view, 0, 0), QStringLiteral("Lọc dầu"));
    QVERIFY(!(paintedAlignment(view, 0, 0) & Qt::AlignRight));
    QCOMPARE(model.index(0, 1).data(), value);
    // The edit starts from the stored value, not from the grouped text.
    view.edit(model.index(0, 1));
    auto *line = view.findChild<QLineEdit *>();
    if (line && !value.isNull() && value.userType() != QMetaType::QString)
        QCOMPARE(QLocale().toDouble(line->text()), value.toDouble());
}

void TstGridFormat::datesKeptAsText_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("iso order") << QVariant(QStringLiteral("2022-12-9")) << QStringLiteral("09/12/2022");
    QTest::newRow("padded") << QVariant(QStringLiteral("2027-01-14")) << QStringLiteral("14/01/2027");
    QTest::newRow("day first") << QVariant(QStringLiteral("25/01/2000")) << QStringLiteral("25/01/2000");
    QTest::newRow("year alone") << QVariant(QStringLiteral("1998")) << QStringLiteral("1998");
    QTest::newRow("no such day") << QVariant(QStringLiteral("2022-2-31")) << QStringLiteral("2022-2-31");
    QTest::newRow("text") << QVariant(QStringLiteral("Hà Nội")) << QStringLiteral("Hà Nội");
}

void TstGridFormat::datesKeptAsText()
{
    QFETCH(QVariant, value);
    QFETCH(QString, shown);
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), value);
    GridView view;
    view.setModel(&model);
    showTextDateColumns(&view, {0});
    QVERIFY(qobject_cast<TextDateDelegate *>(view.itemDelegateForColumn(0)));
    QCOMPARE(view.itemDelegateForColumn(0)->parent(), &view);
    QCOMPARE(qobject_cast<QStyledItemDelegate *>(view.itemDelegateForColumn(0))->displayText(value, view.locale()), shown);
    QCOMPARE(model.index(0, 0).data(), value);
}

QTEST_MAIN(TstGridFormat)
#include "tst_gridformat.moc"
