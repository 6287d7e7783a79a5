// How grids show dates and money: dd/MM/yyyy in every item view once the
// start-up has run, money grouped and right-aligned in the columns given to
// showMoneyColumns.
#include "customproxymodel.h"
#include "gridformat.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

namespace {

// A table view whose options for painting a cell can be asked for.
class GridView : public QTableView
{
public:
    using QTableView::viewOptions;
};

struct MoneyProbe : MoneyDelegate {
    using MoneyDelegate::initStyleOption;
};
struct PlainProbe : QStyledItemDelegate {
    using QStyledItemDelegate::initStyleOption;
};

// What the view paints for a cell: the option its delegate prepares from
// the view's options (a money column's delegate, or the plain one of every
// other column).
QStyleOptionViewItem paintedCell(GridView &view, int row, int column)
{
    const QModelIndex index = view.model()->index(row, column);
    QStyleOptionViewItem option = view.viewOptions();
    if (qobject_cast<MoneyDelegate *>(view.itemDelegate(index)))
        MoneyProbe().initStyleOption(&option, index);
    else
        PlainProbe().initStyleOption(&option, index);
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
    void datesInEveryGridDayMonthYear();
    void moneyGroupedAndRightAligned_data();
    void moneyGroupedAndRightAligned();
    void datesKeptAsText_data();
    void datesKeptAsText();
};

void TstGridFormat::datesInEveryGridDayMonthYear()
{
    QStandardItemModel model(1, 4);
    model.setData(model.index(0, 0), QDate(2026, 1, 1));
    model.setData(model.index(0, 1), QDateTime(QDate(2017, 7, 3), QTime(8, 30)));
    model.setData(model.index(0, 2), 1234.5);
    model.setData(model.index(0, 3), 2017);

    GridView before;
    before.setModel(&model);
    before.show();
    QVERIFY(QTest::qWaitForWindowExposed(&before));
    QVERIFY2(paintedText(before, 0, 0) != QLatin1String("01/01/2026"), "the machine's locale already shows dd/MM/yyyy");

    useGridDateFormat();
    useGridDateFormat(); // once is enough; a second call changes nothing
    GridView view;
    view.setModel(&model);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(paintedText(view, 0, 0), QStringLiteral("01/01/2026"));
    QCOMPARE(paintedText(view, 0, 1), QStringLiteral("03/07/2017 08:30"));
    // Numbers read as before: a decimal point, no grouping.
    QCOMPARE(paintedText(view, 0, 2), QStringLiteral("1234.5"));
    QCOMPARE(paintedText(view, 0, 3), QStringLiteral("2017"));
    // An editor of a date cell shows it the same way.
    view.edit(model.index(0, 0));
    auto *editor = view.findChild<QDateTimeEdit *>();
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("01/01/2026"));

    // A view given a locale of its own keeps it.
    GridView own;
    own.setLocale(QLocale(QLocale::C));
    own.setModel(&model);
    own.show();
    QVERIFY(QTest::qWaitForWindowExposed(&own));
    QCOMPARE(own.locale(), QLocale(QLocale::C));
}

void TstGridFormat::moneyGroupedAndRightAligned_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("bigint") << QVariant(qlonglong(450000)) << QStringLiteral("450,000");
    QTest::newRow("int") << QVariant(95000) << QStringLiteral("95,000");
    QTest::newRow("double") << QVariant(2500000.4) << QStringLiteral("2,500,000");
    QTest::newRow("negative") << QVariant(-1485000) << QStringLiteral("-1,485,000");
    QTest::newRow("decimal as text") << QVariant(QStringLiteral("1617000")) << QStringLiteral("1,617,000");
    QTest::newRow("grouped by the server") << QVariant(QStringLiteral("7,650,000")) << QStringLiteral("7,650,000");
    QTest::newRow("zero") << QVariant(0) << QStringLiteral("0");
    QTest::newRow("null") << QVariant(QVariant::LongLong) << QString();
}

void TstGridFormat::moneyGroupedAndRightAligned()
{
    QFETCH(QVariant, value);
    QFETCH(QString, shown);
    QStandardItemModel model(1, 2);
    model.setData(model.index(0, 0), QStringLiteral("Lọc dầu"));
    model.setData(model.index(0, 1), value);
    GridView view;
    view.setModel(&model);
    showMoneyColumns(&view, {1});
    showMoneyColumns(&view, {1}); // one delegate per view
    QCOMPARE(view.findChildren<MoneyDelegate *>().size(), 1);
    QCOMPARE(paintedText(view, 0, 1), shown);
    QCOMPARE(paintedAlignment(view, 0, 1), Qt::AlignRight | Qt::AlignVCenter);
    // The other columns and the model are left alone.
    QCOMPARE(paintedText(view, 0, 0), QStringLiteral("Lọc dầu"));
    QVERIFY(!(paintedAlignment(view, 0, 0) & Qt::AlignRight));
    QCOMPARE(model.index(0, 1).data(), value);
    // The edit starts from the stored value.
    view.edit(model.index(0, 1));
    if (auto *line = view.findChild<QLineEdit *>())
        QVERIFY(!line->text().contains(QLatin1Char(',')) || value.userType() == QMetaType::QString);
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
