#pragma once
// For the launchers: whether the logged-in user could click an action, so
// that a launcher triggers only what the user meets. Header only.
#include <QAction>
#include <QMenu>
#include <QWidget>

namespace Launcher {

// A menu the user can open: it and its entry are enabled and visible, and
// so is one of the places that entry sits in (the menu bar, a parent menu).
inline bool menuReachable(QMenu *menu)
{
    QAction *entry = menu->menuAction();
    if (!menu->isEnabled() || !entry->isEnabled() || !entry->isVisible())
        return false;
    for (QWidget *place : entry->associatedWidgets()) {
        if (auto *parentMenu = qobject_cast<QMenu *>(place)) {
            if (menuReachable(parentMenu))
                return true;
        } else if (place->isEnabled()) {
            return true;
        }
    }
    return false;
}

// Enabled and visible, and reachable in one of the menus, tool bars or
// panels it sits in. An action placed nowhere (reached only from code)
// counts when it is enabled.
inline bool clickable(QAction *action)
{
    if (!action->isEnabled() || !action->isVisible())
        return false;
    const QList<QWidget *> places = action->associatedWidgets();
    for (QWidget *place : places) {
        if (auto *menu = qobject_cast<QMenu *>(place)) {
            if (menuReachable(menu))
                return true;
        } else if (place->isEnabled()) {
            return true;
        }
    }
    return places.isEmpty();
}

} // namespace Launcher
