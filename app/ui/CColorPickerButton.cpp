/*
 * Shows its colour as a framed 40x14 swatch icon with the hex name as tooltip. A click asks the
 * dialog seam for a colour, and ColorChanged is emitted only when the choice differs.
 */
#include "CColorPickerButton.h"

#include "ColorRef.h"
#include "CommonDialogs.h"

#include <QPainter>
#include <QPixmap>

namespace {
constexpr QSize SwatchSize(40, 14);
}

CColorPickerButton::CColorPickerButton(QWidget* parent) : QPushButton(parent)
{
    setIconSize(SwatchSize);
    connect(this, &QPushButton::clicked, this, &CColorPickerButton::choose);
    showColour();
}

void CColorPickerButton::SetColor(quint32 rgb)
{
    // For example, 0xFF0000FF is stored as 0x0000FF.
    colour_ = rgb & 0xFFFFFF;
    showColour();
}

void CColorPickerButton::choose()
{
    const std::optional<quint32> chosen = AskColour(this, colour_);
    // A cancelled dialog or the same colour changes nothing and emits nothing.
    if (!chosen || *chosen == colour_)
        return;
    SetColor(*chosen);
    emit ColorChanged(colour_);
}

void CColorPickerButton::showColour()
{
    QPixmap swatch(SwatchSize);
    swatch.fill(ColorRefToQColor(colour_));
    QPainter(&swatch).drawRect(QRect(QPoint(0, 0), SwatchSize).adjusted(0, 0, -1, -1));
    setIcon(QIcon(swatch));
    setToolTip(ColorRefToQColor(colour_).name(QColor::HexRgb).toUpper());
}
