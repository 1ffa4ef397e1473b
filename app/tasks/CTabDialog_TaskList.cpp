/*
 * Task list tab: year and month combos filter the stored tasks shown in a table backed by
 * CTaskListModel. Filling cascades: FillYearCombo refills the years and calls fillMonthCombo,
 * which refills the months and calls FillTaskList, so one call refreshes all three while keeping
 * the earlier year and month where they still exist. A double-click and the context menu act on
 * the first selected row. Opening, adding and closing tasks are posted as messages to
 * messageTarget_; tool commands reread the task from the store and run a modal dialog; removal
 * deletes the task from the store after one or two questions.
 */
#include "CTabDialog_TaskList.h"

#include "CGlobalObject.h"
#include "CMessageBoxStyle.h"
#include "CMessageEvent.h"
#include "CTaskInfo_CheckFile_Dlg.h"
#include "CTaskInfo_InfoDlg.h"
#include "CTaskInfo_Segment.h"
#include "CTaskInfo_VerifySequence.h"
#include "CTaskListModel.h"
#include "ModalDialogSeam.h"
#include "PopupMenuSeam.h"
#include "RecordListView.h"
#include "ShowPrompt.h"
#include "TaskListRow.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Its data is 0, and 0 stands for "no year" or "no month" throughout this file; fillMonthCombo,
// for one, asks for no months when the year is 0.
const QString AllEntry = QStringLiteral("全部");

// Empties the combo, puts "全部" (0) first and one entry per value, and
// selects the entry of `remembered`, or "全部" when there is none; answers
// the value selected.
int FillFilterCombo(QComboBox* combo, const std::vector<int>& values, const QString& format, int remembered)
{
    // Blocking signals keeps clear, addItem and setCurrentIndex from firing currentIndexChanged,
    // which would run FillMonthCombo or FillTaskList midway through the fill; the callers start
    // the next fill themselves.
    const QSignalBlocker quiet(combo);
    combo->clear();
    combo->addItem(AllEntry, 0);
    for (int value : values)
        combo->addItem(format.arg(value), value);
    // Example: with values {2021, 2023} a remembered 2022 finds -1, so "全部" is selected and 0 is
    // returned; a remembered 2023 finds index 2 and 2023 is returned. A remembered 0 finds index 0
    // and also gives 0.
    const int found = combo->findData(remembered);
    combo->setCurrentIndex(found > 0 ? found : 0);
    return found > 0 ? remembered : 0;
}

int SelectedValue(const QComboBox* combo)
{
    // The index is -1 only while the combo has no entries.
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
}

} // namespace

CTabDialog_TaskList::CTabDialog_TaskList(CGlobalObject& global, QWidget* parent) : QWidget(parent), global_(global)
{
    setObjectName(QStringLiteral("CTabDialog_TaskList"));
    buildLayout();
    // FillYearCombo runs last because it ends in FillTaskList, which needs the model that
    // setUpView makes.
    setUpView();
    FillYearCombo();
}

CTabDialog_TaskList::~CTabDialog_TaskList() = default;

void CTabDialog_TaskList::buildLayout()
{
    yearCombo_ = new QComboBox(this);
    yearCombo_->setObjectName(QStringLiteral("YearCombo"));
    monthCombo_ = new QComboBox(this);
    monthCombo_->setObjectName(QStringLiteral("MonthCombo"));
    view_ = new QTableView(this);
    view_->setObjectName(QStringLiteral("TaskListView"));

    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("年"), this));
    filters->addWidget(yearCombo_, 1);
    filters->addWidget(new QLabel(QStringLiteral("月"), this));
    filters->addWidget(monthCombo_, 1);
    filters->addStretch(1);

    // The list reaches to 2 pixels inside the tab's right and bottom edges.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 4, 2, 2);
    layout->addLayout(filters);
    layout->addWidget(view_, 1);

    // A year chosen by the user refills the months and then the list; a month chosen refills the
    // list. Fills made by the code stay quiet because of the signal blocker.
    connect(yearCombo_, &QComboBox::currentIndexChanged, this, [this] { FillMonthCombo(); });
    connect(monthCombo_, &QComboBox::currentIndexChanged, this, [this] { FillTaskList(); });
}

