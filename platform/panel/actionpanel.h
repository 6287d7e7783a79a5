#pragma once

#include <QFrame>
#include <QList>
#include <QPixmap>

class QBoxLayout;
class QScrollArea;
class QVBoxLayout;

namespace QSint {

class ActionGroup;

// A side panel holding ActionGroups one above the other (and any other
// widgets). It scrolls when its groups are taller than it is.
//
// Usable as a promoted widget in designer forms: class QSint::ActionPanel,
// header "actionpanel.h", base class QFrame. It brings the picture
// ":/res/filesave.png" that the desks use as the icon of their groups.
class ActionPanel : public QFrame
{
    Q_OBJECT
public:
    explicit ActionPanel(QWidget *parent = nullptr);

    // Creates a group at the bottom of the panel (after any stretch added
    // before) and returns it; the panel owns it.
    ActionGroup *createGroup(const QPixmap &icon, const QString &title, bool expandable = true);
    ActionGroup *createGroup(const QString &title, bool expandable = true);
    // A group without header.
    ActionGroup *createGroup();

    // Adds a widget (an ActionGroup made elsewhere, for one) at the bottom.
    void addWidget(QWidget *widget);
    // Adds a stretch at the bottom, keeping the groups above it together.
    void addStretch(int stretch = 0);

    QList<ActionGroup *> groups() const;
    QBoxLayout *panelLayout() const;

private:
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_layout = nullptr;
};

} // namespace QSint
