/*
 * Reads report templates in one strict pass of a QXmlStreamReader. TemplateReader descends element
 * by element: each read method first applies its element's attributes through a map from name to
 * setter, then reads its children. Any unknown element, attribute or value, and any stray text,
 * throws TemplateError carrying the reader's current line. parse() catches that and returns
 * nullopt with the message. load() first checks that the file is regular, openable and at most 1
 * MiB, then puts the path in front of parse's error. The remaining members translate parsed values
 * into Qt's alignment and page layout types.
 */
#include "CReportTemplate.h"

#include <QFile>
#include <QFileInfo>
#include <QSizeF>
#include <QXmlStreamReader>
#include <functional>
#include <map>

namespace MLQ
{
namespace
{
// Thrown inside the reader only; load() turns it into its error text.
struct TemplateError
{
    // Already starts with the "line N:" prefix that fail() adds.
    QString message;
};

// Walks the XML once. Every element and attribute must be known, so a typo in
// a template is a load error with its line, not a silently different report.
class TemplateReader
{
public:
    explicit TemplateReader(const QByteArray& xml) : xml_(xml) {}

    // The document element must be <report>. After readReport stops at its end tag, the rest of
    // the input is drained so that an XML error after </report> still shows in hasError for
    // checkXml. Only then is the table count checked.
    CReportTemplate read()
    {
        if (!nextElement())
            fail(QStringLiteral("no <report> element"));
        if (xml_.name() != QLatin1String("report"))
            fail(QStringLiteral("the document element is <%1>, not <report>").arg(xml_.name()));
        readReport();
        while (!xml_.atEnd())
            xml_.readNext();
        checkXml();
        if (result_.tables.empty())
            fail(QStringLiteral("the template has no <table>"));
        return result_;
    }

private:
    using Attributes = std::map<QString, std::function<void(const QString&)>>;

    // Every refusal passes through here; [[noreturn]] lets helpers that return a value, such as
    // boolean(), end with a fail() call.
    [[noreturn]] void fail(const QString& message) const
    {
        throw TemplateError{QStringLiteral("line %1: %2").arg(xml_.lineNumber()).arg(message)};
    }
    void checkXml() const
    {
        if (xml_.hasError())
            fail(QStringLiteral("not well-formed XML: %1").arg(xml_.errorString()));
    }
    // The next child element of the current one; false at its end.
    bool nextElement()
    {
        // Comments, processing instructions and whitespace are skipped, and non-blank text is
        // refused. An EndElement is the current element's closing tag, so the caller's loop ends
        // and its parent's loop continues from there.
        while (!xml_.atEnd()) {
            const auto token = xml_.readNext();
            if (token == QXmlStreamReader::StartElement)
                return true;
            if (token == QXmlStreamReader::EndElement)
                return false;
            if (token == QXmlStreamReader::Characters && !xml_.isWhitespace())
                fail(QStringLiteral("unexpected text \"%1\"").arg(xml_.text().trimmed()));
        }
        // Input ran out: a premature end is an XML error and is reported here; otherwise the
        // answer is false.
        checkXml();
        return false;
    }
    [[noreturn]] void unknownElement(const QString& where) const
    {
        fail(QStringLiteral("unknown element <%1> in <%2>").arg(xml_.name(), where));
    }
    // Each attribute is looked up by name and handed to its setter at once, so setters run in the
    // order the attributes are written, and any setter may itself fail(). Attributes that are left
    // out keep the struct's defaults.
    void readAttributes(const Attributes& known)
    {
        for (const QXmlStreamAttribute& attribute : xml_.attributes()) {
            const auto found = known.find(attribute.name().toString());
            if (found == known.end())
                fail(QStringLiteral("unknown attribute %1 on <%2>").arg(attribute.name(), xml_.name()));
            found->second(attribute.value().toString());
        }
    }
    // Also consumes the element's end tag, leaving the reader where the caller's nextElement loop
    // expects it.
    void noChildren()
    {
        if (nextElement())
            fail(QStringLiteral("<%1> takes no child elements").arg(xml_.name()));
    }

