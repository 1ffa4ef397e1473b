/*
 * Stores the control's options and, on each change, tells the owning control what to redo. Drawing
 * options ask for a repaint, alignment and zoom for a rearrange or layout, and the paint mode for
 * a new render engine. The frame count and image adjustment are pushed into every channel. Getters
 * return what was stored, which for frames per screen, the scroll speeds and the zoom is the
 * limited value. The control is held by reference, so the settings must not outlive it. Channel
 * scales sit in a small vector searched by channel id.
 */
#include "CControlSettings.h"

#include "CGpuEngine.h"
#include "CRenderEngineHost.h"
#include "CTrack.h"
#include "CTrackImageDrawObject.h"
#include "ColorRef.h"
#include "FrameGeometry.h"
#include "ImageControlLog.h"
#include "TrackPalette.h"

#include <algorithm>

namespace {

// Upper bound only: SetFramesPerScreen turns 12 into 8 but stores 0 or a negative count as given.
constexpr int MaximumFramesPerScreen = 8;

bool IsScrollSpeed(int speed)
{
    // Inclusive range, so 9 is kept while 10 or -1 is rejected, and the setter then leaves the
    // previous speed in place.
    return speed >= 0 && speed <= 9;
}

} // namespace

CControlSettings::CControlSettings(CTrackImageDrawObject& control)
    : Control(control)
{
}

void CControlSettings::SetHotKeys(const std::vector<_HOT_KEY_STRUCT_>& hotKeys)
{
    HotKeys = hotKeys;
}

const std::vector<_HOT_KEY_STRUCT_>& CControlSettings::GetHotKeys() const
{
    return HotKeys;
}

void CControlSettings::SetFaultyStandards(const std::vector<_FAULTY_STANDER_STRUCT_>& standards)
{
    FaultyStandards = standards;
}

void CControlSettings::ClearFaultyStandards()
{
    FaultyStandards.clear();
}

const std::vector<_FAULTY_STANDER_STRUCT_>& CControlSettings::GetFaultyStandards() const
{
    return FaultyStandards;
}

void CControlSettings::SetFaultTypeFilter(const std::vector<int>& standardIds)
{
    FaultTypeFilter = standardIds;
}

bool CControlSettings::IsFaultTypeShown(int standardId) const
{
    // No filter shows every type.
    return FaultTypeFilter.empty()
        || std::find(FaultTypeFilter.begin(), FaultTypeFilter.end(), standardId) != FaultTypeFilter.end();
}

void CControlSettings::SetBackColor(uint32_t color)
{
    BackColor = color;
    // Without an engine only the stored colour changes; the repaint below still runs, and the
    // stored value is what a later engine can read.
    if (CGpuEngine* engine = Control.GetEngineHost().Engine())
        engine->SetBackgroundColor(ColorRefToArgb(color));
    Control.Repaint();
}

uint32_t CControlSettings::GetBackColor() const
{
    return BackColor;
}

void CControlSettings::SetForeColor(uint32_t color)
{
    ForeColor = color;
    Control.Repaint();
}

uint32_t CControlSettings::GetForeColor() const
{
    return ForeColor;
}

void CControlSettings::SetHorzAlign(int align)
{
    HorzAlign = align;
    // Before the window exists the alignment is only stored; Rearrange is not called then.
    if (Control.HasWindow())
        Control.Rearrange();
}

int CControlSettings::GetHorzAlign() const
{
    return HorzAlign;
}

void CControlSettings::SetVertAlign(int align)
{
    VertAlign = align;
    if (Control.HasWindow())
        Control.Rearrange();
}

int CControlSettings::GetVertAlign() const
{
    return VertAlign;
}

void CControlSettings::SetFramesPerScreen(int frames)
{
    FramesPerScreen = std::min(frames, MaximumFramesPerScreen);
    // Every channel refreshes its frames, because the new count changes how many frames each one
    // keeps ready.
    for (CTrack* track : Control.GetAllTracks())
        track->RefreshFrames();
}

int CControlSettings::GetFramesPerScreen() const
{
    return FramesPerScreen;
}

void CControlSettings::SetPaintMode(int mode)
{
    // The early return needs both a ready engine and an unchanged mode; with no engine yet, even
    // the same mode recreates it.
    if (Control.IsEngineReady() && mode == PaintMode)
        return;
    PaintMode = mode;
    Control.RecreateRenderEngine();
}

int CControlSettings::GetPaintMode() const
{
    return PaintMode;
}

void CControlSettings::SetVScrollSpeed(int speed)
{
    if (IsScrollSpeed(speed))
        VScrollSpeed = speed;
}

int CControlSettings::GetVScrollSpeed() const
{
    return VScrollSpeed;
}

void CControlSettings::SetHScrollSpeed(int speed)
{
    if (IsScrollSpeed(speed))
        HScrollSpeed = speed;
}

int CControlSettings::GetHScrollSpeed() const
{
    return HScrollSpeed;
}

