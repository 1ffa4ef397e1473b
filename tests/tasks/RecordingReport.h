#pragma once
// An ITaskReport that keeps everything an engine reports, and can ask the
// engine to stop once it has reported a given progress position.

#include "CTaskStopFlag.h"
#include "ITaskReport.h"

#include <QStringList>
#include <vector>

class RecordingReport : public ITaskReport
{
public:
    explicit RecordingReport(CTaskStopFlag* stop = nullptr, int stopAtPosition = -1)
        : stop_(stop), stopAtPosition_(stopAtPosition)
    {
    }

    void showText(TaskTextTarget target, const QString& text) override
    {
        texts.append(QString::number(int(target)) + QLatin1Char(':') + text);
    }
    void showProgress(const TaskProgress& progress) override
    {
        steps.push_back(progress);
        if (stop_ && progress.hasPosition() && progress.position == stopAtPosition_)
            stop_->request();
    }
    void addProblem(const TaskProblem& problem) override
    {
        problems.push_back(problem);
        lines.append(problem.line);
    }
    void trace(const QString& line) override { traces.append(line); }

    QStringList texts;
    std::vector<TaskProgress> steps;
    std::vector<TaskProblem> problems;
    QStringList lines;
    QStringList traces;

private:
    CTaskStopFlag* stop_;
    int stopAtPosition_;
};
