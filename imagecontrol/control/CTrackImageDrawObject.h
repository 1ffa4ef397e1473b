#pragma once
// The image display control: the object behind ILumetraDrawControlCore (how
// the program drives it), IImageWnd (how its channel tracks see it) and
// IProcess (how the rendering engine calls it back). Its window is a separate
// widget (CImageCoreWindow) created by Create and held through a QPointer.
//
// Threads: every operation belongs to the user-interface thread, except
// NewTrack, AddTrack and GetTracks (also called by the task loader's worker
// while the user interface waits in a modal dialog) and SignalRepaint (any
// thread). Operations are cheap; Create loads two small pictures and starts
// the repaint thread, Destroy and the destructor join it.
// Errors: operations that need the window answer 0 or null without it;
// Create reports a bad rectangle as a warning of category
// "lumetra.imagecontrol" and answers 0; bad pointers are ignored.

#include "ILumetraDrawControlCore.h"
#include "IImageWnd.h"
#include "IProcess.h"
#include "LumetraImageApi.h"
#include "ScrollInfo.h"

#include <QCursor>
#include <QFont>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class CControlSettings;
class CCaptureLoop;
class CFaultOverlay;
class CToolTipControl;
class CEmptyStatePainter;
class CRenderEngineHost;
class CScrollLoops;
class CImageCoreWindow;
class CRepaintThread;
class CTrack;
class CViewLayout;
class CViewNavigator;
class QKeyEvent;
class QMouseEvent;
class QPainter;
class QScrollBar;

class LUMETRAIMAGE_API CTrackImageDrawObject : public IProcess, public IImageWnd, public ILumetraDrawControlCore
{
public:
    // Ids of the two tooltip tools.
    static constexpr int ChannelInfoTool = 1000;
    static constexpr int DefectInfoTool = 1001;

    CTrackImageDrawObject();
    // Stops the repaint thread, destroys the window and releases the tracks.
    ~CTrackImageDrawObject() override;
    CTrackImageDrawObject(const CTrackImageDrawObject&) = delete;
    CTrackImageDrawObject& operator=(const CTrackImageDrawObject&) = delete;

    // IProcess
    int IsEngineReady() override;
    void OnDeviceReset() override;
    void Render() override;

    // IImageWnd (getters it shares with ILumetraDrawControlCore are below)
    void GetFaultyStandards(std::vector<_FAULTY_STANDER_STRUCT_>& out) override;
    int ReportFaultAdded(int trackId, _FAULT_* fault) override;
    void ReportFaultModified(int trackId, _FAULT_* fault) override;
    void ReportFaultDeleted(int faultId) override;
    void ReportFaultSelected(int trackId, int faultId) override;
    int IsSelectionBoxShown() override;
    void SetSelectionBox(const QRect* rect) override;
    void ClearSelectionBox() override;
    void SetDragFault(const _FAULT_* fault) override;
    void ClearDragFault() override;
    int GetRulerState() override;
    void SetRulerText(int state, const QString& text) override;
    int GetReservedValue() override;
    int GetCurrentOffset() override;
    int GetHorzScroll() override;
    void SignalRepaint() override;
    CGpuFont* GetLargeFont() override;
    CGpuFont* GetSmallFont() override;
    int IsFaultTypeShown(int standardId) override;

