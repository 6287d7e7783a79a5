// The payroll window's prints, exports and expenses, and the rice-voucher
// dialog: what each slot hands on for the selected period, the save dialog
// and the warnings of an export that could not be written.
#include "recordfixture.h"
#include "calendarstate.h"
#include "dialogcloser.h"
#include "dialogphieugao.h"
#include "duLieuLuong.h"
#include "formchitieutrongky.h"
#include "formquanlyluong.h"
#include "loginstate.h"
#include "lrreportrecorder.h"
#include "noticerecorder.h"
#include "xlsxdocument.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

using namespace DuLieuLuong;

namespace {

// Accepts the save dialog with the file typed as its name (the dialog's
// folder view loads later and must not change it).
std::function<void(QDialog *)> luuThanh(const QString &tep)
{
    // Handler for DialogCloser. It checks that the dialog is a QFileDialog titled "Save File",
    // types tep into its fileNameEdit and accepts. A failed check returns from the handler before
    // the dialog is accepted.
    return [tep](QDialog *d) {
        auto *fd = qobject_cast<QFileDialog *>(d);
        QVERIFY(fd);
        QCOMPARE(fd->windowTitle(), QStringLiteral("Save File"));
        auto *ten = fd->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(ten);
        ten->setText(tep);
        d->done(QDialog::Accepted);
    };
}

// Searches only menus with exactly two actions whose second text equals menuCua. It returns the
// first action when its text equals ten, or the second when ten equals menuCua. For example,
// ("Export","In") gives the print entry of the "In/Export" menu, and ("Export","Export") gives its
// export entry. It returns nullptr when nothing matches, and callers dereference the result
// without checking.
QAction *hanhDong(QWidget *w, const QString &menuCua, const QString &ten)
{
    // The menus are the window's children; each holds "In" and an export.
    for (QMenu *m : w->findChildren<QMenu *>()) {
        const auto acts = m->actions();
        if (acts.size() == 2 && acts.at(1)->text() == menuCua && acts.at(0)->text() == ten)
            return acts.at(0);
        if (acts.size() == 2 && acts.at(1)->text() == menuCua && ten == menuCua)
            return acts.at(1);
    }
    return nullptr;
}

} // namespace

class TestPayrollActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void buttonsAndMenus();
    void printsTakeThePeriod();
    void printAllSlips();
    void exportsTakeThePeriodAndFile();
    void cancelledSaveWritesNothing();
    void failedSaveIsReported();
    void expensesWindowPerClick();
    void riceVoucherDialog();

private:
    QTemporaryDir m_dir;
};

void TestPayrollActions::initTestCase()
{
    TESTDB_REQUIRE();
    QVERIFY(TestDb::open().isOpen());
    QVERIFY(m_dir.isValid());
    namHienTai = 2024;
}

// Each test starts from three employees in PB00001. Each has a kKy slip marked for rice vouchers
// with DUOC_LANH 5000, plus 2 days in CHAMCONG. The login history holds one user, and the
// permission list grants xemTinhLuong.
void TestPayrollActions::init()
{
    QCOMPARE(xoaBang(), QString());
    QCOMPARE(coBan(), QString());
    lichSuDangNhap({{QStringLiteral("chi"), QStringLiteral("Lê Thị Chi")}});
    QCOMPARE(nhanVien(QStringLiteral("NV00001"), QStringLiteral("An"), QStringLiteral("PB00001")), QString());
    QCOMPARE(nhanVien(QStringLiteral("NV00002"), QStringLiteral("Bình"), QStringLiteral("PB00001")), QString());
    QCOMPARE(nhanVien(QStringLiteral("NV00003"), QStringLiteral("Châu"), QStringLiteral("PB00001")), QString());
    for (const char *nv : {"NV00001", "NV00002", "NV00003"}) {
        QCOMPARE(phieu(QLatin1String(nv), kKy,
                       {{"LUONG_THOI_GIAN", 100}, {"DUOC_LANH", 5000}, {"DUOC_HUONG_PHIEU_GAO", 1},
                        {"LUONG_CO_BAN", 10}}),
                 QString());
        QCOMPARE(chamCong(QLatin1String(nv), kKy, 2), QString());
    }
    kyHienTai = kKy;
    TestFixture::datQuyen({"xemTinhLuong"});
}

void TestPayrollActions::cleanup()
{
    // Drops the permission list after every test so the next window starts without it.
    danhSachQuyen.reset();
}

