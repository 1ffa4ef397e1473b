/*
 * Turns the control's mouse events into work on defects: each event is hit-tested against the
 * view, then either updates the tooltips and pointer shape, or starts a drag through the shared
 * drag_ loop, whose moved, completed and abandoned hooks edit, draw or measure. A move or resize
 * works on edit_, a copy of the defect's box as shown; each step is written into both the working
 * copy and the live defect, and at the end the box is restored or carried into its frame. Drawn
 * and double-click boxes end in a type menu and CreateFault, and context menus dispatch through
 * ApplyDefectCommand. Menus and drags let the program change its tracks, so every hook and every
 * step after a menu finds its track again through LiveTrack before using it.
 */
#include "CFaultOverlay.h"

#include "CToolTipControl.h"
#include "CTrack.h"
#include "CTrackImageDrawObject.h"
#include "ControlMessage.h"
#include "FaultMenus.h"
#include "FrameGeometry.h"
#include "IDataReaderInterface.h"
#include "OverlayTexts.h"

#include <QWidget>
#include <algorithm>
#include <utility>

namespace {

// The question ConfirmControlMessage shows before a Delete command; declining leaves the defect in
// place.
const QString DeleteQuestion = QStringLiteral("删除的缺陷不能找回,您确认要删除这个缺陷吗?");
// The type menu of a fixed-size box opens this far right of the box.
constexpr int FixedBoxMenuGap = 5;
// A fasten size far beyond any screen still opens the menu on one.
constexpr int FarthestMenuGap = 1 << 16;

// Packs a defect's stored position and size into a FaultBox, still in the unflipped frame's
// coordinates.
FaultBox BoxOf(const _FAULT_& fault)
{
    return FaultBox{fault.FaultX, fault.FaultY, fault.FaultCx, fault.FaultCy};
}

} // namespace

CFaultOverlay::CFaultOverlay(CTrackImageDrawObject& control) : control_(control)
{
}

// The one capture loop that all of the overlay's drags share: editing, drawing and measuring each
// call Start on it.
CPointerDrag& CFaultOverlay::PointerDrag()
{
    return drag_;
}

// ----------------------------------------------------------------- pointing

void CFaultOverlay::OnPointerMove(QPoint pointer)
{
    QWidget* viewport = control_.GetViewport();
    if (!viewport)
        return;
    // Ruler mode shows the plain cursor and no tooltips; measuring itself runs through the
    // left-button drag.
    if (control_.GetRulerMode()) {
        viewport->unsetCursor();
        return;
    }
    const ViewHit hit = HitTestView(control_, pointer);
    ShowToolTips(hit);
    ShowPointerShape(hit);
}

void CFaultOverlay::ShowToolTips(const ViewHit& hit)
{
    CToolTipControl* tips = control_.GetToolTips();
    if (!tips)
        return;
    if (hit.kind == HitHeader) {
        const int trackId = hit.track->GetTrackId();
        // Same channel header as on the last move: the tip is already set, so its text is not
        // built again on every move.
        if (trackId == hoverTrackId_)
            return;
        hoverTrackId_ = trackId;
        tips->SetToolRect(CTrackImageDrawObject::ChannelInfoTool, hit.rect);
        tips->SetToolText(CTrackImageDrawObject::ChannelInfoTool,
                          ChannelInfoText(hit.track->GetTrackName(), hit.track->GetFrameWidth(), *hit.track->GetReader()));
        return;
    }
    if (hit.kind == HitInside) {
        if (hit.faultId == hoverFaultId_)
            return;
        // The defect may be gone from the track; hoverFaultId_ is then left unchanged, so the next
        // move tries again.
        const _FAULT_* fault = hit.track->FindFault(hit.faultId);
        if (!fault)
            return;
        hoverFaultId_ = hit.faultId;
        tips->SetToolRect(CTrackImageDrawObject::DefectInfoTool, hit.rect);
        tips->SetToolText(CTrackImageDrawObject::DefectInfoTool,
                          FaultInfoText(*fault, control_.GetStandardName(fault->FaultStandardID)));
        return;
    }
    // A frame, an edge or empty space forgets both ids, so coming back to the same header or
    // defect sets its tip again.
    ForgetHover();
}

