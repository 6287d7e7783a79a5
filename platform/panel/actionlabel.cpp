#include "actionlabel.h"

#include <QAction>
#include <QActionEvent>

namespace QSint {

ActionLabel::ActionLabel(QWidget *parent)
    : QToolButton(parent)
{
    init();
}

ActionLabel::ActionLabel(QAction *action, QWidget *parent)
    : QToolButton(parent)
{
    init();
    if (action) {
        setDefaultAction(action);
        followAction();
    }
}

void ActionLabel::init()
{
    setObjectName(QStringLiteral("actionLabel"));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    setIconSize(QSize(16, 16));
}

void ActionLabel::followAction()
{
    const QAction *a = defaultAction();
    if (!a)
        return;
    // A row never shows itself as a window of its own when it has no parent.
    if (!a->isVisible())
        hide();
    else if (parentWidget())
        show();
    // Rows without an icon keep no room for one.
    setToolButtonStyle(a->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
}

void ActionLabel::actionEvent(QActionEvent *event)
{
    QToolButton::actionEvent(event);
    if (event->type() == QEvent::ActionChanged && event->action() == defaultAction())
        followAction();
}

} // namespace QSint
