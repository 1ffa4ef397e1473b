#pragma once
// Opening and closing a task in the main window: the open request with its
// questions, the load behind the progress dialog, showing the loaded task
// and closing it. One task is open at a time. User-interface thread; the
// load itself runs on the progress dialog's worker (CTaskLoad).

#include "ILumetraDBInterface.h"

#include <memory>

class CMainFrame;
class CTaskLoad;

class CTaskOpener
{
public:
    using Task = ILumetraDBInterface::_DB_TASK_STRUCT_;

    explicit CTaskOpener(CMainFrame& frame);
    ~CTaskOpener();

    // Message 1041. Returns once the load has ended and its dialog closed;
    // the task is shown by the 1044 the load posts when it succeeds.
    void OpenRequest(int taskId);
    // Message 1044.
    void ShowOpenedTask();
    // Message 1042.
    void CloseTask();

    const Task& TaskBeingOpened() const { return opening_; }

private:
    bool confirmReplacingOpenTask(int taskId);
    void closeView();
    void showZoomSetting();
    void runLoad();
    void addLoadedTracks();

    CMainFrame& frame_;
    Task opening_;
    std::unique_ptr<CTaskLoad> load_;
};
