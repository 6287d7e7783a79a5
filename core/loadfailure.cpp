#include "loadfailure.h"

#include "dataaccess.h"
#include "notifier.h"

#include <dqconnection.h>
#include <dqmodel.h>
#include <dqreconnect.h>

#include <QDebug>
#include <QDialog>
#include <QEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSqlError>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QSqlTableModel>

namespace {

// Ends a refused window that has just been shown.
void endRefused(QWidget *window)
{
    // A register goes with its sub-window, without its own closing.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget())) {
        sub->hide();
        sub->deleteLater();
        return;
    }
    // The dialog's own reject() may ask questions: the base one ends it.
    if (auto *dialog = qobject_cast<QDialog *>(window)) {
        dialog->QDialog::done(QDialog::Rejected);
        return;
    }
    window->hide();
    if (window->testAttribute(Qt::WA_DeleteOnClose))
        window->deleteLater();
}

// Ends its window as soon as the window is shown.
class RefuseWhenShown : public QObject
{
public:
    explicit RefuseWhenShown(QWidget *window)
        : QObject(window)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            QPointer<QWidget> window(static_cast<QWidget *>(watched));
            QMetaObject::invokeMethod(
                this, [window] { if (window) endRefused(window); }, Qt::QueuedConnection);
        }
        return false;
    }
};

} // namespace

namespace LoadFailure {

QString reason(const QSqlError &error)
{
    if (DQReconnect::isConnectionLost(error))
        return Sql::connectionLostText();
    if (error.type() == QSqlError::NoError)
        return QStringLiteral("không có trong cơ sở dữ liệu (có thể đã bị xóa).");
    return DQReconnect::userText(error);
}

QString reason(const QSqlQueryModel *list)
{
    const QSqlError error = list->lastError();
    // A table whose columns were not read on a lost connection reports only
    // that it found no such table, and a list emptied after its failure
    // keeps no error: the loss said in this action tells them.
    if (DQReconnect::isConnectionLost(error) || Notifier::lossToldInThisAction())
        return Sql::connectionLostText();
    const auto *table = qobject_cast<const QSqlTableModel *>(list);
    if (table && table->record().isEmpty())
        return QStringLiteral("không đọc được bảng %1.").arg(table->tableName());
    return error.type() == QSqlError::NoError ? QString() : reason(error);
}

QString reason(const DQModel &record)
{
    qWarning().noquote() << "record not loaded:" << record.error;
    if (record.error.startsWith(dqNoRowError()))
        return reason(QSqlError());
    // Refused before it ran: the connection could not be opened again.
    if (record.error == dqNotConnectedError())
        return Sql::connectionLostText();
    const QSqlError error = record.connection().lastQuery().lastError();
    // Without the failed statement's error the record's own text tells the
    // clerk nothing (the record layer's English, a statement).
    return error.type() == QSqlError::NoError ? QStringLiteral("chưa đọc được dữ liệu, xin thử lại sau.")
                                              : reason(error);
}

QString codeRefused(const QString &code, const QString &catalogue, const DQModel &record)
{
    QString why;
    if (record.error.startsWith(dqNoRowError())) {
        qWarning().noquote() << "code not found:" << record.error;
        why = QStringLiteral("không có trong %1.").arg(catalogue);
    } else {
        why = reason(record);
    }
    return QStringLiteral("Không nhận mã %1: %2").arg(code, why);
}

QString codeRefused(const QString &code, const QSqlError &error)
{
    return QStringLiteral("Không nhận mã %1: %2").arg(code, reason(error));
}

void tell(QWidget *parent, const QString &what, const QString &reason)
{
    Notifier::warning(parent, QStringLiteral("Không tải được dữ liệu"),
                      QStringLiteral("Không tải được %1: %2").arg(what, reason));
}

void refuse(QWidget *window, const QString &what, const QString &reason)
{
    tell(window->parentWidget(), what, reason);
    refuse(window);
}

void refuse(QWidget *window)
{
    // Never on screen, not even for the moment before it closes.
    window->setAttribute(Qt::WA_DontShowOnScreen);
    window->installEventFilter(new RefuseWhenShown(window));
}

bool isRefused(const QWidget *window)
{
    return window && window->testAttribute(Qt::WA_DontShowOnScreen);
}

int execUnlessRefused(QDialog *dialog)
{
    if (!isRefused(dialog))
        return dialog->exec();
    // Its own event loop would end the action whose box said why.
    delete dialog;
    return QDialog::Rejected;
}

bool refuseWhenLost(QWidget *window, const QString &what, const DQModel &record)
{
    const QString why = reason(record);
    if (!DQReconnect::saysConnectionLost(why))
        return false;
    refuse(window, what, why);
    return true;
}

QString unread(std::initializer_list<const QSqlQueryModel *> lists)
{
    for (const QSqlQueryModel *list : lists) {
        if (list && (list->lastError().type() != QSqlError::NoError || list->record().isEmpty())) {
            const QString why = reason(list);
            return why.isEmpty() ? QStringLiteral("chưa đọc được dữ liệu, xin thử lại sau.") : why;
        }
    }
    return QString();
}

bool refuseUnlessRead(QWidget *window, const QString &what, std::initializer_list<const QSqlQueryModel *> lists)
{
    const QString why = unread(lists);
    if (why.isEmpty())
        return true;
    refuse(window, what, why);
    return false;
}

} // namespace LoadFailure
