#pragma once
// The defect list tab of the task pane: the operations the pane forwards to
// it. The list, its filters and its views come later; until then the tab
// keeps the defects it is given, in the order given. User-interface thread.

#include "ControlRecords.h"

#include <QWidget>
#include <vector>

class CGlobalObject;

class CTabDialog_FaultInfo : public QWidget
{
    Q_OBJECT
public:
    CTabDialog_FaultInfo(CGlobalObject& global, QWidget* parent = nullptr);

    void AddFaultToList(const _FAULT_& record, int flag);
    void RemoveFaultFromList(int faultId);
    void UpdateFaultInList(const _FAULT_& record);
    void RequestFaultDelete(int trackId, int faultId);
    void SaveFaultImage(int faultId, int mode);
    void PostFaultSelection(int trackId, int faultId);
    // 1 with the neighbour's channel and defect, 0 when there is none; the
    // outputs stay as the caller preset them then.
    int FindNeighbourFault(int direction, int& trackId, int& faultId);
    // The listed defects whose state is valid, in list order.
    void GetListedFaults(std::vector<_FAULT_>& out);
    void ReloadFaults();
    void ClearFaultList();
    void ClearTabs();
    void SetSelectedFaultState(int state);
    void ApplyFourthHotKeyFunction();
    void SetFaultListReadOnly(int flag);
    void SetChannelShown(int trackId, int shown);
    void RestyleFaultTab();

private:
    CGlobalObject& global_;
    std::vector<_FAULT_> listed_;
};
