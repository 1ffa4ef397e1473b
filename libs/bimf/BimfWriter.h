#pragma once
// The library's WbimfFile: frame records are appended to the data file as
// they come, the index entries are kept in memory and written by Final, so a
// writer that stops early leaves a data file that a rebuild can index.

#include "BimfFormat.h"
#include "FileHandle.h"
#include "WbimfFile.h"

#include <memory>
#include <string>
#include <vector>

namespace bimf {

class BimfWriter final : public WbimfFile
{
public:
    // Null with the reason in LastError() when a file cannot be created.
    // `flags`: 0 or BIMF_WRITE_REPLACE_WHEN_FINAL.
    static std::unique_ptr<BimfWriter> create(const char* dataPath, const char* indexPath, int flags = 0);

    ~BimfWriter() override;

    int SetFileHead(const UniversalTrackInfo_Ex* head) override;
    int SaveImage(const TrackImageJPG_* image) override;
    // SaveImage with the JPEG checksum known already (a copied frame).
    int saveImageWithChecksum(const TrackImageJPG_* image, uint32_t jpegCrc);
    int Final(int flag, const char* endDate, const char* endTime) override;

private:
    BimfWriter() = default;
    bool writeHeader();
    bool writeIndex();
    bool usable();
    int append(const TrackImageJPG_* image, const uint32_t* knownCrc);
    bool writePending();
    bool replaceFinalFiles();
    void removeTemporaryFiles();

    FileHandle data_;
    FileHandle index_;
    DataHeader header_;
    uint32_t writtenHeaderCrc_ = 0;
    std::vector<IndexEntry> entries_;
    bool finished_ = false;
    // Set when writing under temporary names: the final paths, and the
    // temporary ones being written.
    std::string finalDataPath_, finalIndexPath_;
    std::string writtenDataPath_, writtenIndexPath_;
    // Writing under temporary names nothing is visible before Final, so frame
    // records are gathered and written a few MiB at a time; a failed write
    // makes the writer unusable (its files are removed with it).
    std::vector<uint8_t> pending_;
    bool broken_ = false;
};

} // namespace bimf
