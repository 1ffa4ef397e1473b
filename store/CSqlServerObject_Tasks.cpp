// Tasks and their channel files: tables Track_Task and Track_Task_File.

#include "CDatabaseError.h"
#include "CSqlServerObject.h"
#include "CWriteTransaction.h"
#include "ColumnConversions.h"
#include "StoreTexts.h"

#include <QHash>
#include <array>
#include <span>

namespace
{
// Where the named columns sit in a record set, looked up once per query:
// the task list reads thousands of rows.
template <size_t Count>
std::array<int, Count> FindColumns(const CRecordSet& set, const char* const (&names)[Count])
{
    std::array<int, Count> indexes{};
    for (size_t column = 0; column < Count; ++column)
        indexes[column] = set.ColumnIndex(QLatin1String(names[column]));
    return indexes;
}

enum TaskColumn
{
    TaskIdColumn, TaskNameColumn, TaskLineCodeColumn, TaskLineNameColumn, SectionNameColumn, StartTimeColumn,
    EndTimeColumn, TaskCarDirectionColumn, TaskKMDirectionColumn, IsSwapColumn, TaskStartKmColumn, TaskStartMColumn,
    TaskEndKmColumn, TaskEndMColumn, TaskColumnCount
};

constexpr const char* TaskColumnNames[TaskColumnCount] = {
    "TaskID", "TaskName", "LineCode", "LineName", "SectionName", "StartTime", "EndTime", "CarDirection",
    "KMDirection", "IsSwap", "StartKm", "StartM", "EndKm", "EndM"};

// Reads the Track_Task rows of one record set, without their files.
class TaskRowReader
{
public:
    explicit TaskRowReader(const CRecordSet& set) : set_(set), at_(FindColumns(set, TaskColumnNames)) {}

    void Read(ILumetraDBInterface::_DB_TASK_STRUCT_& task) const
    {
        task.TaskID = set_.RawInteger(at_[TaskIdColumn]);
        task.TaskName = set_.RawText(at_[TaskNameColumn]);
        task.LineCode = set_.RawText(at_[TaskLineCodeColumn]);
        task.LineName = set_.RawText(at_[TaskLineNameColumn]);
        task.SectionName = set_.RawText(at_[SectionNameColumn]);
        task.StartTime = ColumnConversions::DateTimeFromText(set_.RawText(at_[StartTimeColumn]));
        task.EndTime = ColumnConversions::DateTimeFromText(set_.RawText(at_[EndTimeColumn]));
        task.CarDirection = set_.Int(at_[TaskCarDirectionColumn]);
        task.KMDirection = set_.Int(at_[TaskKMDirectionColumn]);
        task.IsSwap = set_.Int(at_[IsSwapColumn]);
        task.StartKm = set_.Int(at_[TaskStartKmColumn]);
        task.StartM = set_.Int(at_[TaskStartMColumn]);
        task.EndKm = set_.Int(at_[TaskEndKmColumn]);
        task.EndM = set_.Int(at_[TaskEndMColumn]);
    }

private:
    const CRecordSet& set_;
    std::array<int, TaskColumnCount> at_;
};

// The columns of a task file row joined with its channel.
enum FileColumn
{
    FileIdColumn, LineCodeColumn, LineNameColumn, RunDirectionColumn, CarDirectionColumn, KMDirectionColumn,
    RailSideColumn, TrainNoColumn, PhotoNumColumn, StartRunDateColumn, StartRunTimeColumn, EndRunDateColumn,
    EndRunTimeColumn, StartKmColumn, StartMColumn, EndKmColumn, EndMColumn, VResolutionColumn, HResolutionColumn,
    VPixelNumColumn, HPixelNumColumn, PhotoTypeColumn, FilePathColumn, TrackIdColumn, ChannelIdColumn,
    TrackNameColumn, TrackSubDirectoryColumn, FileColumnCount
};

constexpr const char* FileColumnNames[FileColumnCount] = {
    "FileID", "LineCode", "LineName", "RunDirection", "CarDirection", "KMDirection", "RailSide", "TrainNo",
    "PhotoNum", "StartRunDate", "StartRunTime", "EndRunDate", "EndRunTime", "StartKM", "StartM", "EndKM", "EndM",
    "VResolution", "HResolution", "VPixelNum", "HPixelNum", "PhotoType", "FilePath", "TrackID", "ChannelID",
    "TrackName", "TrackSubDirectory"};

// A date-time read as local time costs a time zone lookup, and the files of
// one task mostly carry the same run dates and times: a column keeps the
// last text it read and its value.
class LastDateTime
{
public:
    const QDateTime& FromText(const QString& text)
    {
        if (!filled_ || text != text_) {
            value_ = ColumnConversions::DateTimeFromText(text);
            text_ = text;
            filled_ = true;
        }
        return value_;
    }

private:
    QString text_;
    QDateTime value_;
    bool filled_ = false;
};

// Reads the task file rows of one record set.
class TaskFileReader
{
public:
    explicit TaskFileReader(const CRecordSet& set) : set_(set), at_(FindColumns(set, FileColumnNames)) {}

