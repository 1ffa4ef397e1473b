#pragma once
// What the three file-tool dialogs (verification, continuity check,
// splitting) have in common: the task name, overall and current file edits,
// the progress bar, "开始", "停止" and "退出", and the worker thread that runs
// the tool's engine. The engine reports through a CTaskReportBridge, whose
// messages this dialog shows on the user-interface thread. While a run goes
// the dialog cannot be closed (Enter, Esc, the close button and "退出" do
// nothing). As in any dialog of the design, Enter presses the button that has
// the focus and is OK elsewhere, which closes an idle dialog unless the tool
// says otherwise (accept). "停止" asks the engine to stop at its next frame. The worker is
// joined when its end message arrives and, should the dialog be destroyed
// while running (its parent closing, the program ending), in the destructor
// after a stop request, before anything it uses is freed. The worker uses
// only the dialog's own copy of the task, the stop flag, the bridge and what
// the run captured at its start. User-interface thread.

#include "CBaseDialog.h"
#include "CTaskReportBridge.h"
#include "CTaskStopFlag.h"
#include "ILumetraDBInterface.h"

#include <functional>
#include <memory>
#include <thread>

class QFormLayout;
class QHBoxLayout;
class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class CTaskToolDialog : public CBaseDialog
{
    Q_OBJECT
public:
    using Task = ILumetraDBInterface::_DB_TASK_STRUCT_;

    ~CTaskToolDialog() override;

    bool IsRunning() const { return worker_.joinable(); }

    QLineEdit* TaskNameEdit() const { return taskName_; }
    QLineEdit* OverallEdit() const { return overall_; }
    QPlainTextEdit* CurrentFileEdit() const { return currentFile_; }
    QProgressBar* ProgressBar() const { return progress_; }
    QPushButton* StartButton() const { return start_; }
    QPushButton* StopButton() const { return stop_; }
    QPushButton* ExitButton() const { return exit_; }

    void SetProgressTap(CTaskReportBridge::ProgressTap tap) { bridge_.setProgressTap(std::move(tap)); }

    void accept() override;
    void reject() override;

protected:
    // One run of the engine on the worker thread; it must capture by value
    // everything it reads besides the task.
    using EngineRun = std::function<TaskRunResult(const Task& task, ITaskReport& report, CTaskStopFlag& stop)>;

    CTaskToolDialog(const Task& task, ILumetraDBInterface* store, const QString& title,
                    const QString& currentFileLabel, QWidget* parent);

    // "开始": the run to start, or none after a message saying why not.
    virtual EngineRun prepareRun() = 0;
    // The run has ended and the dialog is idle again.
    virtual void runEnded(const TaskRunResult& result) = 0;
    // The tool's own controls follow the state (enabled when idle).
    virtual void enableOwnControls(bool idle) = 0;
    virtual void showProblem(const TaskProblem&) {}
    virtual void showText(TaskTextTarget target, const QString& text);

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    const Task& task() const { return task_; }
    ILumetraDBInterface* store() const { return store_; }
    QFormLayout* form() const { return form_; }
    // A stretch, then "开始", "停止", "退出".
    QHBoxLayout* buttonRow() const { return buttons_; }
    // A skinned push button, not yet placed.
    QPushButton* makeButton(const QString& text, const QString& objectName);
    static QLineEdit* ReadOnlyEdit(const QString& objectName, QWidget* parent);

private:
    void buildLayout(const QString& currentFileLabel);
    void startRun();
    void showProgress(const TaskProgress& progress);
    void endRun(const TaskRunResult& result);
    void setRunning(bool running);
    void stopAndJoin();

    const Task task_;
    ILumetraDBInterface* store_;
    CTaskStopFlag stopFlag_;
    CTaskReportBridge bridge_;
    std::thread worker_;

    QFormLayout* form_ = nullptr;
    QHBoxLayout* buttons_ = nullptr;
    QLineEdit* taskName_ = nullptr;        // 1026
    QLineEdit* overall_ = nullptr;         // 1027 (1034 when splitting)
    QPlainTextEdit* currentFile_ = nullptr; // 1028 (1035 when splitting)
    QProgressBar* progress_ = nullptr;     // 1025
    QPushButton* start_ = nullptr;
    QPushButton* stop_ = nullptr;
    QPushButton* exit_ = nullptr;
};
