/*
 * Reloads defects into the image control. The constructor snapshots the control's tracks with
 * their channel ids. Run, on the worker, loads each channel's defects into that snapshot while
 * advancing the progress. Apply then clears and sets every track's defects and finishes with
 * EndAddTracks.
 */
#include "CTaskFaultReload.h"

#include "CFaultStore.h"
#include "ILumetraDrawControlCore.h"
#include "IPrgDlgNotify.h"
#include "ITrackInterface.h"

CTaskFaultReload::CTaskFaultReload(ILumetraDrawControlCore& control, CFaultStore& faults)
    : control_(control), faults_(faults)
{
    std::vector<ITrackInterface*> tracks;
    control_.GetTracks(tracks);
    for (ITrackInterface* track : tracks)
        tracks_.push_back({track, track->GetChannelId(), {}});
}

bool CTaskFaultReload::Run(IPrgDlgNotify& notify)
{
    notify.SetPos(10);
    notify.SetMessage(QStringLiteral("正在清理历史缺陷信息..."));
    // With no tracks, Run stops at position 10 and returns false, and Apply returns without
    // calling EndAddTracks.
    if (tracks_.empty())
        return false;

    notify.SetPos(30);
    notify.SetMessage(QStringLiteral("正在加载任务缺陷数据..."));
    const float step = Step(int(tracks_.size()));
    int position = 30;
    const auto advance = [&] {
        // The position is truncated to int on each step. With 3 tracks the step is 15, giving
        // positions 45, 60 and 75, and the extra advance after the loop reaches 90.
        position = int(float(position) + step);
        notify.SetPos(position);
    };
    for (TrackFaults& entry : tracks_) {
        faults_.LoadChannelFaults(entry.channelId, entry.faults);
        advance();
    }
    advance();
    notify.SetMessage(QStringLiteral("正在准备绘图......"));
    return true;
}

void CTaskFaultReload::Apply()
{
    if (tracks_.empty())
        return;
    for (TrackFaults& entry : tracks_) {
        entry.track->ClearFaults();
        if (!entry.faults.empty())
            entry.track->SetFaults(entry.faults);
    }
    control_.EndAddTracks();
}
