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

// Why a user could not click an action, or Clickable.
enum Reach {
    Clickable,
    NoPlace,        // in no menu, tool bar or button: only code reaches it
    Disabled,       // disabled or hidden (the user's rights)
    InDisabledPlace // every menu, tool bar or panel it sits in is disabled
};

inline Reach whyNotClickable(QAction *action)
{
    const QList<QWidget *> places = action->associatedWidgets();
    if (places.isEmpty())
        return NoPlace;
    if (!action->isEnabled() || !action->isVisible())
        return Disabled;
    for (QWidget *place : places) {
        if (auto *menu = qobject_cast<QMenu *>(place)) {
            if (menuReachable(menu))
                return Clickable;
        } else if (place->isEnabled()) {
            return Clickable;
        }
    }
    return InDisabledPlace;
}

// Enabled and visible, and reachable in one of the menus, tool bars or
// panels it sits in.
inline bool clickable(QAction *action) { return whyNotClickable(action) == Clickable; }

// The launchers' line for an action left out (unaccented, as their other
// lines).
inline const char *reachText(Reach reach)
{
    switch (reach) {
    case NoPlace:
        return "khong nam trong menu, thanh cong cu hay nut nao";
    case Disabled:
        return "khong bam duoc voi quyen nay";
    case InDisabledPlace:
        return "nam trong menu bi khoa voi quyen nay";
    case Clickable:
        break;
    }
    return "bam duoc";
}

} // namespace Launcher
