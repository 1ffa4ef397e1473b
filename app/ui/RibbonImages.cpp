/*
 * Loads an image strip from the program's resource folder, turns its background grey transparent,
 * and cuts numbered squares out of it, using the strip's height as the square size.
 */
#include "RibbonImages.h"

#include "ProgramDirectory.h"

namespace RibbonImages {

namespace {
// The grey the pictures are drawn on, shown as the ribbon's own background.
constexpr QRgb ThreeDGrey = qRgb(0xC0, 0xC0, 0xC0);
}

QImage LoadStrip(const QString& fileName)
{
    QImage strip(ProgramPath(QStringLiteral("resource/") + fileName));
    if (strip.isNull())
        return strip;
    strip = strip.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < strip.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(strip.scanLine(y));
        for (int x = 0; x < strip.width(); ++x) {
            // Only the colour bits are compared, so a grey pixel matches whatever its alpha. It
            // becomes 0, which is fully transparent.
            if ((row[x] & RGB_MASK) == (ThreeDGrey & RGB_MASK))
                row[x] = 0;
        }
    }
    return strip;
}

QPixmap Square(const QImage& strip, int index)
{
    const int size = strip.height();
    // A strip 32 high and 128 wide holds squares 0 to 3. Index 4 would need 160 columns, so it
    // returns null.
    if (index < 0 || size <= 0 || qint64(index + 1) * size > strip.width())
        return {};
    return QPixmap::fromImage(strip.copy(index * size, 0, size, size));
}

} // namespace RibbonImages
