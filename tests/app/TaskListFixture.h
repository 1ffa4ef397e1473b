#pragma once
// A global object connected to a fresh base database, tasks stored through
// the real store, and a recorder of the messages a window posts.

#include "CGlobalObject.h"
#include "CMessageEvent.h"
#include "TempProgramDir.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QObject>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

// The private messages posted to it, as (message, wParam), once delivered.
class MessageRecorder : public QObject
{
public:
    std::vector<std::pair<int, qintptr>> Delivered()
    {
        QCoreApplication::sendPostedEvents(this);
        return messages_;
    }

protected:
    void customEvent(QEvent* event) override
    {
        if (auto* message = dynamic_cast<CMessageEvent*>(event))
            messages_.emplace_back(message->Message(), message->WParam);
    }

private:
    std::vector<std::pair<int, qintptr>> messages_;
};

struct StoredTaskRow
{
    QString name;
    QDateTime start;
    std::vector<int> runDirections;  // one file per entry
    int startKm = 12, startM = 300, endKm = 15, endM = 450;
};

class TaskListFixture : public ::testing::Test
{
protected:
    using Task = CGlobalObject::Task;

    void SetUp() override
    {
        dir.createBaseDatabase();
        ASSERT_EQ(store()->ConnectDB(dir.connectionString()), 1);
    }

    ILumetraDBInterface* store() { return global.GetDBInterface(); }

    int addTask(const StoredTaskRow& row)
    {
        Task task;
        task.TaskName = row.name;
        task.LineName = QStringLiteral("京沪线");
        task.SectionName = QStringLiteral("徐州-蚌埠");
        task.StartTime = row.start;
        task.EndTime = row.start.addSecs(3600);
        task.StartKm = row.startKm;
        task.StartM = row.startM;
        task.EndKm = row.endKm;
        task.EndM = row.endM;
        QString error;
        EXPECT_EQ(store()->AddTask(task, error), 1) << error.toStdString();
        int trackId = 0;
        for (int direction : row.runDirections) {
            ILumetraDBInterface::_TASK_TRACK_FILE_STRUCT_ file;
            file.TaskID = task.TaskID;
            file.TrackID = ++trackId;
            file.RunDirection = direction;
            file.FilePath = QStringLiteral("/data/%1/%2.bimf").arg(row.name, QString::number(trackId));
            EXPECT_EQ(store()->AddTaskFile(file), 1);
        }
        return task.TaskID;
    }

    int addTask(const QString& name, const QDateTime& start) { return addTask(StoredTaskRow{name, start, {0}}); }

    // Makes the stored task the open one, as a finished load does.
    void openTask(int taskId)
    {
        auto task = std::make_unique<Task>();
        ASSERT_EQ(store()->GetTask(taskId, *task), 1);
        global.SetCurrentTask(std::move(task));
    }

    bool isStored(int taskId)
    {
        Task task;
        return store()->GetTask(taskId, task) == 1;
    }

    TempProgramDir dir;  // before the global object: it sets the program directory
    CGlobalObject global;
    MessageRecorder messages;
};
