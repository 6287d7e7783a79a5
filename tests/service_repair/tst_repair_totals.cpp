// The repair order's figures, commission, completion and printing, driven
// offscreen over the real database.

#include "dialogcloser.h"
#include "dv_phieusc.h"
#include "lrreportengine.h"
#include "lrreportrecorder.h"
#include "noticerecorder.h"
#include "repairfixture.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

using namespace RepairFixture;

namespace {

// Key of the single order that each test inserts through donHang; every check reads the order back
// by this key.
const QString kTongA = QStringLiteral("aaaaaaaa-0000-0000-0000-000000000001");
// The completion's question, and the notice on an order already completed
// (title|text).
const QString kHoiHoanTat = QStringLiteral("Hoàn tất phiếu sửa chữa|Bạn có chắc muốn hoàn tất phiếu sửa chữa này không?");
const QString kDaHoanTat =
    QStringLiteral("Phiếu đã hoàn tất|Phiếu sửa chữa này đã hoàn tất: những thay đổi trên phiếu không được lưu.");

// Reads one column of order kTongA over the test's connection. The column name is spliced into the
// SQL text and the key is bound, so only the fixed names used in this file belong here.
QVariant cotPhieu(const char *cot)
{
    return giaTri(QStringLiteral("SELECT %1 FROM PHIEU_SUA_CHUA WHERE PHIEUSUACHUAID = ?").arg(QLatin1String(cot)),
                  {kTongA});
}

// The order kTongA with one line per given amount: "gc" parts, "ld" labour,
// "vd" body-work materials; cost split as given.
QString donHang(const QList<QPair<QString, QPair<qint64, qint64>>> &dong, bool coChi = false, qint64 daChi = 0)
{
    // The header row is always written first, with the commission flag CO_CHI_HH as 0 or 1 and the
    // already-paid commission daChi. Each line row that follows points back to kTongA.
    QStringList sql{QStringLiteral("INSERT INTO PHIEU_SUA_CHUA (PHIEUSUACHUAID, SOPHIEUID, BIEN_SO, CO_CHI_HH, "
                                   "HOA_HONG_THUC_CHI) VALUES ('%1', 'SC17070001', '29C-111.11', %2, %3)")
                        .arg(kTongA)
                        .arg(coChi ? 1 : 0)
                        .arg(daChi)};
    int i = 0;
    for (const auto &d : dong) {
        // Line keys run l1, l2, … in list order, so two lines of the same kind never collide on
        // their key.
        const QString khoa = QStringLiteral("l%1").arg(++i);
        const qint64 tien = d.second.first;
        const qint64 von = d.second.second;
        // Any kind other than "gc" or "ld" falls through to the body-work materials branch, so a
        // mistyped kind is stored as a "vd" line.
        if (d.first == QLatin1String("gc"))
            sql << QStringLiteral("INSERT INTO PHIEU_SUA_CHUA_VTPT_GC (PHIEUSUACHUAVTPTGCID, PHIEUSUACHUAID, VTPTID, "
                                  "TEN_VTPT, SL_YEU_CAU, THANH_TIEN, GIA_VON, IS_NO_KHACH) VALUES ('%1', '%2', 'VT1', "
                                  "'Lọc dầu', 1, %3, %4, 0)")
                       .arg(khoa, kTongA)
                       .arg(tien)
                       .arg(von);
        else if (d.first == QLatin1String("ld"))
            sql << QStringLiteral("INSERT INTO PHIEU_SUA_CHUA_CONG_LD (PHIEUSUACHUAID, PHIEUSUACHUACONGLDID, "
                                  "TEN_CONG_LD, SO_LUONG, THANH_TIEN, GIA_VON) VALUES ('%1', '%2', 'Bảo dưỡng', 1, %3, "
                                  "%4)")
                       .arg(kTongA, khoa)
                       .arg(tien)
                       .arg(von);
        else
            sql << QStringLiteral("INSERT INTO PHIEU_SUA_CHUA_VT_DS (PHIEUSUACHUAVTDSID, PHIEUSUACHUAID, VTPTID, "
                                  "TEN_VTPT, SO_LUONG, THANH_TIEN, GIA_VON, IS_VT_DONG, IS_NO_KHACH) VALUES ('%1', '%2', "
                                  "'VT3', 'Sơn trắng', 1, %3, %4, 1, 0)")
                       .arg(khoa, kTongA)
                       .arg(tien)
                       .arg(von);
    }
    // All statements go to TestDb::exec as one list. Callers treat its returned text as an error
    // and expect it empty.
    return TestDb::exec(sql);
}

// Calls the dialog's save slot by name, as a click would. A failed QVERIFY here only returns from
// this helper, so the calling test carries on to its next check.
void luuTong(DV_PhieuSC &dlg)
{
    QVERIFY(QMetaObject::invokeMethod(&dlg, "on_pushButtonUpdate_clicked"));
}

} // namespace

