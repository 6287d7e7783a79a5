#pragma once
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// Every warning, information, error and yes/no question that saves, deletes
// and loads show goes through here. In the program the handler shows the same
// QMessageBox (title, text, buttons); tests install a recorder instead.
namespace Notifier {

struct Notice
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    // Standard buttons, or added buttons with their texts when customButtons
    // is not empty (the first one says yes, the others no).
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QStringList customButtons;
};

// Answers a notice: the StandardButton clicked, or for added buttons the index
// of the clicked one (-1 when the box was closed otherwise).
using Handler = std::function<int(QWidget *parent, const Notice &notice)>;

// Installs a handler (an empty one restores the message boxes); returns the
// one that was installed before.
Handler setHandler(Handler handler);

int show(QWidget *parent, const Notice &notice);

void information(QWidget *parent, const QString &title, const QString &text);
void warning(QWidget *parent, const QString &title, const QString &text);
void critical(QWidget *parent, const QString &title, const QString &text);

// A standard-button question, like QMessageBox::question.
QMessageBox::StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                     QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// A question with added buttons ("Có", "Không" by default): true when the
// first one was clicked.
bool ask(QWidget *parent, const QString &title, const QString &text,
         const QStringList &buttons = {QStringLiteral("Có"), QStringLiteral("Không")},
         QMessageBox::Icon icon = QMessageBox::Question);

} // namespace Notifier
