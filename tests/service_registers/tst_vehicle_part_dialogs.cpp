// The vehicle and part dialogs over the real database: new and existing rows,
// refused inserts that keep the input, the repair history, the finder's
// shortcut and the part's storage location in the current warehouse.

#include "dv_vtpt.h"
#include "dv_xesuachua.h"
#include "noticerecorder.h"
#include "registerfixture.h"
#include "timkhachhang.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQueryModel>
#include <QTimer>
#include <QtTest>

using namespace RegisterFixture;

namespace {

// Searches every descendant, not only direct children, for a widget of type W with this object
// name; it returns null when none matches, and the tests dereference the result at once, so they
// depend on the form keeping these names.
template <class W>
W *con(QWidget *w, const char *name)
{
    return w->findChild<W *>(QString::fromLatin1(name));
}

// The Save button of the dialog's standard button box named buttonBox. The tests click it to save,
// and they read its enabled state to see whether a dialog that failed to load can still write.
QPushButton *luu(QDialog &d)
{
    return con<QDialogButtonBox>(&d, "buttonBox")->button(QDialogButtonBox::Save);
}

// A vehicle dialog whose finder picks a customer by itself, and counts.
class XeThu : public DV_XeSuaChua
{
public:
    using DV_XeSuaChua::DV_XeSuaChua;
    // Counts each call to createFinder, so a test can tell whether a click or a key sequence
    // reached the finder at all.
    int soLanTim = 0;
    // The customer id the finder sends back; when it is left empty, the finder closes without
    // sending anything.
    QString chon;

protected:
    // Parents the finder to the dialog and answers through a zero-delay timer. The send and close
    // run on a later event-loop pass, after createFinder has returned and the caller could connect
    // to sendData. Emitting here, before the return, would reach no connection.
    TimKhachHang *createFinder() override
    {
        ++soLanTim;
        auto *tim = new TimKhachHang(this);
        // With tim as the context object, Qt drops the queued call if the finder is destroyed
        // before the timer fires.
        QTimer::singleShot(0, tim, [tim, this] {
            if (!chon.isEmpty())
                emit tim->sendData(chon);
            // Closed whether or not a customer was sent, so no test is left waiting on an open
            // finder.
            tim->close();
        });
        return tim;
    }
};

} // namespace

