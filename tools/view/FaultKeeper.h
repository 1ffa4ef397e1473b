#pragma once
// What lumetra-view does with the defects the operator adds, changes and
// deletes in the image control: with a defect file they are stored there, so
// they are kept; without one they live in memory only, with FaultIDs after
// the largest seen. Every event leaves one line of text for the status line,
// saying what happened or why storing failed.
//
// Threads: the user-interface thread. Cost: one short statement on the defect
// file per event. Errors: Add answers 0 (the control then keeps no box) and
// the other events leave the box as the control shows it; neither prompts.

#include "ControlRecords.h"

#include <QString>
#include <memory>

class CFaultStore;

class FaultKeeper
{
public:
    FaultKeeper();
    ~FaultKeeper();
    FaultKeeper(const FaultKeeper&) = delete;
    FaultKeeper& operator=(const FaultKeeper&) = delete;

    // Stores the events in `path` from now on; false with one line when the
    // file is missing or no defect file (the keeper then stays as it was).
    bool OpenDefectFile(const QString& path, QString* error);
    bool Stores() const { return store_ != nullptr; }

    // 1 when kept, with its FaultID written into `fault`; 0 otherwise.
    int Add(_FAULT_* fault);
    void Modify(const _FAULT_& fault);
    void Delete(int faultId);
    void Select(int trackId, int faultId);
    void RefuseImage(int faultId);

    QString LastEvent() const { return lastEvent_; }

private:
    void See(int faultId);
    void Tell(const QString& event);
    // Why the defect file took no change, from the state of the file.
    QString FailureReason() const;

    std::unique_ptr<CFaultStore> store_;
    QString path_;
    int largestFaultId_ = 0;
    QString lastEvent_;
};
