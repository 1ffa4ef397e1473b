/*
 * Builds the task record an import stores from its file records: the first record gives the times,
 * line, directions and positions, and the vector is moved in last.
 */
#include "CImportTaskRecord.h"

QDateTime CImportTaskRecord::RunMoment(const QDateTime& date, const QDateTime& time)
{
    return QDateTime(date.date(), time.time());
}

CImportTaskRecord::Task CImportTaskRecord::Build(const QString& taskName, const QString& sectionName,
                                                 std::vector<TaskFile> files)
{
    const TaskFile& first = files.front();
    Task task;
    task.TaskName = taskName;
    task.StartTime = RunMoment(first.StartRunDate, first.StartRunTime);
    task.EndTime = RunMoment(first.EndRunDate, first.EndRunTime);
    task.LineCode = first.LineCode;
    task.LineName = first.LineName;
    task.SectionName = sectionName;
    task.CarDirection = first.CarDirection;
    task.KMDirection = first.KMDirection;
    task.IsSwap = 1;
    task.StartKm = first.StartKm;
    task.StartM = first.StartM;
    task.EndKm = first.EndKM;
    task.EndM = first.EndM;
    // The move comes last because first refers into files and every line above reads it.
    task.files = std::move(files);
    return task;
}
