// A line of the service documents is priced from what it names (its repair
// code, part, material, team): an edit that re-prices it while that cannot
// be read is not taken, the clerk typing through the cell's own editor. The
// server out of reach: the cell and the line's amount stay, one box says the
// connection is lost; the server back, the same edit is taken, priced and
// stored with its own amount. What the line names gone from the catalogue:
// the edit is refused, the box naming it.

#include "celltyping.h"
#include "dataaccess.h"
#include "dv_baogia.h"
#include "dv_phieubanvt.h"
#include "dv_phieusc.h"
#include "gridformat.h"
#include "noticerecorder.h"
#include "repairfixture.h"
#include "serveroutofreach.h"

#include <dqreconnect.h>

#include <QSqlTableModel>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include <memory>

using namespace RepairFixture;

namespace {

// Fixed ids of the seeded repair order, parts sale and quotation; init inserts their rows under
// these ids, and each test row opens its dialog by one of them.
const QString kPricingOrder = QStringLiteral("7b1e2c3d-4f50-4a61-8b72-9c8d7e6f5a01");
const QString kPricingSale = QStringLiteral("7b1e2c3d-4f50-4a61-8b72-9c8d7e6f5a02");
const QString kPricingQuote = QStringLiteral("7b1e2c3d-4f50-4a61-8b72-9c8d7e6f5a03");

// Selects which dialog a data row opens; it is stored in the data table as an int and cast back in
// the test.
enum class PricedDoc { Repair, PartsSale, Quotation };

} // namespace