void CFaultOverlay::ShowPointerShape(const ViewHit& hit)
{
    QWidget* viewport = control_.GetViewport();
    if (control_.GetReadOnly()) {
        viewport->unsetCursor();
        return;
    }
    switch (hit.kind) {
    case HitInside:
        // The control may supply its own move cursor; without one the four-way arrow shows.
        viewport->setCursor(control_.GetMoveCursor().value_or(QCursor(Qt::SizeAllCursor)));
        break;
    case HitLeftEdge:
    case HitRightEdge:
        viewport->setCursor(Qt::SizeHorCursor);
        break;
    case HitTopEdge:
    case HitBottomEdge:
        viewport->setCursor(Qt::SizeVerCursor);
        break;
    default:
        viewport->unsetCursor();
        break;
    }
}

void CFaultOverlay::ForgetHover()
{
    hoverTrackId_ = -1;
    hoverFaultId_ = -1;
}

// ------------------------------------------------------------- left button

void CFaultOverlay::OnLeftPress(QPoint pointer)
{
    const ViewHit hit = HitTestView(control_, pointer);
    // In ruler mode, a press on any part of a channel makes that channel active and starts a
    // measurement; a press on nothing does nothing.
    if (control_.GetRulerMode()) {
        if (hit.kind != HitNothing) {
            control_.SetActiveTrack(hit.track->GetTrackId());
            StartMeasuring(*hit.track, pointer);
        }
        return;
    }
    // A read-only view scrolls on every press, even on a defect.
    if (control_.GetReadOnly()) {
        control_.StartDragScroll(pointer);
        return;
    }
    // Empty space or a bare frame starts a drag-scroll. A press inside a defect or on its edge
    // selects it, reports it and starts a move or resize chosen by hit.kind; other hit kinds do
    // nothing.
    if (hit.kind == HitNothing || hit.kind == HitFrame) {
        control_.Repaint();
        control_.StartDragScroll(pointer);
    } else if (IsDefectHit(hit.kind)) {
        control_.ClearToolTips();
        SelectAndReport(hit.track->GetTrackId(), hit.faultId);
        StartEdit(hit, pointer);
    }
}

void CFaultOverlay::StartEdit(const ViewHit& hit, QPoint press)
{
    CTrack& track = *hit.track;
    const _FAULT_* fault = track.FindFault(hit.faultId);
    // Nothing starts without a reader, once the defect is gone, or while another widget holds the
    // mouse grab.
    if (!track.HasReader() || !fault || !PointerFree())
        return;
    const DragChannel channel = ChannelAt(track, press);
    // The drag works on the box as shown; PutBox stores it unflipped.
    edit_ = Edit{channel, hit.faultId, hit.kind, press, channel.place.ShownBox(BoxOf(*fault)), *fault};
    // The release completes the edit, and Esc or a lost grab abandons it; the hooks capture this.
    drag_.Start(control_.GetViewport(), Qt::LeftButton, press,
                {[this](QPoint pointer) { EditMoved(pointer); }, [this](QPoint, QPoint) { EditCompleted(); },
                 [this] { EditAbandoned(); }});
}

void CFaultOverlay::EditMoved(QPoint pointer)
{
    _FAULT_* fault = LiveFault(edit_.channel, edit_.faultId);
    if (!fault)
        return;
    const ColumnPlace& place = edit_.channel.place;
    // Offsets are always measured from the press, not from the last move, so each step rebuilds
    // the box from edit_.start. With zoom 2 and scale 0.5, a pointer 30 pixels right gives dx = 30
    // / 1 = 30 frame pixels, and 30 pixels down gives dy = 30 / 2 = 15 rows.
    const int dx = TruncateToInt((pointer.x() - edit_.press.x()) / (place.zoom * place.scale));
    const int dy = TruncateToInt((pointer.y() - edit_.press.y()) / place.zoom);
    // EditedBox gets the hit kind and the frame size and turns the offsets into a moved or resized
    // box.
    const FaultBox box = EditedBox(edit_.kind, edit_.start, dx, dy, edit_.channel.extent.frameWidth,
                                   edit_.channel.extent.frameHeight);
    // The live defect follows the pointer as well; the working copy is what the control draws as
    // the dragged defect.
    PutBox(edit_.working, box);
    PutBox(*fault, box);
    control_.SetDragFault(&edit_.working);
    control_.Repaint();
}

void CFaultOverlay::EditCompleted()
{
    // A click that never left the dead zone changes nothing. The live defect is found again, since
    // the program may have dropped it.
    if (drag_.HasDragged())
        if (_FAULT_* fault = LiveFault(edit_.channel, edit_.faultId))
            PlaceEditedFault(*fault);
    control_.ClearDragFault();
    control_.Repaint();
}

