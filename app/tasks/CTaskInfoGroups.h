#pragma once
// The rows both task information views show: the group of one channel file,
// the task group of the information dialog, and the value texts of the tab's
// task rows. All rows are read-only. User-interface thread (they fill a grid).

#include "ILumetraDBInterface.h"

#include <QString>

class CGridProperty;
class CPropertyGrid;

class CTaskInfoGroups
{
public:
    using Task = ILumetraDBInterface::_DB_TASK_STRUCT_;
    using TaskFile = ILumetraDBInterface::_TASK_TRACK_FILE_STRUCT_;

    // "任务文件 通道[%s] " with its twelve rows; a non-empty `refusal` adds a
    // row saying why the big-file reader will not read the file.
    static CGridProperty* AddFileGroup(CPropertyGrid& grid, const TaskFile& file, const QString& refusal = {});
    // "任务【%s】基础信息" with its ten rows.
    static CGridProperty* AddTaskGroup(CPropertyGrid& grid, const Task& task);

    // "%d 公里 %03d 米"
    static QString KilometreText(int km, int m);
    // "%d.%03d (KM)"
    static QString KilometreDecimalText(int km, int m);
    // "%.3f" of images × millimetres per image / 1000, in single precision.
    static QString LengthText(int images, int mmPerImage);
    static QString DateTimeText(const QDateTime& time);
};
