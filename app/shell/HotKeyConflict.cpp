/*
 * Compares every pair i < j by modifier and key text and returns the earlier record of the first
 * match; for Ctrl+A, Ctrl+B, Ctrl+A that is record 0. An empty or one-element list gives nullopt.
 */
#include "HotKeyConflict.h"

std::optional<_HOT_KEY_STRUCT_> FindHotKeyConflict(const std::vector<_HOT_KEY_STRUCT_>& hotKeys)
{
    for (size_t i = 0; i < hotKeys.size(); ++i)
        for (size_t j = i + 1; j < hotKeys.size(); ++j)
            if (hotKeys[i].Modifier == hotKeys[j].Modifier && hotKeys[i].AlphaKey == hotKeys[j].AlphaKey)
                return hotKeys[i];
    return std::nullopt;
}

QString HotKeyConflictText(const _HOT_KEY_STRUCT_& hotKey)
{
    return QStringLiteral("快捷键 %1 + %2 存在设置冲突!").arg(hotKey.Modifier, hotKey.AlphaKey);
}
