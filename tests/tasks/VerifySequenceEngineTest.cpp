// The continuity check on real big files: the break rule, the row carried
// across frames, and the decode-ahead giving the one-thread result.

#include "CVerifySequenceEngine.h"
#include "JpegCodec.h"
#include "CTaskChannel.h"
#include "RecordingReport.h"
#include "SimulatedRun.h"
#include "TaskFiles.h"

#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Tests CVerifySequenceEngine's continuity check on big files built by TaskFiles, holding its
// report lines against PlainContinuityLines, a row-by-row rewrite of the same rule. SequenceRun
// runs the engine once with a given threshold, thread count and stop position, and keeps the
// report and the result. The tests cover the strict threshold, the reference row carried across
// frames and over unreadable frames, missing versus empty files, parsing the threshold option,
// stopping mid-run, and parallel decoding giving the serial result.
constexpr int kWidth = 64;
constexpr int kHeight = 32;

struct SequenceRun
{
    RecordingReport report;
    CTaskStopFlag stop;
    TaskRunResult result;

    // stopAt goes to the report along with the stop flag; the stop test passes 5 and expects a
    // stopped run whose last step is 5.
    SequenceRun(const TaskRecord& task, int threshold, int threads = 1, int stopAt = -1) : report(&stop, stopAt)
    {
        CVerifySequenceEngine engine(task, report, stop);
        engine.setThreshold(threshold);
        engine.setThreads(threads);
        result = engine.run();
    }
};

// The continuity rule written plainly, frame after frame and row after row,
// to hold the engine against.
QStringList PlainContinuityLines(const TaskRecord& task, int threshold)
{
    QStringList lines;
    for (const TaskFileRecord& file : task.files) {
        CTaskChannel channel(file.FilePath);
        if (!channel.open())
            continue;
        // The raster follows the header's size, so a frame of another size fails the check below
        // and counts as a read error.
        const int width = channel.header().HPixelNum;
        const int height = channel.header().VPixelNum;
        std::vector<uint8_t> raster(size_t(width) * size_t(height));
        std::vector<uint8_t> reference;
        for (int k = 1; k <= channel.frameCount(); ++k) {
            TrackImageJPG_ image{};
            JpegImageInfo info;
            // A frame counts as decoded only if it is fetched, decodes, and has the header's size;
            // any failure gives a read error and leaves the reference untouched.
            const bool decoded = channel.reader()->GetTrackImage(&image, k)
                && DecodeJpegGray(image.pJpgData, size_t(image.JpgSize), raster.data(), width, width, height, &info,
                                  nullptr)
                && info.width == width && info.height == height;
            // The image is released whenever data was handed out, even if decoding then failed.
            if (image.pJpgData)
                channel.reader()->ReleaseImage(&image);
            if (!decoded) {
                lines << CVerifySequenceEngine::ProblemLine(file.TrackName, k, TaskProblemKind::ReadError);
                continue;
            }
            // The first decoded frame seeds the reference with its own row 0, so that row compares
            // with itself as 0.
            if (reference.empty())
                reference.assign(raster.begin(), raster.begin() + width);
            for (int r = 0; r < height; ++r) {
                int sum = 0;
                for (int p = 0; p < width; ++p)
                    sum += std::abs(int(raster[size_t(r) * size_t(width) + size_t(p)]) - int(reference[size_t(p)]));
                // The row becomes the reference before the test, so after a break the breaking row
                // is what the next frame's row 0 is compared with, and the rest of the frame is
                // never scanned.
                std::copy_n(raster.begin() + std::ptrdiff_t(r) * width, width, reference.begin());
                // This is an integer mean with a strict comparison: a step of 15 at threshold 15
                // gives 15 > 15, false, while 16 gives true.
                if (sum / width > threshold) {
                    lines << CVerifySequenceEngine::ProblemLine(file.TrackName, k, TaskProblemKind::SizeOrBreak);
                    break;
                }
            }
        }
    }
    return lines;
}

BigFileMaker Channel(const std::vector<std::vector<uint8_t>>& frames)
{
    return MakerOf(kWidth, kHeight, frames);
}

std::vector<uint8_t> Flat(uint8_t value) { return MakeFlatJpeg(kWidth, kHeight, value); }

} // namespace

TEST(VerifySequenceEngine, ThresholdIsExceededOnlyAboveIt)
{
    // Uniform frames: the first row of each is compared with the last row of
    // the one before, so the level steps are the mean differences.
    TaskFiles files;
    // The steps are 15, 16 and 0, so at 15 only frame 3 breaks, and at 16 none does.
    files.addChannel("L1", "左轨外", Channel({Flat(100), Flat(115), Flat(131), Flat(131)}), 4);
    SequenceRun run(files.task(), 15);
    EXPECT_EQ(run.report.lines, QStringList{"[左轨外] 第 3 帧 有断裂"});
    EXPECT_EQ(run.report.problems[0].kind, TaskProblemKind::SizeOrBreak);

    SequenceRun higher(files.task(), 16);
    EXPECT_TRUE(higher.report.lines.isEmpty());
    EXPECT_TRUE(higher.result.clean());
}

