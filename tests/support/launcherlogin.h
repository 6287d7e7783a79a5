#pragma once
// The start-up the launchers under tests/ share: the database opened from
// "connect.conf" (working directory) as the program opens it, and the real
// login dialog in front of the launcher's window, wired as app/main.cpp wires
// the sales desk. Header only: the launchers link the core but not the test
// support library.
#include <QLineEdit>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>

#include <connectionsettings.h>
#include <dqconnection.h>
#include <login.h>
#include <startup.h>

class LauncherLogin
{
public:
    LauncherLogin()
        : m_connected(m_settings.openFromSettings())
    {
        if (m_connected)
            m_connection.open(m_settings.database());
    }

    // Declared before the window, it outlives it: the dialog, the window's
    // child, is gone with the window by then.
    ~LauncherLogin()
    {
        delete m_dialog.data();
        if (m_connection.isOpen())
            m_connection.close();
    }

    LauncherLogin(const LauncherLogin &) = delete;
    LauncherLogin &operator=(const LauncherLogin &) = delete;

    // Shows the login dialog for window (as its child when parent is the
    // window).
    login *show(QObject *window, QWidget *parent)
    {
        delete m_dialog.data();
        m_dialog = new login(parent);
        wireLogin(m_dialog, window, m_connected);
        m_dialog->show();
        return m_dialog.data();
    }

    template <class Window>
    login *show(Window *window)
    {
        return show(window, window);
    }

    // Fills the shown dialog with user and password a moment after the event
    // loop starts and confirms it, for the scripted screenshot rounds.
    void logInBySelf(const QString &user, const QString &password)
    {
        login *d = m_dialog.data();
        QTimer::singleShot(300, d, [d, user, password] {
            d->findChild<QLineEdit *>(QStringLiteral("user"))->setText(user);
            d->findChild<QLineEdit *>(QStringLiteral("password"))->setText(password);
            QMetaObject::invokeMethod(d, "on_buttonBox_accepted");
        });
    }

    // The launcher's exit code from the event loop's result.
    static int exitCode(int result) { return result == 0 ? 0 : -1; }

private:
    ConnectionSettings m_settings;
    bool m_connected;
    DQConnection m_connection;
    QPointer<login> m_dialog;
};