// Drives DV_PhieuSC on order kTongA and checks both the widgets and the stored PHIEU_SUA_CHUA
// columns after each action.
class TestRepairTotals : public QObject
{
    Q_OBJECT

private slots:
    // Skips the whole run when no test database is configured, then opens the program's own
    // connection.
    void initTestCase()
    {
        TESTDB_REQUIRE();
        QVERIFY(moCsdl());
    }

    // Each test starts from the reset fixture with no stock lines at all. The four parameters fix
    // the arithmetic the rows expect: 10% VAT, commission at 5% of the pre-tax total, and
    // commission only from a total of 1,000,000 and a payable amount of 50,000.
    void init()
    {
        QString loi = datLai();
        QVERIFY2(loi.isEmpty(), qPrintable(loi));
        // With PHK_NHAP_XUAT_CHI_TIET emptied, a completion row sees only the stock lines it
        // inserts itself.
        loi = TestDb::clear({"PHK_NHAP_XUAT_CHI_TIET"});
        QVERIFY2(loi.isEmpty(), qPrintable(loi));
        thamSo->VAT = 10;
        thamSo->DV_TI_LE_TINH_HH_TRUOC_THUE = 5;
        thamSo->DV_MIN_DT_CHO_PHEP_CHI_HH = 1000000;
        thamSo->DV_MIN_CHI_HH = 50000;
    }

    // Undoes what completionSavesFirst may leave behind when it fails midway. The results are not
    // checked, since after a clean run the trigger is already gone and the rename has nothing to
    // rename.
    void cleanup()
    {
        TestDb::exec({QStringLiteral("DROP TRIGGER IF EXISTS hong_sc"),
                      QStringLiteral("ALTER TABLE PHK_NHAP_XUAT_CHI_TIET RENAME COLUMN IS_SU_DUNG_X TO IS_SU_DUNG")});
    }

    // Each row gives the lines and the commission minimum, whether the commission box is ticked,
    // and then the expected total, profit, payable commission and the commission field's maximum
    // and value.
    void totals_data()
    {
        QTest::addColumn<QString>("dong");    // kind:amount:cost, comma-separated
        QTest::addColumn<qint64>("minChi");   // DV_MIN_CHI_HH
        QTest::addColumn<bool>("danh");       // the check box ticked after the load
        QTest::addColumn<qint64>("tong");
        QTest::addColumn<qint64>("loiNhuan");
        QTest::addColumn<qint64>("coThe");
        QTest::addColumn<double>("toiDa");    // commission field maximum
        QTest::addColumn<double>("hoaHong");  // commission field value
        // Worked case: the total counts only parts and labour, 1,100,000 + 550,000 = 1,650,000.
        // Pre-tax that is 1,500,000; minus all costs, body-work included (900,000), gives a profit
        // of 600,000. Five percent of 1,500,000 gives a payable commission of 75,000.
        QTest::newRow("commission, ticked") << "gc:1100000:500000,ld:550000:300000,vd:200000:100000" << qint64(50000)
                                            << true << qint64(1650000) << qint64(600000) << qint64(75000) << 75000.0
                                            << 75000.0;
        // Unticked, the payable commission is still stored as 75,000, but the field's maximum and
        // value drop to 0.
        QTest::newRow("commission, not ticked") << "gc:1100000:500000,ld:550000:300000,vd:200000:100000"
                                                << qint64(50000) << false << qint64(1650000) << qint64(600000)
                                                << qint64(75000) << 0.0 << 0.0;
        // The payable 75,000 is below the 80,000 minimum, so nothing can be paid even when ticked.
        // HOA_HONG_CO_THE still keeps 75,000.
        QTest::newRow("below the least commission, ticked") << "gc:1100000:500000,ld:550000:300000,vd:200000:100000"
                                                           << qint64(80000) << true << qint64(1650000)
                                                           << qint64(600000) << qint64(75000) << 0.0 << 0.0;
        // A total of 999,999 is one short of the 1,000,000 threshold, so the payable commission is
        // 0. The profit is 999,999 / 1.1 = 909,090 with no cost.
        QTest::newRow("below the least total") << "gc:999999:0" << qint64(50000) << true << qint64(999999)
                                               << qint64(909090) << qint64(0) << 0.0 << 0.0;
        // The sums exceed 32 bits. 2,700,000,000 / 1.1 = 2,454,545,454.5…, stored rounded as
        // 2,454,545,455, and 5% of it rounds to 122,727,273.
        QTest::newRow("billions, 64-bit") << "gc:1800000000:0,ld:900000000:0" << qint64(50000) << true
                                          << qint64(2700000000LL) << qint64(2454545455LL) << qint64(122727273LL)
                                          << 122727273.0 << 122727273.0;
    }

