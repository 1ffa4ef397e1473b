/*
 * Builds the defect list's popup menu from fixed commands and the defect types, and maps the state
 * commands back to fault states. Each item stores its command as the action's data, and the type
 * submenu derives each item's command from that type's StandardID.
 */
#include "CFaultContextMenu.h"

#include "FaultListRules.h"

#include <QAction>
#include <QMenu>

namespace
{
QAction* AddItem(QMenu& menu, int command, const QString& text, bool checked = false)
{
    QAction* action = menu.addAction(text);
    action->setData(command);
    // Only the current choice is made checkable, so the other items show no check mark.
    if (checked) {
        action->setCheckable(true);
        action->setChecked(true);
    }
    return action;
}

void AddTypeMenu(QMenu& menu, const std::vector<_FAULTY_STANDER_STRUCT_>& types, int clickedType)
{
    QMenu* typeMenu = menu.addMenu(QStringLiteral("修改缺陷类型"));
    // Starting at 0 puts a separator before the first type whose class is non-zero.
    int previousClass = 0;
    for (int position = 0; position < int(types.size()); ++position) {
        const _FAULTY_STANDER_STRUCT_& type = types[size_t(position)];
        if (type.StandardClass != previousClass)
            typeMenu->addSeparator();
        previousClass = type.StandardClass;
        // Access keys follow the position in `types`, not the StandardID, so the list's order
        // decides them.
        AddItem(*typeMenu, CFaultContextMenu::FirstTypeCommand + type.StandardID,
                type.StandardName + FaultListRules::TypeAccessKeySuffix(position), type.StandardID == clickedType);
    }
}
}

void CFaultContextMenu::Build(QMenu& menu, const std::vector<_FAULTY_STANDER_STRUCT_>& types, ClickedRow clicked,
                              const HotKeyLabel& hotKeyLabel)
{
    AddItem(menu, DeleteCommand, QStringLiteral("删除选中的缺陷(&R)\tDelete"));
    AddItem(menu, SaveImagesCommand, QStringLiteral("存取选中缺陷图像(&P)\tCtrl+P"));
    AddItem(menu, SaveRegionsCommand, QStringLiteral("存取选框特征区域(&S)\tCtrl+Z"));
    menu.addSeparator();
    // The item matching the clicked row's state is shown checked.
    AddItem(menu, SetValidCommand, QStringLiteral("置为有效") + hotKeyLabel(0), clicked.state == FaultStateValid);
    AddItem(menu, SetInvalidCommand, QStringLiteral("置为无效") + hotKeyLabel(1), clicked.state == FaultStateInvalid);
    AddItem(menu, SetPendingCommand, QStringLiteral("置为待定") + hotKeyLabel(2), clicked.state == FaultStatePending);
    menu.addSeparator();
    AddItem(menu, ValidAndAboveCommand, QStringLiteral("置为有效,并以上全无效"));
    AddItem(menu, NextPendingCommand, QStringLiteral("下一个待定缺陷\tN"));
    menu.addSeparator();
    AddTypeMenu(menu, types, clicked.standardId);
    menu.addSeparator();
    AddItem(menu, ExportCsvCommand, QStringLiteral("导出缺陷列表(CSV)..."));
}

int CFaultContextMenu::StateOfCommand(int command)
{
    // Only the three state commands map to a state; every other command, type commands included,
    // gives -1.
    switch (command) {
    case SetValidCommand:
        return FaultStateValid;
    case SetInvalidCommand:
        return FaultStateInvalid;
    case SetPendingCommand:
        return FaultStatePending;
    default:
        return -1;
    }
}
