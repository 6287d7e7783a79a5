#pragma once
#include "dataaccess.h"
#include "notifier.h"

#include <QCursor>
#include <QGuiApplication>
#include <QList>
#include <QSqlError>

// While alive, notes whether the program shows that it is busy (the wait
// cursor) at each COMMIT the server takes (Transaction's test seam) and as
// each notice of the notifier shows. Made after a NoticeRecorder, which then
// answers the notices as before.
class BusySeen
{
public:
    BusySeen()
    {
        m_before = Notifier::setHandler([this](QWidget *parent, const Notifier::Notice &n) {
            atNotice << busy();
            return m_before ? m_before(parent, n) : 0;
        });
        Transaction::setAfterCommitForTests([this] {
            atCommit << busy();
            return QSqlError();
        });
    }
    ~BusySeen()
    {
        Transaction::setAfterCommitForTests({});
        Notifier::setHandler(m_before);
    }
    BusySeen(const BusySeen &) = delete;
    BusySeen &operator=(const BusySeen &) = delete;

    QList<bool> atCommit;
    QList<bool> atNotice;

    static bool busy()
    {
        const QCursor *shown = QGuiApplication::overrideCursor();
        return shown && shown->shape() == Qt::WaitCursor;
    }

private:
    Notifier::Handler m_before;
};
