/*
 * Thin wrappers over the JPEG codec and QSaveFile: they write a buffer in one step, decode a
 * greyscale JPEG into a GreyRaster, check a header's size, and encode part of a raster into a
 * caller's buffer. The decoder and encoder check the header or the sizes first and write their
 * outputs only on success, so a failure leaves those outputs unchanged.
 */
#include "JpegHelpers.h"

#include "JpegCodec.h"

#include <QSaveFile>

#include <cstring>

bool WriteBufferToFile(const QString& path, const uint8_t* bytes, size_t count)
{
    // Written under a temporary name and renamed once complete, so a reader
    // never finds half a picture and a failed write leaves the old file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Zero bytes give an empty file; a null pointer with a non-zero count, or a short write,
    // discards the temporary file.
    if (count > 0
        && (bytes == nullptr
            || file.write(reinterpret_cast<const char*>(bytes), static_cast<qint64>(count)) != static_cast<qint64>(count))) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool TryDecodeJpegGray(const uint8_t* bytes, size_t count, GreyRaster& raster)
{
    JpegImageInfo info;
    if (!ReadJpegHeader(bytes, count, &info, nullptr))
        return false;
    // Only single-component pictures are accepted; a header declaring 20000 x 100 is refused
    // before any raster is allocated.
    if (info.components != 1 || info.width > kMaxDecodedSide || info.height > kMaxDecodedSide)
        return false;
    // Decoding into a raster of our own keeps the caller's intact when the
    // stream turns out damaged halfway.
    GreyRaster decoded(info.width, info.height);
    // An empty raster is refused before anything is decoded into it.
    if (decoded.isEmpty()
        || !DecodeJpegGray(bytes, count, decoded.data(), decoded.stride(), info.width,
                           info.height, nullptr, nullptr))
        return false;
    raster = std::move(decoded);
    return true;
}

int DecodeJpegGray(const uint8_t* bytes, size_t count, GreyRaster& raster)
{
    // The outcome of the attempt is dropped; 1 comes back whether or not the raster was replaced.
    TryDecodeJpegGray(bytes, count, raster);
    return 1;
}

int CheckJpegSize(const uint8_t* bytes, size_t count, int expectedWidth, int expectedHeight)
{
    JpegImageInfo info;
    if (!ReadJpegHeader(bytes, count, &info, nullptr))
        return 0;
    return info.width == expectedWidth && info.height == expectedHeight ? 1 : 0;
}

bool EncodeGrayJpeg(int width, int height, const GreyRaster& source, uint8_t* output,
                    int* byteCount)
{
    if (output == nullptr || byteCount == nullptr || width <= 0 || height <= 0
        || width > source.width() || height > source.height())
        return false;
    std::vector<uint8_t> encoded;
    // The source stride lets the top-left crop of a wider raster be encoded without copying it.
    if (!EncodeJpegGray(source.data(), width, height, source.stride(), 100, &encoded, nullptr))
        return false;
    // On entry, *byteCount is the capacity: with 8000, a 9000-byte encoding copies nothing. A
    // negative capacity counts as 0.
    if (encoded.empty() || encoded.size() > static_cast<size_t>(std::max(*byteCount, 0)))
        return false;
    std::memcpy(output, encoded.data(), encoded.size());
    *byteCount = static_cast<int>(encoded.size());
    return true;
}
