/*
 * Implements the image control's public interface by delegating to parts it owns: settings, view
 * layout, navigator, empty-state painter, render-engine host, repaint thread, scroll capture loops
 * and the fault overlay. It owns the Qt window that shows the view and the tracks added to it, and
 * it passes fault, zoom and image changes on to the host's notify interface. The expected order is
 * Create, then NewTrack and AddTrack for each channel, then EndAddTracks, which builds the visible
 * list, lays it out, sets the vertical range and goes to image 1. Window events reach the running
 * capture loop first, and only events it does not consume go to the overlay or the navigator.
 * Repaint only schedules a paint. PaintWindow then draws the empty state, hands drawing to the
 * render engine, or fills the background when there is no engine.
 */
#include "CTrackImageDrawObject.h"
#include "MouseKeyFlags.h"

#include "CControlSettings.h"
#include "CEmptyStatePainter.h"
#include "CFaultOverlay.h"
#include "CGpuEngine.h"
#include "CRenderEngineHost.h"
#include "CViewRenderer.h"
#include "CImageCoreWindow.h"
#include "CRepaintThread.h"
#include "CScrollLoops.h"
#include "CTrack.h"
#include "CViewLayout.h"
#include "CViewNavigator.h"
#include "ColumnLayout.h"
#include "ColorRef.h"
#include "FrameGeometry.h"
#include "IImageNotifyInterface.h"
#include "ImageControlLog.h"
#include "ProgramDirectory.h"
#include "ScrollInfo.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace {

const QString WindowName = QStringLiteral("LumetraImageCore");
// Shown by the empty-state painter when no channel is visible.
const QString NoDataText = QStringLiteral("当前未载入数据文件");
// Page up / down of the vertical bar, in images: 10, or 100 while Ctrl is
// held.
constexpr int VerticalPage = 10;
constexpr int VerticalCtrlPage = 100;
// Delay before a tooltip appears, and the width above which its text wraps, both in the units
// CToolTipControl takes.
constexpr int ToolTipDelayMs = 300;
constexpr int ToolTipMaxWidth = 500;

// Builds a font in pixels, so the tooltip control gets a pixel size and not a metrics height; the
// family list is a fallback chain tried in order.
QFont MakeTextFont(int pixelHeight, bool italic)
{
    QFont font;
    // The program's face first; Linux desktops rarely have it, so the
    // installed CJK faces follow.
    font.setFamilies({QStringLiteral("微软雅黑"), QStringLiteral("Microsoft YaHei"),
                      QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("Noto Sans SC")});
    font.setPixelSize(pixelHeight);
    font.setWeight(QFont::Medium);
    font.setItalic(italic);
    return font;
}

// Reads the keyboard at call time, unlike the wheel handler, which uses the flags carried by its
// event.
bool IsCtrlDown()
{
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier);
}

} // namespace

CTrackImageDrawObject::CTrackImageDrawObject()
    : Settings(std::make_unique<CControlSettings>(*this))
    , ViewLayout(std::make_unique<CViewLayout>(*this))
    , Navigator(std::make_unique<CViewNavigator>(*this))
    , EmptyState(std::make_unique<CEmptyStatePainter>())
    , EngineHost(std::make_unique<CRenderEngineHost>())
    , RepaintThread(std::make_unique<CRepaintThread>([this] { Repaint(); }))
    , ScrollLoops(std::make_unique<CScrollLoops>(*this))
    , Overlay(std::make_unique<CFaultOverlay>(*this))
{
    // The end of every capture loop repaints, so the view shows where the scroll, drag or paging
    // stopped.
    for (CCaptureLoop* loop : ScrollLoops->All())
        loop->SetEndHook([this] { Repaint(); });
}

// The order matters: the loop ends and the repaint thread stops before the window goes, and the
// engine is released before the window it renders into is deleted. Tracks are released last, after
// the engine has taken their engine objects back.
CTrackImageDrawObject::~CTrackImageDrawObject()
{
    EndRunningLoop();
    RepaintThread->Stop();
    ReleaseRenderEngine();
    delete Window.data();
    ReleaseAllTracks();
}

// ---------------------------------------------------------------- IProcess

int CTrackImageDrawObject::IsEngineReady()
{
    // 1 after RecreateRenderEngine has built an engine, 0 before that and after
    // ReleaseRenderEngine.
    return EngineReady;
}

void CTrackImageDrawObject::OnDeviceReset()
{
    // Every track, hidden ones included, rebuilds its device objects.
    for (CTrack* track : AllTracks)
        track->ResetDevice();
    Repaint();
}

void CTrackImageDrawObject::Render()
{
    // FramesExpectedWhole holds the region ClearAroundFrames returned only while a raster paint is
    // in progress; at any other time it is empty.
    if (EngineHost->Engine())
        CViewRenderer(*this, *EngineHost).Render(FramesExpectedWhole);
}

// ---------------------------------------------------------------- IImageWnd

void CTrackImageDrawObject::GetFaultyStandards(std::vector<_FAULTY_STANDER_STRUCT_>& out)
{
    out = Settings->GetFaultyStandards();
}

int CTrackImageDrawObject::ReportFaultAdded(int trackId, _FAULT_* fault)
{
    if (!fault)
        return 0;
    // The fault is stamped with its track id before the host sees it; without a fault or a notify
    // interface the result is 0.
    fault->TrackID = trackId;
    return Notify ? Notify->OnFaultAdded(fault) : 0;
}

