/*
 * Loads a task in three stages. It first opens a reader per channel file into the shared reader
 * set, then opens the task's defect store, then asks the image control for one track per reader
 * and gives it size, identity, matching definition and defects. Progress moves through 10 and 20,
 * then 20 plus one step per channel, then 100. Tracks are collected under tracksMutex_ until
 * TakeTracks hands them over; any still held when CTaskLoad is destroyed are released.
 */
#include "CTaskLoad.h"

#include "CAppOptions.h"
#include "CFaultStore.h"
#include "CFileReader.h"
#include "CMessageBoxStyle.h"
#include "CReaderSet.h"
#include "ILumetraDrawControlCore.h"
#include "IPrgDlgNotify.h"
#include "ITrackInterface.h"
#include "TaskReaders.h"

#include <chrono>
#include <thread>

CTaskLoad::CTaskLoad(ILumetraDBInterface* store, CReaderSet& readers, CFaultStore& faults,
                     ILumetraDrawControlCore& control)
    : store_(store), readers_(readers), faults_(faults), control_(control)
{
}

CTaskLoad::~CTaskLoad()
{
    // Tracks that were never taken are released here, so each track is released once whether or
    // not TakeTracks ran.
    for (ITrackInterface* track : TakeTracks())
        track->Release();
}

std::vector<ITrackInterface*> CTaskLoad::TakeTracks()
{
    std::lock_guard lock(tracksMutex_);
    // Swapping under the lock leaves tracks_ empty, so a second call returns nothing and the
    // destructor never releases a handed-over track.
    return std::exchange(tracks_, {});
}

std::vector<CFileReader*> CTaskLoad::openReaders(const Task& task, QStringList* refusals)
{
    // A damaged file is named afterwards, as the operator can mend it; a
    // missing one only traces.
    std::vector<TaskReaderRefusal> refused;
    std::vector<CFileReader*> opened;
    for (std::unique_ptr<CFileReader>& reader : OpenTaskReaders(task.files, &refused)) {
        // The reader set takes ownership. The returned raw pointers stay valid only as long as the
        // set keeps those readers.
        opened.push_back(reader.get());
        readers_.Add(reader.release());
    }
    for (const TaskReaderRefusal& refusal : refused)
        if (!refusal.reason.isEmpty())
            refusals->append(refusal.reason);
    return opened;
}

void CTaskLoad::tellRefusals(const QStringList& refusals, IPrgDlgNotify& notify)
{
    if (!refusals.isEmpty())
        notify.ShowMessage(QStringLiteral("以下通道文件无法读取，任务打开时不含这些通道:\r\n") + refusals.join(QStringLiteral("\r\n")),
                           QStringLiteral("提示"), MessageBoxCodes::TypeInformation);
}

bool CTaskLoad::Run(const Task& task, IPrgDlgNotify& notify)
{
    notify.SetPos(10);
    notify.SetMessage(QStringLiteral("正在准备大文件......"));
    std::vector<_TRACK_DEFINE_STRUCT_> defines;
    if (store_)
        store_->GetAllTracks(defines);
    QStringList refusals;
    const std::vector<CFileReader*> readers = openReaders(task, &refusals);

    notify.SetPos(20);
    notify.SetMessage(QStringLiteral("正在准备通道......"));
    const int channels = int(readers.size());
    if (channels == 0) {
        notify.SetPos(100);
        std::this_thread::sleep_for(std::chrono::milliseconds(NoFileWaitMs));
        QString text = QStringLiteral("任务加载文件失败\r\n    请检查文件是否存在!");
        if (!refusals.isEmpty())
            text += QStringLiteral("\r\n") + refusals.join(QStringLiteral("\r\n"));
        notify.ShowMessage(text, QStringLiteral("提示"), MessageBoxCodes::TypeInformation);
        // Empties the whole reader set, including any readers it held before this call.
        readers_.Clear();
        return false;
    }

    tellRefusals(refusals, notify);
    // With 3 channels the step is 23, so the bar reads 43, 66 and 89 after each track and then
    // 100. The last jump covers the integer remainder.
    const int step = ProgressStep(channels);
    const CAppOptions options(store_);
    const int fastenCx = options.Int("FastenCx");
    const int fastenCy = options.Int("FastenCy");
    // A missing defect file still opens the task, with no defects shown.
    faults_.OpenTaskFaultDB(task);
    for (int i = 0; i < channels; ++i) {
        ITrackInterface* track = makeTrack(*readers[size_t(i)], defines, fastenCx, fastenCy);
        {
            std::lock_guard lock(tracksMutex_);
            tracks_.push_back(track);
        }
        notify.SetPos((i + 1) * step + 20);
    }
    notify.SetMessage(QStringLiteral("正在准备绘图......"));
    notify.SetPos(100);
    return true;
}

ITrackInterface* CTaskLoad::makeTrack(CFileReader& reader, const std::vector<_TRACK_DEFINE_STRUCT_>& defines,
                                      int fastenCx, int fastenCy)
{
    ITrackInterface* track = nullptr;
    control_.NewTrack(&track);
    track->SetReader(&reader);
    track->SetFastenSize(fastenCx, fastenCy);
    const auto& file = reader.StoredRecord();
    track->SetTrackInfo(file.TrackID, file.TrackName);
    for (const _TRACK_DEFINE_STRUCT_& define : defines) {
        // Only the first definition with the file's TrackID is applied. A file with no matching
        // definition gets no SetTrackDefine call.
        if (define.TrackID == file.TrackID) {
            track->SetTrackDefine(define);
            break;
        }
    }
    std::vector<_FAULT_> faults;
    // Faults are set only when loading succeeds and finds some, so a failed load and an empty list
    // look the same to the track.
    if (faults_.LoadChannelFaults(file.ChannelID, faults) && !faults.empty())
        track->SetFaults(faults);
    return track;
}
