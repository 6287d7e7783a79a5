// HR launcher: opens the database from "connect.conf" (working directory)
// like the program, runs the real login dialog and, once logged in, shows the
// HR main window, e.g.
//   hr_launcher                         the HR main window
//   hr_launcher actionNhanVien actionNhapHang
//                                       ... and triggers these actions
//   hr_launcher cuaso chitietchamcong 24
//                                       one HR window on its own
// With HR_LAUNCHER_SHOT=prefix it logs in as the demo administrator, grabs
// every visible window 2.5 seconds after the login into prefix-N.png and
// quits.
#include "hrlauncherwindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QSharedPointer>
#include <QTextStream>
#include <QTimer>
#include <QAction>

#include <connectionsettings.h>
#include <dqconnection.h>
#include <login.h>
#include <mainwindow.h>
#include <startup.h>

namespace {

// Fills the login with the demo administrator and confirms it.
void dangNhapDemo(login *dialog)
{
    QTimer::singleShot(300, dialog, [dialog] {
        dialog->findChild<QLineEdit *>(QStringLiteral("user"))->setText(QStringLiteral("admin"));
        dialog->findChild<QLineEdit *>(QStringLiteral("password"))->setText(QStringLiteral("admin"));
        QMetaObject::invokeMethod(dialog, "on_buttonBox_accepted");
    });
}

// Grabs the visible windows two seconds from now and quits.
void chupRoiThoat(const QString &tienTo)
{
    QTimer::singleShot(2500, qApp, [tienTo] {
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->grab().save(QStringLiteral("%1-%2.png").arg(tienTo).arg(++n));
        QApplication::exit(0);
    });
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.value(0) == QLatin1String("-h") || args.value(0) == QLatin1String("--help")
        || (args.value(0) == QLatin1String("cuaso") && args.size() < 2)) {
        QTextStream(stderr) << "usage: hr_launcher [ACTION...] | hr_launcher cuaso WINDOW [ARGS...]\nwindows:\n  "
                            << HrLauncherWindow::danhSachCuaSo().join(QStringLiteral("\n  ")) << "\n";
        return 2;
    }
    const QString chup = qEnvironmentVariable("HR_LAUNCHER_SHOT");

    ConnectionSettings settings;
    const bool connected = settings.openFromSettings();
    DQConnection connection;
    if (connected)
        connection.open(settings.database());

    int result = 0;
    if (args.value(0) == QLatin1String("cuaso")) {
        args.removeFirst();
        const QString tenCuaSo = args.takeFirst();
        HrLauncherWindow window(tenCuaSo, args);
        QSharedPointer<login> dialog(new login(&window));
        wireLogin(dialog.data(), &window, connected);
        dialog->show();
        if (!chup.isEmpty())
            dangNhapDemo(dialog.data());
        result = app.exec();
    } else {
        MainWindow window;
        QSharedPointer<login> dialog(new login(&window));
        wireLogin(dialog.data(), &window, connected);
        // After the login, once the window is shown and active: the actions
        // named on the command line, in order.
        QObject::connect(dialog.data(), &QDialog::accepted, &window, [&window, args, chup] {
            QTimer::singleShot(500, &window, [&window, args] {
                for (const QString &ten : args) {
                    if (auto *a = window.findChild<QAction *>(ten))
                        a->trigger();
                    else
                        qWarning("hr_launcher: khong co hanh dong %s", qPrintable(ten));
                }
            });
            if (!chup.isEmpty())
                chupRoiThoat(chup);
        });
        dialog->show();
        if (!chup.isEmpty())
            dangNhapDemo(dialog.data());
        result = app.exec();
    }
    if (connection.isOpen())
        connection.close();
    return result == 0 ? 0 : -1;
}