void CFaultOverlay::PlaceEditedFault(_FAULT_& fault)
{
    // The live defect first gets its starting box back, so it keeps that box if the new frame
    // cannot be placed below.
    PutBox(fault, edit_.start);
    _FAULT_& working = edit_.working;
    // A move up or down can push FaultY out of the working frame's rows; CarryIntoFrame gives the
    // image the row really falls in and the row within that image.
    const FramePlace place = CarryIntoFrame(working.FaultImage, working.FaultY, edit_.channel.extent.frameHeight);
    int km = 0;
    int m = 0;
    // A frame the reader cannot place keeps the defect where it was.
    if (!edit_.channel.track->ReadFramePosition(place.image, km, m))
        return;
    working.FaultImage = place.image;
    working.FaultY = place.y;
    working.FaultKM = km;
    working.FaultM = m;
    // Only the box, image and mileage are copied; the live defect's other fields stay as they
    // were.
    fault.FaultX = working.FaultX;
    fault.FaultY = working.FaultY;
    fault.FaultCx = working.FaultCx;
    fault.FaultCy = working.FaultCy;
    fault.FaultImage = place.image;
    fault.FaultKM = km;
    fault.FaultM = m;
    // The report gets its own copy, so the receiver cannot change the working or the live defect
    // through the pointer.
    _FAULT_ report = working;
    control_.ReportFaultModified(edit_.channel.trackId, &report);
}

void CFaultOverlay::EditAbandoned()
{
    // A drag that moved puts the live defect back in its starting box; nothing is reported.
    if (drag_.HasDragged())
        if (_FAULT_* fault = LiveFault(edit_.channel, edit_.faultId))
            PutBox(*fault, edit_.start);
    control_.ClearDragFault();
    control_.Repaint();
}

void CFaultOverlay::PutBox(_FAULT_& fault, const FaultBox& shownBox) const
{
    // Uses the place captured at the press, so the mirror uses the frame width of that moment.
    const FaultBox box = edit_.channel.place.ShownBox(shownBox);
    fault.FaultX = box.x;
    fault.FaultY = box.y;
    fault.FaultCx = box.width;
    fault.FaultCy = box.height;
}

// ------------------------------------------------------------ right button

void CFaultOverlay::OnRightPress(QPoint pointer)
{
    // Each right press clears the flag, so a swallowed release never carries over to a later
    // click.
    swallowRightRelease_ = false;
    if (control_.GetReadOnly())
        return;
    const ViewHit hit = HitTestView(control_, pointer);
    // The defect a menu is about to act on shows as selected.
    if (IsDefectHit(hit.kind)) {
        SelectAndReport(hit.track->GetTrackId(), hit.faultId);
        return;
    }
    // Drawing starts only in mark mode on a bare frame; any other press just waits for the release
    // and its menu.
    if (control_.GetMarkModeValue() && hit.kind == HitFrame) {
        control_.SetActiveTrack(hit.track->GetTrackId());
        StartDrawing(hit, pointer);
    }
}

void CFaultOverlay::StartDrawing(const ViewHit& hit, QPoint press)
{
    if (!PointerFree())
        return;
    // drawing_ keeps the channel as it was at the press, and every move maps through it.
    drawing_ = ChannelAt(*hit.track, press);
    drag_.Start(control_.GetViewport(), Qt::RightButton, press,
                {[this](QPoint pointer) { DrawingMoved(pointer); },
                 [this](QPoint, QPoint global) { DrawingCompleted(global); },
                 [this] {
                     // The button is still down: its release ends nothing
                     // more, and a menu popping up would surprise.
                     swallowRightRelease_ = true;
                     HideBox();
                 }},
                std::nullopt, QCursor(Qt::CrossCursor));
}

void CFaultOverlay::DrawingMoved(QPoint pointer)
{
    CTrack* track = LiveTrack(drawing_.track);
    if (!track)
        return;
    const QPoint to = drawing_.place.ChannelPoint(pointer);
    // DragBox spans the press point and the pointer, given the channel extent; after normalising,
    // the corners are ordered whichever way the pointer went.
    ShowBox(*track, NormalisedBox(DragBox(drawing_.pressPoint, to, drawing_.extent)));
}

