/*
 * Tests the advanced table view's filter row, the grouping proxy and the conditional decoration
 * proxy against small QStandardItemModel fixtures. The five-row customers() model feeds the filter
 * tests: each builds a view, sets filter types and texts, and compares the rows shown, mapped back
 * through mapToSource, with the expected source rows. Tests that click or read editor geometry
 * show the view and wait for it to be exposed first. The grouping tests attach
 * QAbstractItemModelTester before setting the source, so every change the proxy reports is checked
 * as it happens.
 */
#include "qadvancedfilterproxymodel.h"
#include "qadvancedtableview.h"
#include "qconditionaldecoration.h"
#include "qconditionaldecorationproxymodel.h"
#include "qgroupingproxymodel.h"

#include "ui_tableform.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

namespace {

// Columns: 0 key, 1 date as text, 2 name, 3 amount.
QStandardItemModel *customers(QObject *parent)
{
    auto *m = new QStandardItemModel(0, 4, parent);
    // Key 5 has an empty date and an unaccented lower-case name, so the date filters must drop an
    // empty cell and the keyword filters can match one name with and without diacritics.
    const QList<QVariantList> rows = {
        {1, "01-12-2026", QString::fromUtf8("Nguyễn Văn An"), 100},
        {2, "15-11-2026", QString::fromUtf8("Trần Thị Bình"), 250},
        {3, "20-12-2026", QString::fromUtf8("Lê Văn Cường"), 75},
        {4, "05-01-2027", QString::fromUtf8("Phạm Đức Anh"), 1200},
        {5, "", QStringLiteral("nguyen an"), 10},
    };
    for (const QVariantList &r : rows) {
        QList<QStandardItem *> items;
        // Every value goes in as DisplayRole data: amounts stay ints, and dates stay dd-MM-yyyy
        // strings, which the date range case relies on the filter reading as dates.
        for (const QVariant &v : r) {
            auto *item = new QStandardItem;
            item->setData(v, Qt::DisplayRole);
            items << item;
        }
        m->appendRow(items);
    }
    return m;
}

// Source rows (column 0 keys minus one) that the view shows, in shown order.
QList<int> shownRows(const QAdvancedTableView &view)
{
    QList<int> rows;
    // The inner view's model, not the source; its rows are mapped back one by one, so key 1 reads
    // as row 0.
    const QAbstractItemModel *proxy = view.view()->model();
    for (int r = 0; r < proxy->rowCount(); ++r)
        rows << view.mapToSource(proxy->index(r, 0)).row();
    return rows;
}

// Icons are compared through a 16x16 rendering, because QImage compares pixel by pixel.
QImage image(const QIcon &icon)
{
    return icon.pixmap(16, 16).toImage();
}

} // namespace

// The form of tableform.ui with slots connected by name, as a register has.
class TableForm : public QWidget
{
    Q_OBJECT
public:
    explicit TableForm(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        // setupUi builds the form's children and connects each on_<object>_<signal> slot below.
        ui.setupUi(this);
    }
    Ui::TableForm ui;
    QList<int> doubleClickedRows;
    int destroyedCalls = 0;

public slots:
    // The view hands out model indexes, so this records the source row, not the shown row.
    void on_tableView_doubleClicked(const QModelIndex &index) { doubleClickedRows << index.row(); }
    // Reached through the view's destroyed signal, counted to check it fires exactly once.
    void on_tableView_destroyed() { ++destroyedCalls; }
};

class TestPlatformViews : public QObject
{
    Q_OBJECT

private slots:
    void filterTypes_data();
    void filterTypes();
    void filterRowNarrowsRowsAndIndexesMapToTheModel();
    void filterRowFollowsColumnsAndHeaderState();
    void filterSetBeforeModelShowsInEditor();
    void promotedFormReportsModelRows();
    void groupingAutomaticAndExplicit();
    void groupingFollowsSourceChanges();
    void decorationPerValue();
    void decorationComparisons_data();
    void decorationComparisons();
    void decorationRepaintsWhenValueColumnChanges();
};

