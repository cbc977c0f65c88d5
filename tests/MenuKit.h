#pragma once

#include <QMenu>

// A menu as a user finds it on opening it: menus that make their items as they are about to be shown have them.
inline QMenu& Opened(QMenu& menu)
{
    emit menu.aboutToShow();
    return menu;
}