void CTrackImageDrawObject::ReportFaultModified(int trackId, _FAULT_* fault)
{
    if (!fault)
        return;
    fault->TrackID = trackId;
    if (Notify)
        Notify->OnFaultModified(*fault);
}

void CTrackImageDrawObject::ReportFaultDeleted(int faultId)
{
    if (Notify)
        Notify->OnFaultDeleted(faultId);
}

void CTrackImageDrawObject::ReportFaultSelected(int trackId, int faultId)
{
    if (Notify)
        Notify->OnFaultSelected(trackId, faultId);
}

int CTrackImageDrawObject::IsSelectionBoxShown()
{
    return SelectionBoxShown;
}

void CTrackImageDrawObject::SetSelectionBox(const QRect* rect)
{
    // A null rectangle leaves both the box and its shown state as they were.
    if (!rect)
        return;
    SelectionBox = *rect;
    SelectionBoxShown = 1;
}

void CTrackImageDrawObject::ClearSelectionBox()
{
    SelectionBoxShown = 0;
}

void CTrackImageDrawObject::SetDragFault(const _FAULT_* fault)
{
    // A null fault leaves the dragged fault and its shown state unchanged.
    if (!fault)
        return;
    DragFault = *fault;
    DragFaultShown = 1;
}

void CTrackImageDrawObject::ClearDragFault()
{
    DragFaultShown = 0;
}

int CTrackImageDrawObject::GetRulerState()
{
    return RulerState;
}

void CTrackImageDrawObject::SetRulerText(int state, const QString& text)
{
    RulerState = state;
    RulerText = text;
}

int CTrackImageDrawObject::GetReservedValue()
{
    // Always 0.
    return 0;
}

int CTrackImageDrawObject::GetCurrentOffset()
{
    return Navigator->GetCurrentOffset();
}

int CTrackImageDrawObject::GetHorzScroll()
{
    // Negates the layout's scroll: a layout scroll of 120 is reported as -120, whereas
    // GetHorzScrollPosition returns the raw 120.
    return -ViewLayout->GetHorzScroll();
}

void CTrackImageDrawObject::SignalRepaint()
{
    // Wakes the repaint thread, which calls Repaint through the lambda given in the constructor.
    RepaintThread->Signal();
}

CGpuFont* CTrackImageDrawObject::GetLargeFont()
{
    return EngineHost->LargeFont();
}

CGpuFont* CTrackImageDrawObject::GetSmallFont()
{
    return EngineHost->SmallFont();
}

int CTrackImageDrawObject::IsFaultTypeShown(int standardId)
{
    return Settings->IsFaultTypeShown(standardId) ? 1 : 0;
}

// ---------------------------------------------------- window and creation

int CTrackImageDrawObject::Create(const QRect& rect, QWidget* parent, unsigned, void*)
{
    // A second Create keeps the existing window and still reports success.
    if (Window)
        return 1;
    // A zero or negative size is logged and no window is created, so every window-dependent call
    // stays a no-op.
    if (rect.width() <= 0 || rect.height() <= 0) {
        qCWarning(lcImageControl).noquote() << QStringLiteral("###ERROR######    绘图控件宽高必须大于0");
        return 0;
    }
    // The window must exist before the tooltips, which belong to it, and the fonts before the
    // tooltips, which take SmallTextFont.
    SetUpWindow(rect, parent);
    LoadPictures();
    CreateTextFonts();
    SetUpToolTips();
    // A child control is visible as soon as it exists; a control without a
    // parent would be a top-level window and waits for Show.
    if (parent)
        Window->show();
    // The repaint thread starts only once there is a window for Repaint to update.
    RepaintThread->Start();
    return 1;
}

void CTrackImageDrawObject::SetUpWindow(const QRect& rect, QWidget* parent)
{
    auto* window = new CImageCoreWindow(*this, parent);
    window->setObjectName(WindowName);
    window->setWindowTitle(WindowName);
    window->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    window->setLineWidth(1);
    window->setFocusPolicy(Qt::StrongFocus);
    // Every paint covers the whole client area, so nothing is erased first.
    window->setAttribute(Qt::WA_OpaquePaintEvent);
    window->viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    window->viewport()->setAutoFillBackground(false);
    window->viewport()->setMouseTracking(true);
    window->setGeometry(rect);
    // Both bars exist from creation with the platform's default range, as a
    // window created with its scroll bar styles has them.
    ApplyScrollInfo(*window->verticalScrollBar(), ScrollInfo{0, 100, 0, 0});
    ApplyScrollInfo(*window->horizontalScrollBar(), ScrollInfo{0, 100, 0, 0});
    Window = window;
}

