/*
 * Finds what lies under a client point by walking the visible channels that have a reader, each
 * placed by PlaceOfColumn. Within a channel it tests the header strip above the column, then the
 * defects row by row, then the frame rows. The first hit is returned with its track and, for a
 * defect, its id, starting frame and held screen area.
 */
#include "ViewHitTest.h"

#include "CTrack.h"
#include "CTrackImageDrawObject.h"
#include "FrameGeometry.h"

namespace {

constexpr int HeaderWidth = 30;
constexpr int HeaderHeight = 20;

// A defect's area on screen, from the row its frame starts in.
ScreenArea ScreenAreaOf(const _FAULT_& fault, const ColumnPlace& place, int rowY)
{
    // Across, zoom is multiplied by the column's scale; down, only zoom applies.
    const double across = place.zoom * place.scale;
    return ScreenArea{static_cast<long long>(place.x) + TruncateToInt(fault.FaultX * across),
                      static_cast<long long>(rowY) + TruncateToInt(fault.FaultY * place.zoom),
                      TruncateToInt(fault.FaultCx * across), TruncateToInt(fault.FaultCy * place.zoom)};
}

ViewHit DefectUnder(CTrack& track, const ColumnPlace& place, int framesPerScreen, QPoint point)
{
    // The rows just above and below the view are also scanned, so a defect starting in a frame
    // outside the visible rows is still found.
    for (int row = -1; row <= framesPerScreen; ++row) {
        const int rowY = place.firstRowY + row * place.rowHeight;
        const int frameNo = track.GetCurrentFrame() + row;
        for (const _FAULT_& fault : track.GetFaults()) {
            if (fault.FaultImage != frameNo)
                continue;
            const ScreenArea area = ScreenAreaOf(place.ShownFault(fault), place, rowY);
            // A nonzero kind returns at once, so earlier rows, and earlier defects in a row, win
            // where boxes overlap.
            if (const int kind = DefectHitKind(area, point))
                return ViewHit{kind, &track, fault.FaultID, frameNo, area.Held()};
        }
    }
    return {};
}

ViewHit FrameUnder(CTrack& track, const ColumnPlace& place, QPoint point)
{
    const double right = place.x + place.zoom * place.scale * track.GetFrameWidth();
    const double height = place.zoom * track.GetFrameHeight();
    // The left edge is inclusive and the right edge exclusive.
    if (point.x() < place.x || point.x() >= right)
        return {};
    // Only the laid-out rows are tried here; a point in any gap between a row's image height and
    // the row spacing hits nothing.
    for (int row = 0; row < place.rows; ++row) {
        const int rowY = place.firstRowY + row * place.rowHeight;
        if (point.y() >= rowY && point.y() < rowY + height)
            return ViewHit{HitFrame, &track, 0, track.GetCurrentFrame() + row, {}};
    }
    return {};
}

ViewHit HitChannel(CTrackImageDrawObject& control, CTrack& track, QPoint point)
{
    const ColumnPlace place = PlaceOfColumn(control, track);
    // A 30 × 20 strip directly above the column's top, starting at its left.
    const QRect header(place.x, place.top - HeaderHeight, HeaderWidth, HeaderHeight);
    if (header.contains(point))
        return ViewHit{HitHeader, &track, 0, 0, header};
    if (ViewHit hit = DefectUnder(track, place, control.GetFramesPerScreen(), point); hit.kind != HitNothing)
        return hit;
    return FrameUnder(track, place, point);
}

} // namespace

ViewHit HitTestView(CTrackImageDrawObject& control, QPoint point)
{
    // Without a reference track nothing is hit.
    if (!control.GetReferenceTrack())
        return {};
    for (CTrack* track : control.GetVisibleTracks()) {
        // A channel without a reader draws nothing to point at.
        if (!track->HasReader())
            continue;
        if (ViewHit hit = HitChannel(control, *track, point); hit.kind != HitNothing)
            return hit;
    }
    return {};
}
