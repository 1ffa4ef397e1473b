/*
 * Computes once, at construction, where every header row, table row and block stands on which
 * page, in device pixels. The constructor measures both bands, opens the first page, and then
 * places the template's tables in order: grid tables row by row and block tables in equal slots.
 * y_ is the running cursor that every placer advances and newPage() resets. Each page records
 * whether it shows the header band, and cells_ holds one column geometry per table for the painter
 * to reuse.
 */
#include "CReportLayout.h"

#include "CReportBand.h"
#include "CReportFont.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <algorithm>

namespace MLQ
{
namespace
{
// Room between the bands and the tables.
constexpr double BandGapMm = 3;
} // namespace

CReportLayout::CReportLayout(const CReportDocument& document, QPaintDevice& device)
    : document_(document), device_(device), width_(device.width()), height_(device.height())
{
    const auto& reportTemplate = document.reportTemplate();
    // Page numbers change a band's width by a digit or two, never its height.
    headerHeight_ = CReportBand(document, reportTemplate.header, device, width_, 1, 1).height();
    footerHeight_ = CReportBand(document, reportTemplate.footer, device, width_, 1, 1).height();
    newPage();
    for (int t = 0; t < int(reportTemplate.tables.size()); ++t) {
        const auto& table = reportTemplate.tables[size_t(t)];
        cells_.push_back(makeCells(table));
        // The band gap already parts the first table from the header.
        if (t > 0)
            y_ += mm(table.spaceBeforeMm);
        if (table.layout == CReportTemplate::TableLayout::Grid)
            placeGrid(t);
        else
            placeBlocks(t);
    }
}

// Geometry here is in device pixels: at 300 dpi, 3 mm is 3 * 300 / 25.4 ≈ 35.4 pixels.
double CReportLayout::mm(double millimetres) const { return millimetres * device_.logicalDpiY() / 25.4; }

QFont CReportLayout::tableFont(int table) const
{
    const auto& reportTemplate = document_.reportTemplate();
    const double size = reportTemplate.tables[size_t(table)].pointSize;
    return CReportFont::make(reportTemplate.fontFamily, size > 0 ? size : reportTemplate.pointSize);
}

double CReportLayout::bodyTop(bool header) const { return header ? headerHeight_ + mm(BandGapMm) : 0; }

double CReportLayout::bodyBottom() const
{
    // Without a footer the body runs to the bottom edge; otherwise the footer and a 3 mm gap are
    // kept free.
    return footerHeight_ > 0 ? height_ - footerHeight_ - mm(BandGapMm) : height_;
}

void CReportLayout::newPage()
{
    const auto& header = document_.reportTemplate().header;
    // The header shows on the first page whenever it is present, and on later pages only when the
    // template asks for it on every page.
    const bool withHeader = header.present() && (pages_.empty() || header.everyPage);
    pages_.push_back({withHeader, {}});
    y_ = bodyTop(withHeader);
}

std::vector<CReportLayout::Cell> CReportLayout::makeCells(const CReportTemplate::Table& table) const
{
    std::vector<Cell> cells;
    const bool numbered = table.layout == CReportTemplate::TableLayout::Grid && !table.numberTitle.isEmpty();
    if (numbered)
        cells.push_back({Cell::Kind::Number, -1, table.numberTitle, CReportTemplate::Align::Center, 0,
                         table.numberWidth});
    for (int c = 0; c < int(table.columns.size()); ++c) {
        const auto& column = table.columns[size_t(c)];
        cells.push_back({column.kind == CReportTemplate::ColumnKind::Picture ? Cell::Kind::Picture : Cell::Kind::Text,
                         c, column.title, column.align, 0, column.width});
    }
    double total = 0;
    for (const Cell& cell : cells)
        total += cell.width;
    double x = 0;
    // Template widths are relative weights: weights 1, 2, 1 on a 2000-pixel page give 500, 1000
    // and 500 pixels at x = 0, 500 and 1500.
    for (Cell& cell : cells) {
        cell.width = cell.width / total * width_;
        cell.x = x;
        x += cell.width;
    }
    return cells;
}

double CReportLayout::textHeight(int table, const QString& text, double width) const
{
    const QFontMetricsF metrics(tableFont(table), &device_);
    // Padding comes off both sides; the inner width stays at least 1, so a very narrow cell still
    // measures.
    const double inner = std::max(1.0, width - 2 * padding());
    // A very tall rectangle lets word wrapping alone decide the height; an empty text still counts
    // one line through metrics.height().
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, inner, 1e6), Qt::TextWordWrap, text);
    return std::max(bounds.height(), metrics.height()) + 2 * padding();
}