    // ILumetraDrawControlCore
    int Create(const QRect& rect, QWidget* parent, unsigned id, void* param) override;
    int Show(int showCommand) override;
    void MoveToRect(const QRect& rect, int repaint) override;
    void Move(int x, int y, int width, int height, int repaint) override;
    QWidget* SetParentWnd(QWidget* newParent) override;
    QWidget* SetFocusToControl() override;
    int HasFocus() override;
    QWidget* GetWindowHandle() override;
    void SetNotify(IImageNotifyInterface* notify) override;
    int OnMouseWheel(unsigned flags, short delta, QPoint point) override;
    void SetHotKeys(const std::vector<_HOT_KEY_STRUCT_>& hotKeys) override;
    void SetFaultyStandards(const std::vector<_FAULTY_STANDER_STRUCT_>& standards) override;
    void ClearFaultyStandards() override;
    void SetBackColor(uint32_t color) override;
    uint32_t GetBackColor() override;
    void SetForeColor(uint32_t color) override;
    uint32_t GetForeColor() override;
    void SetHorzAlign(int align) override;
    int GetHorzAlign() override;
    void SetVertAlign(int align) override;
    int GetVertAlign() override;
    void SetFramesPerScreen(int frames) override;
    int GetFramesPerScreen() override;
    void SetPaintMode(int mode) override;
    int GetPaintMode() override;
    void SetVScrollSpeed(int speed) override;
    int GetVScrollSpeed() override;
    void SetHScrollSpeed(int speed) override;
    int GetHScrollSpeed() override;
    void SetZoom(double zoom) override;
    double GetZoom() override;
    void SetTrackScale(int trackId, double scale) override;
    double GetTrackScale(int trackId) override;
    void SetDivLine(int value) override;
    int GetDivLine() override;
    void SetDivFull(int value) override;
    int GetDivFull() override;
    void SetThreadLoad(int value) override;
    int GetThreadLoad() override;
    void SetExchangeLR(int value) override;
    int GetExchangeLR() override;
    void SetReadOnly(int value) override;
    int GetReadOnly() override;
    void SetBlueBox(int value) override;
    int GetBlueBox() override;
    void SetDropBox(int value) override;
    int GetDropBox() override;
    void SetStackedLayout(int value) override;
    int GetStackedLayout() override;
    void SetImageAdjust(const _IMAGE_ADJUST_STRUCT_* adjust) override;
    int GetMarkMode() override;
    void SetMarkMode(int mode) override;
    void SetRulerMode(int mode) override;
    void NewTrack(ITrackInterface** out) override;
    void AddTrack(ITrackInterface* track) override;
    void RemoveAll() override;
    void EndAddTracks() override;
    void SetTrackVisible(int trackId, int visible) override;
    void Layout() override;
    int GetActiveTrackId() override;
    ITrackInterface* FindTrack(int trackId) override;
    int GetTracks(std::vector<ITrackInterface*>& out) override;
    void GoToImage(int image, int setScrollBar) override;
    void AutoScroll() override;
    void ScrollVertLoop(int direction) override;
    void ScrollHorzLoop(int direction) override;
    int GoToFault(int trackId, int faultId) override;
    int RemoveFault(int trackId, int faultId) override;
    void UpdateFault(int trackId, const _FAULT_& fault) override;
    int GetSelectedFaultId() override;
    void SetFaultTypeFilter(const std::vector<int>& standardIds) override;
    int GetFirstTrackTop() override;
    void Destroy() override;

    // Events of the window (CImageCoreWindow forwards them).
    void PaintWindow(QPainter& painter, const QRect& clientRect);
    void OnWindowResized();
    // A running capture loop sees the event first. Otherwise pointing,
    // presses, right releases and right double-clicks go to the defect
    // overlay (a left press takes the focus first); a left double-click zooms
    // onto the frame point under the pointer and back.
    void OnWindowMouseEvent(QMouseEvent* event);
    // Presses and releases. True when the control used the key (a running
    // capture loop takes what ends it); other keys go on to the program.
    bool OnWindowKeyEvent(QKeyEvent* event);
    // A scroll bar's line, page, thumb or end action (QAbstractSlider::
    // SliderAction), before the bar takes the position: the control sets the
    // position it wants and moves the view there.
    void OnVerticalScrollAction(int action);
    void OnHorizontalScrollAction(int action);

    // View state, for the layout, the overlay and the renderer (and tests).
    bool HasWindow() const;
    int GetCurrentImage() const;
    int GetTotalFrames() const;
    int GetMaxFrames() const;
    CTrack* GetReferenceTrack() const;
    const std::vector<CTrack*>& GetAllTracks() const;
    const std::vector<CTrack*>& GetVisibleTracks() const;
    uint32_t GetForeColorArgb() const;
    _IMAGE_ADJUST_STRUCT_ GetImageAdjust() const;
    int GetRulerMode() const;
    QString GetRulerText() const;
    QRect GetSelectionBox() const;
    int IsDragFaultShown() const;
    _FAULT_ GetDragFault() const;
    const std::vector<_HOT_KEY_STRUCT_>& GetHotKeys() const;
    int GetMarkModeValue() const;
    int GetSelectedFaultIdValue() const;
    // The window's client area (its viewport), empty without a window.
    QRect GetClientRect() const;
    // StandardName of the defect type, empty when the type is unknown.
    QString GetStandardName(int standardId) const;
    // The engine host (engine, fonts); the engine is null until SetPaintMode
    // succeeded with a window.
    CRenderEngineHost& GetEngineHost() const;
    // The window's text fonts (height 20 upright, height 50 italic).
    QFont GetSmallTextFont() const;
    QFont GetLargeTextFont() const;
    // The pointer shape while dragging defects; none when Move.png is missing.
    std::optional<QCursor> GetMoveCursor() const;
    // HorzScroll itself (GetHorzScroll answers it negated for the tracks).
    int GetHorzScrollPosition() const;
    // 1 while the double-click zoom can be toggled back.
    int GetZoomToggle() const;
    // True while automatic paging, arrow-key scrolling or dragging runs.
    bool IsCaptureLoopRunning() const;

