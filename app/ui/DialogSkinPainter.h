#pragma once
// Paints a skinned dialog from plain data: background, caption band, icon,
// title, caption buttons and the frame. Kept apart from the dialog so hit
// testing and drawing do not depend on each other.

#include "CaptionButtons.h"
#include "VisualStyle.h"

#include <QFont>
#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>

class QPainter;

struct DialogSkinScene
{
    QSize size;
    bool hasCaption = true;
    bool blink = true;          // set: band in the caption colour, clear: the light one
    VisualStyle::LookColours colours;
    QIcon icon;
    QString title;
    QFont font;
    struct Button
    {
        bool active = false;
        QRect rect;
        QImage picture;
        CaptionButtonState state = CaptionButtonState::Normal;
    };
    std::array<Button, CaptionButtonCount> buttons;
};

void PaintDialogSkin(QPainter& painter, const DialogSkinScene& scene);

// The title's room: from x = 4 (24 after an icon) up to x = 200.
QRect CaptionTitleRect(bool hasIcon);
