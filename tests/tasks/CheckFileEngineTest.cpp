// The verification engine on real big files: the lines it reports are the
// list lines of the verification dialog.

#include "CCheckFileEngine.h"
#include "CTaskChannel.h"
#include "CVerifySequenceEngine.h"
#include "RecordingReport.h"
#include "SimulatedRun.h"
#include "TaskFiles.h"

#include <QFile>
#include <gtest/gtest.h>

#include <string>

namespace {

// The frame size every test file declares and every frame uses, unless a test says otherwise.
constexpr int kWidth = 64;
constexpr int kHeight = 32;

// Frame i is flat grey at level 40 + i, so neighbouring frames differ. A count of 0 gives a file
// with no frames.
BigFileMaker FlatFrames(int count)
{
    std::vector<std::vector<uint8_t>> frames;
    for (int i = 0; i < count; ++i)
        frames.push_back(MakeFlatJpeg(kWidth, kHeight, uint8_t(40 + i)));
    return MakerOf(kWidth, kHeight, frames);
}

// Runs a whole check inside the constructor. The report gets the stop flag and stopAt; with stopAt
// 2 the run stops at position 2, and -1 lets it run to the end.
struct CheckRun
{
    RecordingReport report;
    CTaskStopFlag stop;
    TaskRunResult result;

    CheckRun(const TaskRecord& task, bool fullDecode = false, int stopAt = -1, int threads = 2) : report(&stop, stopAt)
    {
        CCheckFileEngine engine(task, report, stop);
        engine.setFullDecode(fullDecode);
        engine.setThreads(threads);
        result = engine.run();
    }
};

} // namespace

TEST(CheckFileEngine, CleanTaskReportsEveryFileAndNoProblem)
{
    TaskFiles files;
    files.addChannel("L1", "左轨外", FlatFrames(3), 3);
    files.addChannel("L2", "左轨中", FlatFrames(4), 4);
    CheckRun run(files.task());
    // Clean means no problem lines were reported, even though every file still reports its
    // progress.
    EXPECT_TRUE(run.result.clean());
    EXPECT_TRUE(run.report.lines.isEmpty());
    EXPECT_EQ(run.report.texts.at(0), "0:当前校验通道文件[L 左轨外]  1/2 ");
    EXPECT_EQ(run.report.texts.at(1), "1:当前文件:" + files.dataPath(1) + " ");
    // The channel text leads with 0: and counts channels as 1/2 and 2/2. The file text leads with
    // 1:.
    EXPECT_EQ(run.report.texts.at(2), "0:当前校验通道文件[L 左轨中]  2/2 ");
    // Per file: the range 1 … frames, then every frame's position.
    ASSERT_EQ(run.report.steps.size(), 1u + 3u + 1u + 4u);
    EXPECT_TRUE(run.report.steps[0].hasRange());
    EXPECT_EQ(run.report.steps[0].rangeEnd, 3);
    EXPECT_FALSE(run.report.steps[0].hasPosition());
    EXPECT_EQ(run.report.steps[3].position, 3);
    EXPECT_EQ(run.report.steps[4].rangeEnd, 4);
    EXPECT_EQ(CheckEndText(false, 0), "任务校验完成！\r\n     共发现[0]项错误!");
}

// A missing index is a single file-level problem at frame -1, with a matching trace. It skips only
// that file, and channel 2 still runs to frame 2.
TEST(CheckFileEngine, MissingIndexIsOneLineAndTheOtherChannelIsStillChecked)
{
    TaskFiles files;
    files.addChannel("L1", "左轨外", FlatFrames(2), 2);
    files.addChannel("L2", "左轨中", FlatFrames(2), 2);
    const QString index = CTaskChannel::IndexPathFor(files.dataPath(1));
    ASSERT_TRUE(QFile::remove(index));
    CheckRun run(files.task());
    const QString text = "索引文件[" + index + "]  不存在或不可访问";
    ASSERT_EQ(run.report.lines, QStringList{"[" + text + "] 第 -1 帧  读取错误"});
    EXPECT_EQ(run.report.problems[0].frame, -1);
    EXPECT_EQ(run.report.traces, QStringList{text});
    EXPECT_EQ(run.result.skippedFiles, 1);
    EXPECT_EQ(run.report.steps.back().position, 2);  // the second channel ran to its end
}

// A file with no frames fails in GetUniversalTrackInfo. A removed data file gives the "not
// present" line, so there are two problems and no clean result.
TEST(CheckFileEngine, MissingDataFileAndEmptyFileAreProblems)
{
    TaskFiles files;
    files.addChannel("L1", "左轨外", FlatFrames(0), 0);
    files.addChannel("L2", "左轨中", FlatFrames(1), 1);
    ASSERT_TRUE(QFile::remove(files.dataPath(2)));
    CheckRun run(files.task());
    ASSERT_EQ(run.report.lines.size(), 2);
    EXPECT_TRUE(run.report.lines[0].startsWith("[GetUniversalTrackInfo [" + files.dataPath(1)));
    EXPECT_EQ(run.report.lines[1], "[数据文件[" + files.dataPath(2) + "]  不存在或不可访问] 第 -1 帧  读取错误");
    EXPECT_FALSE(run.result.clean());
}