void TestPlatformViews::filterTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("rows");

    using P = QAdvancedFilterProxyModel;
    // Upper-case "VĂN" finds "Văn" in rows 0 and 2: case is ignored but the breve must match.
    QTest::newRow("text, case ignored") << int(P::TextFilter) << 2 << QString::fromUtf8("VĂN") << QList<int>{0, 2};
    // Text of blanks only filters nothing: all five rows stay.
    QTest::newRow("text, empty filters nothing") << int(P::TextFilter) << 2 << QString("  ") << QList<int>{0, 1, 2, 3, 4};
    // Row 3 has "an" inside "Anh" but no "nguyen", so the expected rows hold only if every word of
    // the text must be found.
    QTest::newRow("keyword, diacritics ignored") << int(P::KeywordFilter) << 2 << QString("nguyen an") << QList<int>{0, 4};
    // "Đ" has no Unicode decomposition, so matching "duc" to "Đức" needs it folded to "d" on its
    // own.
    QTest::newRow("keyword, d-bar") << int(P::KeywordFilter) << 2 << QString("duc") << QList<int>{3};
    // "12-2026" is found in "01-12-2026" and "20-12-2026", not in "15-11-2026".
    QTest::newRow("keyword, part of a date") << int(P::KeywordFilter) << 1 << QString("12-2026") << QList<int>{0, 2};
    // Keys separated by ";" with spaces: keys 2 and 4 are rows 1 and 3.
    QTest::newRow("value list") << int(P::ValueFilter) << 0 << QString("2; 4") << QList<int>{1, 3};
    // Both bounds count: 75 and 250 are shown, with 100.
    QTest::newRow("range of numbers") << int(P::RangeFilter) << 3 << QString("75..250") << QList<int>{0, 1, 2};
    QTest::newRow("lower bound") << int(P::RangeFilter) << 3 << QString(">=1000") << QList<int>{3};
    // A strict bound: 100 is left out, 75 and 10 are shown.
    QTest::newRow("upper bound") << int(P::RangeFilter) << 3 << QString("<100") << QList<int>{2, 4};
    // As text, "15-11-2026" and "05-01-2027" also sort between the bounds, so rows 0 and 2 alone
    // show the cells are compared as dates.
    QTest::newRow("range of dates, empty cell out") << int(P::RangeFilter) << 1 << QString("01-12-2026..31-12-2026")
                                                    << QList<int>{0, 2};
    // "Trần" starts with a capital, so the pattern is matched with case ignored.
    QTest::newRow("regexp") << int(P::RegExpFilter) << 2 << QString("^(tr|l)") << QList<int>{1, 2};
    // A pattern that does not compile yet leaves every row shown while the user types.
    QTest::newRow("regexp not complete yet") << int(P::RegExpFilter) << 2 << QString("(") << QList<int>{0, 1, 2, 3, 4};
}

void TestPlatformViews::filterTypes()
{
    QFETCH(int, type);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QList<int>, rows);

    QAdvancedTableView view;
    QStandardItemModel *model = customers(&view);
    view.setModel(model);
    // The type is set before the text, so the text is read as that type.
    view.setDefaultFilterType(column, type);
    view.setFilterText(column, text);
    QCOMPARE(shownRows(view), rows);
    QCOMPARE(view.visibleRowCount(), rows.size());
    // Clearing brings back every model row.
    view.clearFilters();
    QCOMPARE(view.visibleRowCount(), model->rowCount());
}

