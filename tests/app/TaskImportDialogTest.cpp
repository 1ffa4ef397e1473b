// The add-task dialog over simulated runs in the program's base database,
// and message 1043 importing through it into the running main window.

#include "CAddNewTask_Dlg.h"
#include "CCommonDialogRecorder.h"
#include "CDefaultTemplateSetting.h"
#include "CGridProperty.h"
#include "CImportFileHeader.h"
#include "CMessageEvent.h"
#include "CModalDialogRecorder.h"
#include "CPropertyGrid.h"
#include "CTabDialog_TaskList.h"
#include "CTaskListModel.h"
#include "CTaskManageWnd.h"
#include "ProgramFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Answer value a prompt recorder returns to mean yes; QueueAnswer hands it to the next question.
constexpr int Yes = 6;
// Template id that CDefaultTemplateSetting is expected to hold once a dialog has remembered the
// seed's template.
constexpr int SixChannels = 1;  // the seed's template

// Fixture over ProgramTest that writes simulated runs, and answers and records folder and file
// dialog requests through `folders`.
class AddTaskDialog : public ProgramTest
{
protected:
    // Each call appends to `runs`, and the unique_ptr keeps each run at a fixed address when the
    // vector grows, so the returned reference stays valid for the whole test.
    const SimulatedRun& WriteRun(int channels, const QStringList& extra = {})
    {
        // Every run uses the same preset and seed 9; only the channel count and the extra
        // arguments vary.
        runs.push_back(std::make_unique<SimulatedRun>(
            QStringList{"--preset", "tiny", "--channels", QString::number(channels), "--seed", "9"} + extra));
        EXPECT_TRUE(runs.back()->ok()) << runs.back()->error().toStdString();
        // The run keeps a program directory of its own; the program's is ours.
        qputenv("LUMETRA_HOME", dir.path().toUtf8());
        return *runs.back();
    }

    // The file rows of the grid, in channel order.
    static QStringList FileValues(const CAddNewTask_Dlg& dialog)
    {
        // Each property's value is appended even when it is empty, so an unmatched channel keeps
        // its place in the list.
        QStringList values;
        for (CGridProperty* group : dialog.FileGrid()->Groups())
            for (CGridProperty* property : dialog.FileGrid()->Properties(group))
                values << property->Value();
        return values;
    }

    static QString NameOf(const QString& dataPath)
    {
        QString name;
        // DefaultTaskName reports failure through its bool; an unreadable header fails the
        // expectation, and the name returned is empty.
        EXPECT_TRUE(CImportFileHeader::DefaultTaskName(dataPath, &name));
        return name;
    }

    int AddTemplate(const QString& name, const std::vector<int32_t>& trackIds)
    {
        // The id is read from `added` after AddChannelTemplate returns 1; the template combo looks
        // the template up by that id through findData.
        ILumetraDBInterface::_channel_template_ added;
        added.TEMPLATE_NAME = name;
        EXPECT_EQ(Store().AddChannelTemplate(added, trackIds), 1);
        return added.TEMPLATE_ID;
    }

    // Queued paths answer the next folder or file dialog, and Requests keeps each dialog's title,
    // start path, filter and look.
    CCommonDialogRecorder folders;
};

TEST_F(AddTaskDialog, ChoosingADirectoryFillsTheChannelsAndNamesTheTaskFromTheFirstReadableHeader)
{
    // Channel 1 has no index, so its header cannot be read: the name is channel 2's.
    const SimulatedRun& run = WriteRun(3, {"--inject", "missing-index:1"});
    // The queued path answers the folder dialog that the directory button opens.
    folders.QueuePath(run.outputDirectory());
    CAddNewTask_Dlg dialog(Store(), dir.path());
    // The field is read-only, which blocks typing but not setText; choosing a directory must
    // replace this text.
    dialog.TaskNameEdit()->setText(QStringLiteral("旧名称"));
    EXPECT_TRUE(dialog.TaskNameEdit()->isReadOnly());

    QTest::mouseClick(dialog.DirectoryButton(), Qt::LeftButton);
    ASSERT_EQ(folders.Requests().size(), 1);
    EXPECT_EQ(folders.Requests()[0].title, QStringLiteral("请选择大文件所在路径:"));
    EXPECT_EQ(folders.Requests()[0].path, dir.path()) << "no LastPath yet: the program directory";
    EXPECT_EQ(folders.Requests()[0].look.extraHeight, 240);
    EXPECT_TRUE(folders.Requests()[0].look.statusLine);
    QString lastPath;
    // Choosing a directory stores it as LastPath.
    Store().GetAppOptionText(QStringLiteral("LastPath"), lastPath);
    EXPECT_EQ(lastPath, run.outputDirectory());

    // The three sub-directories the run has are matched; the other three channels stay empty.
    EXPECT_EQ(FileValues(dialog),
              (QStringList{run.dataPath(1), run.dataPath(2), run.dataPath(3), QString(), QString(), QString()}));
    // Channel 1's header cannot be read, so the name comes from channel 2, while channel 1's file
    // is still listed.
    EXPECT_EQ(dialog.TaskNameEdit()->text(), NameOf(run.dataPath(2)));
    // After matching, the first channel's row is selected.
    EXPECT_EQ(dialog.FileGrid()->SelectedProperty()->Value(), run.dataPath(1));

    // OK refuses the channel without its index and stays.
    CPromptRecorder refusals;
    // A refused OK shows exactly one prompt and leaves the dialog's result short of Accepted.
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    ASSERT_EQ(refusals.Prompts().size(), 1);
    EXPECT_TRUE(refusals.Prompts()[0].text.startsWith(QStringLiteral("以下文件存在访问问题：请重新检查文件有效性后再添加!\r\n      通道 [左外] 索引文件:")))
        << refusals.Prompts()[0].text.toStdString();
    EXPECT_NE(dialog.result(), int(QDialog::Accepted));
    EXPECT_EQ(CDefaultTemplateSetting::Read(dir.path()), SixChannels) << "the template is remembered before the checks";
}

