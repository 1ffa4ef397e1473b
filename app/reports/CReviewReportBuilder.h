#pragma once
// The review report: one table of every valid listed defect (position,
// channel, type), handed to `finish` once filled. User-interface thread (the
// report library's wait dialog); costs nothing worth counting before the
// report is drawn.

#include "CReportInputs.h"
#include "ReportFinish.h"

#include <QString>

class CReviewReportBuilder
{
public:
    enum class Outcome { Finished, TemplateFailed, NoValidFaults };

    explicit CReviewReportBuilder(CReportInputs inputs);

    // Without valid defects nothing reaches `finish` (the caller tells the
    // user); a template that cannot be loaded ends it silently.
    Outcome Run(const ReportFinish& finish);

    QString TemplatePath() const;
    QString templateError() const { return templateError_; }

private:
    CReportInputs inputs_;
    QString templateError_;
};
