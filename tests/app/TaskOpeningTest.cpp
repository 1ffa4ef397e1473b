// Opening and closing stored tasks in the main window, on simulated runs.

#include "CFaultStore.h"
#include "CFrameStatusBar.h"
#include "CMessageEvent.h"
#include "ILumetraDrawControlCore.h"
#include "CPopupMenuRecorder.h"
#include "CTabDialog_TaskList.h"
#include "CTaskManageWnd.h"
#include "ProgramFixture.h"

#include <QAbstractItemModel>
#include <QContextMenuEvent>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include "ToolProcess.h"

#include <QFile>
#include <QSqlDatabase>

namespace {
// Status text shown whenever no task is open, checked after each close and after each failed open.
const QString NoTask = QStringLiteral("当前打开任务：没有任何任务被打开！");
// Answers handed to the prompt recorder before the call that asks a question.
constexpr int Yes = 6;
constexpr int No = 7;
}

TEST_F(ProgramTest, OpensATaskWithItsChannelsAndDefectsAndClosesIt)
{
    // The channel count given here shows up as the number of tracks, channel switches and open
    // readers.
    const int taskId = StoreSimulatedTask("巡检一", 3);
    Open(taskId);

    ASSERT_NE(global->GetCurrentTask(), nullptr);
    EXPECT_EQ(global->GetCurrentTask()->TaskID, taskId);
    EXPECT_EQ(TrackCount(), 3);
    EXPECT_EQ(frame->TaskStatusText(), "当前打开任务：巡检一");
    EXPECT_EQ(ChannelBoxTexts().size(), 3);
    EXPECT_EQ(global->GetOpenReaders()->Readers().size(), 3u);
    EXPECT_EQ(global->GetFaultStore()->IsFaultDBOpen(), 1);
    EXPECT_TRUE(prompts.Prompts().isEmpty());

    // Closing releases the readers and tracks, clears the current task and resets the status text.
    Post(Messages::CloseTask);
    EXPECT_EQ(global->GetCurrentTask(), nullptr);
    EXPECT_EQ(TrackCount(), 0);
    EXPECT_TRUE(global->GetOpenReaders()->Readers().empty());
    EXPECT_EQ(frame->TaskStatusText(), NoTask);

    // Another task opens after closing, without a question.
    const int second = StoreSimulatedTask("巡检二", 2);
    Open(second);
    EXPECT_EQ(global->GetCurrentTask()->TaskID, second);
    EXPECT_EQ(TrackCount(), 2);
    EXPECT_TRUE(prompts.Prompts().isEmpty());
}

TEST_F(ProgramTest, OpeningTheOpenTaskOrAnsweringNoChangesNothing)
{
    const int first = StoreSimulatedTask("巡检一", 2);
    const int second = StoreSimulatedTask("巡检二", 3);
    Open(first);

    // Reopening the open task only reports it: the track count stays at 2 and nothing is reloaded.
    Open(first);
    ASSERT_EQ(prompts.Prompts().size(), 1);
    EXPECT_EQ(prompts.Prompts()[0].text, "指定的任务已经打开!");
    EXPECT_EQ(TrackCount(), 2);

    // Prompts pile up over the whole test, so the question asked here is at index 1. Answering No
    // keeps the first task and its 2 tracks.
    prompts.QueueAnswer(No);
    Open(second);
    ASSERT_EQ(prompts.Prompts().size(), 2);
    EXPECT_EQ(prompts.Prompts()[1].text, "当前已经打开任务\r\n是否要打开新的任务!");
    EXPECT_EQ(global->GetCurrentTask()->TaskID, first);
    EXPECT_EQ(TrackCount(), 2);

    prompts.QueueAnswer(Yes);
    Open(second);
    EXPECT_EQ(global->GetCurrentTask()->TaskID, second);
    EXPECT_EQ(TrackCount(), 3);
    EXPECT_EQ(frame->TaskStatusText(), "当前打开任务：巡检二");
}

