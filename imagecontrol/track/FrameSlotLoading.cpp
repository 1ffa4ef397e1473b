/*
 * Fills one frame slot step by step: it reserves two equal buffers, reads a frame's JPEG into
 * Jpeg, decodes it grey and bottom-up into Pixels at a reduction chosen from the drawing scale,
 * and hands those rows to the texture. GiveBackFrameSlot and FreeFrameSlot undo this to two
 * depths. Each step records the sizes the next one relies on: JpegBytes for decoding, and
 * DecodedWidth and DecodedHeight for uploading and copying. Each step clears them first, so a
 * failed step leaves the following one nothing to work on. DecodeFrameGrayInto stands apart,
 * decoding a whole frame into a caller's raster without a slot.
 */
#include "FrameSlotLoading.h"

#include "CGpuTexture.h"
#include "IDataReaderInterface.h"
#include "JpegCodec.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr int SlotSpareBytes = 1536;
constexpr int LargestJpegSide = 65535;

// Returns false so every failure is one `return Fail(...)`; the message is kept only when the
// caller passed somewhere to put it.
bool Fail(std::string* error, std::string text)
{
    if (error)
        *error = std::move(text);
    return false;
}

// Checks the header before anything is written, so the bottom-up target
// below is only computed for a frame that fits.
bool ReadFittingHeader(const uint8_t* jpeg, size_t bytes, int maxWidth, int maxHeight, JpegImageInfo& info,
                       std::string* error)
{
    if (!ReadJpegHeader(jpeg, bytes, &info, error))
        return false;
    if (info.components != 1)
        return Fail(error, "the frame has " + std::to_string(info.components) + " colour components");
    // Both sides must lie in 1..max, so the decoded width and height used in the row arithmetic
    // below stay positive.
    if (info.width < 1 || info.height < 1 || info.width > maxWidth || info.height > maxHeight)
        return Fail(error, "the frame is " + std::to_string(info.width) + " x " + std::to_string(info.height) +
                               ", larger than " + std::to_string(maxWidth) + " x " + std::to_string(maxHeight));
    return true;
}

// Zeroes every size a decode sets; Reduction 1 is the neutral value.
void ForgetDecodedSize(CFrameSlot& slot)
{
    slot.DecodedWidth = 0;
    slot.DecodedHeight = 0;
    slot.ImageWidth = 0;
    slot.ImageHeight = 0;
    slot.Reduction = 1;
}

} // namespace

size_t FrameSlotBufferBytes(int frameWidth, int frameHeight)
{
    if (!IsUsableFrameSize(frameWidth, frameHeight))
        return 0;
    // The same sum IsUsableFrameSize checked against INT_MAX, so the result also fits an int.
    return static_cast<size_t>(FrameStride(frameWidth)) * frameHeight + SlotSpareBytes;
}

bool IsUsableFrameSize(int frameWidth, int frameHeight)
{
    if (frameWidth < 1 || frameHeight < 1 || frameWidth > LargestJpegSide || frameHeight > LargestJpegSide)
        return false;
    // Computed in 64 bits so a large stride times height cannot overflow before the comparison.
    const int64_t bytes = int64_t{FrameStride(frameWidth)} * frameHeight + SlotSpareBytes;
    return bytes <= INT_MAX;
}

bool ReserveFrameSlot(CFrameSlot& slot, int frameWidth, int frameHeight)
{
    // Frees what the slot held before, so an earlier reservation of another size is never kept
    // beside the new one.
    FreeFrameSlot(slot);
    const size_t bytes = FrameSlotBufferBytes(frameWidth, frameHeight);
    // Both buffers get the same size; if either is refused, both are freed so the slot is never
    // half reserved.
    if (bytes == 0 || !slot.Pixels.Allocate(bytes) || !slot.Jpeg.Allocate(bytes)) {
        FreeFrameSlot(slot);
        return false;
    }
    // Capacity counts pixels, not bytes; LockReady is set only once both buffers are held.
    slot.Capacity = frameWidth * frameHeight;
    slot.LockReady = 1;
    return true;
}

