// Splitting on real big files: the new task directory, the frames and
// headers written, and what a stopped split leaves.

#include "CCheckFileEngine.h"
#include "CFileReader.h"
#include "CSegmentEngine.h"
#include "CTaskChannel.h"
#include "CVerifySequenceEngine.h"
#include "RecordingReport.h"
#include "SimulatedRun.h"
#include "TaskFiles.h"
#include "TaskRunResult.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ctime>

namespace {

// Small frames keep the generated big files small.
constexpr int kWidth = 48;
constexpr int kHeight = 16;

// Pixel values depend on the frame index, wrapping in uint8_t, so every frame's bytes differ and a
// frame in the wrong place is caught.
BigFileMaker Frames(int count)
{
    std::vector<std::vector<uint8_t>> frames;
    for (int i = 0; i < count; ++i)
        frames.push_back(MakeGreyJpeg(kWidth, kHeight, [i](int x, int y) { return uint8_t(x + y * 3 + i * 11); }));
    return MakerOf(kWidth, kHeight, frames);
}

// L1 has 8 frames and R1 has 5, so ranges beyond frame 5 cover a short channel.
class SegmentEngineTest : public ::testing::Test
{
protected:
    SegmentEngineTest()
    {
        files.addChannel("L1", "左轨外", Frames(8), 8);
        files.addChannel("R1", "右轨外", Frames(5), 5);
    }

    // Each call makes a new RecordingReport, so report holds only the last split. It stops at
    // stopAt, and the output task directory must be created (empty text) before the engine runs.
    TaskRunResult split(int start, int end, int stopAt = -1)
    {
        settings.startFrame = start;
        settings.endFrame = end;
        settings.splitName = CSegmentEngine::SplitName(files.task().LineName, start, end);
        settings.outputPath = output.path();
        report = std::make_unique<RecordingReport>(&stop, stopAt);
        EXPECT_EQ(CSegmentEngine::CreateOutputTaskDirectory(settings), QString());
        CSegmentEngine engine(files.task(), settings, *report, stop);
        return engine.run();
    }

    // Channels are counted from 1 here, and the file list is indexed from 0.
    QString outputOf(int channel) const
    {
        return CSegmentEngine::OutputDataPath(settings, files.task().files.at(size_t(channel - 1)));
    }

    TaskFiles files;
    QTemporaryDir output;
    SegmentSettings settings;
    CTaskStopFlag stop;
    std::unique_ptr<RecordingReport> report;
};

} // namespace

// Range 3 to 6 takes four frames, source indexes 2 to 5. The output goes to the output path, a
// folder named by the split name, and one per channel code, holding a .bimf and a .dex. The
// channel reader then sees the split name as its line name.
TEST_F(SegmentEngineTest, WritesTheRangeOfEveryChannelAsATaskThatOpensAgain)
{
    const TaskRunResult result = split(3, 6);
    EXPECT_TRUE(result.clean());
    EXPECT_EQ(outputOf(1), output.path() + "/京沪线_3_6/L1/L1_run.bimf");
    EXPECT_TRUE(QFile::exists(output.path() + "/京沪线_3_6/R1/R1_run.dex"));

    const auto source = FramesOf(files.dataPath(1));
    const auto piece = FramesOf(outputOf(1));
    ASSERT_EQ(piece.size(), 4u);
    for (size_t i = 0; i < piece.size(); ++i)
        EXPECT_EQ(piece[i], source[i + 2]) << "frame " << i + 1;

    // The program's channel reader opens the piece, as an imported task would.
    CFileReader reader;
    ILumetraDBInterface::_TASK_TRACK_FILE_STRUCT_ record;
    record.FilePath = outputOf(1);
    ASSERT_EQ(reader.OpenFromTaskFile(record), 1);
    EXPECT_EQ(reader.GetFrameCount(), 4);
    EXPECT_EQ(reader.GetLineName(), "京沪线_3_6");

    CTaskChannel channel(outputOf(1));
    ASSERT_TRUE(channel.open());
    const UniversalTrackInfo_Ex& header = channel.header();
    EXPECT_EQ(header.StartM, 2);  // the maker's frame k lies at m = k - 1
    EXPECT_EQ(header.EndM, 5);
    TrackImageJPG_ image{};
    ASSERT_TRUE(channel.reader()->GetTrackImage(&image, 4));
    // Image numbers restart at 1 in the piece, so the fourth frame is number 4.
    EXPECT_EQ(image.ImageNumber, 4);
    channel.reader()->ReleaseImage(&image);
}

