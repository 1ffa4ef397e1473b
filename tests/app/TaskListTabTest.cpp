// The task list tab over a real base database: the columns, the year and
// month filters and what they remember, opening by double click, the context
// menu and removing tasks, with the questions and the menu answered through
// their seams.

#include "CModalDialogRecorder.h"
#include "CPopupMenuRecorder.h"
#include "CPromptRecorder.h"
#include "CTabDialog_TaskList.h"
#include "CTaskListModel.h"
#include "CTaskToolDialog.h"
#include "SqlFile.h"
#include "TaskListFixture.h"
#include "TaskListRow.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace {

using Task = ILumetraDBInterface::_DB_TASK_STRUCT_;
using Posted = std::vector<std::pair<int, qintptr>>;

// Answers handed back to the tab's questions: each recorder here is built with No, and the cases
// queue Yes or No in the order the questions come.
constexpr int Yes = 6;
constexpr int No = 7;

// The exact question texts the tab must show; the removal cases compare the recorded prompts
// against them, and the type check below picks its expected flags by matching RemoveQuestion.
const QString OpenTaskQuestion =
    QStringLiteral("当前要删除的任务已经打开，是否继续操作?\r\n 继续操作将关闭当前任务，并继续删除任务!");
const QString RemoveQuestion = QStringLiteral("是否移去这个当前选择任务\r\n移去任务并不删去大文件, 将来还可以追加进来.");

// Tasks start on the hour, 08:00 unless given, so within one day the hour alone sets their time
// order; At(2019, 5, 3, 9) lists after At(2019, 5, 3).
QDateTime At(int year, int month, int day, int hour = 8)
{
    return QDateTime(QDate(year, month, day), QTime(hour, 0));
}

// An unstored task with only its mileage set, which is all LengthText reads.
Task LengthTask(int startKm, int startM, int endKm, int endM)
{
    Task task;
    task.StartKm = startKm;
    task.StartM = startM;
    task.EndKm = endKm;
    task.EndM = endM;
    return task;
}

// An unstored task with one file per direction, kept in the given order because DirectionText
// reads only the first file; an empty vector gives a task with no files.
Task DirectionTask(std::vector<int> runDirections)
{
    Task task;
    for (int direction : runDirections) {
        ILumetraDBInterface::_TASK_TRACK_FILE_STRUCT_ file;
        file.RunDirection = direction;
        task.files.push_back(file);
    }
    return task;
}

// All entries in display order, the leading "全部" entry included.
QStringList Entries(const QComboBox* combo)
{
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries << combo->itemText(i);
    return entries;
}