void FreeFrameSlot(CFrameSlot& slot)
{
    slot.Pixels.Free();
    slot.Jpeg.Free();
    slot.Valid = 0;
    slot.LockReady = 0;
    slot.Capacity = 0;
    slot.JpegBytes = 0;
    ForgetDecodedSize(slot);
    slot.FrameNo = 0;
    slot.FrameKm = 0;
    slot.FrameM = 0;
}

void GiveBackFrameSlot(CFrameSlot& slot)
{
    // Unlike FreeFrameSlot, the reservations, Capacity, LockReady and the kilometre and metre
    // stay; only the contents and decoded state go, so the slot can be refilled without reserving
    // again.
    slot.Pixels.Discard();
    slot.Jpeg.Discard();
    if (slot.Texture)
        slot.Texture->Reset();
    slot.Valid = 0;
    slot.FrameNo = 0;
    slot.JpegBytes = 0;
    ForgetDecodedSize(slot);
}

bool ReadSlotFrame(CFrameSlot& slot, IDataReaderInterface& reader, std::string* error)
{
    // Cleared first so a failed read leaves DecodeSlotFrame nothing to decode.
    slot.JpegBytes = 0;
    if (!slot.Jpeg.Data())
        return Fail(error, "the slot has no buffer");
    int bytes = 0;
    const int capacity = static_cast<int>(slot.Jpeg.Size());
    if (!reader.ReadFrame(slot.FrameNo, reinterpret_cast<char*>(slot.Jpeg.Data()), capacity, &bytes, &slot.FrameKm,
                          &slot.FrameM))
        return Fail(error, "the reader cannot read it");
    // A count above the buffer or below one is refused rather than trusted, and JpegBytes stays 0.
    if (bytes < 1 || bytes > capacity)
        return Fail(error, "the reader answered " + std::to_string(bytes) + " bytes");
    slot.JpegBytes = bytes;
    return true;
}

int SlotReductionFor(int imageWidth, int imageHeight, double drawScaleX, double drawScaleY)
{
    // The texture's own drawing size: the frame's sides times the scale,
    // rounded down.
    return LargestJpegReduction(imageWidth, imageHeight, static_cast<int>(imageWidth * drawScaleX),
                                static_cast<int>(imageHeight * drawScaleY));
}

bool SlotHoldsEnoughDetail(const CFrameSlot& slot, double drawScaleX, double drawScaleY)
{
    // A larger reduction means fewer decoded rows: rows decoded at reduction 4, with a zoom that
    // now allows only 2, fail this test and must be decoded again.
    return slot.Reduction <= SlotReductionFor(slot.ImageWidth, slot.ImageHeight, drawScaleX, drawScaleY);
}

bool DecodeSlotFrame(CFrameSlot& slot, int maxWidth, int maxHeight, double drawScaleX, double drawScaleY,
                     std::string* error, const JpegDecodeStop* stop)
{
    // Cleared first so any failure below leaves DecodedWidth and DecodedHeight 0, which
    // UploadSlotFrame and CopySlotFrameGray refuse.
    ForgetDecodedSize(slot);
    if (!slot.Pixels.Data() || slot.JpegBytes < 1)
        return Fail(error, "nothing to decode");
    JpegImageInfo info;
    const uint8_t* jpeg = slot.Jpeg.Data();
    const size_t bytes = static_cast<size_t>(slot.JpegBytes);
    if (!ReadFittingHeader(jpeg, bytes, maxWidth, maxHeight, info, error))
        return false;
    // The reduced sides, not the full frame size, decide how much of Pixels is prepared and
    // written.
    const int reduction = SlotReductionFor(info.width, info.height, drawScaleX, drawScaleY);
    const int width = ReducedJpegSide(info.width, reduction);
    const int height = ReducedJpegSide(info.height, reduction);
    // Bottom-up: the first decoded row is the last row in memory.
    const ptrdiff_t stride = FrameStride(width);
    slot.Pixels.Prepare(static_cast<size_t>(stride) * height);
    // Example: height 3 and stride 8 put the first decoded row at offset 16, the second at 8 and
    // the last at 0, the negative stride walking down memory.
    uint8_t* topRow = slot.Pixels.Data() + stride * (height - 1);
    if (!DecodeJpegGrayReduced(jpeg, bytes, reduction, topRow, static_cast<int>(-stride), maxWidth, maxHeight,
                               nullptr, error, stop))
        return false;
    // Sizes are stored only after the decode succeeded, so a stopped or failed decode leaves the
    // slot with none.
    slot.ImageWidth = info.width;
    slot.ImageHeight = info.height;
    slot.Reduction = reduction;
    slot.DecodedWidth = width;
    slot.DecodedHeight = height;
    return true;
}

