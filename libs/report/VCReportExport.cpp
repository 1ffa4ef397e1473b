// Placeholder until the template renderer lands: keeps what is set and draws
// it as plain lines.
#include "VCReportExport.h"

#include <QFile>
#include <QFileDialog>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <map>

namespace MLQ
{
namespace
{
PreviewRunner& Runner()
{
    static PreviewRunner runner = [](QDialog& preview) { preview.exec(); };
    return runner;
}
PdfPathChooser& Chooser()
{
    static PdfPathChooser chooser = [](QWidget* parent, const QString& proposed) {
        return QFileDialog::getSaveFileName(parent, QString(), proposed, QStringLiteral("PDF (*.pdf)"));
    };
    return chooser;
}
} // namespace

struct VCReportExport::Data
{
    bool loaded = false;
    QStringList tables;
    std::map<QString, QString> fields;
    std::map<QString, std::vector<QStringList>> rows;
    std::vector<std::pair<int, QString>> steps;
    QString error;

    void paint(QPagedPaintDevice& device) const
    {
        QPainter painter(&device);
        int y = 200;
        const auto line = [&](const QString& text) {
            if (y > device.height() - 200) {
                device.newPage();
                y = 200;
            }
            painter.drawText(200, y, text);
            y += 250;
        };
        for (const auto& [name, value] : fields)
            line(name + QStringLiteral(": ") + value);
        for (const auto& [table, list] : rows)
            for (const QStringList& row : list)
                line(row.join(QStringLiteral(" | ")));
    }
};

VCReportExport::VCReportExport() : d(std::make_unique<Data>()) {}
VCReportExport::~VCReportExport() = default;

bool VCReportExport::loadReport(const char* path, CHARACTER_CODE)
{
    QFile file(QString::fromUtf8(path));
    if (!file.open(QIODevice::ReadOnly)) {
        d->error = file.errorString();
        return false;
    }
    QXmlStreamReader xml(&file);
    QStringList tables;
    bool isReport = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("report"))
            isReport = true;
        if (xml.name() == QLatin1String("table"))
            tables << xml.attributes().value(QLatin1String("name")).toString();
    }
    if (xml.hasError() || !isReport) {
        d->error = QStringLiteral("not a report template");
        return false;
    }
    d->loaded = true;
    d->tables = tables;
    return true;
}

void VCReportExport::setFieldValue(const char* name, const char* value, CHARACTER_CODE)
{
    d->fields[QString::fromUtf8(name)] = QString::fromUtf8(value);
}

bool VCReportExport::addRecordRow(const char* table, const std::vector<const char*>& row, CHARACTER_CODE)
{
    const QString name = QString::fromUtf8(table);
    if (!d->loaded || !d->tables.contains(name))
        return false;
    QStringList texts;
    for (const char* text : row)
        texts << QString::fromUtf8(text);
    d->rows[name].push_back(texts);
    return true;
}

void VCReportExport::showWaitDialog(int percent, const char* text, CHARACTER_CODE)
{
    d->steps.emplace_back(percent, QString::fromUtf8(text));
}

void VCReportExport::printPreview()
{
    if (!d->loaded)
        return;
    QPrinter printer;
    QPrintPreviewDialog preview(&printer);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, [this](QPrinter* device) { d->paint(*device); });
    Runner()(preview);
}

bool VCReportExport::exportPdf(const char* path, CHARACTER_CODE)
{
    if (!d->loaded) {
        d->error = QStringLiteral("no template loaded");
        return false;
    }
    QSaveFile file(QString::fromUtf8(path));
    if (!file.open(QIODevice::WriteOnly)) {
        d->error = file.errorString();
        return false;
    }
    {
        QPdfWriter writer(&file);
        d->paint(writer);
    }
    if (!file.commit()) {
        d->error = file.errorString();
        return false;
    }
    return true;
}

QString VCReportExport::lastError() const { return d->error; }

QString VCReportExport::fieldValue(const QString& name) const
{
    const auto found = d->fields.find(name);
    return found == d->fields.end() ? QString() : found->second;
}

std::vector<QStringList> VCReportExport::recordRows(const QString& table) const
{
    const auto found = d->rows.find(table);
    return found == d->rows.end() ? std::vector<QStringList>() : found->second;
}

std::vector<std::pair<int, QString>> VCReportExport::waitSteps() const { return d->steps; }

PreviewRunner SetPreviewRunner(PreviewRunner runner) { return std::exchange(Runner(), std::move(runner)); }
PdfPathChooser SetPdfPathChooser(PdfPathChooser chooser) { return std::exchange(Chooser(), std::move(chooser)); }
}
