/*
 * Runs the add-task dialog, then runs CTaskImportEngine on the progress dialog's worker, and turns
 * a stored task into list and open messages to the frame.
 */
#include "CTaskImporter.h"

#include "CAddNewTask_Dlg.h"
#include "CGlobalObject.h"
#include "CLumetraProgressDlg.h"
#include "CMainFrame.h"
#include "CMessageEvent.h"
#include "CTaskImportEngine.h"
#include "ModalDialogSeam.h"
#include "ProgramDirectory.h"

#include <QCoreApplication>

CTaskImporter::CTaskImporter(CMainFrame& frame) : frame_(frame) {}

int CTaskImporter::AddTask()
{
    ILumetraDBInterface* store = frame_.Global().GetDBInterface();
    if (!store)
        return -1;
    CAddNewTask_Dlg dialog(*store, ProgramDirectory(), &frame_);
    if (ExecModalDialog(dialog) != QDialog::Accepted)
        return -1;
    // The selection is kept only after the dialog is accepted; a cancelled dialog leaves the
    // previous one in place.
    importList_ = dialog.SelectedFiles();
    importTaskName_ = dialog.TaskName();
    return Import(importList_, importTaskName_);
}

int CTaskImporter::Import(const TaskImportEntries& entries, const QString& taskName)
{
    ILumetraDBInterface* store = frame_.Global().GetDBInterface();
    if (!store || entries.empty())
        return -1;
    int taskId = -1;
    CLumetraProgressDlg progress(&frame_);
    progress.RunModal(CTaskImportEngine::Title(), CTaskImportEngine::kRangeLow, CTaskImportEngine::kRangeHigh,
                      CTaskImportEngine::HeadingText(int(entries.size())), [&](IPrgDlgNotify* notify) {
                          // Written on the worker thread; RunModal joins that thread before it
                          // returns, so taskId is read afterwards on this thread.
                          taskId = CTaskImportEngine(*store).Run(entries, taskName, notify);
                      });
    // Only a positive id counts as stored, and the list refresh is posted before the open request.
    if (taskId > 0) {
        QCoreApplication::postEvent(&frame_, new CMessageEvent(Messages::TaskAdded, 0));
        QCoreApplication::postEvent(&frame_, new CMessageEvent(Messages::OpenTask, taskId));
    }
    return taskId;
}
