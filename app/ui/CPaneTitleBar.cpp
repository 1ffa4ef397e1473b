/*
 * Paints a docked pane's caption band in the current look's caption colours. The caption is
 * elided, and pin and close tool buttons at the right re-emit their clicks as CollapseRequested
 * and CloseRequested. applyLook runs at construction and on every LookChanged, giving the buttons
 * the caption text colour. The mouse handlers accept every event, so a press on the band goes no
 * further.
 */
#include "CPaneTitleBar.h"

#include "CLookManager.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace {
constexpr int BandHeight = 24;
constexpr int TextIndent = 6;

QToolButton* MakeBandButton(const QString& text, const QString& tip, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setToolTip(tip);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    // 20-pixel buttons leave 2 pixels of the 24-pixel band above and below, matching the layout's
    // vertical margins.
    button->setFixedSize(BandHeight - 4, BandHeight - 4);
    return button;
}
}

CPaneTitleBar::CPaneTitleBar(const QString& caption, QWidget* parent) : QWidget(parent), caption_(caption)
{
    setObjectName(QStringLiteral("PaneTitleBar"));
    pin_ = MakeBandButton(QStringLiteral("⇤"), QStringLiteral("自动隐藏"), this);
    pin_->setObjectName(QStringLiteral("PinButton"));
    close_ = MakeBandButton(QStringLiteral("×"), QStringLiteral("关闭"), this);
    close_->setObjectName(QStringLiteral("CloseButton"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(TextIndent, 2, 2, 2);
    layout->setSpacing(0);
    layout->addStretch(1);
    layout->addWidget(pin_);
    layout->addWidget(close_);

    connect(pin_, &QToolButton::clicked, this, &CPaneTitleBar::CollapseRequested);
    connect(close_, &QToolButton::clicked, this, &CPaneTitleBar::CloseRequested);
    connect(&CLookManager::Instance(), &CLookManager::LookChanged, this, &CPaneTitleBar::applyLook);
    applyLook();
}

// Asks for the caption plus three band heights, covering the indent and both buttons, e.g. an
// 80-pixel caption gives 152 by 24.
QSize CPaneTitleBar::sizeHint() const { return {fontMetrics().horizontalAdvance(caption_) + 3 * BandHeight, BandHeight}; }

QSize CPaneTitleBar::minimumSizeHint() const { return {2 * BandHeight, BandHeight}; }

void CPaneTitleBar::applyLook()
{
    const VisualStyle::LookColours colours = CLookManager::Instance().Colours();
    QPalette palette = this->palette();
    palette.setColor(QPalette::ButtonText, colours.captionText);
    palette.setColor(QPalette::WindowText, colours.captionText);
    // The buttons take the caption text colour so their glyphs stay readable on the painted band.
    for (QToolButton* button : {pin_, close_})
        button->setPalette(palette);
    update();
}

void CPaneTitleBar::paintEvent(QPaintEvent*)
{
    const VisualStyle::LookColours colours = CLookManager::Instance().Colours();
    QPainter painter(this);
    painter.fillRect(rect(), colours.caption);
    painter.setPen(colours.captionText);
    // The text stops 4 pixels short of the two buttons, and the caption is elided with an ellipsis
    // to that width.
    const QRect textArea = rect().adjusted(TextIndent, 0, -(pin_->width() + close_->width() + 4), 0);
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(caption_, Qt::ElideRight, textArea.width()));
}

// Accepting keeps the press from propagating to the parent widget, so it cannot start a drag or
// float the pane.
void CPaneTitleBar::mousePressEvent(QMouseEvent* event) { event->accept(); }

void CPaneTitleBar::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

void CPaneTitleBar::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

void CPaneTitleBar::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }
