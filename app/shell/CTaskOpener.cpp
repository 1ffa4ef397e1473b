/*
 * Carries a task from the open request through the load to display, and back to closed.
 * OpenRequest asks before replacing an open task, reads the record into opening_ and tears down
 * the current view. runLoad then runs CTaskLoad under the progress dialog; on success it makes the
 * task current and posts TaskOpened. That message's handler, ShowOpenedTask, hands the loaded
 * tracks to the image control and refreshes the status bar, channel switches and task pane. load_
 * lives between those two steps, and CloseTask runs the same teardown as an open before clearing
 * the current task.
 */
#include "CTaskOpener.h"

#include "CAppOptions.h"
#include "CChannelSwitches.h"
#include "CFrameStatusBar.h"
#include "CGlobalObject.h"
#include "CImageViewCommands.h"
#include "CLumetraProgressDlg.h"
#include "CMainFrame.h"
#include "CMessageBoxStyle.h"
#include "CMessageEvent.h"
#include "CTaskLoad.h"
#include "CTaskManageWnd.h"
#include "ILumetraDrawControlCore.h"
#include "ITrackInterface.h"
#include "ShowPrompt.h"

#include <QCoreApplication>

namespace {
constexpr int ShowHidden = 0;
constexpr int ShowShown = 5;
const QString Caption = QStringLiteral("提示");
}

// opening_ starts with TaskID -1, before any GetTask fills it.
CTaskOpener::CTaskOpener(CMainFrame& frame) : frame_(frame) { opening_.TaskID = -1; }

CTaskOpener::~CTaskOpener() = default;

// True when no task is open. The same id only informs and gives false; any other id gives true
// only for a Yes answer.
bool CTaskOpener::confirmReplacingOpenTask(int taskId)
{
    const Task* open = frame_.Global().GetCurrentTask();
    if (!open)
        return true;
    if (open->TaskID == taskId) {
        ShowPrompt(&frame_, QStringLiteral("指定的任务已经打开!"), Caption, MessageBoxCodes::TypeInformation);
        return false;
    }
    return ShowPrompt(&frame_, QStringLiteral("当前已经打开任务\r\n是否要打开新的任务!"), Caption,
                      MessageBoxCodes::TypeYesNo | MessageBoxCodes::TypeInformation) == MessageBoxCodes::IdYes;
}

void CTaskOpener::OpenRequest(int taskId)
{
    // The file list of an earlier open is dropped first, even when this request is then refused or
    // fails.
    opening_.files.clear();
    if (!confirmReplacingOpenTask(taskId))
        return;
    ILumetraDBInterface* store = frame_.Global().GetDBInterface();
    // Only a return of exactly 1 counts as read, and a missing store gets the same prompt. In both
    // cases the open task and its view are left untouched, since closeView has not run yet.
    if (!store || store->GetTask(taskId, opening_) != 1) {
        ShowPrompt(&frame_, QStringLiteral("打开任务发生数据库错误!"), Caption, MessageBoxCodes::TypeInformation);
        return;
    }
    // The old view goes and the current task is cleared before loading, so RefreshTaskInfo below
    // runs with no current task.
    closeView();
    frame_.Global().SetCurrentTask(nullptr);
    showZoomSetting();
    if (CTaskManageWnd* pane = frame_.TaskPane())
        pane->RefreshTaskInfo();
    runLoad();
    frame_.RequestCommandUpdate();
}

void CTaskOpener::showZoomSetting()
{
    // The stored DefaultZoomMany value, or ZoomWhenTaskOpens when none is stored.
    const double zoom = CAppOptions(frame_.Global().GetDBInterface())
                            .StoredDouble("DefaultZoomMany")
                            .value_or(CAppOptions::ZoomWhenTaskOpens);
    frame_.ViewCommands().ShowZoom(zoom);
    // The task opens at the zoom the slider shows, so that the label tells
    // the truth about the picture.
    if (ILumetraDrawControlCore* control = frame_.ImageControl())
        control->SetZoom(zoom);
}

