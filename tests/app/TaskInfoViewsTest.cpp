// The task information tab on a task opened in the main window, the defect
// reload from a defect export file, the task list's information dialog, and
// what the views say about a channel file the big-file reader refuses.

#include "CCommonDialogRecorder.h"
#include "CFaultDatabaseCreator.h"
#include "CGridProperty.h"
#include "CMessageEvent.h"
#include "CModalDialogRecorder.h"
#include "CPropertyGrid.h"
#include "CTabDialog_TaskInfo.h"
#include "CTabDialog_TaskList.h"
#include "CTaskFaultReload.h"
#include "CTaskInfoGroups.h"
#include "CTaskInfo_InfoDlg.h"
#include "CTaskManageWnd.h"
#include "CTrack.h"
#include "ILumetraDrawControlCore.h"
#include "IPrgDlgNotify.h"
#include "ProgramFixture.h"

#include <QDir>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

namespace {

// Answer values a prompt recorder returns for yes and no.
constexpr int Yes = 6;
constexpr int No = 7;
using Key = CTabDialog_TaskInfo::Key;

// Group names in the grid's order.
QStringList GroupNames(const CPropertyGrid& grid)
{
    QStringList names;
    for (const CGridProperty* group : grid.Groups())
        names << group->Name();
    return names;
}

// QList::value returns a null pointer for an index past the last group; the "<no row>" marker
// tells a missing row apart from an empty value.
QString RowValue(const CPropertyGrid& grid, int group, const QString& name)
{
    for (const CGridProperty* row : grid.Properties(grid.Groups().value(group)))
        if (row->Name() == name)
            return row->Value();
    return QStringLiteral("<no row>");
}

// A defect export file holding `faults` (FaultID, channel) and nothing else.
void WriteExport(const QString& path, const std::vector<std::pair<int, int>>& faults)
{
    QString error;
    // Create builds the export's tables; the insert below relies on the FAULT_DETAIL table it
    // makes.
    ASSERT_TRUE(CFaultDatabaseCreator::Create(path, &error)) << error.toStdString();
    {
        // A named connection keeps this writer apart from any default connection; it lives in an
        // inner block so that the QSqlDatabase is destroyed before removeDatabase runs, which Qt
        // expects.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("export-writer"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        // Only FaultID and channel vary between rows; the image and the state are both 1.
        for (const auto& [faultId, channel] : faults)
            ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("INSERT INTO FAULT_DETAIL (FaultID, FaultChannelID, FaultImage, "
                                                          "FaultState) VALUES (%1, %2, 1, 1)")
                                               .arg(faultId)
                                               .arg(channel)));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("export-writer"));
}

// FaultIDs each track of the control holds, by channel.
std::map<int, std::vector<int>> ControlFaults(ILumetraDrawControlCore& control)
{
    std::map<int, std::vector<int>> byChannel;
    std::vector<ITrackInterface*> tracks;
    control.GetTracks(tracks);
    for (ITrackInterface* track : tracks) {
        // operator[] creates an entry for every track's channel, so a channel without defects
        // still appears, with an empty list.
        std::vector<int>& ids = byChannel[track->GetChannelId()];
        for (const _FAULT_& fault : dynamic_cast<CTrack*>(track)->GetFaults())
            ids.push_back(fault.FaultID);
        // Sorting makes the comparison independent of the order in which faults were loaded.
        std::sort(ids.begin(), ids.end());
    }
    return byChannel;
}

TEST(TaskInfoTexts, KilometresLengthAndTimesAsTheViewsShowThem)
{
    // Metres are padded to three digits, in both the text and the decimal kilometre form.
    EXPECT_EQ(CTaskInfoGroups::KilometreText(12, 5), QStringLiteral("12 公里 005 米"));
    EXPECT_EQ(CTaskInfoGroups::KilometreDecimalText(12, 5), QStringLiteral("12.005 (KM)"));
    // Length is frames times millimetres per frame, shown in metres: 10000 × 2000 mm = 20000.000
    // m, and 3 × 1500 mm = 4500 mm = 4.500 m.
    EXPECT_EQ(CTaskInfoGroups::LengthText(10000, 2000), QStringLiteral("20000.000"));
    EXPECT_EQ(CTaskInfoGroups::LengthText(0, 2000), QStringLiteral("0.000"));
    EXPECT_EQ(CTaskInfoGroups::LengthText(3, 1500), QStringLiteral("4.500"));
    EXPECT_EQ(CTaskInfoGroups::DateTimeText(QDateTime(QDate(2024, 5, 18), QTime(9, 30, 5))),
              QStringLiteral("2024-05-18 09:30:05"));
}

