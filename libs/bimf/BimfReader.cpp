/*
 * Opening maps the data file, decodes its header, and ties the index to it: whole entries only,
 * the same data file size, the same header checksum and the same frame count. One pass over the
 * entries then checksums them and checks that each record lies after the previous one inside the
 * data file. Entries stay in the mapping and are decoded one at a time. A fetch checks the record
 * header against its entry (and, unless turned off, the JPEG checksum) and hands out a pointer
 * into the mapping. A search builds the sorted position table once. Fetches and searches hold a
 * shared lock, and closing holds an exclusive one.
 */
#include "BimfReader.h"

#include "BimfError.h"
#include "BimfMaintenance.h"
#include "Crc32.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <mutex>
#include <numeric>

namespace bimf {

std::unique_ptr<BimfReader> BimfReader::open(const char* dataPath, const char* indexPath, int flags)
{
    std::unique_ptr<BimfReader> reader(new BimfReader);
    // The flag only turns off the JPEG checksum on fetch; the record-header check in recordMatches
    // always runs.
    reader->verifyFrameChecksum_ = (flags & BIMF_READ_NO_FRAME_CHECKSUM) == 0;
    std::string why;
    if (!reader->data_.open(dataPath, &why)) {
        SetError("data file: " + why);
        return nullptr;
    }
    DataHeader header;
    if (!DecodeDataHeader(reader->data_.data(), reader->data_.size(), &header, &why)) {
        SetError(std::string("data file ") + dataPath + ": " + why);
        return nullptr;
    }
    // readIndex has already set the error text.
    if (!reader->readIndex(indexPath, header))
        return nullptr;
    reader->track_ = header.track;
    // The reader counts as open only after every check has passed.
    reader->open_ = true;
    return reader;
}

BimfReader::~BimfReader() = default;

bool BimfReader::readIndex(const char* indexPath, const DataHeader& header)
{
    MappedFile& index = index_;
    std::string why;
    if (!index.open(indexPath, &why))
        return SetError("index: " + why);
    const std::string name = std::string("index ") + indexPath + ": ";
    IndexHeader ih;
    if (!DecodeIndexHeader(index.data(), index.size(), &ih, &why))
        return SetError(name + why);
    const uint64_t entryBytes = index.size() - kIndexHeaderSize;
    // The divide and the remainder together require whole entries: 64 + 3 * 32 + 5 bytes gives 101
    // entry bytes, and 101 / 32 = 3 matches a count of 3 while 101 % 32 = 5 refuses the file. The
    // INT32_MAX cap keeps frame numbers within int.
    if (ih.frameCount > uint64_t(INT32_MAX) || entryBytes / kIndexEntrySize != ih.frameCount
        || entryBytes % kIndexEntrySize != 0)
        return SetError(name + "it declares " + std::to_string(ih.frameCount) + " frames but holds "
                        + std::to_string(entryBytes) + " bytes of entries");
    // A data file that grew or shrank after it was indexed is refused.
    if (ih.dataFileSize != data_.size())
        return SetError(name + "it was made for a data file of " + std::to_string(ih.dataFileSize)
                        + " bytes, the data file has " + std::to_string(data_.size()));
    if (ih.dataHeaderCrc != header.crc)
        return SetError(name + "it was made for another data file header (the two do not belong together)");
    // A negative header count is refused by the second test, whatever its unsigned form.
    if (uint64_t(uint32_t(header.track.PhotoNum)) != ih.frameCount || header.track.PhotoNum < 0)
        return SetError(name + "the data file header counts " + std::to_string(header.track.PhotoNum)
                        + " frames, the index " + std::to_string(ih.frameCount));
    const uint8_t* entries = index.data() + kIndexHeaderSize;
    EntryCheck check;
    // The checksum and the entry checks share one pass; the checksum is compared first.
    const uint32_t crc = checkEntries(entries, size_t(ih.frameCount), check);
    // A damaged index explains a bad entry better than the entry itself.
    if (!ChecksumMatches(ih.entriesCrc, crc))
        return SetError(name + "the entries checksum does not match (index damaged)");
    if (check.fault != EntryFault::None)
        return SetError(describeEntryFault(check));
    // Kept so that buildPositionTable can skip sorting.
    positionsAscending_ = check.positionsAscending;
    frameCount_ = size_t(ih.frameCount);
    return true;
}

IndexEntry BimfReader::entryAt(size_t i) const
{
    // Has no bounds check; callers pass i below frameCount_.
    return DecodeIndexEntry(index_.data() + kIndexHeaderSize + i * kIndexEntrySize);
}

// Every entry must point at a record that lies inside the data file after the
// header and after the previous record, so no fetch can reach outside the
// mapping whatever the index says. One pass over the index: each block is
// checksummed and decoded while it is in the cache, and nothing is allocated
// or copied: fetches decode the checked entries where they lie. Only the
// first fault is described, after the pass.
uint32_t BimfReader::checkEntries(const uint8_t* entries, size_t entryCount, EntryCheck& check) const
{
    // 1024 entries make 32 KiB per checksummed block.
    constexpr size_t BlockEntries = 1024;
    uint32_t crc = 0;
    // Locals, not the check record: the compiler keeps them in registers
    // instead of reloading them after every store into the table.
    uint64_t previousEnd = kDataHeaderSize;
    // The lowest key, so the first entry always keeps the order ascending.
    int64_t previousKey = INT64_MIN;
    bool ascending = true;
    EntryFault fault = EntryFault::None;
    size_t sound = 0;  // entries checked, in order
    for (size_t first = 0; first < entryCount; first += BlockEntries) {
        const size_t end = std::min(first + BlockEntries, entryCount);
        crc = Crc32(entries + first * kIndexEntrySize, (end - first) * kIndexEntrySize, crc);
        // After a fault the inner loop stops running, but the outer loop still checksums the
        // remaining blocks, so the answered checksum always covers every entry.
        for (; fault == EntryFault::None && sound < end; ++sound) {
            const IndexEntry e = DecodeIndexEntry(entries + sound * kIndexEntrySize);
            fault = entryFault(e, previousEnd);
            if (fault != EntryFault::None) {
                check.entry = e;
                check.frame = sound + 1;
                break;
            }
            // For example, offset 256 with 1000 JPEG bytes ends at 256 + 48 + 1000 = 1304, where
            // the next record may start at the earliest.
            previousEnd = e.offset + kRecordHeaderSize + uint64_t(e.jpegSize);
            const int64_t key = PositionKey(e.km, e.m);
            // Equal keys still count as ascending.
            ascending = ascending && key >= previousKey;
            previousKey = key;
        }
    }
    check.fault = fault;
    check.positionsAscending = ascending;
    return crc;
}

BimfReader::EntryFault BimfReader::entryFault(const IndexEntry& e, uint64_t previousEnd) const
{
    // JpgSize is handed out as int32, so a size above INT32_MAX is refused, and so is an empty
    // frame.
    if (e.jpegSize == 0 || e.jpegSize > uint32_t(INT32_MAX))
        return EntryFault::Size;
    if (e.offset < previousEnd)
        return EntryFault::Overlap;
    const uint64_t room = data_.size() - previousEnd;  // previousEnd <= size holds
    const uint64_t span = kRecordHeaderSize + uint64_t(e.jpegSize);
    // Both tests are subtractions, so no sum can overflow. With a file of 2000 bytes, previousEnd
    // 1304, offset 1400 and 700 JPEG bytes, the span is 748, only 600 bytes remain, and the answer
    // is PastEnd.
    if (e.offset - previousEnd > room || span > data_.size() - e.offset)
        return EntryFault::PastEnd;
    return EntryFault::None;
}

std::string BimfReader::describeEntryFault(const EntryCheck& check) const
{
    const IndexEntry& e = check.entry;
    const std::string where = "index entry of frame " + std::to_string(check.frame) + ": ";
    switch (check.fault) {
    case EntryFault::Size:
        return where + "impossible JPEG size " + std::to_string(e.jpegSize);
    case EntryFault::Overlap:
        return where + "offset " + std::to_string(e.offset) + " overlaps the previous record";
    case EntryFault::PastEnd:
        return where + "the record at " + std::to_string(e.offset) + " ("
               + std::to_string(kRecordHeaderSize + uint64_t(e.jpegSize))
               + " bytes) lies past the end of the data file (" + std::to_string(data_.size()) + " bytes)";
    case EntryFault::None:
        break;
    }
    // Reached only for None, which checkEntries never records as a fault.
    return where;
}

void BimfReader::buildPositionTable()
{
    const size_t count = frameCount_;
    positionKeys_.resize(count);
    positionFrames_.resize(count);
    // A run recorded in one direction is in order already: no order to sort.
    if (positionsAscending_) {
        for (size_t i = 0; i < count; ++i) {
            const IndexEntry e = entryAt(i);
            positionKeys_[i] = PositionKey(e.km, e.m);
            positionFrames_[i] = int(i) + 1;
        }
        return;
    }
    std::vector<int64_t> keys(count);
    for (size_t i = 0; i < count; ++i) {
        const IndexEntry e = entryAt(i);
        keys[i] = PositionKey(e.km, e.m);
    }
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    // The stable sort keeps frames that share a position in recording order.
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) { return keys[a] < keys[b]; });
    for (size_t j = 0; j < count; ++j) {
        const int i = order[j];
        positionKeys_[j] = keys[i];
        // The table holds 1-based frame numbers.
        positionFrames_[j] = i + 1;
    }
}