TEST_F(AddTaskDialog, ChangingTheTemplateEmptiesTheGridAndKeepsTheName)
{
    // A three-track template of tracks 4, 5 and 6; when it is chosen the grid shows three rows.
    const int rightRail = AddTemplate(QStringLiteral("右轨三通道"), {4, 5, 6});
    const SimulatedRun& run = WriteRun(2);
    CAddNewTask_Dlg dialog(Store(), dir.path());
    dialog.MatchDirectory(run.outputDirectory());
    const QString name = dialog.TaskNameEdit()->text();
    ASSERT_FALSE(name.isEmpty());

    // Changing the template empties every file row but leaves the task name as it was.
    dialog.TemplateList()->setCurrentIndex(dialog.TemplateList()->findData(rightRail));
    EXPECT_EQ(FileValues(dialog), (QStringList{QString(), QString(), QString()}));
    EXPECT_EQ(dialog.TaskNameEdit()->text(), name);

    // Nothing of the right rail is in the run; OK without a file is refused.
    CPromptRecorder refusals;
    // Matching again shows the no-match prompt, and OK then adds the no-file prompt, two prompts
    // in all.
    dialog.MatchDirectory(run.outputDirectory());
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    ASSERT_EQ(refusals.Prompts().size(), 2);
    EXPECT_EQ(refusals.Prompts()[0].text,
              QStringLiteral("当前目录没有匹配到任何可用数据文件\r\n     请检查通道模板是否选择正确!"));
    EXPECT_EQ(refusals.Prompts()[1].text, QStringLiteral("添加任务必须要选择有效的数据文件!"));
    // The chosen template is remembered even though OK was refused.
    EXPECT_EQ(CDefaultTemplateSetting::Read(dir.path()), rightRail);

    // The next dialog starts on the template used last.
    CAddNewTask_Dlg next(Store(), dir.path());
    EXPECT_EQ(next.TemplateList()->currentData().toInt(), rightRail);
}

TEST_F(AddTaskDialog, ABrowsedFileNamesAnUnnamedTaskAndTheSameFileTwiceIsRefused)
{
    const SimulatedRun& run = WriteRun(2);
    CAddNewTask_Dlg dialog(Store(), dir.path());
    // Under the seed's six-channel template the first group holds one row per channel.
    const QList<CGridProperty*> rows = dialog.FileGrid()->Properties(dialog.FileGrid()->Groups().first());
    ASSERT_EQ(rows.size(), 6);
    folders.QueuePath(run.dataPath(2));
    // Browsing into row 0 while the task has no name takes the name from that file's header.
    dialog.FileGrid()->Browse(rows[0]);
    EXPECT_EQ(dialog.TaskNameEdit()->text(), NameOf(run.dataPath(2)));
    ASSERT_EQ(folders.Requests().size(), 1);
    EXPECT_EQ(folders.Requests()[0].filter, QStringLiteral("(大文件)(*.bimf)|*.bimf||"));

    // With a name, a browsed file only changes the row's description.
    folders.QueuePath(run.dataPath(2));
    dialog.FileGrid()->Browse(rows[1]);
    EXPECT_EQ(rows[1]->Description(),
              QStringLiteral("通道 【LC 左中】对应的通道采集素材文件\r\n    %1").arg(QFileInfo(run.dataPath(2)).fileName()));

    CPromptRecorder refusals;
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    ASSERT_EQ(refusals.Prompts().size(), 1);
    // The refusal names both channels that hold the same file.
    EXPECT_EQ(refusals.Prompts()[0].text, QStringLiteral("添加任务失败:\r\n  通道[左外]\r\n  通道[左中] 文件重复!"));
    EXPECT_NE(dialog.result(), int(QDialog::Accepted));
}

