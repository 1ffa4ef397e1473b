// The report texts that need no window: how the defects are shared among
// reports, the seven fields and the two row layouts.

#include "CReportFields.h"
#include "CReportRows.h"
#include "ReportSplit.h"

#include <gtest/gtest.h>

namespace
{
using Task = CReportFields::Task;

// A fixed task running from K120+5 to K130+450 with a fixed start time. withFile adds one file
// whose RunDirection is firstRunDirection; without it the task has no files.
Task MakeTask(int firstRunDirection = 0, bool withFile = true)
{
    Task task;
    task.LineName = QStringLiteral("京沪线");
    task.SectionName = QStringLiteral("徐州段");
    task.StartKm = 120;
    task.StartM = 5;
    task.EndKm = 130;
    task.EndM = 450;
    task.StartTime = QDateTime(QDate(2024, 3, 5), QTime(8, 9, 10));
    if (withFile) {
        ILumetraDBInterface::_TASK_TRACK_FILE_STRUCT_ file;
        file.RunDirection = firstRunDirection;
        task.files.push_back(file);
    }
    return task;
}

// Linear search by name. "<missing>" is never a real value, so an absent field fails the
// comparison instead of matching an empty one.
QString Field(const CReportFields::Fields& fields, const QString& name)
{
    for (const auto& [fieldName, value] : fields)
        if (fieldName == name)
            return value;
    return QStringLiteral("<missing>");
}

TEST(ReportSplitTest, FullReportsOfTheMaximumThenOneWithTheRest)
{
    struct Case
    {
        int faults, most;
        std::vector<std::pair<int, int>> parts;  // begin, count
    };
    // Parts are full ones of the maximum, then one with the rest: 101 at 50 gives 50, 50 and 1,
    // starting at 0, 50 and 100. No faults give no parts, and a maximum of 0 or less puts every
    // fault in one part.
    const Case cases[] = {
        {0, 50, {}},
        {1, 50, {{0, 1}}},
        {50, 50, {{0, 50}}},
        {100, 50, {{0, 50}, {50, 50}}},
        {101, 50, {{0, 50}, {50, 50}, {100, 1}}},
        {7, 800, {{0, 7}}},
        {7, 0, {{0, 7}}},   // no maximum: never divide by it
        {7, -3, {{0, 7}}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<int, int>> parts;
        for (const ReportPart& part : SplitReports(c.faults, c.most))
            parts.emplace_back(part.begin, part.count);
        EXPECT_EQ(parts, c.parts) << c.faults << " of at most " << c.most;
    }
}

TEST(ReportFieldsTest, TheSevenFieldsInTheirOrderAndForm)
{
    const Task task = MakeTask();
    const CReportFields::Fields image =
        CReportFields::For(task, QStringLiteral("张三"), QStringLiteral("李四"), QDate(2025, 1, 9), 2);
    const QStringList names = {"LineName", "Mileage", "Inspector", "Review", "StartRunDate", "PrintfNowDate",
                               "LineName2"};
    // The fields come as an ordered list, and the order is checked name by name.
    ASSERT_EQ(image.size(), size_t(names.size()));
    for (size_t i = 0; i < image.size(); ++i)
        EXPECT_EQ(image[i].first, names[qsizetype(i)]);
    // The last argument, 2, is the report number appended after the direction word.
    EXPECT_EQ(Field(image, "LineName"), "京沪线上行-2");
    EXPECT_EQ(Field(image, "Mileage"), "K120+5～K130+450");
    EXPECT_EQ(Field(image, "Inspector"), "张三");
    EXPECT_EQ(Field(image, "Review"), "李四");
    EXPECT_EQ(Field(image, "StartRunDate"), "2024-03-05 08:09:10");
    // The date given, as year, month and day followed by a space.
    EXPECT_EQ(Field(image, "PrintfNowDate"), "2025-01-09 ");
    EXPECT_EQ(Field(image, "LineName2"), "京沪线 徐州段 K120+5～K130+450");

    const CReportFields::Fields review =
        CReportFields::For(task, {}, {}, QDate(2025, 1, 9), CReportFields::ReviewReport);
    EXPECT_EQ(Field(review, "LineName"), "京沪线上行");

    // A line name is the operator's text, never a format.
    Task percent = task;
    percent.LineName = QStringLiteral("线%1路%2");
    EXPECT_EQ(Field(CReportFields::For(percent, {}, {}, QDate(2025, 1, 9), 3), "LineName"), "线%1路%2上行-3");
    EXPECT_EQ(Field(CReportFields::For(percent, {}, {}, QDate(2025, 1, 9), 3), "LineName2"),
              "线%1路%2 徐州段 K120+5～K130+450");

    Task unstarted = task;
    unstarted.StartTime = QDateTime();
    // An invalid start time gives a zero form instead of an empty text.
    EXPECT_EQ(Field(CReportFields::For(unstarted, {}, {}, QDate(2025, 1, 9), 1), "StartRunDate"), "0-00-00 00:00:00");
}

TEST(ReportFieldsTest, TheDirectionWordFollowsTheFirstFile)
{
    struct Case
    {
        Task task;
        const char* word;
    };
    // A second file with the other direction, which must not change the word.
    Task secondFileDown = MakeTask(0);
    secondFileDown.files.push_back(secondFileDown.files.front());
    secondFileDown.files.back().RunDirection = 1;
    // RunDirection 0 and a task with no files give one word, while 1 and -1 both give the other;
    // only the first file counts.
    const Case cases[] = {
        {MakeTask(0), "上行"},
        {MakeTask(1), "下行"},
        {MakeTask(-1), "下行"},
        {MakeTask(0, false), "上行"},   // a task without files
        {secondFileDown, "上行"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CReportFields::DirectionWord(c.task), QString::fromUtf8(c.word));
}

TEST(ReportFieldsTest, LongTextsAreCutToTheFieldBuffer)
{
    Task task = MakeTask();
    // 2000 characters for the line name and 1500 for the inspector, both cut to MaxFieldLength.
    task.LineName = QString(2000, u'线');
    const CReportFields::Fields fields = CReportFields::For(task, QString(1500, u'a'), {}, QDate(2025, 1, 9), 1);
    EXPECT_EQ(Field(fields, "LineName").size(), CReportFields::MaxFieldLength);
    EXPECT_EQ(Field(fields, "Inspector").size(), CReportFields::MaxFieldLength);
    // Never half a character outside the basic plane.
    const QString emoji = QString(1022, u'x') + QString::fromUtf8("😀");
    EXPECT_EQ(CReportFields::Cut(emoji).size(), 1022);
}

class ReportRowsTest : public ::testing::Test
{
protected:
    // Track 3 has a name for reversed running; track 5 has none, so its reversed name stays empty.
    // Standard 7 is named and standard 8 has an empty name.
    ReportRowsTest()
    {
        _TRACK_DEFINE_STRUCT_ left;
        left.TrackID = 3;
        left.TrackName = QStringLiteral("左轨内侧");
        left.TrackGoBack = QStringLiteral("右轨内侧");
        defines.push_back(left);
        // A channel defined without a reversed-running name.
        _TRACK_DEFINE_STRUCT_ unnamed;
        unnamed.TrackID = 5;
        unnamed.TrackName = QStringLiteral("右轨外侧");
        defines.push_back(unnamed);
        standards.push_back({7, QStringLiteral("扣件缺失"), 0, 0, 1});
        standards.push_back({8, QString(), 0, 0, 1});
    }

    CReportRows Rows(const Task& task) const
    {
        // The lookup returns a pointer into defines, so the rows must not outlive the fixture.
        return CReportRows(task, [this](int trackId) -> const _TRACK_DEFINE_STRUCT_* {
            for (const auto& define : defines)
                if (define.TrackID == trackId)
                    return &define;
            return nullptr;
        }, standards);
    }

    static _FAULT_ Fault(int trackId, int standardId)
    {
        _FAULT_ fault{};
        fault.TrackID = trackId;
        fault.FaultStandardID = standardId;
        // KM 121 and M 36 read "K121 + 36" in both layouts.
        fault.FaultKM = 121;
        fault.FaultM = 36;
        return fault;
    }

    std::vector<_TRACK_DEFINE_STRUCT_> defines;
    std::vector<_FAULTY_STANDER_STRUCT_> standards;
};

TEST_F(ReportRowsTest, RowTextsOfBothReports)
{
    struct Case
    {
        int carDirection, runDirection, trackId, standardId;
        const char* imageText;
        QStringList reviewRow;
    };
    // carDirection 1 picks the reversed-running name: track 3 shows its other name and track 5 its
    // empty one, while the direction word follows runDirection only. An unknown standard, like
    // standard 8 with its empty name, leaves the image text ending in a space and puts "-" in the
    // review row. Track 99 has no definition and gives an empty name in the image text but "-" in
    // the review row.
    const Case cases[] = {
        {0, 0, 3, 7, "上行 左轨内侧 K121 + 36 扣件缺失", {"K121 + 36", "左轨内侧", "扣件缺失"}},
        {1, 1, 3, 7, "下行 右轨内侧 K121 + 36 扣件缺失", {"K121 + 36", "右轨内侧", "扣件缺失"}},
        {0, 0, 99, 7, "上行  K121 + 36 扣件缺失", {"K121 + 36", "-", "扣件缺失"}},
        {0, 0, 3, 42, "上行 左轨内侧 K121 + 36 ", {"K121 + 36", "左轨内侧", "-"}},
        // "-" stands for a channel without definition only; a defined channel
        // shows its name, even an empty one.
        {1, 0, 5, 7, "上行  K121 + 36 扣件缺失", {"K121 + 36", "", "扣件缺失"}},
        {0, 0, 5, 8, "上行 右轨外侧 K121 + 36 ", {"K121 + 36", "右轨外侧", "-"}},
    };
    for (const Case& c : cases) {
        Task task = MakeTask(c.runDirection);
        task.CarDirection = c.carDirection;
        const CReportRows rows = Rows(task);
        const _FAULT_ fault = Fault(c.trackId, c.standardId);
        EXPECT_EQ(rows.ImageRowText(fault), QString::fromUtf8(c.imageText));
        EXPECT_EQ(rows.ReviewRow(fault), c.reviewRow);
    }
}
} // namespace
