/*
 * Builds the shared ground for the report tests: the constructor copies the report templates into
 * a temporary program directory, and each path then resolves either there or in a separate work
 * folder. The field, row and picture helpers feed a VCReportExport, and pdfPages reads its output
 * back. Fields and rows always go in as UTF-8 bytes tagged CODE_MULTIBYTE.
 */
#include "ReportFixture.h"

#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfSelection>

ReportFixture::ReportFixture() { program_.copyReportTemplates(); }

QByteArray ReportFixture::templatePath(const QString& fileName) const
{
    // Templates sit under the program directory's report folder, and the path goes back as UTF-8
    // bytes because loadReport takes a char path.
    return program_.filePath(QStringLiteral("report/") + fileName).toUtf8();
}

QString ReportFixture::workPath(const QString& name) const { return work_.filePath(name); }

void ReportFixture::setFields(MLQ::VCReportExport& report, const QString& lineName)
{
    const std::pair<const char*, QString> fields[] = {
        {"LineName", lineName},
        {"Mileage", QStringLiteral("K120+0～K135+500")},
        {"Inspector", QStringLiteral("张伟")},
        {"Review", QStringLiteral("李娜")},
        {"StartRunDate", QStringLiteral("2026-11-03 09:41:07")},
        {"PrintfNowDate", QStringLiteral("2026-12-13 ")},
        {"LineName2", QStringLiteral("京沪线 济南西 K120+0～K135+500")},
    };
    for (const auto& [name, value] : fields)
        report.setFieldValue(name, value.toUtf8().constData(), MLQ::CODE_MULTIBYTE);
}

bool ReportFixture::addRow(MLQ::VCReportExport& report, const QStringList& texts, const char* table)
{
    // The UTF-8 arrays are all built first and kept alive in their own vector, so the pointers
    // collected in row stay valid until addRecordRow has read them.
    std::vector<QByteArray> bytes;
    for (const QString& text : texts)
        bytes.push_back(text.toUtf8());
    std::vector<const char*> row;
    for (const QByteArray& text : bytes)
        row.push_back(text.constData());
    return report.addRecordRow(table, row, MLQ::CODE_MULTIBYTE);
}

QString ReportFixture::writeJpeg(const QString& name, int width, int height) const
{
    QImage image(width, height, QImage::Format_Grayscale8);
    // Grey rises by 16 for each 8-pixel step right or down. For example, x = 20 and y = 9 give (2
    // + 1) * 16 = 48, and the uchar cast wraps larger sums back toward black.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.scanLine(y)[x] = uchar((x / 8 + y / 8) * 16);
    const QString path = workPath(name);
    EXPECT_TRUE(image.save(path, "JPG", 90));
    return path;
}

QStringList ReportFixture::pdfPages(const QString& path)
{
    QPdfDocument pdf;
    // A file that fails to load yields an empty list, so callers see it as zero pages rather than
    // as an error.
    if (pdf.load(path) != QPdfDocument::Error::None)
        return {};
    QStringList pages;
    for (int page = 0; page < pdf.pageCount(); ++page)
        pages << pdf.getAllText(page).text();
    return pages;
}
