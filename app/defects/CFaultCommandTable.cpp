/*
 * Dispatches a menu command to its registered action and falls back to the type action for the
 * type-command range.
 */
#include "CFaultCommandTable.h"

#include "CFaultContextMenu.h"

bool CFaultCommandTable::Run(int command) const
{
    // A command added explicitly wins, even inside the type range.
    if (const auto found = actions_.find(command); found != actions_.cend()) {
        found->second();
        return true;
    }
    if (typeAction_ && command >= CFaultContextMenu::FirstTypeCommand && command <= CFaultContextMenu::LastTypeCommand) {
        // The action receives the StandardID: command 5012 passes 12.
        typeAction_(command - CFaultContextMenu::FirstTypeCommand);
        return true;
    }
    return false;
}