void CTrackImageDrawObject::LoadPictures()
{
    // Each missing picture is only logged: the empty state gets a null background, the move cursor
    // becomes empty, and paging falls back to the vertical-resize cursor.
    const QDir folder(ProgramPath(QStringLiteral("resource/IMAGECONTROL")));
    const QImage background(folder.filePath(QStringLiteral("taskbg.bmp")));
    if (background.isNull())
        qCDebug(lcImageControl) << "no background picture in" << folder.path();
    EmptyState->SetBackground(background);

    // The picture's hotspot is its centre, which QCursor takes by default.
    const QPixmap move(folder.filePath(QStringLiteral("Move.png")));
    if (move.isNull()) {
        qCDebug(lcImageControl) << "no move cursor in" << folder.path();
        MoveCursor.reset();
    } else {
        MoveCursor = QCursor(move);
    }

    const QPixmap paging(folder.filePath(QStringLiteral("AutoScroll.png")));
    ScrollLoops->SetAutoPageCursor(paging.isNull() ? QCursor(Qt::SizeVerCursor) : QCursor(paging));
}

void CTrackImageDrawObject::CreateTextFonts()
{
    // Small upright text at 20 pixels and large italic text at 50.
    SmallTextFont = MakeTextFont(20, false);
    LargeTextFont = MakeTextFont(50, true);
}

void CTrackImageDrawObject::SetUpToolTips()
{
    CToolTipControl& tips = Window->ToolTips();
    tips.SetFont(SmallTextFont);
    // Both tools start with empty text, so they show nothing until text and a rectangle are set.
    tips.AddTool(ChannelInfoTool);
    tips.AddTool(DefectInfoTool);
    tips.SetMaxTipWidth(ToolTipMaxWidth);
    tips.SetDelay(ToolTipDelayMs);
}

int CTrackImageDrawObject::Show(int showCommand)
{
    if (!Window)
        return 0;
    // isHidden reflects only an explicit hide, so the returned state is the window's own and does
    // not depend on its parent's visibility.
    const int wasVisible = Window->isHidden() ? 0 : 1;
    // 0 hides, like the platform's show command SW_HIDE; every other command
    // shows a child window.
    Window->setVisible(showCommand != 0);
    return wasVisible;
}

void CTrackImageDrawObject::MoveToRect(const QRect& rect, int repaint)
{
    if (!Window)
        return;
    Window->setGeometry(rect);
    // Only a nonzero flag schedules a repaint.
    if (repaint)
        Repaint();
}

void CTrackImageDrawObject::Move(int x, int y, int width, int height, int repaint)
{
    MoveToRect(QRect(x, y, width, height), repaint);
}

QWidget* CTrackImageDrawObject::SetParentWnd(QWidget* newParent)
{
    if (!Window)
        return nullptr;
    QWidget* previous = Window->parentWidget();
    const bool shown = !Window->isHidden();
    // A null parent turns the control into a top-level window.
    Window->setParent(newParent);
    // Re-parenting hides a widget; the control keeps its visibility.
    if (shown)
        Window->show();
    return previous;
}

QWidget* CTrackImageDrawObject::SetFocusToControl()
{
    if (!Window)
        return nullptr;
    // The widget that had focus before, which may be null.
    QWidget* previous = QApplication::focusWidget();
    Window->setFocus(Qt::OtherFocusReason);
    return previous;
}

int CTrackImageDrawObject::HasFocus()
{
    if (!Window)
        return 0;
    // Focus can sit on the frame or on its viewport, and either counts.
    return Window->hasFocus() || Window->viewport()->hasFocus() ? 1 : 0;
}

QWidget* CTrackImageDrawObject::GetWindowHandle()
{
    return Window.data();
}

void CTrackImageDrawObject::SetNotify(IImageNotifyInterface* notify)
{
    Notify = notify;
}

int CTrackImageDrawObject::OnMouseWheel(unsigned flags, short delta, QPoint)
{
    if (!Window)
        return 0;
    // A running loop gets the wheel first; if it takes it, nothing else happens.
    if (CCaptureLoop* loop = RunningLoop(); loop && loop->OnWheel())
        return 1;
    // The event's own modifiers: under load the keyboard may have moved on by
    // the time the wheel is handled, and a quick Ctrl + wheel would scroll.
    if (flags & MouseKeyControl) {
        SetZoom(WheelZoom(Settings->GetZoom(), delta));
        return 1;
    }
    QScrollBar* bar = VerticalBar();
    // QScrollBar clamps the new value to its range, so GoToImage receives an image inside the
    // bar's range; 0 because the bar has already moved.
    bar->setValue(bar->value() + WheelImageStep(delta));
    GoToImage(bar->value(), 0);
    return 1;
}

// ---------------------------------------------------------------- settings

void CTrackImageDrawObject::SetHotKeys(const std::vector<_HOT_KEY_STRUCT_>& hotKeys)
{
    Settings->SetHotKeys(hotKeys);
}

void CTrackImageDrawObject::SetFaultyStandards(const std::vector<_FAULTY_STANDER_STRUCT_>& standards)
{
    Settings->SetFaultyStandards(standards);
}

void CTrackImageDrawObject::ClearFaultyStandards()
{
    Settings->ClearFaultyStandards();
}

void CTrackImageDrawObject::SetBackColor(uint32_t color)
{
    Settings->SetBackColor(color);
}

uint32_t CTrackImageDrawObject::GetBackColor()
{
    return Settings->GetBackColor();
}

void CTrackImageDrawObject::SetForeColor(uint32_t color)
{
    Settings->SetForeColor(color);
}

uint32_t CTrackImageDrawObject::GetForeColor()
{
    return Settings->GetForeColor();
}

void CTrackImageDrawObject::SetHorzAlign(int align)
{
    Settings->SetHorzAlign(align);
}