TEST_F(AddTaskDialog, AddTaskImportsTheRunListsItAndOpensItAfterAskingToReplaceTheOpenTask)
{
    // With a task already open, the import asks before replacing it; the Yes answer is queued
    // below.
    Open(StoreSimulatedTask(QStringLiteral("巡检一"), 2));
    const SimulatedRun& run = WriteRun(3);
    folders.QueuePath(run.outputDirectory());
    CModalDialogRecorder dialogs;
    // The answer runs while the modal dialog is open: it picks the queued directory, presses OK
    // and returns the dialog's result as the modal result.
    dialogs.QueueAnswer([](QDialog& dialog) {
        auto& add = dynamic_cast<CAddNewTask_Dlg&>(dialog);
        QTest::mouseClick(add.DirectoryButton(), Qt::LeftButton);
        QTest::mouseClick(add.OkButton(), Qt::LeftButton);
        return add.result();
    });
    prompts.QueueAnswer(Yes);
    // Prompts are counted from here, as opening the first task may already have prompted.
    const int promptsBefore = int(prompts.Prompts().size());

    // Post queues the AddTask message and Pump runs the event loop, so the dialog, the question
    // and the import all finish before the checks.
    Post(Messages::AddTask);
    Pump();

    EXPECT_EQ(dialogs.Dialogs(), QStringList{QStringLiteral("CAddNewTask_Dlg")});
    ASSERT_EQ(prompts.Prompts().size(), promptsBefore + 1);
    EXPECT_EQ(prompts.Prompts().back().text, QStringLiteral("当前已经打开任务\r\n是否要打开新的任务!"));
    const Task* open = global->GetCurrentTask();
    ASSERT_NE(open, nullptr);
    // The task is named from channel 1's header, because every channel of this run can be read.
    EXPECT_EQ(open->TaskName, NameOf(run.dataPath(1)));
    EXPECT_EQ(open->files.size(), 3u);
    EXPECT_EQ(TrackCount(), 3);
    // Two rows: the task opened first and the imported one.
    EXPECT_EQ(frame->TaskPane()->TaskListTab()->TaskModel()->rowCount(), 2);

    // The same run again: its name is taken, and nothing more is stored.
    folders.QueuePath(run.outputDirectory());
    dialogs.QueueAnswer([](QDialog& dialog) {
        auto& add = dynamic_cast<CAddNewTask_Dlg&>(dialog);
        QTest::mouseClick(add.DirectoryButton(), Qt::LeftButton);
        QTest::mouseClick(add.OkButton(), Qt::LeftButton);
        return add.result();
    });
    Post(Messages::AddTask);
    Pump();
    EXPECT_EQ(prompts.Prompts().back().text, QStringLiteral("添加任务发生错误!\r\n 当前任务名已经存在!"));
    // The refused import leaves the list at two rows.
    EXPECT_EQ(frame->TaskPane()->TaskListTab()->TaskModel()->rowCount(), 2);
}

} // namespace

namespace {

TEST_F(AddTaskDialog, ATaskDirectoryOnTheCommandLineIsImportedOnceAndThenOpened)
{
    const SimulatedRun& run = WriteRun(2);
    // The run's directory is imported as a new task and then opened.
    app->OpenTaskDirectory(run.outputDirectory());
    Pump();
    const Task* open = global->GetCurrentTask();
    ASSERT_NE(open, nullptr);
    const int taskId = open->TaskID;
    EXPECT_EQ(open->TaskName, NameOf(run.dataPath(1)));
    EXPECT_EQ(TrackCount(), 2);

    // Named again, the stored task is opened rather than imported twice.
    Post(Messages::CloseTask);
    app->OpenTaskDirectory(run.outputDirectory());
    Pump();
    ASSERT_NE(global->GetCurrentTask(), nullptr);
    EXPECT_EQ(global->GetCurrentTask()->TaskID, taskId);
    std::vector<Task> tasks;
    Store().GetTasks(0, 0, tasks);
    // A single stored task shows that the second call opened the existing task instead of
    // importing it again.
    EXPECT_EQ(tasks.size(), 1u);

    // A folder without channel files says so, and the program goes on.
    Post(Messages::CloseTask);
    const int promptsBefore = int(prompts.Prompts().size());
    // The program directory itself holds no channel files.
    app->OpenTaskDirectory(dir.path());
    Pump();
    ASSERT_EQ(prompts.Prompts().size(), promptsBefore + 1);
    EXPECT_EQ(prompts.Prompts().back().text,
              QStringLiteral("当前目录没有匹配到任何可用数据文件\r\n     请检查通道模板是否选择正确!"));
    // After the no-match prompt no task is open.
    EXPECT_EQ(global->GetCurrentTask(), nullptr);
}

} // namespace
