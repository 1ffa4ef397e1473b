/*
 * Implements the overlay's pure geometry: classifying a point against a defect's screen area,
 * holding drag and fixed-size boxes within a channel's frames, editing a box by a drag delta, and
 * carrying a box top into the right frame. Sums and products are taken in long long and narrowed
 * through ClampTo or HeldInt, so far-off records and extreme pointer positions end up in the int
 * range rather than overflowing. DragBox and FixedSizeBox answer in corner form, which
 * NormalisedBox orders; EditedBox works on FaultBox in frame pixels.
 */
#include "OverlayGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Distance within which a point is on an edge: the band is 5 pixels wide.
constexpr int EdgeReach = 3;
// The inside starts this far within the border, leaving the edges to resize.
constexpr int InsideInset = 2;
// The smallest width or height a resize in EditedBox may leave.
constexpr int SmallestSide = 3;

// std::max keeps high at least as large as low, so an empty range clamps to low instead of
// breaking std::clamp's precondition: with no frames on screen lastRow is -1 and the value becomes
// 0.
int ClampTo(long long value, long long low, long long high)
{
    return static_cast<int>(std::clamp(value, low, std::max(low, high)));
}

// Saturates to the int range: a value of 3e9 becomes INT_MAX.
int HeldInt(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool Between(long long value, long long low, long long high)
{
    return value >= low && value <= high;
}

} // namespace

// Compares squared distances to avoid a square root: a move of (3, 4) is exactly 5 and stays
// inside, while (4, 4) gives 32 > 25 and leaves.
bool HasLeftDeadZone(QPoint press, QPoint pointer)
{
    const long long dx = pointer.x() - press.x();
    const long long dy = pointer.y() - press.y();
    return dx * dx + dy * dy > DragDeadZone * DragDeadZone;
}

// Edges are clamped to ±2^28 first, and width and height are taken from the clamped edges, so both
// fit an int. Example: left -2^40, width 2^41 gives left -2^28, right 2^28, width 2^29.
QRect ScreenArea::Held() const
{
    constexpr long long Farthest = 1LL << 28;
    const long long heldLeft = std::clamp(left, -Farthest, Farthest);
    const long long heldTop = std::clamp(top, -Farthest, Farthest);
    const long long heldRight = std::clamp(left + width, -Farthest, Farthest);
    const long long heldBottom = std::clamp(top + height, -Farthest, Farthest);
    return QRect(static_cast<int>(heldLeft), static_cast<int>(heldTop), static_cast<int>(heldRight - heldLeft),
                 static_cast<int>(heldBottom - heldTop));
}

// Bands are tried inside, top, bottom, left, right, so at corners the top or bottom band wins.
// Example: an area at (10, 10) sized 20×20 gives inside for (15, 15), top edge for (11, 11) and
// left edge for (8, 20). A box 4 pixels wide or less has no inside.
int DefectHitKind(const ScreenArea& area, QPoint point)
{
    const long long left = area.left;
    const long long top = area.top;
    const long long right = left + area.width;
    const long long bottom = top + area.height;
    const long long px = point.x();
    const long long py = point.y();
    if (px >= left + InsideInset && px < right - InsideInset && py >= top + InsideInset && py < bottom - InsideInset)
        return HitInside;
    if (Between(px, left, right) && std::llabs(py - top) < EdgeReach)
        return HitTopEdge;
    if (Between(px, left, right) && std::llabs(py - bottom) < EdgeReach)
        return HitBottomEdge;
    if (Between(py, top, bottom) && std::llabs(px - left) < EdgeReach)
        return HitLeftEdge;
    if (Between(py, top, bottom) && std::llabs(px - right) < EdgeReach)
        return HitRightEdge;
    return HitNothing;
}

QRect DragBox(QPoint from, QPoint to, const ChannelExtent& extent)
{
    // A frame 1 pixel wide or less leaves only column 0.
    const long long lastColumn = extent.frameWidth > 1 ? extent.frameWidth - 1 : 0;
    const long long lastRow = static_cast<long long>(extent.framesPerScreen) * extent.frameHeight - 1;
    const int x1 = ClampTo(from.x(), 0, lastColumn);
    const int y1 = ClampTo(from.y(), 0, lastRow);
    int x2 = ClampTo(to.x(), 0, lastColumn);
    // y2 stays within one frame height of y1 in either direction. Example: frameHeight 100, y1
    // 250, to.y 500 gives y2 350, and then 351 after the step below.
    int y2 = ClampTo(to.y(), static_cast<long long>(y1) - extent.frameHeight,
                     static_cast<long long>(y1) + extent.frameHeight);
    // The far corner moves one further only when it lies on or after the start, so a press
    // released on its own pixel, from (10, 10) to (10, 10), still covers one pixel, ending at (11,
    // 11).
    if (x2 >= x1)
        ++x2;
    if (y2 >= y1)
        ++y2;
    return QRect(QPoint(x1, y1), QPoint(x2, y2));
}

QRect NormalisedBox(const QRect& corners)
{
    // Takes the min and max of the stored corner coordinates: corners (20, 30) and (5, 10) become
    // (5, 10) to (20, 30).
    return QRect(QPoint(std::min(corners.left(), corners.right()), std::min(corners.top(), corners.bottom())),
                 QPoint(std::max(corners.left(), corners.right()), std::max(corners.top(), corners.bottom())));
}

