/*
 * Holds the caption band's logic as free functions over plain arrays indexed by CaptionButton. A
 * window style decides which buttons are active; the layout turns the active flags and picture
 * sizes into rectangles; hit testing reads those same rectangles. Pictures are loaded from the
 * program directory, and their colours are inverted for the black look.
 */
#include "CaptionButtons.h"

#include "ProgramDirectory.h"
#include "VisualStyle.h"


bool CaptionButtonAllowed(CaptionButton button, quint32 style)
{
    switch (button) {
    case CaptionButton::Minimise:
        return style & WindowStyle::MinimizeBox;
    case CaptionButton::Maximise:
        return style & WindowStyle::MaximizeBox;
    case CaptionButton::Close:
        return style & WindowStyle::SysMenu;
    }
    // Reached only for a value outside the three enumerators.
    return false;
}

std::array<QRect, CaptionButtonCount> LayoutCaptionButtons(int clientWidth, const std::array<bool, CaptionButtonCount>& active,
                                                           const std::array<QSize, CaptionButtonCount>& pictureSizes)
{
    std::array<QRect, CaptionButtonCount> rects;
    int x = clientWidth;
    // Visited right to left, so each button is placed against the left edge of the one before it.
    for (const CaptionButton button : {CaptionButton::Close, CaptionButton::Maximise, CaptionButton::Minimise}) {
        const int i = int(button);
        // Skipped buttons keep a default, empty QRect and take no room.
        if (!active[i])
            continue;
        const QSize size = pictureSizes[i];
        const int left = x - size.width();
        // Example: with a client width of 400 and a 20×16 close picture, the rectangle is left
        // 380, top (28 − 16) / 2 = 6. The next button then ends at x = 377.
        const int top = (CaptionHeight - size.height()) / 2;
        rects[i] = QRect(left, top, size.width(), size.height());
        x = left - CaptionButtonGap;
    }
    return rects;
}

CaptionHit HitTestCaption(QPoint point, bool hasCaption, const std::array<QRect, CaptionButtonCount>& buttonRects)
{
    for (int i = 0; i < CaptionButtonCount; ++i) {
        // Empty rectangles are tested explicitly so that inactive buttons never match.
        if (!buttonRects[i].isEmpty() && buttonRects[i].contains(point))
            return {CaptionHit::Area::Button, CaptionButton(i)};
    }
    if (hasCaption && point.y() >= 0 && point.y() < CaptionHeight)
        return {CaptionHit::Area::Caption};
    // The default CaptionHit is the client area.
    return {};
}

QString CaptionPictureName(CaptionButton button, bool restore)
{
    switch (button) {
    case CaptionButton::Minimise:
        return QStringLiteral("min.png");
    case CaptionButton::Maximise:
        return restore ? QStringLiteral("restore.png") : QStringLiteral("max.png");
    case CaptionButton::Close:
        break;
    }
    // Close and any value outside the enum both give the close picture.
    return QStringLiteral("close.png");
}

QImage InvertedColours(const QImage& picture)
{
    // Converted first so that every format inverts the same way with alpha present; InvertRgb
    // leaves alpha alone.
    QImage inverted = picture.convertToFormat(QImage::Format_ARGB32);
    inverted.invertPixels(QImage::InvertRgb);
    return inverted;
}

QImage LoadCaptionPicture(const QString& fileName, int look)
{
    const QImage picture(ProgramPath(QStringLiteral("resource/DIALOG/") + fileName));
    // A null image is returned as it is, before any conversion.
    if (picture.isNull())
        return picture;
    if (look == VisualStyle::Black)
        return InvertedColours(picture);
    return picture.convertToFormat(QImage::Format_ARGB32);
}
