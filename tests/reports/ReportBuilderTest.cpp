// Filling the two reports from real big files: how the defects are shared
// among reports, the pictures written for them, the calling order seen
// through the wait steps, and defects whose channel is not open.

#include "BigFileMaker.h"
#include "CImageReportBuilder.h"
#include "CReviewReportBuilder.h"
#include "CTaskChannel.h"
#include "DecodedJpegFile.h"
#include "TempProgramDir.h"
#include "VCReportExport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>

namespace
{
// bigFileFor hands out a reader only for OpenChannel, and only once a channel file is open;
// ClosedChannel and any other id get none.
constexpr int OpenChannel = 1030;
constexpr int ClosedChannel = 1070;
// The only TrackID findTrackDefine resolves; every Fault uses it unless a test changes it.
constexpr int Track = 4;

// What one report held when it was finished.
struct FinishedReport
{
    // Position of this report in the run, counted from 1, next to count, the number of reports the
    // run makes.
    int number = 0;
    int count = 0;
    std::map<QString, QString> fields;
    std::vector<QStringList> rows;
    // The wait steps the report recorded, each a percentage and its text.
    std::vector<std::pair<int, QString>> steps;
};

class ReportBuilderTest : public ::testing::Test
{
protected:
    // Both report templates are copied into the program folder before each test, since the
    // builders load them from there.
    void SetUp() override { dir.copyReportTemplates(); }

    // One channel file of `frames` frames, 64 x `frameHeight` in its header.
    void OpenChannelFile(int frames = 3, int frameHeight = 100)
    {
        // The header states a width of 64 and the given frameHeight, but every frame is a 64 × 100
        // grey JPEG with a diagonal ramp, (x + y) & 0xff. A frameHeight of 0 thus makes a header
        // that disagrees with its frames.
        BigFileHeader header;
        header.frameWidth = 64;
        header.frameHeight = frameHeight;
        BigFileMaker maker(header);
        for (int i = 0; i < frames; ++i)
            maker.addFrame(MakeGreyJpeg(64, 100, [](int x, int y) { return uint8_t((x + y) & 0xff); }));
        const QString path = dir.filePath(QStringLiteral("run/channel.bimf"));
        QDir().mkpath(QFileInfo(path).path());
        ASSERT_TRUE(maker.write(path));
        // The fixture owns the channel, and the readers bigFileFor hands out come from it, so it
        // must outlive every Run.
        channel = std::make_unique<CTaskChannel>(path);
        ASSERT_TRUE(channel->open()) << channel->failureText().toStdString();
    }

    static _FAULT_ Fault(int id, int channelId = OpenChannel)
    {
        // Zero-initialised, then filled so that a row's mileage follows the id: FaultM = id gives
        // "K120 + id". FaultImage is 1 + id % 3, so it stays between 1 and 3 for any id of at
        // least 0, e.g. id 1 gives 2 and id 3 gives 1; the default channel file has three frames.
        // FaultStandardID 7 is the one standard readStandards returns.
        _FAULT_ fault{};
        fault.FaultID = id;
        fault.FaultChannelID = channelId;
        fault.TrackID = Track;
        fault.FaultImage = 1 + id % 3;
        fault.FaultKM = 120;
        fault.FaultM = id;
        fault.FaultX = 10;
        fault.FaultY = 20;
        fault.FaultCx = 16;
        fault.FaultCy = 16;
        fault.FaultState = 1;
        fault.FaultStandardID = 7;
        return fault;
    }

