/*
 * Stands in for the service main window and, once the login hands it the user, plays one scripted
 * round per command word. Each round is a method that opens the real service dialogs, types into
 * their fields and tables, clicks their buttons, and grabs PNG screenshots into the folder given
 * as the first extra argument (m_thamSo). Rounds install a Notifier handler so message boxes are
 * logged and answered without a person. Windows that open their own modal loop are grabbed through
 * chupCuaSoModal, armed before the click that opens them. Every round except moPhieu ends by
 * queuing QCoreApplication::quit.
 */
#include "repairlauncherwindow.h"

#include "dv_hosobaogia.h"
#include "dv_hosochohoadon.h"
#include "dv_hosodenghidutru.h"
#include "dv_hosodexuathoahong.h"
#include "dv_hosonhapkho.h"
#include "dv_hosophieudahoantat.h"
#include "dv_hosovtpt.h"
#include "dv_hosoxesuachua.h"
#include "dv_hosoxuatkho.h"
#include "dv_phieudxhoahong.h"
#include "dv_vtpt.h"
#include "dv_xesuachua.h"
#include "dv_phieusc.h"
#include "dv_xuathoadonchophieu.h"
#include "dv_phieubanvt.h"
#include "dv_phieuxuat.h"
#include "dv_xuattamnokhach.h"
#include "dqwhere.h"
#include "phieubaogia.h"
#include "notifier.h"
#include "loginstate.h"
#include "lrreportengine.h"
#include "thamso.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QMessageBox>
#include <QDebug>
#include <QDir>
#include <QKeyEvent>
#include <QListView>
#include <QSqlTableModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

