#pragma once
// A filled report: its template, the field values and the rows of its tables,
// as the caller set them. Placeholders are resolved here so that layout and
// painting see final texts.
// Plain data: any thread, no failures; expand() is one pass over its text.

#include "CReportTemplate.h"

#include <QStringList>
#include <map>
#include <vector>

namespace MLQ
{
class CReportDocument
{
public:
    CReportDocument() = default;
    explicit CReportDocument(CReportTemplate reportTemplate);

    const CReportTemplate& reportTemplate() const { return template_; }

    void setField(const QString& name, const QString& value);
    QString field(const QString& name) const;
    const std::map<QString, QString>& fields() const { return fields_; }
    // False when the template has no such table.
    bool addRow(const QString& table, const QStringList& texts);
    const std::vector<QStringList>& rows(const QString& table) const;
    // The text of one cell; empty past the end of a short row.
    QString cell(const QString& table, int row, int column) const;

    // `text` with every {Name} replaced by the field's value ({Page} and
    // {Pages} by the page number and count); unknown names become empty.
    QString expand(const QString& text, int page, int pages) const;

private:
    CReportTemplate template_;
    std::map<QString, QString> fields_;
    std::map<QString, std::vector<QStringList>> rows_;
};
}
