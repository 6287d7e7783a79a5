// The reserve purchase request driven offscreen over the real database: the
// new request and its numbers, the add-line defaults, part lookup and
// pricing, the stored total, the supplier, loads by number and by key, the
// request that cannot be found, and the print.

#include "dndtvtptmodel.h"
#include "dv_pdndutru.h"
#include "lrreportengine.h"
#include "lrreportrecorder.h"
#include "noticerecorder.h"
#include "pkhdndutru.h"
#include "requestfixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

using namespace RequestFixture;

namespace {

// Fixed key of the request that themPhieuCoDong stores, so the tests can open it by key and read
// its columns back.
const QString kDN = QStringLiteral("dddddddd-0000-0000-0000-000000000001");

// Returns the model behind the line table, looked up again on every call.
QAbstractItemModel *dong(DV_PDNDuTru &dlg)
{
    return con<QTableView>(&dlg, "tableViewDs")->model();
}

// Writes through setData in EditRole, the same path an editor in the view takes. It returns
// setData's result, so a refused value shows up as false.
bool dat(DV_PDNDuTru &dlg, int row, int column, const QVariant &v)
{
    QAbstractItemModel *m = dong(dlg);
    return m->setData(m->index(row, column), v, Qt::EditRole);
}

// Runs the update slot by name, which skips the button's enabled state. A QVERIFY failure here
// returns from this helper only.
void luu(DV_PDNDuTru &dlg)
{
    QVERIFY(QMetaObject::invokeMethod(&dlg, "on_pushButtonUpdate_clicked"));
}

// Reads one column of one request header by key. The column name is spliced into the SQL text, so
// only the literal names used in this file are passed.
QVariant cotDN(const char *cot, const QString &key)
{
    return giaTri(QStringLiteral("SELECT %1 FROM PHK_DN_DU_TRU WHERE PHKDNDUTRUID = ?").arg(QLatin1String(cot)), {key});
}

// Stores a request under kDN with two lines whose amounts, 40743 and 55000, sum to 95743, while
// its header total is 99. This lets a test tell a total recomputed from the lines from the stored
// one. A third line under 'khac' must never appear with this request. Returns the error text,
// which is empty on success.
QString themPhieuCoDong()
{
    return TestDb::exec(
        {QStringLiteral("INSERT INTO PHK_DN_DU_TRU (PHKDNDUTRUID, SOPHIEUID, MAUDONHANGID, NCCID, NGAY_LAP, "
                        "PHI_GUI_HANG, IS_HOAN_TAT, LY_DO, TEN_NCC, DIA_CHI_NCC, DIEN_THOAI_NCC, FAX_NCC, MST_NCC, "
                        "EMAIL_NCC, TONG_TIEN) VALUES ('%1', 'MDT.17070003', 'MDH02', 'NCC0001', '2017-07-05', "
                        "150000, 0, 'Ghi chú cũ', 'Việt Phát', 'Gia Lâm', '0243', '0244', '0100', 'a@b.vn', 99)")
             .arg(kDN),
         QStringLiteral("INSERT INTO PHK_DN_DU_TRU_CHI_TIET (PHKDNDUTRUID, VTPTID, TEN_VTPT, SO_LUONG, VAT, DON_GIA, "
                        "THANH_TIEN, DON_GIA_BAN) VALUES ('%1', 'VT1', 'Lọc dầu', 3, 10, 12346, 40743, 12345.5), "
                        "('%1', 'VT2', 'Dầu máy', 1, 10, 50000, 55000, 50000), ('khac', 'VT2', 'x', 1, 10, 1, 1, 1)")
             .arg(kDN)});
}

} // namespace

// QtTest runs initTestCase once, then init before every private slot, so each test starts from the
// data datLai leaves.
class TestReserveRequest : public QObject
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
        // datLai returns an error text that is empty on success, and QVERIFY2 prints it on
        // failure.
        const QString loi = datLai();
        QVERIFY2(loi.isEmpty(), qPrintable(loi));
    }

    // A new request: number shown only after the first save, line defaults,
    // pricing from the catalogue, the stored 64-bit total, the second save.
    void newRequestSavedTwice()
    {
        // Request numbers are the prefix, the year and month, and a four-digit count. A header
        // seeded with count 0004 this month means the first save must give 0005.
        const QString thang = QStringLiteral("MDT.") + QDate::currentDate().toString("yyMM");
        QVERIFY(TestDb::exec({QStringLiteral("INSERT INTO PHK_DN_DU_TRU (PHKDNDUTRUID, SOPHIEUID) VALUES ('cu', '%1')")
                                  .arg(thang + "0004")})
                    .isEmpty());
        NoticeRecorder boxes;
        // An empty key opens a new, unsaved request.
        DV_PDNDuTru dlg{QString()};
        // A new request has a 36-character key before anything is saved, and each added line
        // carries that key in column 0.
        const QString key = dlg.phieu()->PHKDNDUTRUID->toString();
        QCOMPARE(key.size(), 36);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Phiếu đề nghị dự trữ"));
        QCOMPARE(con<QPushButton>(&dlg, "pushButtonUpdate")->text(), QStringLiteral("Thêm"));
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditMaDN")->text(), QString());
        QCOMPARE(con<QDateEdit>(&dlg, "dateEditNgayDeNghi")->date(), QDate::currentDate());

        con<QToolButton>(&dlg, "toolButtonThemVtpt")->click();
        QAbstractItemModel *m = dong(dlg);
        QCOMPARE(m->rowCount(), 1);
        QCOMPARE(o(m, 0, 0).toString(), key);
        QCOMPARE(o(m, 0, 6).toDouble(), 10.0);
        QCOMPARE(o(m, 0, 13).toBool(), false);
        QCOMPARE(o(m, 0, 14).toBool(), true);
        QCOMPARE(o(m, 0, 15).toString(), QStringLiteral("1"));
        // Only the part code and the quantity can be edited.
        for (int c = 0; c < m->columnCount(); ++c)
            QCOMPARE(bool(m->flags(m->index(0, c)) & Qt::ItemIsEnabled), c == 2 || c == 5);

        // Watches the model's total signal. Setting the part and then the quantity emit it twice
        // in all, and the last emission carries the new total.
        QSignalSpy tien(dlg.phieu()->model.get(), SIGNAL(thanhTienThayDoi(int)));
        QVERIFY(dat(dlg, 0, 2, QStringLiteral("VT1")));
        QCOMPARE(o(m, 0, 2).toString(), QStringLiteral("VT1"));
        QCOMPARE(o(m, 0, 3).toString(), QStringLiteral("Lọc dầu"));
        QCOMPARE(o(m, 0, 4).toString(), QStringLiteral("Cái"));
        // The lookup fills name, unit, a stock of 5 and the unrounded price 12345.5 in column 11.
        // Column 7 holds that price rounded to 12346.
        QCOMPARE(o(m, 0, 9).toDouble(), 5.0);
        QCOMPARE(o(m, 0, 1).toString(), QStringLiteral("DVT1"));
        QCOMPARE(o(m, 0, 11).toDouble(), 12345.5);
        QCOMPARE(o(m, 0, 7).toLongLong(), 12346LL);
        QCOMPARE(o(m, 0, 8).toLongLong(), 0LL); // no quantity yet
        // Quantity 2: VAT per unit floor(1234.6 + 0.5) = 1235, (12346 + 1235) x 2.
        QVERIFY(dat(dlg, 0, 5, 2));
        QCOMPARE(o(m, 0, 8).toLongLong(), 27162LL);
        QCOMPARE(tien.size(), 2);
        QCOMPARE(tien.last().first().toInt(), 27162);
        // A line waits in the model until the save.
        QCOMPARE(giaTri("SELECT COUNT(*) FROM PHK_DN_DU_TRU_CHI_TIET").toInt(), 0);

        // The first save raises no message. It takes the next number, stores the one line's total,
        // leaves the request not completed, dates it today and stores template MDH01 by default.
        luu(dlg);
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditMaDN")->text(), thang + "0005");
        QCOMPARE(cotDN("SOPHIEUID", key).toString(), thang + "0005");
        QCOMPARE(cotDN("TONG_TIEN", key).toLongLong(), 27162LL);
        QCOMPARE(cotDN("IS_HOAN_TAT", key).toInt(), 0);
        QCOMPARE(cotDN("NGAY_LAP", key).toDate(), QDate::currentDate());
        QCOMPARE(cotDN("MAUDONHANGID", key).toString(), QStringLiteral("MDH01"));
        QCOMPARE(giaTri("SELECT COUNT(*) FROM PHK_DN_DU_TRU_CHI_TIET WHERE PHKDNDUTRUID = ?", {key}).toInt(), 1);
        // After the first save the button shows the update label and the saved line stays in the
        // table.
        QCOMPARE(con<QPushButton>(&dlg, "pushButtonUpdate")->text(), QStringLiteral("Cập nhật"));
        QCOMPARE(dong(dlg)->rowCount(), 1);

        // A line over the 32-bit range: the total is summed and stored in 64 bits.
        m = dong(dlg);
        dlg.phieu()->themDongVtpt();
        // The quantity is set before the code, and the line is still priced once the code arrives:
        // 2000 units at 1375000 each give 2750000000, above the 32-bit limit of 2147483647.
        QVERIFY(dat(dlg, 1, 5, 2000));
        QVERIFY(dat(dlg, 1, 2, QStringLiteral("VT3")));
        QCOMPARE(o(m, 1, 8).toLongLong(), 2750000000LL);
        // Each of these edits must reach the stored header on the next save. Combo index 1 stores
        // MDH02.
        con<QSpinBox>(&dlg, "spinBoxPhiGuiHang")->setValue(120000);
        con<QTextEdit>(&dlg, "textEditGhiChu")->setPlainText(QStringLiteral("Giao trước 15/7"));
        con<QComboBox>(&dlg, "comboBoxMauDonHang")->setCurrentIndex(1);
        luu(dlg);
        QCOMPARE(boxes.texts(), QStringList());
        // 2750000000 plus the first line's 27162 gives 2750027162.
        QCOMPARE(cotDN("TONG_TIEN", key).toLongLong(), 2750027162LL);
        QCOMPARE(cotDN("PHI_GUI_HANG", key).toInt(), 120000);
        QCOMPARE(cotDN("LY_DO", key).toString(), QStringLiteral("Giao trước 15/7"));
        QCOMPARE(cotDN("MAUDONHANGID", key).toString(), QStringLiteral("MDH02"));
        // Two headers exist, the seeded one and this one, so the second save updated the request
        // instead of inserting another.
        QCOMPARE(giaTri("SELECT COUNT(*) FROM PHK_DN_DU_TRU").toInt(), 2);
        QCOMPARE(giaTri("SELECT COUNT(*) FROM PHK_DN_DU_TRU_CHI_TIET WHERE PHKDNDUTRUID = ?", {key}).toInt(), 2);
    }

    // The box under the lines shows their total as they are priced, the
    // total a save stores; a quantity below zero or not a number is refused
    // with a message and changes neither the line nor the total.
    void totalBoxFollowsLines()
    {
        NoticeRecorder boxes;
        DV_PDNDuTru dlg{QString()};
        // The total box is the read-only spin box named "spinBox". It starts at zero for a new
        // request.
        auto *tong = con<QDoubleSpinBox>(&dlg, "spinBox");
        QVERIFY(tong->isReadOnly());
        QCOMPARE(tong->value(), 0.0);
        dlg.phieu()->themDongVtpt();
        QVERIFY(dat(dlg, 0, 2, QStringLiteral("VT1")));
        QVERIFY(dat(dlg, 0, 5, 2));
        QCOMPARE(tong->value(), 27162.0);
        // A negative number and a text are each refused. setData returns false and a titled
        // message is shown, while quantity 2, the line amount and the box keep their values.
        for (const QVariant &sai : {QVariant(-2), QVariant(QStringLiteral("hai"))}) {
            QVERIFY(!dat(dlg, 0, 5, sai));
            QCOMPARE(boxes.lastTitle(), QStringLiteral("Số lượng không hợp lệ"));
            QCOMPARE(o(dong(dlg), 0, 5).toDouble(), 2.0);
            QCOMPARE(o(dong(dlg), 0, 8).toLongLong(), 27162LL);
            QCOMPARE(tong->value(), 27162.0);
        }
        // One message is raised for each refused value.
        QCOMPARE(boxes.count(), 2);
        dlg.phieu()->themDongVtpt();
        QVERIFY(dat(dlg, 1, 5, 2000));
        QVERIFY(dat(dlg, 1, 2, QStringLiteral("VT3")));
        QCOMPARE(tong->value(), 2750027162.0);
        // The box shows the whole number in the locale's format. A double holds 2750027162
        // exactly, so the comparison is exact.
        QCOMPARE(tong->cleanText(), QLocale().toString(2750027162LL));
        // The save adds no message and stores the same total the box shows. The box keeps that
        // value afterwards.
        luu(dlg);
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(cotDN("TONG_TIEN", dlg.phieu()->PHKDNDUTRUID->toString()).toLongLong(), 2750027162LL);
        QCOMPARE(tong->value(), 2750027162.0);

        // A stored request opens with the total of its lines.
        QVERIFY(themPhieuCoDong().isEmpty());
        // Opening by key shows 95743, summed from the two lines, not the header's stored 99.
        DV_PDNDuTru mo{kDN};
        QCOMPARE(con<QDoubleSpinBox>(&mo, "spinBox")->value(), 95743.0);
        // Loading by number into the first dialog replaces its total as well.
        con<QLineEdit>(&dlg, "lineEditMaDN")->setText(QStringLiteral("MDT.17070003"));
        QVERIFY(QMetaObject::invokeMethod(&dlg, "on_lineEditMaDN_returnPressed"));
        QCOMPARE(tong->value(), 95743.0);
    }

    // Ctrl+I adds a line only while the line table has the focus; Esc and
    // Return never close the dialog.
    void keys()
    {
        NoticeRecorder boxes;
        DV_PDNDuTru dlg{QString()};
        // The dialog is shown, exposed and made active so that setFocus and the key clicks reach
        // its widgets.
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QApplication::setActiveWindow(&dlg);
        con<QWidget>(&dlg, "lineEditTenNcc")->setFocus();
        QTest::keyClick(&dlg, Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(dong(dlg)->rowCount(), 0);
        con<QWidget>(&dlg, "tableViewDs")->setFocus();
        QVERIFY(con<QWidget>(&dlg, "tableViewDs")->hasFocus());
        // With the table focused, the same shortcut adds a line with the same column 15 value as
        // the add button gives.
        QTest::keyClick(&dlg, Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(dong(dlg)->rowCount(), 1);
        QCOMPARE(o(dong(dlg), 0, 15).toString(), QStringLiteral("1"));
        // Neither key closes the dialog, stores a header or raises a message.
        QTest::keyClick(&dlg, Qt::Key_Escape);
        QTest::keyClick(&dlg, Qt::Key_Return);
        QVERIFY(dlg.isVisible());
        QCOMPARE(giaTri("SELECT COUNT(*) FROM PHK_DN_DU_TRU").toInt(), 0);
        QCOMPARE(boxes.count(), 0);
    }

    // A code without a stock row in the current warehouse is refused once
    // while its stock row is made; the next try fills the line.
    void partWithoutStockRow()
    {
        NoticeRecorder boxes;
        DV_PDNDuTru dlg{QString()};
        dlg.phieu()->themDongVtpt();
        // The quantity is set first, so the failed lookup can be seen to leave the code, name,
        // unit, stock and price columns empty.
        QVERIFY(dat(dlg, 0, 5, 1));
        // VT9 has no stock row in warehouse '1', and the first attempt is refused with exactly
        // this one message.
        QVERIFY(!dat(dlg, 0, 2, QStringLiteral("VT9")));
        QCOMPARE(boxes.texts(), QStringList{QStringLiteral("Lỗi lấy dữ liệu |Kiểm tra lỗi Xin ban hay thu lan nua")});
        QAbstractItemModel *m = dong(dlg);
        for (int c : {1, 2, 3, 4, 9, 11})
            QVERIFY(o(m, 0, c).isNull());
        // After the refusal, the on-hand quantity read for VT9 in warehouse '1' is zero.
        QCOMPARE(giaTri("SELECT SL_TON_HT FROM TON_KHO WHERE VTPTID = 'VT9' AND KHOID = '1'").toDouble(), 0.0);
        // The second attempt with the same code is accepted and fills the line. Quantity 1 gives
        // 220000, and no further message is raised.
        QVERIFY(dat(dlg, 0, 2, QStringLiteral("VT9")));
        QCOMPARE(o(m, 0, 3).toString(), QStringLiteral("Sơn trắng"));
        QCOMPARE(o(m, 0, 8).toLongLong(), 220000LL);
        QCOMPARE(boxes.count(), 1);
    }

    // The finder's supplier fills the supplier fields; the next save stores
    // what they show.
    void supplier()
    {
        NoticeRecorder boxes;
        DV_PDNDuTru dlg{QString()};
        // Invoked by name with a QVariant code. It fills code, name, tax number, email, address,
        // phone and fax from the supplier's record.
        QVERIFY(QMetaObject::invokeMethod(&dlg, "loadNhaCCTheoMa", Q_ARG(QVariant, QStringLiteral("NCC0001"))));
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditMaNcc")->text(), QStringLiteral("NCC0001"));
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditTenNcc")->text(), QStringLiteral("Cơ khí Việt Phát"));
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditMstNcc")->text(), QStringLiteral("0100987654"));
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditEMailNcc")->text(), QStringLiteral("kd@vietphat.vn"));
        QCOMPARE(con<QTextEdit>(&dlg, "textEditDiaChiNcc")->toPlainText(), QStringLiteral("Km 12 QL5, Gia Lâm"));
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditDienThoaiNcc")->text(), QStringLiteral("0243876"));
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditFaxNcc")->text(), QStringLiteral("0243877"));
        // A second choice replaces every field.
        QVERIFY(QMetaObject::invokeMethod(&dlg, "loadNhaCCTheoMa", Q_ARG(QVariant, QStringLiteral("NCC0002"))));
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditTenNcc")->text(), QStringLiteral("Phụ tùng Sài Gòn"));
        // The second supplier's empty fax overwrites the first supplier's fax instead of leaving
        // it.
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditFaxNcc")->text(), QString());
        // A field edited after the choice is what the save stores, in place of the record's value.
        con<QLineEdit>(&dlg, "lineEditDienThoaiNcc")->setText(QStringLiteral("0909"));
        luu(dlg);
        QCOMPARE(boxes.texts(), QStringList());
        const QString key = dlg.phieu()->PHKDNDUTRUID->toString();
        // Code, name, email and address come from the second supplier, while the phone is the
        // edited one.
        QCOMPARE(cotDN("NCCID", key).toString(), QStringLiteral("NCC0002"));
        QCOMPARE(cotDN("TEN_NCC", key).toString(), QStringLiteral("Phụ tùng Sài Gòn"));
        QCOMPARE(cotDN("DIEN_THOAI_NCC", key).toString(), QStringLiteral("0909"));
        QCOMPARE(cotDN("EMAIL_NCC", key).toString(), QStringLiteral("sales@ptsg.vn"));
        QCOMPARE(cotDN("DIA_CHI_NCC", key).toString(), QStringLiteral("120 Huỳnh Tấn Phát"));
    }

    // Opening by key and loading by number show the stored request and its
    // lines; a number that matches nothing warns and leaves the form alone.
    void loadByKeyAndNumber()
    {
        QVERIFY(themPhieuCoDong().isEmpty());
        NoticeRecorder boxes;
        {
            DV_PDNDuTru dlg{kDN};
            // Loading by key raises no message. It shows the stored number, date, template,
            // shipping fee, supplier, note and both lines under the update label.
            QCOMPARE(boxes.count(), 0);
            QCOMPARE(con<QLineEdit>(&dlg, "lineEditMaDN")->text(), QStringLiteral("MDT.17070003"));
            QCOMPARE(con<QDateEdit>(&dlg, "dateEditNgayDeNghi")->date(), QDate(2017, 7, 5));
            QCOMPARE(con<QComboBox>(&dlg, "comboBoxMauDonHang")->currentText(), QStringLiteral("Đơn gấp"));
            QCOMPARE(con<QSpinBox>(&dlg, "spinBoxPhiGuiHang")->value(), 150000);
            QCOMPARE(con<QLineEdit>(&dlg, "lineEditTenNcc")->text(), QStringLiteral("Việt Phát"));
            QCOMPARE(con<QLineEdit>(&dlg, "lineEditMaNcc")->text(), QStringLiteral("NCC0001"));
            QCOMPARE(con<QTextEdit>(&dlg, "textEditGhiChu")->toPlainText(), QStringLiteral("Ghi chú cũ"));
            QCOMPARE(con<QPushButton>(&dlg, "pushButtonUpdate")->text(), QStringLiteral("Cập nhật"));
            QCOMPARE(cot(dong(dlg), 2), (QStringList{"VT1", "VT2"}));
            // Saving unchanged keeps the request and its lines, the total now
            // being the lines' sum.
            luu(dlg);
            QCOMPARE(boxes.texts(), QStringList());
            // Still one header. Its stored 99 becomes 95743 and its number is kept.
            QCOMPARE(giaTri("SELECT COUNT(*) FROM PHK_DN_DU_TRU").toInt(), 1);
            QCOMPARE(cotDN("TONG_TIEN", kDN).toLongLong(), 95743LL);
            QCOMPARE(cotDN("SOPHIEUID", kDN).toString(), QStringLiteral("MDT.17070003"));
        }
        // A new dialog with one blank line, used to check that a failed load by number leaves its
        // key, line and add label unchanged.
        DV_PDNDuTru dlg{QString()};
        const QString moi = dlg.phieu()->PHKDNDUTRUID->toString();
        dlg.phieu()->themDongVtpt();
        auto *so = con<QLineEdit>(&dlg, "lineEditMaDN");
        so->setText(QStringLiteral("MDT.99999999"));
        // The slot is invoked by name, as pressing Return in the number field would.
        QVERIFY(QMetaObject::invokeMethod(&dlg, "on_lineEditMaDN_returnPressed"));
        // Exactly one message is raised, with this title and a text naming the unknown number.
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.lastTitle(), QStringLiteral("Lỗi không load được dữ liệu "));
        QCOMPARE(boxes.lastText(), QStringLiteral("Không nhận mã MDT.99999999: không có trong danh sách phiếu đề nghị "
                                                  "dự trù."));
        QCOMPARE(dlg.phieu()->PHKDNDUTRUID->toString(), moi);
        QCOMPARE(dong(dlg)->rowCount(), 1);
        QCOMPARE(con<QPushButton>(&dlg, "pushButtonUpdate")->text(), QStringLiteral("Thêm"));

        so->setText(QStringLiteral("MDT.17070003"));
        // A known number loads that request. The key becomes kDN, the blank line gives way to the
        // stored lines and the label turns to update.
        QVERIFY(QMetaObject::invokeMethod(&dlg, "on_lineEditMaDN_returnPressed"));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(dlg.phieu()->PHKDNDUTRUID->toString(), kDN);
        QCOMPARE(cot(dong(dlg), 2), (QStringList{"VT1", "VT2"}));
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditTenNcc")->text(), QStringLiteral("Việt Phát"));
        QCOMPARE(con<QPushButton>(&dlg, "pushButtonUpdate")->text(), QStringLiteral("Cập nhật"));
        // The save updates the loaded request: still one header and two lines for kDN, and nothing
        // under the new dialog's own key.
        luu(dlg);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(giaTri("SELECT COUNT(*) FROM PHK_DN_DU_TRU").toInt(), 1);
        QCOMPARE(giaTri("SELECT COUNT(*) FROM PHK_DN_DU_TRU_CHI_TIET WHERE PHKDNDUTRUID = ?", {kDN}).toInt(), 2);
    }

    // A key that loads nothing: the failed load is reported and the request
    // cannot be saved (no header update that matches nothing, no orphan line).
    void missingKey()
    {
        NoticeRecorder boxes;
        DV_PDNDuTru dlg{QStringLiteral("khong-co")};
        // The failed load is reported once, during construction.
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.lastTitle(), QStringLiteral("Lỗi không load được dữ liệu "));
        QCOMPARE(boxes.lastText(), QStringLiteral("Không tải được phiếu đề nghị dự trù khong-co: không có trong cơ sở "
                                                  "dữ liệu (có thể đã bị xóa)."));
        // The button is disabled. Even invoking the slot directly after adding a line stores
        // neither a header nor a line and raises no further message.
        QVERIFY(!con<QPushButton>(&dlg, "pushButtonUpdate")->isEnabled());
        dlg.phieu()->themDongVtpt();
        luu(dlg);
        QCOMPARE(giaTri("SELECT COUNT(*) FROM PHK_DN_DU_TRU").toInt(), 0);
        QCOMPARE(giaTri("SELECT COUNT(*) FROM PHK_DN_DU_TRU_CHI_TIET").toInt(), 0);
        QCOMPARE(boxes.count(), 1);
    }

    // "In" previews the request's template with its key; the template shows
    // the stored request.
    void print()
    {
        QVERIFY(themPhieuCoDong().isEmpty());
        NoticeRecorder boxes;
        DV_PDNDuTru dlg{kDN};
        {
            // rec lists the report calls the click makes. There is exactly one, with this
            // template, a variable map holding only the key, and progress shown.
            LimeReport::ReportRecorder rec;
            con<QPushButton>(&dlg, "pushButtonIn")->click();
            QCOMPARE(rec.calls().size(), 1);
            QCOMPARE(rec.calls().first().templateName(), QStringLiteral("dv_de_nghi_du_tru.lrxml"));
            QCOMPARE(rec.calls().first().variables, (QVariantMap{{QStringLiteral("maphieuuuid"), kDN}}));
            QVERIFY(rec.calls().first().showProgress);
        }
        // The template is then loaded from REPORTS_DIR and rendered directly with the same
        // variable, outside the dialog.
        LimeReport::ReportEngine report;
        QVERIFY2(report.loadFromFile(QStringLiteral(REPORTS_DIR "/dv_de_nghi_du_tru.lrxml"), false),
                 qPrintable(report.lastError()));
        report.dataManager()->setReportVariable(QStringLiteral("maphieuuuid"), kDN);
        const QString text = report.renderedText();
        QVERIFY2(report.lastError().isEmpty(), qPrintable(report.lastError()));
        // Each stored value must appear in the rendered text. Amounts use dot thousands
        // separators, as in 12.346, and the date is written day/month/year.
        for (const char *c : {"MDT.17070003", "05/07/2017", "Đơn gấp", "Việt Phát", "Gia Lâm", "0100", "a@b.vn",
                                 "Lọc dầu", "Dầu máy", "12.346", "40.743", "150.000", "Ghi chú cũ", "CÔNG TY TORVO"})
            QVERIFY2(text.contains(QString::fromUtf8(c)), qPrintable(QString::fromUtf8(c) + QStringLiteral(" missing in ") + text));
        // The line 'x', stored under another key, must not be rendered.
        QVERIFY(!text.contains(QStringLiteral(">x<")));
        QTemporaryDir dir;
        // The PDF goes into a temporary directory that is removed with dir. When REQUEST_PDF_DIR
        // is set, the file is written there as du_tru.pdf and kept.
        const QString pdf = qEnvironmentVariableIsEmpty("REQUEST_PDF_DIR")
                                ? dir.filePath(QStringLiteral("x.pdf"))
                                : qEnvironmentVariable("REQUEST_PDF_DIR") + QStringLiteral("/du_tru.pdf");
        QVERIFY2(report.printToPDF(pdf), qPrintable(report.lastError()));
        QVERIFY(QFileInfo(pdf).size() > 0);
    }
};

// QTEST_MAIN builds the application object and runs the private slots of TestReserveRequest.
QTEST_MAIN(TestReserveRequest)
#include "tst_reserve_request.moc"
