#pragma once
// Colours are kept as the options store them, 0x00BBGGRR (red in the low
// byte); the renderer and Qt want them as 0xAARRGGBB. Free of cost.

#include <QColor>
#include <cstdint>

inline uint32_t ColorRefToArgb(uint32_t colorRef)
{
    const uint32_t red = colorRef & 0xFFu;
    const uint32_t green = (colorRef >> 8) & 0xFFu;
    const uint32_t blue = (colorRef >> 16) & 0xFFu;
    return 0xFF000000u | (red << 16) | (green << 8) | blue;
}

inline QColor ColorRefToQColor(uint32_t colorRef)
{
    return QColor::fromRgb(ColorRefToArgb(colorRef));
}

inline uint32_t QColorToColorRef(const QColor& colour)
{
    return uint32_t(colour.red()) | (uint32_t(colour.green()) << 8) | (uint32_t(colour.blue()) << 16);
}