    CReportInputs Inputs(std::vector<_FAULT_> faults, int maxPerReport = 800)
    {
        // The hooks capture this, so the inputs read the fixture's channel, define and counter and
        // must not outlive it. readStandards counts its calls in standardReads, and trackScale
        // gives 2.0 for every track.
        CReportInputs in;
        in.task.LineName = QStringLiteral("京沪线");
        in.task.SectionName = QStringLiteral("徐州段");
        in.faults = std::move(faults);
        in.findTrackDefine = [this](int trackId) { return trackId == Track ? &define : nullptr; };
        in.readStandards = [this] {
            ++standardReads;
            return std::vector<_FAULTY_STANDER_STRUCT_>{{7, QStringLiteral("扣件缺失"), 0, 0, 1}};
        };
        in.bigFileFor = [this](int channelId) {
            // With no channel file opened, or for any other id, the builder gets a null reader.
            return channel && channelId == OpenChannel ? channel->reader() : nullptr;
        };
        in.trackScale = [](int) { return 2.0; };
        in.programDirectory = dir.path();
        in.inspector = QStringLiteral("张三");
        in.reviewer = QStringLiteral("李四");
        in.maxPerReport = maxPerReport;
        return in;
    }

    static ReportFinish Recorder(std::vector<FinishedReport>& reports)
    {
        // Called once per finished report. It copies the DB rows, the wait steps and the seven
        // fields at that moment, so later changes to the report do not reach the recording.
        // reports is taken by reference and must outlive the builder's Run.
        return [&reports](MLQ::VCReportExport& report, int number, int count) {
            FinishedReport finished{number, count, {}, report.recordRows(QStringLiteral("DB")), report.waitSteps()};
            for (const char* name : {"LineName", "Mileage", "Inspector", "Review", "StartRunDate", "PrintfNowDate",
                                     "LineName2"})
                finished.fields[QLatin1String(name)] = report.fieldValue(QLatin1String(name));
            reports.push_back(std::move(finished));
        };
    }

    static std::vector<_FAULT_> Faults(int count)
    {
        // Ids run from 1, so the defect at index i has FaultM i + 1.
        std::vector<_FAULT_> faults;
        for (int i = 0; i < count; ++i)
            faults.push_back(Fault(i + 1));
        return faults;
    }

    // Not a JPEG, so reading the file back tells it apart from a picture the builder wrote.
    static constexpr const char* EarlierPicture = "a picture of another defect, left by an earlier run";

    bool WriteEarlierPicture(int index) const
    {
        QDir().mkpath(QFileInfo(Picture(index)).path());
        QFile earlier(Picture(index));
        return earlier.open(QIODevice::WriteOnly) && earlier.write(EarlierPicture) > 0;
    }

    // The default picture folder under the program folder. The index counts defects across the
    // whole run from 0, not within one report: at 50 per report, the first defect of the second
    // report is index 50.
    QString Picture(int index) const { return dir.filePath(QStringLiteral("HTMLTemple/Track_Images/TRACK%1.jpg").arg(index)); }