void CTabDialog_TaskList::setUpView()
{
    model_ = new CTaskListModel(this);
    view_->setModel(model_);
    SetUpRecordListView(view_);
    QHeaderView* header = view_->horizontalHeader();
    header->setDefaultSectionSize(ColumnWidth);
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_, &QWidget::customContextMenuRequested, this, &CTabDialog_TaskList::showContextMenu);
    // The filter sits on the viewport because mouse events reach the viewport, not the table view
    // itself.
    view_->viewport()->installEventFilter(this);
}

ILumetraDBInterface* CTabDialog_TaskList::store() const { return global_.GetDBInterface(); }

int CTabDialog_TaskList::SelectedYear() const { return SelectedValue(yearCombo_); }

// A month means nothing without a year.
int CTabDialog_TaskList::SelectedMonth() const
{
    return yearCombo_->currentIndex() < 0 ? 0 : SelectedValue(monthCombo_);
}

void CTabDialog_TaskList::FillYearCombo()
{
    const int rememberedYear = SelectedYear();
    // At construction both combos are still empty, so both remembered values are 0.
    int rememberedMonth = SelectedMonth();
    std::vector<int> years;
    if (ILumetraDBInterface* db = store())
        db->GetTaskYears(years);
    // A remembered year that is no longer listed also drops the month, which belonged to that
    // year: a missing 2022 returns 0 ≠ 2022. With "全部" remembered, 0 equals 0 and the month is
    // kept.
    if (FillFilterCombo(yearCombo_, years, QStringLiteral("%1 年"), rememberedYear) != rememberedYear)
        rememberedMonth = 0;
    fillMonthCombo(rememberedMonth);
}

// A new year keeps the month chosen before where the year has it.
void CTabDialog_TaskList::FillMonthCombo() { fillMonthCombo(SelectedMonth()); }

void CTabDialog_TaskList::fillMonthCombo(int rememberedMonth)
{
    std::vector<int> months;
    const int year = SelectedYear();
    // For "全部" (year 0) no months are asked for, so the month combo holds "全部" alone.
    if (ILumetraDBInterface* db = store(); db && year > 0)
        db->GetTaskMonths(year, months);
    FillFilterCombo(monthCombo_, months, QStringLiteral("%1 月"), rememberedMonth);
    FillTaskList();
}

void CTabDialog_TaskList::FillTaskList()
{
    const int year = SelectedYear();
    const int month = SelectedMonth();
    std::vector<Task> tasks;
    if (ILumetraDBInterface* db = store())
        db->GetTasks(year, month, tasks);
    // The rows the store gives are checked again by TaskListRow::PassesFilter for the same year
    // and month before the model gets them.
    std::erase_if(tasks, [year, month](const Task& task) { return !TaskListRow::PassesFilter(task, year, month); });
    model_->SetTasks(tasks);
}

bool CTabDialog_TaskList::eventFilter(QObject* watched, QEvent* event)
{
    // The view has already selected (or cleared) on the first click.
    if (watched == view_->viewport() && event->type() == QEvent::MouseButtonDblClick)
        openSelectedTask();
    // The event is passed on, so the view still handles the double-click itself.
    return QWidget::eventFilter(watched, event);
}

int CTabDialog_TaskList::firstSelectedRow() const
{
    const QModelIndexList rows = view_->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return -1;
    // selectedRows is not ordered by row, so the smallest row is picked: selecting row 5 and then
    // row 2 gives row 2.
    return std::min_element(rows.cbegin(), rows.cend(), [](const QModelIndex& a, const QModelIndex& b) {
               return a.row() < b.row();
           })->row();
}

void CTabDialog_TaskList::post(int message, qintptr wParam)
{
    // Without a target the message is dropped; once posted, the event belongs to Qt's event queue.
    if (messageTarget_)
        QCoreApplication::postEvent(messageTarget_, new CMessageEvent(message, wParam));
}

void CTabDialog_TaskList::openSelectedTask()
{
    const int row = firstSelectedRow();
    // The task id travels as the message's wParam.
    if (row >= 0)
        post(OpenTaskMessage, model_->TaskIdAt(row));
}

