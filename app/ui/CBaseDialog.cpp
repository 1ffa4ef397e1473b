/*
 * Implements the skinned dialog around one array of ButtonData, one entry per caption button.
 * Construction, look changes and resizes refill the entries' pictures, active flags and rects, and
 * painting and hit-testing only read them. Mouse handling keeps the index of the pressed button
 * and a drag start, and runs a caption command only when the left button is released over the same
 * button that was pressed. Children placed by hand are moved below the band once, at the first
 * show.
 */
#include "CBaseDialog.h"

#include "CColorButton.h"
#include "CLookManager.h"
#include "DialogSkinPainter.h"

#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QWindow>

// The steps run in this order because laying out the buttons reads the active flags and picture
// sizes that loadCaptionPictures fills in.
CBaseDialog::CBaseDialog(QWidget* parent, quint32 style)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), style_(style), colours_(CLookManager::Instance().Colours())
{
    // A dialog is always made a window; an embedded one is turned back.
    if (style & WindowStyle::Child)
        setWindowFlags(Qt::Widget);
    setMouseTracking(true);
    if (HasCaption())
        setContentsMargins(0, CaptionHeight, 0, 0);
    loadCaptionPictures();
    layoutCaptionButtons();
    // After this connection every look change reaches ApplyLook, so the dialog never keeps a stale
    // look.
    connect(&CLookManager::Instance(), &CLookManager::LookChanged, this, &CBaseDialog::ApplyLook);
}

// Skins are children of their buttons, so one may already be gone with its button; its QPointer is
// then null and deleting null does nothing. A skin that is still alive is deleted here, and its
// destructor detaches it from a button that outlives the dialog.
CBaseDialog::~CBaseDialog()
{
    for (const QPointer<CColorButton>& skin : skinned_)
        delete skin.data();
}

void CBaseDialog::SkinButton(QPushButton* button)
{
    if (!button)
        return;
    // Skinning the same button twice is ignored, so one button never gets two filters painting
    // over each other.
    for (const QPointer<CColorButton>& skin : skinned_) {
        if (skin && skin->Button() == button)
            return;
    }
    skinned_.append(new CColorButton(button));
}

QList<CColorButton*> CBaseDialog::SkinnedButtons() const
{
    QList<CColorButton*> buttons;
    for (const QPointer<CColorButton>& skin : skinned_) {
        if (skin)
            buttons.append(skin);
    }
    return buttons;
}

void CBaseDialog::ApplyLook()
{
    // The pictures may change size with the look, so they are reloaded before the buttons are laid
    // out again.
    colours_ = CLookManager::Instance().Colours();
    loadCaptionPictures();
    layoutCaptionButtons();
    for (CColorButton* skin : SkinnedButtons())
        skin->ApplyColours(colours_);
    update();
}

void CBaseDialog::ToggleBlink()
{
    blink_ = !blink_;
    // Only the caption band is repainted, since the blink affects nothing below it.
    update(0, 0, width(), CaptionHeight);
}

QImage CBaseDialog::CaptionButtonPicture(CaptionButton button) const
{
    const ButtonData& data = buttons_[int(button)];
    if (button == CaptionButton::Maximise && isMaximized())
        return data.restorePicture;
    return data.picture;
}

CaptionHit CBaseDialog::HitTest(QPoint clientPoint) const
{
    std::array<QRect, CaptionButtonCount> rects;
    // Inactive buttons get an empty rect, so a click can never land on a button that is not drawn.
    for (int i = 0; i < CaptionButtonCount; ++i)
        rects[i] = buttons_[i].active ? buttons_[i].rect : QRect();
    return HitTestCaption(clientPoint, HasCaption(), rects);
}