    // Loads the order, applies the row's tick, checks the widgets, saves, and then compares what
    // was stored with the same figures.
    void totals()
    {
        QFETCH(QString, dong);
        QFETCH(qint64, minChi);
        QFETCH(bool, danh);
        QFETCH(qint64, tong);
        QFETCH(qint64, loiNhuan);
        QFETCH(qint64, coThe);
        QFETCH(double, toiDa);
        QFETCH(double, hoaHong);
        // Set before the dialog is built, so the load already applies the row's minimum.
        thamSo->DV_MIN_CHI_HH = minChi;
        QList<QPair<QString, QPair<qint64, qint64>>> dongs;
        // Splits "kind:amount:cost" triples. A malformed triple would make p.at() fail, so every
        // row must keep all three parts.
        for (const QString &d : dong.split(QLatin1Char(','))) {
            const QStringList p = d.split(QLatin1Char(':'));
            dongs.append({p.at(0), {p.at(1).toLongLong(), p.at(2).toLongLong()}});
        }
        QVERIFY(donHang(dongs).isEmpty());
        NoticeRecorder boxes;
        DV_PhieuSC dlg(kTongA);
        // The tick comes after loading, so the maximum and value checked next show how the dialog
        // reacts to the box changing.
        con<QCheckBox>(&dlg, "checkBoxCoChihoaHong")->setChecked(danh);
        auto *hh = con<QDoubleSpinBox>(&dlg, "doubleSpinBoxHoaHong");
        QCOMPARE(hh->maximum(), toiDa);
        QCOMPARE(hh->value(), hoaHong);
        QCOMPARE(con<QDoubleSpinBox>(&dlg, "doubleSpinBoxTong")->value(), double(tong));
        luuTong(dlg);
        // A normal save shows no notice; any box here means the save was refused or warned.
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(cotPhieu("TONG_TIEN").toLongLong(), tong);
        QCOMPARE(cotPhieu("LOI_NHUAN").toLongLong(), loiNhuan);
        QCOMPARE(cotPhieu("HOA_HONG_CO_THE").toLongLong(), coThe);
        // The stored paid commission must equal the field's value, so a value clamped to 0 by the
        // maximum is stored as 0.
        QCOMPARE(cotPhieu("HOA_HONG_THUC_CHI").toLongLong(), qint64(hoaHong));
        QCOMPARE(cotPhieu("CO_CHI_HH").toBool(), danh);
    }

    // Removing a line lowers the figures at once.
    void removingALine()
    {
        QVERIFY(donHang({{"gc", {1100000, 500000}}, {"ld", {550000, 300000}}}).isEmpty());
        NoticeRecorder boxes;
        DV_PhieuSC dlg(kTongA);
        QCOMPARE(con<QDoubleSpinBox>(&dlg, "doubleSpinBoxTong")->value(), 1650000.0);
        // Column 2 of the first labour row becomes the current cell, and clickXoaCld removes the
        // line it belongs to.
        auto *v = con<QTableView>(&dlg, "tableViewCld");
        v->setCurrentIndex(v->model()->index(0, 2));
        QVERIFY(QMetaObject::invokeMethod(&dlg, "clickXoaCld"));
        // The total drops by the labour line's 550,000 before any save, and the labour subtotal
        // drops to 0.
        QCOMPARE(con<QDoubleSpinBox>(&dlg, "doubleSpinBoxTong")->value(), 1100000.0);
        QCOMPARE(con<QDoubleSpinBox>(&dlg, "doubleSpinBoxTongTienCld")->value(), 0.0);
        luuTong(dlg);
        QCOMPARE(cotPhieu("TONG_TIEN").toLongLong(), 1100000LL);
    }

