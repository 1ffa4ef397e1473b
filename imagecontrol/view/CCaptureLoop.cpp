/*
 * Runs one capture at a time for a viewport. Begin ends any previous run, grabs mouse and
 * keyboard, may swap the pointer, and starts a precise timer whose steps receive the elapsed
 * seconds. Finish is the one way out, reached from Stop, the destructor, a lost mouse grab or a
 * change of active window; it undoes the grabs and the pointer before the optional Ended and end
 * hook.
 */
#include "CCaptureLoop.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

CCaptureLoop::CCaptureLoop()
{
    timer_.setInterval(StepMilliseconds);
    // A precise timer keeps steps near the set interval.
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { OnTimer(); });
}

CCaptureLoop::~CCaptureLoop()
{
    // Without the end hook and without Ended: a virtual call from the base destructor would not
    // reach the derived loop, which is already destroyed.
    Finish(false);
}

bool CCaptureLoop::IsRunning() const
{
    return running_;
}

void CCaptureLoop::Stop()
{
    Finish(true);
}

void CCaptureLoop::SetEndHook(std::function<void()> hook)
{
    endHook_ = std::move(hook);
}

bool CCaptureLoop::OnMouseEvent(const QMouseEvent&)
{
    return false;
}

bool CCaptureLoop::OnKeyEvent(const QKeyEvent&)
{
    return false;
}

bool CCaptureLoop::OnWheel()
{
    return false;
}

bool CCaptureLoop::Begin(QWidget* viewport, const std::optional<QCursor>& cursor)
{
    // A loop already running ends first, with its end hook.
    Finish(true);
    if (!viewport)
        return false;
    viewport_ = viewport;
    running_ = true;
    cursorChanged_ = false;
    if (cursor)
        ShowCursor(*cursor);
    viewport->grabMouse();
    viewport->grabKeyboard();
    // The activation may change without a key or button reaching the
    // program (another application takes over); the loop must not outlive it.
    focusWatch_ = QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, &timer_,
                                   [this] { OnFocusWindowChanged(); });
    // The clock starts here so the first Step gets the seconds since Begin.
    clock_.start();
    timer_.start();
    return true;
}

void CCaptureLoop::Step(double)
{
}

void CCaptureLoop::Ended()
{
}

void CCaptureLoop::ShowCursor(const QCursor& cursor)
{
    QWidget* viewport = viewport_.data();
    if (!running_ || !viewport)
        return;
    if (!cursorChanged_) {
        // The viewport's own pointer is noted only at the first change of a run, so later shapes
        // still restore the original; WA_SetCursor tells whether it had one set or inherited it.
        hadOwnCursor_ = viewport->testAttribute(Qt::WA_SetCursor);
        previousCursor_ = viewport->cursor();
        cursorChanged_ = true;
    }
    viewport->setCursor(cursor);
}

void CCaptureLoop::OnTimer()
{
    if (!running_)
        return;
    // Another widget took the mouse grab, or the viewport was destroyed and the QPointer turned
    // null.
    if (!viewport_ || QWidget::mouseGrabber() != viewport_) {
        Stop();
        return;
    }
    const double seconds = static_cast<double>(clock_.nsecsElapsed()) / 1e9;
    // Restarted right after reading, so each step measures only its own interval.
    clock_.restart();
    Step(seconds);
}

void CCaptureLoop::OnFocusWindowChanged()
{
    const QWidget* viewport = viewport_.data();
    // A null focus window, as when another application is active, ends the loop too.
    if (!viewport || QGuiApplication::focusWindow() != viewport->window()->windowHandle())
        Stop();
}

void CCaptureLoop::Finish(bool callEndHook)
{
    if (!running_)
        return;
    // Cleared first, so a Stop from Ended or the hook, or any second call, returns at once.
    running_ = false;
    timer_.stop();
    QObject::disconnect(focusWatch_);
    if (QWidget* viewport = viewport_.data()) {
        if (QWidget::mouseGrabber() == viewport)
            viewport->releaseMouse();
        if (QWidget::keyboardGrabber() == viewport)
            viewport->releaseKeyboard();
        if (cursorChanged_) {
            // A pointer the viewport had set itself is put back; otherwise unsetting returns it to
            // the inherited one.
            if (hadOwnCursor_)
                viewport->setCursor(previousCursor_);
            else
                viewport->unsetCursor();
        }
    }
    viewport_.clear();
    if (!callEndHook)
        return;
    Ended();
    if (endHook_)
        endHook_();
}
