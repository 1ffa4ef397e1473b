#pragma once
// The defect overlay's menus and their command ids: the defect-type menu (for
// a new box and for changing a defect's type), the context menu of a defect
// and that of a frame. Pure: they build ControlMenu data; the overlay shows
// them. Any thread; cheap.

#include "BaseDataRecords.h"
#include "ControlMenu.h"
#include "ControlRecords.h"
#include "LumetraImageApi.h"

#include <optional>
#include <vector>

namespace FaultMenuCommand {
constexpr int DeleteFault = 1000;
constexpr int SaveFaultImage = 1001;
constexpr int SetPending = 1002;
constexpr int SetValid = 1003;
constexpr int SetInvalid = 1004;
constexpr int SaveSelectionRegion = 1006;
constexpr int FlipImage = 1007;
// A defect type's command is this plus its StandardID.
constexpr int FirstType = 5000;
constexpr int LastType = 65534;
} // namespace FaultMenuCommand

// Hotkey functions whose keys label the three state items.
namespace StateHotKey {
constexpr int Valid = 1;
constexpr int Invalid = 2;
constexpr int Pending = 3;
} // namespace StateHotKey

// The accelerator label of the type at 0-based `index`: "(&A)" … "(&Z)",
// "(&1)" … "(&9)", "(&0)", then none.
LUMETRAIMAGE_API QString TypeAccelerator(int index);

// One item per type in list order, named with its accelerator, command
// FirstType + StandardID, a separator wherever StandardClass changes (the
// class before the first item counts as 0), `checkedStandardId` checked.
LUMETRAIMAGE_API ControlMenu FaultTypeMenu(const std::vector<_FAULTY_STANDER_STRUCT_>& standards,
                                           std::optional<int> checkedStandardId = std::nullopt);

// The StandardID a menu command selects; none for anything outside the type
// commands (the menu was cancelled).
LUMETRAIMAGE_API std::optional<int> StandardIdOfCommand(int command);

// Delete, save image, save region, the three states (the fault's own checked,
// each labelled with its hotkey) and the type submenu.
LUMETRAIMAGE_API ControlMenu DefectContextMenu(const _FAULT_& fault, const std::vector<_HOT_KEY_STRUCT_>& hotKeys,
                                               const std::vector<_FAULTY_STANDER_STRUCT_>& standards);

// The one item of a frame: flip, checked while the channel is flipped.
LUMETRAIMAGE_API ControlMenu FrameContextMenu(bool flipped);

// "\t<modifier>+<key>" of the first hotkey of `function`, empty when none.
LUMETRAIMAGE_API QString HotKeyLabel(const std::vector<_HOT_KEY_STRUCT_>& hotKeys, int function);
