/*
 * Holds a report's template, field values and table rows, and resolves {Name} placeholders into
 * final text. Rows are accepted only for tables the template declares. A lookup of a missing
 * field, table, row or column yields an empty string or list.
 */
#include "CReportDocument.h"

#include <QRegularExpression>

namespace MLQ
{
CReportDocument::CReportDocument(CReportTemplate reportTemplate) : template_(std::move(reportTemplate)) {}

void CReportDocument::setField(const QString& name, const QString& value) { fields_[name] = value; }

QString CReportDocument::field(const QString& name) const
{
    const auto found = fields_.find(name);
    return found == fields_.end() ? QString() : found->second;
}

bool CReportDocument::addRow(const QString& table, const QStringList& texts)
{
    if (!template_.table(table))
        return false;
    rows_[table].push_back(texts);
    return true;
}

const std::vector<QStringList>& CReportDocument::rows(const QString& table) const
{
    // The static empty list lets rows() return a reference even for a table with no rows yet.
    static const std::vector<QStringList> none;
    const auto found = rows_.find(table);
    return found == rows_.end() ? none : found->second;
}

QString CReportDocument::cell(const QString& table, int row, int column) const
{
    const auto& list = rows(table);
    if (row < 0 || row >= int(list.size()))
        return {};
    return list[size_t(row)].value(column);
}

QString CReportDocument::expand(const QString& text, int page, int pages) const
{
    // Only letters, digits and underscores between braces match; something like "{a b}" is copied
    // as it stands.
    static const QRegularExpression placeholder(QStringLiteral("\\{([A-Za-z0-9_]+)\\}"));
    QString result;
    qsizetype done = 0;
    for (auto it = placeholder.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        // The text between the previous match and this one is copied first; "Page {Page}/{Pages}"
        // on page 2 of 5 gives "Page 2/5".
        result += text.mid(done, match.capturedStart() - done);
        const QString name = match.captured(1);
        if (name == QLatin1String("Page"))
            result += QString::number(page);
        else if (name == QLatin1String("Pages"))
            result += QString::number(pages);
        else
            result += field(name);
        done = match.capturedEnd();
    }
    return result + text.mid(done);
}
}
