#pragma once
// The control's capture loops and how each is started: automatic paging,
// smooth scrolling while an arrow key is held (vertical or horizontal) and
// scrolling by dragging, together with the defect overlay's own drag. At
// most one runs at a time: starting one ends the one running. User-interface
// thread only.

#include "LumetraImageApi.h"

#include <QCursor>
#include <QPoint>
#include <array>
#include <memory>

class CAutoPager;
class CCaptureLoop;
class CDragScroller;
class CSmoothScroller;
class CTrackImageDrawObject;

class LUMETRAIMAGE_API CScrollLoops
{
public:
    explicit CScrollLoops(CTrackImageDrawObject& control);
    // The control ends the running loop first, while the overlay still
    // exists.
    ~CScrollLoops();
    CScrollLoops(const CScrollLoops&) = delete;
    CScrollLoops& operator=(const CScrollLoops&) = delete;

    // Automatic paging's pointer: AutoScroll.png, else the vertical sizing
    // arrow.
    void SetAutoPageCursor(const QCursor& cursor);

    // Each needs the window; the scrolling ones a reference channel too, and
    // the horizontal one columns wider than the client.
    void StartAutoPaging();
    void StartVerticalScroll(int direction);
    void StartHorizontalScroll(int direction);
    // Not while the mouse is held by another widget.
    void StartDragScroll(QPoint pressPoint);

    // Every loop, the overlay's drag included.
    std::array<CCaptureLoop*, 4> All() const;
    CCaptureLoop* Running() const;
    void EndRunning();

private:
    CTrackImageDrawObject& Control;
    QCursor AutoPageCursor{Qt::SizeVerCursor};
    std::unique_ptr<CAutoPager> AutoPager;
    std::unique_ptr<CSmoothScroller> SmoothScroller;
    std::unique_ptr<CDragScroller> DragScroller;
};