void TestPlatformViews::filterRowNarrowsRowsAndIndexesMapToTheModel()
{
    QAdvancedTableView view;
    QStandardItemModel *model = customers(&view);
    view.setModel(model);
    // Shown and exposed so the header editors have real geometry and mouse events land on rows.
    view.resize(600, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    // Type into the name column's editor, as a user does.
    auto *header = view.horizontalHeader();
    // Editors are children of the horizontal header, named filterEditor plus the column.
    QLineEdit *editor = header->findChild<QLineEdit *>(QStringLiteral("filterEditor2"));
    QVERIFY(editor);
    QVERIFY(editor->isVisible());
    // The editor lies inside the header, below its captions.
    QVERIFY(editor->geometry().bottom() < header->height());
    QVERIFY(editor->geometry().top() > 0); // under the captions
    QSignalSpy filtered(&view, &QAdvancedTableView::filterChanged);
    QTest::keyClicks(editor, QStringLiteral("an"));
    QVERIFY(filtered.count() > 0);
    QCOMPARE(view.filterText(2), QStringLiteral("an"));
    // The default filter keeps diacritics: "Trần" would read "tran" without them, yet row 1 is not
    // shown, nor "Văn" in row 2.
    QCOMPARE(shownRows(view), (QList<int>{0, 3, 4}));

    QAbstractItemModel *shown = view.view()->model();
    // The second visible row is the model's row 3.
    view.view()->setCurrentIndex(shown->index(1, 2));
    QCOMPARE(view.currentIndex().row(), 3);
    QCOMPARE(view.currentIndex().model(), static_cast<const QAbstractItemModel *>(model));
    QCOMPARE(view.currentIndex().data().toString(), QString::fromUtf8("Phạm Đức Anh"));

    // Clicking and double-clicking the third visible row report row 4.
    QSignalSpy clicked(&view, &QAdvancedTableView::clicked);
    QSignalSpy doubleClicked(&view, &QAdvancedTableView::doubleClicked);
    // The shown third row's rectangle, reused for the clicks and the checks of indexAt and
    // visualRect.
    const QRect third = view.view()->visualRect(shown->index(2, 1));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, third.center());
    QCOMPARE(view.currentIndex().row(), 4);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).value<QModelIndex>().row(), 4);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, third.center());
    QCOMPARE(doubleClicked.count(), 1);
    QCOMPARE(doubleClicked.at(0).at(0).value<QModelIndex>().row(), 4);
    // indexAt and visualRect work in source indexes too, the reverse of the click mapping.
    QCOMPARE(view.indexAt(third.center()), model->index(4, 1));
    QCOMPARE(view.visualRect(model->index(4, 1)), third);

    // Model rows in: selectRow, setCurrentIndex.
    view.selectRow(3);
    QCOMPARE(view.view()->selectionModel()->selectedRows().value(0).row(), 1);
    QCOMPARE(view.selectedRows().value(0), model->index(3, 0));
    view.setCurrentIndex(model->index(0, 2));
    QCOMPARE(view.view()->currentIndex().row(), 0);
    QCOMPARE(view.currentIndex(), model->index(0, 2));
    // A row the filter hides cannot be current or selected.
    view.setCurrentIndex(model->index(1, 2));
    QVERIFY(!view.currentIndex().isValid());
    view.clearSelection();
    view.selectRow(1);
    QVERIFY(view.selectedRows().isEmpty());
    // Below the last row there is no index.
    QVERIFY(!view.indexAt(QPoint(5, view.viewport()->height() - 2)).isValid());

    // Right-clicking a row header makes that row current, as the customer
    // register does it: indexAt of the header's point, then setCurrentIndex.
    QHeaderView *rows = view.verticalHeader();
    rows->setContextMenuPolicy(Qt::CustomContextMenu);
    QList<int> menuRows;
    connect(rows, &QWidget::customContextMenuRequested, &view, [&](const QPoint &pos) {
        view.setCurrentIndex(view.indexAt(pos));
        menuRows << view.currentIndex().row();
    });
    // Middle of the second shown row's header section, in the header viewport's coordinates; that
    // row is source row 3.
    const QPoint onSecond(rows->width() / 2, rows->sectionViewportPosition(1) + rows->sectionSize(1) / 2);
    // The event is sent straight to the viewport, so only the connected handler runs.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, onSecond, rows->viewport()->mapToGlobal(onSecond));
    QApplication::sendEvent(rows->viewport(), &menuEvent);
    QCOMPARE(menuRows, QList<int>{3});

    // Clearing the editor shows everything again.
    editor->clear();
    QCOMPARE(view.visibleRowCount(), 5);

    // A model deleted under the view leaves it empty, not dangling.
    delete model;
    QVERIFY(!view.model());
    view.selectRow(0);
    QVERIFY(!view.currentIndex().isValid());
    QCOMPARE(view.visibleRowCount(), 0);
}