    ILumetraDBInterface::_TASK_TRACK_FILE_STRUCT_ Read(const ILumetraDBInterface::_DB_TASK_STRUCT_& task)
    {
        ILumetraDBInterface::_TASK_TRACK_FILE_STRUCT_ file;
        file.FileID = number(FileIdColumn);
        file.TaskID = task.TaskID;
        file.TaskName = task.TaskName;
        file.LineCode = text(LineCodeColumn);
        file.LineName = text(LineNameColumn);
        file.RunDirection = number(RunDirectionColumn);
        file.CarDirection = number(CarDirectionColumn);
        file.KMDirection = number(KMDirectionColumn);
        file.RailSide = text(RailSideColumn);
        file.TrainNo = text(TrainNoColumn);
        file.PhotoNum = number(PhotoNumColumn);
        file.StartRunDate = dateTime(StartRunDateColumn);
        file.StartRunTime = dateTime(StartRunTimeColumn);
        file.EndRunDate = dateTime(EndRunDateColumn);
        file.EndRunTime = dateTime(EndRunTimeColumn);
        file.StartKm = number(StartKmColumn);
        file.StartM = number(StartMColumn);
        file.EndKM = number(EndKmColumn);
        file.EndM = number(EndMColumn);
        file.VResolution = number(VResolutionColumn);
        file.HResolution = number(HResolutionColumn);
        file.VPixelNum = number(VPixelNumColumn);
        file.HPixelNum = number(HPixelNumColumn);
        file.PhotoType = number(PhotoTypeColumn);
        file.FilePath = text(FilePathColumn);
        file.TrackID = number(TrackIdColumn);
        file.ChannelID = number(ChannelIdColumn);
        file.TrackName = text(TrackNameColumn);
        file.TrackSubDirectory = text(TrackSubDirectoryColumn);
        return file;
    }

private:
    int number(FileColumn column) const { return set_.Int(at_[column]); }
    QString text(FileColumn column) const { return set_.Text(at_[column]); }
    // The four run date and time columns stand together, from StartRunDateColumn on.
    QDateTime dateTime(FileColumn column)
    {
        return lastDateTimes_[column - StartRunDateColumn].FromText(text(column));
    }

    const CRecordSet& set_;
    std::array<int, FileColumnCount> at_;
    std::array<LastDateTime, EndRunTimeColumn - StartRunDateColumn + 1> lastDateTimes_;
};

// The tasks by TaskID, for handing each file row to its task.
class TaskFinder
{
public:
    explicit TaskFinder(std::span<ILumetraDBInterface::_DB_TASK_STRUCT_> tasks) : tasks_(tasks)
    {
        positions_.reserve(static_cast<qsizetype>(tasks.size()));
        for (size_t i = 0; i < tasks.size(); ++i)
            positions_.insert(tasks[i].TaskID, i);
    }

