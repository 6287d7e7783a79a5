// The registers of completed orders: which orders each lists, the undo of a
// completion with its confirmation and right, and the dialogs they open.

#include "dv_hosochohoadon.h"
#include "dv_hosodxhoahong.h"
#include "dv_hosophieudahoantat.h"
#include "gridformat.h"
#include "noticerecorder.h"
#include "registerfixture.h"

#include <QSqlQueryModel>
#include <QTableView>
#include <QScopeGuard>
#include <QtTest>

using namespace RegisterFixture;

namespace {

// Records each dialog request of a settlement register, as the key and the kind of order, in `mo`.
// It returns nullptr, so the register goes straight to its refresh.
template <class R>
class GhiThanhToan : public R
{
public:
    // One pair per request: the key, and true when the row comes from the repair-order table. A
    // new proposal has an empty key.
    QList<QPair<QString, bool>> mo;

protected:
    QDialog *createDialog(const QString &key, bool laPhieuSC) override
    {
        mo << qMakePair(key, laPhieuSC);
        return nullptr;
    }
};

QStringList so(QSqlQueryModel *m)
{
    return sorted(cot(m, 1));
}

} // namespace

class TestSettlementRegisters : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QVERIFY(moCsdl());
    }

    // Runs before each test. It logs the administrator back in, because undoNeedsTheRight logs in
    // "nv", and it reseeds both tables so one test's undo does not leak into the next.
    void init()
    {
        TestFixture::dangNhap(QStringLiteral("admin"), QStringLiteral("Quản trị"), true);
        QString loi = TestDb::clear({"PHIEU_SUA_CHUA", "PHIEU_BAN_VT"});
        QVERIFY2(loi.isEmpty(), qPrintable(loi));
        // (HOAN_TAT, HDID): (true, NULL), (true, ''), (true, 'HD1'), (false, 'HD1') in both tables.
        loi = TestDb::exec({
            QStringLiteral("INSERT INTO PHIEU_SUA_CHUA (PHIEUSUACHUAID, SOPHIEUID, HOAN_TAT, NGAY_HOAN_TAT, HDID) VALUES "
                           "('s1', 'SC1', 1, '2017-06-05', NULL), ('s2', 'SC2', 1, '2017-06-06', ''), "
                           "('s3', 'SC3', 1, '2017-06-07', 'HD1'), ('s4', 'SC4', 0, NULL, 'HD1')"),
            QStringLiteral("INSERT INTO PHIEU_BAN_VT (PHIEUBANVTID, SOPHIEUID, HOAN_TAT, NGAY_HOAN_TAT, HDID) VALUES "
                           "('p1', 'PB1', 1, '2017-06-05', NULL), ('p2', 'PB2', 1, '2017-06-06', ''), "
                           "('p3', 'PB3', 1, '2017-06-07', 'HD1'), ('p4', 'PB4', 0, NULL, 'HD1')"),
        });
        QVERIFY2(loi.isEmpty(), qPrintable(loi));
    }

    void lists()
    {
        NoticeRecorder boxes;
        GhiThanhToan<DV_HoSoChoHoaDon> cho;
        // Only completed orders with a NULL or empty HDID are waiting. SC3 has an invoice, and SC4
        // is not completed.
        QCOMPARE(so(cho.modelPhieuSC()), (QStringList{"SC1", "SC2"}));
        QCOMPARE(so(cho.modelPhieuBanVt()), (QStringList{"PB1", "PB2"}));
        QCOMPARE(cho.windowTitle(), QStringLiteral("Phiếu chờ hóa đơn"));
        QVERIFY(cho.findChild<QTableView *>(QStringLiteral("tableViewPhieuSC"))->isColumnHidden(0));
        QCOMPARE(cho.modelPhieuSC()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Tên khách hàng"));

        DV_HoSoPhieuDaHoanTat da;
        QVERIFY(da.coQuyen());
        // The completed register lists every completed order, whatever its HDID.
        QCOMPARE(so(da.modelPhieuSC()), (QStringList{"SC1", "SC2", "SC3"}));
        QCOMPARE(so(da.modelPhieuBanVt()), (QStringList{"PB1", "PB2", "PB3"}));

        GhiThanhToan<DV_HoSoDXHoaHong> dx;
        // Only the completed order with an invoice, SC3, is offered for a proposal. This register
        // shows its key column.
        QCOMPARE(so(dx.modelPhieuSC()), QStringList{"SC3"});
        QCOMPARE(so(dx.modelPhieuBanVt()), QStringList{"PB3"});
        QVERIFY(!dx.findChild<QTableView *>(QStringLiteral("tableViewPhieuSC"))->isColumnHidden(0));
        // With the administrator's right, none of the three registers shows a message.
        QCOMPARE(boxes.count(), 0);
    }

    // The totals are painted as money: grouped as the machine groups them and
    // right-aligned.
    void totalsShownAsMoney()
    {
        // Repair-order totals sit in column 8 and parts-sale totals in column 7. Each column must
        // carry a MoneyDelegate, whose text must match QLocale().toString of the amount.
        QString loi = TestDb::exec({QStringLiteral("UPDATE PHIEU_SUA_CHUA SET TONG_TIEN = 1850000 WHERE SOPHIEUID = 'SC1'"),
                                    QStringLiteral("UPDATE PHIEU_BAN_VT SET TONG_TIEN = 495000 WHERE SOPHIEUID = 'PB1'")});
        QVERIFY2(loi.isEmpty(), qPrintable(loi));
        GhiThanhToan<DV_HoSoChoHoaDon> cho;
        const struct {
            const char *view;
            QSqlQueryModel *model;
            int column;
            const char *phieu;
            qlonglong shown;
        } bang[] = {{"tableViewPhieuSC", cho.modelPhieuSC(), 8, "SC1", 1850000},
                    {"tableViewPhieuBanVt", cho.modelPhieuBanVt(), 7, "PB1", 495000}};
        for (const auto &b : bang) {
            auto *view = cho.findChild<QTableView *>(QString::fromLatin1(b.view));
            auto *tien = qobject_cast<MoneyDelegate *>(view->itemDelegateForColumn(b.column));
            QVERIFY2(tien, b.view);
            const int r = so(b.model).indexOf(QLatin1String(b.phieu));
            QVERIFY(r >= 0);
            QCOMPARE(tien->displayText(b.model->index(r, b.column).data(), view->locale()), QLocale().toString(b.shown));
        }
    }

    // The invoice dialog gets the order's key and kind; an order that got a
    // number leaves the list when the dialog closes.
    void invoiceDialogAndRefresh()
    {
        GhiThanhToan<DV_HoSoChoHoaDon> cho;
        // HDID is set after the register has loaded, so PB1 is still listed when it is
        // double-clicked.
        TestDb::exec({QStringLiteral("UPDATE PHIEU_BAN_VT SET HDID = 'HD9' WHERE PHIEUBANVTID = 'p1'")});
        const int r = cot(cho.modelPhieuBanVt(), 1).indexOf("PB1");
        cho.on_tableViewPhieuBanVt_doubleClicked(cho.modelPhieuBanVt()->index(r, 2));
        QCOMPARE(cho.mo.size(), 1);
        // Clicking column 2 still gives the row's key "p1" with false for a parts sale.
        QCOMPARE(cho.mo[0], qMakePair(QStringLiteral("p1"), false));
        // The list reloads after the dialog, so PB1, which now has HD9, drops out.
        QCOMPARE(so(cho.modelPhieuBanVt()), QStringList{"PB2"});
        cho.on_tableViewPhieuSC_doubleClicked(cho.modelPhieuSC()->index(0, 1));
        QCOMPARE(cho.mo[1].second, true);

        // The proposal register starts a new proposal for the clicked kind.
        GhiThanhToan<DV_HoSoDXHoaHong> dx;
        dx.on_tableViewPhieuSC_doubleClicked(dx.modelPhieuSC()->index(0, 1));
        QCOMPARE(dx.mo.size(), 1);
        // Even on an existing order the proposal register passes an empty key, flagged true for
        // the repair-order table.
        QCOMPARE(dx.mo[0], qMakePair(QString(), true));
    }

    // The server dropped the connection while the register was open: the
    // refresh after the dialog reads the orders again on the reopened one.
    void refreshAfterLostConnection()
    {
        GhiThanhToan<DV_HoSoChoHoaDon> cho;
        QCOMPARE(TestDb::killSession(), QString());
        // The session is killed first, so the refresh after the dialog must read on a new
        // connection and keep the column set-up.
        cho.on_tableViewPhieuSC_doubleClicked(cho.modelPhieuSC()->index(0, 1));
        QCOMPARE(cho.mo.size(), 1);
        QCOMPARE(so(cho.modelPhieuSC()), (QStringList{"SC1", "SC2"}));
        QVERIFY(cho.findChild<QTableView *>(QStringLiteral("tableViewPhieuSC"))->isColumnHidden(0));
        QCOMPARE(cho.modelPhieuSC()->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Tên khách hàng"));
    }

    void undoCompletion_data()
    {
        QTest::addColumn<bool>("laSC");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("refused"); // the server refuses the undo
        QTest::newRow("repair order, yes") << true << "Yes" << false;
        QTest::newRow("repair order, no") << true << "No" << false;
        QTest::newRow("parts sale, yes") << false << "Yes" << false;
        QTest::newRow("parts sale, no") << false << "No" << false;
        QTest::newRow("repair order, yes, refused") << true << "Yes" << true;
        QTest::newRow("parts sale, yes, refused") << false << "Yes" << true;
    }

    void undoCompletion()
    {
        QFETCH(bool, laSC);
        QFETCH(QString, answer);
        QFETCH(bool, refused);
        const QString bang = laSC ? "PHIEU_SUA_CHUA" : "PHIEU_BAN_VT";
        // The guard drops the trigger when the function leaves, including the early return of a
        // failed QCOMPARE, so the next row starts without it.
        const auto boTrigger = qScopeGuard([] { TestDb::exec({QStringLiteral("DROP TRIGGER IF EXISTS chan_huy")}); });
        // The trigger fails every update of the table with SQLSTATE 45000, so the undo's UPDATE is
        // refused.
        if (refused)
            QCOMPARE(TestDb::exec({QStringLiteral("CREATE TRIGGER chan_huy BEFORE UPDATE ON %1 FOR EACH ROW SIGNAL "
                                                  "SQLSTATE '45000' SET MESSAGE_TEXT = 'khong cho huy'")
                                       .arg(bang)}),
                     QString());
        NoticeRecorder boxes;
        // The recorder answers the confirmation with this row's button text.
        boxes.buttonTexts << answer;
        DV_HoSoPhieuDaHoanTat da;
        QSqlQueryModel *m = laSC ? da.modelPhieuSC() : da.modelPhieuBanVt();
        const QString soPhieu = laSC ? "SC2" : "PB2";
        const QString khoa = laSC ? "s2" : "p2";
        const int r = cot(m, 1).indexOf(soPhieu);
        if (laSC)
            da.on_tableViewPhieuSC_doubleClicked(m->index(r, 3));
        else
            da.on_tableViewPhieuBanVt_doubleClicked(m->index(r, 3));
        // There is one box for the question, plus a second one for the refusal.
        QCOMPARE(boxes.count(), refused ? 2 : 1);
        // The recorder keeps each box as "title|text".
        QCOMPARE(boxes.texts().first(), QStringLiteral("Hủy trạng thái hoàn thành|Bạn có muốn hủy hoàn thành phiếu %1 "
                                                       "không? ")
                                            .arg(soPhieu));
        if (refused) {
            // Told in one box, in the clerk's words.
            QCOMPARE(boxes.lastTitle(), QStringLiteral("Hủy trạng thái hoàn thành"));
            QVERIFY2(boxes.lastText().startsWith(QStringLiteral("Phiếu %1 chưa được hủy hoàn thành: ").arg(soPhieu)),
                     qPrintable(boxes.lastText()));
            QCOMPARE(boxes.driverEnglish(), QStringList());
        }
        // Only "Yes" without a refusal undoes the completion.
        const bool yes = answer == QLatin1String("Yes") && !refused;
        const QString cotKhoa = laSC ? "PHIEUSUACHUAID" : "PHIEUBANVTID";
        QCOMPARE(giaTri(QStringLiteral("SELECT HOAN_TAT FROM %1 WHERE %2 = ?").arg(bang, cotKhoa), {khoa}).toInt(),
                 yes ? 0 : 1);
        // NGAY_HOAN_TAT stays 2017-06-06 in every case, so the undo clears only HOAN_TAT.
        QCOMPARE(giaTri(QStringLiteral("SELECT NGAY_HOAN_TAT FROM %1 WHERE %2 = ?").arg(bang, cotKhoa), {khoa}).toDate(),
                 QDate(2017, 6, 6));
        QCOMPARE(cot(m, 1).contains(soPhieu), !yes);
        // The list reloads, so an undone order leaves it and the rows go from 3 to 2.
        QCOMPARE(m->rowCount(), yes ? 2 : 3);
    }

    void undoNeedsTheRight()
    {
        // "nv" is logged in without the right.
        TestFixture::dangNhap(QStringLiteral("nv"), QStringLiteral("Nhân viên"), false);
        NoticeRecorder boxes;
        DV_HoSoPhieuDaHoanTat da;
        QVERIFY(!da.coQuyen());
        // Building the register alone shows one box, whose text contains "adkd", and loads no
        // rows.
        QCOMPARE(boxes.count(), 1);
        QVERIFY(boxes.lastText().contains(QStringLiteral("adkd")));
        QCOMPARE(da.modelPhieuSC()->rowCount(), 0);
        // On the empty model this index opens nothing and asks nothing: the box count stays 1 and
        // all 3 completions remain.
        da.on_tableViewPhieuSC_doubleClicked(da.modelPhieuSC()->index(0, 1));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(giaTri("SELECT COUNT(*) FROM PHIEU_SUA_CHUA WHERE HOAN_TAT = 1").toInt(), 3);
    }
};

// The registers are widgets, so the test needs QTEST_MAIN's application object.
QTEST_MAIN(TestSettlementRegisters)
#include "tst_settlement_registers.moc"
