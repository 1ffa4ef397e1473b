/*
 * Builds the check dialog on top of the tool dialog by adding a problem list and an export button.
 * Each problem the run reports becomes a line in the list, and the list is cleared only when a run
 * actually starts. At the end the user is told how many lines were found. Export is enabled only
 * when the dialog is idle and the list holds lines.
 */
#include "CTaskCheckDialog.h"

#include "CProblemList.h"
#include "ShowPrompt.h"
#include "TaskRunResult.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

CTaskCheckDialog::CTaskCheckDialog(const Task& task, ILumetraDBInterface* store, const QString& title,
                                   const QString& listLabel, const QString& exportFileName, QWidget* parent)
    : CTaskToolDialog(task, store, title, QStringLiteral("校验文件:"), parent)
{
    problems_ = new CProblemList(this);
    problems_->setObjectName(QStringLiteral("list1015"));
    problems_->setMinimumHeight(160);
    form()->addRow(listLabel, problems_);
    export_ = makeButton(QStringLiteral("导出"), QStringLiteral("export"));
    // Index 1 places the export button right after the button row's first button.
    buttonRow()->insertWidget(1, export_);
    export_->setEnabled(false);
    connect(export_, &QPushButton::clicked, this, [this, exportFileName] { problems_->Export(exportFileName); });
    // Before any run, the overall edit shows the task's file count; for example, a task with 3
    // files shows CheckFileCountText(3).
    OverallEdit()->setText(CheckFileCountText(int(task.files.size())));
    resize(640, 460);
}

CTaskToolDialog::EngineRun CTaskCheckDialog::prepareRun()
{
    EngineRun run = checkRun();
    // Only a run the subclass's checkRun accepted clears the old lines, so a refused start keeps
    // the previous results visible.
    if (run)
        problems_->clear();
    return run;
}

void CTaskCheckDialog::showProblem(const TaskProblem& problem) { problems_->AddNewest(problem.line); }

void CTaskCheckDialog::enableOwnControls(bool idle) { export_->setEnabled(idle && problems_->count() > 0); }

void CTaskCheckDialog::runEnded(const TaskRunResult& result)
{
    ShowPrompt(this, CheckEndText(result.stopped, problems_->count()));
}
