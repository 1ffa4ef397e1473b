/*
 * Builds small BIMF data and index pairs for the tests and gives byte-level access to them
 * afterwards. MakeFrames and SampleHeader produce synthetic input, WriteBimf feeds it through the
 * library writer one frame at a time via SaveFrame, and OpenPair reads the folder's pair back
 * through the library reader. DamagePair, the little-endian Put and Get helpers and the two Seal
 * functions let a test change bytes at fixed offsets and then recompute the checksums, so that
 * only the intended change is left for the reader to find. The helpers use gtest assertions, and a
 * failed ASSERT only returns from the helper itself, not from the calling test.
 */
#include "BimfTestFiles.h"

#include "BimfFormat.h"
#include "BimfMaintenance.h"
#include "Crc32.h"
#include "WbimfFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

// Frame i gets 300 + 37 * i bytes, and byte b holds b * 7 + i * 13 cut to 8 bits, so both size and
// content differ between frames; for example frame index 2 has 374 bytes and its first byte is 26.
std::vector<SampleFrame> MakeFrames(int count)
{
    std::vector<SampleFrame> frames;
    for (int i = 0; i < count; ++i) {
        SampleFrame f;
        f.bytes.resize(size_t(300 + 37 * i));
        for (size_t b = 0; b < f.bytes.size(); ++b)
            f.bytes[b] = uint8_t(b * 7 + i * 13);
        f.number = i + 1;
        // The running total 5990 + 2 * i is split by 1000 into km and m, so index 0 gives 5 km 990
        // m and index 5 gives 6000, that is 6 km 0 m.
        const int mm = 5990 + 2 * i;
        f.km = int16_t(mm / 1000);
        f.m = int16_t(mm % 1000);
        // Capture times rise by exactly one per frame.
        f.captureTime = 1700000000 + i;
        frames.push_back(std::move(f));
    }
    return frames;
}

UniversalTrackInfo_Ex SampleHeader()
{
    // Value-initialised, so every field not set below is zero.
    UniversalTrackInfo_Ex h{};
    // BimfCopyText cuts only between whole characters and pads the rest of the field with zeros,
    // which keeps multi-byte texts such as the line name intact.
    BimfCopyText(h.LineCode, sizeof h.LineCode, "JH01");
    BimfCopyText(h.LineName, sizeof h.LineName, "京沪线");
    h.RunDirection = 1;
    h.CarDirection = 1;
    h.KMDirection = 0;
    h.RailSide = 'L';
    BimfCopyText(h.TrainNo, sizeof h.TrainNo, "GJC-07");
    BimfCopyText(h.StartRunDate, sizeof h.StartRunDate, "2023-11-14");
    BimfCopyText(h.StartRunTime, sizeof h.StartRunTime, "22:13:20");
    // The start position matches the first position MakeFrames produces.
    h.StartKm = 5;
    h.StartM = 990;
    h.EndKM = 6;
    h.EndM = 10;
    h.VResolution = 1;
    h.HResolution = 2;
    h.VPixelNum = 1000;
    h.HPixelNum = 2048;
    h.PhotoType = 3;
    BimfCopyText(h.SectionName, sizeof h.SectionName, "济南西—泰安");
    return h;
}

void SaveFrame(WbimfFile& writer, const SampleFrame& f)
{
    TrackImageJPG_ image{};
    // The writer's struct takes a non-const pointer; it points straight into f.bytes, so f must
    // stay alive and unchanged until SaveImage returns.
    image.pJpgData = const_cast<unsigned char*>(f.bytes.data());
    image.JpgSize = int32_t(f.bytes.size());
    image.ImageNumber = f.number;
    image.Km = f.km;
    image.M = f.m;
    image.CaptureTime = f.captureTime;
    // SaveImage reports success with 1; the library's last error text is appended so a refusal
    // says why.
    ASSERT_EQ(writer.SaveImage(&image), 1) << BIMFLastErrorText();
}

