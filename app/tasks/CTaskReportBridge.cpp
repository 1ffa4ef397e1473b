/*
 * Turns each report call into an event posted to the dialog, carrying a copy of its record, so the
 * dialog shows it on its own thread. Only trace lines are written at once, to a logging category.
 */
#include "CTaskReportBridge.h"

#include "CMessageEvent.h"

#include <QCoreApplication>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcTaskTools, "lumetra.tasks.tools")

void CTaskReportBridge::showText(TaskTextTarget target, const QString& text)
{
    QCoreApplication::postEvent(dialog_, new CRecordMessageEvent<TaskText>(TextMessage, TaskText{target, text}));
}

void CTaskReportBridge::showProgress(const TaskProgress& progress)
{
    // The tap runs on the engine's thread before the post, so it can hold the worker before that
    // step reaches the dialog.
    if (tap_)
        tap_(progress);
    QCoreApplication::postEvent(dialog_, new CRecordMessageEvent<TaskProgress>(ProgressMessage, progress));
}

void CTaskReportBridge::addProblem(const TaskProblem& problem)
{
    QCoreApplication::postEvent(dialog_, new CRecordMessageEvent<TaskProblem>(ProblemMessage, problem));
}

void CTaskReportBridge::trace(const QString& line) { qCInfo(lcTaskTools).noquote() << line; }

void CTaskReportBridge::end(const TaskRunResult& result)
{
    QCoreApplication::postEvent(dialog_, new CRecordMessageEvent<TaskRunResult>(EndMessage, result));
}
