/*
 * Checks each file of a task frame by frame. RunOverTaskFiles calls checkFile once per file;
 * checkFile opens the channel, sizes the shared verdict slots and starts CFrameWorkAhead, whose
 * workers fill the slots through checkFrame. reportFrames takes the verdicts back in frame order
 * and turns each problem into a report line. problems_ counts every reported problem across files
 * and becomes the run's problem count; a file that cannot be opened counts once, with frame -1.
 */
#include "CCheckFileEngine.h"

#include "CFrameWorkAhead.h"
#include "CTaskChannel.h"
#include "CTaskStopFlag.h"
#include "GreyRaster.h"
#include "JpegCodec.h"
#include "JpegHelpers.h"

#include <algorithm>

CCheckFileEngine::CCheckFileEngine(const Task& task, ITaskReport& report, CTaskStopFlag& stop)
    : task_(task), report_(report), stop_(stop)
{
    setThreads(CFrameWorkAhead::DefaultThreads());
}

QString CCheckFileEngine::ProblemLine(const QString& text, int frame, TaskProblemKind kind, const QString& reason)
{
    // Text "左轨" and frame 12 give "[左轨] 第 12 帧 "; each suffix starts with its own space, so two
    // spaces separate them.
    const QString head = QStringLiteral("[%1] 第 %2 帧 ").arg(text, QString::number(frame));
    switch (kind) {
    case TaskProblemKind::ReadError:
        return head + QStringLiteral(" 读取错误");
    case TaskProblemKind::SizeOrBreak:
        return head + QStringLiteral(" 校验错误");
    case TaskProblemKind::DecodeError:
        return head + QStringLiteral(" 解码错误: ") + reason;
    }
    // A kind outside the three answers the head alone.
    return head;
}

void CCheckFileEngine::problem(const QString& text, int frame, TaskProblemKind kind, const QString& reason)
{
    ++problems_;
    report_.addProblem({text, frame, kind, ProblemLine(text, frame, kind, reason)});
}

TaskRunResult CCheckFileEngine::run()
{
    // Reset so that a repeated run counts only its own problems.
    problems_ = 0;
    TaskRunResult result = RunOverTaskFiles(
        task_, [this](const TaskFile& file, int position, int files) { return checkFile(file, position, files); });
    result.problems = problems_;
    return result;
}

TaskFileOutcome CCheckFileEngine::checkFile(const TaskFile& file, int position, int files)
{
    report_.showText(TaskTextTarget::Overall, CheckChannelText(file.RailSide, file.TrackName, position, files));
    CTaskChannel channel(file.FilePath);
    if (!channel.open()) {
        report_.trace(channel.failureText());
        // Frame -1 marks a problem with the whole file rather than one frame.
        problem(channel.failureText(), -1, TaskProblemKind::ReadError);
        return TaskFileOutcome::Skipped;
    }
    const int frames = channel.frameCount();
    report_.showProgress({1, frames, -1});
    report_.showText(TaskTextTarget::CurrentFile, CheckCurrentFileText(channel.dataPath()));
    RbimfFile& reader = *channel.reader();
    const UniversalTrackInfo_Ex& header = channel.header();
    // The full decode holds a picture per slot.
    const int width = std::max<int>(header.HPixelNum, 0);
    const int height = std::max<int>(header.VPixelNum, 0);
    // Without the full decode no picture memory is counted, so the thread budget is not limited by
    // pictures.
    const size_t pictureBytes = fullDecode_ ? size_t(GreyRaster::StrideFor(width)) * size_t(height) : 0;
    const int threads = CFrameWorkAhead::ThreadsWithinBudget(threads_, pictureBytes);
    // Resized per file before the workers start; the worker lambda indexes slots_ by slot number,
    // so the vector must stay as it is while ahead exists.
    slots_.resize(size_t(CFrameWorkAhead::SlotsFor(threads)));
    CFrameWorkAhead ahead(frames, threads, [this, &reader, &header](int frame, int slot) {
        checkFrame(reader, header, frame, slots_[size_t(slot)]);
    });
    return reportFrames(ahead, file, frames);
}

TaskFileOutcome CCheckFileEngine::reportFrames(CFrameWorkAhead& ahead, const TaskFile& file, int frames)
{
    for (int k = 1; k <= frames; ++k) {
        // Polled before each frame; a stop leaves the rest of the file unreported.
        if (stop_.take())
            return TaskFileOutcome::Stopped;
        // Only the slot answered for frame k is read; giveBack then lets the slot be reused for a
        // later frame, so the verdict must be used first.
        const FrameVerdict& verdict = slots_[size_t(ahead.take(k))];
        if (verdict.problem)
            problem(file.TrackName, k, verdict.kind, verdict.reason);
        ahead.giveBack(k);
        report_.showProgress({0, 0, k});
    }
    return TaskFileOutcome::Done;
}

void CCheckFileEngine::checkFrame(RbimfFile& reader, const UniversalTrackInfo_Ex& header, int frame,
                                  FrameVerdict& verdict) const
{
    // Slots are reused across frames, so the flag is reset each time.
    verdict.problem = false;
    TrackImageJPG_ image{};
    if (!reader.GetTrackImage(&image, frame)) {
        verdict.problem = true;
        verdict.kind = TaskProblemKind::ReadError;
        return;
    }
    // Decoding runs only when the JPEG header matches the file's frame size.
    if (!CheckJpegSize(image.pJpgData, size_t(image.JpgSize), header.HPixelNum, header.VPixelNum)) {
        verdict.problem = true;
        verdict.kind = TaskProblemKind::SizeOrBreak;
    } else if (fullDecode_) {
        decodeFrame(image.pJpgData, size_t(image.JpgSize), header, verdict);
    }
    // Reached on every path after a successful fetch, so each fetched image is released.
    reader.ReleaseImage(&image);
}

void CCheckFileEngine::decodeFrame(const uint8_t* bytes, size_t count, const UniversalTrackInfo_Ex& header,
                                   FrameVerdict& verdict) const
{
    const int width = header.HPixelNum;
    const int height = header.VPixelNum;
    // Set up front; it is read only when problem is set below.
    verdict.kind = TaskProblemKind::DecodeError;
    // An oversized side is refused before any raster is allocated.
    if (width > kMaxDecodedSide || height > kMaxDecodedSide) {
        verdict.problem = true;
        verdict.reason = QStringLiteral("frame larger than %1 pixels").arg(kMaxDecodedSide);
        return;
    }
    const int stride = GreyRaster::StrideFor(width);
    // Each slot's raster is reused and resized per frame.
    verdict.raster.resize(size_t(stride) * size_t(height));
    std::string why;
    if (!DecodeJpegGray(bytes, count, verdict.raster.data(), stride, width, height, nullptr, &why)) {
        verdict.problem = true;
        verdict.reason = QString::fromStdString(why);
    }
}
