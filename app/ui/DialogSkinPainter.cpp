/*
 * Paints a dialog from a DialogSkinScene in one pass: background, then the caption band, icon,
 * title and active buttons when there is a caption, and the frame last. The frame is last so it
 * lies over everything.
 */
#include "DialogSkinPainter.h"

#include <QPainter>
#include <QPixmap>

namespace {

const QColor PressedFill(244, 201, 14);
const QColor PressedOutline(127, 127, 127);
constexpr int IconSize = 16;
constexpr int IconOffset = 4;
constexpr int TitleRight = 200;

void paintBand(QPainter& painter, const DialogSkinScene& scene)
{
    QPixmap band(scene.size.width(), CaptionHeight);
    // blink selects the caption colour; otherwise the band uses the lighter caption colour.
    band.fill(scene.blink ? scene.colours.caption : scene.colours.lightCaption);
    {
        QPainter bandPainter(&band);
        bandPainter.setPen(QPen(scene.colours.framePen, VisualStyle::FrameWidth));
        bandPainter.drawRect(band.rect().adjusted(1, 1, -1, -1));
    }
    painter.drawPixmap(0, 0, band);
}

void paintIconAndTitle(QPainter& painter, const DialogSkinScene& scene)
{
    const bool hasIcon = !scene.icon.isNull();
    if (hasIcon) {
        // The icon is taken at 64 pixels and scaled down smoothly to 16, ending at x = 20, just
        // before the title's x = 24.
        const QPixmap icon = scene.icon.pixmap(64).scaled(IconSize, IconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        painter.drawPixmap(IconOffset, IconOffset, icon);
    }
    painter.setFont(scene.font);
    painter.setPen(scene.colours.captionText);
    painter.drawText(CaptionTitleRect(hasIcon), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, scene.title);
}

void paintButton(QPainter& painter, const DialogSkinScene::Button& button)
{
    // Shrunk by one pixel so that the outline stays inside the button's rectangle.
    const QRect outline = button.rect.adjusted(0, 0, -1, -1);
    switch (button.state) {
    case CaptionButtonState::Pressed:
        painter.fillRect(button.rect, PressedFill);
        painter.drawImage(button.rect.topLeft(), button.picture);
        painter.setPen(PressedOutline);
        painter.drawRect(outline);
        break;
    case CaptionButtonState::Hover:
        painter.fillRect(button.rect, Qt::white);
        painter.drawImage(button.rect.topLeft(), button.picture);
        painter.setPen(PressedFill);
        // Hover outlines the button in the pressed fill colour.
        painter.drawRect(outline);
        break;
    case CaptionButtonState::Normal:
        painter.drawImage(button.rect.topLeft(), button.picture);
        break;
    }
}

} // namespace

QRect CaptionTitleRect(bool hasIcon)
{
    // Example: without an icon, the title spans x = 4 to 200, a width of 196; with an icon, it
    // starts at 24, a width of 176.
    const int left = hasIcon ? 24 : 4;
    return QRect(left, 0, TitleRight - left, CaptionHeight);
}

void PaintDialogSkin(QPainter& painter, const DialogSkinScene& scene)
{
    painter.fillRect(QRect(QPoint(0, 0), scene.size), scene.colours.background);
    if (scene.hasCaption) {
        paintBand(painter, scene);
        paintIconAndTitle(painter, scene);
        for (const DialogSkinScene::Button& button : scene.buttons) {
            // Inactive buttons are not painted at all, even if their rectangle or picture is set.
            if (button.active)
                paintButton(painter, button);
        }
    }
    // The window has no frame of its own: the skin draws it.
    painter.setPen(QPen(scene.colours.framePen, VisualStyle::FrameWidth));
    painter.setBrush(Qt::NoBrush);
    // The frame rectangle is inset by one pixel on every side, without a fill, so it frames what
    // is already painted.
    painter.drawRect(QRectF(QPoint(0, 0), scene.size).adjusted(1, 1, -1, -1));
}
