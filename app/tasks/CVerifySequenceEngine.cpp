/*
 * Checks every frame of each channel file of the task for row breaks. run resets the count and
 * hands checkFile to RunOverTaskFiles. checkFile opens the channel, sizes the slots and builds a
 * CFrameWorkAhead whose workers call decodeFrame, each filling a slot with the grey picture and
 * its first inner break. checkFrames takes the slots back in frame order on the caller's thread
 * and calls frameBreaks, the only method that reads and moves the reference row carried between
 * frames. Problems are counted in problems_ and reported as soon as they are found.
 */
#include "CVerifySequenceEngine.h"

#include "CFrameWorkAhead.h"
#include "CTaskChannel.h"
#include "CTaskStopFlag.h"
#include "GreyRaster.h"
#include "JpegCodec.h"
#include "JpegHelpers.h"
#include "RowDifference.h"

#include <cstdlib>
#include <cstring>

CVerifySequenceEngine::CVerifySequenceEngine(const Task& task, ITaskReport& report, CTaskStopFlag& stop)
    : task_(task), report_(report), stop_(stop)
{
    setThreads(CFrameWorkAhead::DefaultThreads());
}

int CVerifySequenceEngine::ThresholdFromOption(const QString& text)
{
    // strtol reads the leading decimal number and yields 0 when there is none. "20abc" gives 20;
    // "abc", "0", "-3" and values beyond int all give the default.
    const long value = std::strtol(text.toUtf8().constData(), nullptr, 10);
    return value > 0 && value <= INT32_MAX ? int(value) : kDefaultThreshold;
}

QString CVerifySequenceEngine::ProblemLine(const QString& text, int frame, TaskProblemKind kind)
{
    // For text "A", frame 7 and a break, the line reads "[A] 第 7 帧 有断裂".
    return QStringLiteral("[%1] 第 %2 帧").arg(text, QString::number(frame))
        + (kind == TaskProblemKind::SizeOrBreak ? QStringLiteral(" 有断裂") : QStringLiteral(" 读取错误"));
}

void CVerifySequenceEngine::problem(const QString& text, int frame, TaskProblemKind kind)
{
    ++problems_;
    report_.addProblem({text, frame, kind, ProblemLine(text, frame, kind)});
}

TaskRunResult CVerifySequenceEngine::run()
{
    // The count is reset per run, so result.problems covers this run only.
    problems_ = 0;
    TaskRunResult result = RunOverTaskFiles(
        task_, [this](const TaskFile& file, int position, int files) { return checkFile(file, position, files); });
    result.problems = problems_;
    return result;
}

TaskFileOutcome CVerifySequenceEngine::checkFile(const TaskFile& file, int position, int files)
{
    report_.showText(TaskTextTarget::Overall, CheckChannelText(file.RailSide, file.TrackName, position, files));
    CTaskChannel channel(file.FilePath);
    if (!channel.open()) {
        // A missing or unreadable file is only traced; an empty one would
        // otherwise pass as clean, so it gets a line.
        report_.trace(channel.failureText());
        if (channel.holdsNoFrames())
            problem(channel.failureText(), -1, TaskProblemKind::ReadError);
        return TaskFileOutcome::Skipped;
    }
    width_ = channel.header().HPixelNum;
    height_ = channel.header().VPixelNum;
    // These bounds guard the buffer sizes computed below; a frame side above kMaxDecodedSide is
    // refused before anything is allocated.
    if (width_ <= 0 || height_ <= 0 || width_ > kMaxDecodedSide || height_ > kMaxDecodedSide) {
        report_.trace(
            QStringLiteral("GetUniversalTrackInfo [%1][%2] 读取失败").arg(channel.dataPath(), channel.indexPath()));
        return TaskFileOutcome::Skipped;
    }
    const int frames = channel.frameCount();
    // The range is 1..frames and the bar starts at 1; each checked frame k then moves it to k.
    report_.showProgress({1, frames, -1});
    report_.showText(TaskTextTarget::CurrentFile, CheckCurrentFileText(channel.dataPath()));
    reference_.assign(size_t(width_), 0);
    // The reference is reset per file, so no comparison crosses from one file into the next.
    hasReference_ = false;
    stride_ = GreyRaster::StrideFor(width_);
    const size_t frameBytes = size_t(stride_) * size_t(height_);
    // The thread count is cut to what the frame size allows, and the number of slots follows from
    // the threads.
    const int threads = CFrameWorkAhead::ThreadsWithinBudget(threads_, frameBytes);
    slots_.resize(size_t(CFrameWorkAhead::SlotsFor(threads)));
    // Every slot holds a whole stride * height picture, the full area the decoder writes.
    for (DecodedFrame& slot : slots_)
        slot.pixels.resize(frameBytes);
    RbimfFile& reader = *channel.reader();
    CFrameWorkAhead ahead(frames, threads,
                          [this, &reader](int frame, int slot) { decodeFrame(reader, frame, slots_[size_t(slot)]); });
    return checkFrames(ahead, file, frames);
}

