/*
 * Builds the defect overlay's menus as ControlMenu data without showing them. FaultTypeMenu lists
 * the defect types with letter-then-digit accelerators, and each type's command is FirstType plus
 * its StandardID. DefectContextMenu puts the fixed commands and the three state items first and
 * that type list last as a submenu. StandardIdOfCommand turns a chosen command back into a
 * StandardID, and HotKeyLabel appends a state item's key label after a tab.
 */
#include "FaultMenus.h"

namespace {

constexpr int LetterAccelerators = 26;
constexpr int DigitAccelerators = 10;

} // namespace

// Worked: index 0 gives "(&A)", 25 gives "(&Z)", 26 gives "(&1)", 34 gives "(&9)", 35 gives "(&0)"
// since (35 - 26 + 1) % 10 is 0, and 36 or a negative index gives an empty string.
QString TypeAccelerator(int index)
{
    if (index < 0)
        return {};
    if (index < LetterAccelerators)
        return QStringLiteral("(&%1)").arg(QChar(u'A' + index));
    // 1 … 9, then 0 last, as the keys lie on the keyboard.
    if (index < LetterAccelerators + DigitAccelerators)
        return QStringLiteral("(&%1)").arg((index - LetterAccelerators + 1) % DigitAccelerators);
    return {};
}

ControlMenu FaultTypeMenu(const std::vector<_FAULTY_STANDER_STRUCT_>& standards, std::optional<int> checkedStandardId)
{
    ControlMenu menu;
    // Starting at 0 means a first type whose StandardClass is nonzero gets a separator at the very
    // top of the menu, while a list whose classes are all 0 gets none.
    int previousClass = 0;
    for (size_t i = 0; i < standards.size(); ++i) {
        const _FAULTY_STANDER_STRUCT_& standard = standards[i];
        if (standard.StandardClass != previousClass)
            menu.push_back(ControlMenuItem::Separator());
        previousClass = standard.StandardClass;
        // The accelerator follows the list position i, not the StandardID, so reordering the list
        // changes the keys; an empty optional never equals an id, so nothing is checked when no id
        // is given.
        menu.push_back(ControlMenuItem::Command(standard.StandardName + TypeAccelerator(static_cast<int>(i)),
                                                FaultMenuCommand::FirstType + standard.StandardID,
                                                checkedStandardId == standard.StandardID));
    }
    return menu;
}

// Inverse of the FirstType offset: 5000 gives 0 and 5012 gives 12; a cancelled menu's 0 and the
// fixed commands near 1000 lie below FirstType and give none.
std::optional<int> StandardIdOfCommand(int command)
{
    if (command < FaultMenuCommand::FirstType || command > FaultMenuCommand::LastType)
        return std::nullopt;
    return command - FaultMenuCommand::FirstType;
}

ControlMenu DefectContextMenu(const _FAULT_& fault, const std::vector<_HOT_KEY_STRUCT_>& hotKeys,
                              const std::vector<_FAULTY_STANDER_STRUCT_>& standards)
{
    using Item = ControlMenuItem;
    // Each state item is checked by comparing the fault's own FaultState, and the submenu marks
    // the fault's current FaultStandardID.
    return {
        Item::Command(QStringLiteral("删除选中缺陷(&R)\tDelete"), FaultMenuCommand::DeleteFault),
        Item::Command(QStringLiteral("存取选中缺陷图像(&P)\tCtrl+P"), FaultMenuCommand::SaveFaultImage),
        Item::Command(QStringLiteral("存取选框特征区域(&S)\tCtrl+Z"), FaultMenuCommand::SaveSelectionRegion),
        Item::Separator(),
        Item::Command(QStringLiteral("置为有效") + HotKeyLabel(hotKeys, StateHotKey::Valid), FaultMenuCommand::SetValid,
                      fault.FaultState == FaultStateValid),
        Item::Command(QStringLiteral("置为无效") + HotKeyLabel(hotKeys, StateHotKey::Invalid),
                      FaultMenuCommand::SetInvalid, fault.FaultState == FaultStateInvalid),
        Item::Command(QStringLiteral("置为待定") + HotKeyLabel(hotKeys, StateHotKey::Pending),
                      FaultMenuCommand::SetPending, fault.FaultState == FaultStatePending),
        Item::Separator(),
        Item::Separator(),
        Item::SubMenu(QStringLiteral("修改缺陷类型"), FaultTypeMenu(standards, fault.FaultStandardID)),
    };
}

ControlMenu FrameContextMenu(bool flipped)
{
    return {ControlMenuItem::Command(QStringLiteral("翻转此图像(&F)"), FaultMenuCommand::FlipImage, flipped)};
}

// A linear scan in list order, so with duplicate KeyIDs the first entry labels the item; a
// function with no hotkey adds nothing to the text.
QString HotKeyLabel(const std::vector<_HOT_KEY_STRUCT_>& hotKeys, int function)
{
    for (const _HOT_KEY_STRUCT_& hotKey : hotKeys) {
        if (hotKey.KeyID == function)
            return QStringLiteral("\t%1+%2").arg(hotKey.Modifier, hotKey.AlphaKey);
    }
    return {};
}
