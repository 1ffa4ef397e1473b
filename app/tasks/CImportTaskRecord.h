#pragma once
// The task record an import stores, made from the file records read from the
// channels' headers: the first file gives the run's times, line and positions.
// Any thread; cost: copies the file records.

#include "ILumetraDBInterface.h"

#include <QString>

class CImportTaskRecord
{
public:
    using Task = ILumetraDBInterface::_DB_TASK_STRUCT_;
    using TaskFile = ILumetraDBInterface::_TASK_TRACK_FILE_STRUCT_;

    // `files` must hold at least one record.
    static Task Build(const QString& taskName, const QString& sectionName, std::vector<TaskFile> files);

    // The date of `date` with the time of day of `time`.
    static QDateTime RunMoment(const QDateTime& date, const QDateTime& time);
};