int CTrackImageDrawObject::GetHorzAlign()
{
    return Settings->GetHorzAlign();
}

void CTrackImageDrawObject::SetVertAlign(int align)
{
    Settings->SetVertAlign(align);
}

int CTrackImageDrawObject::GetVertAlign()
{
    return Settings->GetVertAlign();
}

void CTrackImageDrawObject::SetFramesPerScreen(int frames)
{
    Settings->SetFramesPerScreen(frames);
}

int CTrackImageDrawObject::GetFramesPerScreen()
{
    return Settings->GetFramesPerScreen();
}

void CTrackImageDrawObject::SetPaintMode(int mode)
{
    Settings->SetPaintMode(mode);
}

int CTrackImageDrawObject::GetPaintMode()
{
    return Settings->GetPaintMode();
}

void CTrackImageDrawObject::SetVScrollSpeed(int speed)
{
    Settings->SetVScrollSpeed(speed);
}

int CTrackImageDrawObject::GetVScrollSpeed()
{
    return Settings->GetVScrollSpeed();
}

void CTrackImageDrawObject::SetHScrollSpeed(int speed)
{
    Settings->SetHScrollSpeed(speed);
}

int CTrackImageDrawObject::GetHScrollSpeed()
{
    return Settings->GetHScrollSpeed();
}

void CTrackImageDrawObject::SetZoom(double zoom)
{
    Settings->SetZoom(zoom);
}

double CTrackImageDrawObject::GetZoom()
{
    return Settings->GetZoom();
}

void CTrackImageDrawObject::SetTrackScale(int trackId, double scale)
{
    Settings->SetTrackScale(trackId, scale);
}

double CTrackImageDrawObject::GetTrackScale(int trackId)
{
    return Settings->GetTrackScale(trackId);
}

void CTrackImageDrawObject::SetDivLine(int value)
{
    Settings->SetDivLine(value);
}

int CTrackImageDrawObject::GetDivLine()
{
    return Settings->GetDivLine();
}

void CTrackImageDrawObject::SetDivFull(int value)
{
    Settings->SetDivFull(value);
}

int CTrackImageDrawObject::GetDivFull()
{
    return Settings->GetDivFull();
}

void CTrackImageDrawObject::SetThreadLoad(int value)
{
    Settings->SetThreadLoad(value);
}

int CTrackImageDrawObject::GetThreadLoad()
{
    return Settings->GetThreadLoad();
}

void CTrackImageDrawObject::SetExchangeLR(int value)
{
    Settings->SetExchangeLR(value);
}

int CTrackImageDrawObject::GetExchangeLR()
{
    return Settings->GetExchangeLR();
}

void CTrackImageDrawObject::SetReadOnly(int value)
{
    Settings->SetReadOnly(value);
}

int CTrackImageDrawObject::GetReadOnly()
{
    return Settings->GetReadOnly();
}

void CTrackImageDrawObject::SetBlueBox(int value)
{
    Settings->SetBlueBox(value);
}

int CTrackImageDrawObject::GetBlueBox()
{
    return Settings->GetBlueBox();
}

void CTrackImageDrawObject::SetDropBox(int value)
{
    Settings->SetDropBox(value);
}

int CTrackImageDrawObject::GetDropBox()
{
    return Settings->GetDropBox();
}

void CTrackImageDrawObject::SetImageAdjust(const _IMAGE_ADJUST_STRUCT_* adjust)
{
    Settings->SetImageAdjust(adjust);
}

int CTrackImageDrawObject::GetMarkMode()
{
    return Settings->GetMarkMode();
}

void CTrackImageDrawObject::SetMarkMode(int mode)
{
    Settings->SetMarkMode(mode);
}

void CTrackImageDrawObject::SetRulerMode(int mode)
{
    Settings->SetRulerMode(mode);
}

// The value is ignored and GetStackedLayout always reports 0.
void CTrackImageDrawObject::SetStackedLayout(int)
{
    // Channels are always placed side by side.
}

int CTrackImageDrawObject::GetStackedLayout()
{
    return 0;
}

void CTrackImageDrawObject::ReportZoomChanged()
{
    if (Notify)
        Notify->OnZoomChanged(Settings->GetZoom());
}

void CTrackImageDrawObject::EndMeasuring()
{
    Overlay->EndMeasuring();
    // The overlay's measuring mode ends first, then the ruler text and lines are cleared.
    EndMeasurement();
    Repaint();
}

// ------------------------------------------------------------------ tracks

void CTrackImageDrawObject::NewTrack(ITrackInterface** out)
{
    // Without an out pointer no track is created.
    if (!out) {
        qCWarning(lcImageControl) << "NewTrack needs a place for the new track";
        return;
    }
    *out = new CTrack;
}

