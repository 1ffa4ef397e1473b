#include "CCheckFileEngine.h"

#include "CTaskChannel.h"
#include "CTaskStopFlag.h"
#include "GreyRaster.h"
#include "JpegCodec.h"
#include "JpegHelpers.h"

CCheckFileEngine::CCheckFileEngine(const Task& task, ITaskReport& report, CTaskStopFlag& stop)
    : task_(task), report_(report), stop_(stop)
{
}

QString CCheckFileEngine::ProblemLine(const QString& text, int frame, TaskProblemKind kind, const QString& reason)
{
    const QString head = QStringLiteral("[%1] 第 %2 帧 ").arg(text).arg(frame);
    switch (kind) {
    case TaskProblemKind::ReadError:
        return head + QStringLiteral(" 读取错误");
    case TaskProblemKind::SizeOrBreak:
        return head + QStringLiteral(" 校验错误");
    case TaskProblemKind::DecodeError:
        return head + QStringLiteral(" 解码错误: ") + reason;
    }
    return head;
}

void CCheckFileEngine::problem(const QString& text, int frame, TaskProblemKind kind, const QString& reason)
{
    ++problems_;
    report_.addProblem({text, frame, kind, ProblemLine(text, frame, kind, reason)});
}

TaskRunResult CCheckFileEngine::run()
{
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
        problem(channel.failureText(), -1, TaskProblemKind::ReadError);
        return TaskFileOutcome::Skipped;
    }
    const int frames = channel.frameCount();
    report_.showProgress({1, frames, -1});
    report_.showText(TaskTextTarget::CurrentFile, CheckCurrentFileText(channel.dataPath()));
    for (int k = 1; k <= frames; ++k) {
        if (stop_.take())
            return TaskFileOutcome::Stopped;
        checkFrame(channel, file, k);
        report_.showProgress({0, 0, k});
    }
    return TaskFileOutcome::Done;
}

void CCheckFileEngine::checkFrame(CTaskChannel& channel, const TaskFile& file, int frame)
{
    TrackImageJPG_ image{};
    if (!channel.reader()->GetTrackImage(&image, frame)) {
        problem(file.TrackName, frame, TaskProblemKind::ReadError);
        return;
    }
    const UniversalTrackInfo_Ex& header = channel.header();
    if (!CheckJpegSize(image.pJpgData, size_t(image.JpgSize), header.HPixelNum, header.VPixelNum))
        problem(file.TrackName, frame, TaskProblemKind::SizeOrBreak);
    else if (fullDecode_)
        decodeFrame(image.pJpgData, size_t(image.JpgSize), file, frame, header);
    channel.reader()->ReleaseImage(&image);
}

void CCheckFileEngine::decodeFrame(const uint8_t* bytes, size_t count, const TaskFile& file, int frame,
                                   const UniversalTrackInfo_Ex& header)
{
    const int width = header.HPixelNum;
    const int height = header.VPixelNum;
    if (width > kMaxDecodedSide || height > kMaxDecodedSide) {
        problem(file.TrackName, frame, TaskProblemKind::DecodeError,
                QStringLiteral("frame larger than %1 pixels").arg(kMaxDecodedSide));
        return;
    }
    const int stride = GreyRaster::StrideFor(width);
    raster_.resize(size_t(stride) * size_t(height));
    std::string why;
    if (!DecodeJpegGray(bytes, count, raster_.data(), stride, width, height, nullptr, &why))
        problem(file.TrackName, frame, TaskProblemKind::DecodeError, QString::fromStdString(why));
}
