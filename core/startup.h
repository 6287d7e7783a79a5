#pragma once

class QObject;
class login;

// Ties the login dialog to the desk's main window as the start-up does.
// Connected (the database opened): nvdangnhap(QString) runs the window's
// capnhatPhanQuyen(QString), accepted() shows it maximised and rejected()
// closes it (and ends the run). Otherwise only the dialog's settings button
// is shown. In both cases the grids of the run show dates as dd/MM/yyyy
// (useGridDateFormat).
void wireLogin(login *dialog, QObject *mainWindow, bool connected);