    // A stored commission within the payable one is shown and kept.
    void storedCommissionKept()
    {
        // Ticked, with 60,000 already paid. That is within the payable 75,000, so the load must
        // keep it rather than replace it.
        QVERIFY(donHang({{"gc", {1100000, 500000}}, {"ld", {550000, 300000}}}, true, 60000).isEmpty());
        NoticeRecorder boxes;
        DV_PhieuSC dlg(kTongA);
        QVERIFY(con<QCheckBox>(&dlg, "checkBoxCoChihoaHong")->isChecked());
        QCOMPARE(con<QDoubleSpinBox>(&dlg, "doubleSpinBoxHoaHong")->maximum(), 75000.0);
        QCOMPARE(con<QDoubleSpinBox>(&dlg, "doubleSpinBoxHoaHong")->value(), 60000.0);
        luuTong(dlg);
        QCOMPARE(cotPhieu("HOA_HONG_THUC_CHI").toLongLong(), 60000LL);
        QCOMPARE(cotPhieu("CO_CHI_HH").toInt(), 1);
    }

    // Each row adds lines beyond the empty order. It states whether the completion question
    // appears, whether the dialog listing unissued goods appears instead, and which completion
    // date was stored beforehand.
    void completion_data()
    {
        QTest::addColumn<QStringList>("sql");   // fixture beyond the order
        QTest::addColumn<bool>("hoi");          // the confirmation is asked
        QTest::addColumn<bool>("danhSach");     // the list of unissued goods shows
        QTest::addColumn<QString>("ngayCu");    // stored completion date, or empty
        const QString sc = kTongA;
        const QString gcNo = QStringLiteral("INSERT INTO PHIEU_SUA_CHUA_VTPT_GC (PHIEUSUACHUAVTPTGCID, PHIEUSUACHUAID, "
                                            "VTPTID, IS_NO_KHACH) VALUES ('g1', '%1', 'VT1', %2)");
        const QString dsNo = QStringLiteral("INSERT INTO PHIEU_SUA_CHUA_VT_DS (PHIEUSUACHUAVTDSID, PHIEUSUACHUAID, "
                                            "VTPTID, IS_NO_KHACH, IS_VT_DONG) VALUES ('d1', '%1', 'VT3', %2, 1)");
        // A stock movement line of the order: part, and whether it has been used (IS_SU_DUNG).
        const QString kho = QStringLiteral("INSERT INTO PHK_NHAP_XUAT_CHI_TIET (PHIEUSUACHUAID, VTPTID, IS_SU_DUNG) "
                                           "VALUES ('%1', '%2', %3)");
        // Lines left on the customer's credit need no issuing, so the question is asked directly.
        QTest::newRow("every line on credit") << QStringList{gcNo.arg(sc).arg(1), dsNo.arg(sc).arg(1)} << true
                                              << false << QString();
        QTest::newRow("no lines") << QStringList{} << true << false << QString();
        // A parts line not on credit with no stock line behind it makes the dialog list the goods
        // instead of asking.
        QTest::newRow("parts line, no stock line") << QStringList{gcNo.arg(sc).arg(0)} << false << true << QString();
        QTest::newRow("material line, no stock line") << QStringList{dsNo.arg(sc).arg(0)} << false << true << QString();
        // A used stock line of VT9 does not stand for VT1, yet the question is still asked, so an
        // uncovered line alone does not stop completion.
        QTest::newRow("every stock line used, of another part")
            << QStringList{gcNo.arg(sc).arg(0), kho.arg(sc, "VT9").arg(1)} << true << false << QString();
        // One unused stock line of VT1, beside a used one, is enough to show the list.
        QTest::newRow("a stock line not used") << QStringList{gcNo.arg(sc).arg(0), kho.arg(sc, "VT1").arg(1),
                                                              kho.arg(sc, "VT1").arg(0)}
                                               << false << true << QString();
        QTest::newRow("completion date kept") << QStringList{} << true << false << "2020-05-06";
    }