QRect FixedSizeBox(QPoint at, int cx, int cy, const ChannelExtent& extent)
{
    const long long lastColumn = extent.frameWidth > 1 ? extent.frameWidth - 1 : 0;
    const long long lastRow = static_cast<long long>(extent.framesPerScreen) * extent.frameHeight - 1;
    const int x1 = ClampTo(at.x(), 0, lastColumn);
    const int y1 = ClampTo(at.y(), 0, lastRow);
    // Unlike DragBox, nothing is added here. A negative cx or cy leaves the second corner before
    // the first; x2 is held at 0 or more and y2 at most one frame above y1.
    const int x2 = ClampTo(static_cast<long long>(x1) + cx, 0, lastColumn);
    const int y2 = ClampTo(static_cast<long long>(y1) + cy, static_cast<long long>(y1) - extent.frameHeight,
                           static_cast<long long>(y1) + extent.frameHeight);
    return QRect(QPoint(x1, y1), QPoint(x2, y2));
}

FaultBox EditedBox(int kind, const FaultBox& start, int dx, int dy, int frameWidth, int frameHeight)
{
    const long long x0 = start.x;
    const long long y0 = start.y;
    const long long w0 = start.width;
    const long long h0 = start.height;
    long long x = x0, y = y0, w = w0, h = h0;
    switch (kind) {
    case HitInside:
        x = x0 + dx;
        y = y0 + dy;
        // Moving keeps the box's right end at column frameWidth - 1 or before: frameWidth 100, w0
        // 30, x 80 gives x 69. y is not clamped here.
        if (x + w0 > frameWidth - 1)
            x = frameWidth - w0 - 1;
        // A box wider than the frame still starts on it.
        x = std::max<long long>(x, 0);
        break;
    case HitLeftEdge:
        x = x0 + dx;
        w = w0 - dx;
        // Dragging the left edge past column 0 pins it at 0 and keeps the right edge in place: x0
        // 5, w0 20, dx -10 gives x 0, w 25.
        if (x < 0) {
            x = 0;
            w = w0 + x0;
        }
        // A width of 2 or less keeps the right edge and sets the width to SmallestSide: x0 10, w0
        // 20, dx 19 gives w 1, and so x 27, w 3.
        if (w <= 2) {
            x = x0 + w0 - SmallestSide;
            w = SmallestSide;
        }
        break;
    case HitTopEdge:
        y = y0 + dy;
        h = h0 - dy;
        // The bottom y0 + h0 stays fixed while the height is held between SmallestSide and
        // frameHeight, with y taken back from that bottom.
        if (h < SmallestSide) {
            y = y0 + h0 - SmallestSide;
            h = SmallestSide;
        }
        if (h > frameHeight) {
            h = frameHeight;
            y = y0 + h0 - frameHeight;
        }
        break;
    case HitRightEdge:
        // The left edge stays put; the width is at least 3 and then cut so the box ends before the
        // last column: x 90, frameWidth 100, w 20 gives 9.
        w = std::max<long long>(w0 + dx, SmallestSide);
        if (x + w > frameWidth - 1)
            w = frameWidth - x - 1;
        break;
    case HitBottomEdge:
        // std::max keeps the upper bound at 3 or more when frameHeight is below 3, so std::clamp's
        // bounds stay ordered.
        h = std::clamp<long long>(h0 + dy, SmallestSide, std::max(frameHeight, SmallestSide));
        break;
    default:
        break;
    }
    return FaultBox{HeldInt(x), HeldInt(y), HeldInt(w), HeldInt(h)};
}

FramePlace CarryIntoFrame(int image, long long y, int frameHeight)
{
    if (frameHeight < 1)
        return FramePlace{image, HeldInt(y)};
    // Counted in one step rather than frame by frame, so a far box cannot
    // keep the loop spinning.
    long long frames = 0;
    // Example, frameHeight 100: y 250 gives frames 2 and y 50; y 100 stays; y 200 gives frames 1
    // and y 100. y -30 gives frames -1 and y 70; y -100 gives frames -1 and y 0.
    if (y > frameHeight)
        frames = (y - 1) / frameHeight;
    else if (y < 0)
        frames = -((-y + frameHeight - 1) / frameHeight);
    return FramePlace{HeldInt(image + frames), HeldInt(y - frames * frameHeight)};
}

double MeasuredDistance(const QRect& line, double horzResolution, double vertResolution)
{
    // Differences are taken in double, so distant corners cannot overflow. Example: 30 pixels
    // across and 40 rows down at 0.5 each give 15 and 20, so 25.
    const double dx = (static_cast<double>(line.right()) - line.left()) * horzResolution;
    const double dy = (static_cast<double>(line.bottom()) - line.top()) * vertResolution;
    return std::sqrt(dx * dx + dy * dy);
}

FaultBox MirroredBox(const FaultBox& box, int frameWidth)
{
    // x becomes frameWidth - x - width: frameWidth 100, x 10, width 20 gives 70. Mirroring twice
    // gives back the first box.
    return FaultBox{HeldInt(static_cast<long long>(frameWidth) - box.x - box.width), box.y, box.width, box.height};
}