    double number(const QString& text, const char* what, double min) const
    {
        bool ok = false;
        const double value = text.toDouble(&ok);
        // Written so that "nan" fails too; one arg() call, as the text may hold "%1".
        if (!ok || !(value >= min && value <= 10000))
            fail(QStringLiteral("%1 \"%2\" is not a number of at least %3")
                     .arg(QLatin1String(what), text, QString::number(min)));
        return value;
    }
    // number() admits 0 when min is 0; this refuses it, so widths and heights are strictly above
    // 0.
    double positive(const QString& text, const char* what) const
    {
        const double value = number(text, what, 0);
        if (value <= 0)
            fail(QStringLiteral("%1 must be above 0").arg(QLatin1String(what)));
        return value;
    }
    // Only the exact lowercase words are accepted; "True" or "1" is refused.
    bool boolean(const QString& text, const char* what) const
    {
        if (text == QLatin1String("true"))
            return true;
        if (text == QLatin1String("false"))
            return false;
        fail(QStringLiteral("%1 \"%2\" is neither true nor false").arg(QLatin1String(what), text));
    }
    CReportTemplate::Align align(const QString& text) const
    {
        if (text == QLatin1String("left"))
            return CReportTemplate::Align::Left;
        if (text == QLatin1String("center"))
            return CReportTemplate::Align::Center;
        if (text == QLatin1String("right"))
            return CReportTemplate::Align::Right;
        fail(QStringLiteral("align \"%1\" is not left, center or right").arg(text));
    }

    // Attributes are read before the children, because attributes() belongs to the start tag the
    // reader stands on. page, font, header and footer may each appear at most once, and tables any
    // number of times, in any order. An absent element keeps the defaults.
    void readReport()
    {
        readAttributes({{"title", [&](const QString& v) { result_.title = v; }}});
        bool hasPage = false, hasFont = false, hasHeader = false, hasFooter = false;
        const auto once = [&](bool& seen) {
            if (seen)
                fail(QStringLiteral("<%1> stands twice").arg(xml_.name()));
            seen = true;
        };
        while (nextElement()) {
            const auto name = xml_.name();
            if (name == QLatin1String("page")) {
                once(hasPage);
                readPage();
            } else if (name == QLatin1String("font")) {
                once(hasFont);
                readFont();
            } else if (name == QLatin1String("header")) {
                once(hasHeader);
                // Only the header accepts repeat. The footer's empty attribute map makes any
                // attribute on <footer> an error.
                readAttributes({{"repeat", [&](const QString& v) { result_.header.everyPage = repeat(v); }}});
                readBand(result_.header, "header");
            } else if (name == QLatin1String("footer")) {
                once(hasFooter);
                readAttributes({});
                readBand(result_.footer, "footer");
            } else if (name == QLatin1String("table")) {
                readTable();
            } else {
                unknownElement(QStringLiteral("report"));
            }
        }
    }
    // "first" gives false and "every" gives true, the value stored in Band::everyPage.
    bool repeat(const QString& v) const
    {
        if (v == QLatin1String("every"))
            return true;
        if (v != QLatin1String("first"))
            fail(QStringLiteral("repeat \"%1\" is not first or every").arg(v));
        return false;
    }

    void readPage()
    {
        auto& t = result_;
        readAttributes({
            {"size", [&](const QString& v) { t.pageSize = pageSize(v); }},
            {"orientation", [&](const QString& v) { t.orientation = orientation(v); }},
            {"margin",
             [&](const QString& v) {
                 // A shorthand for all four margins. Because setters run in attribute order,
                 // margin="10" margin-left="5" gives a left margin of 5, while margin-left="5"
                 // margin="10" gives 10.
                 t.marginLeftMm = t.marginTopMm = t.marginRightMm = t.marginBottomMm = number(v, "margin", 0);
             }},
            {"margin-left", [&](const QString& v) { t.marginLeftMm = number(v, "margin-left", 0); }},
            {"margin-top", [&](const QString& v) { t.marginTopMm = number(v, "margin-top", 0); }},
            {"margin-right", [&](const QString& v) { t.marginRightMm = number(v, "margin-right", 0); }},
            {"margin-bottom", [&](const QString& v) { t.marginBottomMm = number(v, "margin-bottom", 0); }},
        });
        // The check needs the final size, orientation and margins, so it runs after all
        // attributes. For example, A4 portrait is 210 mm wide, and left and right margins of 80
        // leave 50 mm, which is just accepted.
        const QSizeF paper = QPageSize(t.pageSize).size(QPageSize::Millimeter);
        const QSizeF page = t.orientation == QPageLayout::Portrait ? paper : paper.transposed();
        // Less than 50 mm of room cannot hold a band, a header row and a row.
        if (page.width() - t.marginLeftMm - t.marginRightMm < 50
            || page.height() - t.marginTopMm - t.marginBottomMm < 50)
            fail(QStringLiteral("the margins leave less than 50 mm of the page"));
        noChildren();
    }
    QPageSize::PageSizeId pageSize(const QString& v) const
    {
        // Only these four names are accepted, and case matters.
        static const std::map<QString, QPageSize::PageSizeId> sizes{
            {"A3", QPageSize::A3}, {"A4", QPageSize::A4}, {"A5", QPageSize::A5}, {"Letter", QPageSize::Letter}};
        const auto found = sizes.find(v);
        if (found == sizes.end())
            fail(QStringLiteral("page size \"%1\" is not A3, A4, A5 or Letter").arg(v));
        return found->second;
    }
    QPageLayout::Orientation orientation(const QString& v) const
    {
        if (v == QLatin1String("portrait"))
            return QPageLayout::Portrait;
        if (v == QLatin1String("landscape"))
            return QPageLayout::Landscape;
        fail(QStringLiteral("orientation \"%1\" is not portrait or landscape").arg(v));
    }

