#pragma once
// Loading a stored task into the image control: one channel reader per file
// that opens, one track per reader with its definition and its marked
// defects, progress reported through the progress dialog's interface. Runs on
// the progress dialog's worker while the user-interface thread waits; it
// never touches a widget: the prepared tracks are handed over (TakeTracks)
// and the user-interface thread adds them to the control.

#include "ILumetraDBInterface.h"

#include <QStringList>

#include <mutex>
#include <vector>

class CFaultStore;
class CFileReader;
class CReaderSet;
class ILumetraDrawControlCore;
class IPrgDlgNotify;
class ITrackInterface;

class CTaskLoad
{
public:
    using Task = ILumetraDBInterface::_DB_TASK_STRUCT_;

    static constexpr int NoFileWaitMs = 200;

    CTaskLoad(ILumetraDBInterface* store, CReaderSet& readers, CFaultStore& faults, ILumetraDrawControlCore& control);
    ~CTaskLoad();
    CTaskLoad(const CTaskLoad&) = delete;
    CTaskLoad& operator=(const CTaskLoad&) = delete;

    // True when at least one channel file opened; the readers then sit in the
    // readers set and the tracks wait for TakeTracks. False after telling the
    // user that no file could be read; the readers set is then empty.
    bool Run(const Task& task, IPrgDlgNotify& notify);

    // The tracks in file order; the caller owns them (AddTrack takes them).
    std::vector<ITrackInterface*> TakeTracks();

    // 70 shared among n channels, as whole steps.
    static int ProgressStep(int channels) { return channels > 0 ? 70 / channels : 0; }

private:
    std::vector<CFileReader*> openReaders(const Task& task, QStringList* refusals);
    static void tellRefusals(const QStringList& refusals, IPrgDlgNotify& notify);
    ITrackInterface* makeTrack(CFileReader& reader, const std::vector<_TRACK_DEFINE_STRUCT_>& defines, int fastenCx,
                               int fastenCy);

    ILumetraDBInterface* store_;
    CReaderSet& readers_;
    CFaultStore& faults_;
    ILumetraDrawControlCore& control_;
    std::mutex tracksMutex_;
    std::vector<ITrackInterface*> tracks_;
};
