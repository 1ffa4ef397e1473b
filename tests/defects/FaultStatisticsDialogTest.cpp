// The statistics dialog: counts above 0 in their class's group, the group
// totals in the group names, an empty group shown with 0.
#include "CFaultStatic_Dlg.h"
#include "CPropertyGrid.h"

#include <gtest/gtest.h>

namespace {

using Counter = CGlobalObject::_fault_statics_;

// Turns a group's properties into "name=value" strings in grid order, so a group's whole content
// compares with one QStringList equality.
QStringList rowsOf(CPropertyGrid& grid, const CGridProperty* group)
{
    QStringList rows;
    for (const CGridProperty* property : grid.Properties(group))
        rows << property->Name() + QLatin1Char('=') + property->Value();
    return rows;
}

} // namespace

TEST(FaultStatisticsDialog, GroupsCountsAboveZeroByClassWithTheirTotals)
{
    // The third field is the count shown. Rows with count 0 are left out, and the fourth field
    // picks the group: 0 goes to the first group, 1 and 2 to the second.
    const std::vector<Counter> counters{
        {1, QStringLiteral("轨面擦伤"), 3, 0}, {2, QStringLiteral("剥离掉块"), 0, 0},
        {7, QStringLiteral("核伤"), 4, 0},     {1001, QStringLiteral("扣件缺失"), 2, 1},
        {1002, QStringLiteral("扣件断裂"), 0, 1}, {1500, QStringLiteral("其他类"), 5, 2},
    };
    CFaultStatic_Dlg dialog(counters);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("缺陷统计信息"));
    CPropertyGrid& grid = *dialog.Grid();
    const QList<CGridProperty*> groups = grid.Groups();
    ASSERT_EQ(groups.size(), 2);
    // Each bracketed total adds up only that group's counts: 3 + 4 = 7 for class 0, and 2 + 5 = 7
    // for classes 1 and 2 together.
    EXPECT_EQ(groups[0]->Name(), QStringLiteral("故障统计[7]"));
    EXPECT_EQ(groups[1]->Name(), QStringLiteral("设备统计[7]")) << "any class but 0 counts as a device";
    EXPECT_EQ(rowsOf(grid, groups[0]), (QStringList{QStringLiteral("轨面擦伤=3"), QStringLiteral("核伤=4")}));
    EXPECT_EQ(rowsOf(grid, groups[1]), (QStringList{QStringLiteral("扣件缺失=2"), QStringLiteral("其他类=5")}));
    // Every listed count, in both groups, must be read-only.
    for (const CGridProperty* group : groups)
        for (const CGridProperty* property : grid.Properties(group))
            EXPECT_TRUE(property->IsReadOnly());
}

TEST(FaultStatisticsDialog, AGroupWithoutCountsShowsZero)
{
    CFaultStatic_Dlg dialog({{1, QStringLiteral("轨面擦伤"), 0, 0}, {1001, QStringLiteral("扣件缺失"), 6, 1}});
    const QList<CGridProperty*> groups = dialog.Grid()->Groups();
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0]->Name(), QStringLiteral("故障统计[0]"));
    // A group whose counts are all 0 lists no rows but keeps its name with total 0.
    EXPECT_TRUE(dialog.Grid()->Properties(groups[0]).isEmpty());
    EXPECT_EQ(groups[1]->Name(), QStringLiteral("设备统计[6]"));

    // With no counters at all, both groups still exist, and the second one's total is 0.
    CFaultStatic_Dlg empty({});
    EXPECT_EQ(empty.Grid()->Groups()[1]->Name(), QStringLiteral("设备统计[0]"));
}