TEST_F(SegmentEngineTest, LineNameIsCutToItsFieldAndTimesAreLocal)
{
    // The maker's frame k was captured at 1709600000 + k - 1 (2024-03-05 00:53:20 UTC + k - 1).
    const QByteArray previousZone = qgetenv("TZ");
    // In POSIX form "CST-8" is eight hours east of UTC; tzset makes the C time functions read the
    // new TZ, here and again in the restore.
    qputenv("TZ", "CST-8");
    ::tzset();
    // A null previous value means TZ was unset, so it is unset again rather than set to an empty
    // string.
    const auto restoreZone = qScopeGuard([&] {
        previousZone.isNull() ? qunsetenv("TZ") : qputenv("TZ", previousZone);
        ::tzset();
    });
    // 29 bytes of text and its zero; a longer name loses whole characters only.
    const struct
    {
        QString lineName;
        QByteArray field;
    } cases[] = {
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRSTUVWXYZ_3_"},
        {"京沪高速铁路北京南至上海虹桥", "京沪高速铁路北京南"},
    };
    for (const auto& oneCase : cases) {
        SCOPED_TRACE(oneCase.lineName.toStdString());
        files.task().LineName = oneCase.lineName;
        ASSERT_TRUE(split(3, 6).clean());
        CTaskChannel channel(outputOf(1));
        ASSERT_TRUE(channel.open());
        const UniversalTrackInfo_Ex& header = channel.header();
        EXPECT_EQ(QByteArray(header.LineName, sizeof header.LineName),
                  oneCase.field.leftJustified(sizeof header.LineName, '\0'));
        EXPECT_STREQ(header.StartRunDate, "2024-03-05");
        // Frames 3 and 6 were captured 2 and 5 seconds after the maker's base time, hence seconds
        // 22 and 25.
        EXPECT_STREQ(header.StartRunTime, "08:53:22");
        EXPECT_STREQ(header.EndRunTime, "08:53:25");
    }
}

// Range 4 to 8 gives L1 five frames but R1 only frames 4 and 5, and the header of R1's piece keeps
// the source's end position.
TEST_F(SegmentEngineTest, ShortChannelGivesAShorterFileAndRangeEndsWork)
{
    EXPECT_TRUE(split(4, 8).clean());
    EXPECT_EQ(FramesOf(outputOf(1)).size(), 5u);
    EXPECT_EQ(FramesOf(outputOf(2)).size(), 2u);  // R1 has 5 frames
    // The end frame could not be fetched there: its end position stays the source's.
    CTaskChannel shortOne(outputOf(2));
    ASSERT_TRUE(shortOne.open());
    EXPECT_EQ(shortOne.header().EndM, 345);

    // R1 ends before frame 6: no file without frames is left for it.
    const TaskRunResult past = split(6, 8);
    EXPECT_EQ(past.skippedFiles, 1);
    EXPECT_EQ(FramesOf(outputOf(1)).size(), 3u);
    EXPECT_TRUE(QDir(QFileInfo(outputOf(2)).path()).entryList(QDir::Files).isEmpty());

    // A range from frame 1 copies R1's first two frames unchanged.
    EXPECT_TRUE(split(1, 2).clean());
    auto firstTwo = FramesOf(files.dataPath(2));
    firstTwo.resize(2);
    EXPECT_EQ(FramesOf(outputOf(2)), firstTwo);
}

// Frame 4 of L1 is damaged inside range 3 to 6, so three frames are stored. Source frames 3, 5 and
// 6 keep numbers 1, 3 and 4, so the third stored frame is number 4.
TEST_F(SegmentEngineTest, UnreadableFrameIsLeftOutButNumbersKeepTheirDistance)
{
    ASSERT_TRUE(DamageFrameByte(files.dataPath(1), 4, 60));
    EXPECT_TRUE(split(3, 6).clean());
    CTaskChannel channel(outputOf(1));
    ASSERT_TRUE(channel.open());
    ASSERT_EQ(channel.frameCount(), 3);
    TrackImageJPG_ image{};
    ASSERT_TRUE(channel.reader()->GetTrackImage(&image, 3));
    EXPECT_EQ(image.ImageNumber, 4);
    channel.reader()->ReleaseImage(&image);
}

