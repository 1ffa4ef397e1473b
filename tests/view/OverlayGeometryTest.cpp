// The defect overlay's geometry, menus and texts as tables: what a point hits
// on a box, drag boxes, moving and resizing with their limits, carrying a
// box into its frame, distances, accelerators, and the menus' items.
#include "FaultMenus.h"
#include "OverlayGeometry.h"
#include "OverlayTexts.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

struct HitCase
{
    QPoint point;
    int kind;
};

TEST(OverlayGeometry, PointsOnABoxHitItsInsideOrTheEdgeBands)
{
    const ScreenArea box{100, 50, 40, 20}; // right edge 140, bottom 70
    // The bands reach 2 pixels outside each side and 1 pixel inside the left and top sides. They
    // reach 2 pixels on both sides of the right and bottom: 98 … 101 for left, 138 … 142 for
    // right, 48 … 51 for top and 68 … 72 for bottom. At the corner (100, 50) the top band wins
    // over the left band.
    const HitCase cases[] = {
        {{120, 60}, HitInside},   {{102, 52}, HitInside},     {{137, 67}, HitInside},
        {{101, 60}, HitLeftEdge}, {{98, 60}, HitLeftEdge},    {{97, 60}, HitNothing},
        {{120, 48}, HitTopEdge},  {{120, 51}, HitTopEdge},    {{100, 50}, HitTopEdge},
        {{120, 72}, HitBottomEdge}, {{120, 73}, HitNothing},  {{138, 60}, HitRightEdge},
        {{142, 60}, HitRightEdge}, {{143, 60}, HitNothing},   {{99, 75}, HitNothing},
    };
    for (const HitCase& c : cases)
        EXPECT_EQ(DefectHitKind(box, c.point), c.kind) << c.point.x() << "," << c.point.y();
    // x + width exceeds the int range. The hit test must not wrap into a box that covers x 0.
    // Held() caps the tooltip area at x 1 << 28 with no width.
    const ScreenArea far{2000000000, 0, 2000000000, 10};
    EXPECT_EQ(DefectHitKind(far, QPoint(0, 5)), HitNothing) << "no wrap";
    EXPECT_EQ(far.Held(), QRect(1 << 28, 0, 0, 10)) << "a tooltip area a QRect holds";
}

TEST(OverlayGeometry, TheDeadZoneIsARadiusOfFivePixels)
{
    // (13, 14) and (15, 10) are exactly 5 pixels from (10, 10) and do not leave the zone. (14,
    // 14), about 5.66 away, and (10, 4), 6 away, do.
    EXPECT_FALSE(HasLeftDeadZone({10, 10}, {13, 14}));
    EXPECT_FALSE(HasLeftDeadZone({10, 10}, {15, 10}));
    EXPECT_TRUE(HasLeftDeadZone({10, 10}, {14, 14}));
    EXPECT_TRUE(HasLeftDeadZone({10, 10}, {10, 4}));
}

struct DragCase
{
    QPoint from;
    QPoint to;
    QRect corners;
};

TEST(OverlayGeometry, DragBoxesAreHeldInTheColumnAndOneFrameTall)
{
    // The fields are the frame width, the frame height and the frames on screen, so there are 300
    // rows on screen.
    const ChannelExtent extent{400, 100, 3};
    auto corners = [](int x1, int y1, int x2, int y2) { return QRect(QPoint(x1, y1), QPoint(x2, y2)); };
    // An end on or after the start is taken one pixel further, then held to 0 … 400 across and to
    // one frame from the start vertically. The start is first held to rows 0 … 299, which is why a
    // start at 400 becomes 299 and its end becomes 199.
    const DragCase cases[] = {
        {{0, 10}, {100, 10}, corners(0, 10, 101, 11)},       // on or after the start: one further
        {{300, 250}, {200, 180}, corners(300, 250, 200, 180)}, // up and left: as dragged
        {{-20, -5}, {500, 40}, corners(0, 0, 400, 41)},      // start and end held in the frame
        {{50, 10}, {60, 900}, corners(50, 10, 61, 111)},     // at most one frame down
        {{50, 250}, {60, -90}, corners(50, 250, 61, 150)},   // and one frame up
        {{50, 400}, {60, 100}, corners(50, 299, 61, 199)},   // start within the rows on screen
    };
    for (const DragCase& c : cases)
        EXPECT_EQ(DragBox(c.from, c.to, extent), c.corners) << c.to.x() << "," << c.to.y();
    EXPECT_EQ(DragBox({9, 9}, {0, 0}, ChannelExtent{1, 100, 1}).left(), 0) << "a frame one pixel wide";
    EXPECT_EQ(NormalisedBox(corners(300, 250, 200, 180)), corners(200, 180, 300, 250));
}