TEST(VerifySequenceEngine, RowAfterABreakIsComparedWithTheBreakRow)
{
    // Frame 2 breaks at row 8 (0 → 100); its last rows are 200, which the
    // scan never reaches. Frame 3 at 100 joins the break row, not row 31.
    const auto broken = RowsJpeg(kWidth, kHeight, [](int y) { return uint8_t(y < 8 ? 0 : y < 24 ? 100 : 200); });
    TaskFiles files;
    files.addChannel("L1", "左轨外", Channel({Flat(0), broken, Flat(100)}), 3);
    SequenceRun run(files.task(), 15);
    EXPECT_EQ(run.report.lines, QStringList{"[左轨外] 第 2 帧 有断裂"});
}

TEST(VerifySequenceEngine, UnreadableFramesKeepTheReferenceRow)
{
    std::vector<uint8_t> cut = Flat(100);
    cut.resize(cut.size() - 40);
    TaskFiles files;
    // If frame 2 (level 10) were read, frame 5 would break against it; since it is not, frame 5
    // matches frame 1's level of 100.
    files.addChannel("L1", "左轨外",
                     Channel({Flat(100), Flat(10), cut, MakeFlatJpeg(kWidth / 2, kHeight, 100), Flat(100)}), 5);
    ASSERT_TRUE(DamageFrameByte(files.dataPath(1), 2, 100));
    SequenceRun run(files.task(), 15);
    // 2 cannot be fetched, 3 is cut, 4 has another size: frame 5 joins frame 1.
    EXPECT_EQ(run.report.lines,
              (QStringList{"[左轨外] 第 2 帧 读取错误", "[左轨外] 第 3 帧 读取错误", "[左轨外] 第 4 帧 读取错误"}));
}

TEST(VerifySequenceEngine, MissingFileGivesNoLineButAnEmptyFileDoes)
{
    TaskFiles files;
    files.addChannel("L1", "左轨外", Channel({Flat(10), Flat(10)}), 2);
    files.addChannel("L2", "左轨中", Channel({}), 0);
    files.addChannel("L3", "左轨内", Channel({Flat(10), Flat(90)}), 2);
    // Without its index L1 is skipped silently; the empty L2 yields a line naming its path; L3
    // steps from 10 to 90, which is over 15.
    ASSERT_TRUE(QFile::remove(CTaskChannel::IndexPathFor(files.dataPath(1))));
    SequenceRun run(files.task(), 15);
    ASSERT_EQ(run.report.lines.size(), 2);
    EXPECT_TRUE(run.report.lines[0].startsWith("[GetUniversalTrackInfo [" + files.dataPath(2)));
    EXPECT_EQ(run.report.lines[1], "[左轨内] 第 2 帧 有断裂");
    EXPECT_EQ(run.report.traces.size(), 2);
    // Both the missing and the empty file count as skipped.
    EXPECT_EQ(run.result.skippedFiles, 2);
}

TEST(VerifySequenceEngine, ThresholdFromTheOptionText)
{
    // The leading integer is taken; text with no digits, zero or a negative number falls back to
    // 15.
    const std::pair<const char*, int> cases[] = {{"20", 20}, {"abc", 15}, {"0", 15}, {"-4", 15}, {"", 15},
                                                 {"12abc", 12}, {" 7", 7}};
    for (const auto& [text, threshold] : cases)
        EXPECT_EQ(CVerifySequenceEngine::ThresholdFromOption(QString::fromUtf8(text)), threshold) << text;
}

TEST(VerifySequenceEngine, StopJoinsTheDecodersAndEndsTheRun)
{
    std::vector<std::vector<uint8_t>> frames;
    // Levels 0, 7, 14 and so on, so each step of 7 stays below 15.
    for (int i = 0; i < 30; ++i)
        frames.push_back(Flat(uint8_t(i * 7)));
    TaskFiles files;
    files.addChannel("L1", "左轨外", Channel(frames), 30);
    // Three decoder threads, with the report stopping the run at step 5.
    SequenceRun run(files.task(), 15, 3, 5);
    EXPECT_TRUE(run.result.stopped);
    EXPECT_EQ(run.report.steps.back().position, 5);
    EXPECT_EQ(run.report.lines.size(), 0);  // steps of 7 stay below 15
}

TEST(VerifySequenceEngine, DecodingAheadGivesTheOneThreadResult)
{
    SimulatedRun simulated({"--preset", "tiny", "--frames", "40", "--channels", "3", "--seed", "5", "--inject",
                            "lost-frames:1:10-14", "--inject", "corrupt-jpeg:2:7", "--inject", "other-size:3:20"});
    ASSERT_TRUE(simulated.ok()) << simulated.error().toStdString();
    const TaskRecord task = TaskOf(simulated);
    // At 15 only the damaged frames are found; at 2 the texture itself breaks
    // rows often, so the order of the row comparisons shows in the result.
    for (const int threshold : {15, 2}) {
        SCOPED_TRACE(threshold);
        SequenceRun serial(task, threshold, 1);
        SequenceRun parallel(task, threshold, 3);
        EXPECT_GE(serial.report.lines.size(), threshold == 15 ? 2 : 20);
        EXPECT_EQ(parallel.report.lines, serial.report.lines);
        EXPECT_EQ(parallel.report.steps.size(), serial.report.steps.size());
        // The serial run must also match the plain rewrite, so both thread counts agree with the
        // rule itself.
        EXPECT_EQ(serial.report.lines, PlainContinuityLines(task, threshold));
    }
    SequenceRun run(task, 15, 2);
    EXPECT_EQ(run.report.lines, (QStringList{"[" + task.files[1].TrackName + "] 第 7 帧 读取错误",
                                             "[" + task.files[2].TrackName + "] 第 20 帧 读取错误"}));
}
