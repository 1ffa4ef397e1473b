// The checks of the channel, template, line and section editors, called
// directly: each case is one input and the text that refuses it (or none).

#include "CChannelEditRules.h"
#include "CLineSectionRules.h"

#include <gtest/gtest.h>

namespace
{
using Line = CLineSectionRules::Line;
using Section = CLineSectionRules::Section;
using SectionAction = CLineSectionRules::SectionAction;

// Passes every channel check, so each case below changes one or a few fields of a copy and sees
// only the lines those changes cause.
ChannelDialogInput GoodChannel()
{
    return ChannelDialogInput{true, 1.0, QStringLiteral("LO"), QStringLiteral("L"), 1.0, 0.5, QStringLiteral("右外")};
}

// The expected text is the failed checks' lines joined, each indented by four spaces and ended by
// CR LF, in a fixed order; an empty text means the input is accepted.
TEST(ChannelEditRules, EachFailedCheckGivesItsLineInTheDialogsOrder)
{
    struct Case
    {
        const char* name;
        // A lambda without captures, so it converts to this plain function pointer; it edits the
        // copy of GoodChannel before the check runs.
        void (*change)(ChannelDialogInput&);
        const char* lines;
    };
    // Zero is refused like a negative value, so the checks require strictly positive numbers. A
    // value-initialized input fails all seven checks, and the last case shows their order.
    const Case cases[] = {
        {"good", [](ChannelDialogInput&) {}, ""},
        {"two letters", [](ChannelDialogInput& c) { c.railSide = QStringLiteral("LR"); }, "    轨道字符仅允许使用一个字符\r\n"},
        {"no letter", [](ChannelDialogInput& c) { c.railSide.clear(); }, "    轨道字符\r\n"},
        {"scale 0", [](ChannelDialogInput& c) { c.scale = 0; }, "    缩放参数 必须>0\r\n"},
        {"negative vertical", [](ChannelDialogInput& c) { c.vertResolution = -1; }, "    垂直比例 必须>0\r\n"},
        {"everything missing", [](ChannelDialogInput& c) { c = ChannelDialogInput{}; },
         "    通道名称\r\n    缩放参数 必须>0\r\n    轨道标志字符\r\n    轨道字符\r\n    垂直比例 必须>0\r\n"
         "    水平比例 必须>0\r\n    翻转名称\r\n"},
    };
    for (const Case& c : cases) {
        ChannelDialogInput input = GoodChannel();
        c.change(input);
        EXPECT_EQ(CChannelEditRules::ChannelProblems(input), QString::fromUtf8(c.lines)) << c.name;
    }
}

// The accepted channel counts run from 1 to 6, and both bounds are accepted. A count of 7 puts the
// number itself into the refusal text, and 0 gets a text of its own.
TEST(ChannelEditRules, ATemplateHoldsOneToSixChannelsAndANonBlankName)
{
    const QString name = QStringLiteral("左轨");
    EXPECT_EQ(CChannelEditRules::TemplateProblem(name, 1), QString());
    EXPECT_EQ(CChannelEditRules::TemplateProblem(name, 6), QString());
    EXPECT_EQ(CChannelEditRules::TemplateProblem(name, 7), QStringLiteral("模板选择的通道数量（7）超过允许的最大通道数（6）！"));
    EXPECT_EQ(CChannelEditRules::TemplateProblem(name, 0), QStringLiteral("模板没有选择任何可用通道!"));
    // A name of only spaces and tabs counts as blank; the count of 3 is valid here, so the only
    // failure is the name.
    EXPECT_EQ(CChannelEditRules::TemplateProblem(QStringLiteral(" \t"), 3), QStringLiteral("模板名称不能为空"));
}

// IsModified compares only the fields the dialog edits: a change to TrackDisplayPos leaves the
// channel unmodified.
TEST(ChannelEditRules, OnlyAnEditedFieldMakesAChannelModified)
{
    _TRACK_DEFINE_STRUCT_ before;
    before.TrackID = 3;
    before.TrackScale = 0.3;
    _TRACK_DEFINE_STRUCT_ after = before;
    after.TrackDisplayPos = 9;   // not edited by the dialog
    EXPECT_FALSE(CChannelEditRules::IsModified(before, after));
    // 0.3 stored as a float and widened back to double differs from the double 0.3, so any
    // difference, however small, counts as an edit.
    after.TrackScale = double(0.3f);
    EXPECT_TRUE(CChannelEditRules::IsModified(before, after));
}

// The id comes last and defaults to 0, so most cases need no id; the Line is built positionally
// from these arguments.
Line MakeLine(const char* name, const char* code, int fromKm, int fromM, int toKm, int toM, int id = 0)
{
    return Line{id, QString::fromUtf8(name), QString::fromUtf8(code), fromKm, fromM, toKm, toM};
}

// LineProblem returns one text, the first failed check's. Equal start and end pass, and negative
// kilometres pass. A metre value outside 0 to 999 fails at either end. Name and code are trimmed
// first, so whitespace alone, including CR LF, counts as empty.
TEST(LineSectionRules, LineChecksStopAtTheFirstFailure)
{
    struct Case
    {
        Line line;
        const char* problem;
    };
    const Case cases[] = {
        {MakeLine("京广线", "JG", 12, 500, 12, 500), ""},
        {MakeLine("京广线", "JG", -5, 0, 3, 0), ""},
        {MakeLine("京广线", "JG", 12, 500, 12, 499), "线路结束里程必须大于线路开始里程"},
        {MakeLine("京广线", "JG", 12, 1000, 13, 0), "线路起始米数必须在 0 到 999 之间"},
        {MakeLine("京广线", "JG", 12, 0, 13, -1), "线路结束米数必须在 0 到 999 之间"},
        {MakeLine(" \t ", "JG", 0, 0, 1, 0), "线路名称不能为空"},
        {MakeLine("京广线", "\r\n", 0, 0, 1, 0), "线路代码不能为空"},
    };
    // On failure the name and start metres are printed, so the failing case can be found.
    for (const Case& c : cases)
        EXPECT_EQ(CLineSectionRules::LineProblem(CLineSectionRules::Trimmed(c.line)), QString::fromUtf8(c.problem))
            << c.line.LineName.toStdString() << " " << c.line.LineFromM;
}

// The third argument is the id of the line being edited: -1 matches no line, while id 1 leaves out
// the line with that id. That line may keep its own name and code, with no duplicate reported.
TEST(LineSectionRules, NamesAndCodesOfOtherLinesCompareIgnoringCase)
{
    const std::vector<Line> lines = {MakeLine("Jinghu", "JH", 0, 0, 1, 0, 1), MakeLine("京广线", "JG", 0, 0, 1, 0, 2)};
    EXPECT_EQ(CLineSectionRules::LineDuplicate(lines, MakeLine("JINGHU", "X", 0, 0, 1, 0), -1), QStringLiteral("线路名称已经存在!"));
    EXPECT_EQ(CLineSectionRules::LineDuplicate(lines, MakeLine("新线", "jg", 0, 0, 1, 0), -1), QStringLiteral("线路代码已经存在!"));
    EXPECT_EQ(CLineSectionRules::LineDuplicate(lines, MakeLine("Jinghu", "JH", 0, 0, 1, 0), 1), QString());
}

// Kilometres are not range-checked, also not against the section's line.
TEST(LineSectionRules, ASectionIsCheckedOnItsOwnPositions)
{
    struct Case
    {
        int fromKm, fromM, toKm, toM;
        const char* problem;
    };
    const Case cases[] = {
        {10, 200, 20, 0, ""},
        {15, 0, 15, 0, ""},
        {-4, 999, 120, 0, ""},
        {12, 0, 12, -1, "添加管段，管段结束米数必须在 0 到 999 之间!"},
        {12, 1000, 13, 0, "添加管段，管段起始米数必须在 0 到 999 之间!"},
        {13, 0, 12, 999, "添加管段，管段结束里程必须大于管段开始里程!"},
    };
    for (const Case& c : cases) {
        // Every case uses the same name, code and line, so only the four positions decide the
        // result; the Add action puts its prefix on each text.
        const Section section{0, 1, QStringLiteral("一段"), QStringLiteral("S1"), c.fromKm, c.fromM, c.toKm, c.toM};
        EXPECT_EQ(CLineSectionRules::SectionProblem(SectionAction::Add, section), QString::fromUtf8(c.problem))
            << c.fromKm << "." << c.fromM << "-" << c.toKm << "." << c.toM;
    }
    // Trimming makes the two-space name empty; the Change action gives the change prefix in place
    // of the add prefix.
    const Section blank{0, 1, QStringLiteral("  "), QStringLiteral("S1"), 12, 0, 13, 0};
    EXPECT_EQ(CLineSectionRules::SectionProblem(SectionAction::Change, CLineSectionRules::Trimmed(blank)),
              QStringLiteral("修改管段，管段名不能为空或者空格!"));
}
}