bool UploadSlotFrame(CFrameSlot& slot, const TrackPalette& palette, bool flipped, std::string* error)
{
    // A slot without a texture counts as uploaded.
    if (!slot.Texture)
        return true;
    const int width = slot.DecodedWidth;
    const int height = slot.DecodedHeight;
    // Makes sure the rows about to be read lie inside Pixels before handing them over.
    if (width < 1 || height < 1 || static_cast<size_t>(FrameStride(width)) * height > slot.Pixels.Size())
        return Fail(error, "no decoded frame to upload");
    const ptrdiff_t stride = FrameStride(width);
    GreyRows rows;
    // The same bottom-up layout DecodeSlotFrame wrote: start at the last row in memory and step
    // back by the stride.
    rows.Top = slot.Pixels.Data() + stride * (height - 1);
    rows.Stride = -stride;
    rows.Width = width;
    rows.Height = height;
    const auto* entries = reinterpret_cast<const uint8_t*>(palette.data());
    // The texture gets the full frame size together with rows that may be reduced.
    if (slot.Texture->UploadGrey(QSize(slot.ImageWidth, slot.ImageHeight), rows, entries, flipped))
        return true;
    return Fail(error, "the texture refused the frame");
}

bool CopySlotFrameGray(const CFrameSlot& slot, FrameRaster& raster)
{
    const int width = slot.DecodedWidth;
    const int height = slot.DecodedHeight;
    // Only an unreduced decode of exactly the raster's size is copied; anything else returns
    // false.
    if (slot.Reduction != 1 || width < 1 || height < 1 || width != raster.Width || height != raster.Height ||
        !slot.Pixels.Data())
        return false;
    const size_t stride = static_cast<size_t>(FrameStride(width));
    // Both sides are bounded, the slot's rows against Pixels and the raster's rows against Bits;
    // the copy then flips order, so with height 480 raster row 0 comes from memory row 479.
    if (stride * height > slot.Pixels.Size() || static_cast<size_t>(raster.Stride) * height > raster.Bits.size())
        return false;
    // Only the frame's own columns: the padding stays as the decode leaves it.
    for (int row = 0; row < height; ++row)
        std::memcpy(raster.Bits.data() + static_cast<size_t>(row) * raster.Stride,
                    slot.Pixels.Data() + static_cast<size_t>(height - 1 - row) * stride, static_cast<size_t>(width));
    return true;
}

bool DecodeFrameGrayInto(const uint8_t* jpeg, size_t bytes, int maxWidth, int maxHeight, FrameRaster& raster,
                         std::string* error)
{
    JpegImageInfo info;
    if (!ReadFittingHeader(jpeg, bytes, maxWidth, maxHeight, info, error))
        return false;
    // One byte per pixel, rows packed at the frame's width, which the decode call is given as its
    // row step.
    std::vector<uint8_t> decoded(static_cast<size_t>(info.width) * info.height);
    if (!DecodeJpegGray(jpeg, bytes, decoded.data(), info.width, maxWidth, maxHeight, nullptr, error))
        return false;
    for (int row = 0; row < raster.Height; ++row) {
        // Nearest neighbour in 64 bits: a 250-row frame into a 100-row raster takes row 99 from
        // source row 99*250/100 = 247; columns are picked the same way.
        const int64_t sourceRow = int64_t{row} * info.height / raster.Height;
        const uint8_t* source = decoded.data() + sourceRow * info.width;
        uint8_t* target = raster.Bits.data() + static_cast<size_t>(row) * raster.Stride;
        for (int column = 0; column < raster.Width; ++column)
            target[column] = source[int64_t{column} * info.width / raster.Width];
    }
    return true;
}
