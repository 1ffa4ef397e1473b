/*
 * Answers command queries from the map of commands. An unknown id is neither enabled nor ticked. A
 * command without an enabled rule is always enabled, and one without a ticked rule is never
 * ticked.
 */
#include "CFrameCommandTable.h"

bool CFrameCommandTable::IsEnabled(int commandId) const
{
    const auto found = commands_.find(commandId);
    return found != commands_.end() && (!found->second.enabled || found->second.enabled());
}

bool CFrameCommandTable::IsTicked(int commandId) const
{
    const auto found = commands_.find(commandId);
    return found != commands_.end() && found->second.ticked && found->second.ticked();
}

bool CFrameCommandTable::Execute(int commandId) const
{
    if (!IsEnabled(commandId))
        return false;
    // at() finds the id here because IsEnabled already did.
    commands_.at(commandId).run();
    return true;
}

void CFrameCommandTable::UpdateActions(const std::function<QAction*(int)>& findAction) const
{
    for (const auto& [id, command] : commands_) {
        QAction* action = findAction(id);
        if (!action)
            continue;
        action->setEnabled(!command.enabled || command.enabled());
        if (command.ticked) {
            action->setCheckable(true);
            action->setChecked(command.ticked());
        }
    }
}
