/*
 * Builds the main window in a fixed order: ribbon, status bar, task pane, tool windows, and then
 * the helper objects that are handed the frame. CreateImageControl later puts the image control
 * inside the view. The Reload and Apply methods push data held by CGlobalObject and the options
 * store into the control, and they return early while no control exists; ReloadTrackDefines and
 * ReloadHotKeys still refresh the global copies first. Ribbon commands and fixed keys run through
 * the command table or CFixedKeys, and each then asks for a deferred ribbon refresh, which
 * RequestCommandUpdate folds into one timer callback.
 */
#include "CMainFrame.h"

#include "CAppOptions.h"
#include "CChannelSwitches.h"
#include "CControlNotifyHandler.h"
#include "CDrawingOptions.h"
#include "CFixedKeys.h"
#include "CFrameMessages.h"
#include "CFrameStatusBar.h"
#include "CFullScreenSwitch.h"
#include "CGlobalObject.h"
#include "CImageAdjust_Dlg.h"
#include "CImageSearch_Dlg.h"
#include "CImageViewCommands.h"
#include "CLookManager.h"
#include "CLumetraView.h"
#include "CMaxImage_Dlg.h"
#include "CReportCommands.h"
#include "CRibbonBar.h"
#include "CTaskManageWnd.h"
#include "CTaskImporter.h"
#include "CTaskOpener.h"
#include "ControlHotKeys.h"
#include "ILumetraDrawControlCore.h"
#include "ITrackInterface.h"
#include "LumetraImageExport.h"
#include "MainFrameCommands.h"
#include "MainRibbonLayout.h"
#include "ProgramDirectory.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QSlider>
#include <QTimer>

namespace {
constexpr int ShowCommandShow = 5;
constexpr int PaneMinimumWidth = 350;
}

CMainFrame::CMainFrame(CGlobalObject& global, QWidget* parent) : QMainWindow(parent), global_(global)
{
    // Registered before any child exists, so anything built below that asks the global object for
    // the main frame finds this one.
    global_.SetMainFrame(this);
    setWindowTitle(QStringLiteral("Kandrel(64位版本)"));
    setObjectName(QStringLiteral("CMainFrame"));
    // Slot i takes the command id at index i of ChannelCommandIds, so the slots and their ribbon
    // check boxes share one order.
    for (size_t i = 0; i < global_.GetChannelSlots().size(); ++i)
        global_.GetChannelSlots()[i].CommandId = ChannelCommandIds[i];

    view_ = new CLumetraView(this);
    view_->setObjectName(QStringLiteral("CLumetraView"));
    view_->SetFrame(this);
    setCentralWidget(view_);

    // The order matters: SwitchLook below restyles pane_, so the pane must exist first, and the
    // helpers come after every window the frame's getters return.
    createRibbon();
    statusBar_ = new CFrameStatusBar(this);
    setStatusBar(statusBar_);
    createTaskPane();
    createToolWindows();
    createCollaborators();
    channelSwitches_->Clear();

    // The look is read from the stored options here, and SwitchLook writes it back, so a look
    // picked later is the one read at the next start.
    SwitchLook(CAppOptions(global_.GetDBInterface()).Int("AppLook"));
    RequestCommandUpdate();
}

CMainFrame::~CMainFrame()
{
    // The control is destroyed while the view it lives in still exists, because child widgets are
    // deleted only after this body.
    if (control_) {
        control_->RemoveAll();
        control_->Destroy();
        control_ = nullptr;
    }
    // Tracks of a load never shown are released before the readers go.
    taskOpener_.reset();
    // The pane is still alive here. Once this clears the registration, the pane's own destructor
    // finds itself unregistered and leaves the pointer alone.
    if (global_.GetTaskPane() == pane_)
        global_.SetTaskPane(nullptr);
    if (global_.GetMainFrame() == this)
        global_.SetMainFrame(nullptr);
}

