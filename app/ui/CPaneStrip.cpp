/*
 * Draws a folded pane as a narrow strip, filled and lettered with the current look's caption
 * colours, with the caption rotated to read downwards. It repaints on LookChanged and emits
 * ExpandRequested on a left release inside.
 */
#include "CPaneStrip.h"

#include "CLookManager.h"

#include <QMouseEvent>
#include <QPainter>

CPaneStrip::CPaneStrip(const QString& caption, QWidget* parent) : QWidget(parent), caption_(caption)
{
    setObjectName(QStringLiteral("PaneStrip"));
    setFixedWidth(StripWidth);
    setCursor(Qt::PointingHandCursor);
    setToolTip(caption);
    connect(&CLookManager::Instance(), &CLookManager::LookChanged, this, qOverload<>(&QWidget::update));
}

// The height fits the caption plus one strip width at each end, e.g. a 100-pixel caption gives 24
// by 148.
QSize CPaneStrip::sizeHint() const { return {StripWidth, fontMetrics().horizontalAdvance(caption_) + 2 * StripWidth}; }

QSize CPaneStrip::minimumSizeHint() const { return {StripWidth, StripWidth}; }

void CPaneStrip::paintEvent(QPaintEvent*)
{
    const VisualStyle::LookColours colours = CLookManager::Instance().Colours();
    QPainter painter(this);
    painter.fillRect(rect(), colours.caption);
    painter.setPen(colours.captionText);
    // Written top to bottom, as a folded pane's tab reads.
    painter.translate(width(), 0);
    painter.rotate(90);
    painter.drawText(QRect(8, 0, height() - 8, width()), Qt::AlignLeft | Qt::AlignVCenter, caption_);
}

void CPaneStrip::mouseReleaseEvent(QMouseEvent* event)
{
    // The release must land inside, so a press dragged off the strip does not expand the pane.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit ExpandRequested();
}
