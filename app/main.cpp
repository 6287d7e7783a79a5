#include <QApplication>
#include <QDebug>
#include <QSharedPointer>

#include <connectionsettings.h>
#include <dividerumainwindow.h>
#include <dqconnection.h>
#include <login.h>
#include <startup.h>

// Opens the database from "connect.conf" (working directory), hands it to
// the record layer and shows the login dialog in front of the sales desk.
// No command-line argument is interpreted.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

    ConnectionSettings settings;
    const bool connected = settings.openFromSettings();

    DQConnection connection;
    DiviDeruvMainWindow window;
    QSharedPointer<login> dialog(new login(&window));

    qDebug() << "aa";
    if (connected)
        connection.open(settings.database());
    wireLogin(dialog.data(), &window, connected);

    dialog->show();
    const int result = app.exec();
    if (result != 0)
        return -1;
    if (connection.isOpen())
        connection.close();
    return 0;
}
