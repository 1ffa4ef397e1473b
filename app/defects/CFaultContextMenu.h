#pragma once
// The defect list's context menu: deletion, the two picture exports, the
// three states with their hotkey labels, valid-and-above, the next pending
// defect, the CSV export and the "修改缺陷类型" submenu (command 5000 +
// StandardID, access keys by position, a separator wherever the class
// changes). The clicked row's state and type are checked. Commands are the
// actions' data, as ExecPopupMenu expects. User-interface thread.

#include "ILumetraDBInterface.h"

#include <QString>
#include <functional>
#include <vector>

class QMenu;

class CFaultContextMenu
{
public:
    enum Command {
        DeleteCommand = 1000,
        SaveImagesCommand = 1001,
        SetPendingCommand = 1002,
        SetValidCommand = 1003,
        SetInvalidCommand = 1004,
        ValidAndAboveCommand = 1005,
        SaveRegionsCommand = 1006,
        NextPendingCommand = 1007,
        ExportCsvCommand = 1008,
        FirstTypeCommand = 5000,
        LastTypeCommand = 65534,
    };

    struct ClickedRow
    {
        int state = -1;
        int standardId = -1;
    };
    // The "\t<modifier>+<key>" label of a hotkey function (0 valid, 1
    // invalid, 2 pending), empty when none is assigned.
    using HotKeyLabel = std::function<QString(int function)>;

    static void Build(QMenu& menu, const std::vector<_FAULTY_STANDER_STRUCT_>& types, ClickedRow clicked,
                      const HotKeyLabel& hotKeyLabel);
    // The state a state command sets, or -1.
    static int StateOfCommand(int command);
};
