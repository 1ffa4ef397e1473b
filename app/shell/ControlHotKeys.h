#pragma once
// The hotkeys as the image display control takes them. The hotkey file
// numbers the state functions 0 valid, 1 invalid, 2 pending (3 is a hidden
// fourth function); the control labels its state menu items with functions
// 1, 2 and 3. Pure data work: any thread.

#include "ControlRecords.h"

#include <vector>

// A copy of `fileHotKeys` in file order with KeyID 0, 1, 2 turned into 1, 2,
// 3; every other KeyID has no menu item in the control and is left out.
std::vector<_HOT_KEY_STRUCT_> ControlHotKeys(const std::vector<_HOT_KEY_STRUCT_>& fileHotKeys);
