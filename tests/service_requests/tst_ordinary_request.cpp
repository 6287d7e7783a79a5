// The ordinary purchase request over the real database: key and number of a
// new request, lines received from the picker (one per part), lines written
// after the header with the new key, reopening, the request that cannot be
// found, the picker run from the dialog and the print.

#include "dialogcloser.h"
#include "dv_chonphieudenghitt.h"
#include "dv_denghitt.h"
#include "lrreportengine.h"
#include "lrreportrecorder.h"
#include "noticerecorder.h"
#include "pickerdata.h"
#include "pkhdnthongthuong.h"
#include "requestfixture.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlTableModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace RequestFixture;

namespace {

// A fixed key with the same 8-4-4-4-2 shape and 26 characters as generated keys; the reopen and
// print tests use it.
const QString kTT = QStringLiteral("eeeeeeee-0000-0000-0000-00");

// Calls the slot that receives picker lines, with the same six arguments senData carries; fromUtf8
// keeps the Vietnamese names intact.
void nhan(DV_DeNghiTT &dlg, const char *vtpt, const char *so, double sl, float ton, const char *ten, const char *dvt)
{
    QVERIFY(QMetaObject::invokeMethod(
        &dlg, "nhanDuLieu", Q_ARG(QVariant, QString::fromUtf8(vtpt)), Q_ARG(QVariant, QString::fromUtf8(so)),
        Q_ARG(QVariant, sl), Q_ARG(float, ton), Q_ARG(QVariant, QString::fromUtf8(ten)),
        Q_ARG(QVariant, QString::fromUtf8(dvt))));
}

QAbstractItemModel *dong(DV_DeNghiTT &dlg)
{
    return con<QTableView>(&dlg, "tableView")->model();
}

// Calls the save slot directly; missingKey relies on this to reach the slot even though the button
// is disabled.
void luu(DV_DeNghiTT &dlg)
{
    QVERIFY(QMetaObject::invokeMethod(&dlg, "on_pushButtonUpdate_clicked"));
}

// Stores request kTT, numbered DNTT17070002 and dated 2017-07-09, with lines VT1 and VT2, plus a
// VT3 line under another key. Reopen and print must not show that VT3 line.
QString themPhieuThuong()
{
    return TestDb::exec(
        {QStringLiteral("INSERT INTO PHK_DN_THONG_THUONG (PHKDNTTID, SOPHIEUID, NGAY_LAP, IS_HOAN_TAT, LY_DO) VALUES "
                        "('%1', 'DNTT17070002', '2017-07-09', 0, 'giữ nguyên')")
             .arg(kTT),
         QStringLiteral("INSERT INTO PHK_DN_THONG_THUONG_CHI_TIET (PHKDNTTID, VTPTID, SOPHIEUID, TEN_VTPT, TEN_DVT, "
                        "SL_YEU_CAU, SL_TON_HT) VALUES ('%1', 'VT1', 'SC17070001', 'Lọc dầu', 'Cái', 3, 5), "
                        "('%1', 'VT2', 'PB17070001', 'Dầu máy', 'Lít', 6, 9), ('khac', 'VT3', 'x', 'x', 'x', 1, 1)")
             .arg(kTT)});
}

} // namespace

