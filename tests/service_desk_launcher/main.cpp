// Service desk launcher: opens the database from "connect.conf" (working
// directory) like the program, runs the real login dialog and shows the
// service main window once a user has logged in, wired as app/main.cpp wires
// the sales desk.
//
// With DESK_SHOTS naming a folder it logs in by itself as DESK_USER (admin by
// default; the demo password equals the name), then grabs the main window,
// each menu, the windows the desk opens and quits.
#include "dichvumain.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include "../support/clickable.h"
#include "../support/launcherlogin.h"

namespace {

void cho(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void chupManHinh(const QString &dir, const QString &name)
{
    cho(300);
    QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

// Triggers the action and grabs the screen; a modal dialog it runs is
// grabbed and closed, and a window of its own is closed after the grab. An
// action the user could not click (disabled, in a disabled menu, or in no
// menu, panel or button) is left out, as the user meets it.
void moVaChup(DichVuMain *w, const QString &action, const QString &dir, const QString &name)
{
    QAction *a = w->findChild<QAction *>(action);
    if (!a) {
        qWarning("service_desk_launcher: khong co hanh dong %s", qPrintable(action));
        return;
    }
    const Launcher::Reach reach = Launcher::whyNotClickable(a);
    if (reach != Launcher::Clickable) {
        qWarning("service_desk_launcher: %s %s, bo qua", qPrintable(action), Launcher::reachText(reach));
        return;
    }
    QTimer::singleShot(1000, w, [dir, name] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            d->raise();
            chupManHinh(dir, name);
            d->reject();
        }
    });
    const QWidgetList truoc = QApplication::topLevelWidgets();
    a->trigger();
    chupManHinh(dir, name);
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->isVisible() && !truoc.contains(top))
            top->close();
}

// A register's "+" (a new document, run modally over the register).
void themTuSoDangKy(DichVuMain *w, const QString &dir, const QString &name)
{
    QWidget *soDangKy = w->mdiArea()->currentSubWindow() ? w->mdiArea()->currentSubWindow()->widget() : nullptr;
    auto *them = soDangKy ? soDangKy->findChild<QToolButton *>(QStringLiteral("toolButtonTaoPhieuBg")) : nullptr;
    if (!them)
        return;
    QTimer::singleShot(1500, w, [dir, name] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            d->resize(1280, 860);
            chupManHinh(dir, name);
            d->reject();
        }
    });
    them->click();
}

// A register's first document (a double click on its first row), run
// modally over the register.
void moPhieuDauTien(DichVuMain *w, const QString &dir, const QString &name)
{
    QWidget *soDangKy = w->mdiArea()->currentSubWindow() ? w->mdiArea()->currentSubWindow()->widget() : nullptr;
    auto *bang = soDangKy ? soDangKy->findChild<QTableView *>(QStringLiteral("tableViewHoSo")) : nullptr;
    if (!bang || !bang->model() || bang->model()->rowCount() == 0)
        return;
    cho(1200); // the register's own grab timer has gone by
    QTimer::singleShot(1500, w, [dir, name] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            d->resize(1280, 860);
            for (QTabWidget *tab : d->findChildren<QTabWidget *>())
                tab->setCurrentIndex(0); // the parts lines
            // The line tables show their prices and amounts.
            for (QTableView *bang : d->findChildren<QTableView *>()) {
                QAbstractItemModel *m = bang->model();
                for (int c = 0; m && c < m->columnCount(); ++c)
                    if (m->headerData(c, Qt::Horizontal).toString() == QLatin1String("THANH_TIEN"))
                        bang->scrollTo(m->index(0, c), QAbstractItemView::PositionAtCenter);
            }
            chupManHinh(dir, name);
            d->QDialog::done(QDialog::Rejected); // no question about saving
        }
    });
    QMetaObject::invokeMethod(soDangKy, "on_tableViewHoSo_doubleClicked", Q_ARG(QModelIndex, bang->model()->index(0, 1)));
}

