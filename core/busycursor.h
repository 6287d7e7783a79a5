#pragma once

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

// While alive, the program shows that it is busy: the wait cursor over its
// windows, as a save shows it while it writes and reads its outcome (a row
// another clerk's save holds is waited for a few seconds). It ends at the end
// of its scope, or at end(), which comes before any box the save shows, so
// that no box is shown with it. Without a window system (a program without
// windows) it does nothing.
class BusyCursor
{
public:
    BusyCursor()
        : m_on(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
    {
        if (m_on)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyCursor() { end(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

    void end()
    {
        if (!m_on)
            return;
        m_on = false;
        QGuiApplication::restoreOverrideCursor();
    }

private:
    bool m_on;
};
