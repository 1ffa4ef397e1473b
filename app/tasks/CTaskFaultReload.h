#pragma once
// Reloading every channel's defects into the image control from the defect
// store (after it was pointed at a defect export file): the work behind the
// task information tab's "load defect database" button. Run reads the
// defects on the progress dialog's worker and reports through the progress
// dialog; Apply hands them to the tracks on the user-interface thread once
// the worker has been joined, as the control is driven from that thread
// only. Cost: one defect query per channel.

#include "ControlRecords.h"

#include <vector>

class CFaultStore;
class ILumetraDrawControlCore;
class IPrgDlgNotify;
class ITrackInterface;

class CTaskFaultReload
{
public:
    // User-interface thread: takes the control's tracks as they are now.
    CTaskFaultReload(ILumetraDrawControlCore& control, CFaultStore& faults);

    // Worker: false when the control has no tracks (nothing to reload).
    bool Run(IPrgDlgNotify& notify);
    // User-interface thread, after Run: every track's defects replaced.
    void Apply();

    // The progress advance per channel: 60 shared among the tracks and one
    // step more, in single precision.
    static float Step(int tracks) { return 60.0f / float(tracks + 1); }

private:
    struct TrackFaults
    {
        ITrackInterface* track = nullptr;
        int channelId = 0;
        std::vector<_FAULT_> faults;
    };

    ILumetraDrawControlCore& control_;
    CFaultStore& faults_;
    std::vector<TrackFaults> tracks_;
};
