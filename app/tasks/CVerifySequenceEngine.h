#pragma once
// The continuity check of every channel big file of a task: every frame is
// decoded and each image row compared with the row above it, across frame
// boundaries too; a frame in which the mean absolute difference of two
// neighbouring rows exceeds the threshold is broken. Frames are decoded ahead
// on several threads (CFrameWorkAhead) while the rows are compared in frame
// order, so the result does not depend on the number of threads. Runs on the
// caller's thread, polls the stop flag once per frame, reports through
// ITaskReport; every helper thread is joined before run() returns.

#include "ILumetraDBInterface.h"
#include "ITaskReport.h"
#include "TaskFileLoop.h"
#include "TaskRunResult.h"

#include <QString>
#include <cstdint>
#include <vector>

class CFrameWorkAhead;
class CTaskChannel;
class RbimfFile;
class CTaskStopFlag;

class CVerifySequenceEngine
{
public:
    using Task = ILumetraDBInterface::_DB_TASK_STRUCT_;
    using TaskFile = ILumetraDBInterface::_TASK_TRACK_FILE_STRUCT_;

    static constexpr int kDefaultThreshold = 15;
    static constexpr const char* kThresholdOption = "Door";

    CVerifySequenceEngine(const Task& task, ITaskReport& report, CTaskStopFlag& stop);

    void setThreshold(int threshold) { threshold_ = threshold; }
    // Decoding threads; 1 decodes on the caller's thread. Default: one per core.
    void setThreads(int threads) { threads_ = threads < 1 ? 1 : threads; }

    TaskRunResult run();

    // The threshold an option text stands for: its leading decimal number,
    // or the default when there is none or it is not positive.
    static int ThresholdFromOption(const QString& text);
    // Shown when a check is started with a threshold that is not positive.
    static QString ThresholdPromptText() { return QStringLiteral("请输入正确的： 校验阈值"); }
    // The list line: "[%s] 第 %d 帧" with " 读取错误" or " 有断裂".
    static QString ProblemLine(const QString& text, int frame, TaskProblemKind kind);

private:
    TaskFileOutcome checkFile(const TaskFile& file, int position, int files);
    // One frame decoded by a worker: its picture at the file's frame size,
    // and the first of its rows 1 ... H - 1 that breaks from the row above
    // (0 when none does). Only row 0 depends on the frames before, so the
    // worker compares the rest while the picture is still in its cache.
    struct DecodedFrame
    {
        bool decoded = false;  // false: not fetched, damaged or of another size
        int firstInnerBreak = 0;
        std::vector<uint8_t> pixels;
    };

    void decodeFrame(RbimfFile& reader, int frame, DecodedFrame& slot) const;
    TaskFileOutcome checkFrames(CFrameWorkAhead& ahead, const TaskFile& file, int frames);
    int firstInnerBreak(const uint8_t* pixels) const;
    bool rowsBreak(const uint8_t* row, const uint8_t* above) const;
    bool frameBreaks(const DecodedFrame& frame);
    void problem(const QString& text, int frame, TaskProblemKind kind);

    const Task& task_;
    ITaskReport& report_;
    CTaskStopFlag& stop_;
    int threshold_ = kDefaultThreshold;
    int threads_ = 1;
    int problems_ = 0;

    // Per file: the frame size and the row the next examined row is compared with.
    int width_ = 0;
    int height_ = 0;
    int stride_ = 0;
    std::vector<DecodedFrame> slots_;
    std::vector<uint8_t> reference_;
    bool hasReference_ = false;
};