    // For each row, tries the completion twice: first answering "Không", then "Có!". The stored
    // HOAN_TAT, NGAY_HOAN_TAT and the save button must follow the answer.
    void completion()
    {
        QFETCH(QStringList, sql);
        QFETCH(bool, hoi);
        QFETCH(bool, danhSach);
        QFETCH(QString, ngayCu);
        QVERIFY(donHang({}).isEmpty());
        // The order table holds only kTongA, so this unfiltered UPDATE touches just that order.
        if (!ngayCu.isEmpty())
            sql << QStringLiteral("UPDATE PHIEU_SUA_CHUA SET NGAY_HOAN_TAT = '%1'").arg(ngayCu);
        const QString loi = TestDb::exec(sql);
        QVERIFY2(loi.isEmpty(), qPrintable(loi));
        // The expected completion date is the stored one when the row sets one, otherwise today.
        const QDate ngay = ngayCu.isEmpty() ? QDate::currentDate() : QDate::fromString(ngayCu, Qt::ISODate);

        for (const bool dongY : {false, true}) {
            NoticeRecorder boxes;
            boxes.buttonTexts << (dongY ? QStringLiteral("Có!") : QStringLiteral("Không"));
            DV_PhieuSC dlg(kTongA);
            // Closes any dialog that opens during the slot and records its class name, which the
            // next comparison checks.
            DialogCloser closer;
            QVERIFY(QMetaObject::invokeMethod(&dlg, "on_pushButtonHoanTat_clicked"));
            QCOMPARE(closer.dialogs, danhSach ? QStringList{"QDialog"} : QStringList());
            QCOMPARE(boxes.texts(), hoi ? QStringList{kHoiHoanTat} : QStringList());
            // The order is completed only when the question was asked and answered yes. A refusal
            // leaves the order as it was for the second pass.
            const bool xong = hoi && dongY;
            QCOMPARE(cotPhieu("HOAN_TAT").toInt(), xong ? 1 : 0);
            // Once the order is completed, the save button is disabled.
            QCOMPARE(con<QPushButton>(&dlg, "pushButtonUpdate")->isEnabled(), !xong);
            // A date stored before completion is kept, not overwritten with today; with no stored
            // date and no completion the column stays NULL.
            if (xong || !ngayCu.isEmpty())
                QCOMPARE(cotPhieu("NGAY_HOAN_TAT").toDate(), ngay);
            else
                QVERIFY(cotPhieu("NGAY_HOAN_TAT").isNull());
            // Rows without a question have no answer to vary, so one pass is enough.
            if (!hoi)
                break;
        }
    }

    // Completion saves pending edits first; a failing save or check stops it,
    // and a completion the server refuses is said.
    void completionSavesFirst()
    {
        QVERIFY(donHang({}).isEmpty());
        NoticeRecorder boxes;
        DV_PhieuSC dlg(kTongA);
        // Adds a labour line that is still unsaved, so the completion has pending edits to save
        // first.
        QMetaObject::invokeMethod(&dlg, "on_toolButtonThemCongLd_clicked");
        // This trigger refuses every update of the order header, so the save that completion runs
        // first fails.
        QVERIFY(TestDb::exec({QStringLiteral("CREATE TRIGGER hong_sc BEFORE UPDATE ON PHIEU_SUA_CHUA FOR EACH ROW "
                                             "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'khong cho sua'")})
                    .isEmpty());
        QVERIFY(QMetaObject::invokeMethod(&dlg, "on_pushButtonHoanTat_clicked"));
        // Only the save's error box appears. The question is never reached, and HOAN_TAT stays 0.
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.lastTitle(), QStringLiteral("Lỗi cập nhật phiếu SC"));
        QVERIFY(TestDb::exec({QStringLiteral("DROP TRIGGER hong_sc")}).isEmpty());
        QCOMPARE(cotPhieu("HOAN_TAT").toInt(), 0);