    TempProgramDir dir;
    std::unique_ptr<CTaskChannel> channel;
    // Names the one resolvable track, so rows carry a track name.
    _TRACK_DEFINE_STRUCT_ define = [] {
        _TRACK_DEFINE_STRUCT_ named;
        named.TrackID = Track;
        named.TrackName = QStringLiteral("左轨外侧");
        return named;
    }();
    int standardReads = 0;
};

TEST_F(ReportBuilderTest, AHundredDefectsAtFiftyMakeTwoReportsWithAPictureEach)
{
    OpenChannelFile();
    CImageReportBuilder builder(Inputs(Faults(100), 50));
    // 100 defects at most 50 each split into two full parts.
    ASSERT_EQ(builder.Parts().size(), 2u);
    std::vector<FinishedReport> reports;
    EXPECT_EQ(builder.Run(Recorder(reports)), 2);

    ASSERT_EQ(reports.size(), 2u);
    for (int k = 0; k < 2; ++k) {
        const FinishedReport& report = reports[size_t(k)];
        EXPECT_EQ(report.number, k + 1);
        EXPECT_EQ(report.count, 2);
        // The task's line name, the direction word and then the report's own number as a suffix.
        EXPECT_EQ(report.fields.at("LineName"), QStringLiteral("京沪线上行-%1").arg(k + 1));
        ASSERT_EQ(report.rows.size(), 50u);
        // Row 0 of report k is the defect at index k × 50, whose id is k × 50 + 1, so its mileage
        // reads K120 + k × 50 + 1 while its picture is index k × 50.
        EXPECT_EQ(report.rows.front(), (QStringList{Picture(k * 50), QStringLiteral("上行 左轨外侧 K120 + %1 扣件缺失").arg(k * 50 + 1)}));
        EXPECT_EQ(report.rows.back().first(), Picture(k * 50 + 49));
    }
    // readStandards runs once per report, so two reports read it twice.
    EXPECT_EQ(standardReads, 2) << "the types are read again for every report";
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(QFile::exists(Picture(i))) << i;
    // Pictures are indexed 0 to 99; no 101st is made.
    EXPECT_FALSE(QFile::exists(Picture(100)));
    // 500 rows high; 64 columns x ratio 2 x scale 5.
    const GreyRaster picture = DecodedJpegFile(Picture(0));
    EXPECT_EQ(picture.height(), 500);
    EXPECT_EQ(picture.width(), 640);
}

TEST_F(ReportBuilderTest, AHundredAndOneDefectsMakeAThirdReportOfOne)
{
    OpenChannelFile();
    std::vector<FinishedReport> reports;
    EXPECT_EQ(CImageReportBuilder(Inputs(Faults(101), 50)).Run(Recorder(reports)), 3);
    ASSERT_EQ(reports.size(), 3u);
    // The rest, 101 − 2 × 50 = 1 defect, goes to a third report numbered 3.
    EXPECT_EQ(reports[2].fields.at("LineName"), "京沪线上行-3");
    ASSERT_EQ(reports[2].rows.size(), 1u);
    // Its picture keeps the run-wide index 100.
    EXPECT_EQ(reports[2].rows[0].first(), Picture(100));
}

TEST_F(ReportBuilderTest, ADefectOfAChannelThatIsNotOpenGetsNoPictureAndNoRow)
{
    OpenChannelFile();
    std::vector<_FAULT_> faults = {Fault(1), Fault(2, ClosedChannel), Fault(3)};
    std::vector<FinishedReport> reports;
    CImageReportBuilder(Inputs(faults)).Run(Recorder(reports));
    ASSERT_EQ(reports.size(), 1u);
    ASSERT_EQ(reports[0].rows.size(), 2u);
    // The skipped defect still takes its index: the third defect's picture is Picture(2), and no
    // file is made under Picture(1).
    EXPECT_EQ(reports[0].rows[0].first(), Picture(0));
    EXPECT_EQ(reports[0].rows[1], (QStringList{Picture(2), QStringLiteral("上行 左轨外侧 K120 + 3 扣件缺失")}));
    EXPECT_FALSE(QFile::exists(Picture(1)));
    // The wait steps still count every defect of the report.
    const auto steps = reports[0].steps;
    ASSERT_EQ(steps.size(), 6u);
    // The expected percentages for three defects are 35, 60 and 85, evenly spaced after the 10 of
    // the basic step, so steps[3] = 60 is the step of the second defect, the one without a row.
    EXPECT_EQ(steps[3].first, 60);
}

TEST_F(ReportBuilderTest, TheImageReportsWaitStepsFollowItsCallingOrder)
{
    OpenChannelFile();
    std::vector<FinishedReport> reports;
    CImageReportBuilder(Inputs(Faults(4))).Run(Recorder(reports));
    ASSERT_EQ(reports.size(), 1u);
    // With four defects each picture step adds a quarter of the 75 between 10 and 85, rounded
    // down: 10 + 18.75 gives 28, then 47, 66 and 85. Every text carries the report's number.
    const std::vector<std::pair<int, QString>> expected = {
        {0, "正在解析第1份报告的数据..."},         {10, "第1份报告基本信息解析完成..."},
        {28, "第1份报告正在解析图片,生成数据..."}, {47, "第1份报告正在解析图片,生成数据..."},
        {66, "第1份报告正在解析图片,生成数据..."}, {85, "第1份报告正在解析图片,生成数据..."},
        {100, "第1份报告生成完成..."},
    };
    EXPECT_EQ(reports[0].steps, expected);
    // Inspector and Review come from the inputs' inspector and reviewer.
    EXPECT_EQ(reports[0].fields.at("Inspector"), "张三");
    EXPECT_EQ(reports[0].fields.at("Review"), "李四");
}

TEST_F(ReportBuilderTest, APictureLeftByAnEarlierRunIsNeverPrintedUnderANewDefect)
{
    // A header without a frame height gives no picture for the defect.
    OpenChannelFile(3, 0);
    // Under the name the new defect's picture would take.
    ASSERT_TRUE(WriteEarlierPicture(0));

    std::vector<FinishedReport> reports;
    CImageReportBuilder(Inputs(Faults(1))).Run(Recorder(reports));
    ASSERT_EQ(reports.size(), 1u);
    ASSERT_EQ(reports[0].rows.size(), 1u) << "the row still names the picture";
    EXPECT_EQ(reports[0].rows[0].first(), Picture(0));
    // No picture could be made and the earlier file under that name is gone, so the row points at
    // nothing rather than at another defect's picture.
    EXPECT_FALSE(QFile::exists(Picture(0)));
}

TEST_F(ReportBuilderTest, APictureOfADefectWhoseChannelIsNotOpenIsLeftAlone)
{
    // Pictures are overwritten, never deleted: the defect without an open
    // channel gets no row, so whatever stands under its name is not shown.
    OpenChannelFile();
    // Picture(1) is the name the second defect, the closed-channel one, would take.
    ASSERT_TRUE(WriteEarlierPicture(1));

    std::vector<FinishedReport> reports;
    CImageReportBuilder(Inputs({Fault(1), Fault(2, ClosedChannel)})).Run(Recorder(reports));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].rows.size(), 1u);
    QFile earlier(Picture(1));
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    // The file reads back byte for byte as it was written.
    EXPECT_EQ(earlier.readAll(), EarlierPicture);
}