void CTaskOpener::runLoad()
{
    ILumetraDrawControlCore* control = frame_.ImageControl();
    CGlobalObject& global = frame_.Global();
    // Without a control or fault store nothing loads and no message is posted; the view was
    // already closed, so it stays empty.
    if (!control || !global.GetFaultStore())
        return;
    // Kept as a member, not a local: ShowOpenedTask takes its tracks later, after the posted
    // message arrives.
    load_ = std::make_unique<CTaskLoad>(global.GetDBInterface(), *global.GetOpenReaders(), *global.GetFaultStore(),
                                        *control);
    bool loaded = false;
    CLumetraProgressDlg progress(&frame_);
    // RunModal returns only after the work has returned and the dialog has closed, so loaded, set
    // on the worker, is read here afterwards.
    progress.RunModal(QStringLiteral("正在打开任务"), 0, 100, QStringLiteral("正在打开任务，请耐心等待......"),
                      [this, &loaded](IPrgDlgNotify* notify) { loaded = load_->Run(opening_, *notify); });
    // The worker has been joined: the task becomes current here, on this
    // thread, and is shown by the message that follows.
    if (!loaded)
        return;
    global.SetCurrentTask(std::make_unique<Task>(opening_));
    // Posted rather than called, so the task is shown from the event loop after the dialog has
    // gone.
    QCoreApplication::postEvent(&frame_, new CMessageEvent(Messages::TaskOpened));
}

void CTaskOpener::addLoadedTracks()
{
    // With no pending load there are no tracks to add.
    if (!load_)
        return;
    ILumetraDrawControlCore* control = frame_.ImageControl();
    // Each taken track goes to the control; with no control it is released instead of being
    // dropped.
    for (ITrackInterface* track : load_->TakeTracks()) {
        if (control)
            control->AddTrack(track);
        else
            track->Release();
    }
    // Freed once its tracks are handed over.
    load_.reset();
}

void CTaskOpener::ShowOpenedTask()
{
    if (const Task* task = frame_.Global().GetCurrentTask()) {
        frame_.FrameStatusBar()->SetOpenTask(task->TaskName);
        frame_.ChannelSwitches().Rebuild(*task);
    } else {
        frame_.FrameStatusBar()->SetNoTask();
    }
    // Tracks are added before Layout and EndAddTracks, so both see the new task's tracks.
    addLoadedTracks();
    if (ILumetraDrawControlCore* control = frame_.ImageControl()) {
        control->Layout();
        control->EndAddTracks();
    }
    // The image number edit shows where the new task starts.
    frame_.ViewCommands().ShowImageNumber(frame_.Global().GetCurrentImageNo());
    if (CTaskManageWnd* pane = frame_.TaskPane()) {
        pane->ShowTaskInfo();
        pane->RefreshTaskInfo();
        pane->ReloadFaults();
    }
    frame_.RequestCommandUpdate();
}

void CTaskOpener::closeView()
{
    if (ILumetraDrawControlCore* control = frame_.ImageControl()) {
        // Emptied of tracks, then Show is called with the hidden code followed by the shown code.
        control->RemoveAll();
        control->EndAddTracks();
        control->Show(ShowHidden);
        control->Show(ShowShown);
    }
    // A load never shown releases its tracks first: they read these readers.
    load_.reset();
    frame_.Global().GetOpenReaders()->Clear();
    if (CTaskManageWnd* pane = frame_.TaskPane())
        pane->ClearTabs();
    frame_.FrameStatusBar()->SetNoTask();
}

void CTaskOpener::CloseTask()
{
    closeView();
    frame_.Global().SetCurrentTask(nullptr);
    if (CTaskManageWnd* pane = frame_.TaskPane())
        pane->RefreshTaskList(0);
    frame_.RequestCommandUpdate();
}