void WriteBimf(const std::string& dataPath, const std::string& indexPath, const UniversalTrackInfo_Ex& header,
               const std::vector<SampleFrame>& frames, bool finish)
{
    // The unique_ptr destroys the writer when WriteBimf returns, and that includes an early return
    // from a failed ASSERT below.
    std::unique_ptr<WbimfFile> writer(BIMFWirterCreateBimfFileAndIndex(dataPath.c_str(), indexPath.c_str()));
    ASSERT_TRUE(writer) << BIMFLastErrorText();
    ASSERT_EQ(writer->SetFileHead(&header), 1);
    for (const SampleFrame& f : frames)
        SaveFrame(*writer, f);
    // Final runs only when finish is set, with fixed end values that no test varies.
    if (finish) {
        ASSERT_EQ(writer->Final(1, "2023-11-14", "22:20:00"), 1) << BIMFLastErrorText();
    }
}

std::vector<uint8_t> ReadBytes(const std::string& path)
{
    // If the file cannot be opened the stream iterator already equals the end iterator, so the
    // result is an empty vector.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    // trunc replaces the whole file, so a shorter vector also shortens the file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

namespace {

// Writes width bytes lowest byte first; for example 0x01020304 at offset 0 becomes 04 03 02 01.
// at() throws std::out_of_range rather than grow the vector when offset + width passes its end.
void putLittleEndian(std::vector<uint8_t>& bytes, size_t offset, uint64_t value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes.at(offset + i) = uint8_t(value >> (8 * i));
}

} // namespace

void Put16(std::vector<uint8_t>& bytes, size_t offset, uint16_t value) { putLittleEndian(bytes, offset, value, 2); }
void Put32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) { putLittleEndian(bytes, offset, value, 4); }
void Put64(std::vector<uint8_t>& bytes, size_t offset, uint64_t value) { putLittleEndian(bytes, offset, value, 8); }

// Mirror of Put32: assembles four bytes lowest first, and throws through at() if the offset is too
// close to the end.
uint32_t Get32(const std::vector<uint8_t>& bytes, size_t offset)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= uint32_t(bytes.at(offset + i)) << (8 * i);
    return v;
}

// The data header checksum is stored at byte 252 and covers bytes 0 to 251, so it must be resealed
// after any header edit and before SealIndex, which copies it.
void SealDataHeader(std::vector<uint8_t>& data) { Put32(data, 252, bimf::Crc32(data.data(), 252)); }

// The order is needed: the data header checksum is copied to offset 32 first, then the checksum of
// everything from byte 64 goes to 36, and only then the checksum of bytes 0 to 59 goes to 60,
// because that last one covers both earlier fields.
void SealIndex(std::vector<uint8_t>& index, const std::vector<uint8_t>& data)
{
    Put32(index, 32, Get32(data, 252));
    Put32(index, 36, bimf::Crc32(index.data() + 64, index.size() - 64));
    Put32(index, 60, bimf::Crc32(index.data(), 60));
}

std::string BimfFolder::path(const std::string& name) const { return dir_.filePath(QString::fromStdString(name)).toStdString(); }

std::unique_ptr<RbimfFile> OpenPair(const BimfFolder& folder, int flags)
{
    // flags is passed through unchanged; the caller owns the returned reader.
    return std::unique_ptr<RbimfFile>(
        BIMFReaderReadBimfFileAndIndex(folder.data().c_str(), folder.index().c_str(), flags));
}

// Both files are read before damage runs and both are rewritten afterwards, even when only one was
// changed; a damage that must still pass the checksums calls the Seal helpers itself.
void DamagePair(const BimfFolder& folder, const PairDamage& damage)
{
    std::vector<uint8_t> data = ReadBytes(folder.data());
    std::vector<uint8_t> index = ReadBytes(folder.index());
    damage(data, index);
    WriteBytes(folder.data(), data);
    WriteBytes(folder.index(), index);
}