TEST_F(ReportBuilderTest, APictureFolderThatCannotBeMadeStillGivesEveryRow)
{
    OpenChannelFile();
    // A file stands where the folder should be made.
    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // 3 defects at most 2 per report: reports of 2 and 1.
    CReportInputs in = Inputs(Faults(3), 2);
    in.pictureDirectory = QDir(blocker).filePath(QStringLiteral("Track_Images"));
    CImageReportBuilder builder(std::move(in));

    std::vector<FinishedReport> reports;
    EXPECT_EQ(builder.Run(Recorder(reports)), 2);
    ASSERT_EQ(reports.size(), 2u);
    ASSERT_EQ(reports[0].rows.size(), 2u);
    ASSERT_EQ(reports[1].rows.size(), 1u);
    // The third defect's row names its picture though none was written, and its report still
    // reaches the 100 step.
    EXPECT_EQ(reports[1].rows[0].first(), builder.PicturePath(2));
    EXPECT_FALSE(QFile::exists(builder.PicturePath(2)));
    EXPECT_EQ(reports[1].steps.back(), (std::pair<int, QString>{100, "第2份报告生成完成..."}));
}

TEST_F(ReportBuilderTest, ARowNamesItsPictureInFullHoweverDeepTheFolder)
{
    // Only the fields have a buffer to fit; a picture path is never cut.
    OpenChannelFile();
    // Six levels of 200 characters each, over 1200 characters in all, past the 1023 checked below.
    QString deep = dir.path();
    for (int level = 0; level < 6; ++level)
        deep = QDir(deep).filePath(QString(200, QChar(u'a' + level)));
    CReportInputs in = Inputs(Faults(1));
    in.pictureDirectory = deep;
    CImageReportBuilder builder(std::move(in));
    ASSERT_GT(builder.PicturePath(0).size(), 1023);

    std::vector<FinishedReport> reports;
    builder.Run(Recorder(reports));
    ASSERT_EQ(reports.size(), 1u);
    ASSERT_EQ(reports[0].rows.size(), 1u);
    // The row carries the whole path, not one cut to the field length.
    EXPECT_EQ(reports[0].rows[0].first(), builder.PicturePath(0));
    EXPECT_TRUE(QFile::exists(builder.PicturePath(0)));
}