void CBaseDialog::loadCaptionPictures()
{
    const int look = CLookManager::Instance().CurrentLook();
    for (int i = 0; i < CaptionButtonCount; ++i) {
        const auto button = CaptionButton(i);
        ButtonData& data = buttons_[i];
        // A button is active only if the dialog has a caption and its style allows that button.
        data.active = HasCaption() && CaptionButtonAllowed(button, style_);
        data.picture = LoadCaptionPicture(CaptionPictureName(button), look);
        if (button == CaptionButton::Maximise)
            data.restorePicture = LoadCaptionPicture(CaptionPictureName(button, true), look);
    }
}

void CBaseDialog::layoutCaptionButtons()
{
    std::array<bool, CaptionButtonCount> active;
    std::array<QSize, CaptionButtonCount> sizes;
    for (int i = 0; i < CaptionButtonCount; ++i) {
        active[i] = buttons_[i].active;
        sizes[i] = buttons_[i].picture.size();
    }
    // The frame the design drew around the client area is drawn inside this
    // window, so the buttons end where it begins instead of under it.
    const auto rects = LayoutCaptionButtons(width() - VisualStyle::FrameWidth, active, sizes);
    for (int i = 0; i < CaptionButtonCount; ++i)
        buttons_[i].rect = rects[i];
}

void CBaseDialog::moveHandPlacedChildren()
{
    // Children in a layout already sit below the band through the contents
    // margin; those placed by hand move down, and the dialog grows with them.
    if (!HasCaption() || layout())
        return;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow())
            child->move(child->pos() + QPoint(0, CaptionHeight));
    }
    // A dialog of fixed size would refuse the plain resize and cut its bottom row.
    if (minimumHeight() == maximumHeight())
        setFixedHeight(height() + CaptionHeight);
    else
        resize(width(), height() + CaptionHeight);
}

void CBaseDialog::showEvent(QShowEvent* event)
{
    // The flag makes the move happen on the first show only; without it each hide and show would
    // push hand-placed children down another band height.
    if (!initialised_) {
        initialised_ = true;
        moveHandPlacedChildren();
    }
    QDialog::showEvent(event);
}

void CBaseDialog::paintEvent(QPaintEvent*)
{
    DialogSkinScene scene;
    scene.size = size();
    scene.hasCaption = HasCaption();
    scene.blink = blink_;
    scene.colours = colours_;
    // Only an icon of the dialog's own: Qt would answer the application's.
    scene.icon = testAttribute(Qt::WA_SetWindowIcon) ? windowIcon() : QIcon();
    scene.title = windowTitle();
    scene.font = font();
    for (int i = 0; i < CaptionButtonCount; ++i) {
        const ButtonData& data = buttons_[i];
        // The picture comes from CaptionButtonPicture, so a maximised dialog shows the restore
        // picture.
        scene.buttons[i] = {data.active, data.rect, CaptionButtonPicture(CaptionButton(i)), data.state};
    }
    QPainter painter(this);
    PaintDialogSkin(painter, scene);
}

void CBaseDialog::resizeEvent(QResizeEvent* event)
{
    layoutCaptionButtons();
    QDialog::resizeEvent(event);
}

void CBaseDialog::changeEvent(QEvent* event)
{
    // A state change swaps the maximise and restore pictures, and the title and icon are drawn in
    // the band, so these three changes repaint the band.
    if (event->type() == QEvent::WindowStateChange || event->type() == QEvent::WindowTitleChange ||
        event->type() == QEvent::WindowIconChange)
        update(0, 0, width(), CaptionHeight);
    QDialog::changeEvent(event);
}

void CBaseDialog::setButtonState(CaptionButton button, CaptionButtonState state)
{
    ButtonData& data = buttons_[int(button)];
    // Returning early when nothing changes avoids a repaint, because mouseMoveEvent sets the state
    // of every button on every move.
    if (data.state == state)
        return;
    data.state = state;
    update(data.rect);
}

void CBaseDialog::resetButtonStates()
{
    for (int i = 0; i < CaptionButtonCount; ++i)
        setButtonState(CaptionButton(i), CaptionButtonState::Normal);
}

