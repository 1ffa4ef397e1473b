// Copying frames from one big file into another with the checksum carried:
// the copy reads back whole, and damage in the source stays visible.

#include "BimfFrameCopier.h"
#include "BimfMaintenance.h"
#include "BimfTestFiles.h"
#include "WbimfFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

// Copies every frame of `from` into `to` through a copier; answers how many
// checksums were carried.
long long copyAll(const BimfFolder& from, const BimfFolder& to, int readerFlags, bool moveFrames = false)
{
    const auto reader = OpenPair(from, readerFlags);
    EXPECT_TRUE(reader);
    std::unique_ptr<WbimfFile> writer(BIMFWirterCreateBimfFileAndIndex(to.data().c_str(), to.index().c_str()));
    const UniversalTrackInfo_Ex header = SampleHeader();
    writer->SetFileHead(&header);
    BimfFrameCopier copier(from.index().c_str());
    for (int k = 1; k <= reader->GetUniversalTrackInfo()->PhotoNum; ++k) {
        TrackImageJPG_ image{};
        if (!reader->GetTrackImage(&image, k))
            continue;
        TrackImageJPG_ copy = image;
        copy.ImageNumber = 100 + k;
        if (moveFrames)
            copy.M = int16_t(copy.M + 1);
        EXPECT_EQ(copier.save(writer.get(), &copy, k), 1);
        reader->ReleaseImage(&image);
    }
    writer->Final(1, "2024-01-01", "00:00:00");
    return copier.carried();
}

} // namespace

TEST(BimfFrameCopier, CarriesTheChecksumAndTheCopyReadsBack)
{
    BimfFolder from;
    BimfFolder to;
    const std::vector<SampleFrame> frames = MakeFrames(4);
    WriteBimf(from.data(), from.index(), SampleHeader(), frames);
    EXPECT_EQ(copyAll(from, to, 0), 4);
    const auto copied = OpenPair(to);
    ASSERT_TRUE(copied) << BIMFLastErrorText();
    for (int k = 1; k <= 4; ++k) {
        TrackImageJPG_ image{};
        ASSERT_EQ(copied->GetTrackImage(&image, k), 1) << BIMFLastErrorText();
        EXPECT_EQ(image.ImageNumber, 100 + k);
        ASSERT_EQ(size_t(image.JpgSize), frames[size_t(k - 1)].bytes.size());
        EXPECT_EQ(std::memcmp(image.pJpgData, frames[size_t(k - 1)].bytes.data(), size_t(image.JpgSize)), 0);
        copied->ReleaseImage(&image);
    }
}

TEST(BimfFrameCopier, ComputesWhatDoesNotMatchItsSourceAndKeepsDamageVisible)
{
    BimfFolder from;
    WriteBimf(from.data(), from.index(), SampleHeader(), MakeFrames(3));
    BimfFolder moved;
    EXPECT_EQ(copyAll(from, moved, 0, true), 0);
    const auto reader = OpenPair(moved);
    ASSERT_TRUE(reader);
    TrackImageJPG_ image{};
    EXPECT_EQ(reader->GetTrackImage(&image, 2), 1);
    reader->ReleaseImage(&image);

    // Damage in frame 2 read without the check is copied with its old
    // checksum: the copy refuses the frame as the source does.
    DamagePair(from, [](std::vector<uint8_t>& data, std::vector<uint8_t>&) {
        const size_t second = 256 + 48 + Get32(data, 256 + 16);
        data[second + 48 + 5] ^= 0x40;
    });
    BimfFolder damaged;
    EXPECT_EQ(copyAll(from, damaged, BIMF_READ_NO_FRAME_CHECKSUM), 3);
    const auto copy = OpenPair(damaged);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetTrackImage(&image, 2), 0);
    EXPECT_EQ(copy->GetTrackImage(&image, 3), 1);
    copy->ReleaseImage(&image);
}
