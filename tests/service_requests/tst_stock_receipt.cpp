// The stock receipt over the real database: taking over a reserve request
// (supplier and lines, priced from the catalogue), an ordinary request and a
// request without lines, a second choice, the combo after the first save, the
// save order and number, the request left open, and reopening a receipt.

#include "dv_phieunhap.h"
#include "noticerecorder.h"
#include "phknhapxuat.h"
#include "requestfixture.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

using namespace RequestFixture;

namespace {

// Keys of the three open reserve requests that datDeNghi stores: kDT1 with two lines, kDT2 with
// one line and kDT3 with none.
const QString kDT1 = QStringLiteral("11111111-0000-0000-0000-000000000001");
const QString kDT2 = QStringLiteral("22222222-0000-0000-0000-000000000002");
const QString kDT3 = QStringLiteral("33333333-0000-0000-0000-000000000003");
// Key of the open ordinary request.
const QString kTTNhap = QStringLiteral("44444444-0000-0000-0000-00");

// Besides the three open requests, this stores a completed reserve request 'xong' that the combo
// must leave out, an ordinary request with one VT2 line, and the two business types. Returns the
// error text, which is empty on success.
QString datDeNghi()
{
    return TestDb::exec({
        QStringLiteral("INSERT INTO PHK_DN_DU_TRU (PHKDNDUTRUID, SOPHIEUID, NCCID, IS_HOAN_TAT) VALUES "
                       "('%1', 'MDT.17070001', 'NCC0001', 0), ('%2', 'MDT.17070002', 'NCC0002', 0), "
                       "('%3', 'MDT.17070003', 'NCC0002', 0), ('xong', 'MDT.17060009', 'NCC0001', 1)")
            .arg(kDT1, kDT2, kDT3),
        QStringLiteral("INSERT INTO PHK_DN_DU_TRU_CHI_TIET (PHKDNDUTRUID, VTPTID, SO_LUONG, VAT, DON_GIA) VALUES "
                       "('%1', 'VT1', 10, 10, 11000), ('%1', 'VT2', 20, 5, 45000), ('%2', 'VT3', 4, 10, 1200000)")
            .arg(kDT1, kDT2),
        QStringLiteral("INSERT INTO PHK_DN_THONG_THUONG (PHKDNTTID, SOPHIEUID, IS_HOAN_TAT) VALUES "
                       "('%1', 'DNTT17070001', 0)")
            .arg(kTTNhap),
        QStringLiteral("INSERT INTO PHK_DN_THONG_THUONG_CHI_TIET (PHKDNTTID, VTPTID, SOPHIEUID, SL_YEU_CAU) VALUES "
                       "('%1', 'VT2', 'SC17070001', 3)")
            .arg(kTTNhap),
        QStringLiteral("INSERT INTO DC_NGHIEP_VU (NGHIEPVUID, TEN_NGHIEP_VU) VALUES ('NV01', 'Nhập mua'), ('NV02', 'Nhập trả lại')"),
    });
}

QComboBox *deNghi(DV_PhieuNhap &dlg)
{
    return con<QComboBox>(&dlg, "comboBoxDsPhieuDeNghi");
}

// Chooses the request with this number in the combo.
void chon(DV_PhieuNhap &dlg, const QString &so)
{
    // A QVERIFY2 failure when the number is missing returns from this helper only.
    const int i = deNghi(dlg)->findText(so);
    QVERIFY2(i >= 0, qPrintable(so));
    // QComboBox emits no change when the current index is set again. Clearing it to -1 first makes
    // every call a fresh choice.
    if (deNghi(dlg)->currentIndex() == i)
        deNghi(dlg)->setCurrentIndex(-1);
    deNghi(dlg)->setCurrentIndex(i);
}

QAbstractItemModel *dong(DV_PhieuNhap &dlg)
{
    return con<QTableView>(&dlg, "tableView")->model();
}

void luu(DV_PhieuNhap &dlg)
{
    QVERIFY(QMetaObject::invokeMethod(&dlg, "on_pushButtonUpdate_clicked"));
}

// Reads one column of one receipt header by key. The column name is spliced into the SQL text.
QVariant cotPhieu(const char *cot, const QString &key)
{
    return giaTri(QStringLiteral("SELECT %1 FROM PHK_NHAP_XUAT WHERE PHIEUNXID = ?").arg(QLatin1String(cot)), {key});
}

} // namespace

