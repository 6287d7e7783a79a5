// The service quotation dialog driven offscreen over the real database: the
// save in one transaction (and its rollback), numbers taken meanwhile, the
// stored commission, lookups by plate and by number, the keyboard, printing
// and the two conversions.

#include "dialogcloser.h"
#include "dqconnection.h"
#include "dv_baogia.h"
#include "loginstate.h"
#include "lrreportrecorder.h"
#include "noticerecorder.h"
#include "phieubaogia.h"
#include "recordfixture.h"
#include "tabcldmodelbg.h"
#include "testdb.h"
#include "thamso.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlTableModel>
#include <QTableView>
#include <QtTest>

using TestFixture::giaTri;

namespace {

// Searches every descendant of w for a widget of type W with this object name; on a miss it logs
// the name and returns null, and callers use the result directly.
template <class W>
W *con(QWidget *w, const char *name)
{
    W *c = w->findChild<W *>(QString::fromLatin1(name));
    if (!c)
        qWarning() << "no widget" << name;
    return c;
}

// Builds the count query by plain concatenation, so where must be fixed SQL text. For example,
// dem("PHIEU_BAO_GIA_CONG_LD") runs SELECT COUNT(*) FROM PHIEU_BAO_GIA_CONG_LD.
int dem(const QString &table, const QString &where = QString())
{
    return giaTri(QStringLiteral("SELECT COUNT(*) FROM ") + table + (where.isEmpty() ? QString() : " WHERE " + where))
        .toInt();
}

// Counts the rows the tab's model holds, pending unsaved lines included, so it can differ from
// what the database stores after a failed save.
int dongCua(DV_BaoGia &dlg, const char *view)
{
    return con<QTableView>(&dlg, view)->model()->rowCount();
}

// Entry t of kThem adds a line to view t of kViews. The body-work and paint tabs write to the same
// two tables in kBang, which is why one line in each of the six tabs leaves two rows in the last
// two tables.
const char *const kViews[6] = {"tableViewVTPTGC", "tableViewCld", "tableViewCldDong",
                               "tableViewVtDong", "tableViewCldSon", "tableViewVts"};
const char *const kThem[6] = {"on_toolButtonInsert_clicked",     "on_toolButtonThemCongLd_clicked",
                              "on_toolButtonThemCldDong_clicked", "on_toolButtonThemVtd_clicked",
                              "on_toolButtonThemCldSon_clicked",  "on_toolButtonThemVts_clicked"};
const char *const kBang[4] = {"PHIEU_BAO_GIA_VTPT_GC", "PHIEU_BAO_GIA_CONG_LD", "PHIEU_BAO_GIA_CLD_DONG_SON",
                              "PHIEU_BAO_GIA_VT_DS"};

// Calls the slot by name through the meta-object system; invokeMethod is false when no such
// invokable exists. QVERIFY2 returns only from this helper, so the test is marked failed but its
// body keeps running.
void bam(QObject *o, const char *slot)
{
    QVERIFY2(QMetaObject::invokeMethod(o, slot), slot);
}

// A stored quotation with a parts line and a labour line of the given
// amounts and costs.
void luuPhieu(const QString &khoa, const QString &so, qint64 phuTung, qint64 congLd, qint64 giaVon,
              bool coChi = false, qint64 thucChi = 0)
{
    // The header total is phuTung + congLd, so Q1 with 600000 and 500000 stores 1100000. All cost
    // sits on the parts line, because the labour line's GIA_VON is 0. The header's SO_KM_MOI of
    // 1000 is what the rollback test expects to survive a failed save. Line keys are the quotation
    // key plus "-p" or "-c".
    const QString loi = TestDb::exec({
        QStringLiteral("INSERT INTO PHIEU_BAO_GIA (PHIEUBAOGIAID, SOPHIEUID, TONG_TIEN, CO_CHI_HH, HOA_HONG_THUC_CHI, "
                       "SO_KM_MOI, TEN_CVDV, TINH_TRANG, HOAN_TAT) VALUES ('%1', '%2', %3, %4, %5, 1000, 'Cố vấn', 1, 0)")
            .arg(khoa, so)
            .arg(phuTung + congLd)
            .arg(coChi ? 1 : 0)
            .arg(thucChi),
        QStringLiteral("INSERT INTO PHIEU_BAO_GIA_VTPT_GC (PHIEUBAOGIAVTPTGCID, PHIEUBAOGIAID, THANH_TIEN, GIA_VON, "
                       "IS_VT_PHU_TUNG) VALUES ('%1-p', '%1', %2, %3, 1)")
            .arg(khoa)
            .arg(phuTung)
            .arg(giaVon),
        QStringLiteral("INSERT INTO PHIEU_BAO_GIA_CONG_LD (PHIEUBAOGIACONGLDID, PHIEUBAOGIAID, THANH_TIEN, GIA_VON) "
                       "VALUES ('%1-c', '%1', %2, 0)")
            .arg(khoa)
            .arg(congLd),
    });
    // The failure is reported from inside this helper, so the caller goes on with whatever rows
    // were inserted.
    QVERIFY2(loi.isEmpty(), qPrintable(loi));
}

// The trigger raises SQLSTATE 45000 on every insert into the body-work/paint labour table, so that
// tab's submit fails while the other tabs' inserts still pass. DROP IF EXISTS lets this run when
// no trigger exists.
void chanBangDongSon(bool chan)
{
    const QString loi = TestDb::exec(
        {chan ? QStringLiteral("CREATE TRIGGER chan_dong_son BEFORE INSERT ON PHIEU_BAO_GIA_CLD_DONG_SON FOR EACH ROW "
                               "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'dong son bi chan'")
              : QStringLiteral("DROP TRIGGER IF EXISTS chan_dong_son")});
    QVERIFY2(loi.isEmpty(), qPrintable(loi));
}

} // namespace