    void readFont()
    {
        readAttributes({
            {"family", [&](const QString& v) { result_.fontFamily = v; }},
            {"size", [&](const QString& v) { result_.pointSize = pointSize(v); }},
        });
        noChildren();
    }
    // Sizes run from 4 to 72 points: number() enforces the lower bound and this check the upper
    // one.
    double pointSize(const QString& v) const
    {
        const double size = number(v, "size", 4);
        if (size > 72)
            fail(QStringLiteral("size %1 is above 72 points").arg(v));
        return size;
    }

    // Items keep document order, and each item holds exactly one of text or fields.
    void readBand(CReportTemplate::Band& band, const char* where)
    {
        while (nextElement()) {
            if (xml_.name() == QLatin1String("text"))
                band.items.push_back({readText(), std::nullopt});
            else if (xml_.name() == QLatin1String("fields"))
                band.items.push_back({std::nullopt, readFields()});
            else
                unknownElement(QLatin1String(where));
        }
    }
    CReportTemplate::Text readText()
    {
        CReportTemplate::Text text;
        readAttributes({
            {"align", [&](const QString& v) { text.align = align(v); }},
            {"size", [&](const QString& v) { text.pointSize = pointSize(v); }},
            {"bold", [&](const QString& v) { text.bold = boolean(v, "bold"); }},
            {"space-before", [&](const QString& v) { text.spaceBeforeMm = number(v, "space-before", 0); }},
        });
        // Leaves the reader past the end tag. A child element inside <text> raises an XML error,
        // which checkXml turns into a TemplateError.
        text.content = xml_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        checkXml();
        return text;
    }
    CReportTemplate::Fields readFields()
    {
        CReportTemplate::Fields fields;
        // columns is truncated to int after number() has checked the range 1 to 10000, so "2.5"
        // gives 2.
        readAttributes({
            {"columns", [&](const QString& v) { fields.columns = int(number(v, "columns", 1)); }},
            {"underline", [&](const QString& v) { fields.underline = boolean(v, "underline"); }},
            {"size", [&](const QString& v) { fields.pointSize = pointSize(v); }},
            {"space-before", [&](const QString& v) { fields.spaceBeforeMm = number(v, "space-before", 0); }},
        });
        // Each <field> needs a name and no children, while its label may stay empty. Field names
        // are not checked for repeats.
        while (nextElement()) {
            if (xml_.name() != QLatin1String("field"))
                unknownElement(QStringLiteral("fields"));
            CReportTemplate::Field field;
            readAttributes({
                {"name", [&](const QString& v) { field.name = v; }},
                {"label", [&](const QString& v) { field.label = v; }},
            });
            if (field.name.isEmpty())
                fail(QStringLiteral("<field> without a name"));
            noChildren();
            fields.fields.push_back(field);
        }
        if (fields.fields.empty())
            fail(QStringLiteral("<fields> without a <field>"));
        return fields;
    }

