#pragma once
// What lies under a point of the control's client area: a channel header, a
// defect's edge or inside, a frame, or nothing. Visible channels are tried in
// display order and the first with something under the point wins; within a
// channel defects come before frames, rows from the one above the view down,
// defects in list order. Defects of hidden types are hit all the same.
//
// User-interface thread (it reads the control's view state and the tracks'
// defects); no locks, no reading: frame numbers come from the tracks' windows
// (row k shows frame CurrentFrame + k). Cost: a pass over the defects of the
// channel under the point.

#include "LumetraImageApi.h"
#include "OverlayGeometry.h"

#include <QPoint>
#include <QRect>

class CTrack;
class CTrackImageDrawObject;

struct ViewHit
{
    int kind = HitNothing;
    CTrack* track = nullptr;
    int faultId = 0;            // a defect kind's defect
    int frameNo = 0;            // the frame of the row hit (a defect's: the frame it starts in)
    QRect rect;                 // header or defect area on screen
};

// Where a channel's column and rows fall on screen this moment.
struct ColumnPlace
{
    int x = 0;              // left edge, after horizontal scrolling
    int top = 0;            // the track's Y
    double zoom = 0;
    double scale = 1;       // the channel's horizontal scale
    int firstRowY = 0;      // top of row 0, moved up by the current offset
    int rowHeight = 0;      // int(zoom × FrameHeight)
    int rows = 0;           // F, or F + 1 while a frame is partly scrolled out

    // A screen point in channel coordinates (frame pixels, window rows).
    QPoint ChannelPoint(QPoint screen) const;
    // The screen point of channel coordinates.
    QPoint ScreenPoint(QPoint channel) const;
};
LUMETRAIMAGE_API ColumnPlace PlaceOfColumn(CTrackImageDrawObject& control, CTrack& track);

LUMETRAIMAGE_API ViewHit HitTestView(CTrackImageDrawObject& control, QPoint point);
