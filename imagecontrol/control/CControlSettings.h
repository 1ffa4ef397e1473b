#pragma once
// The control's options as the program sets them: their values, their
// limits, and what each change sets off in the view. The control answers its
// option getters and setters from here; the view reads the values back.
// User-interface thread only.

#include "BaseDataRecords.h"
#include "ControlRecords.h"
#include "LumetraImageApi.h"

#include <cstdint>
#include <vector>

class CTrackImageDrawObject;

class LUMETRAIMAGE_API CControlSettings
{
public:
    explicit CControlSettings(CTrackImageDrawObject& control);
    CControlSettings(const CControlSettings&) = delete;
    CControlSettings& operator=(const CControlSettings&) = delete;

    void SetHotKeys(const std::vector<_HOT_KEY_STRUCT_>& hotKeys);
    const std::vector<_HOT_KEY_STRUCT_>& GetHotKeys() const;
    void SetFaultyStandards(const std::vector<_FAULTY_STANDER_STRUCT_>& standards);
    void ClearFaultyStandards();
    const std::vector<_FAULTY_STANDER_STRUCT_>& GetFaultyStandards() const;
    void SetFaultTypeFilter(const std::vector<int>& standardIds);
    bool IsFaultTypeShown(int standardId) const;

    void SetBackColor(uint32_t color);
    uint32_t GetBackColor() const;
    void SetForeColor(uint32_t color);
    uint32_t GetForeColor() const;
    void SetHorzAlign(int align);
    int GetHorzAlign() const;
    void SetVertAlign(int align);
    int GetVertAlign() const;
    // At most 8.
    void SetFramesPerScreen(int frames);
    int GetFramesPerScreen() const;
    void SetPaintMode(int mode);
    int GetPaintMode() const;
    // Speeds outside 0 to 9 are ignored.
    void SetVScrollSpeed(int speed);
    int GetVScrollSpeed() const;
    void SetHScrollSpeed(int speed);
    int GetHScrollSpeed() const;
    // Clamped, laid out and reported to the program.
    void SetZoom(double zoom);
    double GetZoom() const;
    void SetTrackScale(int trackId, double scale);
    // 1 for a channel without a scale of its own.
    double GetTrackScale(int trackId) const;
    void SetDivLine(int value);
    int GetDivLine() const;
    void SetDivFull(int value);
    int GetDivFull() const;
    void SetThreadLoad(int value);
    int GetThreadLoad() const;
    void SetExchangeLR(int value);
    int GetExchangeLR() const;
    void SetReadOnly(int value);
    int GetReadOnly() const;
    void SetBlueBox(int value);
    int GetBlueBox() const;
    void SetDropBox(int value);
    int GetDropBox() const;
    // Null is ignored with a warning.
    void SetImageAdjust(const _IMAGE_ADJUST_STRUCT_* adjust);
    _IMAGE_ADJUST_STRUCT_ GetImageAdjust() const;
    void SetMarkMode(int mode);
    int GetMarkMode() const;
    // Ends a measurement in progress.
    void SetRulerMode(int mode);
    int GetRulerMode() const;

private:
    void ApplyImageAdjust(const _IMAGE_ADJUST_STRUCT_& adjust, bool toneChanged, bool clarityChanged);
    _track_scale_info_* FindTrackScale(int trackId);
    const _track_scale_info_* FindTrackScale(int trackId) const;

    CTrackImageDrawObject& Control;
    double Zoom = 0.0;
    uint32_t BackColor = 0xFFFFFF;
    uint32_t ForeColor = 0;
    int HorzAlign = 0;
    int VertAlign = 0;
    int FramesPerScreen = 0;
    int PaintMode = 0;
    int VScrollSpeed = 0;
    int HScrollSpeed = 0;
    int DivLine = 0;
    int DivFull = 0;
    int BlueBox = 0;
    int DropBox = 0;
    int ThreadLoad = 0;
    int ExchangeLR = 0;
    int ReadOnly = 0;
    int MarkMode = 0;
    int RulerMode = 0;
    // Unlike any real adjustment, so the first one applies in full.
    _IMAGE_ADJUST_STRUCT_ ImageAdjust{-999, -999, -999};
    std::vector<_track_scale_info_> TrackScales;
    std::vector<_FAULTY_STANDER_STRUCT_> FaultyStandards;
    std::vector<_HOT_KEY_STRUCT_> HotKeys;
    std::vector<int> FaultTypeFilter;
};
