/*
 * Paints each ribbon button shape itself in the current look's ribbon colours, which are fetched
 * on every paint. sizeHint sizes each shape from its text width and the shared ribbon geometry.
 * paintEvent dispatches by shape: large, small and menu-text buttons get a highlighted face under
 * their content, while the glyph and application buttons draw their own backgrounds.
 */
#include "CRibbonButton.h"

#include "CLookManager.h"
#include "RibbonColours.h"
#include "RibbonGeometry.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {
constexpr int LargeIcon = 32;
constexpr int SmallIcon = 16;
constexpr int MinimumLargeWidth = 42;
constexpr int GlyphSize = 18;
constexpr int ApplicationHeight = 24;
constexpr int ArrowWidth = 12;
constexpr qreal FaceRadius = 3;
}

CRibbonButton::CRibbonButton(Shape shape, QWidget* parent) : QToolButton(parent), shape_(shape)
{
    // Hover events make the button repaint as the mouse enters and leaves, and the hot face
    // depends on that.
    setAttribute(Qt::WA_Hover);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    // These two shapes open their menu on a press, with no separate arrow area.
    if (shape == Shape::Application || shape == Shape::MenuText)
        setPopupMode(QToolButton::InstantPopup);
}

QSize CRibbonButton::sizeHint() const
{
    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(text());
    switch (shape_) {
    case Shape::Large:
        // Large buttons fill the panel's content height and are at least 42 pixels wide: a
        // 20-pixel text gives 42, a 50-pixel text gives 60.
        return {std::max(textWidth + 10, MinimumLargeWidth), RibbonGeometry::ContentHeight};
    case Shape::Small:
        // Room for a 16-pixel icon plus 4 is added only when there is an icon: a 30-pixel text
        // with an icon gives 16 + 4 + 30 + 10 = 60.
        return {(icon().isNull() ? 0 : SmallIcon + 4) + textWidth + 10, RibbonGeometry::RowHeight};
    case Shape::Glyph:
        return {GlyphSize, GlyphSize};
    case Shape::Application:
        return {textWidth + 28, ApplicationHeight};
    case Shape::MenuText:
        // The extra width holds the drop-down arrow drawn by paintMenuText.
        return {textWidth + 10 + ArrowWidth, RibbonGeometry::RowHeight};
    }
    return {};
}

void CRibbonButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (shape_ == Shape::Application) {
        // The double click is accepted and dropped, so the tool button never handles it.
        event->accept();
        return;
    }
    QToolButton::mouseDoubleClickEvent(event);
}

QColor CRibbonButton::textColour(const RibbonColours& colours) const
{
    return isEnabled() ? colours.text : colours.disabledText;
}

void CRibbonButton::paintFace(QPainter& painter, const RibbonColours& colours) const
{
    // Disabled buttons never show a face.
    if (!isEnabled())
        return;
    QColor face;
    // Pressed wins over checked and checked over hovered; an idle enabled button draws no face.
    if (isDown())
        face = colours.pressedFace;
    else if (isChecked())
        face = colours.checkedFace;
    else if (underMouse())
        face = colours.hotFace;
    else
        return;
    painter.setPen(colours.faceBorder);
    painter.setBrush(face);
    // Inset by half a pixel so the one-pixel border falls on whole pixels under antialiasing.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), FaceRadius, FaceRadius);
}

void CRibbonButton::paintLarge(QPainter& painter, const RibbonColours& colours) const
{
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    // The icon is centred horizontally 4 pixels from the top; its bottom is at 35, so the text
    // starts at 38.
    const QRect iconRect((width() - LargeIcon) / 2, 4, LargeIcon, LargeIcon);
    icon().paint(&painter, iconRect, Qt::AlignCenter, mode);
    painter.setPen(textColour(colours));
    const QRect textRect(0, iconRect.bottom() + 3, width(), height() - iconRect.bottom() - 3);
    painter.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, text());
}

void CRibbonButton::paintSmall(QPainter& painter, const RibbonColours& colours) const
{
    int x = 5;
    if (!icon().isNull()) {
        const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
        icon().paint(&painter, QRect(3, (height() - SmallIcon) / 2, SmallIcon, SmallIcon), Qt::AlignCenter, mode);
        // The text starts at 23 after an icon, or at 5 without one.
        x = SmallIcon + 7;
    }
    painter.setPen(textColour(colours));
    painter.drawText(QRect(x, 0, width() - x, height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
}

void CRibbonButton::paintGlyph(QPainter& painter, const RibbonColours& colours) const
{
    const QRectF circle = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    painter.setPen(QPen(colours.faceBorder, 1));
    painter.setBrush(underMouse() && isEnabled() ? colours.hotFace : colours.panelTop);
    painter.drawEllipse(circle);
    const QColor ink = isEnabled() ? colours.glyph : colours.disabledText;
    const QPointF centre = circle.center();
    // For the 18-pixel glyph the circle is 15 wide, so each stroke is 7.5 pixels long.
    const qreal arm = circle.width() / 4;
    // Only "?" is drawn as text. Any other text gets the horizontal stroke, and "+" adds the
    // vertical one.
    if (text() == QLatin1String("?")) {
        QFont bold = font();
        bold.setBold(true);
        painter.setFont(bold);
        painter.setPen(ink);
        painter.drawText(rect(), Qt::AlignCenter, text());
        return;
    }
    // "-" and "+" as strokes, crisper than a font at this size.
    painter.setPen(QPen(ink, 2, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(centre.x() - arm, centre.y()), QPointF(centre.x() + arm, centre.y()));
    if (text() == QLatin1String("+"))
        painter.drawLine(QPointF(centre.x(), centre.y() - arm), QPointF(centre.x(), centre.y() + arm));
}

void CRibbonButton::paintMenuText(QPainter& painter, const RibbonColours& colours) const
{
    const QColor ink = isEnabled() ? colours.tabText : colours.disabledText;
    painter.setPen(ink);
    painter.drawText(QRect(5, 0, width() - 5 - ArrowWidth, height()), Qt::AlignCenter | Qt::TextSingleLine, text());
    // A downward triangle, 7 wide and 4 tall, sits in the arrow area at the right.
    const qreal x = width() - ArrowWidth + 2, y = height() / 2.0 - 1.5;
    QPainterPath arrow;
    arrow.moveTo(x, y);
    arrow.lineTo(x + 7, y);
    arrow.lineTo(x + 3.5, y + 4);
    arrow.closeSubpath();
    painter.fillPath(arrow, ink);
}

void CRibbonButton::paintEvent(QPaintEvent*)
{
    const RibbonColours colours = RibbonColoursFor(CLookManager::Instance().Colours());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (shape_) {
    case Shape::Application: {
        const bool hot = underMouse() || isDown();
        // Hovered or pressed lightens the face by 20%.
        const QColor face = hot ? colours.applicationButton.lighter(120) : colours.applicationButton;
        painter.setPen(Qt::NoPen);
        painter.setBrush(face);
        // Extended 2 pixels below the widget, so the bottom corners fall outside it and only the
        // top corners show rounded.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, 2), FaceRadius, FaceRadius);
        painter.setPen(colours.applicationText);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
        return;
    }
    case Shape::Glyph:
        paintGlyph(painter, colours);
        return;
    case Shape::Large:
        paintFace(painter, colours);
        paintLarge(painter, colours);
        return;
    case Shape::Small:
        paintFace(painter, colours);
        paintSmall(painter, colours);
        return;
    case Shape::MenuText:
        paintFace(painter, colours);
        paintMenuText(painter, colours);
        return;
    }
}