    // Null for a TaskID that is not among the tasks.
    ILumetraDBInterface::_DB_TASK_STRUCT_* Find(int taskId)
    {
        const auto found = positions_.constFind(taskId);
        return found == positions_.cend() ? nullptr : &tasks_[*found];
    }

private:
    std::span<ILumetraDBInterface::_DB_TASK_STRUCT_> tasks_;
    QHash<int, size_t> positions_;
};

CRowWriter TaskColumns(const ILumetraDBInterface::_DB_TASK_STRUCT_& task)
{
    const QDate startDay = task.StartTime.date();
    CRowWriter row(QStringLiteral("Track_Task"));
    row.Set(QStringLiteral("TaskID"), task.TaskID)
        .Set(QStringLiteral("TaskName"), task.TaskName)
        .Set(QStringLiteral("LineCode"), task.LineCode)
        .Set(QStringLiteral("LineName"), task.LineName)
        .Set(QStringLiteral("SectionName"), task.SectionName)
        .Set(QStringLiteral("StartYear"), startDay.year())
        .Set(QStringLiteral("StartMonth"), startDay.month())
        .Set(QStringLiteral("StartTime"), ColumnConversions::TaskTimeText(task.StartTime))
        .Set(QStringLiteral("EndTime"), ColumnConversions::TaskTimeText(task.EndTime))
        .Set(QStringLiteral("CarDirection"), task.CarDirection)
        .Set(QStringLiteral("KMDirection"), task.KMDirection)
        // Every task the program imports has its channels swapped into place.
        .Set(QStringLiteral("IsSwap"), 1)
        .Set(QStringLiteral("StartKM"), task.StartKm)
        .Set(QStringLiteral("StartM"), task.StartM)
        .Set(QStringLiteral("EndKM"), task.EndKm)
        .Set(QStringLiteral("EndM"), task.EndM);
    return row;
}

CRowWriter TaskFileColumns(const ILumetraDBInterface::_TASK_TRACK_FILE_STRUCT_& file)
{
    CRowWriter row(QStringLiteral("Track_Task_File"));
    row.Set(QStringLiteral("FileID"), file.FileID)
        .Set(QStringLiteral("LineCode"), file.LineCode)
        .Set(QStringLiteral("LineName"), file.LineName)
        .Set(QStringLiteral("RunDirection"), file.RunDirection)
        .Set(QStringLiteral("CarDirection"), file.CarDirection)
        .Set(QStringLiteral("KMDirection"), file.KMDirection)
        .Set(QStringLiteral("RailSide"), file.RailSide)
        .Set(QStringLiteral("TrainNo"), file.TrainNo)
        .Set(QStringLiteral("PhotoNum"), file.PhotoNum)
        .Set(QStringLiteral("StartRunDate"), ColumnConversions::RunDateText(file.StartRunDate))
        .Set(QStringLiteral("StartRunTime"), ColumnConversions::RunTimeText(file.StartRunTime))
        .Set(QStringLiteral("EndRunDate"), ColumnConversions::RunDateText(file.EndRunDate))
        .Set(QStringLiteral("EndRunTime"), ColumnConversions::RunTimeText(file.EndRunTime))
        .Set(QStringLiteral("StartKM"), file.StartKm)
        .Set(QStringLiteral("StartM"), file.StartM)
        .Set(QStringLiteral("EndKM"), file.EndKM)
        .Set(QStringLiteral("EndM"), file.EndM)
        .Set(QStringLiteral("VResolution"), file.VResolution)
        .Set(QStringLiteral("HResolution"), file.HResolution)
        .Set(QStringLiteral("VPixelNum"), file.VPixelNum)
        .Set(QStringLiteral("HPixelNum"), file.HPixelNum)
        .Set(QStringLiteral("PhotoType"), file.PhotoType)
        .Set(QStringLiteral("FilePath"), file.FilePath)
        .Set(QStringLiteral("TaskID"), file.TaskID)
        .Set(QStringLiteral("TrackID"), file.TrackID)
        .Set(QStringLiteral("ChannelID"), file.ChannelID);
    return row;
}

const QString TaskColumnsSelection = QStringLiteral("SELECT * FROM Track_Task");

// A run records up to six channels: one allocation for a task's files.
constexpr size_t ChannelsOfARun = 6;
}

