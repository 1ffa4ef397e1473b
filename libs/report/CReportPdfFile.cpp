/*
 * Writes the report through a QPdfWriter into a QSaveFile, so the target path receives the file
 * only once every step has succeeded. A failed open, paint or commit fills `error` with the path
 * and returns false.
 */
#include "CReportPdfFile.h"

#include "CReportPainter.h"

#include <QPdfWriter>
#include <QSaveFile>

namespace MLQ
{
bool CReportPdfFile::write(const CReportDocument& document, const QString& title, const QString& path, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    bool painted = false;
    {
        // The writer lives only inside this scope, so it is gone before the file is cancelled or
        // committed.
        QPdfWriter writer(&file);
        writer.setResolution(Resolution);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Lumetra"));
        writer.setPageLayout(document.reportTemplate().pageLayout());
        painted = CReportPainter(document, writer).paint();
    }
    if (!painted) {
        file.cancelWriting();
        *error = QStringLiteral("%1: the report could not be drawn").arg(path);
        return false;
    }
    if (!file.commit()) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}
}
