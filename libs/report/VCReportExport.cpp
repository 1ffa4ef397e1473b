/*
 * Fills one report and puts it out. Data keeps the template as a CReportDocument, with the loaded
 * flag, the template's path, the recorded wait steps, the live wait dialog and the last error
 * text. Fields and rows go into the document. printPreview and exportPdf both read it: the preview
 * paints it through CReportPainter on each paint request, and it saves PDFs through the same
 * writePdf that exportPdf uses. The preview runner, the path chooser and the last PDF folder are
 * process-wide statics shared by every instance.
 */
#include "VCReportExport.h"

#include "CReportDocument.h"
#include "CReportPainter.h"
#include "CReportPdfFile.h"
#include "CReportPreviewDialog.h"
#include "CReportWaitDialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrinter>

namespace MLQ
{
namespace
{
PreviewRunner& Runner()
{
    // Function-local static: the first call builds this default, and SetPreviewRunner swaps it for
    // all later previews of every instance.
    static PreviewRunner runner = [](QDialog& preview) { preview.exec(); };
    return runner;
}
PdfPathChooser& Chooser()
{
    // A cancelled save-file dialog answers an empty path, which saves nothing.
    static PdfPathChooser chooser = [](QWidget* parent, const QString& proposed) {
        return QFileDialog::getSaveFileName(parent, QStringLiteral("保存为PDF"), proposed,
                                            QStringLiteral("PDF (*.pdf)"));
    };
    return chooser;
}
// The folder of the last PDF saved from a preview, proposed for the next one.
QString& LastPdfFolder()
{
    static QString folder;
    return folder;
}

// CHARACTER_CODE 0 is the system's multibyte code page, UTF-8 here. A null
// pointer is taken as an empty text rather than a crash.
QString Decode(const char* text, CHARACTER_CODE)
{
    return text ? QString::fromUtf8(text) : QString();
}
} // namespace

struct VCReportExport::Data
{
    bool loaded = false;
    QString templatePath;
    CReportDocument document;
    std::vector<std::pair<int, QString>> steps;
    std::unique_ptr<CReportWaitDialog> waitDialog;
    QString error;

    QString title() const
    {
        // Falls back to the template file's base name when the expanded title is empty; for
        // example /r/daily.report.xml gives daily.report.
        const QString title = document.expand(document.reportTemplate().title, 1, 1);
        return title.isEmpty() ? QFileInfo(templatePath).completeBaseName() : title;
    }
    QString proposedPdfPath() const
    {
        // Until a PDF has been saved from a preview, this proposes the home folder; for example a
        // template daily.xml gives ~/daily.pdf.
        const QString folder = LastPdfFolder().isEmpty() ? QDir::homePath() : LastPdfFolder();
        return QDir(folder).filePath(QFileInfo(templatePath).completeBaseName() + QStringLiteral(".pdf"));
    }
    bool writePdf(const QString& path)
    {
        if (!loaded) {
            error = QStringLiteral("no report template is loaded");
            return false;
        }
        return CReportPdfFile::write(document, title(), path, &error);
    }
};

VCReportExport::VCReportExport() : d(std::make_unique<Data>()) {}
VCReportExport::~VCReportExport() = default;

bool VCReportExport::loadReport(const char* path, CHARACTER_CODE code)
{
    const QString file = Decode(path, code);
    auto loaded = CReportTemplate::load(file, &d->error);
    // A failed load leaves nothing loaded, not the previous template.
    const auto fields = d->document.fields();
    d->document = loaded ? CReportDocument(std::move(*loaded)) : CReportDocument();
    for (const auto& [name, value] : fields)
        d->document.setField(name, value);
    d->loaded = bool(loaded);
    d->templatePath = loaded ? file : QString();
    return d->loaded;
}

void VCReportExport::setFieldValue(const char* name, const char* value, CHARACTER_CODE code)
{
    d->document.setField(Decode(name, code), Decode(value, code));
}

bool VCReportExport::addRecordRow(const char* table, const std::vector<const char*>& row, CHARACTER_CODE code)
{
    const QString name = Decode(table, code);
    if (!d->loaded) {
        d->error = QStringLiteral("no report template is loaded");
        return false;
    }
    QStringList texts;
    for (const char* text : row)
        texts << Decode(text, code);
    if (!d->document.addRow(name, texts)) {
        d->error = QStringLiteral("the template has no table \"%1\"").arg(name);
        return false;
    }
    return true;
}

void VCReportExport::showWaitDialog(int percent, const char* text, CHARACTER_CODE code)
{
    const QString message = Decode(text, code);
    // The step is recorded first, so waitSteps lists it even without a widget application or when
    // this call closes the dialog.
    d->steps.emplace_back(percent, message);
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    // Any percent of 100 or more destroys the dialog; the next step below 100 makes a new one,
    // centred again.
    if (percent >= 100) {
        d->waitDialog.reset();
        return;
    }
    if (!d->waitDialog)
        d->waitDialog = std::make_unique<CReportWaitDialog>();
    d->waitDialog->showStep(percent, message);
}

void VCReportExport::printPreview()
{
    if (!d->loaded) {
        d->error = QStringLiteral("no report template is loaded");
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(d->document.reportTemplate().pageLayout());
    printer.setDocName(d->title());
    // Answers an empty text on success and the error text otherwise; only a successful save moves
    // the folder proposed next time.
    const auto savePdf = [this](const QString& path) {
        if (!d->writePdf(path))
            return d->error;
        LastPdfFolder() = QFileInfo(path).absolutePath();
        return QString();
    };
    CReportPreviewDialog preview(&printer, d->proposedPdfPath(), savePdf, Chooser());
    // The document is painted anew for each paint request the preview sends, e.g. after a
    // page-setup change.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                     [this](QPrinter* device) { CReportPainter(d->document, *device).paint(); });
    Runner()(preview);
}

bool VCReportExport::exportPdf(const char* path, CHARACTER_CODE code) { return d->writePdf(Decode(path, code)); }

QString VCReportExport::lastError() const { return d->error; }

QString VCReportExport::fieldValue(const QString& name) const { return d->document.field(name); }

std::vector<QStringList> VCReportExport::recordRows(const QString& table) const { return d->document.rows(table); }

std::vector<std::pair<int, QString>> VCReportExport::waitSteps() const { return d->steps; }

// Each setter answers the function it replaced, so a caller can put it back afterwards.
PreviewRunner SetPreviewRunner(PreviewRunner runner) { return std::exchange(Runner(), std::move(runner)); }
PdfPathChooser SetPdfPathChooser(PdfPathChooser chooser) { return std::exchange(Chooser(), std::move(chooser)); }
}
