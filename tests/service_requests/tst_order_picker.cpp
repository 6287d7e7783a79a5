// The open-order line picker over the real database: which orders the search
// lists (open ones only, both kinds, LIKE wildcards kept, quotes harmless),
// the customer and lines of a chosen order, the line sent, and an order gone
// since the list was read.

#include "dv_chonphieudenghitt.h"
#include "noticerecorder.h"
#include "pickerdata.h"
#include "requestfixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTextEdit>
#include <QtTest>

using namespace RequestFixture;

namespace {

// Looks up the list of orders by its object name; column 0 holds the order key, which the table
// keeps hidden.
QTableView *dsPhieu(DV_ChonPhieuDeNghiTT &dlg)
{
    return con<QTableView>(&dlg, "tableViewDsPhieu");
}

// Looks up the table of lines belonging to the chosen order; its column count differs by order
// kind (6 for a parts sale, 8 for a repair).
QTableView *dsVtpt(DV_ChonPhieuDeNghiTT &dlg)
{
    return con<QTableView>(&dlg, "tableViewDsVtptTrongPhieu");
}

// Types the text, then searches either through the Enter slot or the "Tìm" button, and returns the
// key column sorted, because the tests check which orders are listed, not their order.
QStringList tim(DV_ChonPhieuDeNghiTT &dlg, const QString &text, bool enter)
{
    con<QLineEdit>(&dlg, "lineEdit")->setText(text);
    if (enter)
        QMetaObject::invokeMethod(&dlg, "on_lineEdit_returnPressed");
    else
        con<QPushButton>(&dlg, "pushButton")->click();
    QStringList keys = cot(dsPhieu(dlg)->model(), 0);
    keys.sort();
    return keys;
}

// Finds the row by its hidden key and double-clicks column 1, a visible one; a failed QVERIFY here
// returns only from this helper, so the calling test carries on with the dialog unchanged.
void chonPhieu(DV_ChonPhieuDeNghiTT &dlg, const QString &key)
{
    QAbstractItemModel *m = dsPhieu(dlg)->model();
    const int row = cot(m, 0).indexOf(key);
    QVERIFY(row >= 0);
    QVERIFY(QMetaObject::invokeMethod(&dlg, "on_tableViewDsPhieu_doubleClicked", Q_ARG(QModelIndex, m->index(row, 1))));
}

} // namespace

