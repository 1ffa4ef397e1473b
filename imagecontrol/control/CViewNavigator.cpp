/*
 * Keeps which image the view shows and the row offset into it, and moves them on request.
 * GoToImage clamps the number, resets the offset and moves the tracks and the vertical bar.
 * ScrollTo takes image and offset from ScrollRows. CentreOnPoint goes through GoToImage, then sets
 * the offset and, when the columns scroll sideways, the horizontal bar. ZoomOntoPoint saves the
 * zoom and offset before centring at zoom 1, and ZoomBack restores them once, guarded by
 * ZoomToggle.
 */
#include "CViewNavigator.h"

#include "CTrack.h"
#include "CTrackImageDrawObject.h"
#include "CViewLayout.h"
#include "Centring.h"
#include "FrameGeometry.h"
#include "RowScroll.h"

#include <QScrollBar>

CViewNavigator::CViewNavigator(CTrackImageDrawObject& control)
    : Control(control)
{
}

int CViewNavigator::GetCurrentImage() const
{
    return CurrentImage;
}

int CViewNavigator::GetCurrentOffset() const
{
    return CurrentOffset;
}

int CViewNavigator::GetZoomToggle() const
{
    return ZoomToggle;
}

void CViewNavigator::Reset()
{
    CurrentImage = 1;
    CurrentOffset = 0;
    ZoomToggle = 0;
}

void CViewNavigator::SetCurrentImage(int image)
{
    CurrentImage = image;
}

void CViewNavigator::GoToImage(int image, int setScrollBar)
{
    // Without a reference channel there is no frame count to clamp against, so nothing moves.
    if (!Control.GetReferenceTrack())
        return;
    Control.ClearToolTips();
    // The same number skips the move, the bar and the report and only repaints; SetCurrentImage
    // relies on this.
    if (image != CurrentImage) {
        CurrentImage = ClampImageNumber(image, Control.GetTotalFrames());
        MoveTrackWindows();
        // The bar moves only when the caller asks for it and a window exists.
        if (QScrollBar* bar = Control.VerticalBar(); bar && setScrollBar)
            bar->setValue(CurrentImage);
        // A new image is shown from its top row.
        CurrentOffset = 0;
        Control.ReportCurrentImage();
    }
    // Loader threads signal the repaint once their frames are in; without
    // them the frames are ready now and the picture should show them at once.
    if (Control.GetThreadLoad())
        Control.Repaint();
    else
        Control.RepaintNow();
}

void CViewNavigator::ScrollTo(int h, int n, int o, int d)
{
    if (!Control.GetReferenceTrack())
        return;
    const ImagePosition target = ScrollRows(h, ImagePosition{n, o}, d, Control.GetTotalFrames());
    // The bar's value is an image number, so it only changes when the image does.
    if (target.image != CurrentImage) {
        CurrentImage = target.image;
        MoveTrackWindows();
        if (QScrollBar* bar = Control.VerticalBar())
            bar->setValue(CurrentImage);
    }
    // The offset and the report change even when the image stays, since scrolling within an image
    // only moves the offset.
    CurrentOffset = target.offset;
    Control.ReportCurrentImage();
    Control.Repaint();
}

void CViewNavigator::CentreOnPoint(CTrack& track, int image, QPoint framePoint)
{
    CTrack* reference = Control.GetReferenceTrack();
    if (!reference)
        return;
    const double zoom = Control.GetZoom();
    const ImagePosition target = CentreOnRow(reference->GetFrameHeight(), zoom, Control.GetFramesPerScreen(),
                                             Control.GetClientRect().height(), image, framePoint.y());
    // GoToImage resets the offset to 0, so the centred offset is set only after it.
    GoToImage(target.image, 1);
    // The offset is worked out from the clamped image, not the target one.
    CurrentOffset = CentredOffset(CurrentImage, target.offset, Control.GetTotalFrames());
    CViewLayout& layout = Control.GetViewLayout();
    if (layout.CanScrollAcross())
        layout.MoveHorizontalBar(CentredHorzPosition(framePoint.x(), zoom, Control.GetTrackScale(track.GetTrackId()),
                                                     track.GetX(), layout.GetHorzPage()));
    Control.ReportCurrentImage();
    // GoToImage drew the picture before the offset and the bar moved.
    Control.Repaint();
}

void CViewNavigator::ZoomOntoPoint(CTrack& track, int image, QPoint framePoint)
{
    // Saved before SetZoom(1.0) overwrites the zoom.
    SavedZoom = Control.GetZoom();
    SavedOffset = CurrentOffset;
    SavedImage = CurrentImage;
    Control.SetZoom(1.0);
    CentreOnPoint(track, image, framePoint);
    ZoomToggle = 1;
}

bool CViewNavigator::ZoomBack()
{
    if (!ZoomToggle)
        return false;
    // Cleared first, so a second call answers false.
    ZoomToggle = 0;
    Control.SetZoom(SavedZoom);
    CurrentOffset = SavedOffset;
    Control.ReportCurrentImage();
    Control.Repaint();
    return true;
}

void CViewNavigator::MoveTrackWindows()
{
    // Hidden channels move too, so every track with a reader stays on CurrentImage.
    for (CTrack* track : Control.GetAllTracks()) {
        if (track->HasReader())
            track->SetCurrentFrame(CurrentImage);
    }
}
