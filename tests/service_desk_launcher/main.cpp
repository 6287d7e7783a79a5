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
// action the user could not click (disabled, or in a disabled menu) is left
// out, as the user meets it.
void moVaChup(DichVuMain *w, const QString &action, const QString &dir, const QString &name)
{
    QAction *a = w->findChild<QAction *>(action);
    if (!a || !Launcher::clickable(a)) {
        qWarning("service_desk_launcher: %s khong bam duoc, bo qua", qPrintable(action));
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
