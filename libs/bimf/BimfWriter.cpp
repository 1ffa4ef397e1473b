/*
 * Creation opens both files and writes a header at once; records start right after it. In replace
 * mode the files get ".partial" names, and the finished files are renamed into place. Each
 * appended frame becomes a record in the data file and an index entry kept in memory. In replace
 * mode small records are gathered in memory and written in batches; other records are written
 * directly after the gathered bytes are flushed. Final flushes, rewrites the header with the frame
 * count and the complete flag, cuts and syncs the data file, writes the index from the kept
 * entries, and renames. A failed gathered write stops the writer for good.
 */
#include "BimfWriter.h"

#include "BimfError.h"
#include "BimfMaintenance.h"
#include "Crc32.h"

#include <cstring>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace bimf {

namespace {

constexpr const char* kTemporarySuffix = ".partial";
// Gathered records are flushed once they reach 4 MiB.
constexpr size_t kPendingBytes = size_t(4) << 20;
// Records at least this long are written straight from the caller's bytes:
// gathering pays for small frames' system calls, copying a large one costs more.
constexpr size_t kGatheredRecordBytes = size_t(64) << 10;

} // namespace

std::unique_ptr<BimfWriter> BimfWriter::create(const char* dataPath, const char* indexPath, int flags)
{
    std::unique_ptr<BimfWriter> writer(new BimfWriter);
    writer->writtenDataPath_ = dataPath;
    writer->writtenIndexPath_ = indexPath;
    if (flags & BIMF_WRITE_REPLACE_WHEN_FINAL) {
        writer->finalDataPath_ = dataPath;
        writer->finalIndexPath_ = indexPath;
        // The final paths are set only in this mode, and the rest of the writer decides on the
        // mode by whether finalDataPath_ is empty.
        writer->writtenDataPath_ += kTemporarySuffix;
        writer->writtenIndexPath_ += kTemporarySuffix;
    }
    std::string why;
    if (!writer->data_.openForWriting(writer->writtenDataPath_.c_str(), O_CREAT | O_TRUNC, &why)
        || !writer->index_.openForWriting(writer->writtenIndexPath_.c_str(), O_CREAT | O_TRUNC, &why)) {
        SetError(why);
        return nullptr;
    }
    // A header from the start: a file cut short at any point still opens far
    // enough for a rebuild to find its frames.
    if (!writer->writeHeader())
        return nullptr;
    // Records begin right after the 256-byte header.
    writer->data_.setEnd(kDataHeaderSize);
    return writer;
}

BimfWriter::~BimfWriter()
{
    // An unfinished writer removes its files only in replace mode; files written in place stay for
    // a rebuild.
    if (!finished_)
        removeTemporaryFiles();
}

void BimfWriter::removeTemporaryFiles()
{
    if (finalDataPath_.empty())
        return;
    data_.close();
    index_.close();
    ::unlink(writtenDataPath_.c_str());
    ::unlink(writtenIndexPath_.c_str());
}

// The data file goes first: until the index follows, the old index does not
// match it and a reader refuses the pair rather than misreading it.
bool BimfWriter::replaceFinalFiles()
{
    if (finalDataPath_.empty())
        return true;
    // When the data rename succeeds and the index rename fails, the new data file sits beside the
    // old index, a pair the reader refuses.
    if (::rename(writtenDataPath_.c_str(), finalDataPath_.c_str()) != 0
        || ::rename(writtenIndexPath_.c_str(), finalIndexPath_.c_str()) != 0)
        return SetError(finalDataPath_ + ": cannot rename the finished files into place: " + std::strerror(errno));
    return true;
}

bool BimfWriter::writeHeader()
{
    uint8_t block[kDataHeaderSize];
    const uint32_t crc = EncodeDataHeader(header_, block);
    std::string why;
    if (!data_.writeAt(0, block, sizeof block, &why))
        return SetError("data file header: " + why);
    // Remembered for the index, which must carry the checksum of the header written last.
    writtenHeaderCrc_ = crc;
    return true;
}

bool BimfWriter::usable()
{
    if (finished_)
        return SetError("the writer is already finished");
    if (broken_)
        return SetError("an earlier write failed; the file is given up");
    return true;
}

bool BimfWriter::writePending()
{
    if (pending_.empty())
        return true;
    const iovec part{pending_.data(), pending_.size()};
    std::string why;
    if (!data_.append(&part, 1, &why)) {
        // The gathered records already have entries, so after a failed write the entries no longer
        // match the file, and the writer refuses further use.
        broken_ = true;
        return SetError("data file: " + why);
    }
    pending_.clear();
    return true;
}