TEST_F(ProgramTest, ATaskWithoutReadableFilesClosesThePreviousOneAndStaysClosed)
{
    const int readable = StoreSimulatedTask("巡检一", 2);
    // Every file of this task lies in a directory that does not exist, so none of them can be
    // loaded.
    Task missing;
    missing.TaskName = QStringLiteral("丢失");
    for (const char* path : {"/nonexistent/L/a.bimf", "/nonexistent/R/b.bimf"}) {
        ILumetraDBInterface::_TASK_TRACK_FILE_STRUCT_ file;
        file.FilePath = QString::fromLatin1(path);
        missing.files.push_back(file);
    }
    const int missingId = StoreTask(missing);
    Open(readable);

    prompts.QueueAnswer(Yes);
    // After Yes the open task is closed before the files are loaded, so when loading fails no task
    // is left open.
    Open(missingId);
    ASSERT_EQ(prompts.Prompts().size(), 2);
    EXPECT_EQ(prompts.Prompts()[1].text, "任务加载文件失败\r\n    请检查文件是否存在!");
    EXPECT_EQ(global->GetCurrentTask(), nullptr);
    EXPECT_EQ(TrackCount(), 0);
    EXPECT_EQ(frame->TaskStatusText(), NoTask);
}

TEST_F(ProgramTest, AMissingFileLeavesItsChannelOut)
{
    const int taskId = StoreSimulatedTask("巡检一", 3);
    Task task;
    ASSERT_EQ(Store().GetTask(taskId, task), 1);
    // Deleting the second channel's file on disk leaves two readable channels, while the switches
    // still follow the task's three stored files.
    ASSERT_TRUE(QFile::remove(task.files[1].FilePath));
    Open(taskId);
    EXPECT_EQ(TrackCount(), 2);
    EXPECT_EQ(ChannelBoxTexts().size(), 3) << "the switches follow the task's files";
    EXPECT_TRUE(prompts.Prompts().isEmpty());
}

TEST_F(ProgramTest, AStoreFailureKeepsTheOpenTask)
{
    const int taskId = StoreSimulatedTask("巡检一", 2);
    Open(taskId);
    prompts.QueueAnswer(Yes);
    // An id that is not in the store fails when the store is read, which happens before the open
    // task would be closed, so the first task stays open.
    Open(taskId + 100);
    ASSERT_EQ(prompts.Prompts().size(), 2);
    EXPECT_EQ(prompts.Prompts()[1].text, "打开任务发生数据库错误!");
    EXPECT_EQ(global->GetCurrentTask()->TaskID, taskId);
    EXPECT_EQ(TrackCount(), 2);
}

TEST_F(ProgramTest, ARunRegisteredWithTheAdminToolOpensWithAllItsChannels)
{
    // The run is kept in the fixture's list so its output directory lasts for the whole test.
    runs.push_back(std::make_unique<SimulatedRun>(QStringList{"--preset", "tiny", "--seed", "9"}));
    ASSERT_TRUE(runs.back()->ok());
    const ToolRun imported = RunToolProcess(QStringLiteral(LUMETRA_TOOL_DIR "/lumetra-admin"),
                                            {"import", runs.back()->outputDirectory(), "--db", dir.path()});
    ASSERT_EQ(imported.status, 0) << imported.err.toStdString();
    bool isNumber = false;
    // The tool prints the new task id on standard output, and a failed parse shows that output.
    const int taskId = imported.out.trimmed().toInt(&isNumber);
    ASSERT_TRUE(isNumber) << imported.out.toStdString();

    Open(taskId);
    ASSERT_NE(global->GetCurrentTask(), nullptr);
    // The tiny preset gives six channels, all three of the left side first and then all three of
    // the right side.
    EXPECT_EQ(TrackCount(), 6);
    EXPECT_EQ(frame->TaskStatusText(), QStringLiteral("当前打开任务：%1").arg(global->GetCurrentTask()->TaskName));
    EXPECT_EQ(ChannelBoxTexts(), (QStringList{"左外", "左中", "左内", "右外", "右中", "右内"}));
    EXPECT_EQ(global->GetFaultStore()->IsFaultDBOpen(), 1);
    std::vector<_FAULT_> faults;
    // With every filter at -1 the query must still return defects read from the run's defect file.
    global->GetFaultStore()->QueryFaults(-1, -1, -1, faults);
    EXPECT_FALSE(faults.empty()) << "the run's defects are found in its defect file";
    EXPECT_TRUE(prompts.Prompts().isEmpty());
}

