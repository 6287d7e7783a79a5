// The line-amount table: every cell a clerk types into that enters a line's
// amount (quantity, unit price, discount, VAT, labour units) prices the line
// again at once, on every line model of the service desk, on a line loaded
// with its document as on one just added with "+", under C.UTF-8 and under
// the firm's vi_VN.UTF-8. Each number goes through the editor the cell opens
// and is committed with Enter; the codes a line is priced from (repair code,
// team, part) are given as their lists give them. After each typed cell the
// document is saved, and every stored line holds the amount that its stored
// unit price, quantity, discount and VAT give (computeLineAmounts), also
// when the system's VAT rate has changed since the loaded line was stored:
// no line is stored with an amount other than its own. A VAT outside 0-100 %,
// and a quantity, labour units or labour unit price below zero, are refused
// where they are typed, the line keeping its cells and its amount; a
// quantity refused because the server cannot be reached goes back to its old
// value and closes its editor, the clerk told once.

#include "celltyping.h"
#include "dv_baogia.h"
#include "dv_pdndutru.h"
#include "dv_phieubanvt.h"
#include "dv_phieunhap.h"
#include "dv_phieusc.h"
#include "dv_phieuxuat.h"
#include "gridformat.h"
#include "lineamounts.h"
#include "localerun.h"
#include "noticerecorder.h"
#include "numbertext.h"
#include "repairfixture.h"
#include "serveroutofreach.h"

#include <dqreconnect.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTableView>
#include <QtTest>

#include <memory>

