/*
 * Paints a filled report on a paged device. The constructor lays out all pages for that same
 * device. paint() opens a painter, then draws for each page the header band when the layout says
 * so, every placement (header row, grid row or block) and the footer band. Bands are rebuilt per
 * page so that {Page} and {Pages} show the right numbers. paint() returns false when the painter
 * cannot begin, a further page cannot be opened, or end() fails.
 */
#include "CReportPainter.h"

#include "CReportBand.h"
#include "CReportPicture.h"

#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainter>

namespace MLQ
{
namespace
{
// The print preview records its pages (as QPictures) and turns every picture
// into a 32-bit screen pixmap: 800 grey 512 x 500 pictures would take 800 MB.
// Its pages are only ever shown on the screen (printing from the preview
// paints again on the printer), so pictures are decoded at a screen's density.
constexpr double PreviewDpi = 96;
} // namespace

CReportPainter::CReportPainter(const CReportDocument& document, QPagedPaintDevice& device)
    : document_(document), device_(device), layout_(document, device)
{
}

bool CReportPainter::paint()
{
    QPainter painter;
    if (!painter.begin(&device_))
        return false;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Example: a 600 dpi device recorded as a picture gives a density of 96 / 600 = 0.16; below 96
    // dpi it stays 1 and never enlarges.
    if (painter.paintEngine()->type() == QPaintEngine::Picture)
        pictureDensity_ = std::min(1.0, PreviewDpi / device_.logicalDpiX());
    for (int page = 0; page < pageCount(); ++page) {
        // The device starts on its first page, so only the later pages need newPage().
        if (page > 0 && !device_.newPage())
            return false;
        paintPage(painter, page);
    }
    return painter.end();
}

void CReportPainter::paintPage(QPainter& painter, int page)
{
    const auto& reportTemplate = document_.reportTemplate();
    const auto& placed = layout_.pages()[size_t(page)];
    if (placed.header)
        CReportBand(document_, reportTemplate.header, device_, layout_.width(), page + 1, pageCount())
            .paint(painter, QPointF(0, 0));
    for (const auto& placement : placed.placements) {
        const auto& table = reportTemplate.tables[size_t(placement.table)];
        // Each placement sets its table's font again, so no placement inherits another table's
        // size or the header row's bold.
        painter.setFont(layout_.tableFont(placement.table));
        if (placement.row < 0)
            paintHeaderRow(painter, placement.table, placement.rect);
        else if (table.layout == CReportTemplate::TableLayout::Grid)
            paintGridRow(painter, placement.table, placement.row, placement.rect);
        else
            paintBlock(painter, placement.table, placement.row, placement.rect);
    }
    CReportBand(document_, reportTemplate.footer, device_, layout_.width(), page + 1, pageCount())
        .paint(painter, QPointF(0, layout_.footerTop()));
}

void CReportPainter::paintCellText(QPainter& painter, const CReportLayout::Cell& cell, const QRectF& rect,
                                   const QString& text)
{
    const double pad = layout_.padding();
    painter.setPen(Qt::black);
    painter.drawText(rect.adjusted(pad, pad, -pad, -pad), CReportTemplate::qtAlignment(cell.align) | Qt::AlignVCenter | Qt::TextWordWrap,
                     text);
}

void CReportPainter::paintGridLines(QPainter& painter, int table, const QRectF& rect)
{
    QPen pen(Qt::black);
    pen.setWidthF(layout_.mm(0.25));
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect);
    // The rectangle already draws the left edge, so only cells that start past x = 0 add a
    // divider.
    for (const auto& cell : layout_.cells(table))
        if (cell.x > 0)
            painter.drawLine(QPointF(cell.x, rect.top()), QPointF(cell.x, rect.bottom()));
}

