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
//   repair_launcher haicua OUTDIR       a demo order in two windows: the
//                                       second's save refused in its box, its
//                                       close asking before the edits go
// The scripted runs (all but phieusc) log in as admin/admin by themselves.
#include "repairlauncherwindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QTextStream>
#include <QTimer>

#include "../support/launcherlogin.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        QTextStream(stderr) << "usage: repair_launcher phieusc [KEY] | kichban|hoantat|hoso|banvt|kho|haicua OUTDIR\n";
        return 2;
    }
    const QString viec = args.takeFirst();

    LauncherLogin dangNhap;
    RepairLauncherWindow window(viec, args);
    dangNhap.show(&window);
    if (viec != QLatin1String("phieusc"))
        dangNhap.logInBySelf(QStringLiteral("admin"), QStringLiteral("admin"));
    return LauncherLogin::exitCode(app.exec());
}
