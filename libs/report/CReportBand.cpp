/*
 * Builds one header or footer band as a QTextDocument laid out on the target device. The
 * constructor walks the band's items in order, appending each text as a paragraph and each field
 * set as a label/value table; height() then reports the laid-out height and paint() draws it at a
 * given point. The empty_ flag links the add methods to the accessors: the first item reuses the
 * document's initial block instead of inserting one, and a band with no items measures 0 and
 * paints nothing.
 */
#include "CReportBand.h"

#include "CReportFont.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextCursor>
#include <QTextTable>

namespace MLQ
{
CReportBand::CReportBand(const CReportDocument& document, const CReportTemplate::Band& band, QPaintDevice& device,
                         double width, int page, int pages)
    : document_(document), text_(std::make_unique<QTextDocument>())
{
    // Laid out against the device itself, so points and millimetres come out
    // at its resolution (the preview's printer or the PDF writer alike).
    text_->documentLayout()->setPaintDevice(&device);
    // With no document margin, height() is exactly the height of the content and paint() puts the
    // first line at topLeft.
    text_->setDocumentMargin(0);
    // A fixed text width makes alignments and the field table's percentage widths resolve against
    // the band's width.
    text_->setTextWidth(width);
    for (const auto& item : band.items) {
        if (item.text)
            addText(*item.text, page, pages);
        else if (item.fields)
            addFields(*item.fields);
    }
}

// An empty QTextDocument still holds one block with a line height, so empty_ rather than the
// layout decides the 0.
double CReportBand::height() const { return empty_ ? 0 : text_->size().height(); }

void CReportBand::paint(QPainter& painter, const QPointF& topLeft) const
{
    if (empty_)
        return;
    painter.save();
    painter.translate(topLeft);
    QAbstractTextDocumentLayout::PaintContext context;
    // The text colour is set explicitly so the drawing does not follow the application's palette.
    context.palette.setColor(QPalette::Text, Qt::black);
    text_->documentLayout()->draw(&painter, context);
    painter.restore();
}

// Lengths in text formats (margins, padding, borders) are in pixels of 96 dpi;
// the document layout scales them to its device.
double CReportBand::mm(double millimetres) const { return millimetres * 96 / 25.4; }

QTextCharFormat CReportBand::charFormat(double pointSize, bool bold) const
{
    const auto& reportTemplate = document_.reportTemplate();
    QTextCharFormat format;
    format.setFont(CReportFont::make(reportTemplate.fontFamily, pointSize > 0 ? pointSize : reportTemplate.pointSize,
                                     bold));
    format.setForeground(Qt::black);
    return format;
}

void CReportBand::addText(const CReportTemplate::Text& text, int page, int pages)
{
    QTextCursor cursor(text_.get());
    cursor.movePosition(QTextCursor::End);
    QTextBlockFormat block;
    block.setAlignment(CReportTemplate::qtAlignment(text.align));
    block.setTopMargin(mm(text.spaceBeforeMm));
    // A new document already has one empty block; the first text takes it over, so no blank line
    // comes before it.
    if (empty_)
        cursor.setBlockFormat(block);
    else
        cursor.insertBlock(block);
    cursor.insertText(document_.expand(text.content, page, pages), charFormat(text.pointSize, text.bold));
    empty_ = false;
}

void CReportBand::addFields(const CReportTemplate::Fields& fields)
{
    QTextCursor cursor(text_.get());
    cursor.movePosition(QTextCursor::End);
    if (!empty_) {
        QTextBlockFormat block;
        block.setTopMargin(mm(fields.spaceBeforeMm));
        cursor.insertBlock(block);
    }
    // Example: 5 fields in 3 columns give lines = (5 + 2) / 3 = 2 rows, and the second row has one
    // empty pair.
    const int columns = std::min(fields.columns, int(fields.fields.size()));
    const int lines = (int(fields.fields.size()) + columns - 1) / columns;
    QTextTableFormat table;
    table.setBorder(0);
    table.setBorderCollapse(true);
    table.setCellSpacing(0);
    table.setCellPadding(mm(0.8));
    table.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    table.setTopMargin(mm(fields.spaceBeforeMm));
    // A label takes a third of its pair, so values line up column by column.
    QList<QTextLength> widths;
    // With 2 columns, each label gets 100 / 2 / 3 ≈ 16.7% and each value 33.3%, which adds up to
    // 100% over the four cells.
    for (int c = 0; c < columns; ++c)
        widths << QTextLength(QTextLength::PercentageLength, 100.0 / columns / 3)
               << QTextLength(QTextLength::PercentageLength, 200.0 / columns / 3);
    table.setColumnWidthConstraints(widths);
    QTextTable* grid = cursor.insertTable(lines, columns * 2, table);
    const QTextCharFormat format = charFormat(fields.pointSize, false);
    for (int i = 0; i < int(fields.fields.size()); ++i) {
        const auto& field = fields.fields[size_t(i)];
        // Field i goes to row i / columns and pair i % columns; with 3 columns, field 4 lands in
        // row 1, cells 2 and 3.
        QTextTableCell label = grid->cellAt(i / columns, (i % columns) * 2);
        QTextBlockFormat right;
        right.setAlignment(Qt::AlignRight);
        label.firstCursorPosition().setBlockFormat(right);
        label.firstCursorPosition().insertText(field.label, format);
        QTextTableCell value = grid->cellAt(i / columns, (i % columns) * 2 + 1);
        if (fields.underline) {
            QTextTableCellFormat ruled = value.format().toTableCellFormat();
            ruled.setBottomBorder(mm(0.25));
            ruled.setBottomBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            ruled.setBottomBorderBrush(Qt::black);
            value.setFormat(ruled);
        }
        value.firstCursorPosition().insertText(document_.field(field.name), format);
    }
    empty_ = false;
}
}
