/*
 * A frame that stacks ActionGroups and other widgets in a vertical layout inside a scroll area
 * with a resizable content widget. Each create call builds a group as a child of that content
 * widget and appends it through addWidget, so it lands after any stretch added before it. groups()
 * rebuilds its list from the layout on each call, so only widgets placed in the layout are
 * counted.
 */
#include "actionpanel.h"

#include "actiongroup.h"

#include <QScrollArea>
#include <QVBoxLayout>

// The panel's pictures live in a resource file compiled into the static
// library; registering it here keeps the linker from dropping it.
static void initActionPanelResources()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, which is why this helper sits outside
    // QSint.
    Q_INIT_RESOURCE(actionpanel);
}

namespace QSint {

ActionPanel::ActionPanel(QWidget *parent)
    : QFrame(parent)
{
    initActionPanelResources();
    setObjectName(QStringLiteral("actionPanel"));

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("actionPanelScrollArea"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    // With the horizontal scroll bar off and widgetResizable set, the content width follows the
    // viewport, so rows elide instead of scrolling sideways.
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Both backgrounds are left unfilled, so the panel's own background shows through behind the
    // groups.
    m_scroll->viewport()->setAutoFillBackground(false);

    m_content = new QWidget(m_scroll);
    m_content->setObjectName(QStringLiteral("actionPanelContent"));
    m_content->setAutoFillBackground(false);
    m_layout = new QVBoxLayout(m_content);
    m_layout->setContentsMargins(5, 6, 5, 6);
    m_layout->setSpacing(10);
    m_scroll->setWidget(m_content);
    outer->addWidget(m_scroll);
}

ActionGroup *ActionPanel::createGroup(const QPixmap &icon, const QString &title, bool expandable)
{
    auto *group = new ActionGroup(icon, title, expandable, m_content);
    addWidget(group);
    return group;
}

ActionGroup *ActionPanel::createGroup(const QString &title, bool expandable)
{
    return createGroup(QPixmap(), title, expandable);
}

ActionGroup *ActionPanel::createGroup()
{
    auto *group = new ActionGroup(m_content);
    addWidget(group);
    return group;
}

void ActionPanel::addWidget(QWidget *widget)
{
    if (widget)
        m_layout->addWidget(widget);
}

void ActionPanel::addStretch(int stretch)
{
    m_layout->addStretch(stretch);
}

QList<ActionGroup *> ActionPanel::groups() const
{
    QList<ActionGroup *> result;
    for (int i = 0; i < m_layout->count(); ++i) {
        // Stretch items have no widget, and qobject_cast on a null pointer gives null, so
        // stretches and non-group widgets are skipped.
        if (auto *g = qobject_cast<ActionGroup *>(m_layout->itemAt(i)->widget()))
            result << g;
    }
    return result;
}

QBoxLayout *ActionPanel::panelLayout() const
{
    return m_layout;
}

} // namespace QSint
