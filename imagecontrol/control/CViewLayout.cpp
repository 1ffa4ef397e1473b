/*
 * Places the visible channels' columns and keeps the horizontal scroll in step with them, then
 * maps client points back to frames. Layout takes each column's width from the frame width, the
 * zoom and the channel's scale, lets PlaceColumns set them side by side, and shifts the whole
 * block by the alignment offsets and margins. It then rebuilds the horizontal bar's range, clears
 * the tooltips and repaints. HorzScroll is the view's sideways position: Layout and
 * MoveHorizontalBar read it back from the bar. FrameAt uses HorzScroll with the navigator's
 * current offset to find the frame under a point.
 */
#include "CViewLayout.h"

#include "CTrack.h"
#include "CTrackImageDrawObject.h"
#include "CViewNavigator.h"
#include "ColumnLayout.h"
#include "FrameGeometry.h"

#include <QScrollBar>
#include <algorithm>
#include <mutex>

CViewLayout::CViewLayout(CTrackImageDrawObject& control)
    : Control(control)
{
}

void CViewLayout::SortColumns(std::vector<CTrack*>& tracks, bool ascending)
{
    std::stable_sort(tracks.begin(), tracks.end(), [ascending](CTrack* a, CTrack* b) {
        return ascending ? a->GetTrackId() < b->GetTrackId() : a->GetTrackId() > b->GetTrackId();
    });
}

void CViewLayout::Layout()
{
    const std::vector<CTrack*>& tracks = Control.GetVisibleTracks();
    CTrack* reference = Control.GetReferenceTrack();
    // The reference channel's frame height sets the block height, so nothing is placed without
    // one.
    if (tracks.empty() || !reference)
        return;
    const double zoom = Control.GetZoom();
    std::vector<int> widths;
    for (CTrack* track : tracks)
        widths.push_back(ColumnWidth(track->GetFrameWidth(), zoom, Control.GetTrackScale(track->GetTrackId())));
    const ColumnSpan span = PlaceColumns(widths);
    // Every column first gets its place within the block; the alignment shift below comes after,
    // once the block's width is known.
    for (size_t i = 0; i < tracks.size(); ++i)
        tracks[i]->SetPosition(span.lefts[i], 0);

    const QRect client = Control.GetClientRect();
    const int blockHeight = BlockHeight(reference->GetFrameHeight(), zoom, Control.GetFramesPerScreen());
    const int dx = AlignmentOffset(client.width(), span.blockWidth, Control.GetHorzAlign());
    const int dy = AlignmentOffset(client.height(), blockHeight, Control.GetVertAlign());
    for (CTrack* track : tracks)
        track->OffsetPosition(dx + ColumnsLeftMargin, dy + ColumnsTopMargin);

    // The range is set before the repaint so the picture uses the HorzScroll the new range allows.
    SetHorizontalRange(span.blockWidth);
    Control.ClearToolTips();
    Control.Repaint();
}

int CViewLayout::GetHorzScroll() const
{
    return HorzScroll;
}

void CViewLayout::SetHorzScroll(int position)
{
    HorzScroll = position;
}

int CViewLayout::GetHorzPage() const
{
    return HorzScrollInfo.page;
}

bool CViewLayout::CanScrollAcross() const
{
    return Control.HorizontalBar() && CanScroll(HorzScrollInfo);
}

void CViewLayout::MoveHorizontalBar(int position)
{
    // No null check here: callers test CanScrollAcross first, as CentreOnPoint does.
    QScrollBar* bar = Control.HorizontalBar();
    bar->setValue(position);
    // The bar holds the position within its range.
    HorzScroll = bar->value();
}

void CViewLayout::SetHorizontalRange(int blockWidth)
{
    QScrollBar* bar = Control.HorizontalBar();
    if (!bar)
        return;
    const int clientWidth = Control.GetClientRect().width();
    // Built from the current HorzScroll, so the bar keeps the view's position where the new range
    // still allows it.
    HorzScrollInfo = HorizontalScrollInfo(clientWidth, blockWidth, HorzScroll);
    ApplyScrollInfo(*bar, HorzScrollInfo);
    // A wider client leaves less to scroll: the view never stays beyond what
    // the bar allows; a block that fits goes back to 0.
    HorzScroll = clientWidth < blockWidth ? std::min(HorzScroll, bar->value()) : 0;
}

CViewLayout::FrameHit CViewLayout::FrameAt(QPoint pointer) const
{
    if (!Control.GetReferenceTrack())
        return {};
    const double zoom = Control.GetZoom();
    const int offset = Control.GetNavigator().GetCurrentOffset();
    // The row count depends on the offset, so RowAt only considers rows that are on screen.
    const int rows = VisibleRowCount(Control.GetFramesPerScreen(), offset);
    for (CTrack* track : Control.GetVisibleTracks()) {
        // A channel without a reader has no frames to hit.
        if (!track->HasReader())
            continue;
        const double scale = Control.GetTrackScale(track->GetTrackId());
        // Column left edge in client coordinates: for example, track x 120 with HorzScroll 50
        // starts at 70, and the pointer hits from 70 up to but not including 70 plus the column
        // width.
        const int x = track->GetX() - HorzScroll;
        if (pointer.x() < x || pointer.x() >= x + ColumnWidth(track->GetFrameWidth(), zoom, scale))
            continue;
        const int row = RowAt(pointer.y(), track->GetY(), zoom, offset, track->GetFrameHeight(), rows);
        // A negative row means the pointer is above or below this column's frame rows.
        if (row < 0)
            continue;
        CFrameSlot& slot = track->SlotAt(row);
        int frameNo = 0;
        {
            // Loader threads write FrameNo under this lock; it is held only for the read.
            std::lock_guard lock(slot.Lock);
            frameNo = slot.FrameNo;
        }
        // A slot that never held a frame (a closed channel) has nothing to
        // zoom onto.
        if (frameNo < 1)
            continue;
        const int rowY = RowTop(track->GetY(), zoom, offset, row, track->GetFrameHeight());
        // The first visible channel that matches wins; the frame point is taken relative to the
        // top left of the hit row.
        return FrameHit{track, frameNo, FramePointAt(pointer, QPoint(x, rowY), zoom, scale)};
    }
    return {};
}