namespace {

enum class AmountDesk { Quotation, Repair, PartsSale, Receipt, Issue, Reserve };

// A number cell the clerk types, and the numbers typed into it, one per
// line (the loaded line, then the line added with "+").
struct TypedCell {
    const char *column;
    double loaded;
    double added;
};

// A line grid: where its document adds a line, what a line is priced from
// and the cells of its stored amount.
struct AmountGrid {
    const char *tag;
    AmountDesk desk;
    const char *add;                          // the slot of the "+" button
    const char *view;                         // the line grid
    const char *table;                        // the line table
    const char *documentColumn;               // the line's document key
    QList<QPair<const char *, const char *>> codes; // cells a list fills, in order, and their codes
    const char *otherPart;                    // the part of the line added with "+", when it differs
    QList<TypedCell> typed;                   // the number cells typed, in order
    const char *price, *quantity, *discount;  // cells of the amount (discount may be null)
};

const QList<AmountGrid> &amountGrids()
{
    static const QList<AmountGrid> grids = {
        {"quotation parts", AmountDesk::Quotation, "on_toolButtonInsert_clicked", "tableViewVTPTGC",
         "PHIEU_BAO_GIA_VTPT_GC", "PHIEUBAOGIAID", {{"MASCID", "SC01"}, {"VTPTID", "VT1"}}, nullptr,
         {{"SL_YEU_CAU", 2.5, 3.25}, {"GIAM_GIA", 12.5, 7.5}}, "DON_GIA", "SL_YEU_CAU", "GIAM_GIA"},
        {"quotation labour", AmountDesk::Quotation, "on_toolButtonThemCongLd_clicked", "tableViewCld",
         "PHIEU_BAO_GIA_CONG_LD", "PHIEUBAOGIAID", {{"MASCID", "SC01"}, {"TOSUACHUAID", "TQ"}}, nullptr,
         {{"DON_GIA", 1215000, 987654}, {"SO_LUONG", 2.5, 1.75}, {"GIAM", 12.5, 3}}, "DON_GIA", "SO_LUONG", "GIAM"},
        {"quotation body labour", AmountDesk::Quotation, "on_toolButtonThemCldDong_clicked", "tableViewCldDong",
         "PHIEU_BAO_GIA_CLD_DONG_SON", "PHIEUBAOGIAID", {{"MASCID", "SC01"}, {"TOSUACHUAID", "DS"}}, nullptr,
         {{"DON_GIA", 1215000, 987654}, {"SO_LUONG", 2.5, 1.75}, {"SO_CONG", 4, 1.5}, {"VAT", 5, 8},
          {"GIAM", 12.5, 3}},
         "DON_GIA", "SO_LUONG", "GIAM"},
        {"quotation materials", AmountDesk::Quotation, "on_toolButtonThemVtd_clicked", "tableViewVtDong",
         "PHIEU_BAO_GIA_VT_DS", "PHIEUBAOGIAID", {{"VTPTID", "VT3"}}, nullptr, {{"SO_LUONG", 2.5, 1.75}}, "DON_GIA",
         "SO_LUONG", "GIAM_GIA"},
        {"repair order parts", AmountDesk::Repair, "on_toolButtonInsert_clicked", "tableViewVTPTGC",
         "PHIEU_SUA_CHUA_VTPT_GC", "PHIEUSUACHUAID", {{"MASCID", "SC01"}, {"VTPTID", "VT1"}}, nullptr,
         {{"SL_YEU_CAU", 2.5, 3.25}, {"GIAM_GIA", 12.5, 7.5}}, "DON_GIA", "SL_YEU_CAU", "GIAM_GIA"},
        {"repair order labour", AmountDesk::Repair, "on_toolButtonThemCongLd_clicked", "tableViewCld",
         "PHIEU_SUA_CHUA_CONG_LD", "PHIEUSUACHUAID", {{"MASCID", "SC01"}, {"TOSUACHUAID", "TQ"}}, nullptr,
         {{"DON_GIA", 1215000, 987654}, {"SO_LUONG", 2.5, 1.75}, {"GIAM", 12.5, 3}}, "DON_GIA", "SO_LUONG", "GIAM"},
        {"repair order paint labour", AmountDesk::Repair, "on_toolButtonThemCldSon_clicked", "tableViewCldSon",
         "PHIEU_SUA_CHUA_CLD_DONG_SON", "PHIEUSUACHUAID", {{"MASCID", "SC01"}, {"TOSUACHUAID", "DS"}}, nullptr,
         {{"DON_GIA", 1215000, 987654}, {"SO_LUONG", 2.5, 1.75}, {"SO_CONG", 4, 1.5}, {"VAT", 5, 8},
          {"GIAM", 12.5, 3}},
         "DON_GIA", "SO_LUONG", "GIAM"},
        {"repair order materials", AmountDesk::Repair, "on_toolButtonThemVts_clicked", "tableViewVts",
         "PHIEU_SUA_CHUA_VT_DS", "PHIEUSUACHUAID", {{"VTPTID", "VT3"}}, nullptr, {{"SO_LUONG", 2.5, 1.75}}, "DON_GIA",
         "SO_LUONG", "GIAM_GIA"},
        {"parts sale", AmountDesk::PartsSale, "on_toolButtonInsert_clicked", "tableViewVTPTGC", "PHIEU_BAN_VT_CHI_TIET",
         "PHIEUBANVTID", {{"VTPTID", "VT1"}}, "VT2", {{"SL_YEU_CAU", 2.5, 3.25}, {"GIAM_GIA", 12.5, 7.5}}, "DON_GIA",
         "SL_YEU_CAU", "GIAM_GIA"},
        {"stock receipt", AmountDesk::Receipt, "on_toolButtonThemVtpt_clicked", "tableView", "PHK_NHAP_XUAT_CHI_TIET",
         "PHIEUNXID", {{"VTPTID", "VT1"}}, "VT2", {{"VAT", 5, 8}}, "DON_GIA", "SO_LUONG", nullptr},
        {"stock issue", AmountDesk::Issue, "on_toolButtonThemVtpt_clicked", "tableView", "PHK_NHAP_XUAT_CHI_TIET",
         "PHIEUNXID", {{"VTPTID", "VT1"}}, "VT2", {{"VAT", 5, 8}}, "DON_GIA", "SO_LUONG", nullptr},
        {"reserve request", AmountDesk::Reserve, "on_toolButtonThemVtpt_clicked", "tableViewDs",
         "PHK_DN_DU_TRU_CHI_TIET", "PHKDNDUTRUID", {{"VTPTID", "VT1"}}, "VT2", {{"SO_LUONG", 2.5, 3.25}}, "DON_GIA",
         "SO_LUONG", "GIAM_GIA"},
    };
    return grids;
}

QWidget *openAmountDocument(AmountDesk desk, const QString &key)
{
    switch (desk) {
    case AmountDesk::Quotation: return new DV_BaoGia(key);
    case AmountDesk::Repair: return new DV_PhieuSC(key);
    case AmountDesk::PartsSale: return new DV_PhieuBanVT(key);
    case AmountDesk::Receipt: return new DV_PhieuNhap(key);
    case AmountDesk::Issue: return new DV_PhieuXuat(key);
    case AmountDesk::Reserve: return new DV_PDNDuTru(key);
    }
    return nullptr;
}

// The line table's grid in a shown document, its tab shown.
QTableView *amountGridView(QWidget *document, const AmountGrid &g)
{
    auto *view = document->findChild<QTableView *>(QLatin1String(g.view));
    if (view)
        showGridTab(view);
    return view;
}

// Adds a line with "+" and gives it its codes, as their lists give them.
void addPricedLine(QWidget *document, const AmountGrid &g, QTableView *view, bool added)
{
    QVERIFY(QMetaObject::invokeMethod(document, g.add));
    QSqlTableModel *table = gridLineTable(view->model());
    QVERIFY(table);
    const int row = view->model()->rowCount() - 1;
    for (const auto &code : g.codes) {
        const QString value = added && g.otherPart && QByteArray(code.first) == "VTPTID" ? QLatin1String(g.otherPart)
                                                                                          : QLatin1String(code.second);
        QVERIFY2(view->model()->setData(view->model()->index(row, table->fieldIndex(QLatin1String(code.first))), value),
                 code.first);
    }
}

// Why a stored line of the document does not hold its own amount; empty
// when every one does. `lines` takes the number of lines stored.
QString linesNotTheirOwn(const AmountGrid &g, const QString &key, int *lines)
{
    QSqlQuery q;
    if (!q.exec(QStringLiteral("SELECT %1, %2, %3, VAT, THANH_TIEN FROM %4 WHERE %5 = '%6'")
                    .arg(QLatin1String(g.price), QLatin1String(g.quantity),
                         g.discount ? QStringLiteral("COALESCE(%1, 0)").arg(QLatin1String(g.discount))
                                    : QStringLiteral("0"),
                         QLatin1String(g.table), QLatin1String(g.documentColumn), key)))
        return q.lastError().text();
    QStringList why;
    *lines = 0;
    while (q.next()) {
        ++*lines;
        const QMap<int, qint64> own = computeLineAmounts(roundDong(q.value(0).toDouble()), q.value(1).toDouble(),
                                                         q.value(2).toDouble(), q.value(3).toDouble());
        if (own.isEmpty() || own.value(LineNet) != q.value(4).toLongLong())
            why << QStringLiteral("line %1: %2 × %3, giảm %4 %, VAT %5 % stored as %6, its own is %7")
                       .arg(*lines)
                       .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                            q.value(3).toString(), q.value(4).toString())
                       .arg(own.isEmpty() ? QStringLiteral("none") : QString::number(own.value(LineNet)));
    }
    return why.join(QLatin1Char('\n'));
}

