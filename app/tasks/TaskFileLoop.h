#pragma once
// The loop the three file tools share: every file of the task in the task's
// order, until one of them reports that the user stopped.

#include "ILumetraDBInterface.h"
#include "TaskRunResult.h"

enum class TaskFileOutcome
{
    Done,
    Skipped,  // could not be opened or written; the run goes on
    Stopped,
};

// `handleFile(file, position, files)` answers a TaskFileOutcome; position is 1-based.
template <class HandleFile>
TaskRunResult RunOverTaskFiles(const ILumetraDBInterface::_DB_TASK_STRUCT_& task, HandleFile handleFile)
{
    TaskRunResult result;
    const int files = int(task.files.size());
    for (int i = 0; i < files; ++i) {
        const TaskFileOutcome outcome = handleFile(task.files[size_t(i)], i + 1, files);
        if (outcome == TaskFileOutcome::Skipped)
            ++result.skippedFiles;
        if (outcome == TaskFileOutcome::Stopped) {
            result.stopped = true;
            break;
        }
    }
    return result;
}