void CFaultOverlay::DrawingCompleted(QPoint global)
{
    CTrack* track = LiveTrack(drawing_.track);
    if (drag_.HasDragged() && track) {
        const QRect box = track->GetBox();
        // The box's top-left, mapped back to the screen, must still hit this track's frame or a
        // defect on it; otherwise nothing is created.
        const ViewHit hit = HitTestView(control_, drawing_.place.ScreenPoint(box.topLeft()));
        if (hit.track == track && (hit.kind == HitFrame || IsDefectHit(hit.kind)))
            CreateSelected(*track, box, global, hit);
    }
    // Hidden only after the type menu, so the box stays visible while the operator chooses.
    HideBox();
}

void CFaultOverlay::OnRightDoubleClick(QPoint pointer, QPoint global)
{
    const ViewHit hit = HitTestView(control_, pointer);
    if (hit.kind != HitFrame)
        return;
    // Without this, the release that follows the double-click would open a context menu as well.
    swallowRightRelease_ = true;
    CTrack& track = *hit.track;
    const DragChannel channel = ChannelAt(track, pointer);
    // A box of the track's fasten size, placed from the click point in channel coordinates.
    const QRect box = FixedSizeBox(channel.pressPoint, track.GetFastenCx(), track.GetFastenCy(), channel.extent);
    control_.SetActiveTrack(track.GetTrackId());
    ShowBox(track, box);
    // The menu opens to the right of the box: a fasten width of 40 at zoom 1.5 and scale 1 makes
    // the box 60 pixels wide, so the menu opens 65 pixels right of the pointer. The clamp keeps a
    // huge or negative width from overflowing that sum.
    const int boxWidth = TruncateToInt(track.GetFastenCx() * channel.place.zoom * channel.place.scale);
    const int menuGap = std::clamp(boxWidth, 0, FarthestMenuGap) + FixedBoxMenuGap;
    CreateSelected(track, box, global + QPoint(menuGap, 0), hit);
    HideBox();
}

void CFaultOverlay::ShowBox(CTrack& track, const QRect& box)
{
    track.SetBox(box);
    // The track keeps the box for DrawingCompleted to read back; the control gets it to draw.
    control_.SetSelectionBox(&box);
    control_.Repaint();
}

void CFaultOverlay::HideBox()
{
    control_.ClearSelectionBox();
    control_.Repaint();
}

void CFaultOverlay::CreateSelected(CTrack& track, const QRect& box, QPoint global, const ViewHit& hit)
{
    // The id is read before the menu, since the track may be gone after it.
    const int trackId = track.GetTrackId();
    const std::optional<int> standardId = AskFaultType(global, std::nullopt);
    CTrack* live = LiveTrack(&track);
    // A cancelled menu or a dropped track creates nothing.
    if (!standardId || !live)
        return;
    const int faultId = CreateFault(*live, box, *standardId, hit);
    // CreateFault returns -1 when the defect is refused; only a positive id is selected and
    // reported.
    if (faultId > 0)
        SelectAndReport(trackId, faultId);
}

std::optional<int> CFaultOverlay::AskFaultType(QPoint global, std::optional<int> checked)
{
    std::vector<_FAULTY_STANDER_STRUCT_> standards;
    control_.GetFaultyStandards(standards);
    // ExecControlMenu returns 0 when nothing is chosen; the result is an id only when
    // StandardIdOfCommand finds a type in the command.
    return StandardIdOfCommand(ExecControlMenu(FaultTypeMenu(standards, checked), global, control_.GetViewport()));
}

