#pragma once
// Task records over real big files for the engine tests: channels written
// with the big-file writer into sub-directories of a temporary task
// directory, and helpers that damage or read them.

#include "BigFileMaker.h"
#include "ILumetraDBInterface.h"

#include <QString>
#include <QTemporaryDir>
#include <vector>

using TaskRecord = ILumetraDBInterface::_DB_TASK_STRUCT_;
using TaskFileRecord = ILumetraDBInterface::_TASK_TRACK_FILE_STRUCT_;

class TaskFiles
{
public:
    TaskFiles();

    // Writes the channel's frames as <dir>/<subDirectory>/<subDirectory>_run.bimf
    // and adds its file record (TrackName = name, RailSide = side).
    void addChannel(const QString& subDirectory, const QString& name, const BigFileMaker& maker, int frames);
    TaskRecord& task() { return task_; }
    const TaskRecord& task() const { return task_; }
    QString path() const { return dir_.path(); }
    QString dataPath(int channel) const { return task_.files.at(size_t(channel - 1)).FilePath; }

private:
    QTemporaryDir dir_;
    TaskRecord task_;
};

class SimulatedRun;

// The task record of a simulated run: one file record per channel, in channel order.
TaskRecord TaskOf(const SimulatedRun& run);

// A maker whose header declares frames of `width` x `height`, holding `frames`.
BigFileMaker MakerOf(int width, int height, const std::vector<std::vector<uint8_t>>& frames);

// A grey frame of `width` x `height` whose row y has the value `rowValue(y)`.
std::vector<uint8_t> RowsJpeg(int width, int height, const std::function<uint8_t(int)>& rowValue);

// Turns one byte of frame `frame`'s JPEG data (at `offsetInJpeg`) in a big file.
bool DamageFrameByte(const QString& dataPath, int frame, int offsetInJpeg);

// The JPEG bytes of every frame of a big file, in order (empty for a frame
// that cannot be read).
std::vector<std::vector<uint8_t>> FramesOf(const QString& dataPath);