TEST(OverlayGeometry, FixedSizeBoxesStayInTheFrame)
{
    const ChannelExtent extent{400, 100, 2};
    // The right and bottom corners are start plus size. The right corner is held at width − 1 =
    // 399. The bottom is held at one frame below the start, 50 + 100 = 150, whatever the given
    // height.
    EXPECT_EQ(FixedSizeBox({100, 50}, 40, 30, extent), QRect(QPoint(100, 50), QPoint(140, 80)));
    EXPECT_EQ(FixedSizeBox({390, 50}, 40, 30, extent), QRect(QPoint(390, 50), QPoint(399, 80)));
    EXPECT_EQ(FixedSizeBox({10, 50}, 40, 500, extent), QRect(QPoint(10, 50), QPoint(50, 150)));
}

struct EditCase
{
    int kind;
    int dx;
    int dy;
    FaultBox expected;
    const char* what;
};

TEST(OverlayGeometry, MovingAndResizingKeepTheBoxInItsLimits)
{
    const FaultBox start{100, 20, 80, 40};
    // A move is held to 0 … 319, which is 400 − 80 − 1. An edge dragged past its opposite edge
    // leaves 3 pixels ending at that edge, so 177 + 3 = 180 and 57 + 3 = 60. Heights never exceed
    // one frame. For example, the top moved up 200 stops at 60 − 100 = −40.
    const EditCase cases[] = {
        {HitInside, 30, 150, {130, 170, 80, 40}, "moved, rows may leave the frame"},
        {HitInside, -500, 0, {0, 20, 80, 40}, "held at the left"},
        {HitInside, 1000, 0, {319, 20, 80, 40}, "held left of the last column"},
        {HitLeftEdge, 20, 0, {120, 20, 60, 40}, "left edge in"},
        {HitLeftEdge, -300, 0, {0, 20, 180, 40}, "left edge held at 0, right edge stays"},
        {HitLeftEdge, 200, 0, {177, 20, 3, 40}, "past the right edge: 3 wide, ending where it ended"},
        {HitTopEdge, 0, 10, {100, 30, 80, 30}, "top edge down"},
        {HitTopEdge, 0, 100, {100, 57, 80, 3}, "past the bottom: 3 tall"},
        {HitTopEdge, 0, -200, {100, -40, 80, 100}, "at most a frame tall"},
        {HitRightEdge, -100, 0, {100, 20, 3, 40}, "right edge past the left"},
        {HitRightEdge, 500, 0, {100, 20, 299, 40}, "right edge held left of the last column"},
        {HitBottomEdge, 0, -50, {100, 20, 80, 3}, "bottom past the top"},
        {HitBottomEdge, 0, 300, {100, 20, 80, 100}, "bottom: at most a frame"},
    };
    for (const EditCase& c : cases) {
        const FaultBox box = EditedBox(c.kind, start, c.dx, c.dy, 400, 100);
        EXPECT_EQ(box, c.expected) << c.what << ": " << box.x << "," << box.y << " " << box.width << "x" << box.height;
    }
}