// A split stopped at position 4 leaves the earlier piece byte for byte and only the two final
// files in the folder. Without an earlier piece, nothing is left at all.
TEST_F(SegmentEngineTest, StoppedSplitLeavesNothingUnderTheFinalNameAndKeepsAnOldFile)
{
    ASSERT_TRUE(split(2, 7).clean());
    const QByteArray before = FileBytes(outputOf(1));

    const TaskRunResult stopped = split(2, 7, 4);
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(FileBytes(outputOf(1)), before);
    const QStringList left = QDir(QFileInfo(outputOf(1)).path()).entryList(QDir::Files);
    EXPECT_EQ(left, (QStringList{"L1_run.bimf", "L1_run.dex"}));
    EXPECT_EQ(CSegmentEngine::EndText(true), "文件分割，用户终止操作!");

    // removeRecursively removes the temporary directory itself, so it is made again before the
    // next split creates its folder.
    QDir(output.path()).removeRecursively();
    QDir().mkpath(output.path());
    EXPECT_TRUE(split(2, 7, 4).stopped);
    EXPECT_FALSE(QFile::exists(outputOf(1)));
    EXPECT_TRUE(QDir(QFileInfo(outputOf(1)).path()).entryList(QDir::Files).isEmpty());
}

TEST_F(SegmentEngineTest, OutputOntoTheSourceFilesIsRefusedAndLeavesThemWhole)
{
    // The task's own directory as the output task directory: every output
    // pair would be its source pair, and the finished piece would replace the run.
    const QByteArray before = FileBytes(files.dataPath(1));
    settings.startFrame = 2;
    settings.endFrame = 3;
    // The parent directory plus the task folder's own name gives the task directory, so every
    // output path equals its source path; the assertion confirms it for L1.
    settings.outputPath = QFileInfo(files.path()).path();
    settings.splitName = QFileInfo(files.path()).fileName();
    ASSERT_EQ(outputOf(1), files.dataPath(1));
    RecordingReport recording;
    const TaskRunResult result = CSegmentEngine(files.task(), settings, recording, stop).run();
    // Both channels are skipped, each with a trace, and neither source file changes.
    EXPECT_EQ(result.skippedFiles, 2);
    ASSERT_EQ(recording.traces.size(), 2);
    EXPECT_EQ(recording.traces[0], "分割文件，" + files.dataPath(1) + ": 输出文件就是源文件");
    EXPECT_TRUE(FileBytes(files.dataPath(1)) == before);
    EXPECT_EQ(FramesOf(files.dataPath(2)).size(), 5u);
}

TEST_F(SegmentEngineTest, MissingChannelIsSkippedWithATrace)
{
    ASSERT_TRUE(QFile::remove(files.dataPath(2)));
    const TaskRunResult result = split(1, 3);
    EXPECT_EQ(result.skippedFiles, 1);
    // Only R1's missing data file is traced, and L1 is still split into three frames.
    EXPECT_EQ(report->traces, QStringList{"数据文件[" + files.dataPath(2) + "]  不存在或不可访问"});
    EXPECT_EQ(FramesOf(outputOf(1)).size(), 3u);
    // The texts are stored as "target:text"; entries 3 to 5 are the ones the second channel gets.
    EXPECT_EQ(report->texts.mid(3, 3),
              (QStringList{"1:" + files.dataPath(2), "0:正在分割文件 2/2", "2:5"}));
}

TEST_F(SegmentEngineTest, ProgressComesEveryStepOfTheRange)
{
    split(1, 8);
    // s = 1: a position per frame after the range, and the end once per file and once at the end.
    std::vector<int> positions;
    for (const TaskProgress& step : report->steps)
        if (step.hasPosition() && !step.hasRange())
            positions.push_back(step.position);
    EXPECT_EQ(positions.front(), 1);  // new frame number 2 for source frame 1
    EXPECT_EQ(positions.back(), 8);
}

