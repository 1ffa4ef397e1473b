#pragma once
// Splitting: a frame range of every channel big file of a task written as a
// new set of big files, one per channel, in a new task directory laid out
// like an imported one (one sub-directory per channel), so that the piece can
// be imported on its own. Each output pair is written under a temporary name
// and renamed when complete: a stopped or failed channel leaves nothing under
// the final names and never touches a file already there. Frames are
// fetched ahead on several threads (CFrameWorkAhead) and written in order.
// Runs on the caller's thread, polls the stop flag once per file and once per frame,
// reports through ITaskReport. The task record is borrowed for the run.

#include "ILumetraDBInterface.h"
#include "ITaskReport.h"
#include "TaskFileLoop.h"
#include "TaskRunResult.h"

#include "BimfRecords.h"

#include <QString>
#include <vector>

class CTaskChannel;
class CTaskStopFlag;
class WbimfFile;
struct UniversalTrackInfo_Ex;

struct SegmentSettings
{
    int startFrame = 1;
    int endFrame = 1;
    QString splitName;   // the new task directory's name and the files' line name
    QString outputPath;  // the folder the new task directory goes into
};

class CSegmentEngine
{
public:
    using Task = ILumetraDBInterface::_DB_TASK_STRUCT_;
    using TaskFile = ILumetraDBInterface::_TASK_TRACK_FILE_STRUCT_;

    CSegmentEngine(const Task& task, const SegmentSettings& settings, ITaskReport& report, CTaskStopFlag& stop);

    // Fetching threads (they verify the frames' checksums ahead of the
    // writing); 1 fetches on the caller's thread. Default: one per core.
    void setThreads(int threads) { threads_ = threads < 1 ? 1 : threads; }

    // Expects valid settings (ValidationText empty) and the output task
    // directory made (CreateOutputTaskDirectory).
    TaskRunResult run();

    static QString InitialSplitName(const QString& lineName, int startFrame, int endFrame);
    static QString SplitName(const QString& lineName, int startFrame, int endFrame);
    // The greatest PhotoNum of the task's files: no frame number may exceed it.
    static int LargestFrameCount(const Task& task);
    // A frame edit's text as a frame number: its leading decimal number, at
    // most `largest`, at least 0.
    static int FrameFromText(const QString& text, int largest);
    // Why the settings cannot start a split, or empty.
    static QString ValidationText(const SegmentSettings& settings);
    // The split name as one folder under the output path (separators in it become "_").
    static QString OutputTaskDirectory(const SegmentSettings& settings);
    // Makes the output task directory with every missing level; the message
    // to show when that fails, or empty.
    static QString CreateOutputTaskDirectory(const SegmentSettings& settings);
    static QString EndText(bool stopped);
    // Where a channel's pair goes: output task directory / the channel's
    // sub-directory / the source's base name with ".bimf" (and ".dex").
    static QString OutputDataPath(const SegmentSettings& settings, const TaskFile& file);

private:
    TaskFileOutcome splitFile(const TaskFile& file, int position, int files);
    TaskFileOutcome copyFrames(CTaskChannel& channel, WbimfFile& writer, int* saved);
    void setRangeEnds(CTaskChannel& channel, UniversalTrackInfo_Ex* header) const;
    TaskFileOutcome skip(const QString& message);

    struct FetchedFrame
    {
        bool ok = false;
        TrackImageJPG_ image{};
    };

    const Task& task_;
    const SegmentSettings& settings_;
    ITaskReport& report_;
    CTaskStopFlag& stop_;
    int threads_ = 1;
    std::vector<FetchedFrame> fetched_;
};
