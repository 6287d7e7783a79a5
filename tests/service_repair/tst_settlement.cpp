// The invoice-number dialog and the commission payout proposal over the real
// database.

#include "dialogcloser.h"
#include "dv_hosochohoadon.h"
#include "dv_phieudxhoahong.h"
#include "dv_xuathoadonchophieu.h"
#include "dv_xuattamnokhach.h"
#include "pendingwrite.h"
#include "noticerecorder.h"
#include "repairfixture.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQueryModel>
#include <QtTest>

#include <functional>
#include <memory>

using namespace RepairFixture;

namespace {

// Key of the repair order that init() inserts before each test; every lookup of that order by
// cot() and every dialog opened on it use this exact text.
const QString kSCTT = QStringLiteral("aaaaaaaa-0000-0000-0000-000000000001");
// Key of the parts-sale order init() inserts alongside the repair order; with the two keys, each
// data row picks its order by laSC alone.
const QString kBanTT = QStringLiteral("bbbbbbbb-0000-0000-0000-000000000002");

// Reads one column of the row whose key column equals gt. Table, column and key column are spliced
// into the text; only the key value is bound. For example, cot("PHIEU_SUA_CHUA", "HDID",
// "PHIEUSUACHUAID", kSCTT) runs SELECT HDID FROM PHIEU_SUA_CHUA WHERE PHIEUSUACHUAID = ? with
// kSCTT bound. The tests use it to check what a dialog stored straight from the database, not from
// the dialog's widgets.
QVariant cot(const char *bang, const char *cotTen, const char *khoa, const QString &gt)
{
    return giaTri(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                      .arg(QLatin1String(cotTen), QLatin1String(bang), QLatin1String(khoa)),
                  {gt});
}

// Finds the dialog's child named buttonBox and returns its button of that standard kind. Clicking
// it runs whatever the dialog wired to that button, as a clerk's click would.
// QDialogButtonBox::button gives null for a kind the box lacks.
QPushButton *nut(QDialog &dlg, QDialogButtonBox::StandardButton b)
{
    return con<QDialogButtonBox>(&dlg, "buttonBox")->button(b);
}

// A column of the fixture's repair order (laSC) or parts sale.
QVariant cotDon(bool laSC, const char *cotTen)
{
    // Both rows exist after init(), so each call reads one fixed row; laSC alone chooses the table
    // and key column.
    return laSC ? cot("PHIEU_SUA_CHUA", cotTen, "PHIEUSUACHUAID", kSCTT)
                : cot("PHIEU_BAN_VT", cotTen, "PHIEUBANVTID", kBanTT);
}

// The register's table of that kind of order.
QSqlQueryModel *dsCho(DV_HoSoChoHoaDon &cho, bool laSC)
{
    // The register has read both kinds by the time it is built; the tests compare row counts
    // before and after a dialog to see whether the order stayed listed.
    return laSC ? cho.modelPhieuSC() : cho.modelPhieuBanVt();
}

// A double-click on the first order of that table.
void moDonDau(DV_HoSoChoHoaDon &cho, bool laSC)
{
    // Calls the register's double-click slot directly with an index in row 0, column 1, so no view
    // has to be shown or clicked. Row 0 is the one order the tests first check the table lists.
    // The tests check the opened dialog's results right after this returns, so the DialogCloser's
    // handler has run by then.
    if (laSC)
        cho.on_tableViewPhieuSC_doubleClicked(cho.modelPhieuSC()->index(0, 1));
    else
        cho.on_tableViewPhieuBanVt_doubleClicked(cho.modelPhieuBanVt()->index(0, 1));
}

// Both orders completed and waiting for their invoice number, as the
// register of such orders lists them.
bool choHoaDon()
{
    // Neither statement has a WHERE clause, so every row of both tables loses its invoice number
    // and date, undoing the numbers init() wrote. Returns true only when TestDb::exec returns no
    // error text.
    return TestDb::exec({QStringLiteral("UPDATE PHIEU_SUA_CHUA SET HDID = NULL, NGAY_XUAT_HOA_DON = NULL"),
                         QStringLiteral("UPDATE PHIEU_BAN_VT SET HDID = NULL, NGAY_XUAT_HOA_DON = NULL")})
        .isEmpty();
}

} // namespace