    void readTable()
    {
        CReportTemplate::Table table;
        // The start tag's line is taken now, before reading the children moves the reader on.
        table.line = int(xml_.lineNumber());
        readAttributes({
            {"name", [&](const QString& v) { table.name = v; }},
            {"layout", [&](const QString& v) { table.layout = layout(v); }},
            {"size", [&](const QString& v) { table.pointSize = pointSize(v); }},
            {"number-title", [&](const QString& v) { table.numberTitle = v; }},
            {"number-width", [&](const QString& v) { table.numberWidth = positive(v, "number-width"); }},
            {"picture-height", [&](const QString& v) { table.pictureHeightMm = positive(v, "picture-height"); }},
            {"per-page", [&](const QString& v) { table.perPage = int(number(v, "per-page", 1)); }},
            {"space-before", [&](const QString& v) { table.spaceBeforeMm = number(v, "space-before", 0); }},
        });
        if (table.name.isEmpty())
            fail(QStringLiteral("<table> without a name"));
        // A repeated name is refused; table(name) returns the first match, so a second table with
        // that name could never be found.
        for (const auto& other : result_.tables)
            if (other.name == table.name)
                fail(QStringLiteral("a second table \"%1\"").arg(table.name));
        while (nextElement()) {
            if (xml_.name() != QLatin1String("column"))
                unknownElement(QStringLiteral("table"));
            table.columns.push_back(readColumn());
        }
        if (table.columns.empty())
            fail(QStringLiteral("table \"%1\" has no <column>").arg(table.name));
        result_.tables.push_back(table);
    }
    CReportTemplate::TableLayout layout(const QString& v) const
    {
        if (v == QLatin1String("grid"))
            return CReportTemplate::TableLayout::Grid;
        if (v == QLatin1String("blocks"))
            return CReportTemplate::TableLayout::Blocks;
        fail(QStringLiteral("layout \"%1\" is not grid or blocks").arg(v));
    }
    CReportTemplate::Column readColumn()
    {
        CReportTemplate::Column column;
        bool hasKind = false;
        readAttributes({
            {"kind",
             [&](const QString& v) {
                 hasKind = true;
                 column.kind = kind(v);
             }},
            {"title", [&](const QString& v) { column.title = v; }},
            {"width", [&](const QString& v) { column.width = positive(v, "width"); }},
            {"align", [&](const QString& v) { column.align = align(v); }},
        });
        // A column must state its kind even though the struct defaults to Text.
        if (!hasKind)
            fail(QStringLiteral("<column> without a kind"));
        noChildren();
        return column;
    }
    CReportTemplate::ColumnKind kind(const QString& v) const
    {
        if (v == QLatin1String("text"))
            return CReportTemplate::ColumnKind::Text;
        if (v == QLatin1String("picture"))
            return CReportTemplate::ColumnKind::Picture;
        fail(QStringLiteral("column kind \"%1\" is not text or picture").arg(v));
    }

    // This is the parser position that all read methods share: each begins on its element's start
    // tag and returns past its end tag.
    QXmlStreamReader xml_;
    // Starts from CReportTemplate's defaults; the read methods overwrite only what the file
    // states.
    CReportTemplate result_;
};
} // namespace

std::optional<CReportTemplate> CReportTemplate::load(const QString& path, QString* error)
{
    // Only a regular file: opening a pipe or a device would wait for a writer.
    if (!QFileInfo(path).isFile()) {
        *error = QStringLiteral("%1: no such template file").arg(path);
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    // Templates are small; a huge file is not one of ours.
    if (file.size() > 1024 * 1024) {
        *error = QStringLiteral("%1: larger than 1 MiB, not a report template").arg(path);
        return std::nullopt;
    }
    // The path is put in front of parse's message, so the error reads "path: line N: ...".
    auto result = parse(file.readAll(), error);
    if (!result)
        *error = QStringLiteral("%1: %2").arg(path, *error);
    return result;
}

std::optional<CReportTemplate> CReportTemplate::parse(const QByteArray& xml, QString* error)
{
    // Only TemplateError is caught; the reader and its partial result are discarded with it.
    try {
        return TemplateReader(xml).read();
    } catch (const TemplateError& failure) {
        *error = failure.message;
        return std::nullopt;
    }
}

const CReportTemplate::Table* CReportTemplate::table(const QString& name) const
{
    // Linear search; the returned pointer points into `tables` and stays valid only while that
    // vector is not changed. The answer is null when no table has the name.
    for (const Table& candidate : tables)
        if (candidate.name == name)
            return &candidate;
    return nullptr;
}

Qt::Alignment CReportTemplate::qtAlignment(Align align)
{
    // Gives only a horizontal flag, and Left is also the fallback.
    switch (align) {
    case Align::Center:
        return Qt::AlignHCenter;
    case Align::Right:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

QPageLayout CReportTemplate::pageLayout() const
{
    // Margins stay in millimetres as read, with the template's orientation, so the device's page
    // matches what readPage's 50 mm check measured.
    return QPageLayout(QPageSize(pageSize), orientation,
                       QMarginsF(marginLeftMm, marginTopMm, marginRightMm, marginBottomMm), QPageLayout::Millimeter);
}
}