TEST(SegmentProgressTest, ALongRangeReportsEveryHundredthOfIt)
{
    std::vector<std::vector<uint8_t>> frames(1000, MakeFlatJpeg(8, 8, 70));
    TaskFiles files;
    files.addChannel("L1", "左轨外", MakerOf(8, 8, frames), 1000);
    QTemporaryDir output;
    SegmentSettings settings;
    settings.startFrame = 1;
    settings.endFrame = 1000;
    settings.splitName = "piece";
    settings.outputPath = output.path();
    ASSERT_EQ(CSegmentEngine::CreateOutputTaskDirectory(settings), QString());
    CTaskStopFlag stop;
    RecordingReport report;
    EXPECT_TRUE(CSegmentEngine(files.task(), settings, report, stop).run().clean());
    // s = 10: new frame numbers 10, 20, ... 1000 report source frames 9, 19, ... 999.
    std::vector<int> positions;
    for (const TaskProgress& step : report.steps)
        if (!step.hasRange())
            positions.push_back(step.position);
    ASSERT_EQ(positions.size(), 100u + 2u);
    EXPECT_EQ(positions[0], 9);
    EXPECT_EQ(positions[99], 999);
    EXPECT_EQ(positions[100], 1000);  // the file's end, then the split's
}

TEST(SegmentSettingsTest, NamesClampingAndValidation)
{
    EXPECT_EQ(CSegmentEngine::SplitName("京沪线", 100, 199), "京沪线_100_199");
    EXPECT_EQ(CSegmentEngine::InitialSplitName("京沪线", 1, 1), "京沪线 <1-1>");
    // Names are data: a percent sign in them is never taken for a place holder.
    EXPECT_EQ(CSegmentEngine::SplitName("线%2", 7, 8), "线%2_7_8");
    EXPECT_EQ(CCheckFileEngine::ProblemLine("通道%2", 5, TaskProblemKind::ReadError), "[通道%2] 第 5 帧  读取错误");
    EXPECT_EQ(CVerifySequenceEngine::ProblemLine("通道%1", 5, TaskProblemKind::SizeOrBreak), "[通道%1] 第 5 帧 有断裂");
    EXPECT_EQ(CheckChannelText("左%3", "外%4", 1, 2), "当前校验通道文件[左%3 外%4]  1/2 ");
    // A frame above the largest count becomes the largest count, and leading digits before other
    // characters are read. Empty text gives 0, and so does the most negative int.
    EXPECT_EQ(CSegmentEngine::FrameFromText("5000", 1200), 1200);
    EXPECT_EQ(CSegmentEngine::FrameFromText("37x", 1200), 37);
    EXPECT_EQ(CSegmentEngine::FrameFromText("", 1200), 0);
    EXPECT_EQ(CSegmentEngine::FrameFromText("-2147483648", 1200), 0);

    const QString wrongOrder = "分割文件结束位置必须要大于起始位置!";
    SegmentSettings settings;
    // Default settings have equal start and end frames, and that is refused like an end before the
    // start.
    EXPECT_EQ(CSegmentEngine::ValidationText(settings), wrongOrder);  // both 1 as the dialog opens
    settings.startFrame = 9;
    settings.endFrame = 3;
    EXPECT_EQ(CSegmentEngine::ValidationText(settings), wrongOrder);
    settings.endFrame = 10;
    EXPECT_EQ(CSegmentEngine::ValidationText(settings), "请设置输出目录!");
    settings.outputPath = "/tmp";
    EXPECT_EQ(CSegmentEngine::ValidationText(settings), QString());

    // A line name read from a header stays one folder under the output path.
    for (const char* lineName : {"京沪线", "../../etc", "a\\..\\b", "/abs"}) {
        settings.splitName = CSegmentEngine::SplitName(lineName, 9, 10);
        const QString directory = CSegmentEngine::OutputTaskDirectory(settings);
        EXPECT_EQ(QFileInfo(directory.chopped(1)).absolutePath(), "/tmp") << directory.toStdString();
    }

    TaskRecord task;
    task.files.resize(3);
    task.files[0].PhotoNum = 40;
    task.files[1].PhotoNum = 120;
    task.files[2].PhotoNum = 90;
    // The largest PhotoNum across the files wins, wherever it stands in the list.
    EXPECT_EQ(CSegmentEngine::LargestFrameCount(task), 120);
}