void TestPlatformViews::filterRowFollowsColumnsAndHeaderState()
{
    QByteArray state;
    {
        QAdvancedTableView view;
        view.setModel(customers(&view));
        view.resize(600, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QHeaderView *header = view.horizontalHeader();
        // One editor per model column, four in all.
        QCOMPARE(header->findChildren<QLineEdit *>(QRegularExpression("^filterEditor")).size(), 4);

        view.hideColumn(0);
        view.setColumnWidth(2, 180);
        // Retried because the editors are moved and hidden after the event loop has run.
        QTRY_VERIFY(!header->findChild<QLineEdit *>(QStringLiteral("filterEditor0"))->isVisible());
        QLineEdit *name = header->findChild<QLineEdit *>(QStringLiteral("filterEditor2"));
        // An editor takes its column's width and position, so resizing or hiding a column moves
        // the filter row with it.
        QCOMPARE(name->width(), 180);
        QCOMPARE(name->x(), header->sectionViewportPosition(2));
        // The saved state holds the hidden column 0 and the 180-pixel width of column 2.
        state = header->saveState();

        // The filter row adds to the header's height, and goes away on demand.
        const int withFilter = header->height();
        // Hiding the filter row gives its height back to the header; showing it again restores the
        // height exactly.
        view.setFilterVisible(false);
        QTRY_VERIFY(header->height() < withFilter);
        QVERIFY(!name->isVisible());
        view.setFilterVisible(true);
        QTRY_COMPARE(header->height(), withFilter);
    }
    QAdvancedTableView view;
    view.setModel(customers(&view));
    view.resize(600, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QHeaderView *header = view.horizontalHeader();
    // Restoring the state must also lay out the editors to match, as the checks below require.
    QVERIFY(header->restoreState(state));
    QVERIFY(view.isColumnHidden(0));
    QCOMPARE(view.columnWidth(2), 180);
    QTRY_VERIFY(!header->findChild<QLineEdit *>(QStringLiteral("filterEditor0"))->isVisible());
    QTRY_COMPARE(header->findChild<QLineEdit *>(QStringLiteral("filterEditor2"))->x(), header->sectionViewportPosition(2));
}

void TestPlatformViews::filterSetBeforeModelShowsInEditor()
{
    QAdvancedTableView view;
    // Type and text set with no model are kept and applied once the model arrives: "van" shows
    // rows 0 and 2.
    view.setDefaultFilterType(2, QAdvancedTableView::KeywordFilter);
    view.setFilterText(2, QStringLiteral("van"));
    view.setModel(customers(&view));
    QCOMPARE(shownRows(view), (QList<int>{0, 2}));
    QLineEdit *editor = view.horizontalHeader()->findChild<QLineEdit *>(QStringLiteral("filterEditor2"));
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("van"));
    // A placeholder tells the user the column's filter type; a column left at the default shows a
    // different one.
    QVERIFY(!editor->placeholderText().isEmpty());
    // Columns left at the default type tell the user too.
    QLineEdit *other = view.horizontalHeader()->findChild<QLineEdit *>(QStringLiteral("filterEditor3"));
    QVERIFY(other && !other->placeholderText().isEmpty());
    QVERIFY(other->placeholderText() != editor->placeholderText());
}

void TestPlatformViews::promotedFormReportsModelRows()
{
    auto *form = new TableForm;
    QStandardItemModel *model = customers(form);
    form->ui.tableView->setModel(model);
    // The form's view comes up read-only and sortable.
    QCOMPARE(form->ui.tableView->editTriggers(), QAbstractItemView::EditTriggers(QAbstractItemView::NoEditTriggers));
    QVERIFY(form->ui.tableView->isSortingEnabled());
    // Sorting and filtering both apply: three rows with 2026 dates, ordered by name descending.
    form->ui.tableView->sortByColumn(2, Qt::DescendingOrder);
    form->ui.tableView->setFilterText(1, QStringLiteral("2026"));
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));

    // Rows 0 to 2 carry a 2026 date; by name descending "Trần Thị Bình"
    // (model row 1) comes first.
    QAbstractItemModel *shown = form->ui.tableView->view()->model();
    QCOMPARE(shown->rowCount(), 3);
    const int topRow = form->ui.tableView->mapToSource(shown->index(0, 0)).row();
    QCOMPARE(topRow, 1);
    const QRect top = form->ui.tableView->view()->visualRect(shown->index(0, 2));
    // A user's double click: a click, then the double-click event.
    QTest::mouseClick(form->ui.tableView->viewport(), Qt::LeftButton, Qt::NoModifier, top.center());
    QTest::mouseDClick(form->ui.tableView->viewport(), Qt::LeftButton, Qt::NoModifier, top.center());
    // The slot got the source row, which matches the shown top row's name below.
    QCOMPARE(form->doubleClickedRows, QList<int>{topRow});
    QCOMPARE(model->index(topRow, 2).data().toString(), shown->index(0, 2).data().toString());

    QSignalSpy destroyed(form->ui.tableView, &QObject::destroyed);
    // Deleting the view alone calls the form's destroyed slot exactly once; the form still owns
    // the model.
    delete form->ui.tableView;
    QCOMPARE(destroyed.count(), 1);
    QCOMPARE(form->destroyedCalls, 1);
    delete form;
}

