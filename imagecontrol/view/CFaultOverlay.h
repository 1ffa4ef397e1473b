#pragma once
// The operator's work on defects in the control: pointing shows a channel's
// or a defect's details in a tooltip and the pointer tells what a drag would
// do; the left button selects, moves and resizes a defect (or scrolls); the
// right button draws a new box in mark mode, places a box of fixed size on a
// double-click and opens the context menus (delete, save, state, type,
// flip); in ruler mode the left button measures in millimetres. Every change
// goes to the program through the control's notifications.
//
// The control hands the overlay its window's mouse events; the drags run as
// one capture loop (PointerDrag), which the control lists with its others.
// User-interface thread only. Tracks and defects are looked up again after
// every menu or dialog, since the program may have changed them meanwhile.

#include "CPointerDrag.h"
#include "ControlRecords.h"
#include "LumetraImageApi.h"
#include "OverlayGeometry.h"
#include "ViewHitTest.h"

#include <QPoint>
#include <QRect>
#include <optional>

class CTrack;
class CTrackImageDrawObject;

class LUMETRAIMAGE_API CFaultOverlay
{
public:
    explicit CFaultOverlay(CTrackImageDrawObject& control);
    CFaultOverlay(const CFaultOverlay&) = delete;
    CFaultOverlay& operator=(const CFaultOverlay&) = delete;

    CPointerDrag& PointerDrag();

    // Mouse events of the control's client area (viewport coordinates) that
    // no capture loop used.
    void OnPointerMove(QPoint pointer);
    void OnLeftPress(QPoint pointer);
    void OnRightPress(QPoint pointer);
    void OnRightRelease(QPoint pointer, QPoint global);
    void OnRightDoubleClick(QPoint pointer, QPoint global);

    // The tooltips were emptied: the next pointing sets them again.
    void ForgetHover();
    // Ends a measurement being dragged (as Esc would).
    void EndMeasuring();

private:
    // A drag's channel: the track (checked to be alive before use), its id
    // and where its column was when the drag began.
    struct DragChannel
    {
        CTrack* track = nullptr;
        int trackId = 0;
        ColumnPlace place;
        ChannelExtent extent;
        QPoint pressPoint; // channel coordinates
    };
    struct Edit
    {
        DragChannel channel;
        int faultId = 0;
        int kind = HitNothing;
        QPoint press;      // viewport coordinates
        FaultBox start;
        _FAULT_ working;
    };

    void ShowToolTips(const ViewHit& hit);
    void ShowPointerShape(const ViewHit& hit);
    bool PointerFree() const;
    DragChannel ChannelAt(CTrack& track, QPoint press);
    CTrack* LiveTrack(CTrack* track) const;
    _FAULT_* LiveFault(const DragChannel& channel, int faultId) const;
    void SelectAndReport(int trackId, int faultId);

    // Moving and resizing with the left button.
    void StartEdit(const ViewHit& hit, QPoint press);
    void EditMoved(QPoint pointer);
    void EditCompleted();
    // The working box carried into its frame and given to the defect, then
    // reported; the starting box stays when the frame has no position.
    void PlaceEditedFault(_FAULT_& fault);
    void EditAbandoned();
    // Stores a box given as shown: mirrored back in a flipped channel.
    void PutBox(_FAULT_& fault, const FaultBox& shownBox) const;

    // New boxes with the right button.
    void StartDrawing(const ViewHit& hit, QPoint press);
    void DrawingMoved(QPoint pointer);
    void DrawingCompleted(QPoint global);
    void ShowBox(CTrack& track, const QRect& box);
    void HideBox();
    std::optional<int> AskFaultType(QPoint global, std::optional<int> checked);
    // A defect of type `standardId` for `box` (corners, channel coordinates,
    // normalised), starting in the frame of `hit` or the one the box top
    // falls into; its FaultID, or -1 when refused.
    int CreateFault(CTrack& track, const QRect& box, int standardId, const ViewHit& hit);
    void CreateSelected(CTrack& track, const QRect& box, QPoint global, const ViewHit& hit);

    // Context menus.
    void DefectMenu(const ViewHit& hit, QPoint global);
    void ApplyDefectCommand(CTrack* track, int faultId, int command);
    void FrameMenu(const ViewHit& hit, QPoint global);

    // Measuring in ruler mode.
    void StartMeasuring(CTrack& track, QPoint press);
    void MeasuringMoved(QPoint pointer);
    void MeasuringAbandoned();

    CTrackImageDrawObject& control_;
    CPointerDrag drag_;
    Edit edit_;
    DragChannel drawing_;
    DragChannel measuring_;
    bool measuringRuns_ = false;
    // The release after a right double-click belongs to its menu, the one
    // after an abandoned drawing to that drawing.
    bool swallowRightRelease_ = false;
    int hoverTrackId_ = -1;
    int hoverFaultId_ = -1;
};
