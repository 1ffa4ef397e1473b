#pragma once
// Verification of every channel big file of a task: each frame is fetched
// (the reader checks its checksum, once) and its JPEG header held against the
// file's frame size; with the full decode every frame is also decoded, which
// finds the cut or damaged pictures the header check passes. Runs on the
// caller's thread, polls the stop flag once per frame, reports through
// ITaskReport. The task record is borrowed for the run.

#include "ILumetraDBInterface.h"
#include "ITaskReport.h"
#include "TaskFileLoop.h"
#include "TaskRunResult.h"

#include <QString>
#include <cstdint>
#include <vector>

class CTaskChannel;
class CTaskStopFlag;
struct UniversalTrackInfo_Ex;

class CCheckFileEngine
{
public:
    using Task = ILumetraDBInterface::_DB_TASK_STRUCT_;
    using TaskFile = ILumetraDBInterface::_TASK_TRACK_FILE_STRUCT_;

    CCheckFileEngine(const Task& task, ITaskReport& report, CTaskStopFlag& stop);

    // "完整解码": decode every frame whose header passes. Off by default.
    void setFullDecode(bool on) { fullDecode_ = on; }

    TaskRunResult run();

    // The list line: "[%s] 第 %d 帧 " with " 读取错误", " 校验错误" or, for a
    // picture that does not decode, " 解码错误: " and the decoder's reason.
    static QString ProblemLine(const QString& text, int frame, TaskProblemKind kind, const QString& reason = {});

private:
    TaskFileOutcome checkFile(const TaskFile& file, int position, int files);
    void checkFrame(CTaskChannel& channel, const TaskFile& file, int frame);
    void decodeFrame(const uint8_t* bytes, size_t count, const TaskFile& file, int frame,
                     const UniversalTrackInfo_Ex& header);
    void problem(const QString& text, int frame, TaskProblemKind kind, const QString& reason = {});

    const Task& task_;
    ITaskReport& report_;
    CTaskStopFlag& stop_;
    bool fullDecode_ = false;
    int problems_ = 0;
    std::vector<uint8_t> raster_;  // the full decode's picture, sized per file
};