void CVerifySequenceEngine::decodeFrame(RbimfFile& reader, int frame, DecodedFrame& slot) const
{
    // Cleared first, so an early return leaves the slot marked unusable instead of holding the
    // previous frame's picture.
    slot.decoded = false;
    TrackImageJPG_ image{};
    if (!reader.GetTrackImage(&image, frame))
        return;
    JpegImageInfo info;
    std::string why;
    // The decoder refuses a larger picture before writing; a smaller one is
    // decoded but not used, so nothing is compared against stale rows.
    slot.decoded = DecodeJpegGray(image.pJpgData, size_t(image.JpgSize), slot.pixels.data(), stride_, width_, height_,
                                  &info, &why)
        && info.width == width_ && info.height == height_;
    // The fetched image is released whether or not the decode succeeded.
    reader.ReleaseImage(&image);
    if (slot.decoded)
        slot.firstInnerBreak = firstInnerBreak(slot.pixels.data());
}

bool CVerifySequenceEngine::rowsBreak(const uint8_t* row, const uint8_t* above) const
{
    // The per-pixel mean must exceed the threshold; a mean equal to it is no break. checkFile has
    // already made width_ positive.
    return RowDifferenceSum(row, above, width_) / width_ > threshold_;
}

int CVerifySequenceEngine::firstInnerBreak(const uint8_t* pixels) const
{
    // Row 0 is skipped because it depends on the frames before. A result of 0 therefore means no
    // inner break.
    for (int r = 1; r < height_; ++r) {
        const uint8_t* row = pixels + size_t(r) * size_t(stride_);
        if (rowsBreak(row, row - stride_))
            return r;
    }
    return 0;
}

TaskFileOutcome CVerifySequenceEngine::checkFrames(CFrameWorkAhead& ahead, const TaskFile& file, int frames)
{
    for (int k = 1; k <= frames; ++k) {
        // take clears the flag, so one request ends this file as Stopped and leaves the flag
        // clear.
        if (stop_.take())
            return TaskFileOutcome::Stopped;
        const DecodedFrame& frame = slots_[size_t(ahead.take(k))];
        // A frame that cannot be fetched or decoded leaves the reference row
        // as it was: there are no rows to compare.
        if (!frame.decoded)
            problem(file.TrackName, k, TaskProblemKind::ReadError);
        else if (frameBreaks(frame))
            problem(file.TrackName, k, TaskProblemKind::SizeOrBreak);
        // The slot goes back only after frameBreaks has copied what it needs from it.
        ahead.giveBack(k);
        report_.showProgress({0, 0, k});
    }
    return TaskFileOutcome::Done;
}

// Row 0 against the row carried from the frames before, then the rest as the
// worker found them: the row the scan stops at (the break row, or the last
// row) is what the next frame's first row is compared with.
bool CVerifySequenceEngine::frameBreaks(const DecodedFrame& frame)
{
    const uint8_t* pixels = frame.pixels.data();
    // The first decoded frame of a file seeds the reference with its own row 0, so it cannot break
    // at row 0.
    if (!hasReference_) {
        std::memcpy(reference_.data(), pixels, size_t(width_));
        hasReference_ = true;
    }
    int stopRow = height_ - 1;
    bool broken = true;
    if (rowsBreak(pixels, reference_.data()))
        stopRow = 0;
    else if (frame.firstInnerBreak > 0)
        stopRow = frame.firstInnerBreak;
    else
        broken = false;
    // With height 100, an inner break at row 40 leaves row 40 as the reference, a row 0 break
    // leaves row 0, and no break leaves row 99.
    std::memcpy(reference_.data(), pixels + size_t(stopRow) * size_t(stride_), size_t(width_));
    return broken;
}
