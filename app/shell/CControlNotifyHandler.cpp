/*
 * Forwards the image control's notifications to the view commands, the defect store and the task
 * pane. Each call reaches the pane only while the frame has one.
 */
#include "CControlNotifyHandler.h"

#include "CFaultStore.h"
#include "CGlobalObject.h"
#include "CImageViewCommands.h"
#include "CMainFrame.h"
#include "CTaskManageWnd.h"
#include "FaultWriteRefusal.h"

void CControlNotifyHandler::OnCurrentImageChanged(unsigned image, int)
{
    frame_.ViewCommands().ShowCurrentImage(int(image));
}

void CControlNotifyHandler::OnZoomChanged(double zoom) { frame_.ViewCommands().ShowZoom(zoom); }

// Returns the store's result to the control. It is 0 when there is no fault or no store, 1 when
// the record was written, and any other value after the refusal message has been shown.
int CControlNotifyHandler::OnFaultAdded(_FAULT_* fault)
{
    CFaultStore* store = frame_.Global().GetFaultStore();
    if (!fault || !store)
        return 0;
    const int added = store->AddFaultRecord(*fault);
    if (added != 1) {
        // The control drops the box; without a word the mark would just vanish.
        ReportFaultWriteRefused(&frame_, 1, QStringLiteral("添加"));
        return added;
    }
    // The fault is listed only after the store has accepted it.
    if (frame_.TaskPane())
        frame_.TaskPane()->AddFaultToList(*fault, 1);
    return added;
}

void CControlNotifyHandler::OnFaultModified(_FAULT_ fault)
{
    if (CTaskManageWnd* pane = frame_.TaskPane())
        pane->UpdateFaultInList(fault);
}

void CControlNotifyHandler::OnFaultDeleted(int faultId)
{
    if (CTaskManageWnd* pane = frame_.TaskPane())
        pane->RemoveFaultFromList(faultId);
}

void CControlNotifyHandler::OnFaultSelected(int trackId, int faultId)
{
    if (CTaskManageWnd* pane = frame_.TaskPane())
        pane->PostFaultSelection(trackId, faultId);
}

void CControlNotifyHandler::OnSaveFaultImage(int faultId, int mode)
{
    if (CTaskManageWnd* pane = frame_.TaskPane())
        pane->SaveFaultImage(faultId, mode);
}