// init re-seeds everything before every data row, so a row that deleted a part, repair code or
// team, or stored a new amount, leaves nothing behind for the next row.
class TstLinePricingReads : public QObject
{
    Q_OBJECT

private slots:
    // Opens the database, sets the parameters and logs in once; the per-row reset is left to init.
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QVERIFY(moCsdl());
        useGridDateFormat();
    }

    // Every seeded line has quantity 3 and an amount that matches its price, with 10 % VAT. Parts:
    // 3 × 100000 = 300000 + 10 % = 330000. Labour: 3 × 150000 gives 495000, with cost 450000. Body
    // work: 3 × 200000 gives 660000, with cost 120000 × 2 units = 240000. Materials: 660000.
    void init()
    {
        QString loi = datLai();
        // Each step runs only when the previous one returned no error, so QVERIFY2 prints the
        // first failure.
        if (loi.isEmpty())
            loi = TestDb::clear({"TO_SUA_CHUA", "PHIEU_BAN_VT", "PHIEU_BAN_VT_CHI_TIET", "PHIEU_BAO_GIA",
                                 "PHIEU_BAO_GIA_VTPT_GC"});
        if (loi.isEmpty())
            loi = TestDb::exec({
                QStringLiteral("INSERT INTO TO_SUA_CHUA (TOSUACHUAID, TEN_TO, TINH_TRANG, IS_TQ, IS_DONG_SON) VALUES "
                               "('TQ', 'Máy', 1, 1, 0), ('DS', 'Đồng sơn', 1, 0, 1)"),
                QStringLiteral("INSERT INTO PHIEU_SUA_CHUA (PHIEUSUACHUAID, SOPHIEUID, BIEN_SO, KHID) VALUES "
                               "('%1', 'SC17070002', '29C-111.11', 'KH1')")
                    .arg(kPricingOrder),
                // A priced line on each tab: parts, labour, body work, body
                // materials.
                QStringLiteral("INSERT INTO PHIEU_SUA_CHUA_VTPT_GC (PHIEUSUACHUAVTPTGCID, PHIEUSUACHUAID, MASCID, "
                               "VTPTID, TEN_VTPT, SL_YEU_CAU, DON_GIA, VAT, GIAM_GIA, THANH_TIEN) VALUES "
                               "('p1', '%1', 'SC01', 'VT1', 'Lọc dầu', 3, 100000, 10, 0, 330000)")
                    .arg(kPricingOrder),
                QStringLiteral("INSERT INTO PHIEU_SUA_CHUA_CONG_LD (PHIEUSUACHUAID, PHIEUSUACHUACONGLDID, MASCID, "
                               "TOSUACHUAID, TEN_CONG_LD, DON_GIA, SO_LUONG, VAT, GIAM, THANH_TIEN, GIA_VON) VALUES "
                               "('%1', 'l1', 'SC01', 'TQ', 'Thay dầu', 150000, 3, 10, 0, 495000, 450000)")
                    .arg(kPricingOrder),
                QStringLiteral("INSERT INTO PHIEU_SUA_CHUA_CLD_DONG_SON (PHIEUSUACHUACLDDONGSONID, PHIEUSUACHUAID, "
                               "MASCID, TOSUACHUAID, DIEN_GIAI, SO_LUONG, SO_CONG, DON_GIA, VAT, GIAM, THANH_TIEN, "
                               "GIA_VON, IS_DONG) VALUES ('d1', '%1', 'SC01', 'DS', 'Gò cửa', 3, 2, 200000, 10, 0, "
                               "660000, 240000, 1)")
                    .arg(kPricingOrder),
                QStringLiteral("INSERT INTO PHIEU_SUA_CHUA_VT_DS (PHIEUSUACHUAVTDSID, PHIEUSUACHUAID, VTPTID, "
                               "TEN_VTPT, SO_LUONG, DON_GIA, VAT, GIAM_GIA, THANH_TIEN, IS_VT_DONG) VALUES "
                               "('m1', '%1', 'VT3', 'Sơn trắng', 3, 200000, 10, 0, 660000, 1)")
                    .arg(kPricingOrder),
                QStringLiteral("INSERT INTO PHIEU_BAN_VT (PHIEUBANVTID, SOPHIEUID, TONG_TIEN) VALUES "
                               "('%1', 'PB17070001', 330000)")
                    .arg(kPricingSale),
                QStringLiteral("INSERT INTO PHIEU_BAN_VT_CHI_TIET (PHIEUBANVTID, VTPTID, TEN_VTPT, SL_YEU_CAU, "
                               "DON_GIA, VAT, GIAM_GIA, THANH_TIEN, GIA_VON, IS_VT_PHU_TUNG) VALUES "
                               "('%1', 'VT1', 'Lọc dầu', 3, 100000, 10, 0, 330000, 240000, 1)")
                    .arg(kPricingSale),
                QStringLiteral("INSERT INTO PHIEU_BAO_GIA (PHIEUBAOGIAID, SOPHIEUID, TONG_TIEN, TINH_TRANG, HOAN_TAT) "
                               "VALUES ('%1', 'BG17060001', 330000, 1, 0)")
                    .arg(kPricingQuote),
                QStringLiteral("INSERT INTO PHIEU_BAO_GIA_VTPT_GC (PHIEUBAOGIAVTPTGCID, PHIEUBAOGIAID, MASCID, VTPTID, "
                               "TEN_VTPT, SL_YEU_CAU, DON_GIA, VAT, GIAM_GIA, THANH_TIEN, IS_VT_PHU_TUNG) VALUES "
                               "('q1', '%1', 'SC01', 'VT1', 'Lọc dầu', 3, 100000, 10, 0, 330000, 1)")
                    .arg(kPricingQuote),
            });
        QVERIFY2(loi.isEmpty(), qPrintable(loi));
        // The two team rates are set after the seed on every run, and the expected labour and
        // body-work amounts below are computed from them.
        thamSo->DV_DON_GIA_CONG_KTV_TQ = 150000;
        thamSo->DV_DON_GIA_CONG_KTV_DS = 120000;
        // A discount of 10 % is within what a sale-price code allows.
        thamSo->DV_MUC_GIAM_TOI_DA = 20;
    }

    // One row per pricing edit. typed is entered through the cell's editor unless chosen is set,
    // in which case that shown entry is picked. priced is the expected value of pricedField once
    // the server is back. When gone is set, its DELETE replaces the outage, the box must contain
    // named, and the row ends after the refusal.
    void editNotTakenWhileUnpriced_data()
    {
        QTest::addColumn<int>("doc");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("typedField");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("chosen");   // a choice's shown text instead of typing
        QTest::addColumn<QString>("pricedField");
        QTest::addColumn<qlonglong>("priced");  // after the edit is taken
        QTest::addColumn<QString>("gone");      // emptied from the catalogue instead of the server
        QTest::addColumn<QString>("named");     // what the box names then
        QTest::addColumn<bool>("added");        // a line added with "+" (part VT2), not the loaded one

        const int repair = int(PricedDoc::Repair);
        const int sale = int(PricedDoc::PartsSale);
        const QString parts = QStringLiteral("PHIEU_SUA_CHUA_VTPT_GC");
        const QString labour = QStringLiteral("PHIEU_SUA_CHUA_CONG_LD");
        const QString body = QStringLiteral("PHIEU_SUA_CHUA_CLD_DONG_SON");
        const QString materials = QStringLiteral("PHIEU_SUA_CHUA_VT_DS");
        const QString saleLines = QStringLiteral("PHIEU_BAN_VT_CHI_TIET");
        const QString amount = QStringLiteral("THANH_TIEN");
        const QString cost = QStringLiteral("GIA_VON");
        // gone, named and added default to empty or false, so a row that omits them takes the
        // outage path on the seeded line. chosen and named are read as UTF-8 because they carry
        // Vietnamese text.
        auto row = [&](const char *name, int doc, int tab, const char *grid, const QString &table, const char *field,
                       const char *typed, const char *chosen, const QString &pricedField, qlonglong priced,
                       const char *gone = "", const char *named = "", bool added = false) {
            QTest::newRow(name) << doc << tab << QString::fromLatin1(grid) << table << QString::fromLatin1(field)
                                << QString::fromLatin1(typed) << QString::fromUtf8(chosen) << pricedField << priced
                                << QString::fromLatin1(gone) << QString::fromUtf8(named) << added;
        };
        // 5 × (100000 + 10 % VAT); 3 × 110000 less 10 %.
        row("repair order parts, quantity", repair, 0, "tableViewVTPTGC", parts, "SL_YEU_CAU", "5", "", amount, 550000);
        row("repair order parts, discount", repair, 0, "tableViewVTPTGC", parts, "GIAM_GIA", "10", "", amount, 297000);
        // The team's rate 150000 (120000 for body work) is the unit price.
        row("repair order labour, quantity", repair, 1, "tableViewCld", labour, "SO_LUONG", "5", "", amount, 825000);
        // The team changes to Đồng sơn, whose rate is 120000: 3 × 120000 = 360000, plus 10 % VAT =
        // 396000.
        row("repair order labour, team", repair, 1, "tableViewCld", labour, "TOSUACHUAID", "", "Đồng sơn", amount,
            396000);
        // 495000 less the 10 % discount gives 445500.
        row("repair order labour, discount", repair, 1, "tableViewCld", labour, "GIAM", "10", "", amount, 445500);
        // The typed unit price 200000; the cost is the team's rate times the
        // labour units, or times the quantity when the team changes.
        row("repair order body work, quantity", repair, 2, "tableViewCldDong", body, "SO_LUONG", "5", "", amount,
            1100000);
        // For the quantity row above, 5 × 200000 + 10 % = 1100000. Here the cost is 4 units ×
        // 120000 = 480000.
        row("repair order body work, labour units", repair, 2, "tableViewCldDong", body, "SO_CONG", "4", "", cost,
            480000);
        // 3 × 300000 = 900000, plus 10 % = 990000.
        row("repair order body work, unit price", repair, 2, "tableViewCldDong", body, "DON_GIA", "300000", "", amount,
            990000);
        // Switching to team Máy prices the cost at its rate times the quantity: 150000 × 3 =
        // 450000.
        row("repair order body work, team", repair, 2, "tableViewCldDong", body, "TOSUACHUAID", "", "Máy", cost, 450000);
        // 660000 less 10 % gives 594000.
        row("repair order body work, discount", repair, 2, "tableViewCldDong", body, "GIAM", "10", "", amount, 594000);
        // 5 × 200000 = 1000000, plus 10 % = 1100000.
        row("repair order materials, quantity", repair, 3, "tableViewVtDong", materials, "SO_LUONG", "5", "", amount,
            1100000);
        row("parts sale, quantity", sale, 0, "tableViewVTPTGC", saleLines, "SL_YEU_CAU", "5", "", amount, 550000);
        // Lines added with "+", their code and part typed: 5 × 55000.
        row("repair order parts, quantity, line added", repair, 0, "tableViewVTPTGC", parts, "SL_YEU_CAU", "5", "",
            amount, 275000, "", "", true);
        // VT2 sells at 50000, plus 10 % = 55000; typing 5 gives 5 × 55000 = 275000.
        row("parts sale, quantity, line added", sale, 0, "tableViewVTPTGC", saleLines, "SL_YEU_CAU", "5", "", amount,
            275000, "", "", true);
        // As on the repair order: 3 × 110000 = 330000, less 10 % = 297000.
        row("parts sale, discount", sale, 0, "tableViewVTPTGC", saleLines, "GIAM_GIA", "10", "", amount, 297000);
        row("quotation parts, quantity", int(PricedDoc::Quotation), 0, "tableViewVTPTGC",
            QStringLiteral("PHIEU_BAO_GIA_VTPT_GC"), "SL_YEU_CAU", "5", "", amount, 550000);
        // Gone from the catalogue.
        row("repair order parts, part deleted", repair, 0, "tableViewVTPTGC", parts, "SL_YEU_CAU", "5", "", amount, 0,
            "DELETE FROM DC_DANH_MUC_VTPT WHERE VTPTID = 'VT1'", "phụ tùng VT1");
        // In the catalogue rows priced is 0 and never compared, because the test returns after the
        // refusal. Here the labour line's repair code SC01 is deleted.
        row("repair order labour, code deleted", repair, 1, "tableViewCld", labour, "SO_LUONG", "5", "", amount, 0,
            "DELETE FROM MA_SC WHERE MASCID = 'SC01'", "mã sửa chữa SC01");
        // The body-work cost uses the DS team's rate, so changing the labour units with DS deleted
        // is refused and the box names the team.
        row("repair order body work, team deleted", repair, 2, "tableViewCldDong", body, "SO_CONG", "4", "", cost, 0,
            "DELETE FROM TO_SUA_CHUA WHERE TOSUACHUAID = 'DS'", "tổ sửa chữa DS");
        // The materials line prices from VT3, which is deleted before the quantity is typed.
        row("repair order materials, material deleted", repair, 3, "tableViewVtDong", materials, "SO_LUONG", "5", "",
            amount, 0, "DELETE FROM DC_DANH_MUC_VTPT WHERE VTPTID = 'VT3'", "vật tư VT3");
        // The sale line names VT1 just as the repair-order parts line does, and it is refused the
        // same way.
        row("parts sale, part deleted", sale, 0, "tableViewVTPTGC", saleLines, "SL_YEU_CAU", "5", "", amount, 0,
            "DELETE FROM DC_DANH_MUC_VTPT WHERE VTPTID = 'VT1'", "phụ tùng VT1");
    }

    void editNotTakenWhileUnpriced()
    {
        QFETCH(int, doc);
        QFETCH(int, tab);
        QFETCH(QString, grid);
        QFETCH(QString, lines);
        QFETCH(QString, typedField);
        QFETCH(QString, typed);
        QFETCH(QString, chosen);
        QFETCH(QString, pricedField);
        QFETCH(qlonglong, priced);
        QFETCH(QString, gone);
        QFETCH(QString, named);
        QFETCH(bool, added);

        // Held as a QDialog so that everything after the choice runs the same way for all three
        // documents.
        std::unique_ptr<QDialog> window;
        if (PricedDoc(doc) == PricedDoc::Repair)
            window = std::make_unique<DV_PhieuSC>(kPricingOrder);
        else if (PricedDoc(doc) == PricedDoc::PartsSale)
            window = std::make_unique<DV_PhieuBanVT>(kPricingSale);
        else
            window = std::make_unique<DV_BaoGia>(kPricingQuote);
        window->show();
        // Waits until the window is exposed so the cell typing acts on a shown view.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Only a dialog with a tabWidget switches tab; the grid is then found by object name.
        if (auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("tabWidget")))
            tabs->setCurrentIndex(tab);
        auto *view = window->findChild<QTableView *>(grid);
        QVERIFY(view);
        // The line table behind the view's model supplies field indexes and values, while the
        // cells are edited through the view's own model indexes.
        QSqlTableModel *table = gridLineTable(view->model());
        QVERIFY(table);
        // Each document is seeded with exactly one line.
        QCOMPARE(table->rowCount(), 1);
        const int typedColumn = table->fieldIndex(typedField);
        const int pricedColumn = table->fieldIndex(pricedField);
        QVERIFY(typedColumn >= 0 && pricedColumn >= 0);
        int line = 0;
        QString storedLine;
        // Adds a second line with "+". On a repair order the repair code Khách lẻ is chosen first,
        // because only that table has MASCID. Then VT2 is typed, which prices the line at 55000
        // before any outage. storedLine limits the stored reads to VT2's line.
        if (added) {
            QVERIFY(QMetaObject::invokeMethod(window.get(), "on_toolButtonInsert_clicked"));
            line = 1;
            QCOMPARE(table->rowCount(), 2);
            if (PricedDoc(doc) == PricedDoc::Repair)
                chooseInCell(view, view->model()->index(line, table->fieldIndex(QStringLiteral("MASCID"))),
                             QStringLiteral("Khách lẻ"));
            typeIntoCell(view, view->model()->index(line, table->fieldIndex(QStringLiteral("VTPTID"))),
                         QStringLiteral("VT2"));
            QCOMPARE(table->index(line, pricedColumn).data(Qt::EditRole).toLongLong(), 55000LL);
            storedLine = QStringLiteral(" WHERE VTPTID = 'VT2'");
        }
        const QModelIndex cell = view->model()->index(line, typedColumn);
        // The same edit runs twice, first during the outage or after the delete and then with the
        // server back, typing or choosing according to the row's data.
        auto edit = [&] {
            if (chosen.isEmpty())
                typeIntoCell(view, cell, typed);
            else
                chooseInCell(view, cell, chosen);
        };
        // Kept to prove that a refused edit changes neither the edited cell nor the priced one.
        const QVariant typedBefore = table->index(line, typedColumn).data(Qt::EditRole);
        const QVariant pricedBefore = table->index(line, pricedColumn).data(Qt::EditRole);
        // Lets events still pending from the load and the added line run before the recorder
        // starts counting boxes.
        QCoreApplication::processEvents();

        NoticeRecorder boxes;
        {
            // Created inside the block so that its destruction, when the block ends, comes before
            // the edit is repeated with the server expected back.
            std::unique_ptr<ServerOutOfReach> outOfReach;
            if (gone.isEmpty()) {
                outOfReach = std::make_unique<ServerOutOfReach>();
                // An empty kill error means the outage took effect.
                QCOMPARE(outOfReach->killError(), QString());
            } else {
                // The DELETE runs while the dialog is open, so the loaded line still names the
                // entry that is now gone.
                QCOMPARE(TestDb::exec({gone}), QString());
            }
            QCoreApplication::processEvents();
            edit();
            QCOMPARE(table->index(line, typedColumn).data(Qt::EditRole), typedBefore);
            QCOMPARE(table->index(line, pricedColumn).data(Qt::EditRole), pricedBefore);
            // Exactly one box per refused edit.
            QCOMPARE(boxes.count(), 1);
            const QString text = boxes.lastText();
            // An outage must be reported as a lost connection, while a deleted entry must be named
            // and must not read as a lost connection.
            if (gone.isEmpty())
                QVERIFY2(DQReconnect::saysConnectionLost(text), qPrintable(text));
            else
                QVERIFY2(text.contains(named) && !DQReconnect::saysConnectionLost(text), qPrintable(text));
            QCOMPARE(boxes.driverEnglish(), QStringList());
            QCoreApplication::processEvents();
        }
        // A catalogue row ends here; the deleted entry stays gone until init re-seeds.
        if (!gone.isEmpty())
            return;

        // The server back: the same edit is taken, priced, and stored so.
        boxes.clear();
        // The same edit again, now with the server reachable.
        edit();
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(table->index(line, pricedColumn).data(Qt::EditRole).toLongLong(), priced);
        const QVariant taken = table->index(line, typedColumn).data(Qt::EditRole);
        // The taken value must differ from the seed, and that exact value is what the save must
        // store.
        QVERIFY(taken != typedBefore);
        // Saves through the dialog's update slot, called by name; no box may appear.
        QVERIFY(QMetaObject::invokeMethod(window.get(), "on_pushButtonUpdate_clicked"));
        QCOMPARE(boxes.texts(), QStringList());
        // Without storedLine the query reads the table's single line; for an added line it reads
        // VT2's row.
        QCOMPARE(giaTri(QStringLiteral("SELECT %1 FROM %2%3").arg(pricedField, lines, storedLine)).toLongLong(), priced);
        QCOMPARE(giaTri(QStringLiteral("SELECT %1 FROM %2%3").arg(typedField, lines, storedLine)).toString(),
                 taken.toString());
    }
};

QTEST_MAIN(TstLinePricingReads)
#include "tst_line_pricing_reads.moc"