void TestPlatformViews::groupingAutomaticAndExplicit()
{
    QStandardItemModel source(0, 2);
    // Cities in source order HN, HCM, HN, DN, HCM; column 1 holds only "x".
    for (const char *city : {"HN", "HCM", "HN", "DN", "HCM"})
        source.appendRow({new QStandardItem(QString::fromLatin1(city)), new QStandardItem(QStringLiteral("x"))});

    QGroupingProxyModel grouping;
    QAbstractItemModelTester tester(&grouping, QAbstractItemModelTester::FailureReportingMode::QtTest);
    grouping.setSourceModel(&source);
    // Groups by the values of column 0.
    grouping.setModelColumn(0);

    // Three groups in order of first appearance: HN (rows 0, 2), HCM (1, 4), DN (3).
    QCOMPARE(grouping.rowCount(), 3);
    QCOMPARE(grouping.groupTitle(0), QStringLiteral("HN"));
    QCOMPARE(grouping.groupItemCount(0), 2);
    // A group's display is its title with its item count.
    QCOMPARE(grouping.index(1, 0).data().toString(), QStringLiteral("HCM (2)"));
    QVERIFY(grouping.isGroup(grouping.index(1, 0)));
    const QModelIndex hn = grouping.index(0, 0);
    QCOMPARE(grouping.rowCount(hn), 2);
    // The second child of HN is source row 2, and the child's column 1 maps to column 1.
    QCOMPARE(grouping.mapToSource(grouping.index(1, 1, hn)), source.index(2, 1));
    QCOMPARE(grouping.index(1, 1, hn).data().toString(), QStringLiteral("x"));
    // Source row 4 is the second HCM item: group 1, child row 1.
    const QModelIndex fromSource = grouping.mapFromSource(source.index(4, 0));
    QCOMPARE(fromSource.parent().row(), 1);
    QCOMPARE(fromSource.row(), 1);
    QCOMPARE(grouping.groupOfSourceRow(3), 2);

    // Explicit groups, and the rest gathered at the end.
    grouping.addGroup(QString::fromUtf8("Hà Nội"), QStringLiteral("HN"));
    grouping.addGroup(QString::fromUtf8("Sài Gòn"), QStringLiteral("HCM"));
    grouping.addGroup(QString::fromUtf8("Huế"), QStringLiteral("HUE"));
    // Three explicit groups plus "Khác" for the rows no group takes; "Huế" stays though it matches
    // no row.
    QCOMPARE(grouping.groupCount(), 4);
    QCOMPARE(grouping.groupTitle(2), QString::fromUtf8("Huế"));
    QCOMPARE(grouping.groupItemCount(2), 0);
    QCOMPARE(grouping.groupTitle(3), QStringLiteral("Khác"));
    // DN, the only leftover value, is source row 3, first child of "Khác".
    QCOMPARE(grouping.mapToSource(grouping.index(0, 0, grouping.index(3, 0))), source.index(3, 0));
    grouping.setShowItemCount(false);
    QCOMPARE(grouping.index(0, 0).data().toString(), QString::fromUtf8("Hà Nội"));
}

