// The task list's "全部": GetTasks(0, 0) over 3,000 stored tasks of six
// channel files each, read on the user-interface thread whenever the list is
// filled. The goal is 100 ms.

#include "CBaseDatabaseBuilder.h"
#include "CConnectionDescriptor.h"
#include "LumetraDBExport.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <stdexcept>

namespace {

constexpr int TaskCount = 3000;
constexpr int ChannelCount = 6;  // the seed's channels, TrackID 1 to 6

void Run(QSqlQuery& query, const QString& sql)
{
    if (!query.exec(sql))
        throw std::runtime_error(sql.toStdString());
}

QDateTime TaskStart(int taskId)
{
    // Tasks start eight hours apart, plus taskId % 60 seconds: task 61 starts 488 h 1 s after
    // 2017-01-01 08:00, which is 2017-01-21 16:00:01.
    return QDateTime(QDate(2017, 1, 1), QTime(8, 0)).addSecs(qint64(taskId) * 8 * 3600 + taskId % 60);
}

void InsertTasks(QSqlDatabase& db)
{
    QSqlQuery query(db);
    // Prepared once and bound positionally in the order of the question marks, six values per row;
    // the remaining columns are the same for every task.
    query.prepare(QStringLiteral(
        "INSERT INTO Track_Task (TaskID, TaskName, LineCode, LineName, SectionName, StartYear, StartMonth, StartTime,"
        " EndTime, CarDirection, KMDirection, IsSwap, StartKM, StartM, EndKM, EndM)"
        " VALUES (?, ?, 'JH', '京沪线', '徐州-蚌埠', ?, ?, ?, ?, 1, 0, 1, 12, 300, 48, 120)"));
    for (int id = 1; id <= TaskCount; ++id) {
        const QDateTime start = TaskStart(id);
        query.addBindValue(id);
        query.addBindValue(QStringLiteral("巡检任务 %1").arg(id));
        query.addBindValue(start.date().year());
        query.addBindValue(start.date().month());
        query.addBindValue(start.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        // Each task ends 5,400 seconds (90 minutes) after it starts, matching the PhotoNum and end
        // times of its files.
        query.addBindValue(start.addSecs(5400).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        if (!query.exec())
            throw std::runtime_error("task row");
    }
}

// The channels of a run share its dates and times, as the recorder writes
// them into every big file's header.
void InsertFiles(QSqlDatabase& db)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral(
        "INSERT INTO Track_Task_File (FileID, TaskID, LineCode, LineName, RunDirection, CarDirection, KMDirection,"
        " RailSide, TrainNo, PhotoNum, StartRunDate, StartRunTime, EndRunDate, EndRunTime, StartKM, StartM, EndKM,"
        " EndM, VResolution, HResolution, VPixelNum, HPixelNum, PhotoType, FilePath, TrackID, ChannelID)"
        " VALUES (?, ?, 'JH', '京沪线', 1, 1, 0, 'L', 'GJC-07', 5400, ?, ?, ?, ?, 12, 300, 48, 120, 1, 2, 2000, 2048, 1,"
        " ?, ?, ?)"));
    // FileID keeps counting across tasks, so task t, track k gets (t − 1) × 6 + k, from 1 up to
    // 18,000.
    int fileId = 0;
    for (int task = 1; task <= TaskCount; ++task) {
        const QDateTime start = TaskStart(task);
        const QDateTime end = start.addSecs(5400);
        for (int track = 1; track <= ChannelCount; ++track) {
            query.addBindValue(++fileId);
            query.addBindValue(task);
            query.addBindValue(start.toString(QStringLiteral("yyyy-MM-dd")));
            query.addBindValue(start.toString(QStringLiteral("HH:mm:ss")));
            query.addBindValue(end.toString(QStringLiteral("yyyy-MM-dd")));
            query.addBindValue(end.toString(QStringLiteral("HH:mm:ss")));
            query.addBindValue(QStringLiteral("/data/巡检任务 %1/C%2/run.bimf").arg(task).arg(track));
            query.addBindValue(track);
            // ChannelID runs 1001 to 1006 alongside TrackID 1 to 6.
            query.addBindValue(1000 + track);
            if (!query.exec())
                throw std::runtime_error("file row");
        }
    }
}

// One base database for the whole process, filled in one transaction.
class TaskListDatabase
{
public:
    // Built on the first call and kept until exit, together with its temporary folder, so every
    // benchmark in the run reads the same file.
    static TaskListDatabase& Instance()
    {
        static TaskListDatabase database;
        return database;
    }

    QString Path() const { return dir_.filePath(QStringLiteral("db/basedata.mdb")); }

private:
    TaskListDatabase()
    {
        QString error;
        if (!CBaseDatabaseBuilder::Create(Path(), false, &error))
            throw std::runtime_error(error.toStdString());
        const QString name = QStringLiteral("task-list-bench-fill");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(Path());
            if (!db.open())
                throw std::runtime_error("open");
            QSqlQuery query(db);
            // All 21,000 inserts run in one SQLite transaction, so the file is committed once
            // rather than once per row.
            Run(query, QStringLiteral("BEGIN"));
            InsertTasks(db);
            InsertFiles(db);
            Run(query, QStringLiteral("COMMIT"));
        }
        QSqlDatabase::removeDatabase(name);
    }

    QTemporaryDir dir_;
};

void BM_GetTasks3000(benchmark::State& state)
{
    ILumetraDBInterface* store = nullptr;
    // The store is created per benchmark run and given back through Release at the end.
    CreateDBInstance(&store);
    store->ConnectDB(CConnectionDescriptor::ForSQLiteFile(TaskListDatabase::Instance().Path()));
    std::vector<ILumetraDBInterface::_DB_TASK_STRUCT_> tasks;
    for (auto _ : state) {
        store->GetTasks(0, 0, tasks);
        benchmark::DoNotOptimize(tasks.data());
    }
    // Checked once, after timing, on the last call's result: all 3,000 tasks, and six files on the
    // last one.
    if (tasks.size() != TaskCount || tasks.back().files.size() != ChannelCount)
        state.SkipWithError("the store did not return every task with its files");
    store->Release();
}
BENCHMARK(BM_GetTasks3000)->Unit(benchmark::kMillisecond);

} // namespace
