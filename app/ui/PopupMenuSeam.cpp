/*
 * Routes every popup menu through one process-wide handler slot: an installed handler picks the
 * action, otherwise the menu runs modally. The chosen action's data gives back the command id.
 */
#include "PopupMenuSeam.h"

#include "SeamHandler.h"

#include <QAction>
#include <QMenu>

namespace {
SeamHandler<PopupMenuHandler> popupMenuHandler;
}

QAction* ExecPopupMenu(QMenu* menu, QPoint globalPosition)
{
    if (!menu)
        return nullptr;
    // Current() copies the handler under the seam's lock, so a Replace from another thread cannot
    // change it during the call.
    if (const PopupMenuHandler handler = popupMenuHandler.Current())
        return handler(*menu, globalPosition);
    return menu->exec(globalPosition);
}

int CommandIdOf(const QAction* action) { return action ? action->data().toInt() : 0; }

PopupMenuHandler SetPopupMenuHandler(PopupMenuHandler handler) { return popupMenuHandler.Replace(std::move(handler)); }