void CTrackImageDrawObject::AddTrack(ITrackInterface* track)
{
    // Only CTrack objects can be added; a duplicate is refused so the same track is never listed,
    // or later released, twice.
    auto* channel = dynamic_cast<CTrack*>(track);
    if (!channel) {
        qCWarning(lcImageControl) << "AddTrack takes only tracks made by NewTrack; ignored";
        return;
    }
    if (std::find(AllTracks.begin(), AllTracks.end(), channel) != AllTracks.end()) {
        qCWarning(lcImageControl) << "AddTrack: channel" << channel->GetTrackId() << "was added already";
        return;
    }
    // Owner and engine are set before OpenTrack.
    channel->SetOwner(this);
    AllTracks.push_back(channel);
    // A track handed "no engine" empties itself, so a control without an
    // engine yet keeps the track's reader and gives it the engine later.
    if (CGpuEngine* engine = EngineHost->Engine())
        channel->SetEngine(engine);
    channel->OpenTrack();
    channel->SetCurrentFrame(1);
    const int frames = channel->GetFrameCount();
    // The track with the most frames becomes the reference; the strict comparison keeps the first
    // one added on a tie. After ResetViewState MaxFrames is -1, so even a track with no frames
    // becomes the reference.
    if (frames > MaxFrames) {
        ReferenceTrack = channel;
        MaxFrames = frames;
    }
}

void CTrackImageDrawObject::RemoveAll()
{
    // The running loop ends before the tracks it may be scrolling are released; the vertical bar
    // then gets back its creation values and the host is told image 1 at offset 0.
    EndRunningLoop();
    ReleaseAllTracks();
    ResetViewState();
    ClearToolTips();
    SetVerticalScrollInfo(ScrollInfo{0, 100, 0, 0});
    Repaint();
    if (Notify)
        Notify->OnCurrentImageChanged(1, 0);
}

void CTrackImageDrawObject::EndAddTracks()
{
    // Without a reference track nothing was added, and nothing is laid out.
    if (!ReferenceTrack)
        return;
    // Every added track becomes visible here whatever its own visible flag; SetTrackVisible
    // filters on that flag later.
    VisibleTracks = AllTracks;
    SortVisibleTracks();
    Layout();
    TotalFrames = ReferenceTrack->GetFrameCount();
    if (QScrollBar* bar = VerticalBar())
        SetVerticalScrollInfo(ScrollInfo{1, TotalFrames + 10, 10, bar->value()});
    Navigator->SetCurrentImage(1);
    GoToImage(1, 1);
    Repaint();
}

void CTrackImageDrawObject::SetTrackVisible(int trackId, int visible)
{
    // An unknown id changes no track, but the list is still rebuilt and laid out.
    if (CTrack* track = FirstTrackWithId(trackId))
        track->SetVisible(visible);
    RebuildVisibleTracks();
    Rearrange();
}

void CTrackImageDrawObject::Layout()
{
    ViewLayout->Layout();
}

int CTrackImageDrawObject::GetActiveTrackId()
{
    return ActiveTrackId;
}

ITrackInterface* CTrackImageDrawObject::FindTrack(int trackId)
{
    return FirstTrackWithId(trackId);
}

int CTrackImageDrawObject::GetTracks(std::vector<ITrackInterface*>& out)
{
    out.clear();
    // Returns 1 when there are no tracks and 0 when out holds them.
    if (AllTracks.empty())
        return 1;
    out.assign(AllTracks.begin(), AllTracks.end());
    return 0;
}

// -------------------------------------------------------------- navigation

void CTrackImageDrawObject::GoToImage(int image, int setScrollBar)
{
    Navigator->GoToImage(image, setScrollBar);
}

void CTrackImageDrawObject::AutoScroll()
{
    ScrollLoops->StartAutoPaging();
}

void CTrackImageDrawObject::ScrollVertLoop(int direction)
{
    ScrollLoops->StartVerticalScroll(direction);
}

void CTrackImageDrawObject::ScrollHorzLoop(int direction)
{
    ScrollLoops->StartHorizontalScroll(direction);
}

int CTrackImageDrawObject::GoToFault(int trackId, int faultId)
{
    int found = 0;
    if (CTrack* track = FirstTrackWithId(trackId)) {
        if (const _FAULT_* fault = track->FindFault(faultId)) {
            CenterOnFault(*track, *fault);
            found = 1;
        }
    }
    // The id is selected even when the fault was not found.
    SelectedFaultId = faultId;
    Repaint();
    return found;
}

int CTrackImageDrawObject::RemoveFault(int trackId, int faultId)
{
    CTrack* track = FirstTrackWithId(trackId);
    const bool removed = track && track->RemoveFault(faultId);
    // The selection is cleared whether or not a fault was removed.
    SelectedFaultId = -1;
    Repaint();
    return removed ? 1 : 0;
}

void CTrackImageDrawObject::UpdateFault(int trackId, const _FAULT_& fault)
{
    CTrack* track = FirstTrackWithId(trackId);
    // Repaints only when the track reports that the fault changed.
    if (track && track->UpdateFault(fault))
        Repaint();
}

int CTrackImageDrawObject::GetSelectedFaultId()
{
    return SelectedFaultId;
}

void CTrackImageDrawObject::SetFaultTypeFilter(const std::vector<int>& standardIds)
{
    Settings->SetFaultTypeFilter(standardIds);
}

int CTrackImageDrawObject::GetFirstTrackTop()
{
    // The first track added, whether or not it is visible.
    return AllTracks.empty() ? 0 : AllTracks.front()->GetY();
}

void CTrackImageDrawObject::Destroy()
{
    EndRunningLoop();
    ReleaseRenderEngine();
    delete Window.data();
    RepaintThread->Stop();
    // The object is deleted here, and its destructor releases the tracks; nothing may use it after
    // this call.
    delete this;
}

