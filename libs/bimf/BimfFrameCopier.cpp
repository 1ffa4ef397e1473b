/*
 * Reads the source index once, when the copier is made, into a list of decoded entries. The list
 * is filled only when the index header decodes, the file is exactly one header plus `frameCount`
 * entries long, and the entries checksum matches; otherwise it stays empty. `save` looks up the
 * entry for the 1-based source frame. When the writer is a `bimf::BimfWriter` and the fetched
 * frame's offset, size, km, m and capture time equal that entry, the entry's stored JPEG checksum
 * goes to the writer; in every other case the writer computes it.
 */
#include "BimfFrameCopier.h"

#include "BimfFormat.h"
#include "BimfWriter.h"
#include "Crc32.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

struct BimfFrameCopier::SourceIndex
{
    std::vector<bimf::IndexEntry> entries;
};

namespace {

bool readWhole(const char* path, std::vector<uint8_t>* bytes)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st{};
    // Only a regular file is read, and its length as `fstat` reports it sets the buffer size.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok) {
        bytes->resize(size_t(st.st_size));
        size_t done = 0;
        while (ok && done < bytes->size()) {
            const ssize_t n = ::read(fd, bytes->data() + done, bytes->size() - done);
            // A read that returns 0 (the file got shorter) or -1 fails the whole read rather than
            // leaving part of the buffer unfilled.
            ok = n > 0;
            done += ok ? size_t(n) : 0;
        }
    }
    ::close(fd);
    return ok;
}

// The entries of an index whose header and entries checksum hold; empty otherwise.
std::vector<bimf::IndexEntry> entriesOf(const char* indexPath)
{
    using namespace bimf;
    std::vector<uint8_t> bytes;
    IndexHeader header;
    std::string why;
    // The exact length test refuses both a cut-short index and one with trailing bytes; for
    // example, 3 declared frames need exactly 64 + 3 * 32 = 160 bytes.
    if (!indexPath || !readWhole(indexPath, &bytes) || !DecodeIndexHeader(bytes.data(), bytes.size(), &header, &why)
        || bytes.size() != kIndexHeaderSize + header.frameCount * kIndexEntrySize
        || Crc32(bytes.data() + kIndexHeaderSize, bytes.size() - kIndexHeaderSize) != header.entriesCrc)
        return {};
    std::vector<IndexEntry> entries;
    entries.reserve(size_t(header.frameCount));
    for (uint64_t i = 0; i < header.frameCount; ++i)
        entries.push_back(DecodeIndexEntry(bytes.data() + kIndexHeaderSize + i * kIndexEntrySize));
    return entries;
}

} // namespace

// An unreadable index gives an empty list, so the size test in `save` sends every frame to the
// computing path.
BimfFrameCopier::BimfFrameCopier(const char* sourceIndexPath) : source_(new SourceIndex{entriesOf(sourceIndexPath)}) {}

BimfFrameCopier::~BimfFrameCopier() = default;

int BimfFrameCopier::save(WbimfFile* writer, const TrackImageJPG_* fetched, int sourceFrame)
{
    // With no writer the answer is 0. A null frame goes to the writer's own `SaveImage`, which
    // reports the refusal.
    if (!writer || !fetched)
        return writer ? writer->SaveImage(fetched) : 0;
    auto* ours = dynamic_cast<bimf::BimfWriter*>(writer);
    const auto& entries = source_->entries;
    if (ours && sourceFrame >= 1 && size_t(sourceFrame) <= entries.size()) {
        const bimf::IndexEntry& entry = entries[size_t(sourceFrame) - 1];
        // ImageNumber is left out of the comparison because the caller may renumber a frame; the
        // remaining fields tie the frame to that exact source record.
        if (entry.offset == uint64_t(fetched->FileOffset) && int64_t(entry.jpegSize) == fetched->JpgSize
            && entry.km == fetched->Km && entry.m == fetched->M && entry.captureTime == fetched->CaptureTime) {
            ++carried_;
            return ours->saveImageWithChecksum(fetched, entry.jpegCrc);
        }
    }
    return writer->SaveImage(fetched);
}
