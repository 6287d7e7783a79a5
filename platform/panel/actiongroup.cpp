/*
 * Builds a foldable group widget: a header frame (icon, wrapping title, fold button) above a
 * content frame whose vertical layout holds the rows and widgets. Every constructor goes through
 * init, which applies a local style sheet keyed on object names, so the names set there must keep
 * matching the sheet. Fold state lives in m_expanded and m_expandable, and every change goes
 * through setExpanded. setExpanded shows or hides the content frame, refreshes the button through
 * updateFoldButton and emits expandedChanged. Clicks on the header reach showHide through the
 * event filter installed on it, and clicks on the fold button reach it through a direct
 * connection.
 */
#include "actiongroup.h"

#include "actionlabel.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace QSint {

namespace {

// The group's own sheet: it is nearer to the rows than any sheet of the panel
// or the window, so the group keeps its look inside any styled window.
const char groupStyle[] =
    "QFrame#actionGroupHeader {"
    " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(110, 168, 240), stop:1 rgb(58, 122, 212));"
    " border: 1px solid rgb(48, 100, 185); border-top-left-radius: 5px; border-top-right-radius: 5px; }"
    "QLabel#actionGroupTitle { color: white; font-weight: bold; background: transparent; border: none; }"
    "QLabel#actionGroupIcon { background: transparent; border: none; }"
    "QToolButton#actionGroupFold { background: transparent; border: none; color: white; font-weight: bold; }"
    "QFrame#actionGroupContent { background-color: rgb(246, 249, 255); border: 1px solid rgb(150, 180, 230);"
    " border-top: none; border-bottom-left-radius: 3px; border-bottom-right-radius: 3px; }"
    "QFrame#actionGroupContent[headerless=\"true\"] { border-top: 1px solid rgb(150, 180, 230); }"
    "QToolButton#actionLabel { background: transparent; border: none; color: rgb(0, 60, 160);"
    " padding: 2px 2px; }"
    "QToolButton#actionLabel:hover { color: rgb(0, 120, 255); text-decoration: underline; }"
    "QToolButton#actionLabel:pressed { color: rgb(0, 40, 120); }"
    "QToolButton#actionLabel:disabled { color: rgb(150, 150, 150); }"
    "QToolButton#actionLabel:focus { border: 1px dotted rgb(0, 60, 160); }";

} // namespace

ActionGroup::ActionGroup(QWidget *parent)
    : QWidget(parent)
{
    // Passing false for header hides the header and passing false for expandable hides the fold
    // button, but m_expanded keeps its default of true, so this group starts and stays unfolded.
    init(QPixmap(), QString(), false, false);
}

ActionGroup::ActionGroup(const QString &title, bool expandable, QWidget *parent)
    : QWidget(parent)
{
    init(QPixmap(), title, expandable, true);
}

ActionGroup::ActionGroup(const QPixmap &icon, const QString &title, bool expandable, QWidget *parent)
    : QWidget(parent)
{
    init(icon, title, expandable, true);
}

// No constructor sets m_expanded, so every group starts unfolded whatever expandable says.
void ActionGroup::init(const QPixmap &icon, const QString &title, bool expandable, bool header)
{
    setObjectName(QStringLiteral("actionGroup"));
    setStyleSheet(QLatin1String(groupStyle));
    // A Maximum vertical policy keeps the group no taller than its size hint, so the panel's
    // layout never pads it with empty space.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    m_expandable = expandable;

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    m_header = new QFrame(this);
    m_header->setObjectName(QStringLiteral("actionGroupHeader"));
    m_header->setCursor(Qt::PointingHandCursor);
    // The filter makes a click anywhere on the header fold the group, not only a click on the
    // button; see eventFilter.
    m_header->installEventFilter(this);
    auto *hl = new QHBoxLayout(m_header);
    hl->setContentsMargins(5, 3, 3, 3);
    hl->setSpacing(5);
    m_iconLabel = new QLabel(m_header);
    m_iconLabel->setObjectName(QStringLiteral("actionGroupIcon"));
    m_titleLabel = new QLabel(title, m_header);
    m_titleLabel->setObjectName(QStringLiteral("actionGroupTitle"));
    m_titleLabel->setWordWrap(true);
    m_titleLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_foldButton = new QToolButton(m_header);
    m_foldButton->setObjectName(QStringLiteral("actionGroupFold"));
    m_foldButton->setAutoRaise(true);
    // The fold button never takes keyboard focus, so tabbing moves only between the rows.
    m_foldButton->setFocusPolicy(Qt::NoFocus);
    connect(m_foldButton, &QToolButton::clicked, this, &ActionGroup::showHide);
    hl->addWidget(m_iconLabel);
    hl->addWidget(m_titleLabel, 1);
    hl->addWidget(m_foldButton);
    outer->addWidget(m_header);

    m_content = new QFrame(this);
    m_content->setObjectName(QStringLiteral("actionGroupContent"));
    // The sheet's headerless rule reads this property and gives back the top border that the
    // content frame otherwise leaves to the header.
    m_content->setProperty("headerless", !header);
    m_layout = new QVBoxLayout(m_content);
    m_layout->setContentsMargins(6, 4, 4, 5);
    m_layout->setSpacing(1);
    outer->addWidget(m_content);

    // setIcon hides the icon label for a null pixmap, so the title then starts at the header's
    // left margin.
    setIcon(icon);
    // The header is always built and only hidden, so setHeader can show it later.
    m_header->setVisible(header);
    updateFoldButton();
}

