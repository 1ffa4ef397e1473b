#pragma once
// Where a channel's column and rows fall in the control's client area at this
// moment, as drawing and pointing both see it, and the mapping between screen
// points and channel coordinates (frame pixels across, window rows down from
// the column's top). User-interface thread (reads the control's view state);
// cheap.

#include "ControlRecords.h"
#include "LumetraImageApi.h"
#include "OverlayGeometry.h"

#include <QPoint>

class CTrack;
class CTrackImageDrawObject;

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
    int frameWidth = 0;
    bool flipped = false;   // the channel's frames are shown mirrored

    // A screen point in channel coordinates (frame pixels, window rows).
    QPoint ChannelPoint(QPoint screen) const;
    // The screen point of channel coordinates.
    QPoint ScreenPoint(QPoint channel) const;
    // Defects are stored as on the unflipped frame and shown mirrored with a
    // flipped picture. The mirror is its own inverse, so the same call turns
    // a box drawn or moved on screen back into the stored one.
    FaultBox ShownBox(const FaultBox& box) const;
    _FAULT_ ShownFault(const _FAULT_& fault) const;
};
LUMETRAIMAGE_API ColumnPlace PlaceOfColumn(CTrackImageDrawObject& control, CTrack& track);