void CReportPainter::paintHeaderRow(QPainter& painter, int table, const QRectF& rect)
{
    painter.fillRect(rect, QColor(0xe8, 0xe8, 0xe8));
    QFont bold = painter.font();
    bold.setBold(true);
    painter.setFont(bold);
    for (const auto& cell : layout_.cells(table)) {
        // Titles are always centred, whatever the column's alignment; a copy leaves the layout's
        // cell unchanged.
        CReportLayout::Cell centred = cell;
        centred.align = CReportTemplate::Align::Center;
        paintCellText(painter, centred, QRectF(cell.x, rect.top(), cell.width, rect.height()), cell.title);
    }
    paintGridLines(painter, table, rect);
    bold.setBold(false);
    painter.setFont(bold);
}

void CReportPainter::paintGridRow(QPainter& painter, int table, int row, const QRectF& rect)
{
    const QString& name = document_.reportTemplate().tables[size_t(table)].name;
    painter.save();
    // Clipping keeps text and pictures of a row cut at the page inside its rectangle; the grid
    // lines are drawn after restore, outside the clip.
    painter.setClipRect(rect);
    for (const auto& cell : layout_.cells(table)) {
        const QRectF box(cell.x, rect.top(), cell.width, rect.height());
        if (cell.kind == CReportLayout::Cell::Kind::Number) {
            paintCellText(painter, cell, box, QString::number(row + 1));
        } else if (cell.kind == CReportLayout::Cell::Kind::Text) {
            paintCellText(painter, cell, box, document_.cell(name, row, cell.column));
        } else {
            const double pad = layout_.padding();
            const QRectF inner = box.adjusted(pad, pad, -pad, -pad);
            paintPicture(painter, document_.cell(name, row, cell.column), inner);
        }
    }
    painter.restore();
    paintGridLines(painter, table, rect);
}

void CReportPainter::paintPicture(QPainter& painter, const QString& path, const QRectF& box)
{
    // The picture is requested at the box size times the density and then painted into the full
    // box, so preview pictures are scaled up from fewer pixels.
    CReportPicture(path, box.size() * pictureDensity_).paint(painter, box);
}

void CReportPainter::paintBlock(QPainter& painter, int table, int row, const QRectF& rect)
{
    const QString& name = document_.reportTemplate().tables[size_t(table)].name;
    const double pad = layout_.padding();
    const double textHeight = layout_.blockTextHeight(table, row);
    // The pictures get the block's height minus the text lines and three paddings: one above them,
    // one between pictures and text, and one below the text.
    const QRectF pictures(rect.left(), rect.top() + pad, rect.width(), rect.height() - textHeight - 3 * pad);
    // Picture columns share the block's width by their relative widths.
    double pictureWeight = 0;
    for (const auto& cell : layout_.cells(table))
        if (cell.kind == CReportLayout::Cell::Kind::Picture)
            pictureWeight += cell.width;
    double x = pictures.left();
    double y = pictures.bottom() + pad;
    for (const auto& cell : layout_.cells(table)) {
        const QString text = document_.cell(name, row, cell.column);
        if (cell.kind == CReportLayout::Cell::Kind::Picture) {
            // Example: picture weights of 300 and 100 pixels over a 2000-pixel block give boxes
            // 1500 and 500 pixels wide, side by side from the left.
            const QRectF box(x, pictures.top(), pictures.width() * cell.width / pictureWeight, pictures.height());
            const QRectF inner = box.adjusted(pad, 0, -pad, 0);
            paintPicture(painter, text, inner);
            x = box.right();
        } else {
            // Each line is measured at full width with the same call that blockTextHeight uses, so
            // the lines fill exactly the room kept under the pictures.
            const double height = layout_.textHeight(table, text, rect.width());
            CReportLayout::Cell centred = cell;
            centred.align = CReportTemplate::Align::Center;
            paintCellText(painter, centred, QRectF(rect.left(), y, rect.width(), height), text);
            y += height;
        }
    }
    QPen pen(Qt::gray);
    pen.setWidthF(layout_.mm(0.2));
    painter.setPen(pen);
    // A thin grey rule under each block sets it apart from the next one.
    painter.drawLine(QPointF(rect.left(), rect.bottom()), QPointF(rect.right(), rect.bottom()));
}
}
