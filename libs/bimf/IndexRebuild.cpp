// Rebuilding the index of a data file from its own frame records.

#include "BimfError.h"
#include "BimfFormat.h"
#include "BimfMaintenance.h"
#include "FileHandle.h"
#include "MappedFile.h"
#include "RecordScanner.h"

#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <vector>

namespace bimf {
namespace {

void tell(BimfLineSink sink, void* context, const std::string& line)
{
    if (sink)
        sink(line.c_str(), context);
}

// Where and when a frame was taken, as a header's position and its date and
// time texts (local time).
template <size_t DateSize, size_t TimeSize>
void placeOf(const IndexEntry& frame, int16_t* km, int16_t* m, char (&date)[DateSize], char (&time)[TimeSize])
{
    *km = frame.km;
    *m = frame.m;
    const time_t seconds = frame.captureTime;
    tm local{};
    if (!localtime_r(&seconds, &local))
        return;
    char dateText[32];
    char timeText[32];
    std::snprintf(dateText, sizeof dateText, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    std::snprintf(timeText, sizeof timeText, "%02d:%02d:%02d", local.tm_hour, local.tm_min, local.tm_sec);
    BimfCopyText(date, DateSize, dateText);
    BimfCopyText(time, TimeSize, timeText);
}

// A writer that never finished left the end of the run unknown: the last
// frame found is where the file ends.
void completeEnd(UniversalTrackInfo_Ex* t, const IndexEntry& last)
{
    placeOf(last, &t->EndKM, &t->EndM, t->EndRunDate, t->EndRunTime);
}

// The run's start is where its first frame lies, when the header that said
// so is lost.
void completeStart(UniversalTrackInfo_Ex* t, const IndexEntry& first)
{
    placeOf(first, &t->StartKm, &t->StartM, t->StartRunDate, t->StartRunTime);
}

std::vector<IndexEntry> scanFrames(const MappedFile& data, BimfLineSink sink, void* context)
{
    std::vector<IndexEntry> frames;
    RecordScanner scanner(data.data(), data.size());
    RecordScanner::Item item;
    while (scanner.next(&item)) {
        const std::string at = " at offset " + std::to_string(item.offset);
        if (item.kind == RecordScanner::Item::Kind::Damaged)
            tell(sink, context, "skipped " + std::to_string(item.length) + " bytes" + at + ": " + item.why);
        else if (item.kind == RecordScanner::Item::Kind::Frame && !item.jpegIntact)
            tell(sink, context, "skipped frame number " + std::to_string(item.record.frameNumber) + at
                                    + ": JPEG checksum does not match");
        else if (item.kind == RecordScanner::Item::Kind::Frame)
            frames.push_back(EntryFor(item.record, item.offset));
    }
    return frames;
}

bool writeIndexFile(const char* indexPath, const std::vector<uint8_t>& bytes)
{
    // Written beside and renamed, so a failure never leaves half an index.
    const std::string temporary = std::string(indexPath) + ".rebuild";
    FileHandle file;
    std::string why;
    if (!file.openForWriting(temporary.c_str(), O_CREAT | O_TRUNC, &why)
        || !file.writeAt(0, bytes.data(), bytes.size(), &why) || !file.sync(&why)) {
        std::remove(temporary.c_str());
        return SetError("index: " + why);
    }
    file.close();
    if (std::rename(temporary.c_str(), indexPath) != 0) {
        std::remove(temporary.c_str());
        return SetError(std::string("cannot replace the index ") + indexPath);
    }
    return true;
}

int64_t refuse(std::string why)
{
    SetError(std::move(why));
    return -1;
}

} // namespace
} // namespace bimf

using namespace bimf;

extern "C" int64_t BimfRebuildIndexReport(const char* dataPath, const char* indexPath, BimfLineSink sink,
                                          void* context)
{
    ClearError();
    if (!dataPath || !indexPath)
        return refuse("no data or index path given");
    MappedFile data;
    std::string why;
    DataHeader header;
    if (!data.open(dataPath, &why))
        return refuse(std::string("data file ") + dataPath + ": " + why);
    // One damaged byte in the header must not cost the frames behind it,
    // which describe themselves: the header is rewritten from its fields.
    const bool headerDamaged = !DecodeDataHeader(data.data(), data.size(), &header, &why);
    if (headerDamaged && !SalvageDataHeader(data.data(), data.size(), &header))
        return refuse(std::string("data file ") + dataPath + ": " + why);
    const std::vector<IndexEntry> frames = scanFrames(data, sink, context);
    if (frames.size() > size_t(INT32_MAX))
        return refuse("more frames than a header can count");
    if (headerDamaged) {
        if (frames.empty())
            return refuse(std::string("data file ") + dataPath + ": " + why + ", and no frame record was found");
        tell(sink, context, "data file header damaged (" + why + "): rewritten from its fields, start and end "
                                "from the first and last frame");
        completeStart(&header.track, frames.front());
    }
    header.track.PhotoNum = int32_t(frames.size());
    if (!(header.flags & kDataFlagComplete) && !frames.empty())
        completeEnd(&header.track, frames.back());
    header.flags |= kDataFlagComplete;
    uint8_t block[kDataHeaderSize];
    const uint32_t headerCrc = EncodeDataHeader(header, block);
    FileHandle file;
    if (!file.openForWriting(dataPath, 0, &why) || !file.writeAt(0, block, sizeof block, &why)
        || !file.sync(&why))
        return refuse(std::string("data file ") + dataPath + ": " + why);
    if (!writeIndexFile(indexPath, EncodeIndex(frames, data.size(), headerCrc)))
        return -1;
    return int64_t(frames.size());
}

extern "C" int64_t BIMFRebuildIndex(const char* dataPath, const char* indexPath)
{
    return BimfRebuildIndexReport(dataPath, indexPath, nullptr, nullptr);
}
