#include "notifier.h"

#include "dqquery.h"
#include "dqreconnect.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDebug>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace Notifier {

namespace {

// The answer of a box that was closed without a button.
int closedAnswer(const Notice &notice)
{
    return notice.customButtons.isEmpty() ? int(QMessageBox::NoButton) : -1;
}

int showBox(QWidget *parent, const Notice &notice)
{
    // Without widgets (a console run) the notice goes to the log, answered
    // as a closed box.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        qWarning().noquote() << notice.title << ":" << notice.text;
        return closedAnswer(notice);
    }
    QMessageBox box(notice.icon, notice.title, notice.text, QMessageBox::NoButton, parent);
    if (notice.customButtons.isEmpty()) {
        box.setStandardButtons(notice.buttons);
        if (notice.defaultButton != QMessageBox::NoButton)
            box.setDefaultButton(notice.defaultButton);
        return box.exec();
    }
    QList<QAbstractButton *> added;
    for (int i = 0; i < notice.customButtons.size(); ++i)
        added << box.addButton(notice.customButtons.at(i), i == 0 ? QMessageBox::YesRole : QMessageBox::NoRole);
    box.exec();
    return added.indexOf(box.clickedButton());
}

Handler &installed()
{
    static Handler handler;
    return handler;
}

// A record whose query gives a column it has no field for is told to the user
// like every other load failure.
[[maybe_unused]] const bool kRecordLayerRouted = [] {
    DQQuery::setColumnNotFoundHandler(
        [](const QString &title, const QString &text) { critical(nullptr, title, text); });
    return true;
}();

// The loss told in the current action, and the runs that hold the action open.
bool g_lossTold = false;
int g_actionScopes = 0;

// What waits for the action's box (tellWithAction).
struct Waiting
{
    bool waiting = false;
    QPointer<QWidget> parent;
    QString title;
    QString text;
};
Waiting &waitingText()
{
    static Waiting w;
    return w;
}

// The action ended without a box: what waited for one is shown alone.
void showWaitingAlone()
{
    Waiting &w = waitingText();
    if (!w.waiting || g_actionScopes > 0)
        return;
    Notice n;
    n.icon = QMessageBox::Information;
    n.title = w.title;
    n.text = w.text;
    const QPointer<QWidget> parent = w.parent;
    w = Waiting();
    show(parent, n);
}

void endActionLater()
{
    if (QCoreApplication::instance())
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [] {
                if (g_actionScopes != 0)
                    return;
                g_lossTold = false;
                showWaitingAlone();
            },
            Qt::QueuedConnection);
}

// Whether the search typed into a field has told the loss (searchTyped): a
// child of the field, forgotten when the clerk leaves it.
const char kSearchTyping[] = "torvoSearchTyping";

QObject *searchTypingOf(QLineEdit *field)
{
    if (QObject *typing = field->findChild<QObject *>(QLatin1String(kSearchTyping), Qt::FindDirectChildrenOnly))
        return typing;
    auto *typing = new QObject(field);
    typing->setObjectName(QLatin1String(kSearchTyping));
    typing->setProperty("lossTold", false);
    QObject::connect(field, &QLineEdit::editingFinished, typing, [typing] { typing->setProperty("lossTold", false); });
    return typing;
}

} // namespace

bool lossToldInThisAction()
{
    return g_lossTold;
}

void connectionWorks()
{
    g_lossTold = false;
}

ActionScope::ActionScope()
{
    ++g_actionScopes;
}

ActionScope::~ActionScope()
{
    if (--g_actionScopes == 0)
        endActionLater();
}

void searchTyped(QLineEdit *field, const std::function<void()> &read)
{
    const QPointer<QObject> typing = searchTypingOf(field);
    // The keystroke is an action of its own: what its read leaves told ends
    // with it, whatever comes next.
    const ActionScope keystroke;
    if (typing->property("lossTold").toBool())
        g_lossTold = true;
    read();
    // Told now or before, and not worked since: the rest of the search says
    // nothing more of it. A field closed meanwhile has nothing to keep.
    if (typing)
        typing->setProperty("lossTold", g_lossTold);
}

void tellWithAction(QWidget *parent, const QString &title, const QString &text)
{
    if (text.isEmpty())
        return;
    Waiting &w = waitingText();
    if (w.waiting) {
        w.text += QStringLiteral("\n\n") + text;
    } else {
        w.waiting = true;
        w.parent = parent;
        w.title = title;
        w.text = text;
    }
    // Without an event loop to end the action, it is said at once.
    if (!QCoreApplication::instance()) {
        showWaitingAlone();
        return;
    }
    QMetaObject::invokeMethod(QCoreApplication::instance(), &showWaitingAlone, Qt::QueuedConnection);
}

bool toldWithActionWaiting()
{
    return waitingText().waiting;
}

Handler setHandler(Handler handler)
{
    // What waits is the going handler's to show, not the next one's.
    if (waitingText().waiting && installed()) {
        const int scopes = g_actionScopes;
        g_actionScopes = 0;
        showWaitingAlone();
        g_actionScopes = scopes;
    }
    Handler before = installed();
    installed() = std::move(handler);
    return before;
}

int show(QWidget *parent, const Notice &notice)
{
    if (DQReconnect::saysConnectionLost(notice.text)) {
        if (g_lossTold && !notice.summary) {
            qWarning().noquote() << "not shown again in this action:" << notice.title << ":" << notice.text;
            return closedAnswer(notice);
        }
        g_lossTold = true;
    }
    // What the action learned on its way heads its box.
    Waiting &w = waitingText();
    Notice shown = notice;
    if (w.waiting) {
        shown.text = w.text + QStringLiteral("\n\n") + notice.text;
        w = Waiting();
    }
    // The box's own event loop is not the end of the action that shows it:
    // what the action says after the box is closed is still said once. The
    // action ends once the outermost scope is gone (see ActionScope).
    const ActionScope boxOpen;
    if (installed())
        return installed()(parent, shown);
    return showBox(parent, shown);
}

static void plain(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text)
{
    Notice n;
    n.icon = icon;
    n.title = title;
    n.text = text;
    show(parent, n);
}

void information(QWidget *parent, const QString &title, const QString &text)
{
    plain(parent, QMessageBox::Information, title, text);
}

void warning(QWidget *parent, const QString &title, const QString &text)
{
    plain(parent, QMessageBox::Warning, title, text);
}

void critical(QWidget *parent, const QString &title, const QString &text)
{
    plain(parent, QMessageBox::Critical, title, text);
}

QMessageBox::StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                     QMessageBox::StandardButtons buttons,
                                     QMessageBox::StandardButton defaultButton)
{
    Notice n;
    n.icon = QMessageBox::Question;
    n.title = title;
    n.text = text;
    n.buttons = buttons;
    n.defaultButton = defaultButton;
    return static_cast<QMessageBox::StandardButton>(show(parent, n));
}

bool ask(QWidget *parent, const QString &title, const QString &text, const QStringList &buttons,
         QMessageBox::Icon icon)
{
    Notice n;
    n.icon = icon;
    n.title = title;
    n.text = text;
    n.customButtons = buttons;
    return show(parent, n) == 0;
}

} // namespace Notifier
