#pragma once
// A report template of ours as plain data, and its reader. The format is
// described in docs/FILE-FORMATS.md ("Report templates"); everything the
// reader accepts here can be drawn, so rendering never meets a bad template.
// load() reads at most 1 MiB in one pass, on any thread; a refused file is
// an error text with its line, never an exception out of here.

#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <optional>
#include <vector>

namespace MLQ
{
class CReportTemplate
{
public:
    enum class Align { Left, Center, Right };
    static Qt::Alignment qtAlignment(Align align);

    // One line of a band: text with {Field} placeholders.
    struct Text
    {
        QString content;
        Align align = Align::Left;
        double pointSize = 0; // 0: the report's font size
        bool bold = false;
        double spaceBeforeMm = 0;
    };
    struct Field
    {
        QString name;
        QString label;
    };
    // Labelled field values set out in a grid of `columns` cells a line.
    struct Fields
    {
        std::vector<Field> fields;
        int columns = 2;
        bool underline = false; // signature lines: the value stands on a rule
        double pointSize = 0;
        double spaceBeforeMm = 0;
    };
    // A band is a column of texts and field grids, drawn in document order.
    struct BandItem
    {
        std::optional<Text> text;
        std::optional<Fields> fields;
    };
    struct Band
    {
        std::vector<BandItem> items;
        bool everyPage = false; // header only: first page or every page
        bool present() const { return !items.empty(); }
    };

    enum class ColumnKind { Text, Picture };
    struct Column
    {
        ColumnKind kind = ColumnKind::Text;
        QString title;
        double width = 1; // relative to the other columns of the table
        Align align = Align::Left;
    };
    enum class TableLayout { Grid, Blocks };
    struct Table
    {
        QString name;
        TableLayout layout = TableLayout::Grid;
        std::vector<Column> columns;
        double pointSize = 0;
        // Grid: an automatic row number column in front, when it has a title.
        QString numberTitle;
        double numberWidth = 0.5;
        double pictureHeightMm = 30; // grid: height of a row with a picture
        int perPage = 2;             // blocks: rows a page
        double spaceBeforeMm = 3;
        int line = 0; // where it stands in the file, for messages
    };

    QString title; // document title (PDF metadata); the file's base name when empty
    QPageSize::PageSizeId pageSize = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double marginLeftMm = 20, marginTopMm = 15, marginRightMm = 20, marginBottomMm = 15;
    QString fontFamily = QStringLiteral("微软雅黑");
    double pointSize = 10;
    Band header;
    Band footer;
    std::vector<Table> tables;

    // Reads a template file; nothing and `error` (with the line) when the file
    // is missing, not XML or not a valid template.
    static std::optional<CReportTemplate> load(const QString& path, QString* error);
    static std::optional<CReportTemplate> parse(const QByteArray& xml, QString* error);

    const Table* table(const QString& name) const;
    QPageLayout pageLayout() const;
};
}