        // A check that cannot run refuses, with a message.
        QVERIFY(TestDb::exec({QStringLiteral("ALTER TABLE PHK_NHAP_XUAT_CHI_TIET RENAME COLUMN IS_SU_DUNG TO "
                                             "IS_SU_DUNG_X")})
                    .isEmpty());
        boxes.clear();
        QVERIFY(QMetaObject::invokeMethod(&dlg, "on_pushButtonHoanTat_clicked"));
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.notices.first().icon, QMessageBox::Warning);
        QCOMPARE(cotPhieu("HOAN_TAT").toInt(), 0);
        QVERIFY(TestDb::exec({QStringLiteral("ALTER TABLE PHK_NHAP_XUAT_CHI_TIET RENAME COLUMN IS_SU_DUNG_X TO "
                                             "IS_SU_DUNG")})
                    .isEmpty());
        // The labour line was written by the first attempt's save once the
        // header could be stored: the second attempt saved it.
        QCOMPARE(giaTri("SELECT COUNT(*) FROM PHIEU_SUA_CHUA_CONG_LD").toInt(), 1);

        // The completion's own write refused by the server: told in one box,
        // the order not completed and still saved from the dialog.
        QVERIFY(TestDb::exec({QStringLiteral("CREATE TRIGGER hong_sc BEFORE UPDATE ON PHIEU_SUA_CHUA FOR EACH ROW "
                                             "IF NEW.HOAN_TAT = 1 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
                                             "'khong cho hoan tat'; END IF")})
                    .isEmpty());
        boxes.clear();
        QVERIFY(QMetaObject::invokeMethod(&dlg, "on_pushButtonHoanTat_clicked"));
        // Two boxes: the confirmation question, then the refusal. The refusal carries its own
        // words and none of the driver's English.
        QCOMPARE(boxes.count(), 2);
        QCOMPARE(boxes.texts().first(), kHoiHoanTat);
        QCOMPARE(boxes.lastTitle(), QStringLiteral("Hoàn tất phiếu"));
        QVERIFY2(boxes.lastText().startsWith(QStringLiteral("Phiếu chưa được hoàn tất: ")), qPrintable(boxes.lastText()));
        QCOMPARE(boxes.driverEnglish(), QStringList());
        QCOMPARE(cotPhieu("HOAN_TAT").toInt(), 0);
        QVERIFY(con<QPushButton>(&dlg, "pushButtonUpdate")->isEnabled());
        QVERIFY(TestDb::exec({QStringLiteral("DROP TRIGGER hong_sc")}).isEmpty());

        // With the trigger gone, the same dialog completes and disables saving.
        boxes.clear();
        QVERIFY(QMetaObject::invokeMethod(&dlg, "on_pushButtonHoanTat_clicked"));
        QCOMPARE(cotPhieu("HOAN_TAT").toInt(), 1);
        QVERIFY(!con<QPushButton>(&dlg, "pushButtonUpdate")->isEnabled());
    }

    // Once completed, nothing in the dialog writes the order back as not
    // completed or stores a line added afterwards; a second "Hoàn tất" says
    // so and asks nothing.
    void completedStaysCompleted()
    {
        // Not completed, as a new order is stored.
        QVERIFY(donHang({}).isEmpty());
        // Stored not completed, as a new order would be.
        QVERIFY(TestDb::exec({QStringLiteral("UPDATE PHIEU_SUA_CHUA SET HOAN_TAT = 0")}).isEmpty());
        NoticeRecorder boxes;
        // Only the first notice is the question; the queued answers are there for every box the
        // test may open.
        boxes.buttonTexts << QStringLiteral("Có!") << QStringLiteral("Có!") << QStringLiteral("Có!");
        DV_PhieuSC dlg(kTongA);
        QVERIFY(QMetaObject::invokeMethod(&dlg, "on_pushButtonHoanTat_clicked"));
        QCOMPARE(cotPhieu("HOAN_TAT").toInt(), 1);
        QCOMPARE(cotPhieu("NGAY_HOAN_TAT").toDate(), QDate::currentDate());
        // The stored date is moved away from today, so any later rewrite of the completion would
        // show.
        QVERIFY(TestDb::exec({QStringLiteral("UPDATE PHIEU_SUA_CHUA SET NGAY_HOAN_TAT = '2020-05-06'")}).isEmpty());

        QMetaObject::invokeMethod(&dlg, "on_toolButtonThemCongLd_clicked");
        // A second completion after a line was added: HOAN_TAT stays 1, and the notice says
        // changes are not saved.
        QVERIFY(QMetaObject::invokeMethod(&dlg, "on_pushButtonHoanTat_clicked"));
        QCOMPARE(cotPhieu("HOAN_TAT").toInt(), 1);
        // Invoked directly, the save slot runs despite the disabled button. It must still store
        // neither the new line nor any change to the completion.
        QVERIFY(QMetaObject::invokeMethod(&dlg, "on_pushButtonUpdate_clicked"));
        QVERIFY(QMetaObject::invokeMethod(&dlg, "on_pushButtonHoanTat_clicked"));
        QCOMPARE(boxes.texts(), (QStringList{kHoiHoanTat, kDaHoanTat, kDaHoanTat}));
        QCOMPARE(cotPhieu("HOAN_TAT").toInt(), 1);
        QCOMPARE(cotPhieu("NGAY_HOAN_TAT").toDate(), QDate(2020, 5, 6));
        QCOMPARE(giaTri("SELECT COUNT(*) FROM PHIEU_SUA_CHUA_CONG_LD").toInt(), 0);
        QVERIFY(!con<QPushButton>(&dlg, "pushButtonUpdate")->isEnabled());
    }

    // An order stored as completed and opened again, by key or by its
    // number, is shown as completed: neither the save nor a second
    // completion writes a line, a request or a commission into it, and
    // "Hoàn tất" says that the changes are not stored instead of asking.
    void loadedCompletedNotWritten()
    {
        // The order has one labour line and is stored as already completed, with a date and a
        // customer request to compare against afterwards.
        QVERIFY(donHang({{"ld", {550000, 300000}}}).isEmpty());
        QVERIFY(TestDb::exec({QStringLiteral("UPDATE PHIEU_SUA_CHUA SET HOAN_TAT = 1, NGAY_HOAN_TAT = '2020-05-06', "
                                             "YEU_CAU_KH = 'Thay dầu'")})
                    .isEmpty());
        NoticeRecorder boxes;
        boxes.buttonTexts << QStringLiteral("Có!") << QStringLiteral("Có!");
        // Edits a line, the request text and the commission box, then saves and completes. Only
        // the "already completed" notice may appear, and the stored line count, request,
        // commission flag and completion must all stay as loaded.
        const auto suaVaBam = [&boxes](DV_PhieuSC &dlg) {
            QVERIFY(!con<QPushButton>(&dlg, "pushButtonUpdate")->isEnabled());
            QMetaObject::invokeMethod(&dlg, "on_toolButtonThemCongLd_clicked");
            con<QTextEdit>(&dlg, "textEditYeuCauKH")->setPlainText(QStringLiteral("Sửa thêm"));
            con<QCheckBox>(&dlg, "checkBoxCoChihoaHong")->setChecked(true);
            boxes.clear();
            QVERIFY(QMetaObject::invokeMethod(&dlg, "on_pushButtonUpdate_clicked"));
            QVERIFY(QMetaObject::invokeMethod(&dlg, "on_pushButtonHoanTat_clicked"));
            QCOMPARE(boxes.texts(), QStringList{kDaHoanTat});
            QCOMPARE(giaTri("SELECT COUNT(*) FROM PHIEU_SUA_CHUA_CONG_LD").toInt(), 1);
            QCOMPARE(cotPhieu("YEU_CAU_KH").toString(), QStringLiteral("Thay dầu"));
            QCOMPARE(cotPhieu("CO_CHI_HH").toInt(), 0);
            QCOMPARE(cotPhieu("HOAN_TAT").toInt(), 1);
            QCOMPARE(cotPhieu("NGAY_HOAN_TAT").toDate(), QDate(2020, 5, 6));
        };
        DV_PhieuSC theoKhoa(kTongA);
        suaVaBam(theoKhoa);
        // An empty key opens a new order. Typing the number and pressing Enter must load kTongA in
        // the same completed state.
        DV_PhieuSC theoSo(QString{});
        con<QLineEdit>(&theoSo, "lineEditSoPhieu")->setText(QStringLiteral("SC17070001"));
        QVERIFY(QMetaObject::invokeMethod(&theoSo, "on_lineEditSoPhieu_returnPressed"));
        QCOMPARE(theoSo.maPhieu(), kTongA);
        suaVaBam(theoSo);
    }

    // Each row gives the index of the action in the "Xem" menu, its template file, and texts the
    // rendered page must contain.
    void prints_data()
    {
        QTest::addColumn<int>("hanhDong");
        QTest::addColumn<QString>("mau");
        QTest::addColumn<QStringList>("chu");
        QTest::newRow("request to issue parts") << 0 << "dv_phieu_sc_dn_xuat_vtpt.lrxml"
                                                << QStringList{"PHIẾU ĐỀ NGHỊ XUẤT", "Lọc dầu", "A1"};
        QTest::newRow("repair order") << 1 << "dv_phieu_sua_chua.lrxml"
                                      << QStringList{"PHIẾU YÊU CẦU SỬA CHỮA", "Anh Hùng", "KHUNG1", "Thay dầu"};
        // The estimate shows the total 1,650,000 split as 1,500,000 before tax and 150,000 VAT at
        // 10%.
        QTest::newRow("estimate") << 2 << "dv_bang_du_toan_sua_chua.lrxml"
                                  << QStringList{"BẢNG DỰ TOÁN", "Lọc dầu", "1.650.000", "1.500.000", "150.000"};
        QTest::newRow("final account") << 3 << "dv_phieu_sc_quyet_toan.lrxml"
                                       << QStringList{"QUYẾT TOÁN", "Lọc dầu", "Ghi chú quyết toán", "1.650.000"};
    }

    // Each print action previews its template for the order; the template
    // renders the stored order.
    void prints()
    {
        QFETCH(int, hanhDong);
        QFETCH(QString, mau);
        QFETCH(QStringList, chu);
        // Company details that every template prints, checked below in upper case and by tax code.
        QVERIFY(TestDb::exec({QStringLiteral("INSERT INTO THAM_SO (CTY_NAME, CTY_DIA_CHI, CTY_MST, CTY_TEL, VAT) VALUES "
                                             "('Công ty Torvo', '5 Láng Hạ', '0100999', '024 3999', 10)")})
                    .isEmpty());
        QVERIFY(donHang({{"gc", {1100000, 500000}}, {"ld", {550000, 300000}}}).isEmpty());
        // Fills in the fields the templates print. TONG_TIEN is written directly, since no save
        // happens before printing.
        QVERIFY(TestDb::exec({QStringLiteral("UPDATE PHIEU_SUA_CHUA SET YEU_CAU_KH = 'Thay dầu', TEN_NLH = 'Anh Hùng', "
                                             "GHI_CHU_QUYET_TOAN = 'Ghi chú quyết toán', TONG_TIEN = 1650000"),
                              QStringLiteral("UPDATE PHIEU_SUA_CHUA_VTPT_GC SET VI_TRI_KHO = 'A1', TEN_DVT = 'Cái'")})
                    .isEmpty());
        NoticeRecorder boxes;
        DV_PhieuSC dlg(kTongA);
        // The "Xem" menu must hold exactly five actions; the row's index picks among the first
        // four.
        const QList<QAction *> actions = con<QPushButton>(&dlg, "pushButtonXem")->menu()->actions();
        QCOMPARE(actions.size(), 5);
        {
            // While rec lives, previews are recorded instead of shown. Exactly one call is
            // expected, for the row's template with the order key as its only variable.
            LimeReport::ReportRecorder rec;
            actions.at(hanhDong)->trigger();
            actions.at(4)->trigger(); // "Tính lợi nhuận" does nothing
            QCOMPARE(rec.calls().size(), 1);
            QCOMPARE(rec.calls().first().templateName(), mau);
            QCOMPARE(rec.calls().first().variables, (QVariantMap{{QStringLiteral("maphieuuuid"), kTongA}}));
        }
        // Renders the same template for real from REPORTS_DIR, with the variable the action
        // passes, to check the data it draws.
        LimeReport::ReportEngine report;
        QVERIFY2(report.loadFromFile(QStringLiteral(REPORTS_DIR "/") + mau, false), qPrintable(report.lastError()));
        report.dataManager()->setReportVariable(QStringLiteral("maphieuuuid"), kTongA);
        const QString text = report.renderedText();
        QVERIFY2(report.lastError().isEmpty(), qPrintable(report.lastError()));
        for (const QString &c : chu + QStringList{"SC17070001", QString::fromUtf8(kPlate), "CÔNG TY TORVO", "0100999"})
            QVERIFY2(text.contains(c), qPrintable(c + QStringLiteral(" missing in ") + text));
        QTemporaryDir dir;
        // The PDF goes to a throwaway directory unless REPAIR_PDF_DIR is set; then it is kept
        // there, named after the template.
        const QString pdf = qEnvironmentVariableIsEmpty("REPAIR_PDF_DIR")
                                ? dir.filePath(QStringLiteral("x.pdf"))
                                : qEnvironmentVariable("REPAIR_PDF_DIR") + QLatin1Char('/') + mau + ".pdf";
        QVERIFY2(report.printToPDF(pdf), qPrintable(report.lastError()));
        QVERIFY(QFileInfo(pdf).size() > 0);
    }
};

// Builds the test executable's main, which creates the application object the dialogs need.
QTEST_MAIN(TestRepairTotals)
#include "tst_repair_totals.moc"