// The key of the one document of the grid's desk.
QString storedDocumentKey(const AmountGrid &g)
{
    return TestFixture::giaTri(QStringLiteral("SELECT DISTINCT %1 FROM %2")
                                   .arg(QLatin1String(g.documentColumn), QLatin1String(g.table)))
        .toString();
}

// Empties the documents and lays the catalogue and the teams down again.
QString freshAmountTables()
{
    QString loi = RepairFixture::datLai();
    if (loi.isEmpty())
        loi = RepairFixture::xoaChungTuKhac({"TO_SUA_CHUA"});
    if (loi.isEmpty())
        loi = TestDb::exec({QStringLiteral("INSERT INTO TO_SUA_CHUA (TOSUACHUAID, TEN_TO, TINH_TRANG, IS_TQ, "
                                           "IS_DONG_SON) VALUES ('TQ', 'Máy', 1, 1, 0), ('DS', 'Đồng sơn', 1, 0, 1)")});
    thamSo->DV_DON_GIA_CONG_KTV_TQ = 150000;
    thamSo->DV_DON_GIA_CONG_KTV_DS = 120000;
    thamSo->VAT = 10;
    // The repair code charges the sale price: discounts up to 20 %.
    thamSo->DV_MUC_GIAM_TOI_DA = 20;
    return loi;
}