namespace {

// Looks a child up by objectName and type; gives null when none matches, and the scripts use the
// result directly, so every name passed must exist in the dialog's form.
template <class W>
W *con(QWidget *w, const char *name)
{
    return w->findChild<W *>(QString::fromLatin1(name));
}

// Return typed into a field, as the keyboard gives it.
void goReturn(QWidget *w)
{
    // Press and release are both sent, as a real key gives them.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers at once, so the field's Return handling (for example a lookup by the
    // typed plate or number) has finished when goReturn returns.
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

} // namespace

// Only a titled window with a placeholder label; all the work starts in capnhatPhanQuyen.
RepairLauncherWindow::RepairLauncherWindow(const QString &viec, const QStringList &thamSo, QWidget *parent)
    : QMainWindow(parent)
    , m_viec(viec)
    , m_thamSo(thamSo)
{
    setWindowTitle(QStringLiteral("Torvo - Dịch vụ (thử): ") + viec);
    setCentralWidget(new QLabel(QStringLiteral("Cửa sổ thử của bàn dịch vụ"), this));
}

// Called by the login once the user is in.
void RepairLauncherWindow::capnhatPhanQuyen(QString userName)
{
    // The global thamSo may not exist yet, hence the check; the current store "1" is what the
    // dialogs below read.
    qDebug() << "repair_launcher: dang nhap" << userName;
    // As the service main window does when it opens.
    if (thamSo)
        thamSo->khoHienTai = QStringLiteral("1");
    // Each round is deferred by a zero timer so this slot returns to the login first and the round
    // runs from the event loop. Any word not listed, "phieusc" included, falls through to moPhieu.
    if (m_viec == QLatin1String("kichban"))
        QTimer::singleShot(0, this, &RepairLauncherWindow::kichBan);
    else if (m_viec == QLatin1String("hoso"))
        QTimer::singleShot(0, this, &RepairLauncherWindow::hoSo);
    else if (m_viec == QLatin1String("hoantat"))
        QTimer::singleShot(0, this, &RepairLauncherWindow::hoanTat);
    else if (m_viec == QLatin1String("banvt"))
        QTimer::singleShot(0, this, &RepairLauncherWindow::kichBanBanVT);
    else if (m_viec == QLatin1String("kho"))
        QTimer::singleShot(0, this, &RepairLauncherWindow::kichBanKho);
    else if (m_viec == QLatin1String("haicua"))
        QTimer::singleShot(0, this, &RepairLauncherWindow::haiCuaSo);
    else
        QTimer::singleShot(0, this, &RepairLauncherWindow::moPhieu);
}

// value(0) is the KEY argument, or an empty string when none was given, which opens a new order.
void RepairLauncherWindow::moPhieu()
{
    // The dialog is deleted when the user closes it.
    auto *dlg = new DV_PhieuSC(m_thamSo.value(0), this);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->show();
}

// processEvents lets pending layout and paint finish, so the grab shows the state the script just
// set. A failed save is not reported.
void RepairLauncherWindow::chup(QWidget *dlg, const QString &ten)
{
    QApplication::processEvents();
    // Files go into OUTDIR with ".png" appended, e.g. "1_moi" becomes OUTDIR/1_moi.png.
    const QString path = QDir(m_thamSo.value(0)).filePath(ten + QStringLiteral(".png"));
    dlg->grab().save(path);
    qInfo() << "repair_launcher: anh" << path;
}

void RepairLauncherWindow::kichBan()
{
    // mkpath also creates missing parent folders and succeeds when the folder is already there.
    QDir().mkpath(m_thamSo.value(0));
    // Every box is written out and answered as its default button would be.
    Notifier::setHandler([](QWidget *, const Notifier::Notice &n) {
        qWarning() << "repair_launcher: hop" << n.title << n.text;
        // Boxes with their own buttons get 0 back, plain boxes QMessageBox::Ok.
        return n.customButtons.isEmpty() ? int(QMessageBox::Ok) : 0;
    });

    auto *dlg = new DV_PhieuSC(QString(), this);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->show();
    chup(dlg, QStringLiteral("1_moi"));

    // The plate is followed by Return so the dialog looks the vehicle up, as it does for a typist.
    auto *bienSo = con<QLineEdit>(dlg, "lineEditBienSoXe");
    bienSo->setText(QStringLiteral("29C-123.45"));
    goReturn(bienSo);
    con<QComboBox>(dlg, "comboBoxLoaiCv")->setCurrentIndex(0);
    con<QSpinBox>(dlg, "spinBoxSoKmCu")->setValue(90150);
    con<QSpinBox>(dlg, "spinBoxSoKmHt")->setValue(95200);
    con<QTextEdit>(dlg, "textEditYeuCauKH")->setPlainText(QStringLiteral("Bảo dưỡng 95.000 km, sơn lại cửa cabin"));

    // One line per tab, the cells written as the cell editors write them.
    struct Dong
    {
        // Object name of the tool button that adds a line on that tab.
        const char *nut;
        // Object name of the table view that shows the tab's lines.
        const char *bang;
        // Column and value pairs written into the new line. For example, the first entry puts
        // "SC01" in column 2 and "VT0001" in column 3.
        QList<QPair<int, QVariant>> o;
    };
    // Entry t belongs to tab t, so the list order must follow the tab order.
    const QList<Dong> dong{
        {"toolButtonInsert", "tableViewVTPTGC", {{2, "SC01"}, {3, "VT0001"}}},
        {"toolButtonThemCongLd", "tableViewCld", {{2, "SC01"}, {3, "CLD002"}, {9, "TO01"}}},
        {"toolButtonThemCldDong", "tableViewCldDong", {{2, "SC01"}, {3, "TO02"}, {4, "DS002"}}},
        {"toolButtonThemVtd", "tableViewVtDong", {{3, "VT0002"}}},
        {"toolButtonThemCldSon", "tableViewCldSon", {{2, "SC01"}, {3, "TO02"}, {4, "DS001"}}},
        {"toolButtonThemVts", "tableViewVts", {{3, "VT0001"}}},
    };
    // Selects tab t before its button is clicked.
    auto *tabs = con<QTabWidget>(dlg, "tabWidget");
    for (int t = 0; t < dong.size(); ++t) {
        tabs->setCurrentIndex(t);
        con<QToolButton>(dlg, dong[t].nut)->click();
        QAbstractItemModel *m = con<QTableView>(dlg, dong[t].bang)->model();
        // The button is taken to append its line at the end, so the last row is the one just
        // added.
        const int row = m->rowCount() - 1;
        for (const auto &o : dong[t].o)
            if (!m->setData(m->index(row, o.first), o.second, Qt::EditRole))
                qWarning() << "repair_launcher: khong ghi duoc o" << dong[t].bang << o.first;
    }
    // Back to the first tab for the screenshot before saving.
    tabs->setCurrentIndex(0);
    chup(dlg, QStringLiteral("2_truoc_khi_luu"));
    // Saving happens between the before and after screenshots.
    con<QPushButton>(dlg, "pushButtonUpdate")->click();
    // Six tabs, one per entry of dong.
    for (int t = 0; t < 6; ++t) {
        tabs->setCurrentIndex(t);
        chup(dlg, QStringLiteral("3_da_luu_tab%1").arg(t + 1));
    }

    // Default database connection. It reads the order's number from its key, since the reopen
    // below goes by number.
    QSqlQuery q;
    q.prepare(QStringLiteral("SELECT SOPHIEUID FROM PHIEU_SUA_CHUA WHERE PHIEUSUACHUAID = ?"));
    q.addBindValue(dlg->maPhieu());
    // Empty if the query fails or finds no row.
    const QString so = q.exec() && q.next() ? q.value(0).toString() : QString();
    qInfo() << "repair_launcher: so phieu" << so;
    dlg->close();

    // A new dialog loads the order by its typed number, so the screenshots show what was stored
    // rather than what was typed.
    auto *lai = new DV_PhieuSC(QString(), this);
    lai->setAttribute(Qt::WA_DeleteOnClose);
    lai->show();
    auto *soPhieu = con<QLineEdit>(lai, "lineEditSoPhieu");
    soPhieu->setText(so);
    goReturn(soPhieu);
    auto *tabsLai = con<QTabWidget>(lai, "tabWidget");
    for (int t = 0; t < 6; ++t) {
        tabsLai->setCurrentIndex(t);
        chup(lai, QStringLiteral("4_mo_lai_tab%1").arg(t + 1));
    }
    lai->close();
    // Quit is queued so the closes just made are processed first.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

// Both windows read the same order before either saves, so the second holds the figures from
// before the first window's save.
void RepairLauncherWindow::haiCuaSo()
{
    QDir().mkpath(m_thamSo.value(0));
    const QString khoa = QStringLiteral("3b0e6c1a-8d2f-4a61-9b7e-1c2d3e4f5a11");
    auto *dau = new DV_PhieuSC(khoa, this);
    auto *sau = new DV_PhieuSC(khoa, this);
    for (DV_PhieuSC *dlg : {dau, sau}) {
        dlg->setAttribute(Qt::WA_DeleteOnClose);
        dlg->show();
        con<QTabWidget>(dlg, "tabWidget")->setCurrentIndex(0);
    }
    // Writes a quantity into row 0, column 6 of the parts table.
    const auto soLuong = [](DV_PhieuSC *dlg, int giaTri) {
        QAbstractItemModel *m = con<QTableView>(dlg, "tableViewVTPTGC")->model();
        if (!m->setData(m->index(0, 6), giaTri, Qt::EditRole))
            qWarning() << "repair_launcher: khong ghi duoc so luong";
    };
    soLuong(dau, 3);
    // The first window saves 3 while the second still shows the old value.
    con<QPushButton>(dau, "pushButtonUpdate")->click();
    chup(dau, QStringLiteral("h1_cua_so_dau_da_luu"));
    // The second window has 5 typed in, but its data was read before the first save.
    soLuong(sau, 5);
    // Armed before the click because the refusal box runs its own loop and the click returns only
    // once the box is closed.
    chupCuaSoModal(QStringLiteral("h2_cua_so_sau_bi_tu_choi"));
    con<QPushButton>(sau, "pushButtonUpdate")->click();
    // Shows that the refused window still holds the 5 that was typed.
    chup(sau, QStringLiteral("h3_cua_so_sau_giu_so_da_nhap"));
    dau->close();
    // Closing the refused window asks before what was typed goes: the
    // question is shown, then the edits given up.
    QTimer::singleShot(800, this, [this] {
        // Null when no modal widget is up or it is not a message box; then only a warning is
        // logged.
        auto *hoi = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!hoi) {
            qWarning() << "repair_launcher: khong co cau hoi khi dong";
            return;
        }
        chup(hoi, QStringLiteral("h4_dong_hoi_truoc_khi_bo"));
        for (QAbstractButton *nut : hoi->buttons()) {
            if (nut->text() == QStringLiteral("Bỏ thay đổi"))
                nut->click();
        }
    });
    // The refused window is closed last.
    sau->close();
    // Queued so it runs once the nested question loop has ended.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

// Grabs the next modal window (list, preview) once it is up, then closes it.
void RepairLauncherWindow::chupCuaSoModal(const QString &ten)
{
    // The 800 ms delay gives the window time to show before it is grabbed, sized and closed. If
    // nothing modal is up by then, only a warning is logged.
    QTimer::singleShot(800, this, [this, ten] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w) {
            qWarning() << "repair_launcher: khong co cua so" << ten;
            return;
        }
        qInfo() << "repair_launcher: cua so" << w->windowTitle() << w->size();
        chup(w, ten);
        w->close();
    });
}