void CMainFrame::createRibbon()
{
    ribbon_ = new CRibbonBar(this);
    ribbon_->setObjectName(QStringLiteral("ribbon59398"));
    ribbon_->Build(MainRibbonLayout());
    ribbon_->SetPanelPicture(QImage(ProgramPath(QStringLiteral("resource/png/1-01.png"))));
    // Sets the zoom slider's single step to one unit; a ribbon without that slider is left as
    // built.
    if (QSlider* zoom = ribbon_->FindSlider(RibbonIds::ID_RB_SLIDER_SCALE))
        zoom->setSingleStep(1);
    setMenuWidget(ribbon_);
    // Every ribbon command goes through ExecuteCommand, so the ribbon states are refreshed after
    // each one.
    connect(ribbon_, &CRibbonBar::CommandTriggered, this, &CMainFrame::ExecuteCommand);
}

void CMainFrame::createTaskPane()
{
    pane_ = new CTaskManageWnd(global_, this);
    pane_->setMinimumWidth(PaneMinimumWidth);
    pane_->SetMessageTarget(this);
    addDockWidget(Qt::LeftDockWidgetArea, pane_);
}

void CMainFrame::createToolWindows()
{
    adjustWindow_ = new CImageAdjust_Dlg(this);
    searchWindow_ = new CImageSearch_Dlg(global_, this);
    enlargedWindow_ = new CMaxImage_Dlg(this);
    for (QWidget* window : {static_cast<QWidget*>(adjustWindow_), static_cast<QWidget*>(searchWindow_)}) {
        window->hide();
        // Their ribbon buttons are ticked while they are visible.
        window->installEventFilter(this);
    }
    // The enlarged window gets no event filter, so showing or hiding it does not refresh the
    // ribbon by itself.
    enlargedWindow_->hide();
}

void CMainFrame::createCollaborators()
{
    viewCommands_ = std::make_unique<CImageViewCommands>(*this);
    channelSwitches_ = std::make_unique<CChannelSwitches>(*this);
    fullScreen_ = std::make_unique<CFullScreenSwitch>(*this);
    taskOpener_ = std::make_unique<CTaskOpener>(*this);
    taskImporter_ = std::make_unique<CTaskImporter>(*this);
    fixedKeys_ = std::make_unique<CFixedKeys>(*this);
    messages_ = std::make_unique<CFrameMessages>(*this);
    reports_ = std::make_unique<CReportCommands>(*this);
    notifications_ = std::make_unique<CControlNotifyHandler>(*this);
    AddMainFrameCommands(commands_, *this);
}

IImageNotifyInterface* CMainFrame::Notifications() const { return notifications_.get(); }

QString CMainFrame::DatabaseStatusText() const { return statusBar_->DatabaseText(); }

QString CMainFrame::TaskStatusText() const { return statusBar_->TaskText(); }

void CMainFrame::CreateImageControl()
{
    // A second call, or a call made before the view exists, changes nothing.
    if (control_ || !view_)
        return;
    void* created = nullptr;
    CreateImageCoreInstance(&created);
    control_ = static_cast<ILumetraDrawControlCore*>(created);
    // The control fills the view at the size the view has now, at the origin, with ControlId as
    // its id.
    control_->Create(QRect(0, 0, view_->width(), view_->height()), view_, ControlId, nullptr);
    configureControl();
    // Track definitions and hotkeys are loaded only now; ReloadHotKeys needs control_ to be set,
    // or it stops after the global load.
    global_.LoadTrackDefines();
    ReloadHotKeys();
    statusBar_->SetDatabaseConnected(global_.IsDBConnected());
    RequestCommandUpdate();
}

void CMainFrame::configureControl()
{
    // Passing true marks this as the first application of the drawing options.
    ApplyDrawingOptions(true);
    control_->Show(ShowCommandShow);
    control_->SetNotify(notifications_.get());
    const _IMAGE_ADJUST_STRUCT_ initialAdjust{0, 10, 1};
    control_->SetImageAdjust(&initialAdjust);

    ReloadFaultyStandards();

    // A turn of the wheel over the picture gives it the keyboard as well.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control_->GetWindowHandle()))
        area->viewport()->installEventFilter(this);
}

void CMainFrame::ReloadFaultyStandards()
{
    if (!control_)
        return;
    // The control's list is cleared first, so without a store it ends with no defect types rather
    // than the old ones.
    control_->ClearFaultyStandards();
    std::vector<_FAULTY_STANDER_STRUCT_> standards;
    if (ILumetraDBInterface* store = global_.GetDBInterface())
        store->GetFaultyStandards(standards);
    control_->SetFaultyStandards(standards);
}