void TestPayrollActions::buttonsAndMenus()
{
    FormQuanLyLuong f;
    // These buttons must exist, be enabled and be visible.
    for (const char *ten : {"pushButtonChiTieu", "toolButtonImportKK", "pushButtonExportLuong", "pushButtonInPhieuLuong",
                            "pushButton_2", "pushButtonBaoCaoKimChiLuong", "pushButtonTraLuongQuaTK"}) {
        auto *b = f.findChild<QAbstractButton *>(QLatin1String(ten));
        QVERIFY2(b && b->isEnabled() && !b->isHidden(), ten);
    }
    // These must exist and be enabled but hidden; the tests below call their slots directly.
    for (const char *ten : {"toolButton", "pushButtonDSNhanPhieuGao", "pushButton"}) {
        auto *b = f.findChild<QAbstractButton *>(QLatin1String(ten));
        QVERIFY2(b && b->isEnabled() && b->isHidden(), ten);
    }
    QStringList menu;
    for (QMenu *m : f.findChildren<QMenu *>()) {
        QStringList t;
        for (QAction *a : m->actions())
            t << a->text();
        menu << t.join(QLatin1Char('/'));
    }
    // Sorting makes the comparison independent of the order findChildren returns the menus in.
    menu.sort();
    QCOMPARE(menu, (QStringList{"In/Export", "In/Export Excel", "In/Export excel"}));
}

void TestPayrollActions::printsTakeThePeriod()
{
    FormQuanLyLuong f;
    QCOMPARE(f.danhSach()->rowCount(), 3);
    auto *view = f.findChild<QTableView *>(QStringLiteral("tableView"));
    // Selects the second row; nv is that row's employee id, and the confirmation slip below must
    // use it.
    view->setCurrentIndex(f.danhSach()->index(1, 0));
    const QString nv = f.danhSach()->index(1, 0).data().toString();

    LimeReport::ReportRecorder rec;
    NoticeRecorder hop;
    f.findChild<QPushButton *>(QStringLiteral("pushButtonInPhieuLuong"))->click();
    f.findChild<QPushButton *>(QStringLiteral("pushButtonBaoCaoKimChiLuong"))->click();
    f.on_pushButtonDSNhanPhieuGao_clicked();
    hanhDong(&f, QStringLiteral("Export Excel"), QStringLiteral("In"))->trigger();
    hanhDong(&f, QStringLiteral("Export excel"), QStringLiteral("In"))->trigger();
    hanhDong(&f, QStringLiteral("Export"), QStringLiteral("In"))->trigger();
    QStringList mau;
    for (const auto &c : rec.calls()) {
        mau << c.templateName();
        // Every recorded report run must carry the variable kyid equal to kKy.
        QCOMPARE(c.variables.value(QStringLiteral("kyid")), QVariant(kKy));
    }
    // One template per action, in click order: print slip → bc_baohiem, the kiem-chi button →
    // bc_kiem_chi_luong, the rice-voucher slot → bc_danh_sach_phieu_gao, then the "In" entries of
    // the "Export Excel", "Export excel" and "Export" menus → bc_thanh_toan_tien_com,
    // bc_baohiem_chitiet and tra_luong_qua_tai_khoan.
    QCOMPARE(mau, (QStringList{"bc_baohiem.lrxml", "bc_kiem_chi_luong.lrxml", "bc_danh_sach_phieu_gao.lrxml",
                               "bc_thanh_toan_tien_com.lrxml", "bc_baohiem_chitiet.lrxml",
                               "tra_luong_qua_tai_khoan.lrxml"}));

    // The row menu's confirmation slip: the current row's employee.
    rec.clear();
    // Looks the row-menu action up by its text; if several match, the last one found is kept.
    QAction *inPhieu = nullptr;
    for (QAction *a : f.findChildren<QAction *>())
        if (a->text() == QStringLiteral("In phiếu xác nhận"))
            inPhieu = a;
    QVERIFY(inPhieu && inPhieu->isEnabled());
    QStringList nguon;
    // The hook records the NHANVIENID of every row in the report's phieu_luong model at output
    // time and lets the output proceed.
    LimeReport::ReportEngine::setOutputHook([&](LimeReport::ReportEngine &e, LimeReport::ReportEngine::Output) {
        auto *m = qobject_cast<QSqlQueryModel *>(e.dataManager()->model(QStringLiteral("phieu_luong")));
        for (int r = 0; m && r < m->rowCount(); ++r)
            nguon << m->record(r).value(QStringLiteral("NHANVIENID")).toString();
        return true;
    });
    inPhieu->trigger();
    LimeReport::ReportEngine::setOutputHook(nullptr);
    // The slip's data source holds only the selected row's employee, and no notice was raised.
    QCOMPARE(nguon, QStringList{nv});
    QCOMPARE(hop.count(), 0);
}

