#pragma once
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <functional>

class QLineEdit;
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
    // A summary of what a run left undone (the employees a batch did not
    // reach): shown even when it speaks of a loss already told.
    bool summary = false;
};

// Answers a notice: the StandardButton clicked, or for added buttons the index
// of the clicked one (-1 when the box was closed otherwise).
using Handler = std::function<int(QWidget *parent, const Notice &notice)>;

// A lost connection is told once per action. The first notice of an action
// whose text says the connection is lost (DQReconnect::saysConnectionLost)
// is shown; the others of that action (a window reading several lists, its
// own message after the shared one, a save after the read of its number)
// would only say it again, and are answered as a closed box without being
// shown, unless they are a summary. The action ends when control is back in
// the event loop, or when a statement works again (connectionWorks).
bool lossToldInThisAction();
void connectionWorks();

// While one is alive, the event loop that a long run turns to redraw its
// progress does not end the action: the run is one action, its lost
// connection told once.
class ActionScope
{
public:
    ActionScope();
    ~ActionScope();
    ActionScope(const ActionScope &) = delete;
    ActionScope &operator=(const ActionScope &) = delete;
};

// A search read again at each keystroke typed into `field` (a register's
// search line) is one action for the lost connection while the clerk types
// it: once the read of a keystroke has told the loss, the keystrokes after it
// run their reads without telling it again, until a read works again or the
// clerk leaves the field or ends the search with Enter. Runs `read`, the read
// of one keystroke.
void searchTyped(QLineEdit *field, const std::function<void()> &read);

// What an action learns on its way and the clerk is to be told besides what
// the action itself says: the outcome of an earlier write that was not known
// then, read now (PendingTables). It heads the next box the action shows
// (one box for the action), or, when the action ends without one, is shown
// in a box of its own (information, `title`, over `parent` while it is
// there). Told again before it was shown, the texts are joined.
void tellWithAction(QWidget *parent, const QString &title, const QString &text);
// Whether such a text waits for the action's box.
bool toldWithActionWaiting();

// Installs a handler (an empty one restores the message boxes); returns the
// one that was installed before. A text waiting for its action's box is
// shown first by the handler going out (none: it waits on).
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
