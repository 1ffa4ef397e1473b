// The defect list's command table: each menu command reaches its own action,
// the type submenu's range reaches the type action with the StandardID, and
// anything else runs nothing.

#include "CFaultCommandTable.h"
#include "CFaultContextMenu.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// Each lambda records what ran, so the test can see that exactly one action, or none, ran for each
// command.
TEST(FaultCommandTable, CommandsReachTheirActionsAndTheTypeRangeItsStandardId)
{
    std::vector<std::string> ran;
    CFaultCommandTable table;
    table.Add(CFaultContextMenu::DeleteCommand, [&] { ran.push_back("delete"); });
    table.Add(CFaultContextMenu::ExportCsvCommand, [&] { ran.push_back("csv"); });
    table.SetTypeAction([&](int standardId) { ran.push_back("type " + std::to_string(standardId)); });

    const struct
    {
        int command;
        bool known;
        const char* action;
    } cases[] = {
        {CFaultContextMenu::DeleteCommand, true, "delete"},
        {CFaultContextMenu::ExportCsvCommand, true, "csv"},
        {CFaultContextMenu::FirstTypeCommand, true, "type 0"},
        {CFaultContextMenu::FirstTypeCommand + 7, true, "type 7"},
        {CFaultContextMenu::LastTypeCommand, true, "type 60534"},
        {CFaultContextMenu::FirstTypeCommand - 1, false, nullptr},
        {CFaultContextMenu::LastTypeCommand + 1, false, nullptr},
        {CFaultContextMenu::SaveImagesCommand, false, nullptr},   // no action mapped
        {0, false, nullptr},
    };
    for (const auto& c : cases) {
        // Cleared before every case so the expected vector holds only that command's action.
        ran.clear();
        EXPECT_EQ(table.Run(c.command), c.known) << c.command;
        EXPECT_EQ(ran, c.action ? std::vector<std::string>{c.action} : std::vector<std::string>{}) << c.command;
    }
}

// A type command with no type action set runs nothing and reports false.
TEST(FaultCommandTable, TypeCommandsRunNothingWithoutATypeAction)
{
    CFaultCommandTable table;
    EXPECT_FALSE(table.Run(CFaultContextMenu::FirstTypeCommand + 1));
}
