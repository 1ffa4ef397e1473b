/*
 * Builds the review report in one pass. It loads the template, reads the defect types and fills
 * the fields without a report number. It then adds one row per defect and hands the report to
 * finish as report 1 of 1.
 */
#include "CReviewReportBuilder.h"

#include "CReportFields.h"
#include "CReportRows.h"
#include "ReportWaitStep.h"
#include "VCReportExport.h"

#include <QDir>

CReviewReportBuilder::CReviewReportBuilder(CReportInputs inputs) : inputs_(std::move(inputs)) {}

QString CReviewReportBuilder::TemplatePath() const
{
    return QDir(inputs_.programDirectory).filePath(QStringLiteral("report/InspectionReview.xml"));
}

CReviewReportBuilder::Outcome CReviewReportBuilder::Run(const ReportFinish& finish)
{
    MLQ::VCReportExport report;
    if (!report.loadReport(TemplatePath().toUtf8().constData(), MLQ::CODE_MULTIBYTE)) {
        templateError_ = report.lastError();
        return Outcome::TemplateFailed;
    }
    ReportWaitStep(report, 0, QStringLiteral("正在解析数据..."));
    const CReportRows rows(inputs_);
    const int count = int(inputs_.faults.size());
    // The empty check follows the template load, so a missing template is reported as
    // TemplateFailed even without defects.
    if (count == 0)
        return Outcome::NoValidFaults;
    CReportFields::SetAll(report, CReportFields::For(inputs_.task, inputs_.inspector, inputs_.reviewer,
                                                     inputs_.today, CReportFields::ReviewReport));
    ReportWaitStep(report, 10, QStringLiteral("基本信息解析完成..."));
    for (int i = 0; i < count; ++i) {
        CReportRows::AddRow(report, rows.ReviewRow(inputs_.faults[size_t(i)]));
        // Progress runs from 10 to 85: three defects give 35, 60 and 85.
        ReportWaitStep(report, (i + 1) * 75 / count + 10, QStringLiteral("正在生成数据..."));
    }
    ReportWaitStep(report, 100, QStringLiteral("报表生成完成..."));
    if (finish)
        finish(report, 1, 1);
    return Outcome::Finished;
}
