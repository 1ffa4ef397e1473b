/*
 * Answers the image control's neighbour requests and the next-pending command by scanning the
 * model's rows through FaultListRules, starting from the first selected row. It also collects the
 * valid defects for reports. A neighbour counts only when a global channel slot shows its track,
 * while next-pending uses the model's own shown flags.
 */
#include "CFaultListNavigator.h"

#include "CFaultListModel.h"
#include "CFaultSelectionSync.h"
#include "CGlobalObject.h"
#include "FaultListRules.h"

#include <QTableView>
#include <algorithm>

CFaultListNavigator::CFaultListNavigator(CGlobalObject& global, QTableView& view, CFaultListModel& model,
                                         CFaultSelectionSync& selection)
    : global_(global), view_(view), model_(model), selection_(selection)
{
}

bool CFaultListNavigator::isShownInPicture(int trackId) const
{
    const auto& channelSlots = global_.GetChannelSlots();
    // A track counts as shown when any slot carrying it is marked shown; a track with no slot is
    // not.
    return std::any_of(channelSlots.cbegin(), channelSlots.cend(), [trackId](const CGlobalObject::ChannelSlot& slot) {
        return slot.TrackId == trackId && slot.Shown;
    });
}

int CFaultListNavigator::FindNeighbour(int direction, int& trackId, int& faultId) const
{
    // A negative first selected row is clamped to 0, so the search then starts from the top.
    const int start = std::max(selection_.FirstSelectedRow(), 0);
    const int row = FaultListRules::NeighbourRow(model_.rowCount(), start, direction, [this](int candidate) {
        return isShownInPicture(model_.FaultAt(candidate).TrackID);
    });
    if (row < 0)
        return 0;
    trackId = model_.FaultAt(row).TrackID;
    faultId = model_.FaultAt(row).FaultID;
    return 1;
}

bool CFaultListNavigator::GoToNextPending()
{
    const int row =
        FaultListRules::NextPendingRow(model_.Faults(), selection_.FirstSelectedRow(), [this](int candidate) {
            return model_.IsChannelShown(model_.FaultAt(candidate).TrackID);
        });
    if (row < 0)
        return false;
    view_.setFocus();
    // The selection goes through the selection sync rather than the view, so the selection change
    // is handled in one place.
    selection_.SelectRow(row);
    return true;
}

std::vector<_FAULT_> CFaultListNavigator::ValidFaults() const
{
    std::vector<_FAULT_> valid;
    const auto& faults = model_.Faults();
    std::copy_if(faults.cbegin(), faults.cend(), std::back_inserter(valid),
                 [](const _FAULT_& fault) { return fault.FaultState == FaultStateValid; });
    return valid;
}
