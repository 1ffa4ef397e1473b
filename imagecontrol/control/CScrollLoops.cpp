/*
 * Owns the automatic pager, the smooth scroller and the drag scroller, and starts each with
 * callbacks bound to the control's navigator or layout. All also reaches the overlay's pointer
 * drag. Each Start method returns quietly when something it needs is missing. Otherwise it ends
 * whatever loop is running and clears the tool tips before starting its own. Vertical positions
 * come from the image and offset captured at start plus the total distance travelled.
 */
#include "CScrollLoops.h"

#include "CAutoPager.h"
#include "CDragScroller.h"
#include "CFaultOverlay.h"
#include "CSmoothScroller.h"
#include "CTrack.h"
#include "CTrackImageDrawObject.h"
#include "CViewLayout.h"
#include "CViewNavigator.h"
#include "FrameGeometry.h"
#include "ScrollSpeeds.h"

#include <QGuiApplication>
#include <QScrollBar>
#include <QWidget>

CScrollLoops::CScrollLoops(CTrackImageDrawObject& control)
    : Control(control)
    , AutoPager(std::make_unique<CAutoPager>(
          [&control] { control.GoToImage(control.GetCurrentImage() + control.GetFramesPerScreen(), 1); }))
    , SmoothScroller(std::make_unique<CSmoothScroller>())
    , DragScroller(std::make_unique<CDragScroller>())
{
}

CScrollLoops::~CScrollLoops() = default;

void CScrollLoops::SetAutoPageCursor(const QCursor& cursor)
{
    AutoPageCursor = cursor;
}

void CScrollLoops::StartAutoPaging()
{
    QWidget* viewport = Control.GetViewport();
    if (!viewport)
        return;
    EndRunning();
    Control.ClearToolTips();
    AutoPager->Start(viewport, QCursor::pos(), Control.GetVScrollSpeed(), AutoPageCursor);
}

void CScrollLoops::StartVerticalScroll(int direction)
{
    QWidget* viewport = Control.GetViewport();
    CTrack* reference = Control.GetReferenceTrack();
    if (!viewport || !reference)
        return;
    EndRunning();
    Control.ClearToolTips();
    const int h = reference->GetFrameHeight();
    CViewNavigator& navigator = Control.GetNavigator();
    const int startImage = navigator.GetCurrentImage();
    const int startOffset = navigator.GetCurrentOffset();
    const int speed = Control.GetVScrollSpeed();
    // The rate is asked for on each step, so pressing or releasing Ctrl or Shift during the scroll
    // changes the speed at once.
    auto rate = [h, speed] {
        const Qt::KeyboardModifiers keys = QGuiApplication::queryKeyboardModifiers();
        return VerticalScrollRate(h, speed, keys.testFlag(Qt::ControlModifier), keys.testFlag(Qt::ShiftModifier));
    };
    // `travelled` is the total distance since the start, applied from the captured image and
    // offset, so truncating it never builds up a drift.
    auto advance = [&navigator, h, startImage, startOffset](double travelled) {
        navigator.ScrollTo(h, startImage, startOffset, TruncateToInt(travelled));
    };
    SmoothScroller->Start(viewport, direction, CSmoothScroller::OtherInput::PassOn, rate, advance);
}

void CScrollLoops::StartHorizontalScroll(int direction)
{
    QWidget* viewport = Control.GetViewport();
    CViewLayout& layout = Control.GetViewLayout();
    if (!viewport || !layout.CanScrollAcross())
        return;
    EndRunning();
    Control.ClearToolTips();
    const double pixelsPerSecond = HorizontalScrollRate(Control.GetHScrollSpeed());
    auto rate = [pixelsPerSecond] { return pixelsPerSecond; };
    // Whole pixels only reach the bar; the fraction waits for the next step,
    // so slow speeds still move at their constant pace.
    auto advance = [this, &layout, applied = 0](double travelled) mutable {
        // For example, travel of 0.6, 1.3 and 2.1 gives whole pixels 0, 1 and 2, so steps of 0, 1
        // and 1, and the first call moves nothing.
        const int whole = TruncateToInt(travelled);
        const int step = whole - applied;
        applied = whole;
        if (step == 0)
            return;
        layout.MoveHorizontalBar(layout.GetHorzScroll() + step);
        Control.Repaint();
    };
    SmoothScroller->Start(viewport, direction, CSmoothScroller::OtherInput::Drop, rate, advance);
}

void CScrollLoops::StartDragScroll(QPoint pressPoint)
{
    QWidget* viewport = Control.GetViewport();
    CTrack* reference = Control.GetReferenceTrack();
    if (!reference || !viewport)
        return;
    QWidget* grabber = QWidget::mouseGrabber();
    // Only a grab by another widget blocks the drag; a grab the viewport already holds does not.
    if (grabber && grabber != viewport)
        return;
    EndRunning();
    Control.ClearToolTips();
    CViewLayout& layout = Control.GetViewLayout();
    CViewNavigator& navigator = Control.GetNavigator();
    const bool canScrollAcross = layout.CanScrollAcross();
    const int h = reference->GetFrameHeight();
    const int startOffset = navigator.GetCurrentOffset();
    const int startImage = navigator.GetCurrentImage();
    const int startBar = Control.HorizontalBar()->value();
    DragScroller->Start(viewport, [=, this, &layout, &navigator](QPoint pointer) {
        // Screen pixels are divided by the zoom to give image rows: dragging up 40 px at zoom 0.4
        // scrolls 100 rows forward. The bar moves one for one against the pointer, so 30 px to the
        // right sets it 30 below where it started.
        navigator.ScrollTo(h, startImage, startOffset,
                           TruncateToInt((pressPoint.y() - pointer.y()) / Control.GetZoom()));
        if (canScrollAcross)
            layout.MoveHorizontalBar(pressPoint.x() + startBar - pointer.x());
    });
}

std::array<CCaptureLoop*, 4> CScrollLoops::All() const
{
    // Running checks the loops in this order and returns the first one that is running.
    return {AutoPager.get(), SmoothScroller.get(), DragScroller.get(), &Control.GetOverlay().PointerDrag()};
}

CCaptureLoop* CScrollLoops::Running() const
{
    for (CCaptureLoop* loop : All()) {
        if (loop->IsRunning())
            return loop;
    }
    return nullptr;
}

void CScrollLoops::EndRunning()
{
    if (CCaptureLoop* loop = Running())
        loop->Stop();
}