// One query for the files of every task asked for. In FileID order each
// task gets its files as a query of its own files gives them, and over the
// whole table that order is the table's own, so no sort is needed. Appends
// rather than replaces: a task record may already hold files. A file whose
// channel row is gone has nowhere to be shown, so the join leaves it out.
void CSqlServerObject::AppendTaskFiles(std::span<_DB_TASK_STRUCT_> tasks, const QString& taskCondition,
                                       const QVariantList& values)
{
    if (tasks.empty())
        return;
    std::optional<CRecordSet> set =
        OpenReporting(QStringLiteral("SELECT a.*, b.TrackName, b.TrackSubDirectory FROM Track_Task_File a, Track b"
                                     " WHERE a.TrackID = b.TrackID")
                          + taskCondition + QStringLiteral(" ORDER BY a.FileID"),
                      values);
    if (!set)
        return;
    try {
        if (set->IsEmpty()) {
            set->Close();
            return;
        }
        TaskFileReader reader(*set);
        const int taskIdColumn = set->ColumnIndex(QStringLiteral("TaskID"));
        TaskFinder finder(tasks);
        for (; !set->IsEOF(); set->MoveNext()) {
            _DB_TASK_STRUCT_* task = finder.Find(set->Int(taskIdColumn));
            if (!task)
                continue;
            if (task->files.capacity() == 0)
                task->files.reserve(ChannelsOfARun);
            task->files.push_back(reader.Read(*task));
        }
        set->Close();
    } catch (const CDatabaseError&) {
    }
}

int CSqlServerObject::GetTask(int taskId, _DB_TASK_STRUCT_& task)
{
    std::optional<CRecordSet> set = OpenReporting(TaskColumnsSelection + QStringLiteral(" WHERE TaskID = ?"), {taskId});
    if (!set)
        return 0;
    try {
        if (set->IsEmpty()) {
            set->Close();
            return 0;
        }
        TaskRowReader(*set).Read(task);
        set->Close();
    } catch (const CDatabaseError&) {
        set->Close();
        return 0;
    }
    AppendTaskFiles(std::span(&task, 1), QStringLiteral(" AND a.TaskID = ?"), {task.TaskID});
    return 1;
}

// Oldest first: start times are stored as sortable text. The files of all
// listed tasks come in one more query, not one query a task.
int CSqlServerObject::GetTasks(int year, int month, std::vector<_DB_TASK_STRUCT_>& out)
{
    QString filter;
    QVariantList values;
    if (year != 0) {
        filter = QStringLiteral(" WHERE StartYear = ?");
        values << year;
        if (month >= 1) {
            filter += QStringLiteral(" AND StartMonth = ?");
            values << month;
        }
    }
    std::optional<TaskRowReader> reader;
    const auto readTask = [&reader](const CRecordSet& set) {
        if (!reader)
            reader.emplace(set);
        _DB_TASK_STRUCT_ task;
        reader->Read(task);
        return task;
    };
    const int result = ReadList(TaskColumnsSelection + filter + QStringLiteral(" ORDER BY StartTime"), out, readTask,
                                OnRowError::ReturnZero, values);
    const QString taskCondition =
        filter.isEmpty() ? QString() : QStringLiteral(" AND a.TaskID IN (SELECT TaskID FROM Track_Task%1)").arg(filter);
    // The tasks read before an error keep their files, as they always did.
    AppendTaskFiles(out, taskCondition, values);
    return result;
}

// The files go first and both deletions form one transaction, so no task is
// left half deleted. The program ignores the result.
int CSqlServerObject::DeleteTask(int taskId)
{
    try {
        CWriteTransaction transaction(OpenDatabase());
        Execute(QStringLiteral("DELETE FROM Track_Task_File WHERE TaskID = ?"), {taskId});
        Execute(QStringLiteral("DELETE FROM Track_Task WHERE TaskID = ?"), {taskId});
        transaction.Commit();
        return 1;
    } catch (const CDatabaseError&) {
        return 0;
    }
}

int CSqlServerObject::AllocateKey(const QString& maxSelection, const QString& maxColumn)
{
    std::optional<CRecordSet> set = OpenReporting(maxSelection);
    if (!set)
        return -1;
    try {
        if (set->IsEmpty()) {
            set->Close();
            return 1;
        }
        const int key = set->IsNullOrEmpty(maxColumn) ? 1 : set->Int(maxColumn) + 1;
        set->Close();
        return key;
    } catch (const CDatabaseError&) {
        return -1;
    }
}