void TestPayrollActions::printAllSlips()
{
    FormQuanLyLuong f;
    LimeReport::ReportRecorder rec;
    {
        // Cancelled: nothing printed.
        DialogCloser closer;
        // The closer has no handler here. The test expects a single dialog and no report run
        // afterwards.
        f.on_pushButton_clicked();
        QCOMPARE(closer.dialogs.size(), 1);
    }
    QCOMPARE(rec.calls().size(), 0);

    // The second slip's print fails: the third is not printed.
    int n = 0;
    QStringList nguon;
    // Non-print outputs are refused. Each print records the employee of a one-row phieu_luong
    // model, or an empty string otherwise. ++n < 2 lets the first print succeed (n=1) and fails
    // the second (n=2), so a third print would show up as a third entry.
    LimeReport::ReportEngine::setOutputHook([&](LimeReport::ReportEngine &e, LimeReport::ReportEngine::Output o) {
        if (o != LimeReport::ReportEngine::Print)
            return false;
        auto *m = qobject_cast<QSqlQueryModel *>(e.dataManager()->model(QStringLiteral("phieu_luong")));
        nguon << (m && m->rowCount() == 1 ? m->record(0).value(QStringLiteral("NHANVIENID")).toString() : QString());
        return ++n < 2;
    });
    {
        DialogCloser closer;
        closer.handlers << [](QDialog *d) {
            QVERIFY(qobject_cast<QPrintDialog *>(d));
            d->accept();
        };
        f.on_pushButton_clicked();
        // The failed print opens no message box.
        QVERIFY(closer.boxes.isEmpty());
    }
    LimeReport::ReportEngine::setOutputHook(nullptr);
    // Only the first two rows' employees were printed; the third slip was never reached.
    QCOMPARE(nguon, (QStringList{f.danhSach()->index(0, 0).data().toString(), f.danhSach()->index(1, 0).data().toString()}));
}

void TestPayrollActions::exportsTakeThePeriodAndFile()
{
    FormQuanLyLuong f;
    NoticeRecorder hop;
    // One export case: the file name, the action that starts it, a cell address and the text
    // expected in that cell.
    struct Xuat {
        const char *tep;
        std::function<void()> chay;
        const char *o;
        QString mong;
    };
    const QList<Xuat> ds{
        {"luong.xlsx", [&] { f.findChild<QPushButton *>(QStringLiteral("pushButtonExportLuong"))->click(); }, "C7",
         QStringLiteral("An")},
        {"nh.xlsx", [&] { hanhDong(&f, QStringLiteral("Export"), QStringLiteral("Export"))->trigger(); }, "A2",
         QStringLiteral("DANH SÁCH TRẢ LƯƠNG  QUA TÀI KHOẢN Tháng 1/2024")},
        {"bh.xlsx", [&] { hanhDong(&f, QStringLiteral("Export excel"), QStringLiteral("Export excel"))->trigger(); },
         "D1", QStringLiteral("TRÍCH NỘP BẢO HIỂM Tháng 1/2024")},
        {"com.xlsx", [&] { hanhDong(&f, QStringLiteral("Export Excel"), QStringLiteral("Export Excel"))->trigger(); },
         "A2", QStringLiteral("BẢNG THANH TOÁN TIỀN CƠM - Tháng 1/2024")},
    };
    for (const Xuat &x : ds) {
        const QString tep = m_dir.path() + QLatin1Char('/') + QLatin1String(x.tep);
        DialogCloser closer;
        closer.handlers << luuThanh(tep);
        x.chay();
        QCOMPARE(closer.dialogs, QStringList{QStringLiteral("QFileDialog")});
        // isLoadPackage is true only if the file exists and loads as a workbook, which proves the
        // export wrote it to the path typed in the dialog.
        QXlsx::Document doc(tep);
        QVERIFY2(doc.isLoadPackage(), x.tep);
        QCOMPARE(doc.read(QLatin1String(x.o)).toString(), x.mong);
    }
    QCOMPARE(hop.count(), 0);
}

void TestPayrollActions::cancelledSaveWritesNothing()
{
    FormQuanLyLuong f;
    NoticeRecorder hop;
    // Listings of the working directory and the temporary folder taken before the four exports.
    // Both must be unchanged after every dialog is cancelled.
    const QStringList truoc = QDir::current().entryList(QDir::Files | QDir::NoDotAndDotDot);
    const QStringList truocTam = QDir(m_dir.path()).entryList(QDir::Files);
    DialogCloser closer;
    f.on_pushButtonExportLuong_clicked();
    f.exportTraLuongTk();
    f.exportChiTietBaoHiem();
    f.exportExcelPC_triggered();
    // Each of the four slots opened its save dialog, and the closer dismissed each one without a
    // handler.
    QCOMPARE(closer.dialogs.size(), 4);
    QCOMPARE(QDir::current().entryList(QDir::Files | QDir::NoDotAndDotDot), truoc);
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), truocTam);
    QCOMPARE(hop.count(), 0);
}