TEST_F(ProgramTest, TaskInfoTabShowsTheOpenTaskAndEmptiesWhenItCloses)
{
    CTabDialog_TaskInfo* tab = frame->TaskPane()->TaskInfoTab();
    // The loop walks the Key values from TaskNameKey to CarDirectionKey, so every field between
    // them has to be a consecutive enumerator.
    for (int key = Key::TaskNameKey; key <= Key::CarDirectionKey; ++key)
        EXPECT_TRUE(tab->Value(Key(key)).isEmpty()) << key;
    EXPECT_TRUE(tab->FileGrid()->Groups().isEmpty());

    const int taskId = StoreSimulatedTask(QStringLiteral("巡检一"), 3);
    Task task;
    ASSERT_EQ(Store().GetTask(taskId, task), 1);
    task.StartKm = 12;
    task.StartM = 5;
    Open(taskId);
    // The stored record as the tab shows it; the kilometres come from the open task.
    global->GetCurrentTask()->StartKm = 12;
    global->GetCurrentTask()->StartM = 5;
    // ShowTaskInfo refreshes the tab after the open task's kilometres were changed.
    tab->ShowTaskInfo();

    // Most expected values are derived from the stored record; only the name, start kilometres,
    // length and image count are given as literals.
    const std::vector<std::pair<Key, QString>> expected = {
        {Key::TaskNameKey, QStringLiteral("巡检一")},
        {Key::StartTimeKey, task.StartTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
        {Key::LineNameKey, task.LineName},
        {Key::LineCodeKey, task.LineCode},
        {Key::SectionKey, task.SectionName},
        {Key::StartKmKey, QStringLiteral("12 公里 005 米")},
        {Key::EndKmKey, CTaskInfoGroups::KilometreText(task.EndKm, task.EndM)},
        {Key::LengthKey, QStringLiteral("24.000")},  // 12 frames of 2000 mm
        {Key::KmModeKey, task.KMDirection != 0 ? QStringLiteral("减") : QStringLiteral("增")},
        {Key::ImageCountKey, QStringLiteral("12")},
        {Key::RunDirectionKey, task.files[0].RunDirection != 0 ? QStringLiteral("下行") : QStringLiteral("上行")},
        {Key::CarDirectionKey, task.CarDirection == 1 ? QStringLiteral("反向") : QStringLiteral("正向")},
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(tab->Value(key), value) << int(key);
    // One group per opened channel, in channel order, and each name ends with a space.
    EXPECT_EQ(GroupNames(*tab->FileGrid()), (QStringList{QStringLiteral("任务文件 通道[左外] "),
                                                        QStringLiteral("任务文件 通道[左中] "),
                                                        QStringLiteral("任务文件 通道[左内] ")}));
    EXPECT_EQ(RowValue(*tab->FileGrid(), 1, QStringLiteral("文件路径")), task.files[1].FilePath);
    EXPECT_EQ(RowValue(*tab->FileGrid(), 0, QStringLiteral("图像总数")), QStringLiteral("12"));

    // Closing the task empties every field and the file grid.
    Post(Messages::CloseTask);
    for (int key = Key::TaskNameKey; key <= Key::CarDirectionKey; ++key)
        EXPECT_TRUE(tab->Value(Key(key)).isEmpty()) << key;
    EXPECT_TRUE(tab->FileGrid()->Groups().isEmpty());
}

TEST_F(ProgramTest, LoadingADefectExportReplacesEveryChannelsDefects)
{
    const int taskId = StoreSimulatedTask(QStringLiteral("京沪 12:00"), 2);
    Open(taskId);
    // A copy is taken, so the channel ids stay available even if the current task changes.
    const Task task = *global->GetCurrentTask();
    const int first = task.files[0].ChannelID;
    const int second = task.files[1].ChannelID;
    ILumetraDrawControlCore& control = *frame->ImageControl();
    const auto before = ControlFaults(control);

    const QDir exports(dir.path());
    // This name differs from the one proposed for the task, so loading it asks first.
    const QString misnamed = exports.filePath(QStringLiteral("别的任务.accdb"));
    WriteExport(misnamed, {{901, first}});
    // The proposed name in other letter case needs no question.
    const QString proposed = exports.filePath(QStringLiteral("缺陷浏览_京沪_12_00.ACCDB"));
    WriteExport(proposed, {{911, first}, {912, second}, {913, second}});

    CCommonDialogRecorder files;
    CTabDialog_TaskInfo* tab = frame->TaskPane()->TaskInfoTab();
    files.QueuePath(misnamed);
    // No is the answer to the mismatch question.
    prompts.QueueAnswer(No);
    const int promptsBefore = int(prompts.Prompts().size());
    QTest::mouseClick(tab->LoadFaultsButton(), Qt::LeftButton);
    ASSERT_EQ(files.Requests().size(), 1);
    // The proposed name is built from the task name: "京沪 12:00" gives "缺陷浏览_京沪_12_00.accdb", with
    // the space and the colon each turned into an underscore.
    EXPECT_EQ(files.Requests()[0].path, QStringLiteral("缺陷浏览_京沪_12_00.accdb"));
    ASSERT_EQ(prompts.Prompts().size(), promptsBefore + 1);
    EXPECT_EQ(prompts.Prompts().back().text,
              QStringLiteral("当前加载的缺陷导出文件与当前打开任务任务名不匹配，是否继续加载？!"));
    EXPECT_EQ(ControlFaults(control), before) << "No leaves the defects as they were";

    files.QueuePath(proposed);
    QTest::mouseClick(tab->LoadFaultsButton(), Qt::LeftButton);
    // Pump runs the queued refresh of the list that follows the reload.
    Pump();
    // Every channel's defects are replaced by the export's; 901 from the declined file does not
    // appear.
    EXPECT_EQ(ControlFaults(control), (std::map<int, std::vector<int>>{{first, {911}}, {second, {912, 913}}}));
    // Told by the reload and again once the list has been refreshed.
    ASSERT_EQ(prompts.Prompts().size(), promptsBefore + 3);
    EXPECT_EQ(prompts.Prompts()[promptsBefore + 1].text, QStringLiteral("加载缺陷数据库成功!"));
    EXPECT_EQ(prompts.Prompts()[promptsBefore + 2].text, QStringLiteral("加载缺陷数据库成功!"));
}

// The reload's positions advance by 60 / (tracks + 1) in single precision,
// each time cut to a whole number.
TEST_F(ProgramTest, DefectReloadAdvancesItsProgressInCutSteps)
{
    // Records each position passed to SetPos; the other callbacks do nothing, and ShowMessage
    // always answers 1.
    class Positions : public IPrgDlgNotify
    {
    public:
        void SetMessage(QString) override {}
        void SetPos(int position) override { positions.push_back(position); }
        void Finish() override {}
        int ShowMessage(QString, QString, int) override { return 1; }
        std::vector<int> positions;
    };
    Positions none;
    // With no task open, Run returns false after reporting the single position 10.
    EXPECT_FALSE(CTaskFaultReload(*frame->ImageControl(), *global->GetFaultStore()).Run(none));
    EXPECT_EQ(none.positions, std::vector<int>{10});

    Open(StoreSimulatedTask(QStringLiteral("巡检一"), 6));
    Positions six;
    CTaskFaultReload reload(*frame->ImageControl(), *global->GetFaultStore());
    EXPECT_TRUE(reload.Run(six));
    // Six tracks give a step of 60 / 7 ≈ 8.571; starting from 30, each sum is cut before the next
    // step, so 38.57 becomes 38, 46.57 becomes 46, and so on up to 86.
    EXPECT_EQ(six.positions, (std::vector<int>{10, 30, 38, 46, 54, 62, 70, 78, 86}));
    reload.Apply();
}

TEST_F(ProgramTest, LoadingADefectExportWithoutAnOpenTaskIsRefused)
{
    CCommonDialogRecorder files;
    // With no task open, no file dialog is shown, only the refusal prompt.
    QTest::mouseClick(frame->TaskPane()->TaskInfoTab()->LoadFaultsButton(), Qt::LeftButton);
    EXPECT_TRUE(files.Requests().isEmpty());
    ASSERT_EQ(prompts.Prompts().size(), 1);
    EXPECT_EQ(prompts.Prompts()[0].text, QStringLiteral("当前没有打开任何任务，无法加载缺陷数据库!"));
}

TEST_F(ProgramTest, TheAddTaskButtonAsksTheMainWindowForTheImportDialog)
{
    CModalDialogRecorder dialogs;
    // Rejecting closes the dialog at once; only which dialog was shown is checked.
    dialogs.QueueAnswer([](QDialog&) { return int(QDialog::Rejected); });
    QTest::mouseClick(frame->TaskPane()->TaskInfoTab()->AddTaskButton(), Qt::LeftButton);
    Pump();
    EXPECT_EQ(dialogs.Dialogs(), QStringList{QStringLiteral("CAddNewTask_Dlg")});
}

// A channel whose index no longer fits its big file: opening names the file,
// the reader's reason and the repair command; both views show why.
TEST_F(ProgramTest, ADamagedChannelFileSaysWhyWhereverItIsMet)
{
    // The injected truncation damages channel 2's data, so its file cannot be read.
    const int taskId = StoreSimulatedTask(QStringLiteral("巡检一"), 2, {"--inject", "truncated-data:2"});
    Task task;
    ASSERT_EQ(Store().GetTask(taskId, task), 1);
    const QString damaged = task.files[1].FilePath;

    Open(taskId);
    ASSERT_FALSE(prompts.Prompts().isEmpty());
    const QString told = prompts.Prompts().back().text;
    // The prompt names the damaged file and the reader's reason, and the next check looks for the
    // repair command.
    EXPECT_TRUE(told.startsWith(QStringLiteral("以下通道文件无法读取，任务打开时不含这些通道:\r\n大文件[%1]无法读取：").arg(damaged)))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("lumetra-bimf repair \"%1\"").arg(damaged))) << told.toStdString();
    // Only the readable channel becomes a track.
    EXPECT_EQ(TrackCount(), 1);

    CTabDialog_TaskInfo* tab = frame->TaskPane()->TaskInfoTab();
    // The readable channel's group has no read-status row at all.
    EXPECT_EQ(RowValue(*tab->FileGrid(), 0, QStringLiteral("读取状态")), QStringLiteral("<no row>"));
    EXPECT_TRUE(RowValue(*tab->FileGrid(), 1, QStringLiteral("读取状态")).contains(QStringLiteral("lumetra-bimf repair")));

    // The task list's "大文件信息" on the same task.
    CTabDialog_TaskList* list = frame->TaskPane()->TaskListTab();
    // The list is filled first, so row 0 holds this task when it is selected.
    list->FillYearCombo();
    list->TaskView()->selectRow(0);
    CModalDialogRecorder dialogs;
    QStringList groups;
    QString refusal;
    dialogs.QueueAnswer([&](QDialog& dialog) {
        auto& info = dynamic_cast<CTaskInfo_InfoDlg&>(dialog);
        groups = GroupNames(*info.Grid());
        // Group 2 is the second channel's file group, which comes after the task group and the
        // first channel's group.
        refusal = RowValue(*info.Grid(), 2, QStringLiteral("读取状态"));
        return int(QDialog::Rejected);
    });
    // FileInfoCommand opens CTaskInfo_InfoDlg modally for the selected task.
    list->RunCommand(CTabDialog_TaskList::FileInfoCommand);
    EXPECT_EQ(dialogs.Dialogs(), QStringList{QStringLiteral("CTaskInfo_InfoDlg")});
    EXPECT_EQ(groups, (QStringList{QStringLiteral("任务【巡检一】基础信息"), QStringLiteral("任务文件 通道[左外] "),
                                   QStringLiteral("任务文件 通道[左中] ")}));
    EXPECT_TRUE(refusal.startsWith(QStringLiteral("大文件[%1]无法读取：").arg(damaged))) << refusal.toStdString();
}