// ------------------------------------------------------- window's events

void CTrackImageDrawObject::PaintWindow(QPainter& painter, const QRect& clientRect)
{
    const QColor backColor = ColorRefToQColor(Settings->GetBackColor());
    // With no visible channel the engine's surface is hidden so the empty-state picture and text
    // show through.
    if (VisibleTracks.empty()) {
        if (CGpuEngine* engine = EngineHost->Engine())
            engine->SetSurfaceVisible(false);
        EmptyState->Paint(painter, clientRect, backColor, ColorRefToQColor(Settings->GetForeColor()), SmallTextFont, NoDataText);
        return;
    }
    if (CGpuEngine* engine = EngineHost->Engine()) {
        engine->SetSurfaceVisible(true);
        // For the raster backend only the area around the frames is cleared by the painter before
        // the engine draws; other backends get 1 and draw on their own.
        if (engine->GetBackend() == CGpuEngine::Backend::Raster) {
            // Frames cover most of the window: clearing only around them
            // saves a fill of the whole window per paint.
            FramesExpectedWhole = CViewRenderer(*this, *EngineHost).ClearAroundFrames(painter);
            engine->Render(0, painter);
            // Emptied again so a Render outside a raster paint sees no region.
            FramesExpectedWhole = QRegion();
        } else {
            engine->Render(1, painter);
        }
        return;
    }
    // Without an engine no frame can be drawn; the view keeps its background.
    painter.fillRect(clientRect, backColor);
}

void CTrackImageDrawObject::OnWindowResized()
{
    // The engine's surface follows the viewport size before the layout is recomputed.
    if (CGpuEngine* engine = EngineHost->Engine()) {
        const QRect client = GetClientRect();
        engine->Resize(client.width(), client.height());
    }
    Layout();
}

void CTrackImageDrawObject::OnWindowMouseEvent(QMouseEvent* event)
{
    if (!event)
        return;
    // Every mouse event goes to a running loop first, and an event it consumes goes no further.
    if (CCaptureLoop* loop = RunningLoop(); loop && loop->OnMouseEvent(*event))
        return;
    const QPoint pointer = event->position().toPoint();
    const QPoint global = event->globalPosition().toPoint();
    const Qt::MouseButton button = event->button();
    switch (event->type()) {
    case QEvent::MouseMove:
        // Hover tracking pauses while a loop runs, even for moves the loop did not take.
        if (!RunningLoop())
            Overlay->OnPointerMove(pointer);
        break;
    case QEvent::MouseButtonPress:
        if (button == Qt::LeftButton) {
            // A left press takes keyboard focus for the control.
            SetFocusToControl();
            Overlay->OnLeftPress(pointer);
        } else if (button == Qt::RightButton) {
            Overlay->OnRightPress(pointer);
        }
        break;
    case QEvent::MouseButtonRelease:
        if (button == Qt::RightButton)
            Overlay->OnRightRelease(pointer, global);
        break;
    case QEvent::MouseButtonDblClick:
        // The double-click's second press may have started a drag; the
        // double-click replaces it.
        EndRunningLoop();
        if (button == Qt::LeftButton)
            ToggleZoomAt(pointer);
        else if (button == Qt::RightButton)
            Overlay->OnRightDoubleClick(pointer, global);
        break;
    default:
        break;
    }
}

bool CTrackImageDrawObject::OnWindowKeyEvent(QKeyEvent* event)
{
    if (!event)
        return false;
    // Keys reach only a running loop; otherwise false lets the window handle them normally.
    if (CCaptureLoop* loop = RunningLoop())
        return loop->OnKeyEvent(*event);
    return false;
}

void CTrackImageDrawObject::OnVerticalScrollAction(int action)
{
    QScrollBar* bar = VerticalBar();
    if (!bar)
        return;
    // Without a reference track there are no images, so the slider snaps back to its value.
    if (!ReferenceTrack) {
        bar->setSliderPosition(bar->value());
        return;
    }
    // A page is 10 images, or 100 while Ctrl is held.
    const int page = IsCtrlDown() ? VerticalCtrlPage : VerticalPage;
    bar->setSliderPosition(ScrollActionTarget(static_cast<QAbstractSlider::SliderAction>(action), bar->value(),
                                              bar->sliderPosition(), page, bar->maximum()));
    const int position = bar->sliderPosition();
    // The content moves, so tips and the ruler that point at it are cleared before going to the
    // new image.
    ClearToolTips();
    EndMeasurement();
    GoToImage(position, 0);
}

void CTrackImageDrawObject::OnHorizontalScrollAction(int action)
{
    QScrollBar* bar = HorizontalBar();
    if (!bar)
        return;
    // The horizontal page comes from the layout; the layout's scroll then follows the slider.
    bar->setSliderPosition(ScrollActionTarget(static_cast<QAbstractSlider::SliderAction>(action), bar->value(),
                                              bar->sliderPosition(), ViewLayout->GetHorzPage(), bar->maximum()));
    ViewLayout->SetHorzScroll(bar->sliderPosition());
    ClearToolTips();
    EndMeasurement();
    Repaint();
}

// -------------------------------------------------------------- view state

bool CTrackImageDrawObject::HasWindow() const
{
    return !Window.isNull();
}

int CTrackImageDrawObject::GetCurrentImage() const
{
    return Navigator->GetCurrentImage();
}