TEST(OverlayGeometry, ABoxTopIsCarriedIntoItsFrame)
{
    // The arguments are the frame, a row counted from that frame's top, and the frame height. Row
    // 100 still belongs to frame 10 and row 201 is frame 12, row 1. Negative rows go back, so −1
    // is frame 9, row 99. The frame number is held at the int maximum, and a height of 0 leaves
    // the place unchanged.
    EXPECT_EQ(CarryIntoFrame(10, 50, 100), (FramePlace{10, 50}));
    EXPECT_EQ(CarryIntoFrame(10, 100, 100), (FramePlace{10, 100})) << "the bottom edge still belongs to the frame";
    EXPECT_EQ(CarryIntoFrame(10, 170, 100), (FramePlace{11, 70}));
    EXPECT_EQ(CarryIntoFrame(10, 201, 100), (FramePlace{12, 1}));
    EXPECT_EQ(CarryIntoFrame(10, -1, 100), (FramePlace{9, 99}));
    EXPECT_EQ(CarryIntoFrame(10, -200, 100), (FramePlace{8, 0}));
    EXPECT_EQ(CarryIntoFrame(1, 5'000'000'000LL, 1), (FramePlace{2147483647, 1})) << "held, not wrapped";
    EXPECT_EQ(CarryIntoFrame(3, 50, 0), (FramePlace{3, 50}));
}

TEST(OverlayGeometry, AMeasurementReadsInMillimetresWithOneDecimal)
{
    const QRect line(QPoint(0, 10), QPoint(101, 11));
    // The pixel differences 101 and 1 are scaled by the two resolutions, giving √(50.5² + 0.5²).
    // The text rounds that to one decimal.
    const double distance = MeasuredDistance(line, 0.5, 0.5);
    EXPECT_DOUBLE_EQ(distance, std::sqrt(50.5 * 50.5 + 0.5 * 0.5));
    EXPECT_EQ(MeasurementText(101, 11, distance), QStringLiteral(" x=101 y=11 距离=50.5毫米"));
}

TEST(FaultMenus, TypesAreLabelledAThroughZThenDigitsThenNothing)
{
    // Index 0 … 25 get A … Z and 26 … 34 get 1 … 9. Index 35 gets 0, and every later index gets no
    // accelerator.
    const std::pair<int, const char*> cases[] = {{0, "(&A)"}, {25, "(&Z)"}, {26, "(&1)"}, {34, "(&9)"},
                                                 {35, "(&0)"}, {36, ""},     {100, ""}};
    for (const auto& [index, label] : cases)
        EXPECT_EQ(TypeAccelerator(index), QString::fromUtf8(label)) << index;
}

TEST(FaultMenus, TheTypeMenuSeparatesClassesAndChecksTheDefectsType)
{
    const std::vector<_FAULTY_STANDER_STRUCT_> standards{
        {3, QStringLiteral("擦伤"), 1}, {4, QStringLiteral("裂纹"), 1}, {9, QStringLiteral("扣件"), 0}};
    // The class before the first item counts as 0, so a class-1 first entry opens with a
    // separator. The IDs are 5000 plus the standard's ID, giving 5003 and 5009.
    const ControlMenu menu = FaultTypeMenu(standards, 4);
    ASSERT_EQ(menu.size(), 5u);
    EXPECT_EQ(menu[0].kind, ControlMenuItem::Kind::Separator) << "the class before the first item counts as 0";
    EXPECT_EQ(menu[1].text, QStringLiteral("擦伤(&A)"));
    EXPECT_EQ(menu[1].id, 5003);
    EXPECT_FALSE(menu[1].checked);
    EXPECT_EQ(menu[2].text, QStringLiteral("裂纹(&B)"));
    EXPECT_TRUE(menu[2].checked);
    EXPECT_EQ(menu[3].kind, ControlMenuItem::Kind::Separator);
    EXPECT_EQ(menu[4].id, 5009);

    // Commands 5000 … 65534 map back to standard IDs. 0, 65535 and 1003 give none.
    EXPECT_EQ(StandardIdOfCommand(5003), 3);
    EXPECT_EQ(StandardIdOfCommand(65534), 60534);
    EXPECT_EQ(StandardIdOfCommand(0), std::nullopt);
    EXPECT_EQ(StandardIdOfCommand(65535), std::nullopt);
    EXPECT_EQ(StandardIdOfCommand(1003), std::nullopt);
}

TEST(FaultMenus, TheDefectMenuChecksTheStateAndShowsStateHotKeys)
{
    _FAULT_ fault;
    fault.FaultState = FaultStatePending;
    fault.FaultStandardID = 9;
    // Two hot keys share state 3. The menu shows "无+D", from the first of them, and prints the
    // modifier text exactly as given.
    const std::vector<_HOT_KEY_STRUCT_> hotKeys{
        {1, QStringLiteral("Ctrl"), QStringLiteral("A")}, {3, QStringLiteral("无"), QStringLiteral("D")},
        {3, QStringLiteral("Shift"), QStringLiteral("X")}};
    const ControlMenu menu = DefectContextMenu(fault, hotKeys, {{9, QStringLiteral("扣件"), 0}});
    struct Expected
    {
        ControlMenuItem::Kind kind;
        const char* text;
        int id;
        bool checked;
    };
    using K = ControlMenuItem::Kind;
    const Expected expected[] = {
        {K::Command, "删除选中缺陷(&R)\tDelete", 1000, false},
        {K::Command, "存取选中缺陷图像(&P)\tCtrl+P", 1001, false},
        {K::Command, "存取选框特征区域(&S)\tCtrl+Z", 1006, false},
        {K::Separator, "", 0, false},
        {K::Command, "置为有效\tCtrl+A", 1003, false},
        {K::Command, "置为无效", 1004, false},
        {K::Command, "置为待定\t无+D", 1002, true},
        {K::Separator, "", 0, false},
        {K::Separator, "", 0, false},
        {K::SubMenu, "修改缺陷类型", 0, false},
    };
    ASSERT_EQ(menu.size(), std::size(expected));
    for (size_t i = 0; i < menu.size(); ++i) {
        EXPECT_EQ(menu[i].kind, expected[i].kind) << i;
        EXPECT_EQ(menu[i].text, QString::fromUtf8(expected[i].text)) << i;
        EXPECT_EQ(menu[i].id, expected[i].id) << i;
        EXPECT_EQ(menu[i].checked, expected[i].checked) << i;
    }
    ASSERT_EQ(menu.back().items.size(), 1u);
    EXPECT_TRUE(menu.back().items[0].checked) << "the defect's own type";

    // The frame menu's only item is checked when true is passed, which stands for a flipped
    // channel.
    const ControlMenu frame = FrameContextMenu(true);
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].text, QStringLiteral("翻转此图像(&F)"));
    EXPECT_EQ(frame[0].id, 1007);
    EXPECT_TRUE(frame[0].checked);
}

TEST(OverlayTexts, TheDefectTooltipListsEveryField)
{
    // State 7 has no name, so the state line is empty. The type text is inserted as given, and its
    // "%1" is left unfilled.
    _FAULT_ fault{5, 0, 2, 11, 120, 22, 100, 20, 80, 40, 7, 1, 1010, 0};
    EXPECT_EQ(FaultInfoText(fault, QStringLiteral("裂纹%1")),
              QStringLiteral("ID: 5\n状态: \n类型: 裂纹%1\n图像编号: 11\n公里: 120\n米: 22\n左: 100\n顶: 20\n宽: 80\n高: 40\n"));
    EXPECT_EQ(FaultStateName(FaultStateValid), QStringLiteral("有效"));
    EXPECT_EQ(FaultStateName(FaultStateInvalid), QStringLiteral("无效"));
}

} // namespace