    // What the defect overlay changes in the view.
    void Repaint();
    void ClearToolTips();
    // Selects the defect and repaints.
    void SelectFault(int faultId);
    void SetActiveTrack(int trackId);
    // Scrolling by dragging from the press point, unless the mouse is held
    // by another widget.
    void StartDragScroll(QPoint pressPoint);
    void ReportSaveFaultImage(int faultId, int mode);
    // The client area and its tooltips; null without a window.
    QWidget* GetViewport() const;
    CToolTipControl* GetToolTips() const;
    CFaultOverlay& GetOverlay() const;

    // What the settings (CControlSettings), the layout (CViewLayout), the
    // navigation (CViewNavigator) and the scroll loops (CScrollLoops) use of
    // the view.
    // The window's bars; null without a window.
    QScrollBar* VerticalBar() const;
    QScrollBar* HorizontalBar() const;
    CViewLayout& GetViewLayout() const;
    CViewNavigator& GetNavigator() const;
    // Tells the program the current image and offset.
    void ReportCurrentImage();
    // Redraws at once (the frames are loaded on this thread already).
    void RepaintNow();
    // Sorts, lays out and repaints after the set or order of columns changed.
    void Rearrange();
    // Builds the engine for the paint mode anew; without a window it waits
    // for the next SetPaintMode.
    void RecreateRenderEngine();
    void ReportZoomChanged();
    // Abandons a measurement in progress and clears its line and text.
    void EndMeasuring();

private:
    // Window creation
    void SetUpWindow(const QRect& rect, QWidget* parent);
    void LoadPictures();
    void CreateTextFonts();
    void SetUpToolTips();

    // Helpers
    void SetVerticalScrollInfo(const ScrollInfo& info);
    CTrack* FirstTrackWithId(int trackId) const;
    void RebuildVisibleTracks();
    void ReleaseAllTracks();
    void ResetViewState();

    // Layout and scrolling
    void SortVisibleTracks();
    // Zooms onto the frame point under the pointer, or back; false when the
    // pointer is on no frame and the toggle is not set.
    bool ToggleZoomAt(QPoint pointer);
    CCaptureLoop* RunningLoop() const;
    void EndRunningLoop();

    // Joins of the parts still to come, and of the renderer.
    void ReleaseRenderEngine();
    void EndMeasurement();
    void CenterOnFault(CTrack& track, const _FAULT_& fault);

    // View state
    std::vector<CTrack*> AllTracks;
    std::vector<CTrack*> VisibleTracks;
    CTrack* ReferenceTrack = nullptr;
    int MaxFrames = -1;
    int TotalFrames = 0;
    int SelectedFaultId = 0;
    int ActiveTrackId = 0;
    int SelectionBoxShown = 0;
    QRect SelectionBox;
    int DragFaultShown = 0;
    _FAULT_ DragFault;
    int RulerState = 0;
    QString RulerText;

    // Resources
    std::unique_ptr<CControlSettings> Settings;
    std::unique_ptr<CViewLayout> ViewLayout;
    std::unique_ptr<CViewNavigator> Navigator;
    IImageNotifyInterface* Notify = nullptr;
    int EngineReady = 0;
    QPointer<CImageCoreWindow> Window;
    QFont SmallTextFont;
    QFont LargeTextFont;
    std::optional<QCursor> MoveCursor;
    std::unique_ptr<CEmptyStatePainter> EmptyState;
    // Where the paint in progress left the background uncleared for frames
    // expected whole (raster engine); empty outside a paint.
    QRegion FramesExpectedWhole;
    std::unique_ptr<CRenderEngineHost> EngineHost;
    std::unique_ptr<CRepaintThread> RepaintThread;
    // Capture loops: at most one runs at a time.
    std::unique_ptr<CScrollLoops> ScrollLoops;
    std::unique_ptr<CFaultOverlay> Overlay;
};
