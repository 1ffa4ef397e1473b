#pragma once
// One report: an XML template of ours (docs/FILE-FORMATS.md), named field
// values, rows of named tables, a wait dialog while it is filled, then a print
// preview (from which it can also be saved as PDF) or a PDF file directly.
//
// User-interface thread only. Texts are 8-bit: CHARACTER_CODE 0 means the
// system's multibyte code page, which is UTF-8 here. Filling costs nothing
// worth counting; laying out and painting are done by printPreview and
// exportPdf and cost some 15 ms a page of three pictures (bench_report).
// Failures are answers (false) with lastError(), never exceptions or messages.

#include "ReportApi.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QDialog;
class QWidget;

namespace MLQ
{
enum CHARACTER_CODE { CODE_MULTIBYTE = 0 };

class REPORT_API VCReportExport
{
public:
    VCReportExport();
    ~VCReportExport();
    VCReportExport(const VCReportExport&) = delete;
    VCReportExport& operator=(const VCReportExport&) = delete;

    // Reads and checks the template; false (and nothing loaded) when the file
    // is missing, unreadable or not a report template.
    bool loadReport(const char* path, CHARACTER_CODE code);
    // A field the template does not name is kept and ignored when drawn.
    void setFieldValue(const char* name, const char* value, CHARACTER_CODE code);
    // Appends one row (texts in column order; the caller keeps the texts).
    // False when no template is loaded or it has no such table.
    bool addRecordRow(const char* table, const std::vector<const char*>& row, CHARACTER_CODE code);
    // Shows the wait dialog, or moves it to `percent` (0..100) with `text`;
    // 100 closes it. Without a widget application only records the step.
    void showWaitDialog(int percent, const char* text, CHARACTER_CODE code);
    // Shows the filled report in a print preview (printing and "save as PDF"
    // from there) and returns when the user closes it. Runs through the
    // preview runner below.
    void printPreview();

    // Ours beyond the design: writes the filled report as a PDF file (under a
    // temporary name, renamed when complete). False when nothing is loaded or
    // the file cannot be written.
    bool exportPdf(const char* path, CHARACTER_CODE code);
    QString lastError() const;

    // What has been set, as the report draws it.
    QString fieldValue(const QString& name) const;
    std::vector<QStringList> recordRows(const QString& table) const;
    // Every showWaitDialog call in order: percent and text.
    std::vector<std::pair<int, QString>> waitSteps() const;

private:
    struct Data;
    std::unique_ptr<Data> d;
};

// How the preview dialog is run; the default calls exec(). The program routes
// it through its modal-dialog seam so that tests can answer it. Answers the
// previous runner.
using PreviewRunner = std::function<void(QDialog& preview)>;
REPORT_API PreviewRunner SetPreviewRunner(PreviewRunner runner);

// How the preview's "save as PDF" asks for the file name; the default is a
// save-file dialog. An empty answer saves nothing. Answers the previous one.
using PdfPathChooser = std::function<QString(QWidget* parent, const QString& proposedPath)>;
REPORT_API PdfPathChooser SetPdfPathChooser(PdfPathChooser chooser);
}
