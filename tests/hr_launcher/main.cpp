// HR launcher: opens the database from "connect.conf" (working directory)
// like the program, runs the real login dialog and, once logged in, opens the
// HR window named on the command line, e.g.
//   hr_launcher chitietchamcong 24
#include "hrlauncherwindow.h"

#include <QApplication>
#include <QSharedPointer>
#include <QTextStream>

#include <connectionsettings.h>
#include <dqconnection.h>
#include <login.h>
#include <startup.h>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        QTextStream(stderr) << "usage: hr_launcher WINDOW [ARGS...]\nwindows:\n  "
                            << HrLauncherWindow::danhSachCuaSo().join(QStringLiteral("\n  ")) << "\n";
        return 2;
    }
    const QString tenCuaSo = args.takeFirst();

    ConnectionSettings settings;
    const bool connected = settings.openFromSettings();

    DQConnection connection;
    HrLauncherWindow window(tenCuaSo, args);
    QSharedPointer<login> dialog(new login(&window));
    if (connected)
        connection.open(settings.database());
    wireLogin(dialog.data(), &window, connected);

    dialog->show();
    const int result = app.exec();
    if (connection.isOpen())
        connection.close();
    return result == 0 ? 0 : -1;
}
