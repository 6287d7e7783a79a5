/*
 * Shows a QAction as a flat, link-like tool button row. Both constructors share init, and with an
 * action given it becomes the default action, so QToolButton supplies the text, icon and
 * triggering. actionEvent runs followAction again on each change of that action to keep visibility
 * and icon room in step. paintEvent cuts the text when the row is narrower than its size hint,
 * which minimumSizeHint allows.
 */
#include "actionlabel.h"

#include <QAction>
#include <QActionEvent>
#include <QStyleOptionToolButton>
#include <QStylePainter>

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
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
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

QSize ActionLabel::minimumSizeHint() const
{
    QSize s = QToolButton::minimumSizeHint();
    // The minimum width is capped at 40 so layouts can squeeze the row, for example 120 becomes
    // 40; paintEvent then elides the text.
    s.setWidth(qMin(s.width(), 40));
    return s;
}

void ActionLabel::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOptionToolButton opt;
    initStyleOption(&opt);
    const int textWidth = fontMetrics().horizontalAdvance(opt.text);
    // Room is the width minus the non-text part of the size hint. With width 100, size hint 130
    // and text 110, room is 80, so the text is cut to 80; qMax stops a negative width.
    const int room = width() - (sizeHint().width() - textWidth);
    if (room < textWidth)
        opt.text = fontMetrics().elidedText(opt.text, Qt::ElideRight, qMax(0, room));
    p.drawComplexControl(QStyle::CC_ToolButton, opt);
}

void ActionLabel::actionEvent(QActionEvent *event)
{
    QToolButton::actionEvent(event);
    // ActionChanged events for any action other than the default one are ignored.
    if (event->type() == QEvent::ActionChanged && event->action() == defaultAction())
        followAction();
}

} // namespace QSint
