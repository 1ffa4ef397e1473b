#include "CPointerDrag.h"

#include "OverlayGeometry.h"

#include <QKeyEvent>
#include <QMouseEvent>

bool CPointerDrag::Start(QWidget* viewport, Qt::MouseButton button, QPoint press, Hooks hooks,
                         const std::optional<QCursor>& cursor, const std::optional<QCursor>& dragCursor)
{
    if (!Begin(viewport, cursor))
        return false;
    button_ = button;
    press_ = press;
    dragged_ = false;
    completing_ = false;
    dragCursor_ = dragCursor;
    hooks_ = std::move(hooks);
    return true;
}

bool CPointerDrag::HasDragged() const
{
    return dragged_;
}

bool CPointerDrag::OnMouseEvent(const QMouseEvent& event)
{
    const QPoint pointer = event.position().toPoint();
    switch (event.type()) {
    case QEvent::MouseMove:
        if (!dragged_ && HasLeftDeadZone(press_, pointer)) {
            dragged_ = true;
            if (dragCursor_)
                ShowCursor(*dragCursor_);
        }
        if (dragged_ && hooks_.moved)
            hooks_.moved(pointer);
        return true;
    case QEvent::MouseButtonRelease:
        if (event.button() == button_) {
            // The hooks may open a menu or start another drag: this one is
            // over first.
            const Hooks hooks = hooks_;
            completing_ = true;
            Stop();
            completing_ = false;
            if (hooks.completed)
                hooks.completed(pointer, event.globalPosition().toPoint());
        }
        return true;
    case QEvent::MouseButtonDblClick:
        // The second press of a double-click starts a drag of its own; the
        // double-click itself is the control's to act on.
        return false;
    default:
        return true;
    }
}

bool CPointerDrag::OnKeyEvent(const QKeyEvent& event)
{
    if (event.type() == QEvent::KeyPress && event.key() == Qt::Key_Escape)
        Stop();
    return true;
}

bool CPointerDrag::OnWheel()
{
    return true;
}

void CPointerDrag::Ended()
{
    if (!completing_ && hooks_.abandoned)
        hooks_.abandoned();
}
