#pragma once
// The task list tab of the task pane: the stored tasks filtered by start year
// and month, opened by a double click, and the context menu that adds, opens,
// checks, splits and removes tasks. Requests for the main window (open 1041,
// close 1042, add 1043) are posted to the message target as CMessageEvents.
// User-interface thread; store calls are synchronous. Questions and the menu
// go through the prompt and popup menu seams.

#include "ILumetraDBInterface.h"

#include <QPointer>
#include <QWidget>

class CGlobalObject;
class CTaskListModel;
class QComboBox;
class QTableView;

class CTabDialog_TaskList : public QWidget
{
    Q_OBJECT
public:
    using Task = ILumetraDBInterface::_DB_TASK_STRUCT_;

    // The main window's messages this tab posts.
    static constexpr int OpenTaskMessage = 1041;   // wParam = TaskID
    static constexpr int CloseTaskMessage = 1042;
    static constexpr int AddTaskMessage = 1043;

    // The context menu's commands.
    enum Command {
        AddTaskCommand = 1014,
        OpenTaskCommand = 32831,
        CheckFileCommand = 32824,
        VerifySequenceCommand = 32825,
        SegmentCommand = 32829,
        FileInfoCommand = 32828,
        RemoveTaskCommand = 32822,
    };

    static constexpr int ColumnWidth = 100;

    CTabDialog_TaskList(CGlobalObject& global, QWidget* parent = nullptr);
    ~CTabDialog_TaskList() override;

    void SetMessageTarget(QObject* target) { messageTarget_ = target; }

    // Refills the years, keeping the chosen year and month where they still
    // exist; cascades into the months and the list.
    void FillYearCombo();
    void FillMonthCombo();
    void FillTaskList();

    // The filter as the combos hold it: 0 for "全部" or no selection.
    int SelectedYear() const;
    int SelectedMonth() const;

    QComboBox* YearCombo() const { return yearCombo_; }
    QComboBox* MonthCombo() const { return monthCombo_; }
    QTableView* TaskView() const { return view_; }
    CTaskListModel* TaskModel() const { return model_; }

    // What a menu command does; the menu and its tests call it.
    void RunCommand(int commandId);

protected:
    // Runs the tool dialog of the command over the task read from the store,
    // modal through the dialog seam.
    virtual void runToolDialog(int commandId, const Task& task);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void fillMonthCombo(int rememberedMonth);
    void setUpView();
    void showContextMenu(QPoint viewportPosition);
    // Row of the first selected task (the lowest), or -1.
    int firstSelectedRow() const;
    void openSelectedTask();
    void runToolOnSelectedTask(int commandId);
    void removeSelectedTask();
    void post(int message, qintptr wParam = 0);
    ILumetraDBInterface* store() const;

    CGlobalObject& global_;
    QComboBox* yearCombo_ = nullptr;
    QComboBox* monthCombo_ = nullptr;
    QTableView* view_ = nullptr;
    CTaskListModel* model_ = nullptr;
    QPointer<QObject> messageTarget_;
};
