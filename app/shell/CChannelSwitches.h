#pragma once
// The ribbon's channel check boxes: rebuilt for every opened task (the first
// six channel files, in file order, in the six slots of the global object)
// and the showing or hiding of one channel in the picture and in the defect
// list. User-interface thread only.

#include "ILumetraDBInterface.h"

class CMainFrame;

class CChannelSwitches
{
public:
    explicit CChannelSwitches(CMainFrame& frame) : frame_(frame) {}

    // Empties the panel and the slots.
    void Clear();
    void Rebuild(const ILumetraDBInterface::_DB_TASK_STRUCT_& task);
    // The check box command of a slot; nothing for a slot without element.
    void Toggle(int commandId);
    bool IsShown(int commandId) const;

private:
    CMainFrame& frame_;
};