// Customer, vehicle and work types are inserted once for the whole run. The quotation tables are
// emptied before each test, so each test starts with no quotation and the month's first number is
// free.
class TestQuotationForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Skipped or failed before anything else when the test database cannot be used.
        TESTDB_REQUIRE();
        QVERIFY(TestFixture::moCsdl());
        // The form copies these login values: the adviser name box must show hoTenNguoiDung, and a
        // saved quotation stores tenDangNhap in USERNAME.
        tenDangNhap = QStringLiteral("cvdv1");
        hoTenNguoiDung = QStringLiteral("Nguyễn Cố Vấn");
        // Plate 29C-123.45 is tied to customer KH00001 here, which is what the plate lookup
        // expects to fill in.
        const QString loi = TestDb::exec({
            QStringLiteral("INSERT INTO KHACH_HANG (KHID, TEN, DIEN_THOAI, FAX, MAIL, MST, DIA_CHI) VALUES "
                           "('KH00001', 'Công ty TNHH Vận tải Hoàng Long', '02438271234', '02438271235', "
                           "'info@hoanglong.vn', '0101234567', 'Số 12 đường Nguyễn Văn Linh')"),
            QStringLiteral("INSERT INTO XE_SUA_CHUA (BIEN_SO, MODELXEID, NGUOI_LIEN_HE, DT_NGUOILIENHE, SO_KHUNG, "
                           "SO_MAY, KHID, NGAY_MUA) VALUES ('29C-123.45', 'FC9JLSW', 'Nguyễn Văn Hùng', "
                           "'0912345678', 'RNHFC9JLSHX100123', 'J05E-TP12345', 'KH00001', '2016-11-20')"),
            QStringLiteral("INSERT INTO LOAI_CONG_VIEC (LOAICONGVIECID, TEN_LOAI) VALUES ('LCV01', 'Bảo dưỡng'), "
                           "('LCV02', 'Sửa chữa chung')"),
        });
        QVERIFY2(loi.isEmpty(), qPrintable(loi));
    }

    void init()
    {
        // A fresh parameter set for each test. VAT 10, a 5% rate applied before tax, a 1000000
        // minimum turnover and a 50000 minimum commission give the commission figures checked
        // below. For example, 1100000 / 1.1 = 1000000, and 5% of that is 50000.
        thamSo.reset(new ThamSo);
        thamSo->khoHienTai = QStringLiteral("1");
        thamSo->VAT = 10;
        thamSo->DV_TI_LE_TINH_HH_TRUOC_THUE = 5;
        thamSo->DV_MIN_DT_CHO_PHEP_CHI_HH = 1000000;
        thamSo->DV_MIN_CHI_HH = 50000;
        thamSo->DV_GHI_CHU_BAO_GIA = QStringLiteral("Báo giá có hiệu lực 15 ngày.");
        // Drops a trigger that a test may have left behind after stopping early, so it cannot
        // block inserts in later tests.
        chanBangDongSon(false);
        const QString loi = TestDb::clear({"PHIEU_BAO_GIA", "PHIEU_BAO_GIA_VTPT_GC", "PHIEU_BAO_GIA_CONG_LD",
                                           "PHIEU_BAO_GIA_CLD_DONG_SON", "PHIEU_BAO_GIA_VT_DS"});
        QVERIFY2(loi.isEmpty(), qPrintable(loi));
    }

    // Leaves the database without the blocking trigger after the last test.
    void cleanupTestCase() { chanBangDongSon(false); }

    // One line in each tab, saved and opened again: every tab lists its own
    // row; the header holds the new quotation's values.
    void newQuotationSavedAndReopened()
    {
        // Judging by the texts compared below, each captured message box reads as "title|text". An
        // empty list means no message was shown.
        NoticeRecorder boxes;
        QString khoa;
        {
            // The dialog lives only in this block, so the checks that follow read what the save
            // left in the database after the form is gone.
            DV_BaoGia dlg{QString()};
            QCOMPARE(con<QPushButton>(&dlg, "pushButtonUpdate")->text(), QStringLiteral("Thêm mới"));
            QCOMPARE(con<QLineEdit>(&dlg, "lineEditTenCoVan")->text(), hoTenNguoiDung);
            khoa = dlg.maPhieu();
            // The key is a 36-character UUID string, created when the form opens, before anything
            // is stored.
            QCOMPARE(khoa.size(), 36);
            for (const char *nut : kThem)
                bam(&dlg, nut);
            // The button caption changes from the new-quotation caption to the update caption once
            // the first save succeeds.
            bam(&dlg, "on_pushButtonUpdate_clicked");
            QCOMPARE(boxes.texts(), QStringList());
            QCOMPARE(con<QPushButton>(&dlg, "pushButtonUpdate")->text(), QStringLiteral("Cập nhật"));
            for (const char *v : kViews)
                QCOMPARE(dongCua(dlg, v), 1);
        }
        // The tables were emptied in init, so the first number of the current month ends in 0001.
        QCOMPARE(giaTri("SELECT SOPHIEUID FROM PHIEU_BAO_GIA").toString(),
                 QStringLiteral("BG") + QDate::currentDate().toString("yyMM") + QStringLiteral("0001"));
        QCOMPARE(giaTri("SELECT LUU_Y FROM PHIEU_BAO_GIA").toString(), thamSo->DV_GHI_CHU_BAO_GIA);
        QCOMPARE(giaTri("SELECT USERNAME FROM PHIEU_BAO_GIA").toString(), tenDangNhap);
        QCOMPARE(giaTri("SELECT NGAY_BAO_GIA FROM PHIEU_BAO_GIA").toDate(), QDate::currentDate());
        // Two rows here: one from the body-work labour tab and one from the paint labour tab, both
        // kept in this table.
        QCOMPARE(dem("PHIEU_BAO_GIA_CLD_DONG_SON"), 2);
        QCOMPARE(dem("PHIEU_BAO_GIA_VT_DS"), 2);

        // Opening by the stored key must list the same single row in each of the six tabs.
        DV_BaoGia lai(khoa);
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(con<QPushButton>(&lai, "pushButtonUpdate")->text(), QStringLiteral("Cập nhật"));
        for (const char *v : kViews)
            QCOMPARE(dongCua(lai, v), 1);
    }

    // A tab whose submit fails rolls the whole save back: nothing stored,
    // the error shown, every tab keeps its pending lines; the retry after the
    // fault is gone stores everything once.
    void failedTabRollsBackNewQuotation()
    {
        NoticeRecorder boxes;
        DV_BaoGia dlg{QString()};
        // Only parts, labour and body-work labour get a line. The third of these hits the trigger.
        for (int t = 0; t < 3; ++t)
            bam(&dlg, kThem[t]);
        chanBangDongSon(true);
        bam(&dlg, "on_pushButtonUpdate_clicked");
        // Exactly one critical message appears. Its text starts with the per-tab prefix and
        // carries the database-rule wording, not the raw driver message.
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.notices.first().icon, QMessageBox::Critical);
        QCOMPARE(boxes.lastTitle(), QStringLiteral("Lỗi cập nhật"));
        QVERIFY2(boxes.lastText().startsWith(QStringLiteral("Lỗi cập nhật tab ")), qPrintable(boxes.lastText()));
        QVERIFY2(boxes.lastText().contains(QStringLiteral("không qua được quy tắc kiểm tra của cơ sở dữ liệu")), qPrintable(boxes.lastText()));
        QCOMPARE(boxes.driverEnglish(), QStringList());
        // Nothing is stored, not even the header or the tabs whose own inserts would pass, and the
        // form stays in new-quotation mode.
        QCOMPARE(dem("PHIEU_BAO_GIA"), 0);
        for (const char *bang : kBang)
            QCOMPARE(dem(bang), 0);
        for (int t = 0; t < 3; ++t)
            QCOMPARE(dongCua(dlg, kViews[t]), 1);
        QCOMPARE(con<QPushButton>(&dlg, "pushButtonUpdate")->text(), QStringLiteral("Thêm mới"));

        chanBangDongSon(false);
        boxes.clear();
        // The same form, with its pending lines, saves everything exactly once after the trigger
        // is gone.
        bam(&dlg, "on_pushButtonUpdate_clicked");
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(dem("PHIEU_BAO_GIA"), 1);
        QCOMPARE(dem("PHIEU_BAO_GIA_VTPT_GC"), 1);
        QCOMPARE(dem("PHIEU_BAO_GIA_CONG_LD"), 1);
        QCOMPARE(dem("PHIEU_BAO_GIA_CLD_DONG_SON"), 1);
        for (int t = 0; t < 3; ++t)
            QCOMPARE(dongCua(dlg, kViews[t]), 1);
        QCOMPARE(con<QPushButton>(&dlg, "pushButtonUpdate")->text(), QStringLiteral("Cập nhật"));
    }

    // A stored quotation is edited (a header field changed and three new lines added) while the
    // body-work labour insert is blocked. The header keeps its stored 1000 km, the stored tables
    // keep one parts and one labour line, and the views still hold the stored plus pending lines
    // (2, 2, 1). The retry shows no further message and stores all of it.
    void failedTabRollsBackStoredQuotation()
    {
        luuPhieu(QStringLiteral("Q1"), QStringLiteral("BG17060001"), 600000, 500000, 700000);
        NoticeRecorder boxes;
        DV_BaoGia dlg(QStringLiteral("Q1"));
        con<QSpinBox>(&dlg, "spinBoxSoKmHt")->setValue(2222);
        bam(&dlg, "on_toolButtonInsert_clicked");
        bam(&dlg, "on_toolButtonThemCongLd_clicked");
        bam(&dlg, "on_toolButtonThemCldDong_clicked");
        chanBangDongSon(true);
        bam(&dlg, "on_pushButtonUpdate_clicked");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(giaTri("SELECT SO_KM_MOI FROM PHIEU_BAO_GIA").toInt(), 1000);
        QCOMPARE(dem("PHIEU_BAO_GIA_VTPT_GC"), 1);
        QCOMPARE(dem("PHIEU_BAO_GIA_CONG_LD"), 1);
        QCOMPARE(dem("PHIEU_BAO_GIA_CLD_DONG_SON"), 0);
        QCOMPARE(dongCua(dlg, "tableViewVTPTGC"), 2);
        QCOMPARE(dongCua(dlg, "tableViewCld"), 2);
        QCOMPARE(dongCua(dlg, "tableViewCldDong"), 1);

        chanBangDongSon(false);
        bam(&dlg, "on_pushButtonUpdate_clicked");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(giaTri("SELECT SO_KM_MOI FROM PHIEU_BAO_GIA").toInt(), 2222);
        QCOMPARE(dem("PHIEU_BAO_GIA_VTPT_GC"), 2);
        QCOMPARE(dem("PHIEU_BAO_GIA_CONG_LD"), 2);
        QCOMPARE(dem("PHIEU_BAO_GIA_CLD_DONG_SON"), 1);
    }

    // Two forms opened with the same number: the later first save takes the
    // next one and says so.
    void numberTakenMeanwhile()
    {
        NoticeRecorder boxes;
        DV_BaoGia mot{QString()};
        DV_BaoGia hai{QString()};
        // Both forms take their number when they open, so both show 0001.
        const QString so = QStringLiteral("BG") + QDate::currentDate().toString("yyMM");
        QCOMPARE(mot.phieu()->SOPHIEUID->toString(), so + "0001");
        QCOMPARE(hai.phieu()->SOPHIEUID->toString(), so + "0001");
        // The second form saves first and keeps 0001 without any message.
        bam(&hai, "on_pushButtonUpdate_clicked");
        QCOMPARE(boxes.texts(), QStringList());
        // The first form then finds 0001 in use and saves as 0002. An information box ends with
        // the new number.
        bam(&mot, "on_pushButtonUpdate_clicked");
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.notices.first().icon, QMessageBox::Information);
        QVERIFY(boxes.lastText().endsWith(so + "0002"));
        QCOMPARE(giaTri("SELECT SOPHIEUID FROM PHIEU_BAO_GIA WHERE PHIEUBAOGIAID = ?", {mot.maPhieu()}).toString(),
                 so + "0002");
        QCOMPARE(giaTri("SELECT SOPHIEUID FROM PHIEU_BAO_GIA WHERE PHIEUBAOGIAID = ?", {hai.maPhieu()}).toString(),
                 so + "0001");
    }

    // The stored commission opens as stored (within the recomputed maximum)
    // and survives a save; removing a line lowers the total at once.
    void storedCommission()
    {
        luuPhieu(QStringLiteral("Q1"), QStringLiteral("BG17060001"), 600000, 500000, 700000, true, 40000);
        NoticeRecorder boxes;
        DV_BaoGia dlg(QStringLiteral("Q1"));
        QVERIFY(con<QCheckBox>(&dlg, "checkBoxCoChihoaHong")->isChecked());
        QCOMPARE(con<QDoubleSpinBox>(&dlg, "doubleSpinBoxHoaHong")->value(), 40000.0);
        // The maximum is recomputed on opening: (1100000 / 1.1) × 5% = 50000. The stored 40000 is
        // within it, so it opens unchanged.
        QCOMPARE(con<QDoubleSpinBox>(&dlg, "doubleSpinBoxHoaHong")->maximum(), 50000.0);
        QCOMPARE(con<QDoubleSpinBox>(&dlg, "doubleSpinBoxTongTienVtpt")->value(), 600000.0);
        QCOMPARE(con<QDoubleSpinBox>(&dlg, "doubleSpinBoxTongTienCld")->value(), 500000.0);
        QCOMPARE(con<QDoubleSpinBox>(&dlg, "doubleSpinBoxTong")->value(), 1100000.0);
        bam(&dlg, "on_pushButtonUpdate_clicked");
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(giaTri("SELECT CO_CHI_HH FROM PHIEU_BAO_GIA").toInt(), 1);
        QCOMPARE(giaTri("SELECT HOA_HONG_THUC_CHI FROM PHIEU_BAO_GIA").toLongLong(), 40000LL);
        QCOMPARE(giaTri("SELECT TONG_TIEN FROM PHIEU_BAO_GIA").toLongLong(), 1100000LL);
        // The profit is the pre-tax total minus cost: 1100000 / 1.1 − 700000 = 300000.
        QCOMPARE(giaTri("SELECT LOI_NHUAN FROM PHIEU_BAO_GIA").toLongLong(), 300000LL);
        QCOMPARE(giaTri("SELECT HOA_HONG_CO_THE FROM PHIEU_BAO_GIA").toLongLong(), 50000LL);

        auto *cld = con<QTableView>(&dlg, "tableViewCld");
        // Makes row 0 the current row of the labour view. clickXoaCld removes the current row.
        cld->setCurrentIndex(cld->model()->index(0, 3));
        bam(&dlg, "clickXoaCld");
        // The total drops to the parts amount before any save.
        QCOMPARE(dlg.phieu()->TONG_TIEN->toLongLong(), 600000LL);
        QCOMPARE(con<QDoubleSpinBox>(&dlg, "doubleSpinBoxTong")->value(), 600000.0);
        // Under the minimum turnover nothing may be paid any more.
        QCOMPARE(con<QDoubleSpinBox>(&dlg, "doubleSpinBoxHoaHong")->value(), 0.0);
        bam(&dlg, "on_pushButtonUpdate_clicked");
        // The labour row is deleted from the database only by this save.
        QCOMPARE(dem("PHIEU_BAO_GIA_CONG_LD"), 0);
        QCOMPARE(giaTri("SELECT TONG_TIEN FROM PHIEU_BAO_GIA").toLongLong(), 600000LL);
    }

    // Amounts above 32 bits reach the tab boxes, the total and the record
    // whole.
    void largeAmounts()
    {
        // The sums pass 32 bits: 1500000000 + 1000000000 = 2500000000. The cost of 2000000000 is
        // on the parts line.
        luuPhieu(QStringLiteral("Q1"), QStringLiteral("BG17060001"), 1500000000LL, 1000000000LL, 2000000000LL, true);
        NoticeRecorder boxes;
        DV_BaoGia dlg(QStringLiteral("Q1"));
        QCOMPARE(con<QDoubleSpinBox>(&dlg, "doubleSpinBoxTongTienVtpt")->value(), 1500000000.0);
        QCOMPARE(con<QDoubleSpinBox>(&dlg, "doubleSpinBoxTongTienCld")->value(), 1000000000.0);
        QCOMPARE(dlg.phieu()->TONG_TIEN->toLongLong(), 2500000000LL);
        // 2500000000 / 1.1 = 2272727272.7; minus 2000000000 gives 272727272.7, which is stored as
        // 272727273.
        QCOMPARE(dlg.phieu()->LOI_NHUAN->toLongLong(), 272727273LL);
        // 5% of 2272727272.7 is 113636363.6, which is stored as 113636364.
        QCOMPARE(dlg.phieu()->HOA_HONG_CO_THE->toLongLong(), 113636364LL);
        bam(&dlg, "on_pushButtonUpdate_clicked");
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(giaTri("SELECT TONG_TIEN FROM PHIEU_BAO_GIA").toLongLong(), 2500000000LL);
        QCOMPARE(giaTri("SELECT HOA_HONG_CO_THE FROM PHIEU_BAO_GIA").toLongLong(), 113636364LL);
    }

    // A key that matches no quotation shows one load-failure message and disables save, convert,
    // print and view. Calling the slots directly still stores nothing, produces no report call and
    // opens no dialog.
    void unknownKeyDisablesSaving()
    {
        NoticeRecorder boxes;
        // Records report calls instead of running them; the print test reads these calls.
        LimeReport::ReportRecorder report;
        // Records each dialog the form opens and closes it through handlers, so no dialog blocks
        // the test.
        DialogCloser closer;
        DV_BaoGia dlg(QStringLiteral("khong-co"));
        QCOMPARE(boxes.texts(), QStringList{"Không load được phiếu báo giá|Không thể load được phiếu báo giá lúc này. "
                                            "Xin thử lại sau"});
        for (const char *nut : {"pushButtonUpdate", "pushButton_3", "pushButtonChuyenhToPhieuSC", "pushButtonXem"})
            QVERIFY2(!con<QPushButton>(&dlg, nut)->isEnabled(), nut);
        bam(&dlg, "on_toolButtonInsert_clicked");
        bam(&dlg, "on_pushButtonUpdate_clicked");
        bam(&dlg, "on_actionPhieu_bao_gia_triggered");
        bam(&dlg, "on_pushButton_3_clicked");
        QCOMPARE(dem("PHIEU_BAO_GIA"), 0);
        QCOMPARE(dem("PHIEU_BAO_GIA_VTPT_GC"), 0);
        QCOMPARE(report.calls().size(), 0);
        QCOMPARE(closer.dialogs, QStringList());
    }

    // Return in the plate box looks the vehicle up and fills in the vehicle and customer fields,
    // both on screen and in the record.
    void plateLookup()
    {
        NoticeRecorder boxes;
        DV_BaoGia dlg{QString()};
        con<QLineEdit>(&dlg, "lineEditBienSoXe")->setText(QStringLiteral("29C-123.45"));
        bam(&dlg, "on_lineEditBienSoXe_returnPressed");
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditTenKh")->text(), QStringLiteral("Công ty TNHH Vận tải Hoàng Long"));
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditMstKh")->text(), QStringLiteral("0101234567"));
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditTenNLH")->text(), QStringLiteral("Nguyễn Văn Hùng"));
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditSoKhung")->text(), QStringLiteral("RNHFC9JLSHX100123"));
        QCOMPARE(con<QDateEdit>(&dlg, "dateEditNgayMuaXe")->date(), QDate(2016, 11, 20));
        QCOMPARE(dlg.phieu()->KHID->toString(), QStringLiteral("KH00001"));
        QCOMPARE(dlg.phieu()->EMAIL_KH->toString(), QStringLiteral("info@hoanglong.vn"));

        // An unknown plate shows one not-found message that names the plate.
        con<QLineEdit>(&dlg, "lineEditBienSoXe")->setText(QStringLiteral("99Z-000.00"));
        bam(&dlg, "on_lineEditBienSoXe_returnPressed");
        QCOMPARE(boxes.texts(), QStringList{"Không tìm thấy biển số|Chúng tôi không tìm thấy biển số xe 99Z-000.00 "
                                            "theo yêu cầu. Xin hãy thử lại"});
        // The quotation stays as it was: the plate taken before shows
        // again, with its vehicle and customer.
        QCOMPARE(dlg.phieu()->BIEN_SO->toString(), QStringLiteral("29C-123.45"));
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditBienSoXe")->text(), QStringLiteral("29C-123.45"));
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditTenKh")->text(), QStringLiteral("Công ty TNHH Vận tải Hoàng Long"));
        QCOMPARE(con<QLineEdit>(&dlg, "lineEditSoKhung")->text(), QStringLiteral("RNHFC9JLSHX100123"));
        QCOMPARE(dlg.phieu()->KHID->toString(), QStringLiteral("KH00001"));

        // The plate shows again with its purchase date when stored and opened.
        con<QLineEdit>(&dlg, "lineEditBienSoXe")->setText(QStringLiteral("29C-123.45"));
        bam(&dlg, "on_lineEditBienSoXe_returnPressed");
        bam(&dlg, "on_pushButtonUpdate_clicked");
        // Opened again by the same key, the form shows the stored plate, model and purchase date.
        DV_BaoGia lai(dlg.maPhieu());
        QCOMPARE(con<QLineEdit>(&lai, "lineEditBienSoXe")->text(), QStringLiteral("29C-123.45"));
        QCOMPARE(con<QLineEdit>(&lai, "lineEditModelXe")->text(), QStringLiteral("FC9JLSW"));
        QCOMPARE(con<QDateEdit>(&lai, "dateEditNgayMuaXe")->date(), QDate(2016, 11, 20));
        QCOMPARE(giaTri("SELECT KHID FROM PHIEU_BAO_GIA").toString(), QStringLiteral("KH00001"));
    }

    // Return in the number box loads the quotation with that number into the same form, key
    // included. Q2's total of 200000 shows.
    void numberLookup()
    {
        luuPhieu(QStringLiteral("Q1"), QStringLiteral("BG17060001"), 100000, 0, 0);
        luuPhieu(QStringLiteral("Q2"), QStringLiteral("BG17060002"), 200000, 0, 0);
        NoticeRecorder boxes;
        DV_BaoGia dlg(QStringLiteral("Q1"));
        con<QLineEdit>(&dlg, "lineEditSoPhieu")->setText(QStringLiteral("BG17060002"));
        bam(&dlg, "on_lineEditSoPhieu_returnPressed");
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(dlg.maPhieu(), QStringLiteral("Q2"));
        QCOMPARE(con<QDoubleSpinBox>(&dlg, "doubleSpinBoxTong")->value(), 200000.0);
        // An unknown number and an empty number both give the not-found message. The form stays on
        // Q2, with its one parts line still listed.
        for (const QString &so : {QStringLiteral("BG-KHONG-CO"), QString()}) {
            boxes.clear();
            con<QLineEdit>(&dlg, "lineEditSoPhieu")->setText(so);
            bam(&dlg, "on_lineEditSoPhieu_returnPressed");
            QCOMPARE(boxes.texts(), QStringList{"Không tìm thấy số phiếu|Chúng tôi không tìm thấy số phiếu theo yêu "
                                                "cầu. Xin hãy thử lại"});
            QCOMPARE(dlg.maPhieu(), QStringLiteral("Q2"));
            QCOMPARE(dongCua(dlg, "tableViewVTPTGC"), 1);
        }
    }

    void keyboard()
    {
        NoticeRecorder boxes;
        DV_BaoGia dlg{QString()};
        // Shown and made active, because key clicks only reach a focused widget in an active
        // window.
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        auto *cld = con<QTableView>(&dlg, "tableViewCld");
        con<QTabWidget>(&dlg, "tabWidget")->setCurrentIndex(1);
        cld->setFocus();
        QTRY_VERIFY(cld->hasFocus());
        QTest::keyClick(cld, Qt::Key_I, Qt::ControlModifier);
        for (int t = 0; t < 6; ++t)
            QCOMPARE(dongCua(dlg, kViews[t]), t == 1 ? 1 : 0);
        auto *coVan = con<QLineEdit>(&dlg, "lineEditTenCoVan");
        coVan->setFocus();
        QTRY_VERIFY(coVan->hasFocus());
        // With focus in the adviser name box, the same key adds no line.
        QTest::keyClick(coVan, Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(dongCua(dlg, "tableViewCld"), 1);
        // Neither Escape nor Return closes the form or saves it.
        QTest::keyClick(&dlg, Qt::Key_Escape);
        QTest::keyClick(coVan, Qt::Key_Return);
        QVERIFY(dlg.isVisible());
        QCOMPARE(dem("PHIEU_BAO_GIA"), 0);
        dlg.hide();
    }

    void printAndConvert()
    {
        NoticeRecorder boxes;
        LimeReport::ReportRecorder report;
        DV_BaoGia dlg{QString()};
        // The print action runs the report once, with the quotation template and a progress
        // display. The report gets the UUID key, not the visible number; the check below confirms
        // the two differ.
        bam(&dlg, "on_actionPhieu_bao_gia_triggered");
        QCOMPARE(report.calls().size(), 1);
        QCOMPARE(report.calls().first().templateName(), QStringLiteral("dv_phieu_bao_gia.lrxml"));
        QCOMPARE(report.calls().first().variables.value("maphieuuuid").toString(), dlg.maPhieu());
        QVERIFY(dlg.maPhieu() != dlg.phieu()->SOPHIEUID->toString());
        QVERIFY(report.calls().first().showProgress);

        DialogCloser closer;
        QList<QWidget *> chaMe;
        // Each handler records the opened dialog's parent and then rejects the dialog, so the
        // conversion returns without finishing.
        const auto dong = [&chaMe](QDialog *d) {
            chaMe << d->parentWidget();
            d->reject();
        };
        closer.handlers = {dong, dong};
        bam(&dlg, "on_pushButtonChuyenhToPhieuSC_clicked");
        bam(&dlg, "on_pushButton_3_clicked");
        // The two conversions open the repair order and the parts sale dialogs in that order, each
        // parented to the quotation form.
        QCOMPARE(closer.dialogs, (QStringList{"DV_PhieuSC", "DV_PhieuBanVT"}));
        QCOMPARE(chaMe, (QList<QWidget *>{&dlg, &dlg}));
        // Converting stores nothing.
        QCOMPARE(dem("PHIEU_BAO_GIA"), 0);
    }
};

// Creates the application object and runs every private slot as a test.
QTEST_MAIN(TestQuotationForm)
#include "tst_quotation_form.moc"