void TestPayrollActions::failedSaveIsReported()
{
    FormQuanLyLuong f;
    NoticeRecorder hop;
    // A file where a folder should be: the save fails.
    QFile chan(m_dir.path() + QStringLiteral("/tep"));
    QVERIFY(chan.open(QIODevice::WriteOnly));
    chan.close();
    DialogCloser closer;
    closer.handlers << luuThanh(m_dir.path() + QStringLiteral("/tep/x.xlsx"));
    f.exportTraLuongTk();
    QCOMPARE(hop.count(), 1);
    QCOMPARE(hop.lastTitle(), QStringLiteral("Xuất Excel"));
    QVERIFY(hop.lastText().contains(QStringLiteral("/tep/x.xlsx")));
}

void TestPayrollActions::expensesWindowPerClick()
{
    FormQuanLyLuong f;
    // Counts visible top-level FormChiTieuTrongKy windows. Each click must add a new one rather
    // than reuse an open window.
    auto dem = [] {
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            n += dynamic_cast<FormChiTieuTrongKy *>(w) && w->isVisible() ? 1 : 0;
        return n;
    };
    const int truoc = dem();
    f.findChild<QPushButton *>(QStringLiteral("pushButtonChiTieu"))->click();
    f.findChild<QPushButton *>(QStringLiteral("pushButtonChiTieu"))->click();
    QCOMPARE(dem(), truoc + 2);
    // Closes every such window so none stay open for later tests.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (dynamic_cast<FormChiTieuTrongKy *>(w))
            w->close();
}

void TestPayrollActions::riceVoucherDialog()
{
    // NV00003 loses its rice-voucher mark, and NV00001 gets DUOC_LANH 2345678. The dialog should
    // then list NV00001 and NV00002 only.
    QVERIFY(TestDb::exec({"update PHIEU_LUONG set DUOC_HUONG_PHIEU_GAO = 0, DUOC_LANH = 1234567 where NHANVIENID = "
                          "'NV00003'",
                          "update PHIEU_LUONG set DUOC_LANH = 2345678 where NHANVIENID = 'NV00001'"})
                .isEmpty());
    DialogPhieuGao d(kKy);
    QCOMPARE(d.windowTitle(), QStringLiteral("Dialog"));
    QCOMPARE(d.size(), QSize(539, 297));
    QCOMPARE(d.danhSach()->rowCount(), 2);
    QCOMPARE(d.danhSach()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Giá trị phiếu gạo"));
    QStringList dong;
    // Each row becomes "id|column 2|column 3". Sorting removes any dependence on the dialog's row
    // order, giving "NV00001|2,345,678|300,000", where 300,000 comes from THAM_SO.
    for (int r = 0; r < 2; ++r)
        dong << d.danhSach()->index(r, 0).data().toString() + QLatin1Char('|') + d.danhSach()->index(r, 2).data().toString()
                    + QLatin1Char('|') + d.danhSach()->index(r, 3).data().toString();
    dong.sort();
    QCOMPARE(dong, (QStringList{"NV00001|2,345,678|300,000", "NV00002|5,000|300,000"}));

    const QString tep = m_dir.path() + QStringLiteral("/phieugao.xlsx");
    {
        DialogCloser closer;
        closer.handlers << luuThanh(tep);
        d.findChild<QPushButton *>(QStringLiteral("pushButtonExportPGExportPG"))->click();
    }
    QXlsx::Document doc(tep);
    QCOMPARE(doc.read(QStringLiteral("A2")).toString(), QStringLiteral("DANH SÁCH CBNV CẤP PHIẾU GẠO - Tháng 1/2024"));
    QCOMPARE(doc.read(7, 1).toString(), QStringLiteral("Tổng Phòng Hành chính"));

    // A period without a KY row: no save dialog.
    DialogPhieuGao khong(66);
    QCOMPARE(khong.danhSach()->rowCount(), 0);
    DialogCloser closer;
    khong.on_pushButtonExportPGExportPG_clicked();
    QCOMPARE(closer.dialogs.size(), 0);
}

QTEST_MAIN(TestPayrollActions)
#include "tst_payroll_actions.moc"