void diQuaBanLamViec(DichVuMain *w, const QString &dir, const QString &user)
{
    w->resize(1280, 800);
    cho(500);
    chupManHinh(dir, user + QStringLiteral("-0-main"));
    int i = 1;
    for (QAction *m : w->menuBar()->actions()) {
        w->menuBar()->setActiveAction(m);
        chupManHinh(dir, QStringLiteral("%1-%2-menu").arg(user).arg(i++));
        m->menu()->hide();
    }
    w->menuBar()->setActiveAction(nullptr);
    if (user != QLatin1String("admin")) {
        moVaChup(w, QStringLiteral("actionPhieuBaoGia"), dir, user + QStringLiteral("-r-baogia"));
        return;
    }
    moVaChup(w, QStringLiteral("actionPhieuBaoGia"), dir, user + QStringLiteral("-r-baogia"));
    themTuSoDangKy(w, dir, user + QStringLiteral("-r-baogia-moi"));
    moVaChup(w, QStringLiteral("actionXHoanTatChoHD"), dir, user + QStringLiteral("-r-chohoadon"));
    moVaChup(w, QStringLiteral("actionQu_n_l_phi_u_ho_n_t_t"), dir, user + QStringLiteral("-r-dahoantat"));
    moVaChup(w, QStringLiteral("actionTon_kho"), dir, user + QStringLiteral("-r-tonkho"));
    moVaChup(w, QStringLiteral("actionMa_SC"), dir, user + QStringLiteral("-s-masc"));
    moVaChup(w, QStringLiteral("actionT_s_a_ch_a"), dir, user + QStringLiteral("-s-tosc"));
    moVaChup(w, QStringLiteral("actionB_o_gi"), dir, user + QStringLiteral("-m-baogia"));
    // The other registers and catalogues with their grids, and the first
    // document of each document register.
    const QList<QPair<QString, QString>> soDangKy{
        {QStringLiteral("actionPhieuSC"), QStringLiteral("-r-suachua")},
        {QStringLiteral("actionPhieuBanPT"), QStringLiteral("-r-banvt")},
        {QStringLiteral("actionPhieuNhapKho"), QStringLiteral("-r-nhapkho")},
        {QStringLiteral("actionPhieuXuatKho"), QStringLiteral("-r-xuatkho")},
        {QStringLiteral("actionPhieuDeNghiDT"), QStringLiteral("-r-denghidt")},
        {QStringLiteral("actionPhieuDeNghiTT"), QStringLiteral("-r-denghitt")},
        {QStringLiteral("actionPhieuDeXuatHoaHong"), QStringLiteral("-r-hoahong")},
        {QStringLiteral("actionPhieuBaoGia"), QStringLiteral("-r-baogia2")},
    };
    for (const auto &r : soDangKy) {
        moVaChup(w, r.first, dir, user + r.second);
        moPhieuDauTien(w, dir, user + r.second + QStringLiteral("-phieu"));
    }
    moVaChup(w, QStringLiteral("actionTamXuatNoKhach"), dir, user + QStringLiteral("-r-tamxuat"));
    moVaChup(w, QStringLiteral("actionXe_s_a_ch_a"), dir, user + QStringLiteral("-s-xesc"));
    moVaChup(w, QStringLiteral("actionV_t_t_ph_t_ng"), dir, user + QStringLiteral("-s-vtpt"));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString shots = qEnvironmentVariable("DESK_SHOTS");
    const QString user = qEnvironmentVariable("DESK_USER", QStringLiteral("admin"));

    LauncherLogin dangNhap;
    DichVuMain window;
    dangNhap.show(&window);
    if (!shots.isEmpty()) {
        QDir().mkpath(shots);
        dangNhap.logInBySelf(user, user);
        QTimer::singleShot(1500, &window, [&window, shots, user] {
            diQuaBanLamViec(&window, shots, user);
            QCoreApplication::exit(0);
        });
    }
    return LauncherLogin::exitCode(app.exec());
}
