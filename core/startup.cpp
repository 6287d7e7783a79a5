#include "startup.h"

#include "gridformat.h"
#include "login.h"

#include <QCoreApplication>
#include <QObject>

void wireLogin(login *dialog, QObject *mainWindow, bool connected)
{
    useGridDateFormat();
    if (!connected) {
        dialog->hienNutCaidatSql(true);
        return;
    }
    QObject::connect(dialog, SIGNAL(nvdangnhap(QString)), mainWindow, SLOT(capnhatPhanQuyen(QString)));
    QObject::connect(dialog, SIGNAL(accepted()), mainWindow, SLOT(showMaximized()));
    QObject::connect(dialog, SIGNAL(rejected()), mainWindow, SLOT(close()));
    // The dialog hides just before the main window is shown: it must not
    // count as the last window closing and end the event loop. Closing the
    // never-shown main window does not end it either, so a dismissed login
    // ends the run itself.
    dialog->setAttribute(Qt::WA_QuitOnClose, false);
    QObject::connect(dialog, &QDialog::rejected, QCoreApplication::instance(), &QCoreApplication::quit);
}
