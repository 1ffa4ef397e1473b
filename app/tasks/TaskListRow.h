#pragma once
// What the task list shows of a stored task: its six columns as text and the
// year and month filter it must pass. No window; cheap; any thread.

#include "ILumetraDBInterface.h"

#include <QString>
#include <QStringList>

namespace TaskListRow {

using Task = ILumetraDBInterface::_DB_TASK_STRUCT_;

enum Column { Name, StartTime, Line, Section, Length, Direction, ColumnCount };

// "任务名称", "检测时间", "线路", "区段", "里程", "运行方向".
QStringList Headers();

// The row's cells, column by column.
QStringList Cells(const Task& task);

// |end - start| metres as kilometres with three-digit metres: "12.345".
QString LengthText(const Task& task);

// "下行" when the first file runs in direction 1 (any non-zero value), else
// "上行", also for a task without files.
QString DirectionText(const Task& task);

// The store filters by the stored year and month; a task whose start time
// says otherwise is left out. 0 means any year (any month).
bool PassesFilter(const Task& task, int year, int month);

} // namespace TaskListRow
