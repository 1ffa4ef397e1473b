/*
 * Keeps the ribbon's channel check boxes and the global object's channel slots in step. Rebuild
 * clears both and fills one slot per channel file. Toggle flips a slot and passes its shown state
 * to the defect list and the image control, and IsShown reads the slot. A slot counts as live only
 * while its Element is set, and Clear unsets it.
 */
#include "CChannelSwitches.h"

#include "CGlobalObject.h"
#include "CMainFrame.h"
#include "CRibbonBar.h"
#include "CTaskManageWnd.h"
#include "ILumetraDrawControlCore.h"
#include "MainRibbonLayout.h"

#include <QAction>
#include <algorithm>

void CChannelSwitches::Clear()
{
    frame_.Ribbon()->ClearPanel(RibbonTitles::TaskCategory, RibbonTitles::ChannelPanel);
    for (CGlobalObject::ChannelSlot& slot : frame_.Global().GetChannelSlots()) {
        slot.Element = nullptr;
        slot.Shown = 0;
        slot.TrackId = -1;
    }
}

void CChannelSwitches::Rebuild(const ILumetraDBInterface::_DB_TASK_STRUCT_& task)
{
    Clear();
    auto& channelSlots = frame_.Global().GetChannelSlots();
    // A vehicle has at most six cameras; further files get no switch.
    const size_t count = std::min(task.files.size(), channelSlots.size());
    for (size_t i = 0; i < count; ++i) {
        const auto& file = task.files[i];
        CGlobalObject::ChannelSlot& slot = channelSlots[i];
        slot.Element = frame_.Ribbon()->AddCheckBox(RibbonTitles::TaskCategory, RibbonTitles::ChannelPanel, slot.CommandId, file.TrackName,
                                                    file.TrackID);
        slot.Shown = 1;
        slot.TrackId = file.TrackID;
    }
}

void CChannelSwitches::Toggle(int commandId)
{
    for (CGlobalObject::ChannelSlot& slot : frame_.Global().GetChannelSlots()) {
        if (slot.CommandId != commandId || !slot.Element)
            continue;
        slot.Shown = slot.Shown ? 0 : 1;
        // The track id is read back from the check box's data, which Rebuild set to the file's
        // TrackID.
        const int trackId = frame_.Ribbon()->ElementData(commandId).toInt();
        if (CTaskManageWnd* pane = frame_.TaskPane())
            pane->SetChannelShown(trackId, slot.Shown);
        if (ILumetraDrawControlCore* control = frame_.ImageControl())
            control->SetTrackVisible(trackId, slot.Shown);
        return;
    }
}

bool CChannelSwitches::IsShown(int commandId) const
{
    for (const CGlobalObject::ChannelSlot& slot : frame_.Global().GetChannelSlots())
        if (slot.CommandId == commandId && slot.Element)
            return slot.Shown != 0;
    return false;
}
