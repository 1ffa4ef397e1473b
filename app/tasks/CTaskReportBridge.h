#pragma once
// The file tools' report crossing from the worker thread to the dialog: every
// call of the engine becomes a private message posted to the dialog, which
// handles it on the user-interface thread; nothing here touches a widget.
// The records travel inside the events (CRecordMessageEvent), so a message
// that is never handled (the dialog gone) frees its record with it. Trace
// lines go to the debugger channel "lumetra.tasks.tools" at once.

#include "ITaskReport.h"
#include "TaskRunResult.h"

#include <functional>
#include <utility>

class QObject;

class CTaskReportBridge : public ITaskReport
{
public:
    // The messages posted to the dialog (WM_USER + n).
    static constexpr int TextMessage = 1025;      // TaskText
    static constexpr int ProgressMessage = 1026;  // TaskProgress
    static constexpr int ProblemMessage = 1027;   // TaskProblem
    static constexpr int EndMessage = 1028;       // TaskRunResult

    struct TaskText
    {
        TaskTextTarget target = TaskTextTarget::Overall;
        QString text;
    };

    // Called on the worker thread with every progress step before it is
    // posted; tests hold the worker there to press "停止" at a known frame.
    using ProgressTap = std::function<void(const TaskProgress&)>;

    explicit CTaskReportBridge(QObject* dialog) : dialog_(dialog) {}

    void setProgressTap(ProgressTap tap) { tap_ = std::move(tap); }

    void showText(TaskTextTarget target, const QString& text) override;
    void showProgress(const TaskProgress& progress) override;
    void addProblem(const TaskProblem& problem) override;
    void trace(const QString& line) override;
    // The run's end: the last message of a run.
    void end(const TaskRunResult& result);

private:
    QObject* dialog_;
    ProgressTap tap_;
};
