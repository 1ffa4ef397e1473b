/*
 * A dock pane titled 任务总览 that accepts the main window's fault-list and task-information calls and
 * does nothing with them. Its queries answer empty: FindNeighbourFault sets both out values to -1
 * and returns 0, and GetListedFaults clears the caller's vector. Callers therefore see no listed
 * faults and no neighbour, and the channel reference given to the constructor goes unused.
 */
#pragma once
// TEMPORARY compile stub (removed before merging the real pane).
#include "ControlRecords.h"
#include <QDockWidget>
#include <vector>
class CGlobalObject;
class CTaskManageWnd : public QDockWidget
{
    Q_OBJECT
public:
    CTaskManageWnd(CGlobalObject&, QWidget* parent) : QDockWidget(parent) { setWindowTitle(QStringLiteral("任务总览")); }
    void AddFaultToList(const _FAULT_&, int) {}
    void RemoveFaultFromList(int) {}
    void UpdateFaultInList(const _FAULT_&) {}
    void RequestFaultDelete(int, int) {}
    void SaveFaultImage(int, int) {}
    void PostFaultSelection(int, int) {}
    int FindNeighbourFault(int, int& t, int& f) { t = f = -1; return 0; }
    void GetListedFaults(std::vector<_FAULT_>& out) { out.clear(); }
    void ReloadFaults() {}
    void ClearFaultList() {}
    void ClearTabs() {}
    void SetSelectedFaultState(int) {}
    void ApplyFourthHotKeyFunction() {}
    void SetFaultListReadOnly(int) {}
    void SetChannelShown(int, int) {}
    void RestyleFaultTab() {}
    void ShowTaskInfo() {}
    void RefreshTaskInfo() {}
    void RefreshTaskList(int) {}
    void ShowFaultTab() {}
    void SetMessageTarget(QObject*) {}
};
