#pragma once
// A header or footer band laid out as a text document for one page: the
// texts and field grids of the template with their placeholders resolved.
// The same object measures the band for the layout and paints it.
// Needs a QGuiApplication (fonts); one thread at a time. Cost: one text
// layout per band; nothing fails.

#include "CReportDocument.h"

#include <QTextDocument>
#include <QTextFormat>
#include <memory>

class QPainter;
class QPaintDevice;

namespace MLQ
{
class CReportBand
{
public:
    // `width` in device pixels.
    CReportBand(const CReportDocument& document, const CReportTemplate::Band& band, QPaintDevice& device, double width,
                int page, int pages);

    double height() const;
    void paint(QPainter& painter, const QPointF& topLeft) const;

private:
    void addText(const CReportTemplate::Text& text, int page, int pages);
    void addFields(const CReportTemplate::Fields& fields);
    QTextCharFormat charFormat(double pointSize, bool bold) const;
    double mm(double millimetres) const;

    const CReportDocument& document_;
    std::unique_ptr<QTextDocument> text_;
    bool empty_ = true;
};
}