TEST_F(ReportBuilderTest, AMissingTemplateMakesNoReport)
{
    OpenChannelFile();
    QFile::remove(dir.filePath("report/InspectionReport.xml"));
    QFile::remove(dir.filePath("report/InspectionReview.xml"));
    std::vector<FinishedReport> reports;
    CImageReportBuilder image(Inputs(Faults(3)));
    // The image builder makes no report and keeps the load error; the review builder gives its
    // reason as its outcome. Neither calls the recorder.
    EXPECT_EQ(image.Run(Recorder(reports)), 0);
    EXPECT_FALSE(image.templateError().isEmpty());
    CReviewReportBuilder review(Inputs(Faults(3)));
    EXPECT_EQ(review.Run(Recorder(reports)), CReviewReportBuilder::Outcome::TemplateFailed);
    EXPECT_TRUE(reports.empty());
}

TEST_F(ReportBuilderTest, TheReviewReportListsEveryDefectWithItsWaitSteps)
{
    // No channel file needed: the review has no pictures.
    std::vector<_FAULT_> faults = {Fault(1), Fault(2, ClosedChannel), Fault(3)};
    // Track 99 and standard 42 are unknown, so the third row shows "-" for both; the
    // closed-channel defect is still listed because the review needs no picture.
    faults[2].TrackID = 99;
    faults[2].FaultStandardID = 42;
    std::vector<FinishedReport> reports;
    EXPECT_EQ(CReviewReportBuilder(Inputs(faults)).Run(Recorder(reports)), CReviewReportBuilder::Outcome::Finished);
    ASSERT_EQ(reports.size(), 1u);
    const std::vector<QStringList> rows = {
        {"K120 + 1", "左轨外侧", "扣件缺失"}, {"K120 + 2", "左轨外侧", "扣件缺失"}, {"K120 + 3", "-", "-"}};
    EXPECT_EQ(reports[0].rows, rows);
    // The review's LineName has no report number.
    EXPECT_EQ(reports[0].fields.at("LineName"), "京沪线上行");
    // Same spacing as the image report: three defects give 35, 60 and 85.
    const std::vector<std::pair<int, QString>> steps = {
        {0, "正在解析数据..."},  {10, "基本信息解析完成..."}, {35, "正在生成数据..."},
        {60, "正在生成数据..."}, {85, "正在生成数据..."},     {100, "报表生成完成..."}};
    EXPECT_EQ(reports[0].steps, steps);
    // No picture folder is made for the review.
    EXPECT_FALSE(QDir(dir.filePath("HTMLTemple")).exists());
}

TEST_F(ReportBuilderTest, NoValidDefectsMakeNoReport)
{
    std::vector<FinishedReport> reports;
    // No defects give no parts, no reports, and the review's NoValidFaults outcome.
    EXPECT_TRUE(CImageReportBuilder(Inputs({})).Parts().empty());
    EXPECT_EQ(CImageReportBuilder(Inputs({})).Run(Recorder(reports)), 0);
    EXPECT_EQ(CReviewReportBuilder(Inputs({})).Run(Recorder(reports)), CReviewReportBuilder::Outcome::NoValidFaults);
    EXPECT_TRUE(reports.empty());
}
} // namespace