// Moves the combo to the entry with arrow keys, as the operator would.
void Choose(QComboBox* combo, const QString& entry)
{
    // findText gives -1 for a missing entry; the assert stops the test there instead of stepping
    // towards a target that isn't there.
    const int target = combo->findText(entry);
    ASSERT_GE(target, 0) << entry.toStdString();
    // Each key press moves the index by one, as the operator's arrow keys do. The guard of 50 ends
    // the loop if a press fails to move it, and the assert after the loop then reports the
    // failure.
    for (int guard = 0; combo->currentIndex() != target && guard < 50; ++guard)
        QTest::keyClick(combo, combo->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(combo->currentIndex(), target);
}

// A tab that records what its tool dialogs were given and, with
// `runDialogs`, runs them too.
class RecordingTaskList : public CTabDialog_TaskList
{
public:
    using CTabDialog_TaskList::CTabDialog_TaskList;
    // Every tool call in order, with the task it got, so a test can check which command received
    // which task.
    std::vector<std::pair<int, Task>> tools;
    // Off by default, so a tool command records without opening a modal dialog that would block
    // the test; the dialog test sets it and answers each dialog through CModalDialogRecorder.
    bool runDialogs = false;

protected:
    // Records before delegating, so the call is kept even when the real dialog runs.
    void runToolDialog(int commandId, const Task& task) override
    {
        tools.emplace_back(commandId, task);
        if (runDialogs)
            CTabDialog_TaskList::runToolDialog(commandId, task);
    }
};

class TaskListTab : public TaskListFixture
{
protected:
    // Stored before the tab is made, which lists them at once.
    void makeTab()
    {
        // The tab lists the stored tasks as it is built, so the tasks must be stored before this;
        // its posted messages go to the recorder.
        tab = std::make_unique<RecordingTaskList>(global);
        tab->SetMessageTarget(&messages);
        tab->resize(700, 400);
        tab->show();
        // Clicks and visualRect need a laid-out, exposed view; until then the row rectangles are
        // not valid.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tab.get()));
    }

    QStringList listedNames() const
    {
        QStringList names;
        // Reads the names in row order, that is, what the current year and month filters leave
        // listed.
        for (int row = 0; row < tab->TaskModel()->rowCount(); ++row)
            names << tab->TaskModel()->index(row, TaskListRow::Name).data().toString();
        return names;
    }

    int rowOf(int taskId) const
    {
        // A linear scan by id. It gives -1 when the task is not listed, which chooseOnTask rejects
        // and the removal checks use to see that a row went.
        for (int row = 0; row < tab->TaskModel()->rowCount(); ++row)
            if (tab->TaskModel()->TaskIdAt(row) == taskId)
                return row;
        return -1;
    }

    QWidget* viewport() const { return tab->TaskView()->viewport(); }

    QPoint centreOfRow(int row) const
    {
        // The centre of the row's first cell; since the view selects whole rows, a click there
        // selects the row.
        return tab->TaskView()->visualRect(tab->TaskModel()->index(row, 0)).center();
    }

    QPoint belowLastRow() const
    {
        const int rows = tab->TaskModel()->rowCount();
        // Twenty pixels below the last row's bottom, or below 0 with no rows, lands on empty
        // viewport in the 400-pixel tab; a last row ending at y 59 gives (20, 79).
        const int bottom = rows == 0 ? 0 : tab->TaskView()->visualRect(tab->TaskModel()->index(rows - 1, 0)).bottom();
        return {20, bottom + 20};
    }

    void clickRow(int row) { QTest::mouseClick(viewport(), Qt::LeftButton, {}, centreOfRow(row)); }

    // What the window system delivers for a double click: press, release,
    // double click, release.
    void doubleClick(QPoint at)
    {
        QTest::mouseClick(viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(viewport(), Qt::LeftButton, {}, at);
    }

    // A right click where the mouse is: the press selects as in any list,
    // then the context menu is asked for.
    void rightClick(QPoint at)
    {
        QTest::mouseClick(viewport(), Qt::RightButton, {}, at);
        // The context menu event is sent by hand, carrying the viewport position and its global
        // mapping; the recorded menu's globalPosition is checked against that mapping.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(viewport(), &event);
    }

    // Chooses the command from the context menu of the task's row.
    void chooseOnTask(int taskId, int commandId)
    {
        const int row = rowOf(taskId);
        ASSERT_GE(row, 0);
        clickRow(row);
        // The choice is queued before the right click because the menu is answered while the
        // context menu event is being handled.
        menus.QueueChoice(commandId);
        rightClick(centreOfRow(row));
    }

    CPopupMenuRecorder menus;
    // Any question without a queued answer gets No.
    CPromptRecorder prompts{No};
    std::unique_ptr<RecordingTaskList> tab;
};

} // namespace

// Length is the absolute distance in metres, shown as kilometres with three metre digits. From (0,
// 995) to (1, 2): 1002 − 995 = 7 metres, so "0.007". In the last case the distance is 2147483647 +
// 2147483000 = 4294966647 metres, which is beyond int, so the sum must be done wider.
TEST(TaskListRow, LengthIsThePositiveDistanceInKilometresWithThreeDigitMetres)
{
    struct Case
    {
        Task task;
        const char* text;
    } cases[] = {
        {LengthTask(10, 0, 22, 345), "12.345"},
        {LengthTask(22, 345, 10, 0), "12.345"},  // end before start
        {LengthTask(5, 5, 5, 5), "0.000"},
        {LengthTask(0, 995, 1, 2), "0.007"},
        {LengthTask(-2, 0, 3, 40), "5.040"},
        {LengthTask(2147483, 647, -2147483, 0), "4294966.647"},  // no overflow
    };
    for (const Case& c : cases)
        EXPECT_EQ(TaskListRow::LengthText(c.task), QString::fromLatin1(c.text)) << c.text;
}

// The first file's direction 0 reads "上行" and any other value "下行"; a task with no files also
// reads "上行".
TEST(TaskListRow, DirectionFollowsTheFirstFile)
{
    EXPECT_EQ(TaskListRow::DirectionText(DirectionTask({})), "上行");
    EXPECT_EQ(TaskListRow::DirectionText(DirectionTask({0, 1})), "上行");
    EXPECT_EQ(TaskListRow::DirectionText(DirectionTask({1, 0})), "下行");
    EXPECT_EQ(TaskListRow::DirectionText(DirectionTask({2})), "下行");
    EXPECT_EQ(TaskListRow::DirectionText(DirectionTask({-1})), "下行");
}

TEST_F(TaskListTab, RowsShowTheStoredTasksInTimeOrder)
{
    // Stored out of time order, 09:00 first, so the expected rows show that the list sorts by
    // start time; the second task's 30.500 to 18.155 also gives 12.345.
    addTask({QStringLiteral("下行任务"), At(2019, 5, 3, 9), {1, 0}, 10, 0, 22, 345});
    addTask({QStringLiteral("无文件"), At(2019, 5, 3, 8), {}, 30, 500, 18, 155});
    makeTab();

    const QAbstractItemModel* model = tab->TaskModel();
    ASSERT_EQ(model->rowCount(), 2);
    ASSERT_EQ(model->columnCount(), 6);
    const QStringList headers = {"任务名称", "检测时间", "线路", "区段", "里程", "运行方向"};
    for (int column = 0; column < 6; ++column) {
        EXPECT_EQ(model->headerData(column, Qt::Horizontal).toString(), headers[column]);
        EXPECT_EQ(tab->TaskView()->columnWidth(column), 100);
        EXPECT_EQ(model->index(0, column).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask,
                  Qt::AlignLeft);
    }
    const auto row = [model](int r) {
        QStringList cells;
        for (int column = 0; column < 6; ++column)
            cells << model->index(r, column).data().toString();
        return cells;
    };
    EXPECT_EQ(row(0), (QStringList{"无文件", "2019-05-03 08:00:00", "京沪线", "徐州-蚌埠", "12.345", "上行"}));
    EXPECT_EQ(row(1), (QStringList{"下行任务", "2019-05-03 09:00:00", "京沪线", "徐州-蚌埠", "12.345", "下行"}));
    // The first stored task gets id 1 in the fresh database, and it lists second.
    EXPECT_EQ(model->index(1, 3).data(CTaskListModel::TaskIdRole).toInt(), 1);
    EXPECT_EQ(tab->TaskView()->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_TRUE(tab->TaskView()->showGrid());
}

TEST_F(TaskListTab, YearAndMonthFiltersRememberWhatStillExists)
{
    addTask(QStringLiteral("2019-05 a"), At(2019, 5, 3));
    addTask(QStringLiteral("2019-11"), At(2019, 11, 1));
    addTask(QStringLiteral("2020-01"), At(2020, 1, 9));
    addTask(QStringLiteral("2019-05 b"), At(2019, 5, 20));
    addTask(QStringLiteral("2020-05"), At(2020, 5, 2));
    makeTab();
    QComboBox* years = tab->YearCombo();
    QComboBox* months = tab->MonthCombo();

    // Years are listed newest first. Month entries come only once a year is chosen, also newest
    // first, while the rows stay in ascending time order.
    EXPECT_EQ(Entries(years), (QStringList{"全部", "2020 年", "2019 年"}));
    EXPECT_EQ(years->currentText(), "全部");
    EXPECT_EQ(Entries(months), QStringList{"全部"});
    EXPECT_EQ(listedNames(), (QStringList{"2019-05 a", "2019-05 b", "2019-11", "2020-01", "2020-05"}));

    Choose(years, QStringLiteral("2019 年"));
    EXPECT_EQ(Entries(months), (QStringList{"全部", "11 月", "5 月"}));
    EXPECT_EQ(months->currentText(), "全部");
    EXPECT_EQ(listedNames(), (QStringList{"2019-05 a", "2019-05 b", "2019-11"}));

    Choose(months, QStringLiteral("5 月"));
    EXPECT_EQ(listedNames(), (QStringList{"2019-05 a", "2019-05 b"}));

    // 2020 has a May too: the month stays.
    Choose(years, QStringLiteral("2020 年"));
    EXPECT_EQ(Entries(months), (QStringList{"全部", "5 月", "1 月"}));
    EXPECT_EQ(months->currentText(), "5 月");
    EXPECT_EQ(listedNames(), QStringList{"2020-05"});

    // 2019 has no January: back to the whole year.
    Choose(months, QStringLiteral("1 月"));
    // January is now the remembered month, and 2019 has none.
    Choose(years, QStringLiteral("2019 年"));
    EXPECT_EQ(months->currentText(), "全部");
    EXPECT_EQ(listedNames(), (QStringList{"2019-05 a", "2019-05 b", "2019-11"}));

    Choose(years, QStringLiteral("全部"));
    EXPECT_EQ(Entries(months), QStringList{"全部"});
    EXPECT_EQ(listedNames().size(), 5);
}

TEST_F(TaskListTab, RefillKeepsTheFilterUntilItsYearIsGone)
{
    const int mayA = addTask(QStringLiteral("2019-05 a"), At(2019, 5, 3));
    const int mayB = addTask(QStringLiteral("2019-05 b"), At(2019, 5, 20));
    addTask(QStringLiteral("2020-01"), At(2020, 1, 9));
    makeTab();
    Choose(tab->YearCombo(), QStringLiteral("2019 年"));
    Choose(tab->MonthCombo(), QStringLiteral("5 月"));

    addTask(QStringLiteral("2021-05"), At(2021, 5, 1));
    // FillYearCombo reloads the years from the store, here taking in 2021, and keeps the chosen
    // year and month while they still exist.
    tab->FillYearCombo();
    EXPECT_EQ(Entries(tab->YearCombo()), (QStringList{"全部", "2021 年", "2020 年", "2019 年"}));
    EXPECT_EQ(tab->YearCombo()->currentText(), "2019 年");
    EXPECT_EQ(tab->MonthCombo()->currentText(), "5 月");
    EXPECT_EQ(listedNames(), (QStringList{"2019-05 a", "2019-05 b"}));

    // The year's tasks removed elsewhere: the filter falls back to all.
    store()->DeleteTask(mayA);
    store()->DeleteTask(mayB);
    tab->FillYearCombo();
    EXPECT_EQ(tab->YearCombo()->currentText(), "全部");
    EXPECT_EQ(Entries(tab->MonthCombo()), QStringList{"全部"});
    EXPECT_EQ(listedNames(), (QStringList{"2020-01", "2021-05"}));
}

TEST_F(TaskListTab, DoubleClickOpensTheSelectedTaskAndNothingWithoutOne)
{
    addTask(QStringLiteral("first"), At(2019, 5, 3));
    const int second = addTask(QStringLiteral("second"), At(2019, 5, 4));
    makeTab();

    // A double click on a row posts 1041 with that task's id.
    doubleClick(centreOfRow(rowOf(second)));
    EXPECT_EQ(messages.Delivered(), (Posted{{1041, second}}));

    // Below the rows the first click clears the selection.
    doubleClick(belowLastRow());
    EXPECT_TRUE(tab->TaskView()->selectionModel()->selectedRows().isEmpty());
    // Delivered returns every message so far, so a size of 1 means the second double click posted
    // nothing.
    EXPECT_EQ(messages.Delivered().size(), 1u);
}

TEST_F(TaskListTab, ContextMenuBelowTheRowsOffersOnlyAddingATask)
{
    const int task = addTask(QStringLiteral("only"), At(2019, 5, 3));
    makeTab();
    clickRow(0);

    menus.QueueChoice(CTabDialog_TaskList::OpenTaskCommand);  // greyed: does nothing
    rightClick(belowLastRow());
    menus.QueueChoice(CTabDialog_TaskList::AddTaskCommand);
    rightClick(belowLastRow());
    menus.QueueChoice(CTabDialog_TaskList::OpenTaskCommand);
    rightClick(centreOfRow(0));

    // Two menus come from below the rows and one from the row. Below the rows only 1014 is
    // enabled: choosing the add command there posts 1043 with 0, and choosing open on the row
    // posts 1041 with the id.
    ASSERT_EQ(menus.Menus().size(), 3);
    const RecordedPopupMenu& below = menus.Menus()[0];
    EXPECT_EQ(below.EnabledCommands(), QList<int>{1014});
    EXPECT_EQ(below.globalPosition, viewport()->mapToGlobal(belowLastRow()));
    QStringList layout;
    for (const PopupMenuItem& item : below.items)
        layout << (item.separator ? QStringLiteral("-") : QStringLiteral("%1 %2").arg(item.commandId).arg(item.text));
    EXPECT_EQ(layout, (QStringList{"1014 添加新任务", "32831 打开当前大文件", "-", "32824 校验大文件错误",
                                   "32825 校验图像连续性", "32829 分割任务大文件", "-", "32828 大文件信息", "-",
                                   "32822 移除选定任务"}));
    EXPECT_EQ(menus.Menus()[2].EnabledCommands(), (QList<int>{1014, 32831, 32824, 32825, 32829, 32828, 32822}));
    EXPECT_EQ(messages.Delivered(), (Posted{{1043, 0}, {1041, task}}));
}

TEST_F(TaskListTab, ToolCommandsGetTheStoredTaskOrNothing)
{
    // Three files, so the recorded task shows whether files came with it.
    const int task = addTask({QStringLiteral("tools"), At(2019, 5, 3), {0, 1, 0}});
    const int gone = addTask(QStringLiteral("gone"), At(2019, 5, 4));
    makeTab();

    for (int command : {32824, 32825, 32829, 32828})
        chooseOnTask(task, command);
    // The row stays listed while the store loses the task, so the command on it must get no task
    // and no prompt.
    store()->DeleteTask(gone);  // behind the list's back
    chooseOnTask(gone, 32828);

    ASSERT_EQ(tab->tools.size(), 4u);
    EXPECT_EQ(tab->tools[0].first, 32824);
    EXPECT_EQ(tab->tools[3].first, 32828);
    // The tool gets the task read back from the store with all three of its files, not just the
    // row's fields.
    EXPECT_EQ(tab->tools[2].second.TaskID, task);
    EXPECT_EQ(tab->tools[2].second.files.size(), 3u);
    EXPECT_TRUE(prompts.Prompts().isEmpty());
}

TEST_F(TaskListTab, FileToolCommandsRunTheirDialogsModallyOverTheTask)
{
    const int task = addTask({QStringLiteral("tools"), At(2019, 5, 3), {0, 1}});
    makeTab();
    tab->runDialogs = true;
    CModalDialogRecorder dialogs;
    QStringList shown;
    // One rejecting answer per dialog; each records the title and the task name the dialog shows.
    for (int i = 0; i < 3; ++i)
        dialogs.QueueAnswer([&](QDialog& dialog) {
            const auto& tool = static_cast<CTaskToolDialog&>(dialog);
            shown << dialog.windowTitle() + QLatin1Char('|') + tool.TaskNameEdit()->text();
            return int(QDialog::Rejected);
        });
    for (int command : {32824, 32825, 32829})
        chooseOnTask(task, command);
    EXPECT_EQ(dialogs.Dialogs(),
              (QStringList{"CTaskInfo_CheckFile_Dlg", "CTaskInfo_VerifySequence", "CTaskInfo_Segment"}));
    EXPECT_EQ(shown, (QStringList{"文件校验|tools", "校验图像连续性|tools", "分割任务文件|tools"}));
}

// Removing another task asks one question. Removing the open task asks first whether to close it,
// and asks the removal question only after a Yes. Only the open task removed after two Yes answers
// posts 1042.
TEST_F(TaskListTab, RemovingAskedQuestionsAndTheirAnswers)
{
    struct Case
    {
        const char* name;
        bool removeOpenTask;
        std::vector<int> answers;
        QStringList questions;
        bool removed;
    } cases[] = {
        {"another task, No", false, {No}, {RemoveQuestion}, false},
        {"another task, Yes", false, {Yes}, {RemoveQuestion}, true},
        {"open task, No first", true, {No}, {OpenTaskQuestion}, false},
        {"open task, Yes then No", true, {Yes, No}, {OpenTaskQuestion, RemoveQuestion}, false},
        {"open task, Yes twice", true, {Yes, Yes}, {OpenTaskQuestion, RemoveQuestion}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new database and connection, so the ids and rows start alike. The
        // message recorder is shared and never cleared, which only works because the last case is
        // the only one that posts.
        TempProgramDir caseDir;
        caseDir.createBaseDatabase();
        store()->DisconnectDB();
        ASSERT_EQ(store()->ConnectDB(caseDir.connectionString()), 1);
        const int open = addTask(QStringLiteral("open"), At(2019, 5, 3));
        const int other = addTask(QStringLiteral("other"), At(2019, 5, 4));
        openTask(open);
        makeTab();
        // A recorder made for each case, so Prompts() holds only this case's questions.
        CPromptRecorder answers(No);
        for (int answer : c.answers)
            answers.QueueAnswer(answer);

        const int target = c.removeOpenTask ? open : other;
        chooseOnTask(target, CTabDialog_TaskList::RemoveTaskCommand);

        QStringList asked;
        for (const PromptRequest& prompt : answers.Prompts()) {
            asked << prompt.text;
            EXPECT_EQ(prompt.caption, "提示");
            // The removal question carries the extra 64 flag; the open-task question has 4 alone.
            EXPECT_EQ(prompt.type, prompt.text == RemoveQuestion ? 4u | 64u : 4u);
        }
        EXPECT_EQ(asked, c.questions);
        EXPECT_EQ(isStored(target), !c.removed);
        EXPECT_EQ(rowOf(target) >= 0, !c.removed);
        EXPECT_TRUE(isStored(c.removeOpenTask ? other : open));
        EXPECT_EQ(tab->TaskModel()->rowCount(), c.removed ? 1 : 2);
        ASSERT_NE(global.GetCurrentTask(), nullptr) << "the frame closes the task, not the list";
        EXPECT_EQ(global.GetCurrentTask()->TaskID, open);
        const Posted closing = c.removeOpenTask && c.removed ? Posted{{1042, 0}} : Posted{};
        EXPECT_EQ(messages.Delivered(), closing);
        // The next case's makeTab then builds a tab over the new database.
        tab.reset();
    }
}

// A removal the store refuses is no removal: the row stays, the open task
// stays open and the operator is told.
TEST_F(TaskListTab, RemovalTheStoreRefusesKeepsTheRowAndTheOpenTask)
{
    const int open = addTask(QStringLiteral("open"), At(2019, 5, 3));
    openTask(open);
    makeTab();
    // The trigger aborts every delete on Track_Task, so the store refuses the removal after both
    // questions are answered Yes.
    SqlFile::Exec(dir.databasePath(), QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON Track_Task"
                                                     " BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    prompts.QueueAnswer(Yes);
    prompts.QueueAnswer(Yes);
    chooseOnTask(open, CTabDialog_TaskList::RemoveTaskCommand);

    ASSERT_EQ(prompts.Prompts().size(), 3);
    EXPECT_EQ(prompts.Prompts()[2].text, "移除任务发生数据库错误!");
    // The third prompt is the database error, and it offers no Yes or No.
    EXPECT_EQ(prompts.Prompts()[2].type, 64u);
    EXPECT_TRUE(isStored(open));
    EXPECT_EQ(rowOf(open), 0);
    // A failed removal posts nothing, not even the close message.
    EXPECT_TRUE(messages.Delivered().empty());
}
