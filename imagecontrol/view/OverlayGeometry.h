#pragma once
// Free functions of the defect overlay's geometry: hit kinds of a defect box,
// drag boxes in channel coordinates, moving and resizing a box, carrying a
// box top into its frame, the fixed-size box and the measured distance.
// Pure and cheap; any thread; every input has a defined answer. Channel
// coordinates are frame pixels across and window rows down (rows of frames
// counted from the column's top, before zooming).

#include "LumetraImageApi.h"

#include <QPoint>
#include <QRect>

// What a point of the view is over. Edges are bands 3 pixels either side of
// a box's border; the inside starts 2 pixels within it.
enum HitKind : int
{
    HitNothing = 0,
    HitHeader = 1,
    HitFrame = 2,
    HitLeftEdge = 12,
    HitTopEdge = 13,
    HitRightEdge = 14,
    HitBottomEdge = 15,
    HitInside = 16,
};

inline bool IsDefectHit(int kind)
{
    return kind >= HitLeftEdge && kind <= HitInside;
}

// A press turns into a drag once the pointer has left this radius around it.
constexpr int DragDeadZone = 5;
LUMETRAIMAGE_API bool HasLeftDeadZone(QPoint press, QPoint pointer);

// A defect's area on screen. 64-bit, since a damaged record may place it
// far beyond what a QRect holds.
struct ScreenArea
{
    long long left = 0;
    long long top = 0;
    long long width = 0;
    long long height = 0;

    // The part of it that a QRect can hold (far beyond any screen).
    LUMETRAIMAGE_API QRect Held() const;
};

// The kind of `point` for a defect drawn in `area`: inside, then the top,
// bottom, left and right edge bands; HitNothing when it is none of them.
LUMETRAIMAGE_API int DefectHitKind(const ScreenArea& area, QPoint point);

// Frame size and frames per screen of a channel: what a drag is held within.
struct ChannelExtent
{
    int frameWidth = 0;
    int frameHeight = 0;
    int framesPerScreen = 0;
};

// The box dragged from `from` to `to` (channel coordinates) as corners
// QRect(QPoint(x1, y1), QPoint(x2, y2)), not normalised: x1 within the frame
// width, y1 within the frames on screen, y2 at most one frame from y1, and
// x2, y2 one further when they lie on or after x1, y1.
LUMETRAIMAGE_API QRect DragBox(QPoint from, QPoint to, const ChannelExtent& extent);
// Corners swapped so that left <= right and top <= bottom.
LUMETRAIMAGE_API QRect NormalisedBox(const QRect& corners);
// The box of the right double-click: (x1, y1) from `at` held like a drag's
// start, cx across and cy down, the right edge within the frame and the
// bottom at most one frame from y1. Corners form.
LUMETRAIMAGE_API QRect FixedSizeBox(QPoint at, int cx, int cy, const ChannelExtent& extent);

// A defect's box in frame pixels and rows.
struct FaultBox
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const FaultBox&, const FaultBox&) = default;
};

// The box mirrored left-right in a frame `frameWidth` pixels wide (held to
// the int range for a damaged record).
LUMETRAIMAGE_API FaultBox MirroredBox(const FaultBox& box, int frameWidth);

// The box `start` after dragging by (dx, dy) frame pixels and rows from a hit
// of `kind`: HitInside moves it, an edge moves that edge. A box keeps at least
// 3 pixels each way, at most one frame of height, and stays left of the
// frame's last column.
LUMETRAIMAGE_API FaultBox EditedBox(int kind, const FaultBox& start, int dx, int dy, int frameWidth, int frameHeight);

// A box top `y` rows below the top of frame `image`, moved into its frame:
// while y > frameHeight it belongs to the next frame, while y < 0 to the one
// before. So 0 <= y <= frameHeight afterwards (unchanged for a frame height
// below 1).
struct FramePlace
{
    int image = 0;
    int y = 0;
    friend bool operator==(const FramePlace&, const FramePlace&) = default;
};
LUMETRAIMAGE_API FramePlace CarryIntoFrame(int image, long long y, int frameHeight);

// Millimetres between the corners of `line` (channel coordinates), given the
// millimetres per pixel across and per row down.
LUMETRAIMAGE_API double MeasuredDistance(const QRect& line, double horzResolution, double vertResolution);
