#pragma once
// Where everything of a filled report stands on the pages of one device:
// bands, header rows and rows, in device pixels inside the page margins. Rows
// are measured, never drawn here; CReportPainter draws what this places.
// Cost: every row measured once with font metrics, no picture decoded.
// Needs a QGuiApplication; nothing fails (a row taller than a page is cut).

#include "CReportDocument.h"

#include <QFont>
#include <QRectF>
#include <vector>

class QPaintDevice;

namespace MLQ
{
class CReportLayout
{
public:
    // One column as drawn: the row number column is not in the template's.
    struct Cell
    {
        enum class Kind { Number, Text, Picture } kind = Kind::Text;
        int column = -1; // the template's column index (-1: row number)
        QString title;
        CReportTemplate::Align align = CReportTemplate::Align::Left;
        double x = 0;
        double width = 0;
    };
    struct Placement
    {
        int table = 0;
        int row = -1; // -1: the table's header row
        QRectF rect;
    };
    struct Page
    {
        bool header = false;
        std::vector<Placement> placements;
    };

    CReportLayout(const CReportDocument& document, QPaintDevice& device);

    const std::vector<Page>& pages() const { return pages_; }
    const std::vector<Cell>& cells(int table) const { return cells_[size_t(table)]; }
    QFont tableFont(int table) const;
    double width() const { return width_; }
    double footerTop() const { return height_ - footerHeight_; }
    double padding() const { return mm(1.2); }
    double mm(double millimetres) const;
    // Height of the text lines under a block's pictures.
    double blockTextHeight(int table, int row) const;
    double textHeight(int table, const QString& text, double width) const;

private:
    void placeGrid(int table);
    void placeBlocks(int table);
    double rowHeight(int table, int row) const;
    double headerRowHeight(int table) const;
    double bodyTop(bool header) const;
    double bodyBottom() const;
    void newPage();
    std::vector<Cell> makeCells(const CReportTemplate::Table& table) const;

    const CReportDocument& document_;
    QPaintDevice& device_;
    double width_ = 0;
    double height_ = 0;
    double headerHeight_ = 0;
    double footerHeight_ = 0;
    std::vector<std::vector<Cell>> cells_;
    std::vector<Page> pages_;
    double y_ = 0;
};
}