TEST(CheckFileEngine, FrameProblemsHaveTheirKinds)
{
    BigFileMaker maker = FlatFrames(2);
    maker.addFrame(MakeFlatJpeg(kWidth / 2, kHeight, 90));  // 3: another size
    maker.addFrame(MakeFlatJpeg(kWidth, kHeight, 90));      // 4: cannot be fetched
    std::vector<uint8_t> cut = MakeGreyJpeg(kWidth, kHeight, [](int x, int y) { return uint8_t(x * 3 + y * 5); });
    cut.resize(cut.size() / 2);  // 5: header intact, picture cut
    maker.addFrame(cut);
    TaskFiles files;
    files.addChannel("L1", "左轨外", maker, 5);
    // Damaging frame 4's bytes makes it fail to read, while frame 3 fails the size check against
    // the header.
    ASSERT_TRUE(DamageFrameByte(files.dataPath(1), 4, 100));

    CheckRun headerPass(files.task());
    EXPECT_EQ(headerPass.report.lines, (QStringList{"[左轨外] 第 3 帧  校验错误", "[左轨外] 第 4 帧  读取错误"}));

    // Frame 5's header is intact, so only a full decode finds the cut, as a third line of
    // DecodeError kind.
    CheckRun fullDecode(files.task(), true);
    ASSERT_EQ(fullDecode.report.lines.size(), 3);
    EXPECT_TRUE(fullDecode.report.lines[2].startsWith("[左轨外] 第 5 帧  解码错误: "))
        << fullDecode.report.lines[2].toStdString();
    EXPECT_EQ(fullDecode.report.problems[2].kind, TaskProblemKind::DecodeError);
}

TEST(CheckFileEngine, StopEndsTheRunAndTheNextRunStartsAgain)
{
    TaskFiles files;
    files.addChannel("L1", "左轨外", FlatFrames(5), 5);
    files.addChannel("L2", "左轨中", FlatFrames(5), 5);
    // stopAt 2 stops the first file at position 2. Only its two texts appear, and the second
    // channel is never reached.
    CheckRun stopped(files.task(), false, 2);
    EXPECT_TRUE(stopped.result.stopped);
    EXPECT_EQ(stopped.report.steps.back().position, 2);
    EXPECT_EQ(stopped.report.texts.size(), 2);  // never reached the second file
    EXPECT_EQ(CheckEndText(true, 0), "用户终止校验！\r\n     共发现[0]项错误!");

    // A new run with a new stop flag and report carries no trace of the stopped run.
    CheckRun again(files.task());
    EXPECT_TRUE(again.result.clean());
    EXPECT_EQ(again.report.texts.at(0), "0:当前校验通道文件[L 左轨外]  1/2 ");
}

TEST(CheckFileEngine, CheckingAheadGivesTheOneThreadLines)
{
    SimulatedRun simulated({"--preset", "tiny", "--frames", "30", "--channels", "2", "--seed", "9", "--inject",
                            "corrupt-jpeg:1:4", "--inject", "other-size:2:11", "--inject", "truncated-data:2"});
    ASSERT_TRUE(simulated.ok()) << simulated.error().toStdString();
    const TaskRecord task = TaskOf(simulated);
    // The same faulty simulated task, fully decoded on one thread and on three. The lines must
    // match in content and order, whatever order the frames are checked in.
    CheckRun serial(task, true, -1, 1);
    CheckRun ahead(task, true, -1, 3);
    EXPECT_GE(serial.report.lines.size(), 2);
    EXPECT_EQ(ahead.report.lines, serial.report.lines);
}

TEST(CheckFileEngine, DeclaredFrameSizesNoFrameHasAreProblemsForEveryTool)
{
    // Headers that declare a frame size of nothing, less than nothing, or
    // more than any decoder takes, over real 64 x 32 frames.
    const std::pair<int, int> sizes[] = {{0, kHeight}, {kWidth, 0}, {-5, kHeight}, {kWidth, -32768}, {32767, 32767}};
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        TaskFiles files;
        files.addChannel("L1", "左轨外",
                         MakerOf(width, height, {MakeFlatJpeg(kWidth, kHeight, 40), MakeFlatJpeg(kWidth, kHeight, 40)}),
                         2);
        for (const bool fullDecode : {false, true}) {
            CheckRun run(files.task(), fullDecode);
            // Both the header pass and the full decode report every frame as a verification error.
            EXPECT_EQ(run.report.lines, (QStringList{"[左轨外] 第 1 帧  校验错误", "[左轨外] 第 2 帧  校验错误"}));
        }
        RecordingReport report;
        CTaskStopFlag stop;
        // The continuity engine instead skips the whole file, with one GetUniversalTrackInfo trace
        // and no problem lines.
        CVerifySequenceEngine continuity(files.task(), report, stop);
        const TaskRunResult result = continuity.run();
        EXPECT_EQ(result.skippedFiles, 1);
        EXPECT_TRUE(report.lines.isEmpty());
        ASSERT_EQ(report.traces.size(), 1);
        EXPECT_TRUE(report.traces[0].startsWith("GetUniversalTrackInfo [")) << report.traces[0].toStdString();
    }
}