const UniversalTrackInfo_Ex* BimfReader::GetUniversalTrackInfo() const { return &track_; }

bool BimfReader::recordMatches(const IndexEntry& entry, int frameNumber) const
{
    RecordHeader record;
    std::string why;
    const std::string where = "frame " + std::to_string(frameNumber) + ": ";
    // The entry was checked at opening to lie inside the data file, so these 48 bytes are within
    // the mapping.
    if (!DecodeRecordHeader(data_.data() + entry.offset, kRecordHeaderSize, &record, &why))
        return SetError(where + why + " at offset " + std::to_string(entry.offset));
    // EntryFor rebuilds the entry from the record, so any field that differs, including size or
    // checksum, refuses the frame; a gap record is refused too.
    if (record.gap || EntryFor(record, entry.offset) != entry)
        return SetError(where + "the record in the data file disagrees with its index entry");
    if (verifyFrameChecksum_
        && !ChecksumMatches(entry.jpegCrc, Crc32(data_.data() + entry.offset + kRecordHeaderSize, entry.jpegSize)))
        return SetError(where + "JPEG checksum does not match (frame data damaged)");
    return true;
}

int BimfReader::GetTrackImage(TrackImageJPG_* image, int frameNumber)
{
    ClearError();
    if (!image)
        return SetError("no image record given");
    // A shared lock, so fetches run side by side while Final waits for them.
    std::shared_lock lock(stateLock_);
    if (!open_)
        return SetError("the reader is closed");
    if (frameNumber < 1 || size_t(frameNumber) > frameCount_)
        return SetError("frame " + std::to_string(frameNumber) + " is outside 1.."
                        + std::to_string(frameCount_));
    const IndexEntry entry = entryAt(size_t(frameNumber) - 1);
    if (!recordMatches(entry, frameNumber))
        return 0;
    // Clears the fields that are not set below.
    std::memset(image, 0, sizeof *image);
    // Points into the data file's mapping; the JPEG bytes are not copied.
    image->pJpgData = const_cast<unsigned char*>(data_.data() + entry.offset + kRecordHeaderSize);
    image->FileOffset = int64_t(entry.offset);
    image->ImageNumber = entry.frameNumber;
    image->Km = entry.km;
    image->M = entry.m;
    image->CaptureTime = entry.captureTime;
    image->JpgSize = int32_t(entry.jpegSize);
    return 1;
}

