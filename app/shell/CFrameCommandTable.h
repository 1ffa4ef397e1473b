#pragma once
// The main window's commands as one table: each command id with what it
// does, when it is enabled and, for the ones shown ticked, when it is ticked.
// Ribbon elements reach a command only through Execute, which refuses a
// disabled command, and UpdateActions brings every element's enabled and
// ticked state in line with the rules. User-interface thread only.

#include <QAction>

#include <functional>
#include <map>

class CFrameCommandTable
{
public:
    using Rule = std::function<bool()>;

    struct Command
    {
        std::function<void()> run;
        Rule enabled;      // null: always enabled
        Rule ticked;       // null: not a ticked element
    };

    void Add(int commandId, Command command) { commands_[commandId] = std::move(command); }

    bool Contains(int commandId) const { return commands_.count(commandId) != 0; }
    bool IsEnabled(int commandId) const;
    bool IsTicked(int commandId) const;
    // Runs the command when it is known and enabled; true when it ran.
    bool Execute(int commandId) const;
    // Elements without a command in the table are left alone.
    void UpdateActions(const std::function<QAction*(int)>& findAction) const;

private:
    std::map<int, Command> commands_;
};
