#include "loadfailure.h"

#include "dataaccess.h"
#include "notifier.h"

#include <dqconnection.h>
#include <dqmodel.h>
#include <dqreconnect.h>

#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QSqlError>

namespace {

// Closes its dialog, rejected, as soon as the dialog is shown.
class RefuseWhenShown : public QObject
{
public:
    explicit RefuseWhenShown(QDialog *dialog)
        : QObject(dialog)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            // The dialog's own reject() may ask questions: the base one ends it.
            QPointer<QDialog> dialog(static_cast<QDialog *>(watched));
            QMetaObject::invokeMethod(
                this, [dialog] { if (dialog) dialog->QDialog::done(QDialog::Rejected); }, Qt::QueuedConnection);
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
    return error.text();
}

QString reason(const DQModel &record)
{
    if (record.error.startsWith(dqNoRowError()))
        return reason(QSqlError());
    // Refused before it ran: the connection could not be opened again.
    if (record.error == dqNotConnectedError())
        return Sql::connectionLostText();
    const QSqlError error = record.connection().lastQuery().lastError();
    return error.type() == QSqlError::NoError ? record.error : reason(error);
}

void tell(QWidget *parent, const QString &what, const QString &reason)
{
    Notifier::warning(parent, QStringLiteral("Không tải được dữ liệu"),
                      QStringLiteral("Không tải được %1: %2").arg(what, reason));
}

void refuse(QDialog *dialog, const QString &what, const QString &reason)
{
    tell(dialog->parentWidget(), what, reason);
    refuse(dialog);
}

void refuse(QDialog *dialog)
{
    // Never on screen, not even for the moment before it closes.
    dialog->setAttribute(Qt::WA_DontShowOnScreen);
    dialog->installEventFilter(new RefuseWhenShown(dialog));
}

} // namespace LoadFailure
