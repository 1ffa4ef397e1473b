#pragma once
// The skin of a push button: attached to a live QPushButton, it paints the
// button itself (face by state in the look's colours, a 1-pixel border, the
// text centred on one line) and follows the mouse: entering makes it hover,
// pressing makes it pressed, releasing returns to hover, leaving to normal; a
// disabled button is always painted disabled. The button keeps its signals
// and its owner; the skin lives as the button's child and follows the current
// look. User-interface thread only.

#include "VisualStyle.h"

#include <QObject>
#include <QPointer>

class QPushButton;

class CColorButton : public QObject
{
    Q_OBJECT
public:
    enum class State { Normal, Hover, Pressed, Disabled };

    explicit CColorButton(QPushButton* button);
    ~CColorButton() override;

    QPushButton* Button() const { return button_; }
    // Disabled whenever the button is, else the state the mouse left.
    State PaintedState() const;
    QColor FaceColour() const;
    QColor TextColour() const;

    void ApplyColours(const VisualStyle::LookColours& colours);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setState(State state);
    void paint();

    QPointer<QPushButton> button_;
    VisualStyle::LookColours colours_;
    State state_ = State::Normal;
};
