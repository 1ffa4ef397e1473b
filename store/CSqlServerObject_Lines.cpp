// Lines and their sections: tables Line and Section_PR.

#include "CDatabaseError.h"
#include "CSqlServerObject.h"
#include "ColumnConversions.h"
#include "StoreTexts.h"

namespace
{
// Uses the raw readers by column name, so every name is looked up again for every row. Column
// names such as "LinetoKM" must match the table exactly as they stand.
ILumetraDBInterface::_LINE_INFO_STRUCT_ ReadLine(const CRecordSet& set)
{
    ILumetraDBInterface::_LINE_INFO_STRUCT_ line;
    line.LineID = set.RawInteger(QStringLiteral("LineID"));
    line.LineName = set.RawText(QStringLiteral("LineName"));
    line.LineCode = set.RawText(QStringLiteral("LineCode"));
    line.LineFromKM = set.RawInteger(QStringLiteral("LineFromKM"));
    line.LineFromM = set.RawInteger(QStringLiteral("LineFromM"));
    line.LinetoKM = set.RawInteger(QStringLiteral("LinetoKM"));
    line.LineToM = set.RawInteger(QStringLiteral("LineToM"));
    return line;
}

// SectionLineID links each section to its line; GetSections filters on it.
ILumetraDBInterface::_SECTION_INFO_STRUCT_ ReadSection(const CRecordSet& set)
{
    ILumetraDBInterface::_SECTION_INFO_STRUCT_ section;
    section.SectionID = set.RawInteger(QStringLiteral("SectionID"));
    section.SectionLineID = set.RawInteger(QStringLiteral("SectionLineID"));
    section.SectionName = set.RawText(QStringLiteral("SectionName"));
    section.SectionCode = set.RawText(QStringLiteral("SectionCode"));
    section.SectionFromKM = set.RawInteger(QStringLiteral("SectionFromKM"));
    section.SectionFromM = set.RawInteger(QStringLiteral("SectionFromM"));
    section.SectionToKM = set.RawInteger(QStringLiteral("SectionToKM"));
    section.SectionToM = set.RawInteger(QStringLiteral("SectionToM"));
    return section;
}

// LineID is left out. An insert lets the database choose the key, and UpdateRow finds the row
// through its keyColumn and key arguments.
CRowWriter LineColumns(const ILumetraDBInterface::_LINE_INFO_STRUCT_& line)
{
    CRowWriter row(QStringLiteral("Line"));
    row.Set(QStringLiteral("LineName"), line.LineName)
        .Set(QStringLiteral("LineCode"), line.LineCode)
        .Set(QStringLiteral("LineFromKM"), line.LineFromKM)
        .Set(QStringLiteral("LineFromM"), line.LineFromM)
        .Set(QStringLiteral("LinetoKM"), line.LinetoKM)
        .Set(QStringLiteral("LineToM"), line.LineToM);
    return row;
}

// SectionLineID is written, so an update can move a section to another line. SectionID is left out
// for the same reason LineID is left out of LineColumns.
CRowWriter SectionColumns(const ILumetraDBInterface::_SECTION_INFO_STRUCT_& section)
{
    CRowWriter row(QStringLiteral("Section_PR"));
    row.Set(QStringLiteral("SectionLineID"), section.SectionLineID)
        .Set(QStringLiteral("SectionName"), section.SectionName)
        .Set(QStringLiteral("SectionCode"), section.SectionCode)
        .Set(QStringLiteral("SectionFromKM"), section.SectionFromKM)
        .Set(QStringLiteral("SectionFromM"), section.SectionFromM)
        .Set(QStringLiteral("SectionToKM"), section.SectionToKM)
        .Set(QStringLiteral("SectionToM"), section.SectionToM);
    return row;
}
}

int CSqlServerObject::GetLines(std::vector<_LINE_INFO_STRUCT_>& out)
{
    // RecordSqlFailed means an error while reading rows also sets "SQL FAILED:%s". Lines read
    // before the error stay in `out`.
    return ReadList(QStringLiteral("SELECT * FROM Line ORDER BY LineID"), out, ReadLine, OnRowError::RecordSqlFailed);
}

