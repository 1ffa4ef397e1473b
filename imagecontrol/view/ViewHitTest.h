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

#include "ColumnPlace.h"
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


LUMETRAIMAGE_API ViewHit HitTestView(CTrackImageDrawObject& control, QPoint point);