void TestPlatformViews::groupingFollowsSourceChanges()
{
    QStandardItemModel source(0, 1);
    for (const char *city : {"HN", "HCM", "HN"})
        source.appendRow(new QStandardItem(QString::fromLatin1(city)));
    QGroupingProxyModel grouping;
    QAbstractItemModelTester tester(&grouping, QAbstractItemModelTester::FailureReportingMode::QtTest);
    grouping.setSourceModel(&source);
    QCOMPARE(grouping.groupCount(), 2);

    // A new value appended to the source makes a new group at once.
    source.appendRow(new QStandardItem(QStringLiteral("DN")));
    QCOMPARE(grouping.groupCount(), 3);
    source.item(0)->setText(QStringLiteral("DN")); // moves to another group
    // Groups in order of first appearance: DN (rows 0, 3), HCM, HN (row 2).
    QCOMPARE(grouping.groupCount(), 3);
    QCOMPARE(grouping.groupTitle(0), QStringLiteral("DN"));
    QCOMPARE(grouping.groupItemCount(0), 2);
    QCOMPARE(grouping.groupTitle(2), QStringLiteral("HN"));
    QCOMPARE(grouping.groupItemCount(2), 1);
    QCOMPARE(grouping.mapFromSource(source.index(0, 0)).parent().row(), 0);
    // Source row 3 is DN's second child.
    QCOMPARE(grouping.mapFromSource(source.index(3, 0)).row(), 1);
    // Rows 0 and 1 go, leaving HN and DN; the first group's first child is now source row 0.
    source.removeRows(0, 2);
    QCOMPARE(grouping.groupCount(), 2);
    QCOMPARE(grouping.mapToSource(grouping.index(0, 0, grouping.index(0, 0))), source.index(0, 0));
    // Clearing the source leaves no groups.
    source.clear();
    QCOMPARE(grouping.rowCount(), 0);
}

void TestPlatformViews::decorationPerValue()
{
    QStandardItemModel source(0, 2);
    // Flags 0, 1, 2 and null in column 0, a name in column 1.
    const QList<QVariant> flags = {0, 1, 2, QVariant()};
    for (const QVariant &f : flags) {
        auto *item = new QStandardItem;
        item->setData(f, Qt::EditRole);
        source.appendRow({item, new QStandardItem(QStringLiteral("NV"))});
    }

    // Set up as the attendance window does.
    QObject window;
    auto *proxy = new QConditionalDecorationProxyModel(&window);
    auto *decoration = new QConditionalDecoration(0);
    // The value 0 gets the green icon and 1 the yellow one.
    decoration->addCondition(1, QVariant(0), "leds", "green (on)");
    decoration->addCondition(1, QVariant(1), "leds", "yellow (on)");
    // Used for any value no condition takes: here 2 and null.
    decoration->setDefaultDecoration("checked", "unchecked");
    proxy->addDecoration(0, decoration);
    proxy->setSourceModel(&source);

    const QImage green = image(QConditionalDecoration::icon("leds", "green (on)"));
    const QImage yellow = image(QConditionalDecoration::icon("leds", "yellow (on)"));
    const QImage other = image(QConditionalDecoration::icon(QString(), "unchecked"));
    QVERIFY(!green.isNull() && !yellow.isNull() && !other.isNull());
    // The three icons must differ, or the comparisons below would prove nothing.
    QVERIFY(green != yellow && green != other && yellow != other);

    QCOMPARE(image(proxy->index(0, 0).data(Qt::DecorationRole).value<QIcon>()), green);
    QCOMPARE(image(proxy->index(1, 0).data(Qt::DecorationRole).value<QIcon>()), yellow);
    QCOMPARE(image(proxy->index(2, 0).data(Qt::DecorationRole).value<QIcon>()), other);
    QCOMPARE(image(proxy->index(3, 0).data(Qt::DecorationRole).value<QIcon>()), other);
    // Values and undecorated columns pass through.
    QCOMPARE(proxy->index(1, 0).data().toInt(), 1);
    // Column 1 has no decoration, so it carries none.
    QVERIFY(!proxy->index(0, 1).data(Qt::DecorationRole).isValid());

    // A reviewed row turns yellow.
    source.item(0)->setData(1, Qt::EditRole);
    QCOMPARE(image(proxy->index(0, 0).data(Qt::DecorationRole).value<QIcon>()), yellow);
}