class TestOrdinaryRequest : public QObject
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
        // Only the catalogue is reset here; the tests that need picker orders insert them
        // themselves.
        const QString loi = datLai();
        QVERIFY2(loi.isEmpty(), qPrintable(loi));
    }

    // A new request: its 26-character key and next number, one line per part
    // whichever order it comes from, lines written after the header.
    void newRequest()
    {
        // The number prefix is "DNTT" plus today's yyMM, for example "DNTT1707" in July 2017. A
        // stored "…0011" of this month makes the new request's expected number "…0012".
        const QString thang = QStringLiteral("DNTT") + QDate::currentDate().toString("yyMM");
        QVERIFY(TestDb::exec({QStringLiteral("INSERT INTO PHK_DN_THONG_THUONG (PHKDNTTID, SOPHIEUID) VALUES ('a', '%1')")
                                  .arg(thang + "0011")})
                    .isEmpty());
        NoticeRecorder boxes;
        DV_DeNghiTT dlg{QString()};
        // The key already exists at construction, before any save, in lowercase hex.
        const QString key = dlg.phieu()->PHKDNTTID->toString();
        QCOMPARE(key.size(), 26);
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{2}$"))
                    .match(key)
                    .hasMatch());
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Phiếu đề nghị thông thường"));
        QCOMPARE(con<QPushButton>(&dlg, "pushButtonUpdate")->text(), QStringLiteral("Thêm mới"));
        QCOMPARE(con<QLineEdit>(&dlg, "lineEdit")->text(), QString());
        QCOMPARE(con<QDateEdit>(&dlg, "dateEdit")->date(), QDate::currentDate());

        // VT1 arrives three times from two orders; only the first (SC17070001, quantity 3) is
        // kept, giving two rows.
        nhan(dlg, "VT1", "SC17070001", 3, 5, "Lọc dầu", "Cái");
        nhan(dlg, "VT1", "PB17070001", 2, 5, "Lọc dầu", "Cái");
        nhan(dlg, "VT1", "SC17070001", 3, 5, "Lọc dầu", "Cái");
        // 9.5 is exact as a float, so the stock compares equal as a double.
        nhan(dlg, "VT2", "PB17070001", 6, 9.5f, "Dầu máy", "Lít");
        QAbstractItemModel *m = dong(dlg);
        QCOMPARE(m->rowCount(), 2);
        const QList<QVariantList> mong{{key, "VT1", "SC17070001", "Lọc dầu", "Cái", 3.0, 5.0, false, true},
                                       {key, "VT2", "PB17070001", "Dầu máy", "Lít", 6.0, 9.5, false, true}};
        for (int r = 0; r < 2; ++r) {
            int i = 0;
            // Columns 7 to 9 are not checked; for each row, columns 10 and 11 must be false and
            // true.
            for (int c : {0, 1, 2, 3, 4, 5, 6, 10, 11}) {
                const QVariant v = o(m, r, c);
                const QVariant w = mong[r][i++];
                // The comparison follows the expected value's type (numbers by value, flags by
                // truth, the rest as text), since the model may hold other variant types.
                QVERIFY2(w.type() == QVariant::Double ? v.toDouble() == w.toDouble()
                         : w.type() == QVariant::Bool ? v.toBool() == w.toBool()
                                                       : v.toString() == w.toString(),
                         qPrintable(QStringLiteral("row %1 column %2: %3").arg(r).arg(c).arg(v.toString())));
            }
        }
        // Nothing is written to the line table until the request is saved.
        QCOMPARE(giaTri("SELECT COUNT(*) FROM PHK_DN_THONG_THUONG_CHI_TIET").toInt(), 0);

        luu(dlg);
        QCOMPARE(boxes.texts(), QStringList());
        // The saved number is the next one after this month's highest, "0011".
        QCOMPARE(con<QLineEdit>(&dlg, "lineEdit")->text(), thang + "0012");
        QCOMPARE(giaTri("SELECT SOPHIEUID FROM PHK_DN_THONG_THUONG WHERE PHKDNTTID = ?", {key}).toString(),
                 thang + "0012");
        QCOMPARE(giaTri("SELECT IS_HOAN_TAT FROM PHK_DN_THONG_THUONG WHERE PHKDNTTID = ?", {key}).toInt(), 0);
        QCOMPARE(giaTri("SELECT DATE(NGAY_LAP) FROM PHK_DN_THONG_THUONG WHERE PHKDNTTID = ?", {key}).toDate(),
                 QDate::currentDate());
        QCOMPARE(giaTri("SELECT COUNT(*) FROM PHK_DN_THONG_THUONG_CHI_TIET WHERE PHKDNTTID = ?", {key}).toInt(), 2);
        QCOMPARE(con<QPushButton>(&dlg, "pushButtonUpdate")->text(), QStringLiteral("Cập nhật"));
        // The two lines stay on screen after the save.
        QCOMPARE(dong(dlg)->rowCount(), 2);

        // A part already stored is not taken again; a new one is, and the next
        // save (an update) writes it and the date.
        nhan(dlg, "VT2", "SC17070001", 1, 9, "Dầu máy", "Lít");
        nhan(dlg, "VT3", "SC17070001", 1, 0, "Má phanh", "Bộ");
        QCOMPARE(dong(dlg)->rowCount(), 3);
        con<QDateEdit>(&dlg, "dateEdit")->setDate(QDate(2017, 8, 1));
        luu(dlg);
        QCOMPARE(boxes.texts(), QStringList());
        // Still two headers (the test's "a" and this one), so the second save updated the header
        // instead of inserting one.
        QCOMPARE(giaTri("SELECT COUNT(*) FROM PHK_DN_THONG_THUONG").toInt(), 2);
        QCOMPARE(giaTri("SELECT COUNT(*) FROM PHK_DN_THONG_THUONG_CHI_TIET WHERE PHKDNTTID = ?", {key}).toInt(), 3);
        QCOMPARE(giaTri("SELECT DATE(NGAY_LAP) FROM PHK_DN_THONG_THUONG WHERE PHKDNTTID = ?", {key}).toDate(),
                 QDate(2017, 8, 1));
    }

    // Enter in the date field does not close the request (picked lines
    // would be lost).
    void enterKeepsDialog()
    {
        NoticeRecorder boxes;
        DV_DeNghiTT dlg{QString()};
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QApplication::setActiveWindow(&dlg);
        auto *ngay = con<QDateEdit>(&dlg, "dateEdit");
        ngay->setFocus();
        QTest::keyClick(ngay, Qt::Key_Return);
        QVERIFY(dlg.isVisible());
        // result() 0 is QDialog::Rejected, so Return did not accept the dialog either.
        QCOMPARE(dlg.result(), 0);
    }

    // Reopening shows number, date and lines; saving unchanged keeps them.
    void reopen()
    {
        QVERIFY(themPhieuThuong().isEmpty());
        NoticeRecorder boxes;
        DV_DeNghiTT dlg{kTT};
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(con<QLineEdit>(&dlg, "lineEdit")->text(), QStringLiteral("DNTT17070002"));
        QCOMPARE(con<QDateEdit>(&dlg, "dateEdit")->date(), QDate(2017, 7, 9));
        QCOMPARE(con<QPushButton>(&dlg, "pushButtonUpdate")->text(), QStringLiteral("Cập nhật"));
        // The VT3 line stored under another key is not loaded.
        QStringList vtpt = cot(dong(dlg), 1);
        vtpt.sort();
        QCOMPARE(vtpt, (QStringList{"VT1", "VT2"}));
        // VT1 from yet another order is dropped because the request already has VT1.
        nhan(dlg, "VT1", "PB17070009", 1, 0, "Lọc dầu", "Cái");
        QCOMPARE(dong(dlg)->rowCount(), 2);
        luu(dlg);
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(giaTri("SELECT COUNT(*) FROM PHK_DN_THONG_THUONG").toInt(), 1);
        // Saving keeps the stored LY_DO and the original date.
        QCOMPARE(giaTri("SELECT LY_DO FROM PHK_DN_THONG_THUONG").toString(), QStringLiteral("giữ nguyên"));
        QCOMPARE(giaTri("SELECT DATE(NGAY_LAP) FROM PHK_DN_THONG_THUONG").toDate(), QDate(2017, 7, 9));
    }

    // A key that loads nothing: reported, and nothing can be saved.
    void missingKey()
    {
        NoticeRecorder boxes;
        DV_DeNghiTT dlg{QStringLiteral("khong-co")};
        QCOMPARE(boxes.count(), 1);
        // The title ends with a space.
        QCOMPARE(boxes.lastTitle(), QStringLiteral("Lỗi không load được dữ liệu "));
        QCOMPARE(boxes.lastText(), QStringLiteral("Không tải được phiếu đề nghị thông thường khong-co: không có trong "
                                                  "cơ sở dữ liệu (có thể đã bị xóa)."));
        QCOMPARE(con<QPushButton>(&dlg, "pushButtonUpdate")->text(), QStringLiteral("Cập nhật"));
        // The button is disabled, but the save slot is called directly below; it still writes
        // nothing and opens no second box.
        QVERIFY(!con<QPushButton>(&dlg, "pushButtonUpdate")->isEnabled());
        nhan(dlg, "VT1", "SC17070001", 3, 5, "Lọc dầu", "Cái");
        luu(dlg);
        QCOMPARE(giaTri("SELECT COUNT(*) FROM PHK_DN_THONG_THUONG").toInt(), 0);
        QCOMPARE(giaTri("SELECT COUNT(*) FROM PHK_DN_THONG_THUONG_CHI_TIET").toInt(), 0);
        QCOMPARE(boxes.count(), 1);
    }

    // "Phụ tùng cần mua" runs the picker; the lines sent there arrive.
    void pickerFromDialog()
    {
        QVERIFY(PickerData::datDonHang().isEmpty());
        NoticeRecorder boxes;
        DialogCloser closer;
        // The handler runs on the picker once the dialog opens: it chooses sc1, double-clicks all
        // three of its lines and accepts.
        closer.handlers << [](QDialog *d) {
            auto *chon = qobject_cast<DV_ChonPhieuDeNghiTT *>(d);
            QVERIFY(chon);
            auto *phieu = chon->findChild<QTableView *>(QStringLiteral("tableViewDsPhieu"));
            const int row = cot(phieu->model(), 0).indexOf(QStringLiteral("sc1"));
            QMetaObject::invokeMethod(chon, "on_tableViewDsPhieu_doubleClicked",
                                      Q_ARG(QModelIndex, phieu->model()->index(row, 1)));
            auto *vtpt = chon->findChild<QTableView *>(QStringLiteral("tableViewDsVtptTrongPhieu"));
            for (int r = 0; r < vtpt->model()->rowCount(); ++r)
                QMetaObject::invokeMethod(chon, "on_tableViewDsVtptTrongPhieu_doubleClicked",
                                          Q_ARG(QModelIndex, vtpt->model()->index(r, 0)));
            chon->accept();
        };
        DV_DeNghiTT dlg{QString()};
        con<QPushButton>(&dlg, "pushButton")->click();
        // Exactly one dialog was opened, and it was the picker.
        QCOMPARE(closer.dialogs, QStringList{"DV_ChonPhieuDeNghiTT"});
        QStringList vtpt = cot(dong(dlg), 1);
        vtpt.sort();
        // Of sc1's lines, only one VT2 arrives, because one line per part is kept.
        QCOMPARE(vtpt, (QStringList{"VT1", "VT2"}));
        QCOMPARE(cot(dong(dlg), 2), (QStringList{"SC17070001", "SC17070001"}));
        QCOMPARE(boxes.count(), 0);
    }

    // "In" previews the request's template with its key (also before the
    // first save); the template shows the stored request.
    void print()
    {
        QVERIFY(themPhieuThuong().isEmpty());
        NoticeRecorder boxes;
        {
            // The recorder holds the report calls made while it lives; the scope closes it before
            // the real engine below.
            LimeReport::ReportRecorder rec;
            DV_DeNghiTT moi{QString()};
            con<QPushButton>(&moi, "pushButtonIn")->click();
            DV_DeNghiTT dlg{kTT};
            con<QPushButton>(&dlg, "pushButtonIn")->click();
            QCOMPARE(rec.calls().size(), 2);
            // An unsaved request prints with its generated key.
            QCOMPARE(rec.calls().at(0).variables.value("maphieuuuid").toString(), moi.phieu()->PHKDNTTID->toString());
            QCOMPARE(rec.calls().at(1).templateName(), QStringLiteral("dv_de_nghi_thong_thuong.lrxml"));
            QCOMPARE(rec.calls().at(1).variables, (QVariantMap{{QStringLiteral("maphieuuuid"), kTT}}));
        }
        LimeReport::ReportEngine report;
        QVERIFY2(report.loadFromFile(QStringLiteral(REPORTS_DIR "/dv_de_nghi_thong_thuong.lrxml"), false),
                 qPrintable(report.lastError()));
        report.dataManager()->setReportVariable(QStringLiteral("maphieuuuid"), kTT);
        const QString text = report.renderedText();
        QVERIFY2(report.lastError().isEmpty(), qPrintable(report.lastError()));
        // The rendered text holds the number, the date as dd/MM/yyyy, both lines, both source
        // numbers and the company name from THAM_SO in capitals.
        for (const char *c : {"DNTT17070002", "09/07/2017", "Lọc dầu", "Dầu máy", "SC17070001", "PB17070001",
                                 "CÔNG TY TORVO"})
            QVERIFY2(text.contains(QString::fromUtf8(c)), qPrintable(QString::fromUtf8(c) + QStringLiteral(" missing in ") + text));
        // The VT3 line under the other key must not appear.
        QVERIFY(!text.contains(QStringLiteral("Má phanh")));
        QTemporaryDir dir;
        // The PDF goes to a temporary directory unless REQUEST_PDF_DIR is set; in that case it is
        // kept there as thong_thuong.pdf.
        const QString pdf = qEnvironmentVariableIsEmpty("REQUEST_PDF_DIR")
                                ? dir.filePath(QStringLiteral("x.pdf"))
                                : qEnvironmentVariable("REQUEST_PDF_DIR") + QStringLiteral("/thong_thuong.pdf");
        QVERIFY2(report.printToPDF(pdf), qPrintable(report.lastError()));
        QVERIFY(QFileInfo(pdf).size() > 0);
    }
};

// QTEST_MAIN creates the application object the widgets need and runs every private slot as a
// test.
QTEST_MAIN(TestOrdinaryRequest)
#include "tst_ordinary_request.moc"