// Drives the invoice dialog, the register of orders awaiting a number, the credit-mark dialog and
// the commission proposal against the test database. init() rebuilds the same two orders before
// each test, and cleanup() drops any refusing trigger a test left.
class TestSettlement : public QObject
{
    Q_OBJECT

private slots:
    // Runs once: the program's database connection must open before any test, since every test
    // reads and writes through it.
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QVERIFY(moCsdl());
    }

    void init()
    {
        QString loi = datLai();
        QVERIFY2(loi.isEmpty(), qPrintable(loi));
        // Empties the parts-sale and proposal tables after the fixture's reset. This keeps the
        // proposal counter and the proposal row count checked later free of rows from an earlier
        // test.
        loi = TestDb::clear({"PHIEU_BAN_VT", "PHIEU_DX_CHI_HOA_HONG"});
        QVERIFY2(loi.isEmpty(), qPrintable(loi));
        // Both orders are completed (HOAN_TAT 1) and already carry invoice numbers; tests that
        // need an order waiting for one call choHoaDon() first. Their HOA_HONG_CO_THE values drive
        // the proposal tests: 75000 for the repair order, and 1200000000 for the parts sale. The
        // latter is more than the proposal's spin box can hold, so the box shows 999999999.
        loi = TestDb::exec({
            QStringLiteral("INSERT INTO PHIEU_SUA_CHUA (PHIEUSUACHUAID, SOPHIEUID, BIEN_SO, TEN_KH, DIA_CHI_KH, MST_KH, "
                           "DIEN_THOAI_KH, FAX_KH, HOAN_TAT, HOA_HONG_CO_THE, HDID, TONG_TIEN) VALUES ('%1', "
                           "'SC17070001', '29C-111.11', 'Công ty Vận tải A', '1 Lê Lợi', '0101', '0241', '0242', 1, "
                           "75000, 'HD0001', 1650000)")
                .arg(kSCTT),
            QStringLiteral("INSERT INTO PHIEU_BAN_VT (PHIEUBANVTID, SOPHIEUID, TEN_KH, HOAN_TAT, HOA_HONG_CO_THE, HDID) "
                           "VALUES ('%1', 'PB17070001', 'Khách B', 1, 1200000000, 'HD0002')")
                .arg(kBanTT),
        });
        QVERIFY2(loi.isEmpty(), qPrintable(loi));
    }

    void cleanup()
    {
        // Drops each trigger any test here may create, even one left by a test that failed
        // halfway, so the next test's writes are not refused. IF EXISTS keeps this quiet when none
        // was made, and the result is not checked.
        TestDb::exec({QStringLiteral("DROP TRIGGER IF EXISTS hong_hd"), QStringLiteral("DROP TRIGGER IF EXISTS hong_dx"),
                      QStringLiteral("DROP TRIGGER IF EXISTS hong_dx_sc")});
    }

    // Two rows, one per kind of order. The repair order's number has spaces inside and around it
    // and keeps today's date; the parts sale's number is plain and its date is changed.
    void invoice_data()
    {
        QTest::addColumn<bool>("laSC");
        QTest::addColumn<QString>("soHd");
        QTest::addColumn<bool>("doiNgay");
        QTest::newRow("repair order, date untouched") << true << " HD 0099 " << false;
        QTest::newRow("parts sale, date set") << false << "HD0100" << true;
    }

    // A completed order waiting for its number: the number is stored as
    // typed, with the date: the day it is given (the dialog opens at today)
    // unless the clerk sets another.
    void invoice()
    {
        QFETCH(bool, laSC);
        QFETCH(QString, soHd);
        QFETCH(bool, doiNgay);
        // Clears the numbers init() gave, so the dialog opens on an order still waiting for one.
        QVERIFY(choHoaDon());
        // Counts every notice raised while it lives; a successful save must raise none.
        NoticeRecorder boxes;
        // The dialog reads the order while it is built, so the checks that follow run before it is
        // even shown.
        DV_XuatHoaDonChoPhieu dlg(laSC ? kSCTT : kBanTT, laSC);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Xuất hóa đơn"));
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditSoPhieu")->text(), laSC ? "SC17070001" : "PB17070001");
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditTenKh")->text(), laSC ? "Công ty Vận tải A" : "Khách B");
        if (laSC) {
            QCOMPARE(con<QLineEdit>(&dlg, "lineEditBienSo")->text(), QString::fromUtf8(kPlate));
            QCOMPARE(con<QLineEdit>(&dlg, "lineEditMstKh")->text(), QStringLiteral("0101"));
        }
        QCOMPARE(con<QDateEdit>(&dlg, "dateEditNgayTrenHD")->date(), QDate::currentDate());
        con<QLineEdit>(&dlg, "lineEditSoHd")->setText(soHd);
        // The date expected in the row: the fixed one typed in when doiNgay is set, otherwise the
        // untouched default of today.
        const QDate ngay = doiNgay ? QDate(2017, 7, 20) : QDate::currentDate();
        if (doiNgay)
            con<QDateEdit>(&dlg, "dateEditNgayTrenHD")->setDate(ngay);
        // Shown first so that the later check that it is hidden proves the dialog closed itself; a
        // dialog never shown is never visible anyway.
        dlg.show();
        nut(dlg, QDialogButtonBox::Save)->click();
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(!dlg.isVisible());
        // Compared with soHd as typed, so the spaces of " HD 0099 " must be stored with it: the
        // save does not trim the number.
        QCOMPARE(cotDon(laSC, "HDID").toString(), soHd);
        QCOMPARE(cotDon(laSC, "NGAY_XUAT_HOA_DON").toDate(), ngay);
        // The customer name is read back to show the save left it as init() set it.
        QCOMPARE(cotDon(laSC, "TEN_KH").toString(), laSC ? "Công ty Vận tải A" : "Khách B");
    }

    void invoiceFailsOrCancels()
    {
        QVERIFY(choHoaDon());
        // Every update of a repair order now fails at the server with SQLSTATE 45000, so the
        // dialog's save is refused only after it reaches the database.
        QVERIFY(TestDb::exec({QStringLiteral("CREATE TRIGGER hong_hd BEFORE UPDATE ON PHIEU_SUA_CHUA FOR EACH ROW SIGNAL "
                                             "SQLSTATE '45000' SET MESSAGE_TEXT = 'khong cho sua'")})
                    .isEmpty());
        NoticeRecorder boxes;
        {
            DV_XuatHoaDonChoPhieu dlg(kSCTT, true);
            dlg.show();
            con<QLineEdit>(&dlg, "lineEditSoHd")->setText("HD9");
            nut(dlg, QDialogButtonBox::Save)->click();
            // Exactly one box, and a critical one: the refusal is reported once, with the
            // program's own opening words before the server's reason.
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.notices.first().icon, QMessageBox::Critical);
            QCOMPARE(boxes.lastTitle(), QStringLiteral("Lỗi cập nhật"));
            QVERIFY(boxes.lastText().startsWith(QStringLiteral("Lỗi cập nhật phiếu sửa chữa. ")));
            // A failed save keeps the dialog open with the number still typed, so the clerk can
            // try again.
            QVERIFY(dlg.isVisible());
            QCOMPARE(con<QLineEdit>(&dlg, "lineEditSoHd")->text(), QStringLiteral("HD9"));
            // Asked first ("Bỏ thay đổi"), as after any save not stored.
            nut(dlg, QDialogButtonBox::Cancel)->click();
            QVERIFY(!dlg.isVisible());
        }
        // The trigger held: the order still has no number once the dialog is gone.
        QVERIFY(cotDon(true, "HDID").isNull());

        // First an order key that matches no row, then an empty key, both on the parts-sale path.
        // Loading fails while the dialog is built, and one load-error box names the key asked for.
        // Save is disabled, so nothing can be written for an order that was not read.
        for (const QString &khoa : {QStringLiteral("khong-co"), QString()}) {
            boxes.clear();
            DV_XuatHoaDonChoPhieu dlg(khoa, false);
            QCOMPARE(boxes.texts(), QStringList{"Lỗi load dữ liệu |Chúng tôi không thể lây thông tin của mã " + khoa});
            QVERIFY(!nut(dlg, QDialogButtonBox::Save)->isEnabled());
        }
    }

    // Each row pairs a kind of order with a number that shows nothing. The later rows use Unicode
    // format characters, which trimming white space alone would leave in place.
    void blankNumberRefused_data()
    {
        QTest::addColumn<bool>("laSC");
        QTest::addColumn<QString>("soHd");
        QTest::newRow("repair order, empty") << true << "";
        QTest::newRow("repair order, three spaces") << true << "   ";
        QTest::newRow("parts sale, empty") << false << "";
        QTest::newRow("parts sale, a tab and spaces") << false << " \t ";
        // Characters that show nothing (Unicode format characters).
        QTest::newRow("repair order, a zero-width space") << true << QStringLiteral("\u200B");
        QTest::newRow("parts sale, zero-width joiners and direction marks")
            << false << QStringLiteral("\u200C\u200D\u200E\u200F");
        QTest::newRow("repair order, a word joiner, a byte-order mark and a soft hyphen among spaces")
            << true << QStringLiteral(" \u2060\uFEFF\u00AD\u00A0");
    }

    // A blank number (empty, or only white space and characters that show
    // nothing) is no invoice number: Save refuses it in one box, nothing is
    // stored (no date either), the dialog stays open with what was typed and
    // the order stays in the register of orders waiting for one. A number
    // typed then is stored.
    void blankNumberRefused()
    {
        QFETCH(bool, laSC);
        QFETCH(QString, soHd);
        QVERIFY(choHoaDon());
        NoticeRecorder boxes;
        // The register, read while it is built, lists the one order waiting for a number.
        DV_HoSoChoHoaDon cho;
        QCOMPARE(dsCho(cho, laSC)->rowCount(), 1);
        // Each handler runs on a dialog opened while closer lives, while that dialog is still
        // open; closer.dialogs records the class name of each dialog it met.
        DialogCloser closer;
        closer.handlers << [&](QDialog *d) {
            con<QLineEdit>(d, "lineEditSoHd")->setText(soHd);
            // A date is set too, so a refused save that still wrote it would show up as a non-null
            // NGAY_XUAT_HOA_DON.
            con<QDateEdit>(d, "dateEditNgayTrenHD")->setDate(QDate(2017, 7, 20));
            nut(*d, QDialogButtonBox::Save)->click();
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.lastTitle(), QStringLiteral("Số hóa đơn"));
            QVERIFY2(boxes.lastText().startsWith(QStringLiteral("Chưa có số hóa đơn")), qPrintable(boxes.lastText()));
            QVERIFY(d->isVisible());
            QCOMPARE(con<QLineEdit>(d, "lineEditSoHd")->text(), soHd);
            QVERIFY(cotDon(laSC, "HDID").isNull());
            QVERIFY(cotDon(laSC, "NGAY_XUAT_HOA_DON").isNull());
            // Nothing was written: closing asks nothing.
            nut(*d, QDialogButtonBox::Cancel)->click();
            // Still one box: here Cancel asks nothing, unlike after a save the server refused.
            QCOMPARE(boxes.count(), 1);
        };
        // Opens the order as a double-click in the register would; the handler above runs on the
        // dialog this opens.
        moDonDau(cho, laSC);
        QCOMPARE(closer.dialogs, QStringList{QStringLiteral("DV_XuatHoaDonChoPhieu")});
        // The order is still listed as waiting and still has no number.
        QCOMPARE(dsCho(cho, laSC)->rowCount(), 1);
        QVERIFY(cotDon(laSC, "HDID").isNull());
    }

    void numberGivenMeanwhile_data()
    {
        QTest::addColumn<bool>("laSC");
        QTest::addColumn<int>("when");
        // For each kind of order, three moments when the other number arrives: 0 before the dialog
        // opens, 1 through another dialog while it is open, 2 through a plain UPDATE while it is
        // open.
        for (bool laSC : {true, false}) {
            const char *loai = laSC ? "repair order" : "parts sale";
            QTest::addRow("%s, after the register was read", loai) << laSC << 0;
            QTest::addRow("%s, by another clerk after the dialog opened", loai) << laSC << 1;
            QTest::addRow("%s, by a write that left its version, after the dialog opened", loai) << laSC << 2;
        }
    }

    // The register of orders waiting for a number is read; another clerk
    // gives an order its number: before this clerk opens the order from the
    // register (the dialog shows the number, read-only, says so in one box,
    // and stores none), or while this clerk's dialog is open (the save is
    // refused in one box, the other number kept; one stored by a write that
    // did not take the order's version is found under the claim and named).
    // The first number is never written over.
    void numberGivenMeanwhile()
    {
        QFETCH(bool, laSC);
        QFETCH(int, when);
        QVERIFY(choHoaDon());
        // The order's own number, which starts the text a box must show when it reports the number
        // as already given.
        const QString soPhieu = cotDon(laSC, "SOPHIEUID").toString();
        NoticeRecorder boxes;
        DV_HoSoChoHoaDon cho;
        // The register is read here, before any other number exists, so it lists the order in
        // every row.
        QCOMPARE(dsCho(cho, laSC)->rowCount(), 1);
        // The other clerk. For when 2 this is a plain UPDATE through TestDb with no WHERE clause,
        // which does not take the order's version. Otherwise it is a second invoice dialog that
        // saves HD1001 with its date and is accepted like any save.
        const auto nguoiKhac = [&] {
            if (when == 2) {
                QCOMPARE(TestDb::exec({QStringLiteral("UPDATE %1 SET HDID = 'HD1001', NGAY_XUAT_HOA_DON = '2017-07-21'")
                                           .arg(QLatin1String(laSC ? "PHIEU_SUA_CHUA" : "PHIEU_BAN_VT"))}),
                         QString());
                return;
            }
            DV_XuatHoaDonChoPhieu khac(laSC ? kSCTT : kBanTT, laSC);
            con<QLineEdit>(&khac, "lineEditSoHd")->setText(QStringLiteral("HD1001"));
            con<QDateEdit>(&khac, "dateEditNgayTrenHD")->setDate(QDate(2017, 7, 21));
            khac.show();
            nut(khac, QDialogButtonBox::Save)->click();
            QCOMPARE(khac.result(), int(QDialog::Accepted));
        };
        // The text expected when the order is found already numbered: the order's number, HD1001
        // and the other clerk's date in day/month/year order.
        const QString daCo = QStringLiteral("Phiếu %1 đã có số hóa đơn HD1001, ngày 21/07/2017").arg(soPhieu);
        // Case 0: the number is stored after the register was read but before this clerk opens the
        // order.
        if (when == 0)
            nguoiKhac();
        QCOMPARE(boxes.count(), 0);
        DialogCloser closer;
        closer.handlers << [&](QDialog *d) {
            auto *so = con<QLineEdit>(d, "lineEditSoHd");
            // The dialog found the number while loading and reported it in a box before the
            // handler ran.
            if (when == 0) {
                QCOMPARE(boxes.count(), 1);
                QCOMPARE(boxes.lastTitle(), QStringLiteral("Xuất hóa đơn"));
                QVERIFY2(boxes.lastText().startsWith(daCo), qPrintable(boxes.lastText()));
            } else {
                // Cases 1 and 2: the dialog opened on an order without a number, the other write
                // lands now, and this clerk's HD2002 is saved after it.
                QCOMPARE(boxes.count(), 0);
                QCOMPARE(so->text(), QString());
                nguoiKhac();
                so->setText(QStringLiteral("HD2002"));
                nut(*d, QDialogButtonBox::Save)->click();
                QCOMPARE(boxes.count(), 1);
                // Case 1 moved the order's version, so the save reports a change made in another
                // window. Case 2 left the version as it was, so the save finds HD1001 already
                // stored under its claim and names it in the same words as case 0.
                const QString said = when == 1 ? QStringLiteral("Phiếu đã được sửa ở một cửa sổ khác") : daCo;
                QVERIFY2(boxes.lastText().contains(said), qPrintable(boxes.lastText()));
                QVERIFY(d->isVisible());
            }
            // Cases 0 and 2 end with the dialog showing the stored number and date, read-only,
            // with Save disabled; in case 1 the dialog still holds what this clerk typed.
            if (when != 1) {
                // What the order holds, and no Save for another.
                QCOMPARE(so->text(), QStringLiteral("HD1001"));
                QCOMPARE(con<QDateEdit>(d, "dateEditNgayTrenHD")->date(), QDate(2017, 7, 21));
                QVERIFY(so->isReadOnly());
                QVERIFY(!nut(*d, QDialogButtonBox::Save)->isEnabled());
            }
            // Clears the earlier boxes so the count that follows holds only what Cancel raises.
            boxes.clear();
            nut(*d, QDialogButtonBox::Cancel)->click();
            // Nothing the clerk typed can be stored: closing asks nothing,
            // but for an order changed since it was opened.
            QCOMPARE(boxes.count(), when == 1 ? 1 : 0);
        };
        moDonDau(cho, laSC);
        QCOMPARE(closer.dialogs, QStringList{QStringLiteral("DV_XuatHoaDonChoPhieu")});
        // In every case the first number and its date survive; HD2002 is never stored.
        QCOMPARE(cotDon(laSC, "HDID").toString(), QStringLiteral("HD1001"));
        QCOMPARE(cotDon(laSC, "NGAY_XUAT_HOA_DON").toDate(), QDate(2017, 7, 21));
        // It has left the register.
        QCOMPARE(dsCho(cho, laSC)->rowCount(), 0);
    }

    void closingAfterAWriteNotStored_data()
    {
        // hoaDon picks the invoice dialog over the credit-mark dialog; hopDong closes through
        // close() instead of Cancel. All four pairs must ask the same question.
        QTest::addColumn<bool>("hoaDon");
        QTest::addColumn<bool>("hopDong");
        QTest::newRow("invoice number, Cancel") << true << false;
        QTest::newRow("invoice number, the close box") << true << true;
        QTest::newRow("credit mark, Cancel") << false << false;
        QTest::newRow("credit mark, the close box") << false << true;
    }

    // The invoice number or a credit mark the server refuses (a trigger
    // refuses the order's, or its lines', update): closing the dialog then
    // asks first, as the document windows do. "Ở lại phiếu" keeps it open
    // with what was typed; the next write stores it, and closing after that
    // asks nothing.
    void closingAfterAWriteNotStored()
    {
        QFETCH(bool, hoaDon);
        QFETCH(bool, hopDong);
        QVERIFY(choHoaDon());
        // Adds one line to the parts sale, then a trigger that refuses updates of the header
        // (invoice case) or of its lines (credit case), so the first write fails at the server.
        QCOMPARE(TestDb::exec({QStringLiteral("DELETE FROM PHIEU_BAN_VT_CHI_TIET"),
                               QStringLiteral("INSERT INTO PHIEU_BAN_VT_CHI_TIET (PHIEUBANVTID, VTPTID, TEN_VTPT, "
                                              "TEN_DVT, SL_YEU_CAU) VALUES ('%1', 'VT1', 'Lọc dầu', 'Cái', 1)")
                                   .arg(kBanTT),
                               QStringLiteral("CREATE TRIGGER hong_hd BEFORE UPDATE ON %1 FOR EACH ROW SIGNAL "
                                              "SQLSTATE '45000' SET MESSAGE_TEXT = 'khong cho sua'")
                                   .arg(QLatin1String(hoaDon ? "PHIEU_BAN_VT" : "PHIEU_BAN_VT_CHI_TIET"))}),
                 QString());
        NoticeRecorder boxes;
        // Either dialog, held through its base class; ghi is the one write each case repeats,
        // before and after the trigger is dropped.
        std::unique_ptr<QDialog> dlg;
        std::function<void()> ghi;
        if (hoaDon) {
            dlg.reset(new DV_XuatHoaDonChoPhieu(kBanTT, false));
            con<QLineEdit>(dlg.get(), "lineEditSoHd")->setText(QStringLiteral("HD0300"));
            ghi = [&] { nut(*dlg, QDialogButtonBox::Save)->click(); };
        } else {
            // The credit-mark dialog opens with no order; typing the order's number and running
            // its return-pressed slot loads that order. invokeMethod returns false, failing
            // QVERIFY, if no slot of that name exists.
            dlg.reset(new DV_XuatTamNoKhach(QString()));
            con<QLineEdit>(dlg.get(), "lineEditMaPhieu")->setText(QStringLiteral("PB17070001"));
            QVERIFY(QMetaObject::invokeMethod(dlg.get(), "on_lineEditMaPhieu_returnPressed"));
            ghi = [&] {
                // This case's write is the slot nhanDuLieuTuCheckBox; its result shows in the
                // line's IS_NO_KHACH column.
                QVERIFY(QMetaObject::invokeMethod(dlg.get(), "nhanDuLieuTuCheckBox", Q_ARG(int, 0), Q_ARG(int, 6)));
            };
        }
        dlg->show();
        // The dialog must be on screen before the write, so that closing it later goes through a
        // shown window.
        QVERIFY(QTest::qWaitForWindowExposed(dlg.get()));
        ghi();
        // What the write would store: the header's number with null read as "-", or the line's
        // credit flag.
        const QString daGhi = hoaDon ? QStringLiteral("SELECT COALESCE(HDID, '-') FROM PHIEU_BAN_VT")
                                     : QStringLiteral("SELECT IS_NO_KHACH FROM PHIEU_BAN_VT_CHI_TIET");
        // The trigger held, so nothing is stored yet.
        QCOMPARE(giaTri(daGhi).toString(), hoaDon ? QStringLiteral("-") : QStringLiteral("0"));
        // hopDong closes through close(), as the window's close box does; otherwise the Cancel
        // button is clicked.
        const auto dong = [&] {
            if (hopDong)
                dlg->close();
            else
                nut(*dlg, QDialogButtonBox::Cancel)->click();
        };
        boxes.clear();
        // The answer the recorder gives to the next question: keep the dialog open.
        boxes.buttonTexts << QStringLiteral("Ở lại phiếu");
        dong();
        QCOMPARE(boxes.count(), 1);
        // The question offers both the discard and the stay buttons, and its text says the last
        // save was not stored.
        QCOMPARE(boxes.notices.last().customButtons,
                 (QStringList{QStringLiteral("Bỏ thay đổi"), QStringLiteral("Ở lại phiếu")}));
        QVERIFY2(boxes.lastText().startsWith(QStringLiteral("Lần lưu trước của phiếu đã không được lưu: ")),
                 qPrintable(boxes.lastText()));
        QVERIFY(dlg->isVisible());
        if (hoaDon)
            QCOMPARE(con<QLineEdit>(dlg.get(), "lineEditSoHd")->text(), QStringLiteral("HD0300"));

        // With the trigger gone, the same write goes through: no box at all, and the value is
        // stored.
        QCOMPARE(TestDb::exec({QStringLiteral("DROP TRIGGER hong_hd")}), QString());
        boxes.clear();
        ghi();
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(giaTri(daGhi).toString(), hoaDon ? QStringLiteral("HD0300") : QStringLiteral("1"));
        // A stored invoice save accepts and closes the dialog itself, so only a dialog still open
        // is closed here. Either way no question follows, since the last write was stored.
        if (dlg->isVisible())
            dong();
        QCOMPARE(boxes.texts(), QStringList());
        QVERIFY(!dlg->isVisible());
    }

    void newProposal()
    {
        // An older proposal numbered with this month's yyMM and counter 0004 is stored first. The
        // new one must then take the next counter, HH.<yyMM>0005, four digits wide.
        QVERIFY(TestDb::exec({QStringLiteral("INSERT INTO PHIEU_DX_CHI_HOA_HONG (PHIEUDEXUATHHID, SO_PHIEU) VALUES "
                                             "('cu', 'HH.%10004')")
                                  .arg(QDate::currentDate().toString("yyMM"))})
                    .isEmpty());
        NoticeRecorder boxes;
        // With no key and 0, the dialog starts a new proposal, as the checks below show: the next
        // number, the adviser as proposer, and today as the payout date.
        DV_PhieuDXHoaHong dlg(QString(), 0);
        const QString so = QStringLiteral("HH.") + QDate::currentDate().toString("yyMM") + QStringLiteral("0005");
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditSoPhieu")->text(), so);
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditNguoiDeXuat")->text(), QString::fromUtf8(kAdviserName));
        QCOMPARE(con<QDateEdit>(&dlg, "dateEditNgayChi")->date(), QDate::currentDate());
        auto *chi = con<QSpinBox>(&dlg, "spinBoxSoTienCHi");
        // No order is chosen yet, so the payout can be no more than 0.
        QCOMPARE(chi->maximum(), 0);

        // A parts-sale order first, then the repair order replaces it.
        QVERIFY(QMetaObject::invokeMethod(&dlg, "nhanDulieu", Q_ARG(QVariant, QVariant(kBanTT))));
        // The parts sale's 1200000000 is more than the spin box's range allows, so it shows the
        // clamped 999999999.
        QCOMPARE(con<QSpinBox>(&dlg, "spinBoxDuKienChi")->value(), 999999999);
        QVERIFY(con<QRadioButton>(&dlg, "radioButtonLaPhieuBan")->isChecked());
        QVERIFY(QMetaObject::invokeMethod(&dlg, "nhanDulieu", Q_ARG(QVariant, QVariant(kSCTT))));
        QCOMPARE(con<QSpinBox>(&dlg, "spinBoxDuKienChi")->value(), 75000);
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditSoPhieuScPhieuBan")->text(), QStringLiteral("SC17070001"));
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditSoHoaDOn")->text(), QStringLiteral("HD0001"));
        QVERIFY(con<QRadioButton>(&dlg, "radioButtonLaPhieuSC")->isChecked());
        // The repair order's 75000 is now both the proposed commission and the payout's ceiling:
        // 80000 typed is held at 75000, while 70000 is kept.
        QCOMPARE(chi->maximum(), 75000);
        chi->setValue(80000);
        QCOMPARE(chi->value(), 75000);
        chi->setValue(70000);
        con<QLineEdit>(&dlg, "lineEditTenNguoiNhan")->setText("Anh Hùng");
        con<QLineEdit>(&dlg, "lineEditCmnd")->setText("001082004567");
        // An unknown key raises one load-error box, and the proposal keeps the repair order it
        // had.
        QVERIFY(QMetaObject::invokeMethod(&dlg, "nhanDulieu", Q_ARG(QVariant, QVariant("khong-co"))));
        QCOMPARE(boxes.texts(), QStringList{"Lỗi load dữ liệu |Chúng tôi không thể lây thông tin của mã khong-co"});
        QCOMPARE(con<QSpinBox>(&dlg, "spinBoxDuKienChi")->value(), 75000);
        boxes.clear();
        dlg.show();
        nut(dlg, QDialogButtonBox::Ok)->click();
        QCOMPARE(boxes.count(), 0);
        QVERIFY(!dlg.isVisible());

        // The new row is found by its number; its key is 36 characters long, the same length as
        // the fixture's keys.
        const QString khoa = giaTri("SELECT PHIEUDEXUATHHID FROM PHIEU_DX_CHI_HOA_HONG WHERE SO_PHIEU = ?", {so}).toString();
        QCOMPARE(khoa.size(), 36);
        const auto dx = [&](const char *c) { return cot("PHIEU_DX_CHI_HOA_HONG", c, "PHIEUDEXUATHHID", khoa); };
        QCOMPARE(dx("PHIEUSUACHUAID").toString(), kSCTT);
        QVERIFY(dx("PHIEUBANVTID").isNull());
        // The proposal is the order's 75000 and the payout is the 70000 entered. The creation time
        // is stored at midnight of today, and NGAY_CAP gets a fixed value the dialog was not
        // given.
        QCOMPARE(dx("HOA_HONG_DE_XUAT").toLongLong(), 75000LL);
        QCOMPARE(dx("HOA_HONG_THUC_CHI").toLongLong(), 70000LL);
        QCOMPARE(dx("KHACH_HANG").toString(), QStringLiteral("Anh Hùng"));
        QCOMPARE(dx("NV_DE_XUAT").toString(), QString::fromUtf8(kAdviserName));
        QCOMPARE(dx("USERNAME").toString(), QString::fromUtf8(kAdviser));
        QCOMPARE(dx("NGAY_TAO").toDateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
        QCOMPARE(dx("NGAY_CAP").toDate(), QDate(2000, 1, 1));
        QCOMPARE(dx("NGAY_CHI").toDate(), QDate::currentDate());

        // Reopened: the stored values, a payout up to the stored proposal;
        // pointing it at the parts sale drops the repair order.
        DV_PhieuDXHoaHong lai(khoa, 1);
        QCOMPARE(con<QLineEdit>(&lai, "lineEditSoPhieu")->text(), so);
        QCOMPARE(con<QLineEdit>(&lai, "lineEditTenNguoiNhan")->text(), QStringLiteral("Anh Hùng"));
        QCOMPARE(con<QSpinBox>(&lai, "spinBoxSoTienCHi")->value(), 70000);
        QCOMPARE(con<QSpinBox>(&lai, "spinBoxSoTienCHi")->maximum(), 75000);
        QCOMPARE(con<QLineEdit>(&lai, "lineEditSoPhieuScPhieuBan")->text(), QStringLiteral("SC17070001"));
        QVERIFY(con<QRadioButton>(&lai, "radioButtonLaPhieuSC")->isChecked());
        // Pointing it at the parts sale and saving moves the reference: PHIEUBANVTID is set and
        // PHIEUSUACHUAID cleared. The proposal becomes the spin box's 999999999, not the
        // 1200000000 the order holds.
        QVERIFY(QMetaObject::invokeMethod(&lai, "nhanDulieu", Q_ARG(QVariant, QVariant(kBanTT))));
        lai.show();
        nut(lai, QDialogButtonBox::Ok)->click();
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(dx("PHIEUBANVTID").toString(), kBanTT);
        QVERIFY(dx("PHIEUSUACHUAID").isNull());
        QCOMPARE(dx("HOA_HONG_DE_XUAT").toLongLong(), 999999999LL);
    }

    void proposalFailures()
    {
        NoticeRecorder boxes;
        {
            // A key with no row: loading fails while the dialog is built, one box is raised, and
            // OK is disabled so nothing can be saved.
            DV_PhieuDXHoaHong dlg(QStringLiteral("khong-co"), 1);
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.lastTitle(), QStringLiteral("Lỗi load phiếu"));
            QVERIFY(!nut(dlg, QDialogButtonBox::Ok)->isEnabled());
        }
        // Every insert of a proposal now fails at the server.
        QVERIFY(TestDb::exec({QStringLiteral("CREATE TRIGGER hong_dx BEFORE INSERT ON PHIEU_DX_CHI_HOA_HONG FOR EACH ROW "
                                             "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'khong cho them'")})
                    .isEmpty());
        boxes.clear();
        DV_PhieuDXHoaHong dlg(QString(), 0);
        dlg.show();
        con<QLineEdit>(&dlg, "lineEditTenNguoiNhan")->setText("Chị Lan");
        nut(dlg, QDialogButtonBox::Ok)->click();
        // One box, in the program's own words for a failed database check; driverEnglish() finds
        // nothing in it.
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.lastTitle(), QStringLiteral("Lỗi truy vấn"));
        QVERIFY2(boxes.lastText().contains(QStringLiteral("không qua được quy tắc kiểm tra của cơ sở dữ liệu")), qPrintable(boxes.lastText()));
        QCOMPARE(boxes.driverEnglish(), QStringList());
        // The dialog stays open with the recipient's name as typed, and no row was added.
        QVERIFY(dlg.isVisible());
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditTenNguoiNhan")->text(), QStringLiteral("Chị Lan"));
        QCOMPARE(giaTri("SELECT COUNT(*) FROM PHIEU_DX_CHI_HOA_HONG").toInt(), 0);

        // A stored proposal pointed at the other order: its update and the
        // dropped reference are stored together or not at all.
        QCOMPARE(TestDb::exec({QStringLiteral("DROP TRIGGER hong_dx"),
                               QStringLiteral("INSERT INTO PHIEU_DX_CHI_HOA_HONG (PHIEUDEXUATHHID, SO_PHIEU, "
                                             "PHIEUSUACHUAID, KHACH_HANG) VALUES ('dx1', 'HH.X', '%1', 'Anh Hùng')")
                                  .arg(kSCTT),
                              QStringLiteral("CREATE TRIGGER hong_dx_sc BEFORE UPDATE ON PHIEU_DX_CHI_HOA_HONG FOR EACH "
                                             "ROW BEGIN IF NEW.PHIEUSUACHUAID IS NULL THEN SIGNAL SQLSTATE '45000' SET "
                                             "MESSAGE_TEXT = 'khong cho bo'; END IF; END")}),
                 QString());
        boxes.clear();
        DV_PhieuDXHoaHong lai(QStringLiteral("dx1"), 1);
        lai.show();
        QVERIFY(QMetaObject::invokeMethod(&lai, "nhanDulieu", Q_ARG(QVariant, QVariant(kBanTT))));
        con<QLineEdit>(&lai, "lineEditTenNguoiNhan")->setText("Chị Lan");
        // The save moves the reference to the parts sale and clears PHIEUSUACHUAID, which the
        // trigger refuses.
        nut(lai, QDialogButtonBox::Ok)->click();
        QCOMPARE(boxes.count(), 1);
        QVERIFY2(boxes.lastText().contains(QStringLiteral("không qua được quy tắc kiểm tra của cơ sở dữ liệu")),
                 qPrintable(boxes.lastText()));
        QCOMPARE(boxes.driverEnglish(), QStringList());
        QVERIFY(lai.isVisible());
        const auto dx = [](const char *c) {
            return cot("PHIEU_DX_CHI_HOA_HONG", c, "PHIEUDEXUATHHID", QStringLiteral("dx1"));
        };
        // The row is as inserted: the old reference, no parts-sale reference and the old
        // recipient. The changed recipient was not stored alone.
        QCOMPARE(dx("PHIEUSUACHUAID").toString(), kSCTT);
        QVERIFY(dx("PHIEUBANVTID").isNull());
        QCOMPARE(dx("KHACH_HANG").toString(), QStringLiteral("Anh Hùng"));
    }
};

// Generates main(), which creates the application object the dialogs need and runs each private
// slot, with its data rows, as a test.
QTEST_MAIN(TestSettlement)
#include "tst_settlement.moc"