int CFaultOverlay::CreateFault(CTrack& track, const QRect& box, int standardId, const ViewHit& hit)
{
    // The box top in rows below the top of the hit's frame, then carried
    // into the frame it really falls in: a tall defect hit from the frame
    // above, or rounding at a row border, may put it one frame off.
    const long long rowsAboveHitFrame
        = static_cast<long long>(hit.frameNo - track.GetCurrentFrame()) * track.GetFrameHeight();
    // Summed in long long. With frame height 100, current frame 5, hit frame 6, offset 30 and box
    // top 150, the rows above the hit frame are 100, so the row is 150 + 30 - 100 = 80, in image
    // 6.
    const FramePlace place = CarryIntoFrame(
        hit.frameNo, static_cast<long long>(box.top()) + control_.GetCurrentOffset() - rowsAboveHitFrame,
        track.GetFrameHeight());
    int km = 0;
    int m = 0;
    // The image must be one of the track's frames and have a readable mileage; otherwise nothing
    // is reported.
    if (place.image <= 0 || place.image > track.GetFrameCount() || !track.ReadFramePosition(place.image, km, m))
        return -1;
    _FAULT_ fault;
    // The id returned at the end is whatever ReportFaultAdded leaves in this record.
    fault.FaultID = -1;
    fault.Tag = track.GetTag();
    fault.FaultStandardID = standardId;
    fault.FaultImage = place.image;
    fault.FaultKM = km;
    fault.FaultM = m;
    // Drawn on the picture as shown; stored as on the unflipped frame.
    const FaultBox shown{box.left(), 0, box.right() - box.left(), 0};
    // Only x goes through the mirror; the width is stored as drawn.
    fault.FaultX = PlaceOfColumn(control_, track).ShownBox(shown).x;
    fault.FaultY = place.y;
    fault.FaultCx = shown.width;
    fault.FaultCy = box.bottom() - box.top();
    fault.FaultState = FaultStateValid;
    fault.FaultChannelID = track.GetTrackDefine().Track_ChannelID;
    const int trackId = track.GetTrackId();
    // Anything but 1 from the program means the defect was refused, and the track gets no copy.
    if (control_.ReportFaultAdded(trackId, &fault) != 1)
        return -1;
    // The program may have dropped the channel while it stored the defect.
    if (CTrack* live = LiveTrack(&track); live && live->GetTrackId() == trackId)
        live->AppendFault(fault);
    return fault.FaultID;
}

void CFaultOverlay::OnRightRelease(QPoint pointer, QPoint global)
{
    // std::exchange reads and clears the flag in one step, so exactly one release is swallowed.
    if (std::exchange(swallowRightRelease_, false) || control_.GetReadOnly())
        return;
    const ViewHit hit = HitTestView(control_, pointer);
    // A defect's edges open no menu; only its inside or a bare frame do.
    if (hit.kind == HitInside)
        DefectMenu(hit, global);
    else if (hit.kind == HitFrame)
        FrameMenu(hit, global);
}

void CFaultOverlay::DefectMenu(const ViewHit& hit, QPoint global)
{
    const _FAULT_* fault = hit.track->FindFault(hit.faultId);
    if (!fault)
        return;
    control_.GetViewport()->unsetCursor();
    std::vector<_FAULTY_STANDER_STRUCT_> standards;
    control_.GetFaultyStandards(standards);
    const int command = ExecControlMenu(DefectContextMenu(*fault, control_.GetHotKeys(), standards), global,
                                        control_.GetViewport());
    // The command goes on with the track pointer and the defect id rather than the defect pointer,
    // since the program may have changed the track while the menu ran.
    ApplyDefectCommand(hit.track, hit.faultId, command);
}

void CFaultOverlay::ApplyDefectCommand(CTrack* menuTrack, int faultId, int command)
{
    using namespace FaultMenuCommand;
    if (command == DeleteFault) {
        // Delete asks first. Afterwards the track is found again, and the deletion is reported
        // only if the defect was really removed.
        if (!ConfirmControlMessage(DeleteQuestion))
            return;
        if (CTrack* track = LiveTrack(menuTrack); track && track->RemoveFault(faultId)) {
            control_.Repaint();
            control_.ReportFaultDeleted(faultId);
        }
        return;
    }
    if (command == SaveFaultImage || command == SaveSelectionRegion) {
        // Argument 0 asks to save the defect's image, and 1 the selection region.
        control_.ReportSaveFaultImage(faultId, command == SaveFaultImage ? 0 : 1);
        return;
    }
    CTrack* track = LiveTrack(menuTrack);
    _FAULT_* fault = track ? track->FindFault(faultId) : nullptr;
    if (!fault)
        return;
    // State commands set the state, and any other command is tried as a type choice; a command
    // that is neither changes and reports nothing.
    if (command == SetValid || command == SetInvalid || command == SetPending)
        fault->FaultState = command == SetValid ? FaultStateValid : command == SetInvalid ? FaultStateInvalid
                                                                                          : FaultStatePending;
    else if (const std::optional<int> standardId = StandardIdOfCommand(command))
        fault->FaultStandardID = *standardId;
    else
        return;
    _FAULT_ report = *fault;
    control_.ReportFaultModified(track->GetTrackId(), &report);
    control_.Repaint();
}