void CBaseDialog::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QDialog::mousePressEvent(event);
    // A press on a button only records it and shows it pressed; the command waits for the release.
    const CaptionHit hit = HitTest(event->position().toPoint());
    if (hit.area == CaptionHit::Area::Button) {
        pressedButton_ = int(hit.button);
        setButtonState(hit.button, CaptionButtonState::Pressed);
        return;
    }
    if (hit.area == CaptionHit::Area::Caption && !isMaximized()) {
        // The window manager moves the window when it can; otherwise (no
        // window manager, offscreen) the dialog follows the mouse itself.
        if (windowHandle() && windowHandle()->startSystemMove())
            return;
        // Manual dragging: dragStartPos_ plus the mouse's global displacement gives the new
        // position.
        dragging_ = true;
        dragStartGlobal_ = event->globalPosition().toPoint();
        dragStartPos_ = pos();
        return;
    }
    QDialog::mousePressEvent(event);
}

void CBaseDialog::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging_) {
        // For example, a start at (100, 50) with the mouse moved from (300, 60) to (320, 70) moves
        // the dialog to (120, 60).
        move(dragStartPos_ + event->globalPosition().toPoint() - dragStartGlobal_);
        return;
    }
    const CaptionHit hit = HitTest(event->position().toPoint());
    // While a button is held, only that button changes, shown pressed when the mouse is over it
    // and normal when it is not; with no button held, every button follows the mouse between hover
    // and normal.
    for (int i = 0; i < CaptionButtonCount; ++i) {
        const bool over = hit.area == CaptionHit::Area::Button && int(hit.button) == i;
        if (pressedButton_ == i)
            setButtonState(CaptionButton(i), over ? CaptionButtonState::Pressed : CaptionButtonState::Normal);
        else if (pressedButton_ < 0)
            setButtonState(CaptionButton(i), over ? CaptionButtonState::Hover : CaptionButtonState::Normal);
    }
    QDialog::mouseMoveEvent(event);
}

void CBaseDialog::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return QDialog::mouseReleaseEvent(event);
    dragging_ = false;
    // The pressed index is cleared and the states reset before the hit test, so no button stays
    // drawn as pressed whatever the release hits; any left release also ends a drag.
    const int pressed = std::exchange(pressedButton_, -1);
    resetButtonStates();
    const CaptionHit hit = HitTest(event->position().toPoint());
    // Pressing close and releasing over minimise runs nothing, just as releasing outside every
    // button does.
    if (pressed >= 0 && hit.area == CaptionHit::Area::Button && int(hit.button) == pressed) {
        runCaptionButton(hit.button);
        return;
    }
    QDialog::mouseReleaseEvent(event);
}

void CBaseDialog::mouseDoubleClickEvent(QMouseEvent* event)
{
    // As a system caption does: a double click on the band maximises or
    // restores a window that may be maximised.
    const CaptionHit hit = HitTest(event->position().toPoint());
    // The double click only toggles when the maximise button is active, so a fixed dialog cannot
    // be maximised by its band.
    if (event->button() == Qt::LeftButton && hit.area == CaptionHit::Area::Caption &&
        IsCaptionButtonActive(CaptionButton::Maximise)) {
        toggleMaximised();
        return;
    }
    QDialog::mouseDoubleClickEvent(event);
}

void CBaseDialog::toggleMaximised()
{
    if (isMaximized())
        showNormal();
    else
        showMaximized();
}

void CBaseDialog::leaveEvent(QEvent* event)
{
    // While a button is held, leaving keeps its state, so the release can still complete the
    // click.
    if (pressedButton_ < 0)
        resetButtonStates();
    QDialog::leaveEvent(event);
}

void CBaseDialog::runCaptionButton(CaptionButton button)
{
    // Close goes through close(), so the dialog's usual close handling runs.
    switch (button) {
    case CaptionButton::Minimise:
        showMinimized();
        break;
    case CaptionButton::Maximise:
        toggleMaximised();
        break;
    case CaptionButton::Close:
        close();
        break;
    }
}