int CTrackImageDrawObject::GetTotalFrames() const
{
    return TotalFrames;
}

int CTrackImageDrawObject::GetMaxFrames() const
{
    return MaxFrames;
}

CTrack* CTrackImageDrawObject::GetReferenceTrack() const
{
    return ReferenceTrack;
}

const std::vector<CTrack*>& CTrackImageDrawObject::GetAllTracks() const
{
    return AllTracks;
}

const std::vector<CTrack*>& CTrackImageDrawObject::GetVisibleTracks() const
{
    return VisibleTracks;
}

uint32_t CTrackImageDrawObject::GetForeColorArgb() const
{
    return ColorRefToArgb(Settings->GetForeColor());
}

_IMAGE_ADJUST_STRUCT_ CTrackImageDrawObject::GetImageAdjust() const
{
    return Settings->GetImageAdjust();
}

int CTrackImageDrawObject::GetRulerMode() const
{
    return Settings->GetRulerMode();
}

QString CTrackImageDrawObject::GetRulerText() const
{
    return RulerText;
}

QRect CTrackImageDrawObject::GetSelectionBox() const
{
    return SelectionBox;
}

int CTrackImageDrawObject::IsDragFaultShown() const
{
    return DragFaultShown;
}

_FAULT_ CTrackImageDrawObject::GetDragFault() const
{
    return DragFault;
}

const std::vector<_HOT_KEY_STRUCT_>& CTrackImageDrawObject::GetHotKeys() const
{
    return Settings->GetHotKeys();
}

QFont CTrackImageDrawObject::GetSmallTextFont() const
{
    return SmallTextFont;
}

QFont CTrackImageDrawObject::GetLargeTextFont() const
{
    return LargeTextFont;
}

std::optional<QCursor> CTrackImageDrawObject::GetMoveCursor() const
{
    return MoveCursor;
}

int CTrackImageDrawObject::GetHorzScrollPosition() const
{
    return ViewLayout->GetHorzScroll();
}

int CTrackImageDrawObject::GetZoomToggle() const
{
    return Navigator->GetZoomToggle();
}

bool CTrackImageDrawObject::IsCaptureLoopRunning() const
{
    return RunningLoop() != nullptr;
}

int CTrackImageDrawObject::GetMarkModeValue() const
{
    return Settings->GetMarkMode();
}

int CTrackImageDrawObject::GetSelectedFaultIdValue() const
{
    return SelectedFaultId;
}

QRect CTrackImageDrawObject::GetClientRect() const
{
    // The viewport's rectangle, without the frame and scroll bars, in its own coordinates; empty
    // without a window.
    return Window ? Window->viewport()->rect() : QRect();
}

QString CTrackImageDrawObject::GetStandardName(int standardId) const
{
    // The first standard with the id wins; an unknown id gives an empty name.
    for (const _FAULTY_STANDER_STRUCT_& standard : Settings->GetFaultyStandards()) {
        if (standard.StandardID == standardId)
            return standard.StandardName;
    }
    return {};
}

CRenderEngineHost& CTrackImageDrawObject::GetEngineHost() const
{
    return *EngineHost;
}

// ----------------------------------------------------------------- helpers

void CTrackImageDrawObject::Repaint()
{
    // update only schedules a paint; RepaintNow paints at once.
    if (Window)
        Window->viewport()->update();
}

void CTrackImageDrawObject::Rearrange()
{
    SortVisibleTracks();
    Layout();
    Repaint();
}

void CTrackImageDrawObject::ClearToolTips()
{
    // ClearAll keeps the tools but empties their texts and rectangles, so ToolAt finds none until
    // they are filled again.
    if (Window)
        Window->ToolTips().ClearAll();
    // Pointing at the same channel or defect again has to fill them anew.
    Overlay->ForgetHover();
}

void CTrackImageDrawObject::SelectFault(int faultId)
{
    SelectedFaultId = faultId;
    Repaint();
}

void CTrackImageDrawObject::SetActiveTrack(int trackId)
{
    ActiveTrackId = trackId;
}

void CTrackImageDrawObject::ReportSaveFaultImage(int faultId, int mode)
{
    if (Notify)
        Notify->OnSaveFaultImage(faultId, mode);
}

CToolTipControl* CTrackImageDrawObject::GetToolTips() const
{
    return Window ? &Window->ToolTips() : nullptr;
}

CFaultOverlay& CTrackImageDrawObject::GetOverlay() const
{
    return *Overlay;
}

CViewLayout& CTrackImageDrawObject::GetViewLayout() const
{
    return *ViewLayout;
}

CViewNavigator& CTrackImageDrawObject::GetNavigator() const
{
    return *Navigator;
}

void CTrackImageDrawObject::ReportCurrentImage()
{
    // The current image is passed as unsigned, as the notify call takes it.
    if (Notify)
        Notify->OnCurrentImageChanged(static_cast<unsigned>(Navigator->GetCurrentImage()), Navigator->GetCurrentOffset());
}

void CTrackImageDrawObject::SetVerticalScrollInfo(const ScrollInfo& info)
{
    if (QScrollBar* bar = VerticalBar())
        ApplyScrollInfo(*bar, info);
}

QScrollBar* CTrackImageDrawObject::VerticalBar() const
{
    return Window ? Window->verticalScrollBar() : nullptr;
}