void CMainFrame::ReloadTrackDefines()
{
    global_.LoadTrackDefines();
    if (!control_)
        return;
    // Measuring reads a channel's resolutions from its definition; a channel
    // deleted meanwhile keeps the one it was opened with.
    std::vector<ITrackInterface*> tracks;
    control_->GetTracks(tracks);
    for (ITrackInterface* track : tracks)
        if (const _TRACK_DEFINE_STRUCT_* define = global_.FindTrackDefine(track->GetTrackId()))
            track->SetTrackDefine(*define);
    // A scale is pushed for every stored definition, not only for the channels that are open now.
    for (const _TRACK_DEFINE_STRUCT_& define : global_.GetTrackDefines())
        control_->SetTrackScale(define.TrackID, define.TrackScale);
    // A scale replaced in place does not lay the channels out again.
    control_->Layout();
}

void CMainFrame::ReloadHotKeys()
{
    global_.LoadHotKeys();
    if (!control_)
        return;
    std::vector<_HOT_KEY_STRUCT_> hotKeys;
    global_.CopyHotKeys(hotKeys);
    control_->SetHotKeys(ControlHotKeys(hotKeys));
}

void CMainFrame::ApplyDrawingOptions(bool startUp)
{
    if (!control_)
        return;
    // The options are read from the store on each call; the callback lets the options code set the
    // defect list's read-only flag through the pane.
    CDrawingOptions::Apply(*control_, CAppOptions(global_.GetDBInterface()), global_.GetDBInterface(), startUp,
                           [this](int readOnly) { pane_->SetFaultListReadOnly(readOnly); });
}

void CMainFrame::SwitchLook(int lookId)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // look_ changes before the look is applied, so CurrentLook already answers the new id while
    // the windows restyle.
    look_ = lookId;
    // Every open skinned window, the ribbon and the pane follow at once.
    CLookManager::Instance().ApplyLook(lookId);
    // Without a store the look still applies but is not remembered.
    if (ILumetraDBInterface* store = global_.GetDBInterface())
        store->SetAppOption(QStringLiteral("AppLook"), QString::number(lookId));
    pane_->RestyleFaultTab();
    QApplication::restoreOverrideCursor();
    RequestCommandUpdate();
}

bool CMainFrame::HandleFixedKey(QKeyEvent* event)
{
    const bool consumed = fixedKeys_->Handle(*event);
    RequestCommandUpdate();
    return consumed;
}

bool CMainFrame::ExecuteCommand(int commandId)
{
    const bool ran = commands_.Execute(commandId);
    RequestCommandUpdate();
    return ran;
}

void CMainFrame::RequestCommandUpdate()
{
    // Requests made while one is pending fold into it: three calls during one event give one
    // update.
    if (commandUpdatePending_)
        return;
    commandUpdatePending_ = true;
    // A delay of 0 runs the update after the current event. The timer is tied to this frame, so it
    // is dropped if the frame is destroyed first.
    QTimer::singleShot(0, this, [this] {
        // The flag is cleared before the update runs, so a request made during the update
        // schedules a new one.
        commandUpdatePending_ = false;
        updateCommandStates();
    });
}

void CMainFrame::updateCommandStates()
{
    commands_.UpdateActions([this](int id) { return ribbon_->FindAction(id); });
}

void CMainFrame::customEvent(QEvent* event)
{
    // Messages that CFrameMessages does not handle fall through to the default handler.
    if (!messages_->Handle(event))
        QMainWindow::customEvent(event);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    // One filter serves the two tool windows and the control's viewport; it only reacts and never
    // consumes an event.
    switch (event->type()) {
    case QEvent::Wheel:
        // A wheel turn moves the focus only while a control exists and a task is open.
        if (control_ && global_.IsTaskOpen())
            control_->SetFocusToControl();
        break;
    case QEvent::Show:
    // Showing or hiding the adjust and search windows keeps their ribbon ticks in step; from the
    // viewport these events only cause an extra refresh.
    case QEvent::Hide:
        RequestCommandUpdate();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}