TEST(TaskInfoDialog, TheTaskGroupShowsTheStoredValues)
{
    ILumetraDBInterface::_DB_TASK_STRUCT_ task;
    task.TaskName = QStringLiteral("夜班");
    task.LineName = QStringLiteral("京沪线");
    task.StartKm = 12;
    task.StartM = 5;
    task.CarDirection = 1;
    task.StartTime = QDateTime(QDate(2024, 5, 18), QTime(9, 30, 0));
    // The dialog is built from the record alone, which has no files, so the count of valid files
    // is 0.
    CTaskInfo_InfoDlg dialog(&task);
    const CPropertyGrid& grid = *dialog.Grid();
    EXPECT_EQ(GroupNames(grid), QStringList{QStringLiteral("任务【夜班】基础信息")});
    EXPECT_EQ(RowValue(grid, 0, QStringLiteral("开始里程")), QStringLiteral("12.005 (KM)"));
    EXPECT_EQ(RowValue(grid, 0, QStringLiteral("行车方向")), QStringLiteral("反向"));
    EXPECT_EQ(RowValue(grid, 0, QStringLiteral("任务开始时间")), QStringLiteral("2024-05-18 09:30:00"));
    EXPECT_EQ(RowValue(grid, 0, QStringLiteral("有效文件数")), QStringLiteral("0"));
    // Every row of the task group is read-only.
    for (const CGridProperty* row : grid.Properties(grid.Groups().first()))
        EXPECT_TRUE(row->IsReadOnly()) << row->Name().toStdString();
}

} // namespace
