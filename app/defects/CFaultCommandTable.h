#pragma once
// The defect list's context menu commands, each mapped to its action, with
// one action for the "修改缺陷类型" range (5000 + StandardID). A command
// without an action does nothing. Window-free.

#include <functional>
#include <unordered_map>

class CFaultCommandTable
{
public:
    using Action = std::function<void()>;
    using TypeAction = std::function<void(int standardId)>;

    void Add(int command, Action action) { actions_[command] = std::move(action); }
    void SetTypeAction(TypeAction action) { typeAction_ = std::move(action); }
    // False when no action is mapped to the command.
    bool Run(int command) const;

private:
    std::unordered_map<int, Action> actions_;
    TypeAction typeAction_;
};
