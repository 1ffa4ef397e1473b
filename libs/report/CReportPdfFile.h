#pragma once
// Writes a filled report as a PDF file: A4 (the template's page) at the
// preview printer's 1200 dpi, since font metrics round differently at other
// resolutions and the saved pages must break where the previewed ones do; the
// report's title as document title, under a temporary name that is
// renamed only when the whole file is written. Used by exportPdf and by the
// preview's "保存为PDF" alike.

#include "CReportDocument.h"

namespace MLQ
{
class CReportPdfFile
{
public:
    static constexpr int Resolution = 1200;

    // False and `error` when the file cannot be written; nothing is left at
    // `path` then.
    static bool write(const CReportDocument& document, const QString& title, const QString& path, QString* error);
};
}