void CFaultOverlay::FrameMenu(const ViewHit& hit, QPoint global)
{
    const int command = ExecControlMenu(FrameContextMenu(hit.track->GetFlipped() != 0), global, control_.GetViewport());
    CTrack* track = LiveTrack(hit.track);
    // Flip is the only command acted on here, and the track is found again after the menu before
    // it is toggled.
    if (command != FaultMenuCommand::FlipImage || !track)
        return;
    track->ToggleFlip();
    control_.Repaint();
    control_.SetFocusToControl();
}

// --------------------------------------------------------------- measuring

void CFaultOverlay::StartMeasuring(CTrack& track, QPoint press)
{
    if (!PointerFree())
        return;
    measuring_ = ChannelAt(track, press);
    // measuringRuns_ takes Start's result, so it stays false when no viewport let the drag begin.
    measuringRuns_ = drag_.Start(control_.GetViewport(), Qt::LeftButton, press,
                                 {[this](QPoint pointer) { MeasuringMoved(pointer); },
                                  [this](QPoint, QPoint) {
                                      // A completed measurement leaves the ruler line and its text
                                      // shown; only the flag drops.
                                      measuringRuns_ = false;
                                      control_.Repaint();
                                  },
                                  [this] { MeasuringAbandoned(); }},
                                 QCursor(Qt::CrossCursor));
}

void CFaultOverlay::MeasuringMoved(QPoint pointer)
{
    CTrack* track = LiveTrack(measuring_.track);
    if (!track)
        return;
    // Unlike drawing, the box is not normalised, and its two corners serve as the ends of the
    // line.
    const QRect line = DragBox(measuring_.pressPoint, measuring_.place.ChannelPoint(pointer), measuring_.extent);
    track->SetRulerLine(QLine(line.topLeft(), line.bottomRight()));
    const _TRACK_DEFINE_STRUCT_& define = track->GetTrackDefine();
    // The distance comes from the line's extent and the channel's horizontal and vertical
    // resolutions.
    const double distance = MeasuredDistance(line, define.TrackHorzResolution, define.TrackVertResolution);
    control_.SetRulerText(1, MeasurementText(line.right(), line.bottom(), distance));
    control_.Repaint();
}

void CFaultOverlay::MeasuringAbandoned()
{
    measuringRuns_ = false;
    control_.Repaint();
    // Ruler text 0 with an empty string follows an abandoned measurement.
    control_.SetRulerText(0, QString());
}

void CFaultOverlay::EndMeasuring()
{
    // Stopping abandons the measurement, whose hook clears the flag.
    if (measuringRuns_)
        drag_.Stop();
}

// ------------------------------------------------------------------ helpers

bool CFaultOverlay::PointerFree() const
{
    const QWidget* grabber = QWidget::mouseGrabber();
    // A drag must not start while another widget holds the mouse grab; the viewport's own grab is
    // allowed.
    return !grabber || grabber == control_.GetViewport();
}

CFaultOverlay::DragChannel CFaultOverlay::ChannelAt(CTrack& track, QPoint press)
{
    DragChannel channel;
    channel.track = &track;
    channel.trackId = track.GetTrackId();
    // The column's place and extent are a snapshot taken at the press; later moves map through it,
    // not through the current scroll position.
    channel.place = PlaceOfColumn(control_, track);
    channel.extent = ChannelExtent{track.GetFrameWidth(), track.GetFrameHeight(), control_.GetFramesPerScreen()};
    channel.pressPoint = channel.place.ChannelPoint(press);
    return channel;
}

CTrack* CFaultOverlay::LiveTrack(CTrack* track) const
{
    const std::vector<CTrack*>& tracks = control_.GetAllTracks();
    // Tracks are compared by address: a pointer still in the control's list counts as live.
    return std::find(tracks.begin(), tracks.end(), track) != tracks.end() ? track : nullptr;
}

_FAULT_* CFaultOverlay::LiveFault(const DragChannel& channel, int faultId) const
{
    CTrack* track = LiveTrack(channel.track);
    // An address that is now listed under another track id does not count as the same channel.
    return track && track->GetTrackId() == channel.trackId ? track->FindFault(faultId) : nullptr;
}

void CFaultOverlay::SelectAndReport(int trackId, int faultId)
{
    // Selected in the view first, then reported to the program.
    control_.SelectFault(faultId);
    control_.ReportFaultSelected(trackId, faultId);
}
