#include "CTabDialog_FaultInfo.h"

#include "CFaultStore.h"
#include "CGlobalObject.h"

#include <algorithm>

CTabDialog_FaultInfo::CTabDialog_FaultInfo(CGlobalObject& global, QWidget* parent) : QWidget(parent), global_(global)
{
    setObjectName(QStringLiteral("CTabDialog_FaultInfo"));
}

// The list keeps its own copy; Extra only ever marks a row drawn grey.
void CTabDialog_FaultInfo::AddFaultToList(const _FAULT_& record, int)
{
    _FAULT_ copy = record;
    copy.Extra = 0;
    listed_.push_back(copy);
}

// A change or a deletion made in the picture reaches the defect file here,
// as the list's own edits do.
void CTabDialog_FaultInfo::RemoveFaultFromList(int faultId)
{
    if (CFaultStore* store = global_.GetFaultStore())
        store->DeleteFaultRecord(faultId);
    std::erase_if(listed_, [faultId](const _FAULT_& fault) { return fault.FaultID == faultId; });
}

void CTabDialog_FaultInfo::UpdateFaultInList(const _FAULT_& record)
{
    if (CFaultStore* store = global_.GetFaultStore())
        store->UpdateFaultRecord(record);
    for (_FAULT_& fault : listed_)
        if (fault.FaultID == record.FaultID)
            fault = record;
}

void CTabDialog_FaultInfo::RequestFaultDelete(int, int) {}

void CTabDialog_FaultInfo::SaveFaultImage(int, int) {}

void CTabDialog_FaultInfo::PostFaultSelection(int, int) {}

int CTabDialog_FaultInfo::FindNeighbourFault(int, int&, int&) { return 0; }

void CTabDialog_FaultInfo::GetListedFaults(std::vector<_FAULT_>& out)
{
    out.clear();
    std::copy_if(listed_.cbegin(), listed_.cend(), std::back_inserter(out),
                 [](const _FAULT_& fault) { return fault.FaultState == FaultStateValid; });
}

void CTabDialog_FaultInfo::ReloadFaults() {}

void CTabDialog_FaultInfo::ClearFaultList() { listed_.clear(); }

void CTabDialog_FaultInfo::ClearTabs() { ClearFaultList(); }

void CTabDialog_FaultInfo::SetSelectedFaultState(int) {}

void CTabDialog_FaultInfo::ApplyFourthHotKeyFunction() {}

void CTabDialog_FaultInfo::SetFaultListReadOnly(int) {}

void CTabDialog_FaultInfo::SetChannelShown(int, int) {}

void CTabDialog_FaultInfo::RestyleFaultTab() {}
