/*
 * Builds the image-and-text reports: Parts splits the defect list by the chosen maximum, and Run
 * builds each part in turn and counts those handed to finish. Each part loads the template anew
 * and fills the seven fields with its report number. It then adds one row per defect with a
 * freshly written frame picture and moves the wait dialog from 10 to 85 percent across the rows.
 * Pictures are named by the defect's index in the whole list, so parts of one run never share a
 * picture file.
 */
#include "CImageReportBuilder.h"

#include "BimfRecords.h"
#include "CReportFields.h"
#include "CReportRows.h"
#include "ReportWaitStep.h"
#include "DefectImage.h"
#include "RbimfFile.h"
#include "VCReportExport.h"

#include <QDir>
#include <QFile>

namespace {

// Every report picture is this many rows high, whatever the channel's frames.
constexpr double PictureRows = 500.0;

} // namespace

CImageReportBuilder::CImageReportBuilder(CReportInputs inputs) : inputs_(std::move(inputs)) {}

std::vector<ReportPart> CImageReportBuilder::Parts() const
{
    return SplitReports(int(inputs_.faults.size()), inputs_.maxPerReport);
}

QString CImageReportBuilder::TemplatePath() const
{
    return QDir(inputs_.programDirectory).filePath(QStringLiteral("report/InspectionReport.xml"));
}

QString CImageReportBuilder::PictureDirectory() const
{
    if (!inputs_.pictureDirectory.isEmpty())
        return inputs_.pictureDirectory;
    return QDir(inputs_.programDirectory).filePath(QStringLiteral("HTMLTemple/Track_Images"));
}

QString CImageReportBuilder::PicturePath(int index) const
{
    return QDir(PictureDirectory()).filePath(QStringLiteral("TRACK%1.jpg").arg(index));
}

int CImageReportBuilder::Run(const ReportFinish& finish)
{
    const std::vector<ReportPart> parts = Parts();
    int finished = 0;
    // A part whose template fails is skipped and the loop goes on with the next one; templateError
    // keeps the text of the last failure.
    for (size_t k = 0; k < parts.size(); ++k)
        if (buildPart(int(k) + 1, int(parts.size()), parts[k], finish))
            ++finished;
    return finished;
}

bool CImageReportBuilder::buildPart(int number, int count, const ReportPart& part, const ReportFinish& finish)
{
    MLQ::VCReportExport report;
    if (!report.loadReport(TemplatePath().toUtf8().constData(), MLQ::CODE_MULTIBYTE)) {
        templateError_ = report.lastError();
        return false;
    }
    ReportWaitStep(report, 0, QStringLiteral("正在解析第%1份报告的数据...").arg(number));
    // The rows are built per part, so the defect types are read again for every report.
    const CReportRows rows(inputs_);
    CReportFields::SetAll(report, CReportFields::For(inputs_.task, inputs_.inspector, inputs_.reviewer,
                                                     inputs_.today, number));
    ReportWaitStep(report, 10, QStringLiteral("第%1份报告基本信息解析完成...").arg(number));
    for (int i = part.begin; i < part.begin + part.count; ++i) {
        addFault(report, rows, i);
        // Progress runs from 10 to 85: with a part of 800, the 400th row gives 400*75/800+10 = 47.
        ReportWaitStep(report, (i - part.begin + 1) * 75 / part.count + 10,
             QStringLiteral("第%1份报告正在解析图片,生成数据...").arg(number));
    }
    ReportWaitStep(report, 100, QStringLiteral("第%1份报告生成完成...").arg(number));
    if (finish)
        finish(report, number, count);
    return true;
}

void CImageReportBuilder::addFault(MLQ::VCReportExport& report, const CReportRows& rows, int index)
{
    // The directory is made for every defect, even when its channel then turns out not to be open.
    QDir().mkpath(PictureDirectory());
    const QString path = PicturePath(index);
    const _FAULT_& fault = inputs_.faults[size_t(index)];
    RbimfFile* bigFile = inputs_.bigFileFor ? inputs_.bigFileFor(fault.FaultChannelID) : nullptr;
    // A defect whose channel has no open big file gets no row at all, so the report can list fewer
    // defects than its part counts.
    if (!bigFile)
        return;
    // A picture left by an earlier run must never be printed under this
    // defect: if the new one cannot be written, the report shows it missing.
    QFile::remove(path);
    writePicture(bigFile, fault, path);
    // The row is added whether or not writePicture produced the file.
    CReportRows::AddRow(report, {path, rows.ImageRowText(fault)});
}

void CImageReportBuilder::writePicture(RbimfFile* bigFile, _FAULT_ fault, const QString& path) const
{
    const UniversalTrackInfo_Ex* header = bigFile->GetUniversalTrackInfo();
    // A header without a frame height gives no scale: no picture, the row
    // still names the file and the report shows it missing.
    if (!header || header->VPixelNum <= 0)
        return;
    // Without a scale callback the picture keeps the ratio 1.0.
    const double ratio = inputs_.trackScale ? inputs_.trackScale(fault.TrackID) : 1.0;
    // The vertical factor brings every frame to 500 rows: VPixelNum 1000 gives 0.5, and 250 gives
    // 2.0.
    SaveDefectImage(bigFile, fault, path, PictureRows / header->VPixelNum, ratio, true);
}
