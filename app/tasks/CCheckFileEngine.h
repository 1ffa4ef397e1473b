#pragma once
// Verification of every channel big file of a task: each frame is fetched
// (the reader checks its checksum, once) and its JPEG header held against the
// file's frame size; with the full decode every frame is also decoded, which
// finds the cut or damaged pictures the header check passes. Frames are
// checked ahead on several threads (CFrameWorkAhead) and reported in frame
// order, so the lines do not depend on the number of threads. Runs on the
// caller's thread, polls the stop flag once per frame, reports through
// ITaskReport; every helper thread is joined before run() returns. The task
// record is borrowed for the run.

#include "ILumetraDBInterface.h"
#include "ITaskReport.h"
#include "TaskFileLoop.h"
#include "TaskRunResult.h"

#include <QString>
#include <cstdint>
#include <vector>

class CFrameWorkAhead;
class CTaskChannel;
class CTaskStopFlag;
class RbimfFile;
struct UniversalTrackInfo_Ex;

class CCheckFileEngine
{
public:
    using Task = ILumetraDBInterface::_DB_TASK_STRUCT_;
    using TaskFile = ILumetraDBInterface::_TASK_TRACK_FILE_STRUCT_;

    CCheckFileEngine(const Task& task, ITaskReport& report, CTaskStopFlag& stop);

    // "完整解码": decode every frame whose header passes. Off by default.
    void setFullDecode(bool on) { fullDecode_ = on; }
    // Checking threads; 1 checks on the caller's thread. Default: one per core.
    void setThreads(int threads) { threads_ = threads < 1 ? 1 : threads; }

    TaskRunResult run();

    // The list line: "[%s] 第 %d 帧 " with " 读取错误", " 校验错误" or, for a
    // picture that does not decode, " 解码错误: " and the decoder's reason.
    static QString ProblemLine(const QString& text, int frame, TaskProblemKind kind, const QString& reason = {});

private:
    // What a worker found about one frame.
    struct FrameVerdict
    {
        bool problem = false;
        TaskProblemKind kind = TaskProblemKind::ReadError;
        QString reason;                // the decoder's, for a decode error
        std::vector<uint8_t> raster;   // the full decode's picture
    };

    TaskFileOutcome checkFile(const TaskFile& file, int position, int files);
    TaskFileOutcome reportFrames(CFrameWorkAhead& ahead, const TaskFile& file, int frames);
    void checkFrame(RbimfFile& reader, const UniversalTrackInfo_Ex& header, int frame, FrameVerdict& verdict) const;
    void decodeFrame(const uint8_t* bytes, size_t count, const UniversalTrackInfo_Ex& header,
                     FrameVerdict& verdict) const;
    void problem(const QString& text, int frame, TaskProblemKind kind, const QString& reason = {});

    const Task& task_;
    ITaskReport& report_;
    CTaskStopFlag& stop_;
    bool fullDecode_ = false;
    int threads_ = 1;
    int problems_ = 0;
    std::vector<FrameVerdict> slots_;
};
