/*
 * Maps between screen points and a channel's coordinates using a snapshot of its column's
 * placement. PlaceOfColumn reads the control's scroll, zoom, track scale and offset into a
 * ColumnPlace, whose methods then convert points and mirror boxes without asking the control
 * again.
 */
#include "ColumnPlace.h"

#include "CTrack.h"
#include "CTrackImageDrawObject.h"
#include "FrameGeometry.h"

#include <cmath>

QPoint ColumnPlace::ChannelPoint(QPoint screen) const
{
    return FramePointAt(screen, QPoint(x, top), zoom, scale);
}

QPoint ColumnPlace::ScreenPoint(QPoint channel) const
{
    // In doubles first: a damaged scale must not overflow the sum.
    return QPoint(TruncateToInt(x + std::trunc(zoom * scale * channel.x())),
                  TruncateToInt(top + std::trunc(zoom * channel.y())));
}

FaultBox ColumnPlace::ShownBox(const FaultBox& box) const
{
    return flipped ? MirroredBox(box, frameWidth) : box;
}

_FAULT_ ColumnPlace::ShownFault(const _FAULT_& fault) const
{
    _FAULT_ shown = fault;
    // Only FaultX changes: mirroring keeps y, width and height.
    shown.FaultX = ShownBox(FaultBox{fault.FaultX, fault.FaultY, fault.FaultCx, fault.FaultCy}).x;
    return shown;
}

ColumnPlace PlaceOfColumn(CTrackImageDrawObject& control, CTrack& track)
{
    ColumnPlace place;
    // Horizontal scrolling moves the column left; its top is the track's own Y.
    place.x = track.GetX() - control.GetHorzScrollPosition();
    place.top = track.GetY();
    place.zoom = control.GetZoom();
    place.scale = control.GetTrackScale(track.GetTrackId());
    const int offset = control.GetCurrentOffset();
    place.firstRowY = RowTop(place.top, place.zoom, offset, 0, track.GetFrameHeight());
    place.rowHeight = TruncateToInt(place.zoom * track.GetFrameHeight());
    place.rows = VisibleRowCount(control.GetFramesPerScreen(), offset);
    place.frameWidth = track.GetFrameWidth();
    place.flipped = track.GetFlipped() != 0;
    return place;
}
