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
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QSharedPointer>
#include <QTimer>

#include <connectionsettings.h>
#include <dqconnection.h>
#include <login.h>
#include <startup.h>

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

// Triggers the action; a modal dialog it runs is grabbed and closed.
void moVaChup(DichVuMain *w, const QString &action, const QString &dir, const QString &name)
{
    QTimer::singleShot(800, w, [dir, name] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            chupManHinh(dir, name);
            d->reject();
        }
    });
    if (QAction *a = w->findChild<QAction *>(action))
        a->trigger();
    chupManHinh(dir, name);
}

void diQuaBanLamViec(DichVuMain *w, const QString &dir, const QString &user)
{
    cho(500);
    chupManHinh(dir, user + QStringLiteral("-0-main"));
    int i = 1;
    for (QAction *m : w->menuBar()->actions()) {
        w->menuBar()->setActiveAction(m);
        chupManHinh(dir, QStringLiteral("%1-%2-menu").arg(user).arg(i++));
        m->menu()->hide();
    }
    w->menuBar()->setActiveAction(nullptr);
    if (user != QLatin1String("admin"))
        return;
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

    ConnectionSettings settings;
    const bool connected = settings.openFromSettings();

    DQConnection connection;
    DichVuMain window;
    QSharedPointer<login> dialog(new login(&window));
    if (connected)
        connection.open(settings.database());
    wireLogin(dialog.data(), &window, connected);

    dialog->show();
    if (!shots.isEmpty()) {
        QDir().mkpath(shots);
        QTimer::singleShot(300, dialog.data(), [d = dialog.data(), user] {
            d->findChild<QLineEdit *>(QStringLiteral("user"))->setText(user);
            d->findChild<QLineEdit *>(QStringLiteral("password"))->setText(user);
            QMetaObject::invokeMethod(d, "on_buttonBox_accepted");
        });
        QTimer::singleShot(1500, &window, [&window, shots, user] {
            diQuaBanLamViec(&window, shots, user);
            QCoreApplication::exit(0);
        });
    }
    const int result = app.exec();
    if (connection.isOpen())
        connection.close();
    return result == 0 ? 0 : -1;
}