void CTabDialog_TaskList::showContextMenu(QPoint viewportPosition)
{
    const QModelIndex hit = view_->indexAt(viewportPosition);
    // A click below the last row gives no valid index; there only the add-task entry stays
    // enabled. The commands then act on the first selected row, which need not be the row under
    // the cursor.
    const bool onRow = hit.isValid() && hit.row() < model_->rowCount();

    QMenu menu(QStringLiteral("任务列表"), this);
    const auto add = [&](int commandId, const QString& text) {
        QAction* action = menu.addAction(text);
        action->setData(commandId);
        action->setEnabled(onRow || commandId == AddTaskCommand);
    };
    add(AddTaskCommand, QStringLiteral("添加新任务"));
    add(OpenTaskCommand, QStringLiteral("打开当前大文件"));
    menu.addSeparator();
    add(CheckFileCommand, QStringLiteral("校验大文件错误"));
    add(VerifySequenceCommand, QStringLiteral("校验图像连续性"));
    add(SegmentCommand, QStringLiteral("分割任务大文件"));
    menu.addSeparator();
    add(FileInfoCommand, QStringLiteral("大文件信息"));
    menu.addSeparator();
    add(RemoveTaskCommand, QStringLiteral("移除选定任务"));

    // Nothing runs when the menu is dismissed without a choice.
    if (QAction* chosen = ExecPopupMenu(&menu, view_->viewport()->mapToGlobal(viewportPosition)))
        RunCommand(CommandIdOf(chosen));
}

void CTabDialog_TaskList::RunCommand(int commandId)
{
    switch (commandId) {
    case AddTaskCommand:
        post(AddTaskMessage);
        break;
    case OpenTaskCommand:
        openSelectedTask();
        break;
    case CheckFileCommand:
    case VerifySequenceCommand:
    case SegmentCommand:
    case FileInfoCommand:
        runToolOnSelectedTask(commandId);
        break;
    case RemoveTaskCommand:
        removeSelectedTask();
        break;
    default:
        break;
    }
}

// The tool works on the task as stored now, not on the row's texts; a task
// the store cannot give is not shown at all.
void CTabDialog_TaskList::runToolOnSelectedTask(int commandId)
{
    const int row = firstSelectedRow();
    ILumetraDBInterface* db = store();
    if (row < 0 || !db)
        return;
    Task task;
    if (db->GetTask(model_->TaskIdAt(row), task))
        runToolDialog(commandId, task);
}

void CTabDialog_TaskList::runToolDialog(int commandId, const Task& task)
{
    switch (commandId) {
    case CheckFileCommand: {
        // Each dialog lives on the stack for the length of its modal run; the file information
        // dialog is given the address of the task copy, which outlives that run.
        CTaskInfo_CheckFile_Dlg dialog(task, store(), this);
        ExecModalDialog(dialog);
        break;
    }
    case VerifySequenceCommand: {
        CTaskInfo_VerifySequence dialog(task, store(), this);
        ExecModalDialog(dialog);
        break;
    }
    case SegmentCommand: {
        CTaskInfo_Segment dialog(task, store(), this);
        ExecModalDialog(dialog);
        break;
    }
    case FileInfoCommand: {
        CTaskInfo_InfoDlg dialog(&task, this);
        ExecModalDialog(dialog);
        break;
    }
    default:
        break;
    }
}

void CTabDialog_TaskList::removeSelectedTask()
{
    using namespace MessageBoxCodes;
    const int row = firstSelectedRow();
    if (row < 0)
        return;
    const int taskId = model_->TaskIdAt(row);
    const Task* openTask = global_.GetCurrentTask();
    // The open task is matched by TaskID against the selected row's id.
    const bool removesOpenTask = openTask && openTask->TaskID == taskId;
    if (removesOpenTask
        && ShowPrompt(this,
                      QStringLiteral("当前要删除的任务已经打开，是否继续操作?\r\n 继续操作将关闭当前任务，并继续删除任务!"),
                      QStringLiteral("提示"), TypeYesNo)
               != IdYes)
        return;
    // This question is always asked, so removing the open task takes two Yes answers.
    if (ShowPrompt(this, QStringLiteral("是否移去这个当前选择任务\r\n移去任务并不删去大文件, 将来还可以追加进来."),
                   QStringLiteral("提示"), TypeYesNo | TypeInformation)
        != IdYes)
        return;
    // A task the store kept stays listed and open: the list shows what is
    // stored, and closing a task that was not removed would lose the view.
    ILumetraDBInterface* db = store();
    // A missing store is reported as the same database error.
    if (!db || !db->DeleteTask(taskId)) {
        ShowPrompt(this, QStringLiteral("移除任务发生数据库错误!"), QStringLiteral("提示"), TypeInformation);
        return;
    }
    // Only this row leaves the model; the year and month combos are not refilled here.
    model_->RemoveTaskRow(row);
    // The close is posted only after the store has deleted the task, so a refused delete leaves
    // the task open.
    if (removesOpenTask)
        post(CloseTaskMessage);
}
