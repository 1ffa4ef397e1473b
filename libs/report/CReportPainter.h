#pragma once
// Paints a filled report onto a paged device (the preview's printer or a PDF
// writer) page by page: the header band where the template puts it, the
// table rows as CReportLayout placed them, the footer band on every page.
// The device's page layout must already be the template's.
// User-interface thread (fonts, text documents). Cost: each picture decoded
// when its row is painted, none kept; failures are paint()'s answer.

#include "CReportLayout.h"

class QPagedPaintDevice;
class QPainter;

namespace MLQ
{
class CReportPainter
{
public:
    CReportPainter(const CReportDocument& document, QPagedPaintDevice& device);

    // False when the device cannot be painted on (e.g. its file cannot be
    // opened).
    bool paint();
    int pageCount() const { return int(layout_.pages().size()); }

private:
    void paintPage(QPainter& painter, int page);
    void paintHeaderRow(QPainter& painter, int table, const QRectF& rect);
    void paintGridRow(QPainter& painter, int table, int row, const QRectF& rect);
    void paintBlock(QPainter& painter, int table, int row, const QRectF& rect);
    void paintCellText(QPainter& painter, const CReportLayout::Cell& cell, const QRectF& rect, const QString& text);
    void paintGridLines(QPainter& painter, int table, const QRectF& rect);
    void paintPicture(QPainter& painter, const QString& path, const QRectF& box);

    const CReportDocument& document_;
    QPagedPaintDevice& device_;
    CReportLayout layout_;
    // Decoded picture size per device pixel of its box (1: the device's own
    // resolution; lower where the pages are only recorded for the screen).
    double pictureDensity_ = 1;
};
}
