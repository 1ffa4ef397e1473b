#pragma once
// The modal "快捷键设置": one modifier list and one key edit per hotkey
// function (the fourth group is hidden). Filled by position from the global
// object's hotkeys; OK refuses conflicting pairs with a message and otherwise
// writes hotkey.ini through the global object and closes with Accepted (the
// frame then loads the hotkeys again). User-interface thread.

#include "CBaseDialog.h"

#include "ControlRecords.h"

#include <array>
#include <vector>

class CGlobalObject;
class COneCharEdit;
class QComboBox;
class QLabel;

class CHotKey_SettingDlg : public CBaseDialog
{
    Q_OBJECT
public:
    static constexpr int GroupCount = 4;
    static constexpr int ShownGroupCount = 3;

    explicit CHotKey_SettingDlg(CGlobalObject& global, QWidget* parent = nullptr);

    QComboBox* ModifierList(int group) const { return groups_[size_t(group)].modifier; }
    COneCharEdit* KeyEdit(int group) const { return groups_[size_t(group)].key; }
    // Record i has KeyID i and group i's modifier and key texts.
    std::vector<_HOT_KEY_STRUCT_> ChosenHotKeys() const;

    void accept() override;

private:
    struct Group
    {
        QLabel* label = nullptr;
        QComboBox* modifier = nullptr;
        COneCharEdit* key = nullptr;
    };

    void buildGroups();
    void fillFromGlobal();

    CGlobalObject& global_;
    std::array<Group, GroupCount> groups_{};
};
