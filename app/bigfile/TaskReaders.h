#pragma once
// The channel readers of a task's files, opened as the program opens a task:
// a file that does not open is left out, so the task shows (or reports) the
// channels that can be read. Any thread; cost: one header read per file.

#include "CFileReader.h"

#include <QString>
#include <memory>
#include <vector>

struct TaskReaderRefusal
{
    QString filePath;
    // The reader's own reason (damaged, stale index, …) the operator can act
    // on; empty for a file that is only missing, which the reader traces.
    QString reason;
};

// One open reader per file that opens, in the files' order; the others are
// named in `refused`.
std::vector<std::unique_ptr<CFileReader>> OpenTaskReaders(const std::vector<CFileReader::TaskFileRecord>& files,
                                                          std::vector<TaskReaderRefusal>* refused);
