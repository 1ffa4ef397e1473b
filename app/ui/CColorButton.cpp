/*
 * Implements the push-button skin as an event filter on its button. Paint events are swallowed and
 * replaced by a drawing made off-screen, and enter, leave, press and release events move a state
 * field that picks the colours. The colours come from the look manager at construction and again
 * on each LookChanged signal. The button is held through a guarded pointer.
 */
#include "CColorButton.h"

#include "CLookManager.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

// The button is the skin's parent, so the skin is deleted with it.
CColorButton::CColorButton(QPushButton* button) : QObject(button), button_(button), colours_(CLookManager::Instance().Colours())
{
    // With WA_Hover set, Qt repaints the button when the mouse enters or leaves.
    button->setAttribute(Qt::WA_Hover);
    button->installEventFilter(this);
    connect(&CLookManager::Instance(), &CLookManager::LookChanged, this,
            [this] { ApplyColours(CLookManager::Instance().Colours()); });
    button->update();
}

CColorButton::~CColorButton()
{
    // Deleted with its button, the button is no push button any more and
    // has nothing to undo; only a skin removed from a living button is.
    if (auto* button = qobject_cast<QPushButton*>(parent())) {
        button->removeEventFilter(this);
        button->update();
    }
}

CColorButton::State CColorButton::PaintedState() const
{
    // A disabled button overrides the mouse state, so a hovered disabled button still paints
    // disabled.
    if (button_ && !button_->isEnabled())
        return State::Disabled;
    return state_;
}

QColor CColorButton::FaceColour() const
{
    switch (PaintedState()) {
    case State::Normal:
        return colours_.buttonFace;
    case State::Hover:
    case State::Pressed:
        return colours_.buttonFaceHot;
    case State::Disabled:
        // Disabled leaves the switch and falls through to the disabled face below.
        break;
    }
    return colours_.disabledFace;
}

QColor CColorButton::TextColour() const
{
    return PaintedState() == State::Disabled ? colours_.disabledText : colours_.buttonText;
}

void CColorButton::ApplyColours(const VisualStyle::LookColours& colours)
{
    colours_ = colours;
    if (button_)
        button_->update();
}

void CColorButton::setState(State state)
{
    // Returning early for an unchanged state avoids repainting on repeated enter or press events.
    if (state_ == state)
        return;
    state_ = state;
    button_->update();
}

bool CColorButton::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != button_)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint:
        paint();
        // Returning true keeps the push button from painting itself over the skin.
        return true;
    case QEvent::Enter:
        setState(State::Hover);
        break;
    case QEvent::Leave:
        setState(State::Normal);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            setState(State::Pressed);
        break;
    // A release inside the button returns it to hover; a release after dragging off it returns it
    // to normal.
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            setState(button_->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()) ? State::Hover
                                                                                                  : State::Normal);
        break;
    // The enabled flag changes the painted state, so the face is redrawn.
    case QEvent::EnabledChange:
        button_->update();
        break;
    default:
        break;
    }
    // Every event except paint goes on to the button, so it keeps its clicks and signals.
    return QObject::eventFilter(watched, event);
}

void CColorButton::paint()
{
    // Drawn off-screen first, so a hover change never flickers.
    const qreal ratio = button_->devicePixelRatioF();
    // The pixmap is sized in device pixels but drawn in logical ones; an 80x24 button at ratio 2
    // gets a 160x48 pixmap.
    QPixmap face(button_->size() * ratio);
    face.setDevicePixelRatio(ratio);
    face.fill(FaceColour());
    {
        QPainter painter(&face);
        painter.setPen(colours_.buttonBorder);
        // Shrinking the rect by one keeps the border's right and bottom lines inside the button.
        painter.drawRect(QRect(QPoint(0, 0), button_->size()).adjusted(0, 0, -1, -1));
        painter.setPen(TextColour());
        painter.setFont(button_->font());
        painter.drawText(QRect(QPoint(0, 0), button_->size()), Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic,
                         button_->text());
        if (button_->hasFocus()) {
            painter.setPen(QPen(TextColour(), 1, Qt::DotLine));
            // The focus rectangle sits 3 pixels inside the border.
            painter.drawRect(QRect(QPoint(0, 0), button_->size()).adjusted(3, 3, -4, -4));
        }
    }
    QPainter(button_).drawPixmap(0, 0, face);
}
