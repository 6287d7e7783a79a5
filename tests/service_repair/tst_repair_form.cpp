// The repair-order dialog driven offscreen over the real database: a new
// order, its first and second save, numbers, lookups by number, by key and
// by plate, failing saves, the kind of work, the commission and the dates,
// and the cells each tab's add-line step writes.

#include "dv_phieusc.h"
#include "lrreportengine.h"
#include "noticerecorder.h"
#include "repairfixture.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QtTest>

using namespace RepairFixture;

namespace {

// Fixed order keys, inserted straight into the tables so tests can load and query known rows; each
// is 36 characters long, the length newOrderSavedTwice checks for a key the dialog makes itself.
const QString kA = QStringLiteral("aaaaaaaa-0000-0000-0000-000000000001");
const QString kB = QStringLiteral("bbbbbbbb-0000-0000-0000-000000000002");

// Saves by calling the update slot by name through the meta-object system, the same path a click
// on pushButtonUpdate takes; the call still runs when the button is disabled, which
// unknownKeyCannotSave relies on.
void luu(DV_PhieuSC &dlg)
{
    // invokeMethod returns false only when no slot of that name exists, so this checks the name
    // and not the outcome of the save; a failed QVERIFY returns from this helper alone, and the
    // calling test goes on already marked failed.
    QVERIFY(QMetaObject::invokeMethod(&dlg, "on_pushButtonUpdate_clicked"));
}

// Looks an order up by its number without key events: the text is set and the return-pressed slot
// is called directly, unlike lookupByNumber, which sends a real Return key through the field.
void timSo(DV_PhieuSC &dlg, const QString &so)
{
    con<QLineEdit>(&dlg, "lineEditSoPhieu")->setText(so);
    QVERIFY(QMetaObject::invokeMethod(&dlg, "on_lineEditSoPhieu_returnPressed"));
}

// Counts the rows of a table, or only one order's rows when a key is given;
// soDong("PHIEU_SUA_CHUA_CONG_LD", kA) runs "SELECT COUNT(*) FROM PHIEU_SUA_CHUA_CONG_LD WHERE
// PHIEUSUACHUAID = ?" with kA bound, while an empty key drops the WHERE and binds nothing.
int soDong(const char *bang, const QString &phieu = QString())
{
    // The table name is spliced into the text and so must be a fixed literal; only the order key
    // is passed as a bound value.
    return giaTri(QStringLiteral("SELECT COUNT(*) FROM %1%2")
                      .arg(QLatin1String(bang), phieu.isEmpty() ? QString() : QStringLiteral(" WHERE PHIEUSUACHUAID = ?")),
                  phieu.isEmpty() ? QVariantList() : QVariantList{phieu})
        .toInt();
}

// Reads one column of one stored order; the column name is spliced into the text and the key is
// bound, so cotPhieu("SOPHIEUID", key) gives the number that save wrote for that key.
QVariant cotPhieu(const char *cot, const QString &phieu)
{
    return giaTri(QStringLiteral("SELECT %1 FROM PHIEU_SUA_CHUA WHERE PHIEUSUACHUAID = ?").arg(QLatin1String(cot)),
                  {phieu});
}

} // namespace

