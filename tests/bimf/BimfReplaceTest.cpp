// A writer asked to replace its files only when complete: until Final the
// pair is written under temporary names; a writer given up before Final
// removes them and leaves what was under the final names untouched.

#include "BimfTestFiles.h"
#include "WbimfFile.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The writer writes the folder's pair with the replace-when-final flag. A failed creation returns
// null, which the callers check.
std::unique_ptr<WbimfFile> replacingWriter(const BimfFolder& folder)
{
    return std::unique_ptr<WbimfFile>(BIMFWirterCreateBimfFileAndIndexEx(
        folder.data().c_str(), folder.index().c_str(), BIMF_WRITE_REPLACE_WHEN_FINAL));
}

QStringList filesIn(const BimfFolder& folder)
{
    // Lists plain files only, sorted by name, so the comparisons below do not depend on the order
    // the directory returns.
    return QDir(QString::fromStdString(folder.path(""))).entryList(QDir::Files, QDir::Name);
}

} // namespace

TEST(BimfReplace, FilesAppearUnderTheirNamesOnlyWhenComplete)
{
    BimfFolder folder;
    auto writer = replacingWriter(folder);
    ASSERT_TRUE(writer) << BIMFLastErrorText();
    const UniversalTrackInfo_Ex header = SampleHeader();
    ASSERT_EQ(writer->SetFileHead(&header), 1);
    for (const SampleFrame& frame : MakeFrames(3))
        SaveFrame(*writer, frame);
    // Before Final, only the `.partial` names exist.
    EXPECT_EQ(filesIn(folder), (QStringList{"run.bimf.partial", "run.dex.partial"}));
    ASSERT_EQ(writer->Final(1, "2024-01-01", "10:00:00"), 1);
    // After Final, destroying the writer leaves only the final names.
    writer.reset();
    EXPECT_EQ(filesIn(folder), (QStringList{"run.bimf", "run.dex"}));
    const auto reader = OpenPair(folder);
    ASSERT_TRUE(reader) << BIMFLastErrorText();
    EXPECT_EQ(reader->GetUniversalTrackInfo()->PhotoNum, 3);
}

TEST(BimfReplace, WriterGivenUpKeepsTheOldPairAndLeavesNoTemporaryFile)
{
    BimfFolder folder;
    WriteBimf(folder.data(), folder.index(), SampleHeader(), MakeFrames(2));
    const std::vector<uint8_t> data = ReadBytes(folder.data());
    const std::vector<uint8_t> index = ReadBytes(folder.index());
    {
        auto writer = replacingWriter(folder);
        ASSERT_TRUE(writer);
        const UniversalTrackInfo_Ex header = SampleHeader();
        writer->SetFileHead(&header);
        SaveFrame(*writer, MakeFrames(1)[0]);
    }
    // The old pair under the final names must be unchanged byte for byte.
    EXPECT_EQ(ReadBytes(folder.data()), data);
    EXPECT_EQ(ReadBytes(folder.index()), index);
    EXPECT_EQ(filesIn(folder), (QStringList{"run.bimf", "run.dex"}));
}

TEST(BimfReplace, GatheredWritesGiveTheSameBytesAsWritingEachFrame)
{
    // Enough frames to pass the gathering size more than once, and now and
    // then one large enough to be written straight.
    std::vector<SampleFrame> frames(2500);
    for (size_t i = 0; i < frames.size(); ++i) {
        // Frames 7, 407, 807 and so on are 100000 bytes. The rest range from 3000 to 3699 bytes.
        // Each frame is filled with i*7 truncated to a byte.
        frames[i].bytes.assign(i % 400 == 7 ? 100000 : 3000 + i % 700, uint8_t(i * 7));
        frames[i].number = int32_t(i + 1);
    }
    BimfFolder direct;
    WriteBimf(direct.data(), direct.index(), SampleHeader(), frames);

    BimfFolder gathered;
    auto writer = replacingWriter(gathered);
    ASSERT_TRUE(writer);
    const UniversalTrackInfo_Ex header = SampleHeader();
    ASSERT_EQ(writer->SetFileHead(&header), 1);
    for (const SampleFrame& frame : frames)
        SaveFrame(*writer, frame);
    // These are the same end date and time the round-trip test reads back from a WriteBimf pair,
    // so the two index files can match byte for byte.
    ASSERT_EQ(writer->Final(1, "2023-11-14", "22:20:00"), 1);
    writer.reset();

    const std::vector<uint8_t> expectedData = ReadBytes(direct.data());
    // The sizes are compared first so a mismatch is reported as two lengths. EXPECT_TRUE on `==`
    // avoids printing the large vectors.
    EXPECT_EQ(ReadBytes(gathered.data()).size(), expectedData.size());
    EXPECT_TRUE(ReadBytes(gathered.data()) == expectedData);
    EXPECT_TRUE(ReadBytes(gathered.index()) == ReadBytes(direct.index()));
}