void TestPlatformViews::decorationComparisons_data()
{
    QTest::addColumn<int>("comparison");
    QTest::addColumn<QVariant>("cell");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("result");

    using D = QConditionalDecoration;
    // "1" and 1.0 are equal, so values of different types are compared as numbers.
    QTest::newRow("equal numbers of other types") << int(D::EqualTo) << QVariant(QStringLiteral("1")) << QVariant(1.0) << true;
    QTest::newRow("equal, null cell") << int(D::EqualTo) << QVariant() << QVariant(0) << false;
    // A null cell equals nothing, so "not equal" holds for it.
    QTest::newRow("not equal, null cell") << int(D::NotEqualTo) << QVariant() << QVariant(0) << true;
    // 9 is less than 10 as a number, though "9" sorts after "10" as text.
    QTest::newRow("numbers, not text order") << int(D::LessThan) << QVariant(9) << QVariant(10) << true;
    QTest::newRow("greater or equal") << int(D::GreaterOrEqualTo) << QVariant(10) << QVariant(10) << true;
    // Contains ignores case, including letters with diacritics: "CHẤM" is found in "Đã chấm".
    QTest::newRow("contains") << int(D::Contains) << QVariant(QStringLiteral("Đã chấm")) << QVariant(QString::fromUtf8("CHẤM")) << true;
    QTest::newRow("regexp") << int(D::MatchesRegExp) << QVariant(QStringLiteral("SC2601")) << QVariant(QStringLiteral("^SC")) << true;
}

void TestPlatformViews::decorationComparisons()
{
    QFETCH(int, comparison);
    QFETCH(QVariant, cell);
    QFETCH(QVariant, value);
    QFETCH(bool, result);
    QCOMPARE(QConditionalDecoration::satisfies(comparison, cell, value), result);
}

void TestPlatformViews::decorationRepaintsWhenValueColumnChanges()
{
    // Column 0 is left empty; only column 1 holds the values 0 and 1.
    QStandardItemModel source(2, 2);
    source.setData(source.index(0, 1), 0);
    source.setData(source.index(1, 1), 1);
    QConditionalDecorationProxyModel proxy;
    // The constructor's argument is the column the conditions are read from.
    auto *decoration = new QConditionalDecoration(1); // column 0 shows column 1's state
    decoration->addCondition(QConditionalDecoration::EqualTo, 1, "leds", "red (on)");
    proxy.addDecoration(0, decoration);
    proxy.setSourceModel(&source);
    // Row 0 holds 0 in column 1, so no icon; row 1 holds 1, so the red icon.
    QVERIFY(!proxy.index(0, 0).data(Qt::DecorationRole).isValid());
    QVERIFY(proxy.index(1, 0).data(Qt::DecorationRole).isValid());

    // A change in column 1 must be reported for column 0 as well, or a view would keep showing the
    // old icon.
    QSignalSpy changed(&proxy, &QAbstractItemModel::dataChanged);
    source.setData(source.index(0, 1), 1);
    bool column0 = false;
    // Any dataChanged whose top-left cell is in column 0 counts.
    for (const QList<QVariant> &args : changed)
        column0 = column0 || args.at(0).value<QModelIndex>().column() == 0;
    QVERIFY(column0);
    QVERIFY(proxy.index(0, 0).data(Qt::DecorationRole).isValid());
}

QTEST_MAIN(TestPlatformViews)
#include "tst_platform_views.moc"
