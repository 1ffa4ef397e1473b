#pragma once
// The task pane on the left of the main window, captioned "任务总览": three
// tabs (task information, defect list, task list) and one forwarding
// operation for everything the frame asks of a tab, so the frame never talks
// to the tabs directly. It registers itself in the global object. The frame
// docks it on the left; it stays docked (it never floats), can be closed, and
// its pin folds it to a narrow strip that opens it again on a click.
// User-interface thread.

#include "ControlRecords.h"

#include <QDockWidget>
#include <vector>

class CGlobalObject;
class CPaneStrip;
class CPaneTitleBar;
class CTabDialog_FaultInfo;
class CTabDialog_TaskInfo;
class CTabDialog_TaskList;
class QTabWidget;

class CTaskManageWnd : public QDockWidget
{
    Q_OBJECT
public:
    static constexpr int MinimumWidth = 350;
    static constexpr int MinimumHeight = 350;
    enum Tab { TaskInfoTabIndex, FaultTabIndex, TaskListTabIndex };

    CTaskManageWnd(CGlobalObject& global, QWidget* parent = nullptr);
    ~CTaskManageWnd() override;

    // Defect list.
    void AddFaultToList(const _FAULT_& record, int flag);
    void RemoveFaultFromList(int faultId);
    void UpdateFaultInList(const _FAULT_& record);
    void RequestFaultDelete(int trackId, int faultId);
    void SaveFaultImage(int faultId, int mode);
    void PostFaultSelection(int trackId, int faultId);
    // Both outputs preset to -1; 1 with the neighbour, 0 when there is none.
    int FindNeighbourFault(int direction, int& trackId, int& faultId);
    void GetListedFaults(std::vector<_FAULT_>& out);
    void ReloadFaults();
    // After the type manager: the list's types read again.
    void ReloadFaultTypes();
    void ClearFaultList();
    // The hotkeys' operations on the selected defects (virtual so that a
    // test can watch the application's key routing reach them).
    virtual void SetSelectedFaultState(int state);
    virtual void ApplyFourthHotKeyFunction();
    void SetFaultListReadOnly(int flag);
    void SetChannelShown(int trackId, int shown);
    void RestyleFaultTab();
    // Defect list and task information emptied.
    void ClearTabs();
    // Task information.
    void ShowTaskInfo();
    void RefreshTaskInfo();
    // Task list: years, months and tasks read again; the argument is not used.
    void RefreshTaskList(int selection);
    // Brings the defect list to the front.
    void ShowFaultTab();

    CTabDialog_TaskInfo* TaskInfoTab() const { return taskInfoTab_; }
    CTabDialog_FaultInfo* FaultTab() const { return faultTab_; }
    CTabDialog_TaskList* TaskListTab() const { return taskListTab_; }
    QTabWidget* Tabs() const { return tabs_; }
    // Where the task list posts its messages (the frame).
    void SetMessageTarget(QObject* target);

    // The pin: folded to a strip the width of CPaneStrip, or open again at
    // the width it had.
    void Collapse();
    void Expand();
    bool IsCollapsed() const { return collapsed_; }
    CPaneTitleBar* TitleBar() const { return titleBar_; }
    CPaneStrip* Strip() const { return strip_; }

private:
    void createTabs();
    void createChrome();
    void keepDocked(bool floating);
    void resizeInFrame(int width);

    CGlobalObject& global_;
    QTabWidget* tabs_ = nullptr;
    CTabDialog_FaultInfo* faultTab_ = nullptr;
    CTabDialog_TaskInfo* taskInfoTab_ = nullptr;
    CTabDialog_TaskList* taskListTab_ = nullptr;
    CPaneTitleBar* titleBar_ = nullptr;
    QWidget* noTitleBar_ = nullptr;  // while folded: the strip carries the caption
    CPaneStrip* strip_ = nullptr;
    bool collapsed_ = false;
    int expandedWidth_ = MinimumWidth;
};
