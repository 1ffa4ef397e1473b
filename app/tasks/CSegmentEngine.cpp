#include "CSegmentEngine.h"

#include "BimfFrameCopier.h"
#include "BimfMaintenance.h"
#include "CFrameWorkAhead.h"
#include "CTaskChannel.h"
#include "CTaskStopFlag.h"
#include "WbimfFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>

namespace {

// The capture time of a frame as the header's date and time texts (local time).
void setDateTime(int32_t captureTime, char (&date)[11], char (&time)[9])
{
    const time_t t = captureTime;
    tm local{};
    if (!localtime_r(&t, &local))
        return;
    std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    std::strftime(time, sizeof time, "%H:%M:%S", &local);
}

// Whether `path` names the existing file `existing` (by another spelling too).
bool sameFile(const QString& path, const QString& existing)
{
    const QFileInfo info(path);
    return info.exists() && info.canonicalFilePath() == QFileInfo(existing).canonicalFilePath();
}

int progressStep(int startFrame, int endFrame)
{
    const double step = (endFrame - startFrame) / 100.0 + 0.5;
    return std::max(1, int(step));
}

} // namespace

CSegmentEngine::CSegmentEngine(const Task& task, const SegmentSettings& settings, ITaskReport& report,
                               CTaskStopFlag& stop)
    : task_(task), settings_(settings), report_(report), stop_(stop)
{
    setThreads(CFrameWorkAhead::DefaultThreads());
}

QString CSegmentEngine::InitialSplitName(const QString& lineName, int startFrame, int endFrame)
{
    return QStringLiteral("%1 <%2-%3>").arg(lineName, QString::number(startFrame), QString::number(endFrame));
}

QString CSegmentEngine::SplitName(const QString& lineName, int startFrame, int endFrame)
{
    return QStringLiteral("%1_%2_%3").arg(lineName, QString::number(startFrame), QString::number(endFrame));
}

int CSegmentEngine::LargestFrameCount(const Task& task)
{
    int largest = 0;
    for (const TaskFile& file : task.files)
        largest = std::max(largest, int(file.PhotoNum));
    return largest;
}

int CSegmentEngine::FrameFromText(const QString& text, int largest)
{
    // Below 0 no frame exists; a range from far below would only count
    // through frames that cannot be fetched, past what an int holds.
    const long value = std::strtol(text.toUtf8().constData(), nullptr, 10);
    return value > largest ? largest : int(std::max<long>(value, 0));
}

QString CSegmentEngine::ValidationText(const SegmentSettings& settings)
{
    if (settings.endFrame <= settings.startFrame)
        return QStringLiteral("分割文件结束位置必须要大于起始位置!");
    if (settings.outputPath.isEmpty())
        return QStringLiteral("请设置输出目录!");
    return {};
}

QString CSegmentEngine::OutputTaskDirectory(const SegmentSettings& settings)
{
    // The name comes from a big file's header: a separator in it must not
    // lead the output out of the chosen folder.
    QString folder = settings.splitName;
    folder.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    return QDir::cleanPath(settings.outputPath + QLatin1Char('/') + folder) + QLatin1Char('/');
}

QString CSegmentEngine::CreateOutputTaskDirectory(const SegmentSettings& settings)
{
    const QString directory = OutputTaskDirectory(settings);
    if (settings.splitName.isEmpty() || !QDir().mkpath(directory))
        return QStringLiteral("创建文件分割输出路径:\r\n    %1\r\n    发生错误!").arg(directory);
    return {};
}

QString CSegmentEngine::EndText(bool stopped)
{
    return stopped ? QStringLiteral("文件分割，用户终止操作!") : QStringLiteral("文件分割完成!");
}

QString CSegmentEngine::OutputDataPath(const SegmentSettings& settings, const TaskFile& file)
{
    const QString folder = QDir::cleanPath(OutputTaskDirectory(settings) + file.TrackSubDirectory);
    return folder + QLatin1Char('/') + QFileInfo(file.FilePath).completeBaseName() + QStringLiteral(".bimf");
}

TaskRunResult CSegmentEngine::run()
{
    const TaskRunResult result = RunOverTaskFiles(task_, [this](const TaskFile& file, int position, int files) {
        return stop_.take() ? TaskFileOutcome::Stopped : splitFile(file, position, files);
    });
    if (!result.stopped)
        report_.showProgress({0, 0, settings_.endFrame, 1});
    return result;
}

TaskFileOutcome CSegmentEngine::skip(const QString& message)
{
    report_.trace(message);
    return TaskFileOutcome::Skipped;
}

