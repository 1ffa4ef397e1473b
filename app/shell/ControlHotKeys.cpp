/*
 * Keeps only file hotkeys with KeyID 0 to 2 and raises each by one: a record with KeyID 2 goes out
 * as 3, while one with KeyID 3 or -1 is dropped.
 */
#include "ControlHotKeys.h"

namespace
{
constexpr int StateFunctionCount = 3;
}

std::vector<_HOT_KEY_STRUCT_> ControlHotKeys(const std::vector<_HOT_KEY_STRUCT_>& fileHotKeys)
{
    std::vector<_HOT_KEY_STRUCT_> forControl;
    for (const _HOT_KEY_STRUCT_& hotKey : fileHotKeys) {
        if (hotKey.KeyID < 0 || hotKey.KeyID >= StateFunctionCount)
            continue;
        _HOT_KEY_STRUCT_ shifted = hotKey;
        ++shifted.KeyID;
        forControl.push_back(shifted);
    }
    return forControl;
}
