#pragma once
// Copying fetched frames from one big file into a writer, as splitting does.
// The frame's bytes do not change, so the JPEG checksum that the source's
// index holds, and that the reader verified when it handed the frame out, is
// carried into the new record instead of being computed again. A frame that
// does not match its source entry, a writer of another library, or a source
// index that cannot be read fall back to computing it. Carrying never hides
// damage: a frame whose bytes do not match the carried checksum fails its
// check in the new file as it did in the old one. One thread at a time.

#include "BimfApi.h"
#include "BimfRecords.h"
#include "WbimfFile.h"

#include <memory>

class BIMF_API BimfFrameCopier
{
public:
    // Reads the index of the big file the frames come from.
    explicit BimfFrameCopier(const char* sourceIndexPath);
    ~BimfFrameCopier();
    BimfFrameCopier(const BimfFrameCopier&) = delete;
    BimfFrameCopier& operator=(const BimfFrameCopier&) = delete;

    // Appends `fetched`, frame `sourceFrame` (1-based) as the source's reader
    // handed it out (only ImageNumber may be changed), to `writer`. 1/0 as
    // WbimfFile::SaveImage.
    int save(WbimfFile* writer, const TrackImageJPG_* fetched, int sourceFrame);

    // How many frames were saved with a carried checksum (for tests).
    long long carried() const { return carried_; }

private:
    struct SourceIndex;
    std::unique_ptr<SourceIndex> source_;
    long long carried_ = 0;
};
