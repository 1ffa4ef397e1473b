/*
 * Opens one channel big file through a CTaskChannel, copies its header into a record, and serves
 * frames and header values to the tracks. OpenFromTaskFile and Reopen both go through
 * openStoredFile, which installs the channel under the lock only once it has opened and its header
 * has been read. CloseFile takes the channel out under the same lock that ReadFrame holds for a
 * whole fetch, so a fetch never loses its reader midway. The getters read fileRecord_, filled from
 * the file's header, or storedRecord_, kept as given at opening.
 */
#include "CFileReader.h"

#include "CTaskChannel.h"
#include "RbimfFile.h"
#include "TaskFileHeader.h"

#include <QFileInfo>

#include <cstring>

CFileReader::CFileReader() = default;

CFileReader::~CFileReader()
{
    CloseFile();
}

int CFileReader::OpenFromTaskFile(TaskFileRecord record)
{
    // Closing first means a failed open leaves the reader closed rather than still on the previous
    // file.
    CloseFile();
    storedRecord_ = std::move(record);
    return openStoredFile();
}

int CFileReader::openStoredFile()
{
    auto channel = std::make_unique<CTaskChannel>(storedRecord_.FilePath);
    // Cleared before each attempt so RefusalText never reports an earlier failure; it is set only
    // when the library reader itself refused the pair, so a missing file leaves it empty.
    refusal_.clear();
    if (!channel->open()) {
        qCWarning(lcBigFile).noquote() << channel->failureText();
        if (channel->readerRefused())
            refusal_ = channel->refusalText();
        return 0;
    }
    // Reset before the header fills it, so fields the header does not carry keep no values from an
    // earlier file.
    fileRecord_ = TaskFileRecord();
    // The record has no field of its own for the file's name; TaskName holds
    // it, as no task is known to a bare file.
    fileRecord_.TaskName = QFileInfo(channel->dataPath()).completeBaseName();
    ReadTaskFileHeader(*channel, &fileRecord_);
    std::lock_guard<std::mutex> guard(lock_);
    // The channel becomes visible to ReadFrame only here, after the header has been read.
    channel_ = std::move(channel);
    return 1;
}

RbimfFile* CFileReader::reader() const
{
    return channel_ ? channel_->reader() : nullptr;
}

void CFileReader::CloseFile()
{
    // The channel is moved out under the lock, but it is destroyed when `closing` leaves scope at
    // the end of the function, after the guard has released the lock.
    std::unique_ptr<CTaskChannel> closing;
    {
        // A track still reading finishes its frame before the reader goes.
        std::lock_guard<std::mutex> guard(lock_);
        closing = std::move(channel_);
    }
}

RbimfFile* CFileReader::GetFile() const
{
    return reader();
}

int* CFileReader::FindFramesAt(int km, int m, int* count)
{
    if (!reader())
        return nullptr;
    // Kilometre and metre are narrowed to 16 bits for the library call; the array and the count
    // come straight from the library reader.
    return reader()->GetTrackImagesNumber(static_cast<int16_t>(km), static_cast<int16_t>(m), count);
}

int CFileReader::GetFrameCount() { return fileRecord_.PhotoNum; }
int CFileReader::GetFrameWidth() { return fileRecord_.HPixelNum; }
int CFileReader::GetFrameHeight() { return fileRecord_.VPixelNum; }
QString CFileReader::GetLineName() { return fileRecord_.LineName; }
QString CFileReader::GetLineCode() { return fileRecord_.LineCode; }
// Position in metres: EndKM 12 and EndM 345 give 12345.
int CFileReader::GetEndPosition() { return fileRecord_.EndKM * 1000 + fileRecord_.EndM; }

QString CFileReader::GetCarDirectionText()
{
    // CarDirection 1 picks the first text; every other value, 0 included, picks the second.
    return fileRecord_.CarDirection == 1 ? QStringLiteral("下行") : QStringLiteral("上行");
}

int CFileReader::GetCarDirection() { return fileRecord_.CarDirection; }
QString CFileReader::GetRailSide() { return fileRecord_.RailSide; }
int CFileReader::GetTrackId() { return storedRecord_.TrackID; }
int CFileReader::GetChannelId() { return storedRecord_.ChannelID; }

QString CFileReader::GetStartTimeText()
{
    // The result has the shape yyyy_MM_dd_HH_mm_ss, with underscores both inside and between the
    // date and the time.
    return fileRecord_.StartRunDate.toString(QStringLiteral("yyyy_MM_dd")) + QLatin1Char('_')
        + fileRecord_.StartRunTime.toString(QStringLiteral("HH_mm_ss"));
}

int CFileReader::Reopen()
{
    // Reopens from storedRecord_, the record given to the last OpenFromTaskFile.
    CloseFile();
    return openStoredFile();
}

int CFileReader::ReadFrame(int frame, char* buffer, int capacity, int* byteCount, int* km, int* m)
{
    if (frame < 0)
        return 0;
    std::lock_guard<std::mutex> guard(lock_);
    RbimfFile* const file = reader();
    if (!file)
        return 0;
    TrackImageJPG_ image;
    // Zeroed so that any field the library does not set reads as zero or null.
    std::memset(&image, 0, sizeof image);
    if (!file->GetTrackImage(&image, frame))
        return 0;
    // With a buffer, the frame must have data and fit: with capacity 4096, a 5000-byte frame
    // answers 0 and writes no output at all. Without a buffer, only the size and position are
    // reported.
    const bool deliverable = image.JpgSize >= 0
        && (buffer == nullptr || (image.pJpgData != nullptr && image.JpgSize <= capacity));
    if (deliverable) {
        if (buffer)
            std::memcpy(buffer, image.pJpgData, static_cast<size_t>(image.JpgSize));
        if (byteCount)
            *byteCount = image.JpgSize;
        if (km)
            *km = image.Km;
        if (m)
            *m = image.M;
    }
    // Released in both outcomes, after any copy into the caller's buffer has been made.
    file->ReleaseImage(&image);
    return deliverable ? 1 : 0;
}

void CFileReader::Reserved() {}
