#pragma once
// Colours as the options and the design store them: Windows RGB values,
// 0x00BBGGRR (red in the low byte).

#include <QColor>
#include <QtGlobal>

inline QColor FromWindowsRgb(quint32 rgb)
{
    return QColor(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
}

inline quint32 ToWindowsRgb(const QColor& colour)
{
    return quint32(colour.red()) | (quint32(colour.green()) << 8) | (quint32(colour.blue()) << 16);
}