void BimfReader::ReleaseImage(TrackImageJPG_* image)
{
    if (!image)
        return;
    // A fetched frame is copied out before it is released; its pages would
    // otherwise stay counted against the process for every frame ever shown.
    if (image->pJpgData && image->JpgSize > 0) {
        std::shared_lock lock(stateLock_);
        // Pages are dropped only while open. The range covers the record header and the JPEG.
        if (open_)
            data_.dropPages(uint64_t(image->FileOffset), kRecordHeaderSize + uint64_t(image->JpgSize));
    }
    // The record is cleared even when no pages were dropped.
    std::memset(image, 0, sizeof *image);
}

int* BimfReader::GetTrackImagesNumber(int16_t km, int16_t m, int* count)
{
    ClearError();
    // Zeroed first, so every path that answers null leaves a count of 0.
    if (count)
        *count = 0;
    std::shared_lock lock(stateLock_);
    if (!open_)
        return nullptr;
    // Built on the first search, not at opening: most channels are opened to
    // be scrolled, and the table costs as much as checking the index.
    std::call_once(positionTableBuilt_, [this] { buildPositionTable(); });
    // Keys {10, 20, 20, 30} searched for 20 give slots 1 and 2, so the answer is positionFrames_ +
    // 1 with a count of 2.
    const auto range = std::equal_range(positionKeys_.begin(), positionKeys_.end(), PositionKey(km, m));
    if (range.first == range.second)
        return nullptr;
    if (count)
        *count = int(range.second - range.first);
    return positionFrames_.data() + (range.first - positionKeys_.begin());
}

void BimfReader::Final()
{
    // The exclusive lock waits until fetches and releases holding the shared lock are done.
    std::unique_lock lock(stateLock_);
    open_ = false;
    data_.close();
    index_.close();
}

} // namespace bimf
