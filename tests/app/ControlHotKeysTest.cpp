// The hotkeys handed to the image control: the file's state functions 0, 1, 2
// become the control's 1, 2, 3, in file order, and nothing else goes over.

#include "ControlHotKeys.h"

#include <gtest/gtest.h>

namespace
{
std::vector<int> KeyIds(const std::vector<_HOT_KEY_STRUCT_>& hotKeys)
{
    std::vector<int> ids;
    for (const _HOT_KEY_STRUCT_& hotKey : hotKeys)
        ids.push_back(hotKey.KeyID);
    return ids;
}

std::vector<_HOT_KEY_STRUCT_> WithIds(const std::vector<int>& ids)
{
    std::vector<_HOT_KEY_STRUCT_> hotKeys;
    for (int id : ids)
        hotKeys.push_back({id, QStringLiteral("Ctrl"), QString(QChar(u'A' + (id & 7)))});
    return hotKeys;
}
}

TEST(ControlHotKeys, StateFunctionsMoveUpByOneAndTheRestIsLeftOut)
{
    const struct
    {
        std::vector<int> file;
        std::vector<int> control;
    } cases[] = {
        {{}, {}},
        {{0, 1, 2}, {1, 2, 3}},
        {{2, 0, 1}, {3, 1, 2}},            // file order kept
        {{3}, {}},                          // the hidden fourth function
        {{-1, 0, 3, 7, 2, 1000}, {1, 3}},   // unknown ids dropped
        {{1, 1}, {2, 2}},                   // a repeat is the file's business
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyIds(ControlHotKeys(WithIds(c.file))), c.control) << ::testing::PrintToString(c.file);
}

TEST(ControlHotKeys, KeysKeepTheirModifierAndLetter)
{
    const std::vector<_HOT_KEY_STRUCT_> file = {{3, "Ctrl", "Z"}, {2, "无", "7"}, {0, "Shift", "Q"}};
    const std::vector<_HOT_KEY_STRUCT_> control = ControlHotKeys(file);
    ASSERT_EQ(control.size(), 2u);
    EXPECT_EQ(control[0].Modifier, "无");
    EXPECT_EQ(control[0].AlphaKey, "7");
    EXPECT_EQ(control[1].Modifier, "Shift");
    EXPECT_EQ(control[1].AlphaKey, "Q");
}