// Drives DV_PhieuSC against the test database; every test starts from the rows that init restores,
// and the triggers some tests add are dropped again in cleanup.
class TestRepairForm : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before every test; a failed check here stops the whole run, since no test can pass
    // without the database opened by moCsdl.
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QVERIFY(moCsdl());
    }

    // Runs before each test and each data row, so rows one test inserts (orders, lines) never
    // reach the next; datLai returns an empty string on success and an error text otherwise.
    void init()
    {
        const QString loi = datLai();
        QVERIFY2(loi.isEmpty(), qPrintable(loi));
    }

    // Drops the triggers that failingHeaderUpdate and failingTab create, so a test that fails
    // before its own DROP cannot leave a trigger that refuses the following tests' saves; IF
    // EXISTS keeps this quiet when the test already dropped it, and the result is ignored.
    void cleanup()
    {
        TestDb::exec({QStringLiteral("DROP TRIGGER IF EXISTS hong_sc"), QStringLiteral("DROP TRIGGER IF EXISTS hong_tab")});
    }

    // A new order on its first save takes the next number of the month and stores header, adviser
    // and lines; the second save updates the same row instead of adding one.
    void newOrderSavedTwice()
    {
        // This month's numbers go on from the highest stored one.
        const QString thang = QStringLiteral("SC") + QDate::currentDate().toString("yyMM");
        // Seeds this month's highest number: with thang "SC1707", the row 'cu' holds SC17070007,
        // so the first save must give SC17070008.
        QVERIFY(TestDb::exec({QStringLiteral("INSERT INTO PHIEU_SUA_CHUA (PHIEUSUACHUAID, SOPHIEUID) VALUES ('cu', '%1')")
                                  .arg(thang + "0007")})
                    .isEmpty());
        // Made before the dialog so that any box the constructor shows is caught as well.
        NoticeRecorder boxes;
        // An empty key opens a new order that the dialog numbers only when it is first saved.
        DV_PhieuSC dlg{QString()};
        // The update button reads "Thêm mới" while the order is not yet stored and "Cập nhật" once
        // it is, as the check after the first save shows.
        QCOMPARE(con<QPushButton>(&dlg, "pushButtonUpdate")->text(), QStringLiteral("Thêm mới"));
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditTenCoVan")->text(), QString::fromUtf8(kAdviserName));
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditDienThoaiCoVan")->text(), QString::fromUtf8(kAdviserTel));
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditSoPhieu")->text(), QString());
        QCOMPARE(con<QTabWidget>(&dlg, "tabWidget")->currentIndex(), 3);
        // The key exists from construction, before anything is stored; every later check on this
        // order goes through it.
        const QString key = dlg.maPhieu();
        QCOMPARE(key.size(), 36);
        for (const char *v : {"tableViewVTPTGC", "tableViewCld", "tableViewCldDong", "tableViewVtDong",
                              "tableViewCldSon", "tableViewVts"})
            QCOMPARE(con<QTableView>(&dlg, v)->model()->rowCount(), 0);
        // One labour line, pending in the table until the save writes it together with the header.
        QMetaObject::invokeMethod(&dlg, "on_toolButtonThemCongLd_clicked");
        luu(dlg);
        QCOMPARE(boxes.texts(), QStringList());
        // The number is given out only by the save, following on from 0007 as seeded above.
        QCOMPARE(cotPhieu("SOPHIEUID", key).toString(), thang + QStringLiteral("0008"));
        // The adviser is stored by the first save already.
        QCOMPARE(cotPhieu("TEN_CVDV", key).toString(), QString::fromUtf8(kAdviserName));
        QCOMPARE(cotPhieu("DIEN_THOAI_CVDV", key).toString(), QString::fromUtf8(kAdviserTel));
        QCOMPARE(cotPhieu("USERNAME", key).toString(), QString::fromUtf8(kAdviser));
        QCOMPARE(cotPhieu("GHI_CHU_QUYET_TOAN", key).toString(), QStringLiteral("Ghi chú quyết toán"));
        QCOMPARE(cotPhieu("TINH_TRANG", key).toInt(), 1);
        QCOMPARE(cotPhieu("HOAN_TAT", key).toInt(), 0);
        QCOMPARE(soDong("PHIEU_SUA_CHUA_CONG_LD", key), 1);
        QCOMPARE(con<QPushButton>(&dlg, "pushButtonUpdate")->text(), QStringLiteral("Cập nhật"));

        // The adviser name is changed before the second save, but only the kilometres and the
        // lines are read back afterwards.
        con<QLineEdit>(&dlg, "lineEditTenCoVan")->setText("x");
        con<QSpinBox>(&dlg, "spinBoxSoKmHt")->setValue(12345);
        QMetaObject::invokeMethod(&dlg, "on_toolButtonThemCongLd_clicked");
        luu(dlg);
        QCOMPARE(boxes.texts(), QStringList());
        // Two rows: the seeded 'cu' row and this order, so the second save updated the order
        // rather than inserting it again.
        QCOMPARE(soDong("PHIEU_SUA_CHUA"), 2);
        QCOMPARE(cotPhieu("SO_KM_MOI", key).toInt(), 12345);
        // Both labour lines are stored, the second one added after the first save, and the table
        // on screen shows both of them.
        QCOMPARE(soDong("PHIEU_SUA_CHUA_CONG_LD", key), 2);
        QCOMPARE(con<QTableView>(&dlg, "tableViewCld")->model()->rowCount(), 2);
    }

    // Two dialogs opened before either saves: the second stores the next
    // free number and says so.
    void twoNewDialogsSameNumber()
    {
        // Both dialogs exist before either saves, so neither number can be taken from the other's
        // stored row.
        NoticeRecorder boxes;
        DV_PhieuSC a{QString()};
        DV_PhieuSC b{QString()};
        luu(a);
        QCOMPARE(boxes.count(), 0);
        luu(b);
        // The prefix is six characters ("SC" plus yyMM) followed by a running count, so SC17070001
        // for a would make b's number SC17070002.
        const QString soA = cotPhieu("SOPHIEUID", a.maPhieu()).toString();
        const QString soB = cotPhieu("SOPHIEUID", b.maPhieu()).toString();
        QVERIFY(!soA.isEmpty());
        QVERIFY(soA != soB);
        QCOMPARE(soB.left(6), soA.left(6));
        QCOMPARE(soB.mid(6).toInt(), soA.mid(6).toInt() + 1);
        // Only b's save shows a box, and its text ends with the number actually stored for b.
        QCOMPARE(boxes.count(), 1);
        QVERIFY(boxes.lastText().endsWith(soB));
    }

    void lookupByNumber()
    {
        // Order kA gets two labour lines; a third line belongs to the order 'khac', so a count of
        // two on screen shows that only kA's lines are loaded.
        QVERIFY(TestDb::exec({QStringLiteral("INSERT INTO PHIEU_SUA_CHUA (PHIEUSUACHUAID, SOPHIEUID, TEN_KH, "
                                             "DIEN_THOAI_NLH) VALUES ('%1', 'SC17070001', 'Khách A', '0901')")
                                  .arg(kA),
                              QStringLiteral("INSERT INTO PHIEU_SUA_CHUA_CONG_LD (PHIEUSUACHUAID, PHIEUSUACHUACONGLDID) "
                                             "VALUES ('%1', 'l1'), ('%1', 'l2'), ('khac', 'l3')")
                                  .arg(kA)})
                    .isEmpty());
        NoticeRecorder boxes;
        DV_PhieuSC dlg{QString()};
        // Return in the number field reaches the lookup.
        con<QLineEdit>(&dlg, "lineEditSoPhieu")->setText("SC17070001");
        // A real key press, to show the field's Return reaches the lookup slot and not only a
        // direct call.
        QTest::keyClick(con<QLineEdit>(&dlg, "lineEditSoPhieu"), Qt::Key_Return);
        QCOMPARE(dlg.maPhieu(), kA);
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditTenKh")->text(), QStringLiteral("Khách A"));
        QCOMPARE(con<QPushButton>(&dlg, "pushButtonUpdate")->text(), QStringLiteral("Cập nhật"));
        QCOMPARE(con<QTableView>(&dlg, "tableViewCld")->model()->rowCount(), 2);

        // The quotes in this number are taken as part of it: no order matches, so the not-found
        // box shows and the order already loaded stays on screen.
        timSo(dlg, QStringLiteral("SC-KHONG-CO' OR '1'='1"));
        QCOMPARE(boxes.texts(), QStringList{"Không tìm thấy số phiếu|Chúng tôi không tìm thấy số phiếu theo yêu cầu. "
                                            "Xin hãy thử lại"});
        QCOMPARE(dlg.maPhieu(), kA);
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditTenKh")->text(), QStringLiteral("Khách A"));
        // The order on screen is still the one a save updates.
        con<QLineEdit>(&dlg, "lineEditDienThoaiNLH")->setText("0909");
        luu(dlg);
        // The save after the failed lookup adds no second box.
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(cotPhieu("DIEN_THOAI_NLH", kA).toString(), QStringLiteral("0909"));
        // Still one row: the save updated kA and did not store a new order.
        QCOMPARE(soDong("PHIEU_SUA_CHUA"), 1);
    }

    // A key that matches no stored order shows a box at construction and disables saving until a
    // lookup loads a real order.
    void unknownKeyCannotSave()
    {
        NoticeRecorder boxes;
        // Built with a key that is not in PHIEU_SUA_CHUA, so the constructor's load fails.
        DV_PhieuSC dlg(QStringLiteral("khong-co"));
        QCOMPARE(boxes.texts(), QStringList{"Không load được phiếu báo giá|Không thể load được phiếu báo giá lúc này. "
                                            "Xin thử lại sau"});
        QVERIFY(!con<QPushButton>(&dlg, "pushButtonUpdate")->isEnabled());
        // The line is added and the save slot called directly, past the disabled button; neither
        // the header nor the line may be stored.
        QMetaObject::invokeMethod(&dlg, "on_toolButtonThemCongLd_clicked");
        luu(dlg);
        QCOMPARE(soDong("PHIEU_SUA_CHUA"), 0);
        QCOMPARE(soDong("PHIEU_SUA_CHUA_CONG_LD"), 0);

        // A lookup by number then loads an order that can be saved.
        QVERIFY(TestDb::exec({QStringLiteral("INSERT INTO PHIEU_SUA_CHUA (PHIEUSUACHUAID, SOPHIEUID) VALUES ('%1', "
                                             "'SC17070009')")
                                  .arg(kA)})
                    .isEmpty());
        // A lookup that finds an order turns the update button back on, and the save then writes
        // that order.
        timSo(dlg, QStringLiteral("SC17070009"));
        QVERIFY(con<QPushButton>(&dlg, "pushButtonUpdate")->isEnabled());
        con<QLineEdit>(&dlg, "lineEditDienThoaiNLH")->setText("0911");
        luu(dlg);
        QCOMPARE(cotPhieu("DIEN_THOAI_NLH", kA).toString(), QStringLiteral("0911"));
    }

    // Return in the plate field fills the customer and vehicle fields from the stored vehicle and
    // its owner, and the save stores them on the order.
    void plateLookup()
    {
        NoticeRecorder boxes;
        DV_PhieuSC dlg{QString()};
        auto *bienSo = con<QLineEdit>(&dlg, "lineEditBienSoXe");
        // kPlate is the vehicle of customer KH1 in the data that init restores.
        bienSo->setText(QString::fromUtf8(kPlate));
        QTest::keyClick(bienSo, Qt::Key_Return);
        QCOMPARE(boxes.count(), 0);
        const QList<QPair<const char *, QString>> fields{
            {"lineEditTenKh", "Công ty Vận tải A"}, {"lineEditDienThoaKh", "0241"}, {"lineEditFaxKh", "0242"},
            {"lineEditMstKh", "0101"},            {"lineEditTenNLH", "Anh Hùng"}, {"lineEditDienThoaiNLH", "0912"},
            {"lineEditModelXe", "FC9JLSW"},       {"lineEditSoKhung", "KHUNG1"},  {"lineEditSoMay", "MAY1"}};
        for (const auto &f : fields)
            QCOMPARE(con<QLineEdit>(&dlg, f.first)->text(), f.second);
        // The address is only checked at its start, so it may show more text after the street.
        QVERIFY(con<QLineEdit>(&dlg, "lineEditDiaChiKh")->text().startsWith(QStringLiteral("1 Lê Lợi")));
        // Once the owner is taken from the vehicle, the customer name cannot be edited by hand.
        QVERIFY(!con<QLineEdit>(&dlg, "lineEditTenKh")->isEnabled());
        luu(dlg);
        // Read after the save; the key stays the one the dialog made at construction.
        const QString key = dlg.maPhieu();
        QCOMPARE(cotPhieu("KHID", key).toString(), QStringLiteral("KH1"));
        // The owner's e-mail is stored on the order although it is not among the fields checked on
        // screen.
        QCOMPARE(cotPhieu("EMAIL_KH", key).toString(), QStringLiteral("a@vantai.vn"));
        QCOMPARE(cotPhieu("BIEN_SO", key).toString(), QString::fromUtf8(kPlate));
        QCOMPARE(cotPhieu("TEN_KH", key).toString(), QStringLiteral("Công ty Vận tải A"));
        QCOMPARE(cotPhieu("TEN_NLH", key).toString(), QStringLiteral("Anh Hùng"));

        // An unknown plate then shows the not-found box, naming the typed plate.
        bienSo->setText(QStringLiteral("99Z-000.00"));
        QTest::keyClick(bienSo, Qt::Key_Return);
        QCOMPARE(boxes.texts(), QStringList{"Không tìm thấy biển số|Chúng tôi không tìm thấy biển số xe 99Z-000.00 theo "
                                            "yêu cầu. Xin hãy thử lại"});
    }

    // A header update refused by the database submits no tab; the next save
    // after the fault is gone writes the pending lines.
    void failingHeaderUpdate()
    {
        NoticeRecorder boxes;
        DV_PhieuSC dlg{QString()};
        // The first save inserts the header, so the next save is an UPDATE, which is what the
        // trigger refuses.
        luu(dlg);
        const QString key = dlg.maPhieu();
        // MySQL trigger syntax: SIGNAL SQLSTATE '45000' makes every UPDATE on the order table fail
        // with this message.
        QVERIFY(TestDb::exec({QStringLiteral("CREATE TRIGGER hong_sc BEFORE UPDATE ON PHIEU_SUA_CHUA FOR EACH ROW "
                                             "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'khong cho sua'")})
                    .isEmpty());
        // A labour line and a parts line are pending when the refused save runs.
        QMetaObject::invokeMethod(&dlg, "on_toolButtonThemCongLd_clicked");
        QMetaObject::invokeMethod(&dlg, "on_toolButtonInsert_clicked");
        luu(dlg);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.lastTitle(), QStringLiteral("Lỗi cập nhật phiếu SC"));
        QVERIFY(boxes.lastText().startsWith(QStringLiteral("Lỗi cập nhật phiếu SC: ")));
        QVERIFY2(boxes.lastText().contains(QStringLiteral("không qua được quy tắc kiểm tra của cơ sở dữ liệu")), qPrintable(boxes.lastText()));
        // The box carries no English text from the driver, only the Vietnamese reason.
        QCOMPARE(boxes.driverEnglish(), QStringList());
        QCOMPARE(soDong("PHIEU_SUA_CHUA_CONG_LD"), 0);
        QCOMPARE(soDong("PHIEU_SUA_CHUA_VTPT_GC"), 0);

        // Once the fault is gone, the same dialog saves its pending lines without any new box, the
        // count staying at one.
        QVERIFY(TestDb::exec({QStringLiteral("DROP TRIGGER hong_sc")}).isEmpty());
        luu(dlg);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(soDong("PHIEU_SUA_CHUA_CONG_LD", key), 1);
        QCOMPARE(soDong("PHIEU_SUA_CHUA_VTPT_GC", key), 1);
    }

    // A tab refused by the database is reported by its name; nothing of the
    // order is stored (header and tabs go together), every tab keeps its
    // lines pending, and the next save stores them all.
    void failingTab()
    {
        // Every INSERT into the body-and-paint labour table fails, so only the tab that writes to
        // it is refused.
        QVERIFY(TestDb::exec({QStringLiteral("CREATE TRIGGER hong_tab BEFORE INSERT ON PHIEU_SUA_CHUA_CLD_DONG_SON FOR EACH "
                                             "ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'tab hong'")})
                    .isEmpty());
        NoticeRecorder boxes;
        DV_PhieuSC dlg{QString()};
        const QString key = dlg.maPhieu();
        // One pending line each for parts, body labour and paint material; the body labour line is
        // the one the trigger refuses.
        QMetaObject::invokeMethod(&dlg, "on_toolButtonInsert_clicked");
        QMetaObject::invokeMethod(&dlg, "on_toolButtonThemCldDong_clicked");
        QMetaObject::invokeMethod(&dlg, "on_toolButtonThemVts_clicked");
        luu(dlg);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.notices.first().icon, QMessageBox::Critical);
        QCOMPARE(boxes.lastTitle(), QStringLiteral("Lỗi cập nhật"));
        // The tab and the line as the clerk counts them, the reason in
        // Vietnamese.
        QVERIFY2(boxes.lastText().startsWith(QStringLiteral("Lỗi cập nhật tab Sữa chữa đồng, dòng 1: ")),
                 qPrintable(boxes.lastText()));
        QVERIFY2(boxes.lastText().contains(QStringLiteral("không qua được quy tắc kiểm tra của cơ sở dữ liệu")), qPrintable(boxes.lastText()));
        QCOMPARE(boxes.driverEnglish(), QStringList());
        QVERIFY(boxes.lastText().endsWith(QStringLiteral("Chưa có gì của phiếu được lưu; mọi thứ đã nhập vẫn còn "
                                                         "trên màn hình, xin lưu lại.")));
        // Not even the header is stored, though the header and the parts tab come before the
        // refused tab.
        for (const char *bang : {"PHIEU_SUA_CHUA", "PHIEU_SUA_CHUA_VTPT_GC", "PHIEU_SUA_CHUA_VT_DS",
                                 "PHIEU_SUA_CHUA_CLD_DONG_SON"})
            QCOMPARE(soDong(bang), 0);
        for (const char *v : {"tableViewVTPTGC", "tableViewCldDong", "tableViewVts"})
            QCOMPARE(con<QTableView>(&dlg, v)->model()->rowCount(), 1);
        // Still "Thêm mới": nothing was stored, so the next save inserts the order.
        QCOMPARE(con<QPushButton>(&dlg, "pushButtonUpdate")->text(), QStringLiteral("Thêm mới"));

        QVERIFY(TestDb::exec({QStringLiteral("DROP TRIGGER hong_tab")}).isEmpty());
        luu(dlg);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(soDong("PHIEU_SUA_CHUA", key), 1);
        QCOMPARE(soDong("PHIEU_SUA_CHUA_CLD_DONG_SON", key), 1);
        // The only line in the table is the body labour line, stored with IS_DONG 1.
        QCOMPARE(giaTri("SELECT IS_DONG FROM PHIEU_SUA_CHUA_CLD_DONG_SON").toInt(), 1);
        QCOMPARE(con<QTableView>(&dlg, "tableViewCldDong")->model()->rowCount(), 1);
        QCOMPARE(soDong("PHIEU_SUA_CHUA_VTPT_GC", key), 1);
        QCOMPARE(soDong("PHIEU_SUA_CHUA_VT_DS", key), 1);
    }

    // LCV02 is expected at combo index 1; LCV99 is not in the catalogue and must show no
    // selection, index -1.
    void kindOfWork_data()
    {
        QTest::addColumn<QString>("luu");
        QTest::addColumn<int>("dong");
        QTest::newRow("existing kind") << "LCV02" << 1;
        QTest::newRow("kind gone from the catalogue") << "LCV99" << -1;
    }

    // A kind of work no longer in the catalogue shows none and stays stored.
    void kindOfWork()
    {
        // The local luu shadows the helper of the same name, which is why the save below is called
        // as ::luu.
        QFETCH(QString, luu);
        QFETCH(int, dong);
        QVERIFY(TestDb::exec({QStringLiteral("INSERT INTO PHIEU_SUA_CHUA (PHIEUSUACHUAID, SOPHIEUID, LOAICONGVIECID) "
                                             "VALUES ('%1', 'SC1', '%2')")
                                  .arg(kA, luu)})
                    .isEmpty());
        NoticeRecorder boxes;
        DV_PhieuSC dlg(kA);
        // A kind missing from the catalogue leaves the combo with nothing chosen rather than
        // showing another kind.
        QCOMPARE(con<QComboBox>(&dlg, "comboBoxLoaiCv")->currentIndex(), dong);
        ::luu(dlg);
        QCOMPARE(boxes.count(), 0);
        // The stored kind is written back unchanged, even when the combo showed none.
        QCOMPARE(cotPhieu("LOAICONGVIECID", kA).toString(), luu);
    }

    // Saving a loaded order unchanged keeps its commission (within what its
    // lines allow: 5 % of 1,500,000 before VAT).
    void commissionKeptOnResave()
    {
        // Commission rate of 5 % before VAT; the stored total 1,650,000 is 1.1 times the 1,500,000
        // base, so the rate allows 75,000, the amount stored as paid.
        thamSo->DV_TI_LE_TINH_HH_TRUOC_THUE = 5;
        QVERIFY(TestDb::exec({QStringLiteral("INSERT INTO PHIEU_SUA_CHUA (PHIEUSUACHUAID, SOPHIEUID, CO_CHI_HH, "
                                             "HOA_HONG_THUC_CHI, HOA_HONG_CO_THE, TONG_TIEN) VALUES ('%1', 'SC1', 1, "
                                             "75000, 80000, 1650000)")
                                  .arg(kA),
                              QStringLiteral("INSERT INTO PHIEU_SUA_CHUA_VTPT_GC (PHIEUSUACHUAVTPTGCID, PHIEUSUACHUAID, "
                                             "VTPTID, THANH_TIEN, GIA_VON) VALUES ('g1', '%1', 'VT1', 1650000, 0)")
                                  .arg(kA)})
                    .isEmpty());
        // The order loads with commission enabled and its stored paid amount, not the 80,000 in
        // HOA_HONG_CO_THE.
        NoticeRecorder boxes;
        DV_PhieuSC dlg(kA);
        QVERIFY(con<QCheckBox>(&dlg, "checkBoxCoChihoaHong")->isChecked());
        QCOMPARE(con<QDoubleSpinBox>(&dlg, "doubleSpinBoxHoaHong")->value(), 75000.0);
        QCOMPARE(con<QDoubleSpinBox>(&dlg, "doubleSpinBoxTong")->value(), 1650000.0);
        luu(dlg);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(cotPhieu("CO_CHI_HH", kA).toInt(), 1);
        QCOMPARE(cotPhieu("HOA_HONG_THUC_CHI", kA).toLongLong(), 75000LL);
        // The rate goes back to 0, the value the other tests here run with.
        thamSo->DV_TI_LE_TINH_HH_TRUOC_THUE = 0;
    }

    void dates_data()
    {
        QTest::addColumn<bool>("moi");
        QTest::newRow("new order, dates untouched") << true;
        QTest::newRow("order without dates shown after one with dates") << false;
    }

    // A new order, and one stored without dates, is received and due today
    // until the clerk sets other dates: an untouched date is stored as today,
    // never as a placeholder (1 January 2000) nor as the previous order's.
    // The vehicle's purchase date is only shown. (The hand-back time is not
    // one of these: handBackTime.)
    void dates()
    {
        // moi false shows SC1, which has dates, before SC2, which has none, so any date left over
        // from SC1 would show and be saved.
        QFETCH(bool, moi);
        QVERIFY(TestDb::exec({QStringLiteral("INSERT INTO PHIEU_SUA_CHUA (PHIEUSUACHUAID, SOPHIEUID, NGAY_HEN, "
                                             "NGAY_GIO_NHAN, NGAY_GIO_GIAO, BIEN_SO) VALUES ('%1', 'SC1', '2017-07-04', "
                                             "'2017-07-03 08:30:00', '2017-07-04 16:00:00', '29C-111.11'), ('%2', "
                                             "'SC2', NULL, NULL, NULL, NULL)")
                                  .arg(kA, kB)})
                    .isEmpty());
        NoticeRecorder boxes;
        DV_PhieuSC dlg{QString()};
        QString key = dlg.maPhieu();
        if (!moi) {
            timSo(dlg, QStringLiteral("SC1"));
            QCOMPARE(con<QDateEdit>(&dlg, "dateEditNgayHen")->date(), QDate(2017, 7, 4));
            // The purchase date comes from vehicle 29C-111.11, the plate stored on SC1.
            QCOMPARE(con<QDateEdit>(&dlg, "dateEditNgayMuaXe")->date(), QDate(2016, 11, 20));
            timSo(dlg, QStringLiteral("SC2"));
            key = kB;
        }
        const QDate homNay = QDate::currentDate();
        QCOMPARE(con<QDateEdit>(&dlg, "dateEditNgayHen")->date(), homNay);
        QCOMPARE(con<QDateTimeEdit>(&dlg, "dateTimeEditNhan")->date(), homNay);
        // With no vehicle the purchase date shows 1 January 2000, the default date of a QDateEdit.
        QCOMPARE(con<QDateEdit>(&dlg, "dateEditNgayMuaXe")->date(), QDate(2000, 1, 1));
        luu(dlg);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(cotPhieu("NGAY_HEN", key).toDate(), homNay);
        QCOMPARE(cotPhieu("NGAY_GIO_NHAN", key).toDateTime().date(), homNay);
        // Showing SC1 and saving another order leaves SC1's stored due date alone.
        QCOMPARE(cotPhieu("NGAY_HEN", kA).toDate(), QDate(2017, 7, 4));
    }

    void handBackTime_data()
    {
        QTest::addColumn<QString>("phieu");
        QTest::addColumn<QDateTime>("datGiao");
        QTest::addColumn<QDateTime>("luuGiao");
        // An invalid QDateTime stands for "not set", both for what the clerk sets and for what
        // must be stored.
        const QDateTime khong;
        const QDateTime giaoA(QDate(2017, 7, 4), QTime(16, 0));
        const QDateTime giaoMoi(QDate(2017, 7, 12), QTime(15, 30));
        QTest::newRow("new order, untouched") << QString() << khong << khong;
        QTest::newRow("stored without one, another field changed") << kB << khong << khong;
        QTest::newRow("new order, the clerk sets it") << QString() << giaoMoi << giaoMoi;
        QTest::newRow("stored without one, the clerk sets it") << kB << giaoMoi << giaoMoi;
        // Not touched by the clerk, a stored hand-back time is kept through the save.
        QTest::newRow("stored with one, another field changed") << kA << khong << giaoA;
    }

    // The hand-back time is the clerk's: an order not handed back (a new one,
    // or one stored without it, shown after an order that has one) shows it
    // as not set and stores none, so that neither the order nor its print
    // says the vehicle left the workshop; a time the clerk sets is stored.
    void handBackTime()
    {
        QFETCH(QString, phieu);
        QFETCH(QDateTime, datGiao);
        QFETCH(QDateTime, luuGiao);
        QVERIFY(TestDb::exec({QStringLiteral("INSERT INTO PHIEU_SUA_CHUA (PHIEUSUACHUAID, SOPHIEUID, NGAY_GIO_NHAN, "
                                             "NGAY_GIO_GIAO) VALUES ('%1', 'SC1', '2017-07-03 08:30:00', "
                                             "'2017-07-04 16:00:00'), ('%2', 'SC2', '2017-07-10 09:00:00', NULL)")
                                  .arg(kA, kB)})
                    .isEmpty());
        NoticeRecorder boxes;
        DV_PhieuSC dlg{QString()};
        auto *giao = con<QDateTimeEdit>(&dlg, "dateTimeEditGiao");
        QString key = dlg.maPhieu();
        // SC1 is loaded first so its hand-back time is on screen; for kB, SC2 is then loaded over
        // it.
        if (!phieu.isEmpty()) {
            timSo(dlg, QStringLiteral("SC1"));
            QCOMPARE(giao->dateTime(), QDateTime(QDate(2017, 7, 4), QTime(16, 0)));
            if (phieu == kB)
                timSo(dlg, QStringLiteral("SC2"));
            key = phieu;
            QCOMPARE(dlg.maPhieu(), key);
        }
        // Only kA has a stored hand-back time, so only then must the field show text.
        const bool coGiao = phieu == kA;
        // Not set: the field is blank, whatever the locale.
        QCOMPARE(giao->text().trimmed().isEmpty(), !coGiao);
        // Another field is changed so that the save has something to write.
        con<QSpinBox>(&dlg, "spinBoxSoKmHt")->setValue(4321);
        // An invalid time leaves the field as loaded; a valid one is set as the clerk would.
        if (datGiao.isValid())
            giao->setDateTime(datGiao);
        luu(dlg);
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(cotPhieu("SO_KM_MOI", key).toInt(), 4321);
        // This local luu shadows the save helper, which is not called again in this test.
        const QVariant luu = cotPhieu("NGAY_GIO_GIAO", key);
        QCOMPARE(luu.isNull(), !luuGiao.isValid());
        QCOMPARE(luu.toDateTime(), luuGiao);
        QCOMPARE(giao->text().trimmed().isEmpty(), !luuGiao.isValid());

        // The printed order says the vehicle was handed back only when it was.
        LimeReport::ReportEngine report;
        // REPORTS_DIR is spliced into the path at compile time; a failed load shows the engine's
        // own error.
        QVERIFY2(report.loadFromFile(QStringLiteral(REPORTS_DIR "/dv_phieu_sua_chua.lrxml"), false),
                 qPrintable(report.lastError()));
        // The report selects the order through this variable, so it prints the row just saved.
        report.dataManager()->setReportVariable(QStringLiteral("maphieuuuid"), key);
        const QString text = report.renderedText();
        QVERIFY2(report.lastError().isEmpty(), qPrintable(report.lastError()));
        const QString nhan = QStringLiteral("Ngày giao xe:");
        // The printed hand-back time lies between its label and the next label; a missing label
        // makes indexOf return -1, so dau comes out below nhan.size() and the check fails.
        const int dau = text.indexOf(nhan) + nhan.size();
        const int cuoi = text.indexOf(QStringLiteral("Loại công việc:"), dau);
        QVERIFY2(dau >= nhan.size() && cuoi >= dau, qPrintable(text));
        const QString inGiao = text.mid(dau, cuoi - dau).trimmed();
        // A printed time uses dd/MM/yyyy HH:mm, so the 12 July 2017 15:30 row must print
        // 12/07/2017 15:30; a time not set prints nothing.
        QCOMPARE(inGiao, luuGiao.isValid() ? luuGiao.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString());
    }

    void handBackTimeStartsNow_data()
    {
        QTest::addColumn<QString>("cach");
        QTest::addColumn<bool>("dat");
        QTest::newRow("a step key") << "Up" << true;
        QTest::newRow("the wheel of the field") << "wheel" << true;
        QTest::newRow("today picked in the calendar") << "pick" << true;
        QTest::newRow("a click alone in the field") << "click" << false;
        QTest::newRow("a click alone on the field's edge") << "edge" << false;
        QTest::newRow("the calendar opened and closed") << "calendar" << false;
        QTest::newRow("Backspace") << "Backspace" << false;
        QTest::newRow("the wheel over the field from another") << "wheel elsewhere" << false;
        QTest::newRow("moving on through the fields") << "Tab" << false;
    }

    // The clerk sets a hand-back time not yet set from where it is: a step
    // in its field starts it at the present time (to the minute), a day
    // picked in its calendar comes at the present time, shown and then
    // stored. A click alone, the calendar closed unused, Backspace, the
    // wheel over it from another field and passing through leave it not set
    // and store none: a stray click never says the vehicle was handed back.
    void handBackTimeStartsNow()
    {
        QFETCH(QString, cach);
        QFETCH(bool, dat);
        NoticeRecorder boxes;
        DV_PhieuSC dlg{QString()};
        // The dialog is shown and made active so that focus, clicks and the calendar popup behave
        // as they do for the clerk.
        dlg.show();
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        auto *giao = con<QDateTimeEdit>(&dlg, "dateTimeEditGiao");
        QVERIFY(giao->text().trimmed().isEmpty());
        // A minute of slack because the time set is cut to the minute: at 10:15:42 the field gets
        // 10:15:00, 42 seconds before now and after truoc.
        const QDateTime truoc = QDateTime::currentDateTime().addSecs(-60);
        // The arrow of the calendar, at the right end of the field.
        const QPoint muiTen(giao->width() - 4, giao->height() / 2);
        // For "wheel elsewhere" the focus is in the number field while the wheel event still goes
        // to the hand-back field.
        if (cach == QLatin1String("wheel elsewhere"))
            con<QLineEdit>(&dlg, "lineEditSoPhieu")->setFocus();
        else
            giao->setFocus();
        if (cach.startsWith(QLatin1String("wheel"))) {
            // One notch up (angle delta 120), placed at (5, 5) inside the field, sent straight to
            // it.
            QWheelEvent banh(QPointF(5, 5), giao->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                             Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(giao, &banh);
        } else if (cach == QLatin1String("click")) {
            // The inner line edit of the date field, clicked in with no other step.
            QTest::mouseClick(giao->findChild<QLineEdit *>(), Qt::LeftButton);
        } else if (cach == QLatin1String("edge")) {
            // A click one pixel in from the left edge, off both the text and the arrow.
            QTest::mouseClick(giao, Qt::LeftButton, {}, QPoint(1, giao->height() / 2));
        } else if (cach == QLatin1String("calendar") || cach == QLatin1String("pick")) {
            // The click on the arrow opens the calendar popup.
            QTest::mouseClick(giao, Qt::LeftButton, {}, muiTen);
            QCalendarWidget *lich = giao->calendarWidget();
            QVERIFY(lich->isVisible());
            // It opens on this month, the field still not set.
            const QDate homNay = QDate::currentDate();
            QCOMPARE(lich->yearShown(), homNay.year());
            QCOMPARE(lich->monthShown(), homNay.month());
            QVERIFY(giao->text().trimmed().isEmpty());
            // The calendar's table of days, which receives the Escape and the click on a day.
            auto *o = lich->findChild<QTableView *>();
            QVERIFY(o);
            if (cach == QLatin1String("calendar")) {
                QTest::keyClick(o, Qt::Key_Escape);
            } else {
                // Today's cell: this month's days run on from the first
                // row, after the ends of the last month and before the
                // starts of the next, right of the week numbers.
                const int dau = lich->verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 0 : 1;
                QModelIndex ngay;
                for (int r = 0; r < o->model()->rowCount(); ++r)
                    for (int c = dau; c < o->model()->columnCount(); ++c) {
                        const QModelIndex i = o->model()->index(r, c);
                        // A day number can show twice, once for this month and once for the month
                        // before or after; for the 15th or earlier the first match is kept, for
                        // later days the last, so on the 28th the previous month's 28th in the
                        // first row gives way to this month's.
                        if (i.data().toInt() == homNay.day() && (!ngay.isValid() || homNay.day() > 15))
                            ngay = i;
                    }
                QVERIFY(ngay.isValid());
                QTest::mouseClick(o->viewport(), Qt::LeftButton, {}, o->visualRect(ngay).center());
            }
            // The popup closes both after a day is picked and after Escape.
            QVERIFY(!lich->isVisible());
        } else {
            QTest::keyClick(giao, cach == QLatin1String("Up")          ? Qt::Key_Up
                                  : cach == QLatin1String("Backspace") ? Qt::Key_Backspace
                                                                       : Qt::Key_Tab);
        }
        // Read before the save, so the stored value can be compared with what was shown.
        const QDateTime hien = giao->dateTime();
        QCOMPARE(giao->text().trimmed().isEmpty(), !dat);
        if (dat) {
            QVERIFY2(hien >= truoc && hien <= QDateTime::currentDateTime(), qPrintable(hien.toString(Qt::ISODate)));
            // The present time is taken to the minute, never with seconds.
            QCOMPARE(hien.time().second(), 0);
        }
        luu(dlg);
        QCOMPARE(boxes.texts(), QStringList());
        const QVariant luuGiao = cotPhieu("NGAY_GIO_GIAO", dlg.maPhieu());
        QCOMPARE(luuGiao.isNull(), !dat);
        // What is stored is exactly what was shown, or NULL when the field stayed unset.
        QCOMPARE(luuGiao.toDateTime(), dat ? hien : QDateTime());
    }

    void addLineCells_data()
    {
        // Each row gives the add slot, the table it adds to, and the columns and values the new
        // line must hold.
        QTest::addColumn<QString>("nut");
        QTest::addColumn<QString>("bang");
        QTest::addColumn<QList<int>>("cot");
        QTest::addColumn<QVariantList>("gia");
        // "KEY" marks a column that must hold the order key; the test swaps it for maPhieu.
        const QString k = QStringLiteral("KEY");
        QTest::newRow("parts") << "on_toolButtonInsert_clicked" << "tableViewVTPTGC"
                               << QList<int>{1, 13, 6, 20, 8, 9, 21, 22, 23}
                               << QVariantList{k, 10.0, 1.0, false, false, false, true, false, false};
        // Here the order key is in column 0, so the new line's own key is in column 1.
        QTest::newRow("labour: keys swapped") << "on_toolButtonThemCongLd_clicked" << "tableViewCld"
                                              << QList<int>{0, 7, 10} << QVariantList{k, 1.0, 0.0};
        QTest::newRow("body labour") << "on_toolButtonThemCldDong_clicked" << "tableViewCldDong"
                                     << QList<int>{1, 17, 7, 10} << QVariantList{k, true, 1.0, 10.0};
        QTest::newRow("body material") << "on_toolButtonThemVtd_clicked" << "tableViewVtDong"
                                       << QList<int>{1, 16, 6, 8, 9, 13}
                                       << QVariantList{k, true, 1.0, false, false, 10.0};
        QTest::newRow("paint labour") << "on_toolButtonThemCldSon_clicked" << "tableViewCldSon"
                                      << QList<int>{1, 17, 7, 10} << QVariantList{k, false, 1.0, 10.0};
        QTest::newRow("paint material") << "on_toolButtonThemVts_clicked" << "tableViewVts"
                                        << QList<int>{1, 16, 9, 8, 6, 13}
                                        << QVariantList{k, false, false, false, 1.0, 10.0};
    }

    void addLineCells()
    {
        QFETCH(QString, nut);
        QFETCH(QString, bang);
        QFETCH(QList<int>, cot);
        QFETCH(QVariantList, gia);
        NoticeRecorder boxes;
        DV_PhieuSC dlg{QString()};
        QVERIFY(QMetaObject::invokeMethod(&dlg, nut.toLatin1().constData()));
        // The model behind the table the slot adds to, which must then have exactly one line.
        QAbstractItemModel *m = dlg.findChild<QTableView *>(bang)->model();
        QCOMPARE(m->rowCount(), 1);
        for (int i = 0; i < cot.size(); ++i) {
            QVariant want = gia.at(i);
            // Only the marker string is replaced; every other expected value is kept as given.
            if (want.type() == QVariant::String && want.toString() == QStringLiteral("KEY"))
                want = dlg.maPhieu();
            const QVariant got = m->data(m->index(0, cot.at(i)), Qt::EditRole);
            // A cell passes when the text matches, or when the numbers match and the expected
            // value is not text: an expected true matches a stored 1, since both convert to 1.0.
            QVERIFY2(got.toString() == want.toString() || (got.toDouble() == want.toDouble() && want.type() != QVariant::String),
                     qPrintable(QStringLiteral("column %1: %2 vs %3").arg(cot.at(i)).arg(got.toString(), want.toString())));
        }
        // The new line key, in the column the order key does not take.
        const int khoa = cot.first() == 0 ? 1 : 0;
        // The line key is a 36-character key, the same length as the order key.
        QCOMPARE(m->data(m->index(0, khoa)).toString().size(), 36);
        QCOMPARE(boxes.count(), 0);
    }
};

// QTEST_MAIN builds the application and runs every private slot; the moc include is needed because
// the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestRepairForm)
#include "tst_repair_form.moc"
