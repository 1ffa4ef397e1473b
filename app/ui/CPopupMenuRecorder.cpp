/*
 * While alive, replaces the popup-menu handler. Each menu shown is recorded, with its position and
 * items, then answered from a queue of command ids; 0 or an empty queue dismisses it. The
 * destructor restores the previous handler.
 */
#include "CPopupMenuRecorder.h"

#include <QAction>
#include <QMenu>

QList<int> RecordedPopupMenu::EnabledCommands() const
{
    QList<int> commands;
    for (const PopupMenuItem& item : items)
        if (!item.separator && item.enabled)
            commands.append(item.commandId);
    return commands;
}

CPopupMenuRecorder::CPopupMenuRecorder()
{
    previous_ = SetPopupMenuHandler([this](QMenu& menu, QPoint at) { return answer(menu, at); });
}

CPopupMenuRecorder::~CPopupMenuRecorder() { SetPopupMenuHandler(previous_); }

QAction* CPopupMenuRecorder::answer(QMenu& menu, QPoint globalPosition)
{
    RecordedPopupMenu recorded{globalPosition, {}};
    for (QAction* action : menu.actions())
        recorded.items.append({CommandIdOf(action), action->text(), action->isEnabled(), action->isSeparator()});
    menus_.append(recorded);

    // One queued entry is used per menu, so choices line up with menus in the order they are
    // shown.
    const int choice = choices_.empty() ? 0 : choices_.front();
    if (!choices_.empty())
        choices_.pop_front();
    if (choice == 0)
        return nullptr;
    return findCommand(menu, choice);
}

// Submenus are searched too, as a click may land on one of their items.
QAction* CPopupMenuRecorder::findCommand(QMenu& menu, int command)
{
    for (QAction* action : menu.actions()) {
        if (action->isSeparator())
            continue;
        if (action->menu()) {
            if (QAction* inner = findCommand(*action->menu(), command))
                return action->isEnabled() ? inner : nullptr;
            continue;
        }
        if (CommandIdOf(action) == command)
            return action->isEnabled() ? action : nullptr;
    }
    return nullptr;
}
