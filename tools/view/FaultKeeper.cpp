/*
 * Routes the control's defect events either to a CFaultStore opened on a defect file or, with none
 * open, to memory only. Each event leaves one status line through Tell. See tracks the largest
 * FaultID met in added, changed, deleted and selected defects, and memory-only Add numbers new
 * defects after it. FailureReason inspects the file on disk to explain a refused change.
 */
#include "FaultKeeper.h"

#include "CFaultStore.h"
#include "OpenDefectFile.h"

#include <QFileInfo>
#include <algorithm>

namespace
{
// Suffix shared by every event reported while no defect file is open.
const QString NotStored = QStringLiteral("not stored (no defect file)");
}

FaultKeeper::FaultKeeper() = default;

FaultKeeper::~FaultKeeper() = default;

bool FaultKeeper::OpenDefectFile(const QString& path, QString* error)
{
    // The new store is built aside so that a failed open leaves any previous store and path in
    // place.
    auto store = std::make_unique<CFaultStore>();
    if (!::OpenDefectFile(*store, path, error))
        return false;
    store_ = std::move(store);
    // Kept so FailureReason can name and inspect the file now in use.
    path_ = path;
    return true;
}

int FaultKeeper::Add(_FAULT_* fault)
{
    if (!fault) {
        Tell(QStringLiteral("a new defect without a record was not kept"));
        return 0;
    }
    if (!store_) {
        // Example: after defects 3 and 7 were seen, the next memory-only defect gets 8 and the one
        // after it 9.
        fault->FaultID = ++largestFaultId_;
        Tell(QStringLiteral("defect %1 added, %2").arg(fault->FaultID).arg(NotStored));
        return 1;
    }
    if (!store_->AddFaultRecord(*fault)) {
        Tell(QStringLiteral("new defect not kept: %1").arg(FailureReason()));
        return 0;
    }
    // The ID read here is the one left in the record after AddFaultRecord returned.
    See(fault->FaultID);
    Tell(QStringLiteral("defect %1 added and stored").arg(fault->FaultID));
    return 1;
}

void FaultKeeper::Modify(const _FAULT_& fault)
{
    // The ID is noted before storing, so it counts toward later memory-only IDs whether or not the
    // change is stored.
    See(fault.FaultID);
    if (!store_)
        Tell(QStringLiteral("defect %1 changed, %2").arg(fault.FaultID).arg(NotStored));
    else if (store_->UpdateFaultRecord(fault))
        Tell(QStringLiteral("defect %1 changed and stored").arg(fault.FaultID));
    else
        Tell(QStringLiteral("change of defect %1 not stored: %2").arg(fault.FaultID).arg(FailureReason()));
}

void FaultKeeper::Delete(int faultId)
{
    See(faultId);
    if (!store_)
        Tell(QStringLiteral("defect %1 deleted, %2").arg(faultId).arg(NotStored));
    else if (store_->DeleteFaultRecord(faultId))
        Tell(QStringLiteral("defect %1 deleted from the defect file").arg(faultId));
    else
        Tell(QStringLiteral("deletion of defect %1 not stored: %2").arg(faultId).arg(FailureReason()));
}

void FaultKeeper::Select(int trackId, int faultId)
{
    See(faultId);
    Tell(QStringLiteral("defect %1 selected on track %2").arg(faultId).arg(trackId));
}

void FaultKeeper::RefuseImage(int faultId)
{
    Tell(QStringLiteral("defect %1: the viewer saves no images").arg(faultId));
}

void FaultKeeper::See(int faultId)
{
    // Only ever grows: deleting the largest ID does not free it for reuse.
    largestFaultId_ = std::max(largestFaultId_, faultId);
}

void FaultKeeper::Tell(const QString& event)
{
    lastEvent_ = event;
}

QString FaultKeeper::FailureReason() const
{
    // Checks run in order: a missing file first, then a read-only one; anything else is the
    // store's own refusal, whose cause the file state cannot show.
    const QFileInfo file(path_);
    if (!file.isFile())
        return QStringLiteral("the defect file \"%1\" is gone").arg(path_);
    if (!file.isWritable())
        return QStringLiteral("the defect file \"%1\" is read-only").arg(path_);
    return QStringLiteral("the defect file \"%1\" refused it (locked, damaged, or no such defect)").arg(path_);
}
