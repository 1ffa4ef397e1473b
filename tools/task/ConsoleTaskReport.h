#pragma once
// What an engine reports, on the console: problem lines on standard output
// as they are found, the texts, progress and trace messages on standard
// error. On a terminal the progress is one line rewritten in place, else a
// line at every quarter of a file. Main thread of lumetra-task only.

#include "ITaskReport.h"

#include <cstdio>

class ConsoleTaskReport : public ITaskReport
{
public:
    explicit ConsoleTaskReport(bool quiet);

    void showText(TaskTextTarget target, const QString& text) override;
    void showProgress(const TaskProgress& progress) override;
    void addProblem(const TaskProblem& problem) override;
    void trace(const QString& line) override;

    int lines() const { return lines_; }
    // Ends a progress line still open on the terminal.
    void finish();

private:
    void message(const QString& text);

    bool quiet_;
    bool terminal_;
    bool progressOpen_ = false;
    int rangeStart_ = 0;
    int rangeEnd_ = 0;
    int shownStep_ = -1;
    int lines_ = 0;
};