double CReportLayout::headerRowHeight(int table) const
{
    double height = 0;
    for (const Cell& cell : cells_[size_t(table)])
        height = std::max(height, textHeight(table, cell.title, cell.width));
    return height;
}

double CReportLayout::rowHeight(int table, int row) const
{
    const auto& tableTemplate = document_.reportTemplate().tables[size_t(table)];
    double height = 0;
    for (const Cell& cell : cells_[size_t(table)]) {
        // A picture cell reserves the template's fixed picture height, so no picture is loaded to
        // measure a row.
        if (cell.kind == Cell::Kind::Picture)
            height = std::max(height, mm(tableTemplate.pictureHeightMm));
        else if (cell.kind == Cell::Kind::Text)
            height = std::max(height, textHeight(table, document_.cell(tableTemplate.name, row, cell.column), cell.width));
        else
            height = std::max(height, textHeight(table, QString::number(row + 1), cell.width));
    }
    return height;
}

void CReportLayout::placeGrid(int table)
{
    const auto& tableTemplate = document_.reportTemplate().tables[size_t(table)];
    const double headerRow = headerRowHeight(table);
    const auto placeHeaderRow = [&] {
        pages_.back().placements.push_back({table, -1, QRectF(0, y_, width_, headerRow)});
        y_ += headerRow;
    };
    // A table starts on a new page when not even its header row and one line
    // fit where it would begin.
    if (y_ + 2 * headerRow > bodyBottom() && !pages_.back().placements.empty())
        newPage();
    placeHeaderRow();
    const int rows = int(document_.rows(tableTemplate.name).size());
    for (int row = 0; row < rows; ++row) {
        double height = rowHeight(table, row);
        // This is the room a page offers after the table's header row, counting the header band as
        // it stands on later pages.
        const double emptyPageRoom = bodyBottom() - bodyTop(document_.reportTemplate().header.everyPage) - headerRow;
        // A row taller than a whole page is cut at the page, never an endless
        // run of new pages.
        height = std::min(height, std::max(emptyPageRoom, headerRow));
        // A row right after a header row is placed even if it overflows, since a new page would
        // start with that same header row again.
        if (y_ + height > bodyBottom() && pages_.back().placements.back().row != -1) {
            newPage();
            placeHeaderRow();
        }
        pages_.back().placements.push_back({table, row, QRectF(0, y_, width_, height)});
        y_ += height;
    }
}

double CReportLayout::blockTextHeight(int table, int row) const
{
    const auto& tableTemplate = document_.reportTemplate().tables[size_t(table)];
    double height = 0;
    for (const Cell& cell : cells_[size_t(table)])
        if (cell.kind == Cell::Kind::Text)
            height += textHeight(table, document_.cell(tableTemplate.name, row, cell.column), width_);
    return height;
}

void CReportLayout::placeBlocks(int table)
{
    const auto& tableTemplate = document_.reportTemplate().tables[size_t(table)];
    // The template's count per page is held between 1 and 20.
    const int perPage = std::clamp(tableTemplate.perPage, 1, 20);
    // Blocks are sized for the page with the least room, so that every page
    // holds `per-page` of them and the pictures come out alike.
    const double leastRoom = bodyBottom() - bodyTop(document_.reportTemplate().header.present());
    // Bands that fill the page leave no room: blocks then run over the footer
    // rather than vanish.
    const double blockHeight = std::max(leastRoom / perPage, mm(20));
    const int rows = int(document_.rows(tableTemplate.name).size());
    int onPage = 0;
    for (int row = 0; row < rows; ++row) {
        // The 0.5-pixel slack keeps rounding from pushing the last block of a full page onto a new
        // one.
        if (onPage == perPage || y_ + blockHeight > bodyBottom() + 0.5) {
            newPage();
            onPage = 0;
        }
        pages_.back().placements.push_back({table, row, QRectF(0, y_, width_, blockHeight)});
        y_ += blockHeight;
        ++onPage;
    }
}
}