void CControlSettings::SetZoom(double zoom)
{
    Zoom = ClampZoom(zoom);
    // The layout uses the clamped zoom before the program is told, so what it reads back is the
    // stored value.
    Control.Layout();
    Control.ReportZoomChanged();
}

double CControlSettings::GetZoom() const
{
    return Zoom;
}

void CControlSettings::SetTrackScale(int trackId, double scale)
{
    // One entry per channel id: a known id has its scale replaced in place and the method returns
    // here, and only a new id is appended and followed by a repaint and layout.
    if (_track_scale_info_* entry = FindTrackScale(trackId)) {
        entry->Scale = scale;
        return;
    }
    TrackScales.push_back(_track_scale_info_{trackId, scale});
    Control.Repaint();
    Control.Layout();
}

double CControlSettings::GetTrackScale(int trackId) const
{
    const _track_scale_info_* entry = FindTrackScale(trackId);
    return entry ? entry->Scale : 1.0;
}

void CControlSettings::SetDivLine(int value)
{
    DivLine = value;
    Control.Repaint();
}

int CControlSettings::GetDivLine() const
{
    return DivLine;
}

void CControlSettings::SetDivFull(int value)
{
    DivFull = value;
    Control.Repaint();
}

int CControlSettings::GetDivFull() const
{
    return DivFull;
}

void CControlSettings::SetThreadLoad(int value)
{
    ThreadLoad = value;
}

int CControlSettings::GetThreadLoad() const
{
    return ThreadLoad;
}

void CControlSettings::SetExchangeLR(int value)
{
    ExchangeLR = value;
    Control.Rearrange();
}

int CControlSettings::GetExchangeLR() const
{
    return ExchangeLR;
}

void CControlSettings::SetReadOnly(int value)
{
    ReadOnly = value;
    // A selected defect could otherwise still be moved or deleted.
    Control.SelectFault(0);
}

int CControlSettings::GetReadOnly() const
{
    return ReadOnly;
}

void CControlSettings::SetBlueBox(int value)
{
    BlueBox = value;
    Control.Repaint();
}

int CControlSettings::GetBlueBox() const
{
    return BlueBox;
}

void CControlSettings::SetDropBox(int value)
{
    DropBox = value;
    Control.Repaint();
}

int CControlSettings::GetDropBox() const
{
    return DropBox;
}

void CControlSettings::SetImageAdjust(const _IMAGE_ADJUST_STRUCT_* adjust)
{
    if (!adjust) {
        qCWarning(lcImageControl) << "SetImageAdjust without an adjustment record is ignored";
        return;
    }
    // Brightness and contrast together count as tone. The first call compares against the -999
    // record, so both flags are true; a later call changing only Clarity runs only the clarity
    // branch.
    const bool toneChanged = adjust->Brightness != ImageAdjust.Brightness || adjust->Contrast != ImageAdjust.Contrast;
    const bool clarityChanged = adjust->Clarity != ImageAdjust.Clarity;
    ApplyImageAdjust(*adjust, toneChanged, clarityChanged);
    ImageAdjust = *adjust;
}

_IMAGE_ADJUST_STRUCT_ CControlSettings::GetImageAdjust() const
{
    return ImageAdjust;
}

void CControlSettings::ApplyImageAdjust(const _IMAGE_ADJUST_STRUCT_& adjust, bool toneChanged, bool clarityChanged)
{
    if (toneChanged) {
        // One palette is built and the same one is handed to every channel.
        const TrackPalette palette = BuildLinearPalette(adjust.Brightness, adjust.Contrast);
        for (CTrack* track : Control.GetAllTracks())
            track->SetPalette(palette);
        Control.Repaint();
    }
    // Clarity is applied per channel for the image now shown.
    if (clarityChanged) {
        // With loaders the palettes arrive from the pool, each with a repaint.
        for (CTrack* track : Control.GetAllTracks())
            track->ApplyClarity(Control.GetCurrentImage(), adjust.Clarity);
        Control.Repaint();
    }
}

void CControlSettings::SetMarkMode(int mode)
{
    MarkMode = mode;
    Control.Repaint();
}

int CControlSettings::GetMarkMode() const
{
    return MarkMode;
}

void CControlSettings::SetRulerMode(int mode)
{
    // The measurement in progress ends under the old mode before the new one is stored.
    Control.EndMeasuring();
    RulerMode = mode;
}

int CControlSettings::GetRulerMode() const
{
    return RulerMode;
}

_track_scale_info_* CControlSettings::FindTrackScale(int trackId)
{
    // The lookup is written once, in the const overload. The returned pointer points into
    // TrackScales and is valid only until the next push_back into it.
    return const_cast<_track_scale_info_*>(std::as_const(*this).FindTrackScale(trackId));
}

const _track_scale_info_* CControlSettings::FindTrackScale(int trackId) const
{
    const auto it = std::find_if(TrackScales.begin(), TrackScales.end(),
                                 [trackId](const _track_scale_info_& info) { return info.TrackID == trackId; });
    return it != TrackScales.end() ? &*it : nullptr;
}
