#pragma once
// Moving through the defect list: the F5/F6 neighbour the image control
// asks for (only channels shown in the picture count), the next pending
// defect (N and the menu, wrapping round, skipping hidden channels), and the
// valid defects the control's reports take. User-interface thread.

#include "ControlRecords.h"

#include <vector>

class CFaultListModel;
class CFaultSelectionSync;
class CGlobalObject;
class QTableView;

class CFaultListNavigator
{
public:
    CFaultListNavigator(CGlobalObject& global, QTableView& view, CFaultListModel& model,
                        CFaultSelectionSync& selection);

    // 1 with the neighbour's channel and defect, 0 when there is none; the
    // outputs stay as the caller preset them then.
    int FindNeighbour(int direction, int& trackId, int& faultId) const;
    // Selects the next pending row and gives the list the focus; false when
    // there is none.
    bool GoToNextPending();
    // The listed defects whose state is valid, in list order.
    std::vector<_FAULT_> ValidFaults() const;

private:
    bool isShownInPicture(int trackId) const;

    CGlobalObject& global_;
    QTableView& view_;
    CFaultListModel& model_;
    CFaultSelectionSync& selection_;
};
