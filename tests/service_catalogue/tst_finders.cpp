// The finders and the vehicle picker against the test database: opening
// lists, searches with quotes and LIKE wildcards (the text is bound as a
// substring pattern), the current warehouse of the parts finder, invoiced
// orders, and what a double-click, Ok and Cancel deliver.

#include "servicefixture.h"

#include "chonxesc.h"
#include "loginstate.h"
#include "thamso.h"
#include "timkhachhang.h"
#include "timnhacungcap.h"
#include "timphieudacohd.h"
#include "timvtpt.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQueryModel>
#include <QTableView>
#include <QtTest>

#include <functional>
#include <memory>

using namespace ServiceFixture;

namespace {

// Row names shared by every table: row 1 holds "An", 2 a quote, 3 a per cent
// sign, 4 an underscore; the others hold none of them.
QString ten(int i)
{
    // Each numbered case puts one search trap into a single row, so a search for that trap can
    // expect exactly that row's key.
    switch (i) {
    case 1:
        return QStringLiteral("Nguyen Van An");
    case 2:
        return QStringLiteral("Cty O'Brien");
    case 3:
        return QStringLiteral("Giam 50% phi");
    case 4:
        return QStringLiteral("Kho_Bai");
    default:
        // Other rows get a zero-padded two-digit number: for example, i = 7 gives "Khach 07". None
        // of these names contains "An", a quote, '%' or '_'.
        return QStringLiteral("Khach %1").arg(i, 2, 10, QLatin1Char('0'));
    }
}

// Builds a key from the prefix and a two-digit, zero-padded number: ma("KH", 7) is "KH07" and
// ma("51D-", 7) is "51D-07". The loader only calls it with numbers up to 33.
QString ma(const QString &prefix, int i)
{
    return prefix + QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
}

// Clears and refills every table the finders read, so each run starts from the same rows. The
// QVERIFY/QCOMPARE macros return from this helper only, not from initTestCase.
void napDuLieu()
{
    QStringList sql = {QStringLiteral("DELETE FROM KHACH_HANG"),      QStringLiteral("DELETE FROM NHA_CUNG_CAP"),
                       QStringLiteral("DELETE FROM TON_KHO"),         QStringLiteral("DELETE FROM DC_DANH_MUC_VTPT"),
                       QStringLiteral("DELETE FROM PHIEU_BAN_VT"),    QStringLiteral("DELETE FROM PHIEU_SUA_CHUA"),
                       QStringLiteral("DELETE FROM XE_SUA_CHUA")};
    QString loi = TestDb::exec(sql);
    QVERIFY2(loi.isEmpty(), qPrintable(loi));
    // 12 customers, suppliers and stocked parts (warehouse "1"), so an empty
    // search is cut at 10.
    for (int i = 1; i <= 12; ++i) {
        // Only row 1 gets a tax number, so the "customers tax number" search for "0101" can expect
        // KH01 alone.
        const QVariant mst = i == 1 ? QVariant(QStringLiteral("0101234567")) : QVariant();
        QCOMPARE(chay(QStringLiteral("INSERT INTO KHACH_HANG (KHID, TEN, MST) VALUES (?, ?, ?)"),
                      {ma(QStringLiteral("KH"), i), ten(i), mst}),
                 QString());
        QCOMPARE(chay(QStringLiteral("INSERT INTO NHA_CUNG_CAP (NCCID, TEN_KH, MST) VALUES (?, ?, ?)"),
                      {ma(QStringLiteral("NCC"), i), ten(i), mst}),
                 QString());
        QCOMPARE(chay(QStringLiteral("INSERT INTO DC_DANH_MUC_VTPT (VTPTID, TEN_VTPT) VALUES (?, ?)"),
                      {ma(QStringLiteral("VT"), i), ten(i)}),
                 QString());
        // Every numbered part is stocked in warehouse "1" with quantity i. That warehouse matches
        // the current warehouse set in initTestCase before this runs.
        QCOMPARE(chay(QStringLiteral("INSERT INTO TON_KHO (VTPTID, KHOID, SL_TON_HT) VALUES (?, '1', ?)"),
                      {ma(QStringLiteral("VT"), i), i}),
                 QString());
    }
    // Parts stocked in another warehouse or in the empty one only.
    loi = TestDb::exec({
        QStringLiteral("INSERT INTO DC_DANH_MUC_VTPT (VTPTID, TEN_VTPT) VALUES ('VK201', 'Loc An kho 2'), "
                       "('VK001', 'Loc An kho rong')"),
        QStringLiteral("INSERT INTO TON_KHO (VTPTID, KHOID, SL_TON_HT) VALUES ('VK201', '2', 5), ('VK001', '', 3)"),
    });
    QVERIFY2(loi.isEmpty(), qPrintable(loi));
    // 32 invoiced orders of each kind (the fifth with an empty invoice
    // number) and one without invoice each.
    for (int i = 1; i <= 33; ++i) {
        // Row 33 gets a null invoice and must never be listed. Row 5 gets an empty-string invoice,
        // which still counts as invoiced. The rest get "HD01" to "HD32".
        const QVariant hd = i == 33 ? QVariant() : i == 5 ? QVariant(QStringLiteral("")) : QVariant(ma(QStringLiteral("HD"), i));
        // Row 5's name "Anh Rong" contains "An", so the orders "An" search expects PB05/SC05. Row
        // 33's "Van An Null" also contains "An", but it has no invoice, which tests that the
        // invoice filter wins.
        const QString tenKh = i == 5 ? QStringLiteral("Anh Rong") : i == 33 ? QStringLiteral("Van An Null") : ten(i);
        QCOMPARE(chay(QStringLiteral("INSERT INTO PHIEU_BAN_VT (PHIEUBANVTID, SOPHIEUID, TEN_KH, BIEN_SO, HOAN_TAT, "
                                     "HDID) VALUES (?, ?, ?, ?, 1, ?)"),
                      {ma(QStringLiteral("PB"), i), ma(QStringLiteral("SPB"), i), tenKh, ma(QStringLiteral("29C-"), i),
                       hd}),
                 QString());
        // Repair orders get plates such as "51D-07", distinct from the sales plates "29C-07", so
        // the "orders plate" search can expect SC07 alone.
        QCOMPARE(chay(QStringLiteral("INSERT INTO PHIEU_SUA_CHUA (PHIEUSUACHUAID, SOPHIEUID, TEN_KH, BIEN_SO, "
                                     "HOAN_TAT, HDID) VALUES (?, ?, ?, ?, 1, ?)"),
                      {ma(QStringLiteral("SC"), i), ma(QStringLiteral("SSC"), i), tenKh, ma(QStringLiteral("51D-"), i),
                       hd}),
                 QString());
    }
    // Vehicles: one with an owner, one without, one whose owner is unknown.
    loi = TestDb::exec({QStringLiteral(
        "INSERT INTO XE_SUA_CHUA (BIEN_SO, SO_KHUNG, SO_MAY, KHID) VALUES "
        "('29C-123.45', 'KHUNG1', 'MAY1', 'KH01'), ('51D-678.90', 'KHUNG2', 'MAY2', NULL), "
        "('15C-999.99', 'KHUNG3', 'MAY3', 'KHXX'), ('30A-111.22', 'KHUNG4', 'MAY4', 'KH02')")});
    QVERIFY2(loi.isEmpty(), qPrintable(loi));
}

// Reads column 0 of every row and sorts it, so comparisons do not depend on the order in which the
// query returns rows.
QStringList cot0(const QSqlQueryModel *m)
{
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, 0).data().toString();
    out.sort();
    return out;
}