int CSqlServerObject::CheckTaskNameFree(const QString& taskName)
{
    std::optional<CRecordSet> set = OpenReporting(
        QStringLiteral("SELECT COUNT(*) AS _TASK_COUNT FROM Track_Task WHERE TaskName = ?"), {taskName});
    if (!set)
        return 0;
    try {
        const int count = set->Int(QStringLiteral("_TASK_COUNT"));
        set->Close();
        return count > 0 ? 0 : 1;
    } catch (const CDatabaseError&) {
        return -1;
    }
}

// The name check, the key and the row form one write transaction, so two
// writers can neither take the same key nor add the same name.
int CSqlServerObject::AddTask(_DB_TASK_STRUCT_& task, QString& errorText)
{
    // Without a connection the name cannot be checked, which counts as taken;
    // the last error text says why.
    if (!Connect()) {
        errorText = StoreTexts::TaskNameExists;
        return 0;
    }
    try {
        CWriteTransaction transaction(connection_.Database());
        if (CheckTaskNameFree(task.TaskName) == 0) {
            errorText = StoreTexts::TaskNameExists;
            return 0;
        }
        if (!InsertTask(task, errorText))
            return 0;
        transaction.Commit();
        return 1;
    } catch (const CDatabaseError& error) {
        lastErrorText_ = StoreTexts::SqlFailed.arg(error.Description());
        errorText = lastErrorText_;
        return 0;
    }
}

int CSqlServerObject::InsertTask(_DB_TASK_STRUCT_& task, QString& errorText)
{
    task.TaskID = AllocateKey(QStringLiteral("SELECT max(TaskID) AS MaxTaskID FROM Track_Task"),
                              QStringLiteral("MaxTaskID"));
    if (task.TaskID <= 0) {
        errorText = StoreTexts::TaskIdUnavailable;
        return 0;
    }
    if (!ProbeTable(TaskColumnsSelection + QStringLiteral(" WHERE TaskID = -1"))) {
        errorText = StoreTexts::TaskTableMissing;
        return 0;
    }
    TaskColumns(task).Insert(connection_.Database());
    return 1;
}

int CSqlServerObject::AddTaskFile(_TASK_TRACK_FILE_STRUCT_& file)
{
    if (!Connect())
        return 0;
    try {
        CWriteTransaction transaction(connection_.Database());
        if (!InsertTaskFile(file))
            return 0;
        transaction.Commit();
        return 1;
    } catch (const CDatabaseError& error) {
        lastErrorText_ = StoreTexts::SqlFailed.arg(error.Description());
        return 0;
    }
}

int CSqlServerObject::InsertTaskFile(_TASK_TRACK_FILE_STRUCT_& file)
{
    file.FileID = AllocateKey(QStringLiteral("SELECT max(FileID) AS MaxFileID FROM Track_Task_File"),
                              QStringLiteral("MaxFileID"));
    if (file.FileID <= 0)
        return 0;
    if (!ProbeTable(QStringLiteral("SELECT * FROM Track_Task_File WHERE FileID = -1")))
        return 0;
    TaskFileColumns(file).Insert(connection_.Database());
    return 1;
}

// Kept for the calling contract; it has no work to do.
int CSqlServerObject::ReservedTaskOperation(int, const QString&) { return 1; }

// Newest year first.
int CSqlServerObject::GetTaskYears(std::vector<int>& years)
{
    return ReadList(QStringLiteral("SELECT StartYear FROM Track_Task GROUP BY StartYear ORDER BY StartYear DESC"), years,
                    [](const CRecordSet& set) { return set.Int(QStringLiteral("StartYear")); }, OnRowError::ReturnZero);
}

// Latest month first.
int CSqlServerObject::GetTaskMonths(int year, std::vector<int>& months)
{
    return ReadList(QStringLiteral("SELECT StartMonth FROM Track_Task WHERE StartYear = ?"
                                   " GROUP BY StartMonth ORDER BY StartMonth DESC"),
                    months, [](const CRecordSet& set) { return set.Int(QStringLiteral("StartMonth")); },
                    OnRowError::ReturnZero, {year});
}