// A document of the grid with one line, stored and opened again (its line
// the loaded one), shown, with a second line added with "+"; *key takes the
// document's key. With `newRate` the system's VAT rate changes to it in
// between: the loaded line keeps the rate it was stored with.
void openWithTwoLines(const AmountGrid &g, NoticeRecorder &boxes, std::unique_ptr<QWidget> *document,
                      QTableView **view, QString *key, double newRate = 0)
{
    document->reset(openAmountDocument(g.desk, QString()));
    *view = amountGridView(document->get(), g);
    QVERIFY(*view);
    addPricedLine(document->get(), g, *view, false);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(QMetaObject::invokeMethod(document->get(), "on_pushButtonUpdate_clicked"));
    QCOMPARE(boxes.texts(), QStringList());
    *key = storedDocumentKey(g);
    QVERIFY(!key->isEmpty());
    if (newRate > 0)
        thamSo->VAT = float(newRate);
    document->reset(openAmountDocument(g.desk, *key));
    (*document)->show();
    QVERIFY(QTest::qWaitForWindowExposed(document->get()));
    *view = amountGridView(document->get(), g);
    QVERIFY(*view);
    QCOMPARE((*view)->model()->rowCount(), 1);
    addPricedLine(document->get(), g, *view, true);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(boxes.texts(), QStringList());
}

int gridIndex(const char *tag)
{
    for (int g = 0; g < amountGrids().size(); ++g)
        if (QByteArray(amountGrids().at(g).tag) == tag)
            return g;
    return -1;
}

} // namespace

