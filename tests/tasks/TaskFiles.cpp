/*
 * Builds task records over big files for tests. addChannel writes each channel's file into its own
 * sub-directory of a temporary directory and appends a matching file record. TaskOf copies a
 * simulated run's channel plans into a record. DamageFrameByte and FramesOf open a written file
 * through CTaskChannel, look its frames up by 1-based number, and then either flip one byte or
 * copy every frame's JPEG bytes out.
 */
#include "TaskFiles.h"

#include "CTaskChannel.h"
#include "SimulatedRun.h"

#include <QDir>
#include <QFile>

TaskFiles::TaskFiles()
{
    task_.TaskID = 7;
    task_.TaskName = QStringLiteral("京沪线(2024-03-05 08:09:10)");
    task_.LineName = QStringLiteral("京沪线");
}

void TaskFiles::addChannel(const QString& subDirectory, const QString& name, const BigFileMaker& maker, int frames)
{
    QDir(dir_.path()).mkpath(subDirectory);
    TaskFileRecord file;
    // For subDirectory "LO" the file is <dir>/LO/LO_run.bimf.
    file.FilePath = dir_.filePath(subDirectory + QLatin1Char('/') + subDirectory + QStringLiteral("_run.bimf"));
    file.TrackName = name;
    // Every record added here gets rail side "L", whatever the name.
    file.RailSide = QStringLiteral("L");
    file.TrackSubDirectory = subDirectory;
    // PhotoNum is the caller's count; nothing here checks it against the frames the maker holds.
    file.PhotoNum = frames;
    maker.write(file.FilePath);
    task_.files.push_back(file);
}

TaskRecord TaskOf(const SimulatedRun& run)
{
    TaskRecord task;
    for (const ChannelPlan& plan : run.summary().channels) {
        TaskFileRecord file;
        file.FilePath = plan.dataPath;
        file.TrackName = plan.track.TrackName;
        file.RailSide = plan.track.TrackRailSide;
        task.files.push_back(file);
    }
    return task;
}

BigFileMaker MakerOf(int width, int height, const std::vector<std::vector<uint8_t>>& frames)
{
    BigFileHeader header;
    header.frameWidth = width;
    header.frameHeight = height;
    BigFileMaker maker(header);
    for (const auto& frame : frames)
        maker.addFrame(frame);
    return maker;
}

std::vector<uint8_t> RowsJpeg(int width, int height, const std::function<uint8_t(int)>& rowValue)
{
    return MakeGreyJpeg(width, height, [&](int, int y) { return rowValue(y); });
}

bool DamageFrameByte(const QString& dataPath, int frame, int offsetInJpeg)
{
    CTaskChannel channel(dataPath);
    if (!channel.open())
        return false;
    TrackImageJPG_ image{};
    if (!channel.reader()->GetTrackImage(&image, frame))
        return false;
    // For FileOffset 1000 and offsetInJpeg 10, the byte at file position 1058 is the one changed.
    const qint64 at = image.FileOffset + 48 + offsetInJpeg;
    channel.reader()->ReleaseImage(&image);
    QFile file(dataPath);
    if (!file.open(QIODevice::ReadWrite) || !file.seek(at))
        return false;
    char byte = 0;
    file.getChar(&byte);
    // getChar moved past the byte, so the position is set back before writing its bitwise
    // complement, which always differs from the byte read.
    file.seek(at);
    return file.putChar(char(~byte));
}

std::vector<std::vector<uint8_t>> FramesOf(const QString& dataPath)
{
    std::vector<std::vector<uint8_t>> frames;
    CTaskChannel channel(dataPath);
    if (!channel.open())
        return frames;
    for (int k = 1; k <= channel.frameCount(); ++k) {
        TrackImageJPG_ image{};
        if (!channel.reader()->GetTrackImage(&image, k)) {
            // An unreadable frame keeps its place as an empty vector, so index k-1 stays frame k.
            frames.emplace_back();
            continue;
        }
        frames.emplace_back(image.pJpgData, image.pJpgData + image.JpgSize);
        channel.reader()->ReleaseImage(&image);
    }
    return frames;
}
