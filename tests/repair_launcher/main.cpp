// Repair-order launcher: opens the database from "connect.conf" (working
// directory) like the program, runs the real login dialog and, once logged
// in, opens the repair-order dialog:
//   repair_launcher phieusc [KEY]       a new order, or the order KEY
//   repair_launcher kichban OUTDIR      a new order for a demo vehicle with one
//                                       line per tab, saved and reopened by its
//                                       number; screenshots into OUTDIR
//   repair_launcher hoantat OUTDIR      a demo order: commission ticked, the
//                                       completion list, the four previews,
//                                       then the invoice and proposal dialogs
//   repair_launcher hoso OUTDIR         the service registers, the vehicle and
//                                       part dialogs; screenshots into OUTDIR
//   repair_launcher banvt OUTDIR        a parts sale, and the demo quotation
//                                       made into a repair order and a parts sale
//   repair_launcher kho OUTDIR          the credit dialog and a stock issue
// The scripted runs (all but phieusc) log in as admin/admin by themselves.
#include "repairlauncherwindow.h"

#include <QApplication>
#include <QSharedPointer>
#include <QLineEdit>
#include <QTextStream>
#include <QTimer>

#include <connectionsettings.h>
#include <dqconnection.h>
#include <login.h>
#include <startup.h>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        QTextStream(stderr) << "usage: repair_launcher phieusc [KEY] | kichban|hoantat|hoso|banvt|kho OUTDIR\n";
        return 2;
    }
    const QString viec = args.takeFirst();

    ConnectionSettings settings;
    const bool connected = settings.openFromSettings();

    DQConnection connection;
    RepairLauncherWindow window(viec, args);
    QSharedPointer<login> dialog(new login(&window));
    if (connected)
        connection.open(settings.database());
    wireLogin(dialog.data(), &window, connected);

    dialog->show();
    if (viec != QLatin1String("phieusc")) {
        QTimer::singleShot(300, dialog.data(), [d = dialog.data()] {
            d->findChild<QLineEdit *>(QStringLiteral("user"))->setText(QStringLiteral("admin"));
            d->findChild<QLineEdit *>(QStringLiteral("password"))->setText(QStringLiteral("admin"));
            QMetaObject::invokeMethod(d, "on_buttonBox_accepted");
        });
    }
    const int result = app.exec();
    if (connection.isOpen())
        connection.close();
    return result == 0 ? 0 : -1;
}
