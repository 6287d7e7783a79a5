// HR launcher: opens the database from "connect.conf" (working directory)
// like the program, runs the real login dialog and, once logged in, shows the
// HR main window, e.g.
//   hr_launcher                         the HR main window
//   hr_launcher actionNhanVien actionNhapHang
//                                       ... and triggers these actions, each
//                                       only when the user could click it
//                                       (an action in no menu, tool bar or
//                                       button never: no user reaches it)
//   hr_launcher cuaso chitietchamcong 24
//                                       one HR window on its own
// With HR_LAUNCHER_SHOT=prefix it logs in as the demo administrator, grabs
// every visible window 2.5 seconds after the login into prefix-N.png and
// quits.
#include "hrlauncherwindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTextStream>
#include <QTimer>
#include <QAction>

#include "../support/clickable.h"
#include "../support/launcherlogin.h"
#include <mainwindow.h>

namespace {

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

    LauncherLogin dangNhap;
    int result = 0;
    if (args.value(0) == QLatin1String("cuaso")) {
        args.removeFirst();
        const QString tenCuaSo = args.takeFirst();
        HrLauncherWindow window(tenCuaSo, args);
        dangNhap.show(&window);
        if (!chup.isEmpty())
            dangNhap.logInBySelf(QStringLiteral("admin"), QStringLiteral("admin"));
        result = app.exec();
    } else {
        MainWindow window;
        login *dialog = dangNhap.show(&window);
        // After the login, once the window is shown and active: the actions
        // named on the command line, in order, those the user's rights leave
        // disabled (or in a disabled menu) and those placed in no menu, tool
        // bar or button left out, with a line saying why, as a user would.
        QObject::connect(dialog, &QDialog::accepted, &window, [&window, args, chup] {
            QTimer::singleShot(500, &window, [&window, args] {
                for (const QString &ten : args) {
                    auto *a = window.findChild<QAction *>(ten);
                    if (!a) {
                        qWarning("hr_launcher: khong co hanh dong %s", qPrintable(ten));
                        continue;
                    }
                    const Launcher::Reach reach = Launcher::whyNotClickable(a);
                    if (reach == Launcher::Clickable)
                        a->trigger();
                    else
                        qWarning("hr_launcher: %s %s, bo qua", qPrintable(ten), Launcher::reachText(reach));
                }
            });
            if (!chup.isEmpty())
                chupRoiThoat(chup);
        });
        if (!chup.isEmpty())
            dangNhap.logInBySelf(QStringLiteral("admin"), QStringLiteral("admin"));
        result = app.exec();
    }
    return LauncherLogin::exitCode(result);
}