class TestOrderPicker : public QObject
{
    Q_OBJECT

private slots:
    // Opens the database once with VAT 10 %, current warehouse "1" and a logged-in user; the stock
    // figures checked below come from warehouse 1 only.
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QVERIFY(moCsdl());
    }

    // Runs before each test, so every test starts from the same rows: the catalogue plus pb1, pb2,
    // sc1 and sc2, including sc1 after orderGone deleted it.
    void init()
    {
        QString loi = datLai();
        QVERIFY2(loi.isEmpty(), qPrintable(loi));
        loi = PickerData::datDonHang();
        QVERIFY2(loi.isEmpty(), qPrintable(loi));
    }

    // Completed orders never match: "111.1" hits the plates of pb1 and sc2, but only pb1 is open,
    // and "30A" hits only the completed pb2. "%" and "_" act as wildcards, so "29C_111" matches
    // "29C-111.11" and "51D%90" matches "51D-678.90". The quoted text lists nothing.
    void search_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("empty") << QString() << QStringList{"pb1", "sc1"};
        QTest::newRow("part of a plate") << "111.1" << QStringList{"pb1"};
        QTest::newRow("other plate") << "678" << QStringList{"sc1"};
        QTest::newRow("number") << "SC1707" << QStringList{"sc1"};
        QTest::newRow("both numbers") << "17070" << QStringList{"pb1", "sc1"};
        QTest::newRow("completed only") << "30A" << QStringList{};
        QTest::newRow("nothing") << "zzz" << QStringList{};
        QTest::newRow("quotes") << "' OR 1=1 OR '" << QStringList{};
        QTest::newRow("percent") << "%" << QStringList{"pb1", "sc1"};
        QTest::newRow("percent inside") << "51D%90" << QStringList{"sc1"};
        QTest::newRow("underscore") << "29C_111" << QStringList{"pb1"};
    }

    // The opening list is the empty search; Enter and "Tìm" search the same.
    void search()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, keys);
        NoticeRecorder boxes;
        DV_ChonPhieuDeNghiTT dlg;
        // The window title is the plain "Dialog".
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Dialog"));
        // Before any search the list already holds the open orders, the same result as an empty
        // search.
        QStringList dau = cot(dsPhieu(dlg)->model(), 0);
        dau.sort();
        QCOMPARE(dau, (QStringList{"pb1", "sc1"}));
        // The key column stays hidden before and after a search, even though a search may put a
        // new model on the table.
        QVERIFY(dsPhieu(dlg)->isColumnHidden(0));
        QCOMPARE(tim(dlg, text, true), keys);
        QCOMPARE(tim(dlg, text, false), keys);
        QVERIFY(dsPhieu(dlg)->isColumnHidden(0));
        // No row, including the quoted one, raises a message box.
        QCOMPARE(boxes.count(), 0);
    }

    // Enter in the search field searches and leaves the picker open.
    void enterSearches()
    {
        NoticeRecorder boxes;
        DV_ChonPhieuDeNghiTT dlg;
        // Real key events need a shown, exposed and active window; a slot invoked directly would
        // not show whether Return also closes the dialog.
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QApplication::setActiveWindow(&dlg);
        auto *text = con<QLineEdit>(&dlg, "lineEdit");
        text->setFocus();
        QTest::keyClicks(text, QStringLiteral("678"));
        QTest::keyClick(text, Qt::Key_Return);
        // Return searched and did not accept the dialog, so the picked order is not lost.
        QVERIFY(dlg.isVisible());
        QCOMPARE(cot(dsPhieu(dlg)->model(), 0), QStringList{"sc1"});
        // The keypad Enter key must behave like Return.
        QTest::keyClick(text, Qt::Key_Enter);
        QVERIFY(dlg.isVisible());
    }

    // A parts-sale order: its customer and the lines whose part has a stock
    // row in the current warehouse; a double-clicked line is sent with the
    // order's number.
    void partsSaleOrder()
    {
        NoticeRecorder boxes;
        DV_ChonPhieuDeNghiTT dlg;
        QList<QVariantList> sent;
        // Records all six senData arguments in order: part, order number, quantity, stock as
        // float, part name and unit.
        connect(&dlg, &DV_ChonPhieuDeNghiTT::senData, this,
                [&sent](QVariant a, QVariant b, QVariant c, float d, QVariant e, QVariant f) {
                    sent << QVariantList{a, b, c, d, e, f};
                });
        chonPhieu(dlg, QStringLiteral("pb1"));
        // Customer fields come from pb1's header row; the address goes to a QTextEdit, not a line
        // edit.
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditMaKh")->text(), QStringLiteral("KH1"));
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditTenKh")->text(), QStringLiteral("Khách Bán Lẻ"));
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditDienThoaiKh")->text(), QStringLiteral("0241"));
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditEMailKh")->text(), QStringLiteral("ban@le.vn"));
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditFaxKh")->text(), QStringLiteral("0242"));
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditMstKh")->text(), QStringLiteral("0101"));
        QCOMPARE(con<QTextEdit>(&dlg, "textEditDiaChiKh")->toPlainText(), QStringLiteral("1 Lê Lợi"));
        QAbstractItemModel *m = dsVtpt(dlg)->model();
        QCOMPARE(m->columnCount(), 6);
        QCOMPARE(m->headerData(3, Qt::Horizontal).toString(), QStringLiteral("SL_YEU_CAU"));
        // VT9 is missing because its only stock row is in warehouse 2. VT3 stays because its
        // warehouse-1 row exists, even with stock 0.
        QCOMPARE(cot(m, 0), (QStringList{"VT1", "VT3"}));
        QCOMPARE(o(m, 0, 3).toDouble(), 2.0);
        // Stock 5 is SL_TON_HT of VT1 in warehouse 1, and column 5 carries pb1's IS_TAM_XUAT value
        // of 1.
        QCOMPARE(o(m, 0, 4).toDouble(), 5.0);
        QCOMPARE(o(m, 0, 5).toInt(), 1);

        // The first double-click is on column 2 and the second on column 0; whichever cell is
        // clicked, its whole row is sent.
        QVERIFY(QMetaObject::invokeMethod(&dlg, "on_tableViewDsVtptTrongPhieu_doubleClicked",
                                          Q_ARG(QModelIndex, m->index(0, 2))));
        QVERIFY(QMetaObject::invokeMethod(&dlg, "on_tableViewDsVtptTrongPhieu_doubleClicked",
                                          Q_ARG(QModelIndex, m->index(1, 0))));
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent[0][0].toString(), QStringLiteral("VT1"));
        // The sent number is the order's SOPHIEUID, not its key "pb1".
        QCOMPARE(sent[0][1].toString(), QStringLiteral("PB17070001"));
        QCOMPARE(sent[0][2].toDouble(), 2.0);
        QCOMPARE(sent[0][3].toFloat(), 5.0f);
        QCOMPARE(sent[0][4].toString(), QStringLiteral("Lọc dầu"));
        QCOMPARE(sent[0][5].toString(), QStringLiteral("Cái"));
        QCOMPARE(sent[1][0].toString(), QStringLiteral("VT3"));
        // VT3 goes out with stock 0, taken from its zero stock row.
        QCOMPARE(sent[1][3].toFloat(), 0.0f);
        QCOMPARE(boxes.count(), 0);
    }

    // A repair order: its parts lines, then its material lines (quantity
    // SO_LUONG), the issue flag and the kind of line.
    void repairOrder()
    {
        NoticeRecorder boxes;
        DV_ChonPhieuDeNghiTT dlg;
        // Choosing pb1 first shows that choosing sc1 afterwards replaces both the customer and the
        // line table.
        chonPhieu(dlg, QStringLiteral("pb1"));
        chonPhieu(dlg, QStringLiteral("sc1"));
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditTenKh")->text(), QStringLiteral("Vận tải Nam"));
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditMaKh")->text(), QStringLiteral("KH3"));
        QCOMPARE(con<QTextEdit>(&dlg, "textEditDiaChiKh")->toPlainText(), QStringLiteral("9 Nguyễn Huệ"));
        QAbstractItemModel *m = dsVtpt(dlg)->model();
        QCOMPARE(m->columnCount(), 8);
        // Three rows: two parts lines from PHIEU_SUA_CHUA_VTPT_GC and one material line from
        // PHIEU_SUA_CHUA_VT_DS.
        QCOMPARE(m->rowCount(), 3);
        QMap<QString, QVariantList> dongs;
        // VT2 appears twice, so each row is keyed by part plus kind (column 7 nonzero means parts,
        // zero means material); the stored values are columns 3 to 6.
        for (int r = 0; r < 3; ++r)
            dongs.insert(o(m, r, 0).toString() + (o(m, r, 7).toInt() ? "/pt" : "/vt"),
                         {o(m, r, 3), o(m, r, 4), o(m, r, 5), o(m, r, 6)});
        QCOMPARE(dongs.keys(), (QStringList{"VT1/pt", "VT2/pt", "VT2/vt"}));
        QCOMPARE(dongs["VT1/pt"][0].toDouble(), 3.0);
        QCOMPARE(dongs["VT1/pt"][2].toInt(), 1);
        QCOMPARE(dongs["VT2/pt"][0].toDouble(), 1.0);
        // The material line shows its SO_LUONG of 7 and VT2's warehouse-1 stock of 9; index 3 of
        // the list is column 6, which is 1 here.
        QCOMPARE(dongs["VT2/vt"][0].toDouble(), 7.0);
        QCOMPARE(dongs["VT2/vt"][1].toDouble(), 9.0);
        QCOMPARE(dongs["VT2/vt"][3].toInt(), 1);
        // The material line goes out with its SO_LUONG and the order's number.
        QList<QVariantList> sent;
        connect(&dlg, &DV_ChonPhieuDeNghiTT::senData, this,
                [&sent](QVariant a, QVariant b, QVariant c, float, QVariant, QVariant) { sent << QVariantList{a, b, c}; });
        // Only rows whose column 7 is 0, that is the single material line, are double-clicked.
        for (int r = 0; r < 3; ++r)
            if (o(m, r, 7).toInt() == 0)
                QMetaObject::invokeMethod(&dlg, "on_tableViewDsVtptTrongPhieu_doubleClicked",
                                          Q_ARG(QModelIndex, m->index(r, 0)));
        // The quantity sent is the material line's SO_LUONG of 7, together with sc1's number.
        QCOMPARE(sent, (QList<QVariantList>{{QStringLiteral("VT2"), QStringLiteral("SC17070001"), 7.0}}));
        QCOMPARE(boxes.count(), 0);
    }

    // An order deleted since the list was read: a warning, the shown order
    // stays, and its lines now go out without a number.
    void orderGone()
    {
        NoticeRecorder boxes;
        DV_ChonPhieuDeNghiTT dlg;
        chonPhieu(dlg, QStringLiteral("pb1"));
        // The header is deleted after the list was read, so sc1 is still listed and can be chosen.
        QVERIFY(TestDb::exec({QStringLiteral("DELETE FROM PHIEU_SUA_CHUA WHERE PHIEUSUACHUAID = 'sc1'")}).isEmpty());
        chonPhieu(dlg, QStringLiteral("sc1"));
        // The recorder joins a box's title and text with "|"; exactly one box appears, naming the
        // missing key.
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Không tìm thấy|Không tìm thấy số phiếu này sc1")});
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditTenKh")->text(), QStringLiteral("Khách Bán Lẻ"));
        QAbstractItemModel *m = dsVtpt(dlg)->model();
        QCOMPARE(cot(m, 0), (QStringList{"VT1", "VT3"}));
        // "x" is set beforehand so that an empty number can be told apart from no send at all.
        QVariant so = QStringLiteral("x");
        connect(&dlg, &DV_ChonPhieuDeNghiTT::senData, this,
                [&so](QVariant, QVariant b, QVariant, float, QVariant, QVariant) { so = b; });
        QMetaObject::invokeMethod(&dlg, "on_tableViewDsVtptTrongPhieu_doubleClicked", Q_ARG(QModelIndex, m->index(0, 0)));
        // Even after the failed choice, pb1's lines still on screen are sent with an empty order
        // number.
        QCOMPARE(so.toString(), QString());
    }
};

QTEST_MAIN(TestOrderPicker)
#include "tst_order_picker.moc"
