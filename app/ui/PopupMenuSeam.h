#pragma once
// The program's popup menus. ExecPopupMenu shows the menu at a global
// position and answers the chosen action, or null when the menu was
// dismissed. While a handler is installed (tests, headless runs) the handler
// answers instead and nothing modal runs, as with the prompt seam. Commands
// keep their numeric ids as the actions' data. User-interface thread.

#include <QPoint>
#include <functional>

class QAction;
class QMenu;

using PopupMenuHandler = std::function<QAction*(QMenu& menu, QPoint globalPosition)>;

QAction* ExecPopupMenu(QMenu* menu, QPoint globalPosition);

// The command id an action carries, 0 for none (a separator, a dismissed menu).
int CommandIdOf(const QAction* action);

// Replaces the handler for the whole process; returns the previous one.
PopupMenuHandler SetPopupMenuHandler(PopupMenuHandler handler);
