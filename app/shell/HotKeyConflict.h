#pragma once
// Two hotkeys conflict when they have the same modifier text and the same key
// text, whatever their functions. Pure functions, any thread.

#include "ControlRecords.h"

#include <QString>
#include <optional>
#include <vector>

// The first record (in pair order i < j) that another one after it repeats.
std::optional<_HOT_KEY_STRUCT_> FindHotKeyConflict(const std::vector<_HOT_KEY_STRUCT_>& hotKeys);

// "快捷键 <modifier> + <key> 存在设置冲突!"
QString HotKeyConflictText(const _HOT_KEY_STRUCT_& hotKey);
