#pragma once
// The skinned dialog every dialog of the program derives from: a frameless
// window that draws its own 28-pixel caption band in the colours of the
// current look, with minimise, maximise/restore and close buttons from
// resource/DIALOG as its style allows, a 2-pixel frame, and dragging by the
// band. Children sit below the band: layouts through the top contents margin,
// children placed by hand are moved down at the first show. Push buttons
// handed to SkinButton are painted by a CColorButton. The dialog follows every
// look change at once. User-interface thread only.

#include "CaptionButtons.h"
#include "VisualStyle.h"

#include <QDialog>
#include <QImage>
#include <QList>
#include <QPointer>
#include <array>
#include <utility>

class CColorButton;
class QPushButton;

class CBaseDialog : public QDialog
{
    Q_OBJECT
public:
    // style: the WindowStyle bits the dialog was designed with; with Child
    // the dialog is a plain child widget of its parent, not a window.
    explicit CBaseDialog(QWidget* parent = nullptr, quint32 style = WindowStyle::Dialog);
    ~CBaseDialog() override;

    // Paints the push button with the skin; a null button is ignored.
    void SkinButton(QPushButton* button);
    // Takes the colours and caption pictures of the current look again,
    // re-colours the skinned buttons and repaints.
    void ApplyLook();
    // The design flashed the band on the system timer message; nothing on
    // this platform sends it, so callers that want the flash call this.
    void ToggleBlink();

    quint32 Style() const { return style_; }
    bool HasCaption() const { return style_ & WindowStyle::Caption; }
    bool BlinkFlag() const { return blink_; }
    const VisualStyle::LookColours& Colours() const { return colours_; }
    QList<CColorButton*> SkinnedButtons() const;

    bool IsCaptionButtonActive(CaptionButton button) const { return buttons_[int(button)].active; }
    QRect CaptionButtonRect(CaptionButton button) const { return buttons_[int(button)].rect; }
    CaptionButtonState CaptionButtonStateOf(CaptionButton button) const { return buttons_[int(button)].state; }
    // The picture shown now (the restore picture while maximised).
    QImage CaptionButtonPicture(CaptionButton button) const;
    CaptionHit HitTest(QPoint clientPoint) const;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct ButtonData
    {
        bool active = false;
        QRect rect;
        QImage picture;
        QImage restorePicture;   // maximise button only
        CaptionButtonState state = CaptionButtonState::Normal;
    };

    void loadCaptionPictures();
    void layoutCaptionButtons();
    void moveHandPlacedChildren();
    void setButtonState(CaptionButton button, CaptionButtonState state);
    void resetButtonStates();
    void runCaptionButton(CaptionButton button);
    void toggleMaximised();

    quint32 style_;
    VisualStyle::LookColours colours_;
    bool blink_ = true;
    bool initialised_ = false;
    std::array<ButtonData, CaptionButtonCount> buttons_;
    QList<QPointer<CColorButton>> skinned_;
    int pressedButton_ = -1;
    bool dragging_ = false;
    QPoint dragStartGlobal_;
    QPoint dragStartPos_;
};
