#pragma once
// The library's RbimfFile: the data file and the index mapped read-only, the
// index checked once at opening and its entries decoded where they lie when a
// frame is fetched; the position table is made by the first search. After opening
// nothing changes but the open/closed state, which a shared lock guards, so
// fetches from several threads run side by side.

#include "BimfFormat.h"
#include "MappedFile.h"
#include "RbimfFile.h"

#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <vector>

namespace bimf {

class BimfReader final : public RbimfFile
{
public:
    // Null with the reason in LastError() when the pair is refused.
    static std::unique_ptr<BimfReader> open(const char* dataPath, const char* indexPath, int flags);

    ~BimfReader() override;

    const UniversalTrackInfo_Ex* GetUniversalTrackInfo() const override;
    int GetTrackImage(TrackImageJPG_* image, int frameNumber) override;
    void ReleaseImage(TrackImageJPG_* image) override;
    int* GetTrackImagesNumber(int16_t km, int16_t m, int* count) override;
    void Final() override;

private:
    BimfReader() = default;
    enum class EntryFault { None, Size, Overlap, PastEnd };
    // The outcome of the pass over the entries: the first faulty entry, and
    // whether the positions already ascend.
    struct EntryCheck
    {
        EntryFault fault = EntryFault::None;
        IndexEntry entry;
        size_t frame = 0;
        bool positionsAscending = true;
    };

    bool readIndex(const char* indexPath, const DataHeader& header);
    // Finds the first faulty entry; answers the checksum of all the entries.
    uint32_t checkEntries(const uint8_t* entries, size_t entryCount, EntryCheck& check) const;
    // Entry i (0-based) of an index checked at opening.
    IndexEntry entryAt(size_t i) const;
    EntryFault entryFault(const IndexEntry& e, uint64_t previousEnd) const;
    std::string describeEntryFault(const EntryCheck& check) const;
    void buildPositionTable();
    bool recordMatches(const IndexEntry& entry, int frameNumber) const;

    mutable std::shared_mutex stateLock_;
    MappedFile data_;
    MappedFile index_;
    bool open_ = false;
    bool verifyFrameChecksum_ = true;
    UniversalTrackInfo_Ex track_{};
    size_t frameCount_ = 0;
    bool positionsAscending_ = false;
    // Position table: keys ascending, each with the frame number beside it;
    // made once, by the first search.
    std::once_flag positionTableBuilt_;
    std::vector<int64_t> positionKeys_;
    std::vector<int> positionFrames_;
};

} // namespace bimf