ActionLabel *ActionGroup::addAction(QAction *action, bool addToLayout, bool addStretch)
{
    if (!action)
        return nullptr;
    // The row is a child of the content frame, so the group owns it; addWidget cannot fail here
    // because the label is never null.
    auto *label = new ActionLabel(action, m_content);
    addWidget(label, addToLayout, addStretch);
    return label;
}

bool ActionGroup::addWidget(QWidget *widget, bool addToLayout, bool addStretch)
{
    if (!widget)
        return false;
    // An unplaced widget is only reparented when needed and then hidden, so it does not paint at
    // the content frame's corner over the rows.
    if (!addToLayout) {
        if (widget->parentWidget() != m_content)
            widget->setParent(m_content);
        widget->hide();
        return true;
    }
    // The trailing stretch holds the widget at its size hint, left aligned; m_layout takes
    // ownership of the row layout.
    if (addStretch) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(widget);
        row->addStretch();
        m_layout->addLayout(row);
    } else {
        m_layout->addWidget(widget);
    }
    return true;
}

QBoxLayout *ActionGroup::groupLayout() const
{
    return m_layout;
}

bool ActionGroup::isExpandable() const
{
    return m_expandable;
}

void ActionGroup::setExpandable(bool expandable)
{
    m_expandable = expandable;
    if (!expandable)
        setExpanded(true); // a group that cannot unfold never stays folded
    updateFoldButton();
}

bool ActionGroup::isExpanded() const
{
    return m_expanded;
}

bool ActionGroup::hasHeader() const
{
    // isHidden is used rather than isVisible, so the answer is right even before the group itself
    // is shown.
    return !m_header->isHidden();
}

void ActionGroup::setHeader(bool enable)
{
    m_header->setVisible(enable);
    m_content->setProperty("headerless", !enable);
    m_content->setStyleSheet(QString()); // let the sheet read the property again
}

QString ActionGroup::headerText() const
{
    return m_titleLabel->text();
}

void ActionGroup::setHeaderText(const QString &title)
{
    m_titleLabel->setText(title);
}

QPixmap ActionGroup::icon() const
{
    return m_icon;
}

void ActionGroup::setIcon(const QPixmap &icon)
{
    m_icon = icon;
    if (icon.isNull()) {
        m_iconLabel->clear();
        m_iconLabel->hide();
        return;
    }
    // A pixmap larger than 20 on either side is scaled down with its aspect kept, so 32x16 becomes
    // 20x10; smaller ones are shown as they are and never enlarged.
    const int side = 20;
    m_iconLabel->setPixmap(icon.width() > side || icon.height() > side
                               ? icon.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                               : icon);
    m_iconLabel->show();
}

void ActionGroup::setExpanded(bool expanded)
{
    // A request to fold a group that cannot fold is ignored, and no signal is sent.
    if (!expanded && !m_expandable)
        return;
    // This guard makes expandedChanged fire only on a real change, so a listener that calls back
    // into setExpanded does not loop.
    if (m_expanded == expanded)
        return;
    m_expanded = expanded;
    m_content->setVisible(expanded);
    updateFoldButton();
    emit expandedChanged(expanded);
}

void ActionGroup::expand()
{
    setExpanded(true);
}

void ActionGroup::collapse()
{
    setExpanded(false);
}

void ActionGroup::showHide()
{
    setExpanded(!m_expanded);
}

void ActionGroup::updateFoldButton()
{
    m_foldButton->setVisible(m_expandable);
    m_foldButton->setText(m_expanded ? QStringLiteral("\u25B2") : QStringLiteral("\u25BC"));
    m_foldButton->setToolTip(m_expanded ? QStringLiteral("Thu gọn") : QStringLiteral("Mở rộng"));
    // The hand cursor appears only when a click on the header would do something.
    m_header->setCursor(m_expandable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

bool ActionGroup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_header && event->type() == QEvent::MouseButtonRelease) {
        auto *me = static_cast<QMouseEvent *>(event);
        // The position check means a press on the header that is dragged off and released
        // elsewhere does not toggle the group; returning true keeps the header from seeing the
        // release.
        if (me->button() == Qt::LeftButton && m_expandable && m_header->rect().contains(me->pos())) {
            showHide();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace QSint