class TestStockReceipt : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QVERIFY(moCsdl());
    }

    void init()
    {
        QString loi = datLai();
        QVERIFY2(loi.isEmpty(), qPrintable(loi));
        // DC_NGHIEP_VU is emptied before datDeNghi inserts NV01 and NV02, so the business combo
        // holds exactly those two.
        QVERIFY(TestDb::clear({"DC_NGHIEP_VU"}).isEmpty());
        loi = datDeNghi();
        QVERIFY2(loi.isEmpty(), qPrintable(loi));
    }

    // The combo lists the open requests of both kinds; while the dialog is
    // built it takes nothing over.
    void newReceipt()
    {
        NoticeRecorder boxes;
        DV_PhieuNhap dlg{QString()};
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Phiếu nhập"));
        QCOMPARE(con<QPushButton>(&dlg, "pushButtonUpdate")->text(), QStringLiteral("Thêm"));
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditMaPhieu")->text(), QString());
        QCOMPARE(con<QDateEdit>(&dlg, "dateEdit")->date(), QDate::currentDate());
        // The combo lists the three open reserve requests and the open ordinary one. They are
        // sorted here, since the combo's own order is not what is checked.
        QStringList ds;
        for (int i = 0; i < deNghi(dlg)->count(); ++i)
            ds << deNghi(dlg)->itemText(i);
        ds.sort();
        QCOMPARE(ds, (QStringList{"DNTT17070001", "MDT.17070001", "MDT.17070002", "MDT.17070003"}));
        // Index 0 is current, yet construction took over no lines and no supplier.
        QCOMPARE(deNghi(dlg)->currentIndex(), 0);
        QCOMPARE(dong(dlg)->rowCount(), 0);
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditTenNcc")->text(), QString());
        QCOMPARE(con<QComboBox>(&dlg, "comboBoxKho")->currentText(), QStringLiteral("Gia Lâm"));
        QCOMPARE(con<QComboBox>(&dlg, "comboBoxNghiepVu")->count(), 2);
        // The header is a receipt with a 36-character key and user name thukho.
        PHKNhapXuat *p = dlg.phieu();
        QCOMPARE(p->PHIEUNXID->toString().size(), 36);
        QCOMPARE(p->IS_PHIEU_NHAP->toBool(), true);
        QCOMPARE(p->USERNAME->toString(), QStringLiteral("thukho"));
        QCOMPARE(boxes.count(), 0);
    }

    // A reserve request: supplier filled, lines replaced and priced from the
    // catalogue with the request's price kept at 12; a second request
    // replaces both; an ordinary request and one without lines as described.
    void takeOver()
    {
        NoticeRecorder boxes;
        DV_PhieuNhap dlg{QString()};
        // A warehouse index and a hand-added line are set first, and the request's lines then
        // replace the hand line.
        con<QComboBox>(&dlg, "comboBoxKho")->setCurrentIndex(1);
        con<QToolButton>(&dlg, "toolButtonThemVtpt")->click();
        QCOMPARE(dong(dlg)->rowCount(), 1);
        chon(dlg, QStringLiteral("MDT.17070001"));
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditMaNcc")->text(), QStringLiteral("NCC0001"));
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditTenNcc")->text(), QStringLiteral("Cơ khí Việt Phát"));
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditTelNcc")->text(), QStringLiteral("0243876"));
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditEmailNcc")->text(), QStringLiteral("kd@vietphat.vn"));
        QAbstractItemModel *m = dong(dlg);
        QCOMPARE(cot(m, 3), (QStringList{"VT1", "VT2"}));
        const QString key = dlg.phieu()->PHIEUNXID->toString();
        // VT1: catalogue 12345.5 -> 12346, 10 units at 10 % VAT; request price 11000; stock 5.
        QCOMPARE(o(m, 0, 6).toDouble(), 10.0);
        QCOMPARE(o(m, 0, 7).toDouble(), 10.0);
        QCOMPARE(o(m, 0, 8).toLongLong(), 12346LL);
        // VAT per unit is floor(1234.6 + 0.5) = 1235, so the line amount is (12346 + 1235) x 10 =
        // 135810.
        QCOMPARE(o(m, 0, 9).toLongLong(), 135810LL);
        // Each taken-over line carries the receipt key in column 10.
        QCOMPARE(o(m, 0, 10).toString(), key);
        QCOMPARE(o(m, 0, 12).toLongLong(), 11000LL);
        QCOMPARE(o(m, 0, 17).toDouble(), 5.0);
        // Column 16 reads 15, the 5 in stock plus 10 units. VT3 below, with no stock, reads 4.
        QCOMPARE(o(m, 0, 16).toDouble(), 15.0);
        QCOMPARE(o(m, 0, 15).toDouble(), 55000.0);
        QCOMPARE(o(m, 0, 19).toBool(), true);
        QCOMPARE(o(m, 0, 21).toString(), QStringLiteral("2"));
        // VT2 keeps the request's 5 % VAT and its price 45000, while column 8 gets the catalogue's
        // 50000.
        QCOMPARE(o(m, 1, 7).toDouble(), 5.0);
        QCOMPARE(o(m, 1, 12).toLongLong(), 45000LL);
        QCOMPARE(o(m, 1, 8).toLongLong(), 50000LL);

        // Choosing the ordinary request leaves the lines and supplier from MDT.17070001 in place.
        chon(dlg, QStringLiteral("DNTT17070001"));
        QCOMPARE(cot(dong(dlg), 3), (QStringList{"VT1", "VT2"}));
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditMaNcc")->text(), QStringLiteral("NCC0001"));

        // 4 units of a part with no stock: never a shortage warning on a receipt.
        chon(dlg, QStringLiteral("MDT.17070002"));
        // A second reserve request replaces both the supplier and the lines.
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditTenNcc")->text(), QStringLiteral("Phụ tùng Sài Gòn"));
        QCOMPARE(cot(dong(dlg), 3), QStringList{"VT3"});
        QCOMPARE(o(dong(dlg), 0, 16).toDouble(), 4.0);

        // A request without lines empties the table but still sets its supplier. None of the
        // choices raised a message.
        chon(dlg, QStringLiteral("MDT.17070003"));
        QCOMPARE(dong(dlg)->rowCount(), 0);
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditMaNcc")->text(), QStringLiteral("NCC0002"));
        QCOMPARE(boxes.count(), 0);
    }

    // The save writes the header and the lines and shows the number; the
    // request stays open; after it the combo takes nothing over; reopening
    // shows the receipt.
    void saveAndReopen()
    {
        // Receipt numbers use the PN. prefix with year and month. A seeded PN count of 0002 and a
        // PX. number with count 0007 make the first save 0003, so the PX number is not counted.
        const QString thang = QStringLiteral("PN.") + QDate::currentDate().toString("yyMM");
        QVERIFY(TestDb::exec({QStringLiteral("INSERT INTO PHK_NHAP_XUAT (PHIEUNXID, USERNAME, SOPHIEUID) VALUES "
                                             "('x', 'u', '%1'), ('y', 'u', 'PX.%2')")
                                  .arg(thang + "0002", QDate::currentDate().toString("yyMM") + "0007")})
                    .isEmpty());
        NoticeRecorder boxes;
        QString key;
        {
            DV_PhieuNhap dlg{QString()};
            key = dlg.phieu()->PHIEUNXID->toString();
            chon(dlg, QStringLiteral("MDT.17070001"));
            con<QComboBox>(&dlg, "comboBoxNghiepVu")->setCurrentIndex(1);
            con<QTextEdit>(&dlg, "textEditGhiChu")->setPlainText(QStringLiteral("Nhập đợt 1"));
            // The chosen date is stored as NGAY_PHIEU, while NGAYNX takes today's date.
            con<QDateEdit>(&dlg, "dateEdit")->setDate(QDate(2017, 7, 20));
            luu(dlg);
            QCOMPARE(boxes.texts(), QStringList());
            QCOMPARE(con<QLineEdit>(&dlg, "lineEditMaPhieu")->text(), thang + "0003");
            QCOMPARE(con<QPushButton>(&dlg, "pushButtonUpdate")->text(), QStringLiteral("Cập nhật"));
            QCOMPARE(cotPhieu("SOPHIEUID", key).toString(), thang + "0003");
            QCOMPARE(cotPhieu("IS_PHIEU_NHAP", key).toInt(), 1);
            QCOMPARE(cotPhieu("NCCID", key).toString(), QStringLiteral("NCC0001"));
            QCOMPARE(cotPhieu("TEN_NCC", key).toString(), QStringLiteral("Cơ khí Việt Phát"));
            // The warehouse, left at its default, stores KHOID '1'. Business combo index 1 stores
            // NV02.
            QCOMPARE(cotPhieu("KHOID", key).toString(), QStringLiteral("1"));
            QCOMPARE(cotPhieu("NGHIEPVUID", key).toString(), QStringLiteral("NV02"));
            QCOMPARE(cotPhieu("NGAY_PHIEU", key).toDate(), QDate(2017, 7, 20));
            QCOMPARE(cotPhieu("NGAYNX", key).toDate(), QDate::currentDate());
            QCOMPARE(cotPhieu("USERNAME", key).toString(), QStringLiteral("thukho"));
            // VT2 is 50000 plus 5 % VAT, 52500, times 20, giving 1050000, added to VT1's 135810.
            QCOMPARE(cotPhieu("TONG_TIEN", key).toLongLong(), 135810LL + 1050000LL);
            QCOMPARE(giaTri("SELECT COUNT(*) FROM PHK_NHAP_XUAT_CHI_TIET WHERE PHIEUNXID = ?", {key}).toInt(), 2);
            QCOMPARE(dong(dlg)->rowCount(), 2);
            // The save leaves the reserve request open.
            QCOMPARE(giaTri("SELECT IS_HOAN_TAT FROM PHK_DN_DU_TRU WHERE PHKDNDUTRUID = ?", {kDT1}).toInt(), 0);
            // Saved: choosing another request changes nothing.
            chon(dlg, QStringLiteral("MDT.17070002"));
            QCOMPARE(cot(dong(dlg), 3), (QStringList{"VT1", "VT2"}));
            QCOMPARE(con<QLineEdit>(&dlg, "lineEditMaNcc")->text(), QStringLiteral("NCC0001"));
            // The second save updates in place: still two lines, and three receipts in all
            // counting the seeded x and y.
            luu(dlg);
            QCOMPARE(boxes.texts(), QStringList());
            QCOMPARE(giaTri("SELECT COUNT(*) FROM PHK_NHAP_XUAT_CHI_TIET WHERE PHIEUNXID = ?", {key}).toInt(), 2);
            QCOMPARE(giaTri("SELECT COUNT(*) FROM PHK_NHAP_XUAT").toInt(), 3);
        }
        // The same request can be received again.
        {
            // A new receipt can still take over kDT1 and gets both of its lines.
            DV_PhieuNhap lai{QString()};
            chon(lai, QStringLiteral("MDT.17070001"));
            QCOMPARE(dong(lai)->rowCount(), 2);
        }
        // Reopening by key shows the saved header and lines with no message. Choosing a request
        // afterwards changes nothing, as after a save.
        DV_PhieuNhap dlg{key};
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditMaPhieu")->text(), thang + "0003");
        QCOMPARE(con<QDateEdit>(&dlg, "dateEdit")->date(), QDate(2017, 7, 20));
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditTenNcc")->text(), QStringLiteral("Cơ khí Việt Phát"));
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditMstNcc")->text(), QStringLiteral("0100987654"));
        QCOMPARE(con<QTextEdit>(&dlg, "textEditDiaChiNcc")->toPlainText(), QStringLiteral("Km 12 QL5, Gia Lâm"));
        QCOMPARE(con<QTextEdit>(&dlg, "textEditGhiChu")->toPlainText(), QStringLiteral("Nhập đợt 1"));
        QCOMPARE(con<QComboBox>(&dlg, "comboBoxKho")->currentText(), QStringLiteral("Gia Lâm"));
        QCOMPARE(con<QComboBox>(&dlg, "comboBoxNghiepVu")->currentText(), QStringLiteral("Nhập trả lại"));
        QCOMPARE(con<QPushButton>(&dlg, "pushButtonUpdate")->text(), QStringLiteral("Cập nhật"));
        QCOMPARE(cot(dong(dlg), 3), (QStringList{"VT1", "VT2"}));
        chon(dlg, QStringLiteral("MDT.17070002"));
        QCOMPARE(cot(dong(dlg), 3), (QStringList{"VT1", "VT2"}));
    }

    // A key that loads nothing: reported, and the receipt cannot be saved.
    void missingKey()
    {
        NoticeRecorder boxes;
        DV_PhieuNhap dlg{QStringLiteral("khong-co")};
        // The failed load is reported once, during construction, with this title and text.
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.lastTitle(), QStringLiteral("Lỗi không load được dữ liệu "));
        QCOMPARE(boxes.lastText(), QStringLiteral("Không tải được phiếu nhập kho khong-co: không có trong cơ sở dữ liệu "
                                                  "(có thể đã bị xóa)."));
        QVERIFY(!con<QPushButton>(&dlg, "pushButtonUpdate")->isEnabled());
        // Adding a line and invoking the slot directly still stores no header and no line.
        con<QToolButton>(&dlg, "toolButtonThemVtpt")->click();
        luu(dlg);
        QCOMPARE(giaTri("SELECT COUNT(*) FROM PHK_NHAP_XUAT").toInt(), 0);
        QCOMPARE(giaTri("SELECT COUNT(*) FROM PHK_NHAP_XUAT_CHI_TIET").toInt(), 0);
    }

    // Lines by hand: "+" adds quantity 1 at the system VAT; a part from the
    // finder becomes a new priced line.
    void linesByHand()
    {
        NoticeRecorder boxes;
        DV_PhieuNhap dlg{QString()};
        con<QToolButton>(&dlg, "toolButtonThemVtpt")->click();
        QAbstractItemModel *m = dong(dlg);
        // The add button's line has quantity 1 and VAT 10.
        QCOMPARE(o(m, 0, 6).toDouble(), 1.0);
        QCOMPARE(o(m, 0, 7).toDouble(), 10.0);
        QCOMPARE(o(m, 0, 19).toBool(), true);
        // nhanDuMaVTPTID, invoked by name with a QVariant code, appends VT2 as a second line
        // instead of filling the empty first one. 55000 is 50000 plus 10 % for one unit.
        QVERIFY(QMetaObject::invokeMethod(&dlg, "nhanDuMaVTPTID", Q_ARG(QVariant, QStringLiteral("VT2"))));
        QCOMPARE(m->rowCount(), 2);
        QVERIFY(o(m, 0, 3).isNull());
        QCOMPARE(o(m, 1, 3).toString(), QStringLiteral("VT2"));
        QCOMPARE(o(m, 1, 9).toLongLong(), 55000LL);
        QCOMPARE(boxes.count(), 0);
    }
};

// QTEST_MAIN builds the application object and runs the private slots of TestStockReceipt.
QTEST_MAIN(TestStockReceipt)
#include "tst_stock_receipt.moc"
