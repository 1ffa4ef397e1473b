// The defect list's rules without a window: the kilometre range, the counts,
// navigation, valid-and-above, the next pending defect, column order, the
// type submenu, and the CSV file.

#include "CFaultContextMenu.h"
#include "CFaultCounter.h"
#include "CFaultCsvWriter.h"
#include "CKmRange.h"
#include "FaultListRules.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>

namespace
{
// Defaults of state 2 and standard 1 are what most cases need; state 2 is the pending state in the
// tests below.
_FAULT_ At(int km, int m, int state = 2, int standard = 1)
{
    _FAULT_ fault;
    fault.FaultKM = km;
    fault.FaultM = m;
    fault.FaultState = state;
    fault.FaultStandardID = standard;
    return fault;
}

// Rows all at 0 km 0 m that differ only in state.
std::vector<_FAULT_> WithStates(std::initializer_list<int> states)
{
    std::vector<_FAULT_> rows;
    for (int state : states)
        rows.push_back(At(0, 0, state));
    return rows;
}

// The ends may come in either order and both are included: from 5.5 to 3.2, 3 km 200 m and 5 km
// 500 m are listed while 3 km 199 m and 5 km 501 m are not. A text that is no number, or is empty,
// counts as 0 km, and surrounding spaces are ignored.
TEST(KmRange, EndsInEitherOrderBothIncludedAndTextCountsAsZero)
{
    struct Case
    {
        const char* start;
        const char* end;
        int km, m;
        bool listed;
    };
    const Case cases[] = {
        {"5.5", "3.2", 3, 200, true},  {"5.5", "3.2", 5, 501, false}, {"5.5", "3.2", 5, 500, true},
        {"5.5", "3.2", 3, 199, false}, {"abc", "1.5", 0, 0, true},    {"abc", "1.5", 1, 500, true},
        {"2", "", 0, 0, true},         {"2", "", 2, 1, false},        {" 1.25 ", "1.25", 1, 250, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CKmRange::FromTexts(c.start, c.end).Contains(At(c.km, c.m)), c.listed)
            << c.start << " to " << c.end << " at " << c.km << "+" << c.m;
}

// Types 1 and 2 are class 0 and type 1001 is class 1. With range 1 to 3 km the row at 9 km is
// dropped, leaving 4 listed; type 77 is unknown, so 3 are counted, 2 of class 0 as faults and 1 of
// class 1 as devices.
TEST(FaultCounter, CountsKnownTypesByClassAndFilterAndCountKeepsTheRangeOnly)
{
    CFaultCounter counter;
    counter.SetTypes({{1, QStringLiteral("擦伤"), 0}, {2, QStringLiteral("掉块"), 0}, {1001, QStringLiteral("扣件"), 1}});
    const std::vector<_FAULT_> queried = {At(1, 0, 1, 1), At(2, 0, 1, 1001), At(3, 0, 1, 77), At(9, 0, 1, 2),
                                          At(2, 500, 1, 2)};
    const auto listed = FaultListRules::FilterAndCount(queried, CKmRange(1.0f, 3.0f), counter);
    EXPECT_EQ(listed.size(), 4u) << "a defect of an unknown type is listed but not counted";
    EXPECT_EQ(counter.Total(), 3);
    EXPECT_EQ(counter.Faults(), 2);
    EXPECT_EQ(counter.Devices(), 1);
    // The last two arguments give the reviewed count and the total, shown as 1/4.
    EXPECT_EQ(counter.StatisticsLine(1, 4), QStringLiteral("缺陷统计:3 故障:2 设备:1  已审核:1/4"));

    // Without a range all five rows are listed, and the four known types are counted afresh.
    FaultListRules::FilterAndCount(queried, std::nullopt, counter);
    EXPECT_EQ(counter.Total(), 4) << "recounting starts from zero";
}

// direction 1 steps down and 0 steps up past hidden rows. At the list's end the start row is kept
// if it is shown, while -1 comes back for an empty list, a hidden start at the end, or when every
// row beyond the start is hidden.
TEST(FaultListRules, NeighbourRowStepsOverHiddenRowsAndStopsAtTheEnds)
{
    const auto shown = [](std::set<int> hidden) { return [hidden](int row) { return !hidden.count(row); }; };
    struct Case
    {
        int rows, start, direction;
        std::set<int> hidden;
        int expected;
    };
    const Case cases[] = {
        {0, 0, 1, {}, -1},     {5, 0, 1, {}, 1},  {5, 4, 1, {}, 4},     {5, 4, 1, {4}, -1},
        {5, 1, 1, {2, 3}, 4},  {5, 3, 0, {}, 2},  {5, 0, 0, {}, 0},     {5, 3, 0, {0, 1, 2}, -1},
        {5, 4, 0, {3}, 2},     {1, 0, 1, {}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FaultListRules::NeighbourRow(c.rows, c.start, c.direction, shown(c.hidden)), c.expected)
            << c.rows << " rows from " << c.start << " direction " << c.direction;
}

// The walk goes upward from the row just above the chosen one and collects pending rows until the
// first row in any other state; a decided row directly above gives an empty result.
TEST(FaultListRules, PendingRowsAboveStopAtTheFirstDecidedRow)
{
    // Row 5 chosen, rows 4 and 3 pending, row 2 valid.
    EXPECT_EQ(FaultListRules::PendingRowsAbove(WithStates({2, 2, 1, 2, 2, 2}), 5), (std::vector<int>{4, 3}));
    EXPECT_EQ(FaultListRules::PendingRowsAbove(WithStates({2, 2, 2}), 2), (std::vector<int>{1, 0}));
    EXPECT_TRUE(FaultListRules::PendingRowsAbove(WithStates({0, 2}), 1).empty());
    EXPECT_TRUE(FaultListRules::PendingRowsAbove(WithStates({2}), 0).empty());
}

// States 2, 1, 0, 2, 1, 2: from 0 the next pending row is 3, from 5 the search wraps to 0, and
// from -1 it starts at 0; hiding row 3 gives 5, and no pending or no rows gives -1.
TEST(FaultListRules, NextPendingRowWrapsRoundAndSkipsHiddenRows)
{
    const auto rows = WithStates({2, 1, 0, 2, 1, 2});
    const auto all = [](int) { return true; };
    EXPECT_EQ(FaultListRules::NextPendingRow(rows, -1, all), 0);
    EXPECT_EQ(FaultListRules::NextPendingRow(rows, 0, all), 3);
    EXPECT_EQ(FaultListRules::NextPendingRow(rows, 5, all), 0);
    EXPECT_EQ(FaultListRules::NextPendingRow(rows, 0, [](int row) { return row != 3; }), 5);
    EXPECT_EQ(FaultListRules::NextPendingRow(WithStates({1, 0}), 0, all), -1);
    EXPECT_EQ(FaultListRules::NextPendingRow({}, -1, all), -1);
}

// Column 1 orders by kilometres, then metres, so 3 km 999 m comes before 4 km 0 m; column 0 orders
// by image number, 2 before 9; column 7 has no order, so neither row is less.
TEST(FaultListRules, ColumnsOrderByTheirValuesAndPositionByKilometresAndMetres)
{
    _FAULT_ a = At(3, 999);
    _FAULT_ b = At(4, 0);
    a.FaultImage = 9;
    b.FaultImage = 2;
    EXPECT_TRUE(FaultListRules::LessInColumn(a, b, 1));
    EXPECT_FALSE(FaultListRules::LessInColumn(b, a, 1));
    EXPECT_TRUE(FaultListRules::LessInColumn(b, a, 0));
    EXPECT_FALSE(FaultListRules::LessInColumn(a, b, 7)) << "no order: kept as it is";
    EXPECT_FALSE(FaultListRules::LessInColumn(b, a, 7));
}

// 37 types, the first three of class 0 and the rest of class 1, with type 101 checked; the
// shortcut text is given only for function 2, which shows on the third state item.
TEST(FaultContextMenu, TypeSubmenuHasAccessKeysUpTo35ClassSeparatorsAndTheCheckedType)
{
    std::vector<_FAULTY_STANDER_STRUCT_> types;
    for (int i = 0; i < 37; ++i)
        types.push_back({100 + i, QStringLiteral("类型%1").arg(i), i < 3 ? 0 : 1});
    QMenu menu;
    CFaultContextMenu::Build(menu, types, {FaultStatePending, 101},
                             [](int function) { return function == 2 ? QStringLiteral("\tCtrl+3") : QString(); });

    QMenu* typeMenu = nullptr;
    QStringList stateItems;
    for (QAction* action : menu.actions()) {
        if (action->menu())
            typeMenu = action->menu();
        const int command = action->data().toInt();
        if (CFaultContextMenu::StateOfCommand(command) >= 0)
            stateItems << action->text() + (action->isChecked() ? "*" : "");
    }
    // The pending state item carries both the shortcut text and the check mark.
    EXPECT_EQ(stateItems, (QStringList{"置为有效", "置为无效", "置为待定\tCtrl+3*"}));
    ASSERT_NE(typeMenu, nullptr);
    EXPECT_EQ(typeMenu->title(), "修改缺陷类型");

    QStringList texts;
    int separatorsBefore = 0;
    int separatorAt = -1;
    for (QAction* action : typeMenu->actions()) {
        if (action->isSeparator()) {
            separatorAt = int(texts.size());
            ++separatorsBefore;
            continue;
        }
        texts << action->text();
        // Each type command is 5000 plus the type's StandardID, so the checked one, type 101, is
        // 5101.
        EXPECT_EQ(action->data().toInt(), 5000 + 100 + texts.size() - 1);
        EXPECT_EQ(action->isChecked(), action->data().toInt() == 5101);
    }
    ASSERT_EQ(texts.size(), 37);
    EXPECT_EQ(separatorsBefore, 1) << "one class change, none before the first type of class 0";
    EXPECT_EQ(separatorAt, 3);
    // Letters A to Z take the first 26 types; digits follow, 1 to 5 and then 7 to 9 and 0, which
    // gives 35 access keys in all.
    EXPECT_EQ(texts[0], "类型0(&A)");
    EXPECT_EQ(texts[25], "类型25(&Z)");
    EXPECT_EQ(texts[26], "类型26(&1)");
    EXPECT_EQ(texts[30], "类型30(&5)");
    EXPECT_EQ(texts[31], "类型31(&7)");
    EXPECT_EQ(texts[34], "类型34(&0)");
    EXPECT_EQ(texts[35], "类型35") << "the 36th type has no access key";
    EXPECT_EQ(texts[36], "类型36");
}

// The file starts with a UTF-8 BOM, every line ends in CRLF, and a heading row comes first. The
// position is written as K, km, +, then metres padded to three digits; a text holding a comma or
// quote is quoted with its quotes doubled.
TEST(FaultCsvWriter, WritesUtf8WithBomCrlfAndQuotesTextsThatNeedIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("缺陷列表.csv");
    _FAULT_ first = At(12, 5, 1);
    first.FaultImage = 301;
    first.FaultX = 10;
    first.FaultY = 20;
    first.FaultCx = 30;
    first.FaultCy = 40;
    _FAULT_ second = At(0, 999, 2);
    second.FaultImage = 7;
    QString error;
    ASSERT_TRUE(CFaultCsvWriter::Write(path, {{first, "左外", "轨面擦伤"}, {second, "", "a,\"b\""}}, &error))
        << error.toStdString();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(QString::fromUtf8(bytes.mid(3)),
              "图号,里程,轨道,类型,状态,选框X,选框Y,选框宽,选框高\r\n"
              "301,K12+005,左外,轨面擦伤,有效,10,20,30,40\r\n"
              "7,K0+999,,\"a,\"\"b\"\"\",待定,0,0,0,0\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"缺陷列表.csv"}) << "no temporary file left";

    // A path in a folder that does not exist makes Write fail and fill the error text.
    EXPECT_FALSE(CFaultCsvWriter::Write(dir.filePath("missing/x.csv"), {}, &error));
    EXPECT_FALSE(error.isEmpty());
}
}