int BimfWriter::SetFileHead(const UniversalTrackInfo_Ex* head)
{
    ClearError();
    if (!head)
        return SetError("no header given");
    if (!usable())
        return 0;
    header_.track = *head;
    // The library-owned bytes stay zero; the frame count is the writer's to set.
    std::memset(header_.track.Reserved0, 0, sizeof header_.track.Reserved0);
    std::memset(header_.track.Reserved1, 0, sizeof header_.track.Reserved1);
    header_.track.PhotoNum = 0;
    return writeHeader() ? 1 : 0;
}

int BimfWriter::SaveImage(const TrackImageJPG_* image)
{
    return append(image, nullptr);
}

int BimfWriter::saveImageWithChecksum(const TrackImageJPG_* image, uint32_t jpegCrc)
{
    return append(image, &jpegCrc);
}

int BimfWriter::append(const TrackImageJPG_* image, const uint32_t* knownCrc)
{
    ClearError();
    if (!image || !image->pJpgData || image->JpgSize <= 0)
        return SetError("a frame needs JPEG bytes and a positive byte count");
    if (!usable())
        return 0;
    // The same INT32_MAX cap the reader puts on the count.
    if (entries_.size() >= size_t(INT32_MAX))
        return SetError("the file holds the most frames a header can count");
    RecordHeader record;
    record.frameNumber = image->ImageNumber;
    record.km = image->Km;
    record.m = image->M;
    record.captureTime = image->CaptureTime;
    record.jpegSize = uint32_t(image->JpgSize);
    record.jpegCrc = knownCrc ? *knownCrc : Crc32(image->pJpgData, record.jpegSize);
    record.sequence = entries_.size();
    uint8_t block[kRecordHeaderSize];
    EncodeRecordHeader(record, block);
    // The offset counts gathered bytes not yet written: with the end at 256 and two pending
    // records of 1048 bytes, the next record lands at 2352.
    const uint64_t offset = data_.end() + pending_.size();
    // Only in replace mode, and only for records below 64 KiB: a record of 48 + 30000 bytes is
    // gathered, while one of 48 + 70000 bytes is written directly.
    if (!finalDataPath_.empty() && sizeof block + record.jpegSize < kGatheredRecordBytes) {
        pending_.insert(pending_.end(), block, block + sizeof block);
        pending_.insert(pending_.end(), image->pJpgData, image->pJpgData + record.jpegSize);
        entries_.push_back(EntryFor(record, offset));
        // Answers 1 while fewer than 4 MiB are pending; otherwise the answer is whether the flush
        // succeeded.
        return pending_.size() < kPendingBytes || writePending() ? 1 : 0;
    }
    // Flushing first keeps records on disk in the order of their offsets.
    if (!writePending())
        return 0;
    const iovec parts[] = {{block, sizeof block}, {image->pJpgData, record.jpegSize}};
    std::string why;
    if (!data_.append(parts, 2, &why))
        return SetError("frame " + std::to_string(image->ImageNumber) + ": " + why);
    // The entry is added only after the record is written, so a failed direct write adds no entry.
    entries_.push_back(EntryFor(record, offset));
    return 1;
}

bool BimfWriter::writeIndex()
{
    // The index is tied to the data file's end and the header checksum written last.
    const std::vector<uint8_t> bytes = EncodeIndex(entries_, data_.end(), writtenHeaderCrc_);
    std::string why;
    // Truncating first leaves none of an earlier index's bytes past the new end.
    if (!index_.truncate(0, &why) || !index_.writeAt(0, bytes.data(), bytes.size(), &why)
        || !index_.sync(&why))
        return SetError("index: " + why);
    return true;
}

int BimfWriter::Final(int flag, const char* endDate, const char* endTime)
{
    ClearError();
    if (!usable() || !writePending())
        return 0;
    header_.track.PhotoNum = int32_t(entries_.size());
    if (endDate)
        BimfCopyText(header_.track.EndRunDate, sizeof header_.track.EndRunDate, endDate);
    if (endTime)
        BimfCopyText(header_.track.EndRunTime, sizeof header_.track.EndRunTime, endTime);
    header_.flags |= kDataFlagComplete;
    std::string why;
    // The header goes first so that the sync below covers it; the truncate then drops any bytes
    // past the last record.
    if (!writeHeader())
        return 0;
    if (!data_.truncate(data_.end(), &why) || !data_.sync(&why))
        return SetError("data file: " + why);
    if (!writeIndex())
        return 0;
    // Both files are closed before the renames.
    data_.close();
    index_.close();
    if (!replaceFinalFiles())
        return 0;
    // Set only on success, so after a failed Final the destructor still removes the files in
    // replace mode.
    finished_ = true;
    return 1;
}

} // namespace bimf