TEST_F(ProgramTest, TheTaskListOpensATaskAndRemovingItClosesIt)
{
    const int kept = StoreSimulatedTask("巡检一", 1);
    const int removed = StoreSimulatedTask("巡检二", 2);
    CTabDialog_TaskList* list = frame->TaskPane()->TaskListTab();
    // The list is filled from the store and its tab made current, then the events are pumped so
    // the view is laid out before visualRect is used.
    frame->TaskPane()->RefreshTaskList(0);
    frame->TaskPane()->findChild<QTabWidget*>()->setCurrentWidget(list);
    Pump();
    QTableView* view = list->TaskView();
    ASSERT_EQ(view->model()->rowCount(), 2);
    // Row 1 holds the second stored task, the one removed later.
    const QPoint secondRow = view->visualRect(view->model()->index(1, 0)).center();

    // What the window system delivers for a double click.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, secondRow);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, secondRow);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, secondRow);
    Pump();
    ASSERT_NE(global->GetCurrentTask(), nullptr);
    EXPECT_EQ(global->GetCurrentTask()->TaskID, removed);
    EXPECT_EQ(TrackCount(), 2);

    CPopupMenuRecorder menus;
    // The menu recorder picks this queued choice when the right click opens the context menu.
    menus.QueueChoice(32822);
    prompts.QueueAnswer(Yes);   // the task is open: go on and close it
    prompts.QueueAnswer(Yes);   // remove it from the list
    QTest::mouseClick(view->viewport(), Qt::RightButton, {}, secondRow);
    // The right click selects the row, and this event then opens the menu at that point.
    QContextMenuEvent request(QContextMenuEvent::Mouse, secondRow, view->viewport()->mapToGlobal(secondRow));
    QCoreApplication::sendEvent(view->viewport(), &request);
    Pump();
    ASSERT_EQ(prompts.Prompts().size(), 2);
    EXPECT_EQ(global->GetCurrentTask(), nullptr);
    EXPECT_EQ(TrackCount(), 0);
    EXPECT_EQ(frame->TaskStatusText(), NoTask);
    ASSERT_EQ(view->model()->rowCount(), 1);
    Task left;
    // The store answers 0 for the removed id and 1 for the kept one.
    EXPECT_EQ(Store().GetTask(removed, left), 0);
    EXPECT_EQ(Store().GetTask(kept, left), 1);
}

// The program's global object outlives the database registry of the SQL
// module at exit, so the exit must let go of every connection, the open
// task's defect file among them; one left for static destruction crashed
// the program on quitting with a task open.
TEST_F(ProgramTest, TheExitLetsGoOfTheDefectFileOfTheOpenTask)
{
    Open(StoreSimulatedTask("巡检一", 2));
    ASSERT_EQ(global->GetFaultStore()->IsFaultDBOpen(), 1);
    // Exiting must close the defect file and leave no SQL connection registered.
    app->ExitInstance();
    EXPECT_EQ(global->GetFaultStore()->IsFaultDBOpen(), 0);
    EXPECT_EQ(QSqlDatabase::connectionNames(), QStringList{});
    // The program object is destroyed here, after the exit, rather than at static destruction.
    app.reset();
}
