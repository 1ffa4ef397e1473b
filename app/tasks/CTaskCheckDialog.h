#pragma once
// The two checks' dialog (verification and continuity check): the tool
// dialog with the problem list and "导出"; at the start it says how many
// files there are to check, at the end how many lines it found. "导出" is
// enabled only when the list holds lines and no check runs.

#include "CTaskToolDialog.h"

class CProblemList;

class CTaskCheckDialog : public CTaskToolDialog
{
    Q_OBJECT
public:
    CProblemList* ProblemList() const { return problems_; }
    QPushButton* ExportButton() const { return export_; }

protected:
    CTaskCheckDialog(const Task& task, ILumetraDBInterface* store, const QString& title, const QString& listLabel,
                     const QString& exportFileName, QWidget* parent);

    // The check's engine run once "开始" has passed its own checks.
    virtual EngineRun checkRun() = 0;

    EngineRun prepareRun() final;
    void runEnded(const TaskRunResult& result) override;
    void enableOwnControls(bool idle) override;
    void showProblem(const TaskProblem& problem) override;

private:
    CProblemList* problems_ = nullptr;  // 1015
    QPushButton* export_ = nullptr;     // 1029
};