TaskFileOutcome CSegmentEngine::splitFile(const TaskFile& file, int position, int files)
{
    report_.showText(TaskTextTarget::CurrentFile, file.FilePath);
    report_.showText(TaskTextTarget::Overall, QStringLiteral("正在分割文件 %1/%2").arg(position).arg(files));
    report_.showText(TaskTextTarget::FrameCount, QString::number(file.PhotoNum));
    CTaskChannel channel(file.FilePath);
    if (!channel.open())
        return skip(channel.failureText());
    UniversalTrackInfo_Ex header = channel.header();
    // The field holds 29 bytes of text and its zero, whatever the writer
    // allows a field that is filled exactly: a longer name loses whole characters.
    BimfCopyText(header.LineName, sizeof header.LineName - 1, settings_.splitName.toUtf8().constData());
    header.LineName[sizeof header.LineName - 1] = '\0';
    const QString dataPath = OutputDataPath(settings_, file);
    // Output into the task's own files would replace the run with a piece of it.
    if (sameFile(dataPath, channel.dataPath()) || sameFile(CTaskChannel::IndexPathFor(dataPath), channel.indexPath()))
        return skip(QStringLiteral("分割文件，%1: 输出文件就是源文件").arg(dataPath));
    const QString folder = QFileInfo(dataPath).path();
    if (!QDir().mkpath(folder))
        return skip(QStringLiteral("分割文件，创建路径:%1 发生错误!").arg(folder));
    std::unique_ptr<WbimfFile> writer(BIMFWirterCreateBimfFileAndIndexEx(
        QFile::encodeName(dataPath).constData(),
        QFile::encodeName(CTaskChannel::IndexPathFor(dataPath)).constData(), BIMF_WRITE_REPLACE_WHEN_FINAL));
    if (!writer)
        return skip(QStringLiteral("分割文件，BIMFWirterCreateBimfFileAndIndex 发生错误!"));
    report_.showProgress({settings_.startFrame, settings_.endFrame, settings_.startFrame, 1});
    header.PhotoNum = 0;
    setRangeEnds(channel, &header);
    if (!writer->SetFileHead(&header))
        return skip(QStringLiteral("分割文件，%1: %2").arg(dataPath, QString::fromUtf8(BIMFLastErrorText())));
    int saved = 0;
    const TaskFileOutcome copied = copyFrames(channel, *writer, &saved);
    if (copied != TaskFileOutcome::Done)
        return copied;  // the writer goes unfinished: its temporary files are removed
    // A channel shorter than the start frame would give a file without
    // frames, which no tool can open: it is left out.
    if (saved == 0)
        return skip(QStringLiteral("分割文件，%1: 分割范围内没有可读取的帧").arg(file.FilePath));
    report_.showProgress({0, 0, settings_.endFrame, 1});
    if (!writer->Final(1, header.EndRunDate, header.EndRunTime))
        return skip(QStringLiteral("分割文件，%1: %2").arg(dataPath, QString::fromUtf8(BIMFLastErrorText())));
    return TaskFileOutcome::Done;
}

// The start and end frames' positions and times; a frame that cannot be
// fetched leaves the source header's values.
void CSegmentEngine::setRangeEnds(CTaskChannel& channel, UniversalTrackInfo_Ex* header) const
{
    TrackImageJPG_ image{};
    if (channel.reader()->GetTrackImage(&image, settings_.startFrame)) {
        header->StartKm = image.Km;
        header->StartM = image.M;
        setDateTime(image.CaptureTime, header->StartRunDate, header->StartRunTime);
        channel.reader()->ReleaseImage(&image);
    }
    image = {};
    if (channel.reader()->GetTrackImage(&image, settings_.endFrame)) {
        header->EndKM = image.Km;
        header->EndM = image.M;
        setDateTime(image.CaptureTime, header->EndRunDate, header->EndRunTime);
        channel.reader()->ReleaseImage(&image);
    }
}

TaskFileOutcome CSegmentEngine::copyFrames(CTaskChannel& channel, WbimfFile& writer, int* saved)
{
    const int step = progressStep(settings_.startFrame, settings_.endFrame);
    // The reader verifies each frame's checksum when it fetches it, ahead on
    // the other cores while this thread writes; the copy carries the checksum
    // instead of computing it again.
    BimfFrameCopier copier(QFile::encodeName(channel.indexPath()).constData());
    RbimfFile& reader = *channel.reader();
    const int first = settings_.startFrame;
    fetched_.assign(size_t(CFrameWorkAhead::SlotsFor(threads_)), FetchedFrame{});
    // Runs after the workers are joined: frames fetched ahead of a stop go back.
    const auto releaseLeft = qScopeGuard([this, &reader] {
        for (FetchedFrame& fetched : fetched_)
            if (fetched.ok)
                reader.ReleaseImage(&fetched.image);
        fetched_.clear();
    });
    CFrameWorkAhead ahead(settings_.endFrame - first + 1, threads_, [this, &reader, first](int i, int slot) {
        FetchedFrame& fetched = fetched_[size_t(slot)];
        fetched.image = {};
        fetched.ok = reader.GetTrackImage(&fetched.image, first + i - 1) != 0;
    });
    int number = 1;
    for (int k = first; k <= settings_.endFrame; ++k) {
        if (stop_.take())
            return TaskFileOutcome::Stopped;
        const int i = k - first + 1;
        FetchedFrame& fetched = fetched_[size_t(ahead.take(i))];
        // A frame that cannot be fetched is left out; the numbers still
        // advance, so the new file keeps the distance to the start frame.
        if (fetched.ok) {
            TrackImageJPG_ copy = fetched.image;
            copy.ImageNumber = number;
            const bool written = copier.save(&writer, &copy, k) != 0;
            reader.ReleaseImage(&fetched.image);
            fetched.ok = false;
            *saved += written ? 1 : 0;
            if (!written)
                return skip(QStringLiteral("分割文件，%1: %2")
                                .arg(channel.dataPath(), QString::fromUtf8(BIMFLastErrorText())));
        }
        ahead.giveBack(i);
        ++number;
        if (number % step == 0)
            report_.showProgress({0, 0, k, 1});
    }
    return TaskFileOutcome::Done;
}
