#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include <connectionsettings.h>

#include <cstdio>

// Writes "connect.conf" next to this program without a dialog, for scripted
// set-ups:  torvo-settings HOST PORT USER DATABASE  < password
// The password is read from the first line of standard input and stored
// enciphered, as the settings dialog stores it.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() != 5) {
        err << "usage: torvo-settings HOST PORT USER DATABASE < password\n";
        return 2;
    }
    bool ok = false;
    const int port = args.at(2).toInt(&ok);
    if (!ok || port <= 0 || port > 65535) {
        err << "torvo-settings: bad port " << args.at(2) << "\n";
        return 2;
    }
    QTextStream in(stdin);
    in.setCodec("UTF-8");
    const QString password = in.readLine();

    QDir::setCurrent(QCoreApplication::applicationDirPath());
    if (!ConnectionSettings::write(args.at(1), args.at(3), password.isNull() ? QString("") : password,
                                   args.at(4), port)) {
        err << "torvo-settings: cannot write " << QDir::current().filePath(ConnectionSettings::fileName()) << "\n";
        return 1;
    }
    return 0;
}