// Loads the demo order and runs its completion path, then the invoice and proposal dialogs.
void RepairLauncherWindow::hoanTat()
{
    QDir().mkpath(m_thamSo.value(0));
    Notifier::setHandler([](QWidget *, const Notifier::Notice &n) {
        qWarning() << "repair_launcher: hop" << n.title << n.text;
        // Boxes with their own buttons get 1 back here, where kichBan returns 0.
        return n.customButtons.isEmpty() ? int(QMessageBox::Ok) : 1;
    });
    // The first demo order in progress leaves its oil filter unissued.
    auto *dlg = new DV_PhieuSC(QStringLiteral("3b0e6c1a-8d2f-4a61-9b7e-1c2d3e4f5a11"), this);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->show();
    // The commission box is ticked before the first screenshot.
    con<QCheckBox>(dlg, "checkBoxCoChihoaHong")->setChecked(true);
    chup(dlg, QStringLiteral("5_hoa_hong"));
    // Armed before pushButtonHoanTat, which opens the list of items not yet issued.
    chupCuaSoModal(QStringLiteral("6_chua_xuat"));
    con<QPushButton>(dlg, "pushButtonHoanTat")->click();
    // The preview actions hang in the menu of pushButtonXem; without a menu there are no previews.
    QMenu *menu = con<QPushButton>(dlg, "pushButtonXem")->menu();
    const QList<QAction *> in = menu ? menu->actions() : QList<QAction *>();
    // At most four actions. Each preview gets its own timer, armed just before its action opens
    // it.
    for (int i = 0; i < in.size() && i < 4; ++i) {
        chupCuaSoModal(QStringLiteral("7_in_%1").arg(i + 1));
        in[i]->trigger();
    }
    // The two long documents also as PDF, page by page.
    for (const QString &mau : {QStringLiteral("dv_bang_du_toan_sua_chua"), QStringLiteral("dv_phieu_sc_quyet_toan")}) {
        // The template is loaded from reports/ beside the executable and gets the order key as
        // "maphieuuuid".
        LimeReport::ReportEngine report;
        report.loadFromFile(QCoreApplication::applicationDirPath() + QStringLiteral("/reports/") + mau +
                                QStringLiteral(".lrxml"),
                            false);
        report.dataManager()->setReportVariable(QStringLiteral("maphieuuuid"), dlg->maPhieu());
        // Each PDF is named after its template in OUTDIR, e.g. dv_phieu_sc_quyet_toan.pdf. A
        // failure is only logged with lastError.
        if (!report.printToPDF(QDir(m_thamSo.value(0)).filePath(mau + QStringLiteral(".pdf"))))
            qWarning() << "repair_launcher: pdf" << report.lastError();
    }
    // The order dialog is closed before the invoice dialog opens.
    dlg->close();

    auto *hd = new DV_XuatHoaDonChoPhieu(QStringLiteral("3b0e6c1a-8d2f-4a61-9b7e-1c2d3e4f5a01"), true, this);
    hd->setAttribute(Qt::WA_DeleteOnClose);
    hd->show();
    chup(hd, QStringLiteral("8_hoa_don"));
    hd->close();
    // A new proposal, since the key is empty.
    auto *dx = new DV_PhieuDXHoaHong(QString(), 0, this);
    dx->setAttribute(Qt::WA_DeleteOnClose);
    dx->show();
    chup(dx, QStringLiteral("9_de_xuat_hh"));
    dx->close();
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

// Opens each register and record dialog, grabs it, and deletes it.
void RepairLauncherWindow::hoSo()
{
    // Boxes are answered as in hoanTat.
    QDir().mkpath(m_thamSo.value(0));
    Notifier::setHandler([](QWidget *, const Notifier::Notice &n) {
        qWarning() << "repair_launcher: hop" << n.title << n.text;
        return n.customButtons.isEmpty() ? int(QMessageBox::Ok) : 1;
    });
    // Resizes, shows, grabs, then deletes. These widgets have no parent, so the delete is what
    // frees them. Default size is 1100 by 420.
    const auto mo = [this](QWidget *w, const QString &ten, int rong = 1100, int cao = 420) {
        w->resize(rong, cao);
        w->show();
        chup(w, ten);
        delete w;
    };
    {
        // The quotation register is searched for "29C" before the grab.
        auto *bg = new DV_HoSoBaoGia;
        bg->resize(1100, 420);
        bg->show();
        bg->findChild<QLineEdit *>(QStringLiteral("lineEdit"))->setText(QStringLiteral("29C"));
        // Calls the Return handler directly rather than sending a key.
        bg->on_lineEdit_returnPressed();
        mo(bg, QStringLiteral("h1_bao_gia_tim_29C"));
    }
    mo(new DV_HoSoChoHoaDon, QStringLiteral("h2_cho_hoa_don"), 1100, 500);
    mo(new DV_HoSoPhieuDaHoanTat, QStringLiteral("h3_da_hoan_tat"), 1100, 500);
    mo(new DV_HoSoNhapKho, QStringLiteral("h4_nhap_kho"));
    mo(new DV_HoSoXuatKho, QStringLiteral("h5_xuat_kho"));
    mo(new DV_HoSoDeNghiDuTru, QStringLiteral("h6_de_nghi_du_tru"));
    mo(new DV_HoSoDeXuatHoaHong, QStringLiteral("h7_de_xuat_hoa_hong"));
    mo(new DV_HoSoXeSuaChua, QStringLiteral("h8_xe_sua_chua"));
    // Opens the vehicle record for the plate typed in kichBan.
    mo(new DV_XeSuaChua(QStringLiteral("29C-123.45")), QStringLiteral("h9_xe_29C"), 798, 634);
    {
        // The parts register gets a double-click on its first list row before the grab.
        auto *vt = new DV_HoSoVtpt;
        vt->resize(1000, 420);
        vt->show();
        auto *list = vt->findChild<QListView *>(QStringLiteral("listView"));
        // Row 0, column 2 of the list model; the list must have at least one row.
        vt->on_listView_doubleClicked(list->model()->index(0, 2));
        mo(vt, QStringLiteral("h10_vtpt_nhom"), 1000, 420);
    }
    // Opens the part record "VT0001" at 600 by 301.
    mo(new DV_Vtpt(QStringLiteral("VT0001")), QStringLiteral("h11_vtpt_VT0001"), 600, 301);
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

// The parts sale first, then the first quotation made into an order and into a sale.
void RepairLauncherWindow::kichBanBanVT()
{
    QDir().mkpath(m_thamSo.value(0));
    Notifier::setHandler([](QWidget *, const Notifier::Notice &n) {
        qWarning() << "repair_launcher: hop" << n.title << n.text;
        return n.customButtons.isEmpty() ? int(QMessageBox::Ok) : 0;
    });
    auto *dlg = new DV_PhieuBanVT(QString(), this);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->show();
    auto *bienSo = con<QLineEdit>(dlg, "lineEditBienSoXe");
    bienSo->setText(QStringLiteral("29C-123.45"));
    goReturn(bienSo);
    QAbstractItemModel *m = con<QTableView>(dlg, "tableViewVTPTGC")->model();
    // Part code and quantity. The quantity goes into column 4 and the code into column 1 of the
    // row just added, e.g. VT0002 gets 8.
    const QList<QPair<QString, int>> dong{{"VT0001", 2}, {"VT0002", 8}, {"VT0004", 1}};
    for (const auto &d : dong) {
        con<QToolButton>(dlg, "toolButtonInsert")->click();
        const int row = m->rowCount() - 1;
        // Only the code write is checked.
        m->setData(m->index(row, 4), d.second);
        if (!m->setData(m->index(row, 1), d.first))
            qWarning() << "repair_launcher: khong ghi duoc" << d.first;
    }
    // The commission is ticked before saving.
    con<QCheckBox>(dlg, "checkBoxCoChihoaHong")->setChecked(true);
    chup(dlg, QStringLiteral("b1_ban_vt_truoc_khi_luu"));
    // Saving sits between the two screenshots.
    con<QPushButton>(dlg, "pushButtonUpdate")->click();
    chup(dlg, QStringLiteral("b2_ban_vt_da_luu"));
    dlg->close();

    PhieuBaoGia bg;
    // Takes the quotation with the lowest number. The key is empty when the table has no rows, and
    // then load is expected to fail.
    QSqlQuery q(QStringLiteral("SELECT PHIEUBAOGIAID FROM PHIEU_BAO_GIA ORDER BY SOPHIEUID LIMIT 1"));
    const QString khoa = q.next() ? q.value(0).toString() : QString();
    if (bg.load(DQWhere(QStringLiteral("PHIEUBAOGIAID"), QStringLiteral("="), khoa))) {
        // The filter is set before the quotation is handed to both dialogs.
        bg.locTheoPhieu(true);
        // Builds a repair order from the quotation, saves it, and grabs all six tabs.
        auto *sc = new DV_PhieuSC(&bg, this);
        sc->setAttribute(Qt::WA_DeleteOnClose);
        sc->show();
        con<QPushButton>(sc, "pushButtonUpdate")->click();
        auto *tabs = con<QTabWidget>(sc, "tabWidget");
        for (int t = 0; t < 6; ++t) {
            tabs->setCurrentIndex(t);
            chup(sc, QStringLiteral("b3_sc_tu_bao_gia_tab%1").arg(t + 1));
        }
        sc->close();
        // The same quotation then becomes a parts sale.
        auto *ban = new DV_PhieuBanVT(&bg, this);
        ban->setAttribute(Qt::WA_DeleteOnClose);
        ban->show();
        con<QPushButton>(ban, "pushButtonUpdate")->click();
        chup(ban, QStringLiteral("b4_ban_vt_tu_bao_gia"));
        ban->close();
    } else {
        qWarning() << "repair_launcher: khong co phieu bao gia demo";
    }
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

// Runs the customer credit dialog, then a stock issue taking that order over.
void RepairLauncherWindow::kichBanKho()
{
    QDir().mkpath(m_thamSo.value(0));
    Notifier::setHandler([](QWidget *, const Notifier::Notice &n) {
        qWarning() << "repair_launcher: hop" << n.title << n.text;
        return n.customButtons.isEmpty() ? int(QMessageBox::Ok) : 0;
    });
    auto *tam = new DV_XuatTamNoKhach(QString(), this);
    tam->setAttribute(Qt::WA_DeleteOnClose);
    tam->resize(1000, 560);
    tam->show();
    // An order number and Return load the order into the credit dialog.
    auto *so = con<QLineEdit>(tam, "lineEditMaPhieu");
    so->setText(QStringLiteral("SC17070002"));
    goReturn(so);
    // The oil filter provisionally issued, the way a click on the cell does.
    QMetaObject::invokeMethod(tam, "nhanDuLieuTuCheckBox", Q_ARG(int, 0), Q_ARG(int, 5));
    chup(tam, QStringLiteral("k1_tam_no_khach_sc"));
    // The same field is then loaded with a parts-sale number.
    so->setText(QStringLiteral("PB17070001"));
    goReturn(so);
    chup(tam, QStringLiteral("k2_tam_no_khach_pb"));
    tam->close();

    auto *xuat = new DV_PhieuXuat(QString(), this);
    xuat->setAttribute(Qt::WA_DeleteOnClose);
    xuat->resize(1000, 560);
    xuat->show();
    // Index 0 picks the first store in the list.
    con<QComboBox>(xuat, "comboBoxKho")->setCurrentIndex(0);
    // The operation as a new issue starts: an issue operation of its own.
    auto *ds = con<QComboBox>(xuat, "comboBoxDsPhieuDeNghi");
    // findText gives -1 when the number is not listed, which leaves no request chosen.
    ds->setCurrentIndex(ds->findText(QStringLiteral("SC17070002")));
    chup(xuat, QStringLiteral("k3_phieu_xuat_truoc_khi_luu"));
    // Saving sits between the two screenshots.
    con<QPushButton>(xuat, "pushButtonUpdate")->click();
    chup(xuat, QStringLiteral("k4_phieu_xuat_da_luu"));
    xuat->close();
    // Quit is queued after the last close.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}
