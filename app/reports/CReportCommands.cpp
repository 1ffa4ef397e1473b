/*
 * Connects the main window's two report commands to the builders. Each command checks that a task
 * is open, runs the options dialog and keeps its values in settings_. It then gathers a
 * CReportInputs from the global object, the task pane and the image control, and lets the builder
 * preview each finished report. InstallLibrarySeams routes the report library's preview dialog and
 * its PDF save question through the program's modal helpers.
 */
#include "CReportCommands.h"

#include "CDialog_TrackOption.h"
#include "CFaultExportBatch.h"
#include "CGlobalObject.h"
#include "CImageReportBuilder.h"
#include "CMainFrame.h"
#include "CReviewReportBuilder.h"
#include "CTaskManageWnd.h"
#include "CommonDialogs.h"
#include "ILumetraDrawControlCore.h"
#include "ModalDialogSeam.h"
#include "ProgramDirectory.h"
#include "ShowPrompt.h"
#include "VCReportExport.h"

#include <QDialog>

namespace {

// The report number and count are ignored. Since finish is called synchronously, the next report
// is built only after this preview call returns.
void Preview(MLQ::VCReportExport& report, int, int) { report.printPreview(); }

} // namespace

CReportCommands::CReportCommands(CMainFrame& frame) : frame_(frame) {}

void CReportCommands::InstallLibrarySeams()
{
    MLQ::SetPreviewRunner([](QDialog& preview) { ExecModalDialog(preview); });
    MLQ::SetPdfPathChooser([](QWidget* parent, const QString& proposed) {
        return AskSaveFileName(parent, QString(), proposed, QStringLiteral("PDF 文件 (*.pdf)|*.pdf||"),
                               QStringLiteral("pdf"));
    });
}

bool CReportCommands::askOptions(int mode)
{
    CDialog_TrackOption options(frame_.Global(), mode, &frame_);
    if (ExecModalDialog(options) != QDialog::Accepted)
        return false;
    // Settings change only on OK and stay as the values for the inputs that follow.
    settings_ = {options.MaxFaults(), options.Inspector(), options.Reviewer()};
    return true;
}

CReportInputs CReportCommands::inputs() const
{
    CGlobalObject& global = frame_.Global();
    CReportInputs in;
    // Without a current task, the inputs keep a default-constructed task record.
    if (const CReportInputs::Task* task = global.GetCurrentTask())
        in.task = *task;
    if (CTaskManageWnd* pane = frame_.TaskPane())
        pane->GetListedFaults(in.faults);
    // The callables capture the global object by reference, so the inputs are usable only while it
    // lives.
    in.findTrackDefine = [&global](int trackId) { return global.FindTrackDefine(trackId); };
    in.readStandards = CReportInputs::StandardsOf(global.GetDBInterface());
    in.bigFileFor = [&global](int channelId) {
        return CFaultExportBatch::BigFileFor(*global.GetOpenReaders(), channelId);
    };
    ILumetraDrawControlCore* control = frame_.ImageControl();
    // The control pointer is checked at each call; without an image control every channel gets the
    // ratio 1.0.
    in.trackScale = [control](int trackId) { return control ? control->GetTrackScale(trackId) : 1.0; };
    in.programDirectory = ProgramDirectory();
    in.inspector = settings_.Inspector;
    in.reviewer = settings_.Reviewer;
    in.maxPerReport = settings_.MaxFaultsPerReport;
    return in;
}

void CReportCommands::RunImageReport()
{
    if (!frame_.Global().IsTaskOpen() || !askOptions(CDialog_TrackOption::ImageTextMode))
        return;
    CImageReportBuilder builder(inputs());
    const std::vector<ReportPart> parts = builder.Parts();
    // An empty split means no valid listed defect, and the user is told before any template is
    // loaded.
    if (parts.empty()) {
        ShowPrompt(&frame_, QStringLiteral("至少有一个有效缺陷才能生成图文报告,请重新设置过滤条件!"));
        return;
    }
    // The announced count comes from the same split that Run will build.
    ShowPrompt(&frame_, QStringLiteral("本次将总共生成%1份报告").arg(parts.size()));
    builder.Run(Preview);
}

void CReportCommands::RunReviewReport()
{
    if (!frame_.Global().IsTaskOpen() || !askOptions(CDialog_TrackOption::ReviewMode))
        return;
    CReviewReportBuilder builder(inputs());
    // Template failures stay silent here; only the no-defects outcome gets a message.
    if (builder.Run(Preview) == CReviewReportBuilder::Outcome::NoValidFaults)
        ShowPrompt(&frame_, QStringLiteral("至少有一个有效缺陷才能生成复核报告,请重新设置过滤条件!"));
}
