#pragma once
// One drag of the defect overlay with a mouse button held: moving or resizing
// a defect, drawing a new box, measuring. The pointer counts as dragging once
// it has left the dead zone around the press point; from then on every move
// goes to the owner. The release of the button completes the drag; Esc, the
// loss of the mouse grab or a Stop abandons it. Other keys, the other buttons
// and the wheel are used up and do nothing while the drag runs, so the view
// under the drag stays where it was.
// User-interface thread only; every step is the owner's hook.

#include "CCaptureLoop.h"

#include <QPoint>

class LUMETRAIMAGE_API CPointerDrag : public CCaptureLoop
{
public:
    struct Hooks
    {
        std::function<void(QPoint pointer)> moved;                    // viewport coordinates
        std::function<void(QPoint pointer, QPoint global)> completed; // after the grabs were given back
        std::function<void()> abandoned;
    };

    // False, and nothing starts, without a viewport. `dragCursor` shows once
    // the pointer leaves the dead zone; `cursor` from the start.
    bool Start(QWidget* viewport, Qt::MouseButton button, QPoint press, Hooks hooks,
               const std::optional<QCursor>& cursor = std::nullopt,
               const std::optional<QCursor>& dragCursor = std::nullopt);
    // True once the pointer has left the dead zone (it stays true).
    bool HasDragged() const;

    bool OnMouseEvent(const QMouseEvent& event) override;
    bool OnKeyEvent(const QKeyEvent& event) override;
    bool OnWheel() override;

protected:
    void Ended() override;

private:
    Qt::MouseButton button_ = Qt::NoButton;
    QPoint press_;
    bool dragged_ = false;
    bool completing_ = false;
    std::optional<QCursor> dragCursor_;
    Hooks hooks_;
};
