#pragma once
// Which image the view shows and how far into it (CurrentImage and
// CurrentOffset, in rows of frames): going to an image, scrolling row-wise,
// centring on a frame point, and the double-click zoom onto a point and back.
// Every move keeps the channels' windows of frames and the vertical bar with
// it, reports the image to the program and repaints. User-interface thread
// only.

#include "LumetraImageApi.h"

#include <QPoint>

class CTrack;
class CTrackImageDrawObject;

class LUMETRAIMAGE_API CViewNavigator
{
public:
    explicit CViewNavigator(CTrackImageDrawObject& control);
    CViewNavigator(const CViewNavigator&) = delete;
    CViewNavigator& operator=(const CViewNavigator&) = delete;

    int GetCurrentImage() const;
    int GetCurrentOffset() const;
    // 1 while the double-click zoom can be toggled back.
    int GetZoomToggle() const;
    // Back to image 1, offset 0, no zoom to toggle back; moves nothing.
    void Reset();
    // Takes the image number as it is and moves nothing: GoToImage to the
    // same number then only repaints.
    void SetCurrentImage(int image);

    // Nothing without a reference channel; the number is clamped to the
    // channel and the offset goes back to 0 when the image changes.
    void GoToImage(int image, int setScrollBar);
    // Row-wise scrolling from image n, offset o by d rows of frames h rows
    // tall.
    void ScrollTo(int h, int n, int o, int d);
    void CentreOnPoint(CTrack& track, int image, QPoint framePoint);
    // Zooms to 1 centred on the frame point, remembering what to go back to.
    void ZoomOntoPoint(CTrack& track, int image, QPoint framePoint);
    // Goes back to the zoom and offset from before ZoomOntoPoint; false when
    // there is nothing to go back to.
    bool ZoomBack();

private:
    // Every track with a reader moves its window of frames to CurrentImage.
    void MoveTrackWindows();

    CTrackImageDrawObject& Control;
    int CurrentImage = 1;
    int CurrentOffset = 0;
    // Double-click zoom: set after zooming onto a point, with what to go back to.
    int ZoomToggle = 0;
    double SavedZoom = 0.0;
    int SavedOffset = 0;
    int SavedImage = 1;
};