QScrollBar* CTrackImageDrawObject::HorizontalBar() const
{
    return Window ? Window->horizontalScrollBar() : nullptr;
}

QWidget* CTrackImageDrawObject::GetViewport() const
{
    return Window ? Window->viewport() : nullptr;
}

CTrack* CTrackImageDrawObject::FirstTrackWithId(int trackId) const
{
    // When ids repeat, only the first track added is found.
    const auto it = std::find_if(AllTracks.begin(), AllTracks.end(),
                                 [trackId](CTrack* track) { return track->GetTrackId() == trackId; });
    return it != AllTracks.end() ? *it : nullptr;
}

void CTrackImageDrawObject::RebuildVisibleTracks()
{
    VisibleTracks.clear();
    std::copy_if(AllTracks.begin(), AllTracks.end(), std::back_inserter(VisibleTracks),
                 [](CTrack* track) { return track->GetVisible() == 1; });
}

void CTrackImageDrawObject::ReleaseAllTracks()
{
    // Both lists are emptied before any track is released, so the control never lists a released
    // track; clear is needed because a moved-from vector is not guaranteed to be empty.
    const std::vector<CTrack*> tracks = std::move(AllTracks);
    AllTracks.clear();
    VisibleTracks.clear();
    for (CTrack* track : tracks)
        track->Release();
}

void CTrackImageDrawObject::ResetViewState()
{
    ReferenceTrack = nullptr;
    // -1 so the next AddTrack makes its track the reference even with zero frames.
    MaxFrames = -1;
    SelectedFaultId = 0;
    TotalFrames = 0;
    Navigator->Reset();
    ViewLayout->SetHorzScroll(0);
    RulerText.clear();
    RulerState = 0;
    ActiveTrackId = 0;
    SelectionBoxShown = 0;
    DragFaultShown = 0;
    SelectionBox = QRect();
}

// ------------------------------------------------ layout and scrolling

void CTrackImageDrawObject::SortVisibleTracks()
{
    // The exchange-left-right setting is passed as a flag to the layout's column sort.
    CViewLayout::SortColumns(VisibleTracks, Settings->GetExchangeLR() != 0);
}

// Paints synchronously, unlike Repaint.
void CTrackImageDrawObject::RepaintNow()
{
    if (Window)
        Window->viewport()->repaint();
}

bool CTrackImageDrawObject::ToggleZoomAt(QPoint pointer)
{
    // If the navigator can zoom back, the double-click does that; otherwise it zooms onto the
    // frame point under the pointer, and returns false when there is no frame there.
    if (Navigator->ZoomBack())
        return true;
    const CViewLayout::FrameHit hit = ViewLayout->FrameAt(pointer);
    if (!hit.track)
        return false;
    Navigator->ZoomOntoPoint(*hit.track, hit.frameNo, hit.framePoint);
    return true;
}

void CTrackImageDrawObject::StartDragScroll(QPoint pressPoint)
{
    ScrollLoops->StartDragScroll(pressPoint);
}

CCaptureLoop* CTrackImageDrawObject::RunningLoop() const
{
    return ScrollLoops->Running();
}

void CTrackImageDrawObject::EndRunningLoop()
{
    ScrollLoops->EndRunning();
}

// ------------------------------------------- joins of the parts to come

void CTrackImageDrawObject::RecreateRenderEngine()
{
    // The old engine goes first, so no track holds objects of two engines.
    ReleaseRenderEngine();
    // Without a window there is nothing to render into; the mode is kept and
    // the next SetPaintMode after Create builds the engine.
    if (!Window)
        return;
    const QRect client = GetClientRect();
    // If creation fails the engine stays released and EngineReady stays 0.
    if (!EngineHost->Create(Window, client.size(), ColorRefToArgb(Settings->GetBackColor()), Settings->GetPaintMode()))
        return;
    CGpuEngine* engine = EngineHost->Engine();
    // Every track, hidden or not, gets the new engine.
    for (CTrack* track : AllTracks) {
        track->SetEngine(engine);
    }
    // Registered so the engine can call back into Render.
    engine->SetRenderCallback(this);
    EngineReady = 1;
    Repaint();
}

void CTrackImageDrawObject::ReleaseRenderEngine()
{
    CGpuEngine* engine = EngineHost->Engine();
    if (!engine)
        return;
    // Releasing the engine empties the channels (they lose their reader and
    // defects), as the tracks' engine hand-over demands. Hidden channels are
    // emptied too: they would otherwise keep objects of the freed engine.
    for (CTrack* track : AllTracks)
        track->SetEngine(nullptr);
    // The callback is removed before the host frees the engine.
    engine->SetRenderCallback(nullptr);
    EngineHost->Release();
    EngineReady = 0;
}

void CTrackImageDrawObject::EndMeasurement()
{
    RulerText.clear();
    RulerState = 0;
    // Only visible tracks have their ruler line cleared.
    for (CTrack* track : VisibleTracks)
        track->SetRulerLine(QLine());
}

void CTrackImageDrawObject::CenterOnFault(CTrack& track, const _FAULT_& fault)
{
    // Centres the view on the fault's image number and its x/y point within that track.
    Navigator->CentreOnPoint(track, fault.FaultImage, QPoint(fault.FaultX, fault.FaultY));
}