int CSqlServerObject::UpdateLine(const _LINE_INFO_STRUCT_& line)
{
    // Answers 0 with "数据库中没有对应的记录" when no Line row has this LineID.
    return UpdateRow(QStringLiteral("SELECT * FROM Line WHERE LineID = ?"), QStringLiteral("LineID"), line.LineID,
                     LineColumns(line));
}

// A line is added on the connection as it is, without reconnecting: the line
// editor only runs with the base database open.
int CSqlServerObject::AddLine(_LINE_INFO_STRUCT_& line)
{
    try {
        // OpenDatabase throws when there is no connection, and that is recorded as SqlFailed. The
        // new key, narrowed to int, is written back into the caller's struct.
        line.LineID = int(LineColumns(line).Insert(OpenDatabase()));
        return 1;
    } catch (const CDatabaseError& error) {
        lastErrorText_ = StoreTexts::SqlFailed.arg(error.Description());
        return 0;
    }
}

// Answers 1 only when sections went with the line: the line editor reads
// the result as "the line's sections were removed too". Both go in one
// transaction, so a line never leaves sections behind that no list shows.
int CSqlServerObject::DeleteLine(int lineId)
{
    int sectionsDeleted = 0;
    const bool committed = RunInOneTransaction([&] {
        // Sections are deleted only when a Line row was removed. Example: with no Line row for
        // this id, nothing is deleted and the answer is 0. A line that had no sections is deleted
        // and committed, but the answer is still 0.
        if (Execute(QStringLiteral("DELETE FROM Line WHERE LineID = ?"), {lineId}) > 0)
            sectionsDeleted = Execute(QStringLiteral("DELETE FROM Section_PR WHERE SectionLineID = ?"), {lineId});
    });
    return committed && sectionsDeleted > 0 ? 1 : 0;
}

int CSqlServerObject::GetSections(int lineId, std::vector<_SECTION_INFO_STRUCT_>& out)
{
    // Only the sections of this line, in SectionID order.
    return ReadList(QStringLiteral("SELECT * FROM Section_PR WHERE SectionLineID = ? ORDER BY SectionID"), out,
                    ReadSection, OnRowError::RecordSqlFailed, {lineId});
}

int CSqlServerObject::UpdateSection(const _SECTION_INFO_STRUCT_& section)
{
    return UpdateRow(QStringLiteral("SELECT * FROM Section_PR WHERE SectionID = ?"), QStringLiteral("SectionID"),
                     section.SectionID, SectionColumns(section));
}

int CSqlServerObject::AddSection(_SECTION_INFO_STRUCT_& section)
{
    // The selection on SectionID = -1 finds no row, so it only tests that the table can be
    // queried. The new key goes into section.SectionID.
    return InsertRow(QStringLiteral("SELECT * FROM Section_PR WHERE SectionID = -1"), SectionColumns(section),
                     &section.SectionID);
}

int CSqlServerObject::DeleteSection(int sectionId)
{
    // The connection is not reopened. A failure and a missing row both answer 0.
    return RunStatement(QStringLiteral("DELETE FROM Section_PR WHERE SectionID = ?"), {sectionId}) > 0 ? 1 : 0;
}

// Another section (any line) with the same name or the same code makes the
// pair used; names and codes compare ignoring letter case.
int CSqlServerObject::IsSectionNameUsed(int sectionId, const QString& name, const QString& code, int& used)
{
    // Set first, so every failure path leaves `used` at 0.
    used = 0;
    // The section's own SectionID is left out of the count. Example: section 5 "A" checked while
    // section 7 has code "X" and name "A" gives a count of 1, so `used` becomes 1.
    std::optional<CRecordSet> set = OpenReporting(
        QStringLiteral("SELECT COUNT(*) FROM Section_PR WHERE SectionID <> ? AND (SectionName = ? OR SectionCode = ?)"),
        {sectionId, name, code});
    if (!set)
        return 0;
    try {
        // A set with no row answers 1 and leaves the pair unused.
        if (set->IsEmpty())
            return 1;
        // Read by position because the COUNT(*) column has no alias; the name given is used only
        // in error texts.
        const int count = ColumnConversions::ToInt(set->Value(0), QStringLiteral("COUNT(*)"));
        set->Close();
        used = count >= 1 ? 1 : 0;
        return 1;
    } catch (const CDatabaseError& error) {
        lastErrorText_ = StoreTexts::SqlFailed.arg(error.Description());
        return 0;
    }
}
