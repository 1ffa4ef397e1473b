/*
 * Builds an uncompressed 32-bit bitmap file in memory from a picture and writes it in one go.
 * headers assembles the two fixed headers from the sizes that ImageSize computes. Write appends
 * the pixel rows bottom-up and hands the whole buffer to a save file, which replaces the target
 * only on commit. Every multi-byte field goes through put16 or put32, which store it little-endian
 * whatever the host byte order.
 */
#include "BmpFileWriter.h"

#include <QSaveFile>
#include <QtEndian>

namespace BmpFileWriter {

namespace {
constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;

void put16(QByteArray& out, quint16 value)
{
    value = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void put32(QByteArray& out, quint32 value)
{
    value = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// The file size and the pixel offset both follow from the table size. With no table the pixels
// start at 14 + 40 = 54 bytes. A 3 x 2 picture at 32 bits has 24 bytes of pixels, so the file size
// field is 78.
QByteArray headers(int width, int height, int bitCount, int colourTableEntries)
{
    const quint32 tableSize = quint32(colourTableEntries) * 4;
    const quint32 imageSize = ImageSize(width, height, bitCount);
    const quint32 offset = FileHeaderSize + InfoHeaderSize + tableSize;
    QByteArray out;
    out.append("BM", 2);
    put32(out, offset + imageSize);
    put16(out, 0);
    put16(out, 0);
    put32(out, offset);
    put32(out, InfoHeaderSize);
    put32(out, quint32(width));
    put32(out, quint32(height));   // positive: rows bottom-up
    put16(out, 1);
    put16(out, quint16(bitCount));
    put32(out, 0);                 // no compression
    put32(out, imageSize);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    return out;
}
} // namespace

int BitCountFor(int depth)
{
    for (int bits : {1, 4, 8, 16, 24})
        if (depth <= bits)
            return bits;
    return 32;
}

quint32 ImageSize(int width, int height, int bitCount)
{
    // Width times bits is rounded up to a multiple of 32 bits before it becomes bytes. For
    // example, 3 pixels at 24 bits are 72 bits, rounded to 96, which is 12 bytes a row. The 64-bit
    // arithmetic keeps the product from overflowing before the cast.
    const quint64 rowBytes = ((quint64(width) * quint64(bitCount) + 31) & ~quint64(31)) / 8;
    return quint32(rowBytes * quint64(height));
}

bool Write(const QImage& picture, const QString& path)
{
    if (picture.isNull())
        return false;
    // A screen picture is written as it is kept on screen: 32-bit BGRX.
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    const int width = pixels.width();
    const int height = pixels.height();
    QByteArray out = headers(width, height, 32, 0);
    out.reserve(out.size() + int(ImageSize(width, height, 32)));
    // Rows go from the last scan line to the first, matching the positive height in the header. At
    // 32 bits every row is already a multiple of four bytes, so no padding is added.
    for (int y = height - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const quint32*>(pixels.constScanLine(y));
        for (int x = 0; x < width; ++x)
            put32(out, row[x]);
    }
    QSaveFile file(path);
    // A failed open or a short write returns before commit, so the save file drops its temporary
    // and the target path stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size())
        return false;
    return file.commit();
}

} // namespace BmpFileWriter