// The database is seeded only once, in initTestCase, and no slot resets it. Slots run in
// declaration order, so later slots see rows written by earlier ones: plate 30A-000.01, frame
// K1-SUA, parts VT5 and VT9.
class TestVehiclePartDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Seeds two customers, two models, two places of purchase and two vehicles. One plate, 29C'1,
    // holds a quote mark, written doubled inside the SQL literal. Repair orders carry a NULL,
    // empty or set HDID. There are two parts plus stock rows: VT2 is stocked only in warehouse
    // '2', and VT9 has a stock row in '1' but no catalogue row.
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QVERIFY(moCsdl());
        const QString loi = TestDb::exec({
            QStringLiteral("INSERT INTO KHACH_HANG (KHID, TEN, DIEN_THOAI, FAX, MST, MAIL) VALUES ('KH1', 'Công ty A', "
                           "'0241', '0242', '0101', 'a@x.vn'), ('KH2', 'Anh B', '0913', NULL, NULL, NULL)"),
            QStringLiteral("INSERT INTO DV_MODEL_XE (MODELXEID, MO_TA) VALUES ('FC9', 'Hino FC9'), ('XZU', 'Hino XZU')"),
            QStringLiteral("INSERT INTO DM_NOI_MUA_XE (NOIMUAXEID, NOI_MUA) VALUES ('N1', 'Đại lý Gia Lâm'), "
                           "('N2', 'Đại lý Quận 7')"),
            QStringLiteral("INSERT INTO XE_SUA_CHUA (BIEN_SO, MODELXEID, SO_KHUNG, DT_NGUOILIENHE, KHID, NOIMUAXEID, "
                           "NGAY_MUA) VALUES ('29C-111.11', 'XZU', 'K1', '0999', 'KH1', 'N2', '2016-11-20'), "
                           "('29C''1', 'FC9', 'K2', NULL, NULL, NULL, NULL)"),
            QStringLiteral("INSERT INTO PHIEU_SUA_CHUA (PHIEUSUACHUAID, SOPHIEUID, BIEN_SO, HDID) VALUES "
                           "('s1', 'SC1', '29C-111.11', NULL), ('s2', 'SC2', '29C-111.11', ''), "
                           "('s3', 'SC3', '29C-111.11', 'HD1'), ('s4', 'SC4', '29C''1', 'HD2'), "
                           "('s5', 'SC5', '51D-1', 'HD3')"),
            QStringLiteral("INSERT INTO DVT (DVTID, TEN) VALUES ('DVT1', 'Cái'), ('DVT2', 'Lít')"),
            QStringLiteral("INSERT INTO DC_NHOM_DANH_MUC (NHOMDMPTID, MA_NHOM, TEN_NHOM) VALUES ('NH01', 'PT', "
                           "'Phụ tùng'), ('NH02', 'VTS', 'Vật tư sơn')"),
            QStringLiteral("INSERT INTO DC_DANH_MUC_VTPT (VTPTID, NHOMDMPTID, TEN_NHOM_DM, TEN_VTPT, DVTID, TEN_DVT, "
                           "DON_GIA_BAN, DON_GIA_DL, VAT, SU_DUNG) VALUES ('VT1', 'NH02', 'Vật tư sơn', 'Sơn trắng', "
                           "'DVT2', 'Lít', 320000, 270000, 10, 1), ('VT2', 'NH01', 'Phụ tùng', 'Má phanh', 'DVT1', "
                           "'Cái', 900000, 800000, 10, 1)"),
            QStringLiteral("INSERT INTO TON_KHO (VTPTID, KHOID, SL_TON_HT, VI_TRI_KHO) VALUES ('VT1', '1', 5, 'Kệ A1'), "
                           "('VT2', '2', 3, 'Kho 2'), ('VT9', '1', 0, 'Kệ cũ')"),
        });
        // exec returns the error text, empty when every statement ran; printing it makes a failed
        // seed readable.
        QVERIFY2(loi.isEmpty(), qPrintable(loi));
    }

    // The only owner input comes from the finder: KH2 fills the name Anh B and the phone 0913 into
    // lineEditDienThoai, while lineEditDienThoaiKh stays empty. Model FC9 and purchase date
    // 2000-01-01 are stored without being entered, so they show what the dialog saves by default.
    void newVehicleWithOwnerFromFinder()
    {
        NoticeRecorder boxes;
        // An empty plate opens the dialog for a new vehicle; the other tests open existing ones by
        // plate.
        XeThu dlg{QString()};
        dlg.chon = QStringLiteral("KH2");
        con<QLineEdit>(&dlg, "lineEditBienSoKh")->setText("30A-000.01");
        con<QLineEdit>(&dlg, "lineEditSoKhung")->setText("KHUNG9");
        // Invoked by name through the meta-object, so this must remain a slot with exactly this
        // name. XeThu's finder answers with chon without any input.
        QMetaObject::invokeMethod(&dlg, "on_toolButtonTimKH_clicked");
        QCOMPARE(dlg.soLanTim, 1);
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditTenKh")->text(), QStringLiteral("Anh B"));
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditDienThoai")->text(), QStringLiteral("0913"));
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditDienThoaiKh")->text(), QString());
        // A plate that is not yet stored has no repair history.
        QCOMPARE(dlg.lichSu()->rowCount(), 0);
        luu(dlg)->click();
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(giaTri("SELECT KHID FROM XE_SUA_CHUA WHERE BIEN_SO = '30A-000.01'").toString(), QStringLiteral("KH2"));
        QCOMPARE(giaTri("SELECT MODELXEID FROM XE_SUA_CHUA WHERE BIEN_SO = '30A-000.01'").toString(),
                 QStringLiteral("FC9"));
        QCOMPARE(giaTri("SELECT NGAY_MUA FROM XE_SUA_CHUA WHERE BIEN_SO = '30A-000.01'").toDate(), QDate(2000, 1, 1));
    }

    // Inserting a plate that already exists fails with one error box. The dialog stays open with
    // the typed frame number, and the stored row keeps its frame K1.
    void existingPlateRefusedKeepsInput()
    {
        NoticeRecorder boxes;
        DV_XeSuaChua dlg{QString()};
        // Shown so that isVisible afterwards tells whether the failed save closed the dialog.
        dlg.show();
        con<QLineEdit>(&dlg, "lineEditBienSoKh")->setText("29C-111.11");
        con<QLineEdit>(&dlg, "lineEditSoKhung")->setText("KHUNG-MOI");
        luu(dlg)->click();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.lastTitle(), QStringLiteral("Lỗi thêm mơi"));
        QVERIFY(boxes.lastText().startsWith(QStringLiteral("Chúng tôi không thể thêm mới thông tin xe sửa chữa ")));
        QVERIFY(dlg.isVisible());
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditSoKhung")->text(), QStringLiteral("KHUNG-MOI"));
        QCOMPARE(giaTri("SELECT SO_KHUNG FROM XE_SUA_CHUA WHERE BIEN_SO = '29C-111.11'").toString(), QStringLiteral("K1"));
    }

    // Opened with a plate, the dialog loads the row and locks the plate. The contact phone shows
    // 0999 from DT_NGUOILIENHE, not the customer's 0241. Saving updates the frame number in place
    // while KHID stays KH1. In the history, s1 (HDID NULL) is left out, and s4 and s5 belong to
    // other plates, which leaves SC2 and SC3.
    void editByTheOpenedPlate()
    {
        NoticeRecorder boxes;
        DV_XeSuaChua dlg(QStringLiteral("29C-111.11"));
        QCOMPARE(boxes.count(), 0);
        auto *bienSo = con<QLineEdit>(&dlg, "lineEditBienSoKh");
        QVERIFY(bienSo->isReadOnly());
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditTenKh")->text(), QStringLiteral("Công ty A"));
        // The stored contact phone, not the owner's.
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditDienThoai")->text(), QStringLiteral("0999"));
        QCOMPARE(con<QComboBox>(&dlg, "comboBoxLoaiXe")->currentText(), QStringLiteral("XZU"));
        QCOMPARE(con<QComboBox>(&dlg, "comboBoxNoiMuaXe")->currentText(), QStringLiteral("Đại lý Quận 7"));
        QCOMPARE(con<QDateEdit>(&dlg, "dateEditNgayMua")->date(), QDate(2016, 11, 20));
        // History: the plate's orders with HDID not NULL, the empty one included.
        QCOMPARE(sorted(cot(dlg.lichSu(), 2)), (QStringList{"SC2", "SC3"}));
        con<QLineEdit>(&dlg, "lineEditSoKhung")->setText("K1-SUA");
        luu(dlg)->click();
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(giaTri("SELECT SO_KHUNG FROM XE_SUA_CHUA WHERE BIEN_SO = '29C-111.11'").toString(),
                 QStringLiteral("K1-SUA"));
        QCOMPARE(giaTri("SELECT KHID FROM XE_SUA_CHUA WHERE BIEN_SO = '29C-111.11'").toString(), QStringLiteral("KH1"));

        // A plate with a quote is matched as itself.
        DV_XeSuaChua quote(QStringLiteral("29C'1"));
        // Column 2 of the history holds the order number; only SC4 belongs to 29C'1.
        QCOMPARE(cot(quote.lichSu(), 2), QStringList{"SC4"});
        QCOMPARE(boxes.count(), 0);

        // An unknown plate: the load message and nothing can be written.
        DV_XeSuaChua khong(QStringLiteral("99Z-999.99"));
        // Loading an unknown plate raises the load error box and disables Save, so the dialog
        // cannot write a row it never read.
        QCOMPARE(boxes.lastTitle(), QStringLiteral("Lỗi không thể load xe sc"));
        QVERIFY(!luu(khong)->isEnabled());
    }

    // QKeySequence::Find opens the finder only from the owner-code field: from the frame field the
    // count stays 0, and from lineEditMaKh it becomes 1. chon is empty, so the finder closes
    // without sending.
    void findShortcutOnlyInOwnerCode()
    {
        XeThu dlg{QString()};
        dlg.show();
        // Shortcuts and focus act only in the active window, so the test waits for activation
        // before sending keys.
        QApplication::setActiveWindow(&dlg);
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        auto *maKh = con<QLineEdit>(&dlg, "lineEditMaKh");
        auto *khung = con<QLineEdit>(&dlg, "lineEditSoKhung");
        khung->setFocus();
        QTest::keySequence(khung, QKeySequence::Find);
        QCOMPARE(dlg.soLanTim, 0);
        maKh->setFocus();
        QTest::keySequence(maKh, QKeySequence::Find);
        QCOMPARE(dlg.soLanTim, 1);
        // Escape does not close the dialog.
        QTest::keyClick(maKh, Qt::Key_Escape);
        QVERIFY(dlg.isVisible());
    }

    // Only the code, name, sale price and location are set. The row is stored with SU_DUNG 1,
    // group NH01 and unit Cái without those being chosen, and the location goes into TON_KHO under
    // KHOID '1'.
    void newPartWithLocation()
    {
        NoticeRecorder boxes;
        DV_Vtpt dlg{QString()};
        con<QLineEdit>(&dlg, "lineEditMaVt")->setText("VT5");
        con<QLineEdit>(&dlg, "lineEditTenVtpt")->setText("Lọc gió");
        con<QSpinBox>(&dlg, "spinBoxGiaBan")->setValue(150000);
        con<QLineEdit>(&dlg, "lineEditViTriKho")->setText("Kệ C3");
        luu(dlg)->click();
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(giaTri("SELECT SU_DUNG FROM DC_DANH_MUC_VTPT WHERE VTPTID = 'VT5'").toInt(), 1);
        QCOMPARE(giaTri("SELECT NHOMDMPTID FROM DC_DANH_MUC_VTPT WHERE VTPTID = 'VT5'").toString(), QStringLiteral("NH01"));
        QCOMPARE(giaTri("SELECT TEN_DVT FROM DC_DANH_MUC_VTPT WHERE VTPTID = 'VT5'").toString(), QStringLiteral("Cái"));
        QCOMPARE(giaTri("SELECT VI_TRI_KHO FROM TON_KHO WHERE VTPTID = 'VT5' AND KHOID = '1'").toString(),
                 QStringLiteral("Kệ C3"));
    }

    // VT1 loads with its code read-only and with location, group, unit and sale price taken from
    // its rows. The save rewrites the location and name, while SL_TON_HT keeps the seeded 5, so
    // only the location of the stock row changes.
    void existingPartLocationReplaced()
    {
        NoticeRecorder boxes;
        DV_Vtpt dlg(QStringLiteral("VT1"));
        QCOMPARE(boxes.count(), 0);
        QVERIFY(con<QLineEdit>(&dlg, "lineEditMaVt")->isReadOnly());
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditViTriKho")->text(), QStringLiteral("Kệ A1"));
        QCOMPARE(con<QComboBox>(&dlg, "comboBoxNhom")->currentText(), QStringLiteral("Vật tư sơn"));
        QCOMPARE(con<QComboBox>(&dlg, "comboBoxDonViTInh")->currentText(), QStringLiteral("Lít"));
        QCOMPARE(con<QSpinBox>(&dlg, "spinBoxGiaBan")->value(), 320000);
        con<QLineEdit>(&dlg, "lineEditViTriKho")->setText("Kệ Z9");
        con<QLineEdit>(&dlg, "lineEditTenVtpt")->setText("Sơn trắng bóng");
        luu(dlg)->click();
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(giaTri("SELECT VI_TRI_KHO FROM TON_KHO WHERE VTPTID = 'VT1' AND KHOID = '1'").toString(),
                 QStringLiteral("Kệ Z9"));
        QCOMPARE(giaTri("SELECT SL_TON_HT FROM TON_KHO WHERE VTPTID = 'VT1' AND KHOID = '1'").toInt(), 5);
        QCOMPARE(giaTri("SELECT TEN_VTPT FROM DC_DANH_MUC_VTPT WHERE VTPTID = 'VT1'").toString(),
                 QStringLiteral("Sơn trắng bóng"));

        // Saving again with the location unchanged is no failure.
        DV_Vtpt lai(QStringLiteral("VT1"));
        luu(lai)->click();
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(lai.result(), int(QDialog::Accepted));
    }

    // VT2 has stock only in warehouse '2'. The first dialog reports that it cannot read the part,
    // leaves the name empty and disables Save. After the inner block has destroyed that dialog, a
    // second one on the same code loads Má phanh with an empty location and an enabled Save, and
    // shows no box.
    void partWithoutStockRowHere()
    {
        NoticeRecorder boxes;
        {
            DV_Vtpt dlg(QStringLiteral("VT2"));
            QCOMPARE(boxes.lastTitle(), QStringLiteral("Lỗi lấy thông tin"));
            QCOMPARE(boxes.lastText(), QStringLiteral("Không thể lấy thông tin của mã vtpt này VT2"));
            QCOMPARE(con<QLineEdit>(&dlg, "lineEditTenVtpt")->text(), QString());
            QVERIFY(!luu(dlg)->isEnabled());
        }
        // Cleared so the count below sees only the second dialog's boxes.
        boxes.notices.clear();
        DV_Vtpt lai(QStringLiteral("VT2"));
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(con<QLineEdit>(&lai, "lineEditTenVtpt")->text(), QStringLiteral("Má phanh"));
        QCOMPARE(con<QLineEdit>(&lai, "lineEditViTriKho")->text(), QString());
        QVERIFY(luu(lai)->isEnabled());
    }

    // VT9 has no catalogue row but already has a stock row in '1' with Kệ cũ. The new part is
    // stored and the dialog accepted, yet one box naming Kệ mới tells the clerk that the typed
    // location was not stored.
    void locationNotWrittenIsTold()
    {
        NoticeRecorder boxes;
        DV_Vtpt dlg{QString()};
        con<QLineEdit>(&dlg, "lineEditMaVt")->setText("VT9");
        con<QLineEdit>(&dlg, "lineEditTenVtpt")->setText("Bu lông");
        con<QLineEdit>(&dlg, "lineEditViTriKho")->setText("Kệ mới");
        luu(dlg)->click();
        QCOMPARE(boxes.count(), 1);
        QVERIFY(boxes.lastText().contains(QStringLiteral("Kệ mới")));
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(giaTri("SELECT TEN_VTPT FROM DC_DANH_MUC_VTPT WHERE VTPTID = 'VT9'").toString(), QStringLiteral("Bu lông"));

        // A code that exists is refused; the dialog keeps the input.
        DV_Vtpt trung{QString()};
        // Shown so that isVisible tells whether the refused insert of the existing code VT1 kept
        // the dialog open.
        trung.show();
        con<QLineEdit>(&trung, "lineEditMaVt")->setText("VT1");
        luu(trung)->click();
        QCOMPARE(boxes.lastTitle(), QStringLiteral("Lỗi thêm phiếu sửa chữa"));
        QVERIFY(trung.isVisible());
        QCOMPARE(con<QLineEdit>(&trung, "lineEditMaVt")->text(), QStringLiteral("VT1"));
    }
};

// QTEST_MAIN builds the application object the widget dialogs need and runs the slots in
// declaration order.
QTEST_MAIN(TestVehiclePartDialogs)
#include "tst_vehicle_part_dialogs.moc"
