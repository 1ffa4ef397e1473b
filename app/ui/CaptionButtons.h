#pragma once
// The caption band's buttons as plain data and free functions: which buttons
// a window style allows, where they go, what lies under a point, and their
// pictures. CBaseDialog paints and drives them.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <array>

// The window style bits the caption buttons depend on, as the design's
// dialog templates carry them.
namespace WindowStyle {
constexpr quint32 Caption = 0x00C00000;
constexpr quint32 SysMenu = 0x00080000;
constexpr quint32 MinimizeBox = 0x00020000;
constexpr quint32 MaximizeBox = 0x00010000;
constexpr quint32 Child = 0x40000000;           // embedded in another window (the task pane's tabs)
constexpr quint32 Dialog = Caption | SysMenu;   // an ordinary modal dialog
}

enum class CaptionButton { Minimise = 0, Maximise = 1, Close = 2 };
constexpr int CaptionButtonCount = 3;

enum class CaptionButtonState { Normal = 0, Pressed = 1, Hover = 2 };

constexpr int CaptionHeight = 28;
constexpr int CaptionButtonGap = 3;

bool CaptionButtonAllowed(CaptionButton button, quint32 style);

// Rectangles in client coordinates, in button order; inactive buttons get an
// empty rectangle. Packed against the right edge, close first, 3 pixels apart,
// vertically centred in the band.
std::array<QRect, CaptionButtonCount> LayoutCaptionButtons(int clientWidth, const std::array<bool, CaptionButtonCount>& active,
                                                           const std::array<QSize, CaptionButtonCount>& pictureSizes);

struct CaptionHit
{
    enum class Area { Client, Caption, Button } area = Area::Client;
    CaptionButton button = CaptionButton::Close;   // only for Area::Button
};

// Over an active button: that button; elsewhere in the band: the caption,
// which drags the window; below it: the client area.
CaptionHit HitTestCaption(QPoint point, bool hasCaption, const std::array<QRect, CaptionButtonCount>& buttonRects);

// "min.png", "max.png", "restore.png", "close.png".
QString CaptionPictureName(CaptionButton button, bool restore = false);
// The picture from resource/DIALOG of the program directory; in the black
// look red, green and blue are inverted (alpha kept) so the glyph shows on the
// dark band. A missing picture gives a null image.
QImage LoadCaptionPicture(const QString& fileName, int look);
QImage InvertedColours(const QImage& picture);
