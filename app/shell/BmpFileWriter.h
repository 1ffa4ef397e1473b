#pragma once
// Writes a picture as an uncompressed Windows bitmap file: the 14-byte file
// header, a 40-byte information header, a colour table below 24 bits, and
// the rows bottom-up, each padded to four bytes. Written under a temporary
// name and renamed when complete, so a failed write leaves nothing behind.
// Any thread; false when the file cannot be written.

#include <QImage>
#include <QString>

namespace BmpFileWriter {

// The bit count a depth is raised to: the next of 1, 4, 8, 16, 24 or 32.
int BitCountFor(int depth);
// Bytes of the pixel rows: width x bits rounded up to 32 bits, times height.
quint32 ImageSize(int width, int height, int bitCount);

bool Write(const QImage& picture, const QString& path);

} // namespace BmpFileWriter