// Drives a finder the way a user would: types into the widget named "lineEdit" and clicks
// "pushButton", then returns the keys left in its model.
QStringList timThay(BaseFind &f, const QString &text)
{
    f.findChild<QLineEdit *>(QStringLiteral("lineEdit"))->setText(text);
    QTest::mouseClick(f.findChild<QPushButton *>(QStringLiteral("pushButton")), Qt::LeftButton);
    return cot0(f.model());
}

} // namespace

using TaoFinder = std::function<BaseFind *()>;
// Needed so a std::function factory can be stored in a QTest data column and fetched with QFETCH.
Q_DECLARE_METATYPE(TaoFinder)

class TestServiceFinders : public QObject
{
    Q_OBJECT

private slots:
    // The global settings object is replaced and its current warehouse set to "1" before any
    // finder is built, because the parts finder reads it.
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QVERIFY(moCsdl());
        thamSo.reset(new ThamSo);
        thamSo->khoHienTai = QStringLiteral("1");
        napDuLieu();
    }

    void titlesAndOpeningLists_data()
    {
        QTest::addColumn<TaoFinder>("tao");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::newRow("customers") << TaoFinder([] { return new TimKhachHang; }) << "Tìm khách hàng" << 10 << 6;
        // The suppliers finder is expected to carry the same window title as the customers finder.
        QTest::newRow("suppliers") << TaoFinder([] { return new TimNhaCungCap; }) << "Tìm khách hàng" << 10 << 6;
        QTest::newRow("parts") << TaoFinder([] { return new TimVtpt(nullptr); }) << "Tìm vtpt" << 10 << 6;
        // 32 invoiced orders of each of the two kinds make 64 candidates. The opening list is
        // expected to hold 60 of them, while the other finders show 10 of their 12 rows.
        QTest::newRow("invoiced orders") << TaoFinder([] { return new TimPhieuDaCoHD(nullptr); })
                                         << "Tìm khách hàng" << 60 << 5;
    }
    void titlesAndOpeningLists()
    {
        QFETCH(TaoFinder, tao);
        QFETCH(QString, title);
        QFETCH(int, rows);
        QFETCH(int, columns);
        std::unique_ptr<BaseFind> f(tao());
        QCOMPARE(f->windowTitle(), title);
        QCOMPARE(f->returnColumn(), 0);
        QVERIFY(f->findChild<QLineEdit *>(QStringLiteral("lineEdit"))->placeholderText().isEmpty());
        // Checked before the counts, so a failing query reports its SQL error rather than a bare
        // row-count mismatch.
        QVERIFY2(!f->model()->lastError().isValid(), qPrintable(f->model()->lastError().text()));
        QCOMPARE(f->model()->rowCount(), rows);
        QCOMPARE(f->model()->columnCount(), columns);
        const QStringList listed = cot0(f->model());
        // VK201 is stocked only in warehouse "2", and PB33/SC33 have no invoice, so none of them
        // may appear in any opening list.
        QVERIFY(!listed.contains(QStringLiteral("VK201")));
        QVERIFY(!listed.contains(QStringLiteral("PB33")));
        QVERIFY(!listed.contains(QStringLiteral("SC33")));
    }

    // When emptyRows is above zero, the expected list is ignored and the result must equal an
    // empty search of that many rows. The '%' and '_' cases use this, since bound inside a
    // substring pattern they are expected to match like no filter at all.
    void searches_data()
    {
        QTest::addColumn<TaoFinder>("tao");
        QTest::addColumn<QString>("text");
        // Empty: the rows an empty search lists.
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("emptyRows");

        const struct
        {
            const char *name;
            TaoFinder tao;
            QString prefix;
            int emptyRows;
        } finders[] = {
            {"customers", [] { return new TimKhachHang; }, QStringLiteral("KH"), 10},
            {"suppliers", [] { return new TimNhaCungCap; }, QStringLiteral("NCC"), 10},
            {"parts", [] { return new TimVtpt(nullptr); }, QStringLiteral("VT"), 10},
        };
        for (const auto &f : finders) {
            const QString p = f.prefix;
            QTest::addRow("%s empty", f.name) << f.tao << QString() << QStringList() << f.emptyRows;
            // Among the names produced by ten(), only row 1 "Nguyen Van An" contains "An".
            QTest::addRow("%s An", f.name) << f.tao << "An" << QStringList{ma(p, 1)} << 0;
            QTest::addRow("%s quote", f.name) << f.tao << "'" << QStringList{ma(p, 2)} << 0;
            QTest::addRow("%s per cent", f.name) << f.tao << "%" << QStringList() << f.emptyRows;
            QTest::addRow("%s underscore", f.name) << f.tao << "_" << QStringList() << f.emptyRows;
            // Searching for a row's own code, such as "KH07", must find that row only.
            QTest::addRow("%s code", f.name) << f.tao << ma(p, 7) << QStringList{ma(p, 7)} << 0;
        }
        QTest::newRow("customers tax number")
            << TaoFinder([] { return new TimKhachHang; }) << "0101" << QStringList{QStringLiteral("KH01")} << 0;

        const TaoFinder orders = [] { return new TimPhieuDaCoHD(nullptr); };
        // An empty search on invoiced orders is expected to give 20 rows, not the 60 of the
        // opening list.
        QTest::newRow("orders empty") << orders << QString() << QStringList() << 20;
        // The empty invoice number counts; the order without invoice does not.
        QTest::newRow("orders An") << orders << "An"
                                   << QStringList{QStringLiteral("PB01"), QStringLiteral("PB05"),
                                                  QStringLiteral("SC01"), QStringLiteral("SC05")}
                                   << 0;
        // Row 2 "Cty O'Brien" exists in both order kinds, so a bare quote must be bound as data
        // and find PB02 and SC02.
        QTest::newRow("orders quote") << orders << "'"
                                      << QStringList{QStringLiteral("PB02"), QStringLiteral("SC02")} << 0;
        QTest::newRow("orders per cent") << orders << "%" << QStringList() << 20;
        QTest::newRow("orders underscore") << orders << "_" << QStringList() << 20;
        QTest::newRow("orders plate") << orders << "51D-07" << QStringList{QStringLiteral("SC07")} << 0;
    }
    void searches()
    {
        QFETCH(TaoFinder, tao);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QFETCH(int, emptyRows);
        std::unique_ptr<BaseFind> f(tao());
        const QStringList found = timThay(*f, text);
        QVERIFY2(!f->model()->lastError().isValid(), qPrintable(f->model()->lastError().text()));
        if (emptyRows > 0) {
            QCOMPARE(found.size(), emptyRows);
            // Repeats the empty search on the same finder, so '%' and '_' must give the same rows,
            // not just the same count.
            QCOMPARE(found, timThay(*f, QString()));
        } else {
            QCOMPARE(found, expected);
        }
        // Whatever the search, parts outside warehouse "1" and orders without an invoice must stay
        // out of the result.
        for (const QString &key : found) {
            QVERIFY(key != QLatin1String("VK201") && key != QLatin1String("VK001"));
            QVERIFY(key != QLatin1String("PB33") && key != QLatin1String("SC33"));
        }
    }

    void partsFinderFollowsCurrentWarehouse()
    {
        // With an empty current warehouse, only VK001, stocked under the empty warehouse id, may
        // be listed.
        thamSo->khoHienTai = QString();
        TimVtpt f(nullptr);
        QCOMPARE(cot0(f.model()), QStringList{QStringLiteral("VK001")});
        QCOMPARE(timThay(f, QStringLiteral("An")), QStringList{QStringLiteral("VK001")});
        // Read anew at each search.
        thamSo->khoHienTai = QStringLiteral("2");
        QCOMPARE(timThay(f, QStringLiteral("An")), QStringList{QStringLiteral("VK201")});
        // Restores warehouse "1" so the tests that follow see the setting initTestCase made.
        thamSo->khoHienTai = QStringLiteral("1");
        // In warehouse "1", VT01 "Nguyen Van An" is the only part whose name contains "An".
        QCOMPARE(timThay(f, QStringLiteral("An")), QStringList{QStringLiteral("VT01")});
    }

    void doubleClickOkCancel()
    {
        TimKhachHang f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // sendData is the signal the finder emits with the chosen key.
        QSignalSpy sent(&f, &BaseFind::sendData);
        auto *view = f.findChild<QTableView *>(QStringLiteral("tableViewDs"));
        // Rows 1 and 3 are double-clicked in column 2. Each double-click must send one value and
        // leave the dialog open.
        for (int row : {1, 3}) {
            const QModelIndex cell = f.model()->index(row, 2);
            const QPoint at = view->visualRect(cell).center();
            // The single click comes first because mouseDClick sends only the double-click event,
            // not the press and release that precede it in real use.
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
            QCOMPARE(sent.size(), 1);
            // The value sent is the row's column 0, the return column, not the clicked column 2.
            QCOMPARE(sent.takeFirst().first(), f.model()->index(row, 0).data());
            QVERIFY(f.isVisible());
        }
        auto *box = f.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
        // Ok hides the dialog with Accepted. After showing it again, Cancel gives Rejected.
        QVERIFY(!f.isVisible());
        QCOMPARE(f.result(), int(QDialog::Accepted));
        f.show();
        QTest::mouseClick(box->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        QCOMPARE(f.result(), int(QDialog::Rejected));
        // takeFirst emptied the spy after each double-click, so zero here means neither Ok nor
        // Cancel emitted sendData.
        QCOMPARE(sent.size(), 0);
    }

    void picker_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("plates");
        // Listed in sorted order because cot0 sorts. This is every plate loaded into the vehicle
        // table.
        const QStringList all = {QStringLiteral("15C-999.99"), QStringLiteral("29C-123.45"),
                                 QStringLiteral("30A-111.22"), QStringLiteral("51D-678.90")};
        QTest::newRow("empty") << QString() << all;
        // "Van An" is part of KH01's name, the owner of 29C-123.45 only.
        QTest::newRow("owner name") << "Van An" << QStringList{QStringLiteral("29C-123.45")};
        QTest::newRow("plate digits") << "678" << QStringList{QStringLiteral("51D-678.90")};
        // 51D-678.90 has no owner, so it can only be found through its plate.
        QTest::newRow("no owner, by plate") << "51D" << QStringList{QStringLiteral("51D-678.90")};
        // The quote matches KH02 "Cty O'Brien", who owns 30A-111.22.
        QTest::newRow("quote") << "'" << QStringList{QStringLiteral("30A-111.22")};
        QTest::newRow("per cent") << "%" << all;
        QTest::newRow("nothing") << "zzz" << QStringList();
    }
    void picker()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, plates);
        ChonXeSC d;
        // The vehicle picker's model is expected to have 7 columns.
        QCOMPARE(d.model()->columnCount(), 7);
        d.findChild<QLineEdit *>(QStringLiteral("lineEdit"))->setText(text);
        // The picker's search button is named "pushButtonTim", unlike the finders' "pushButton".
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("pushButtonTim")), Qt::LeftButton);
        QVERIFY2(!d.model()->lastError().isValid(), qPrintable(d.model()->lastError().text()));
        QCOMPARE(cot0(d.model()), plates);
    }

    void pickerForm()
    {
        ChonXeSC d;
        QCOMPARE(d.findChild<QLineEdit *>(QStringLiteral("lineEdit"))->placeholderText(),
                 QStringLiteral("tìm tên khách hàng or biển số"));
        // The picker offers only a Cancel button. Choosing a vehicle happens by double-click.
        QCOMPARE(d.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->standardButtons(),
                 QDialogButtonBox::Cancel);
        // All four vehicles are listed, including the one without an owner and the one whose KHXX
        // owner has no customer row.
        QCOMPARE(d.model()->rowCount(), 4);
        // The vehicle whose owner is unknown has empty customer columns.
        for (int r = 0; r < d.model()->rowCount(); ++r) {
            if (d.model()->index(r, 0).data().toString() == QLatin1String("15C-999.99"))
                QVERIFY(d.model()->index(r, 4).data().isNull());
        }
    }

    // A double-click must hit a row to choose anything.
    void pickerDoubleClick()
    {
        ChonXeSC d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QSignalSpy chosen(&d, &ChonXeSC::chonSeSC);
        auto *view = d.findChild<QTableView *>(QStringLiteral("tableViewKh"));
        // Below the rows: nothing.
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, QPoint(5, view->viewport()->height() - 3));
        QCOMPARE(chosen.size(), 0);
        QVERIFY(d.isVisible());
        // Row 2 is double-clicked in column 4. The signal must carry that row's plate from column
        // 0, accept the dialog and hide it.
        const QModelIndex cell = d.model()->index(2, 4);
        const QPoint at = view->visualRect(cell).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().first().toString(), d.model()->index(2, 0).data().toString());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(!d.isVisible());
    }
};

// QTEST_MAIN creates the application object the dialogs need to show. The .moc include after it is
// required because this Q_OBJECT class is declared in the .cpp.
QTEST_MAIN(TestServiceFinders)
#include "tst_finders.moc"
