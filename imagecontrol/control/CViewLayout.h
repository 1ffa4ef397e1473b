#pragma once
// Where the visible channels stand in the client area and how far the view is
// scrolled sideways: the columns placed side by side and aligned, and the
// horizontal bar's range and position kept in step with the view, and which
// frame stands under a point of the client area.
// User-interface thread only.

#include "LumetraImageApi.h"
#include "ScrollInfo.h"

#include <QPoint>

#include <vector>

class CTrack;
class CTrackImageDrawObject;

class LUMETRAIMAGE_API CViewLayout
{
public:
    explicit CViewLayout(CTrackImageDrawObject& control);
    CViewLayout(const CViewLayout&) = delete;
    CViewLayout& operator=(const CViewLayout&) = delete;

    // Channel ids descending, or ascending when left and right are exchanged;
    // channels of the same id keep their order.
    static void SortColumns(std::vector<CTrack*>& tracks, bool ascending);
    // Places the visible columns, sets the horizontal bar, clears the
    // tooltips and repaints; nothing without visible channels.
    void Layout();

    // The view's horizontal scroll in pixels (HorzScroll).
    int GetHorzScroll() const;
    // Takes a position the bar holds already, or 0 for a view set back.
    void SetHorzScroll(int position);
    // The bar's page as Layout last set it.
    int GetHorzPage() const;
    // True when there is a bar and the columns are wider than the client.
    bool CanScrollAcross() const;
    // Sets the horizontal bar (which has to exist) and takes its position.
    void MoveHorizontalBar(int position);

    // The first visible channel (display order) with a frame row under the
    // pointer: its track, frame number and point in frame pixels; no track
    // when the pointer is on no frame.
    struct FrameHit
    {
        CTrack* track = nullptr;
        int frameNo = 0;
        QPoint framePoint;
    };
    FrameHit FrameAt(QPoint pointer) const;

private:
    void SetHorizontalRange(int blockWidth);

    CTrackImageDrawObject& Control;
    int HorzScroll = 0;
    // The horizontal bar as Layout last set it (its page tells what scrolls).
    ScrollInfo HorzScrollInfo;
};