class TestLineAmounts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QVERIFY(RepairFixture::moCsdl());
    }

    void init()
    {
        const QString loi = freshAmountTables();
        QVERIFY2(loi.isEmpty(), qPrintable(loi));
    }

    void typedCellPricesTheLine_data()
    {
        QTest::addColumn<QByteArray>("lang");
        QTest::addColumn<int>("grid");
        for (const char *lang : {"C.UTF-8", "vi_VN.UTF-8"})
            for (int g = 0; g < amountGrids().size(); ++g)
                QTest::addRow("%s %s", lang, amountGrids().at(g).tag) << QByteArray(lang) << g;
    }

    void typedCellPricesTheLine()
    {
        QFETCH(QByteArray, lang);
        QFETCH(int, grid);
        TORVO_UNDER_LOCALE(lang);
        QVERIFY2(freshAmountTables().isEmpty(), "catalogue");
        const AmountGrid &g = amountGrids().at(grid);
        useGridDateFormat();
        NoticeRecorder boxes;

        std::unique_ptr<QWidget> document;
        QTableView *view = nullptr;
        QString key;
        openWithTwoLines(g, boxes, &document, &view, &key, 8);
        if (QTest::currentTestFailed())
            return;
        QSqlTableModel *table = gridLineTable(view->model());

        for (const TypedCell &typed : g.typed) {
            const int column = table->fieldIndex(QLatin1String(typed.column));
            QVERIFY2(column >= 0, typed.column);
            for (int row = 0; row < 2; ++row) {
                const double value = row == 0 ? typed.loaded : typed.added;
                const QString text = NumberText().number(value);
                const QString where = QStringLiteral("%1, %2 line, %3 typed \"%4\"")
                                          .arg(QLatin1String(g.tag), row == 0 ? QStringLiteral("loaded")
                                                                              : QStringLiteral("added"),
                                               QLatin1String(typed.column), text);
                typeIntoCell(view, view->model()->index(row, column), text, CellEditor::Number);
                if (QTest::currentTestFailed())
                    QFAIL(qPrintable(where));
                QVERIFY2(boxes.texts().isEmpty(), qPrintable(where + QLatin1Char('\n') + boxes.texts().join('\n')));
                QCOMPARE(table->index(row, column).data(Qt::EditRole).toDouble(), value);
                QVERIFY(QMetaObject::invokeMethod(document.get(), "on_pushButtonUpdate_clicked"));
                QVERIFY2(boxes.texts().isEmpty(), qPrintable(where + QLatin1Char('\n') + boxes.texts().join('\n')));
                int lines = 0;
                const QString why = linesNotTheirOwn(g, key, &lines);
                QVERIFY2(why.isEmpty(), qPrintable(where + QLatin1Char('\n') + why));
                QCOMPARE(lines, 2);
                // The typed number is stored (every one here is held exactly).
                QVERIFY2(TestFixture::giaTri(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = '%3' AND %4 = ?")
                                                 .arg(QLatin1String(g.table), QLatin1String(g.documentColumn), key,
                                                      QLatin1String(typed.column)),
                                             {value})
                                 .toInt()
                             >= 1,
                         qPrintable(where + QStringLiteral(": not stored")));
            }
        }
    }

    void refusedWhereTyped_data()
    {
        QTest::addColumn<QByteArray>("lang");
        QTest::addColumn<int>("grid");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QList<double>>("typed");
        const QList<double> vats{150.0, 100.5, 1650000.0, 999999999999999.0, -5.0};
        const QList<double> negatives{-3.0, -5000000.0};
        const QString vatTitle = QStringLiteral("Thuế VAT không hợp lệ");
        const QString quantityTitle = QStringLiteral("Số lượng không hợp lệ");
        for (const char *lang : {"C.UTF-8", "vi_VN.UTF-8"}) {
            for (const char *tag : {"quotation body labour", "repair order paint labour", "stock receipt", "stock issue"})
                QTest::addRow("%s %s VAT", lang, tag)
                    << QByteArray(lang) << gridIndex(tag) << QStringLiteral("VAT") << vatTitle << vats;
            for (const char *tag : {"repair order paint labour", "quotation body labour"}) {
                QTest::addRow("%s %s units", lang, tag) << QByteArray(lang) << gridIndex(tag) << QStringLiteral("SO_CONG")
                                                       << QStringLiteral("Số công không hợp lệ") << negatives;
                QTest::addRow("%s %s quantity", lang, tag)
                    << QByteArray(lang) << gridIndex(tag) << QStringLiteral("SO_LUONG") << quantityTitle << negatives;
            }
            QTest::addRow("%s parts sale quantity", lang) << QByteArray(lang) << gridIndex("parts sale")
                                                          << QStringLiteral("SL_YEU_CAU") << quantityTitle << negatives;
            for (const char *tag : {"repair order labour", "quotation body labour"})
                QTest::addRow("%s %s unit price", lang, tag)
                    << QByteArray(lang) << gridIndex(tag) << QStringLiteral("DON_GIA")
                    << QStringLiteral("Đơn giá không hợp lệ") << QList<double>{-1.0, -5000000.0};
        }
    }

    // A number a line's cell cannot take (a VAT rate outside 0-100 %, a
    // quantity, labour units or a labour unit price below zero) is refused where it is typed,
    // once, naming the number as it was typed; the line keeps its cells and
    // its amount, and the save stores them.
    void refusedWhereTyped()
    {
        QFETCH(QByteArray, lang);
        QFETCH(int, grid);
        QFETCH(QString, column);
        QFETCH(QString, title);
        QFETCH(QList<double>, typed);
        TORVO_UNDER_LOCALE(lang);
        QVERIFY2(freshAmountTables().isEmpty(), "catalogue");
        QVERIFY(grid >= 0);
        const AmountGrid &g = amountGrids().at(grid);
        useGridDateFormat();
        NoticeRecorder boxes;
        std::unique_ptr<QWidget> document;
        QTableView *view = nullptr;
        QString key;
        openWithTwoLines(g, boxes, &document, &view, &key);
        if (QTest::currentTestFailed())
            return;
        QSqlTableModel *table = gridLineTable(view->model());
        const int cell = table->fieldIndex(column);
        QVERIFY(cell >= 0);
        const QVariant kept[2] = {table->index(0, cell).data(Qt::EditRole), table->index(1, cell).data(Qt::EditRole)};
        for (const double number : typed) {
            for (int row = 0; row < 2; ++row) {
                const QString text = NumberText().number(number);
                const QString where =
                    QStringLiteral("%1, line %2, %3 typed \"%4\": ").arg(QLatin1String(g.tag)).arg(row + 1).arg(column, text);
                const QSqlRecord before = table->record(row);
                boxes.clear();
                typeIntoCell(view, view->model()->index(row, cell), text, CellEditor::Number);
                if (QTest::currentTestFailed())
                    QFAIL(qPrintable(where));
                QVERIFY2(boxes.count() == 1, qPrintable(where + boxes.texts().join('\n')));
                QCOMPARE(boxes.lastTitle(), title);
                QVERIFY2(boxes.lastText().contains(QLatin1Char('"') + text + QLatin1Char('"')),
                         qPrintable(where + boxes.lastText()));
                QCOMPARE(table->record(row), before);
            }
        }
        boxes.clear();
        QVERIFY(QMetaObject::invokeMethod(document.get(), "on_pushButtonUpdate_clicked"));
        QCOMPARE(boxes.texts(), QStringList());
        // The grid read again may list its lines in another order.
        QList<double> was{kept[0].toDouble(), kept[1].toDouble()};
        QList<double> now{table->index(0, cell).data(Qt::EditRole).toDouble(),
                          table->index(1, cell).data(Qt::EditRole).toDouble()};
        std::sort(was.begin(), was.end());
        std::sort(now.begin(), now.end());
        QCOMPARE(now, was);
        int lines = 0;
        const QString why = linesNotTheirOwn(g, key, &lines);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QCOMPARE(lines, 2);
    }

    void refusedCellClosesItsEditor_data()
    {
        QTest::addColumn<int>("grid");
        for (const char *tag : {"repair order parts", "repair order labour", "parts sale"})
            QTest::newRow(tag) << gridIndex(tag);
    }

    // With the server out of reach, a quantity typed into a loaded line
    // cannot be priced: it is refused, the clerk told once; the cell goes
    // back to its old value and its editor closes, so that a click on
    // another cell and the keys typed next bring no box back, nor a second
    // commit of the editor.
    void refusedCellClosesItsEditor()
    {
        QFETCH(int, grid);
        QVERIFY(grid >= 0);
        const AmountGrid &g = amountGrids().at(grid);
        useGridDateFormat();
        NoticeRecorder boxes;
        std::unique_ptr<QWidget> document;
        QTableView *view = nullptr;
        QString key;
        openWithTwoLines(g, boxes, &document, &view, &key);
        if (QTest::currentTestFailed())
            return;
        QSqlTableModel *table = gridLineTable(view->model());
        const int quantity = table->fieldIndex(QLatin1String(g.quantity));
        const QVariant before = table->index(0, quantity).data(Qt::EditRole);
        QApplication::setActiveWindow(document.get());
        QVERIFY(QTest::qWaitForWindowActive(document.get()));
        {
            ServerOutOfReach away;
            QVERIFY2(away.killError().isEmpty(), qPrintable(away.killError()));
            typeIntoCell(view, view->model()->index(0, quantity), NumberText().number(7), CellEditor::Number);
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(boxes.count(), 1);
            QVERIFY2(DQReconnect::saysConnectionLost(boxes.lastText()), qPrintable(boxes.lastText()));
            QCOMPARE(table->index(0, quantity).data(Qt::EditRole), before);
            // A click on the other line's quantity, then keys typed there.
            const QModelIndex other = view->model()->index(1, quantity);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(other).center());
            QTest::keyClick(view->viewport(), Qt::Key_Escape);
            QCOMPARE(view->currentIndex(), other);
            QCOMPARE(boxes.count(), 1);
            QVERIFY(!view->viewport()->findChild<QAbstractSpinBox *>());

            // An editor whose number was refused and that is committed
            // again while still open (a click elsewhere, the window giving
            // the focus back after the box): the cell's old value is back
            // in it, nothing more is told, and it closes.
            boxes.clear();
            QCoreApplication::processEvents(); // the clerk's next action
            const QModelIndex cell = view->model()->index(0, quantity);
            view->setCurrentIndex(cell);
            view->edit(cell);
            auto *editor = view->viewport()->findChild<QAbstractSpinBox *>();
            QVERIFY(editor);
            editor->selectAll();
            typeText(editor, NumberText().number(7));
            QAbstractItemDelegate *delegate = view->itemDelegate(cell);
            delegate->setModelData(editor, view->model(), cell);
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(editor->property("value").toDouble(), before.toDouble());
            delegate->setModelData(editor, view->model(), cell);
            QCOMPARE(boxes.count(), 1);
            QTRY_VERIFY(!view->viewport()->findChild<QAbstractSpinBox *>());
        }
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(table->index(0, quantity).data(Qt::EditRole), before);
    }
};

QTEST_MAIN(TestLineAmounts)
#include "tst_line_amounts.moc"
