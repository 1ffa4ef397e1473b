/*
 * Forward-only reader over one query's result. Open executes the statement and moves to the first
 * row at once, so the set is already on a row, or past the end, when the caller gets it. Every
 * accessor first checks that the set is open and, for values, that a row is current, and throws
 * CDatabaseError otherwise. The typed getters pass the raw value and the column's name to
 * ColumnConversions.
 */
#include "CRecordSet.h"

#include "CDatabaseError.h"
#include "ColumnConversions.h"
#include "SqlStatement.h"

#include <QSqlError>

CRecordSet CRecordSet::Open(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    CRecordSet set(db);
    set.query_.setForwardOnly(true);
    // A failed statement answers a set that is not open; its error text is kept and shown by the
    // first access.
    if (!SqlStatement::Execute(set.query_, sql, values)) {
        set.openError_ = set.query_.lastError().text();
        return set;
    }
    set.open_ = true;
    set.columns_ = set.query_.record();
    for (int column = 0; column < set.columns_.count(); ++column)
        set.columnNames_.append(set.columns_.fieldName(column));
    // Reading the first row here is what makes IsEmpty and IsEOF meaningful right after Open.
    set.empty_ = !set.query_.next();
    return set;
}

bool CRecordSet::IsEmpty() const
{
    RequireOpen();
    return empty_;
}

bool CRecordSet::IsEOF() const
{
    RequireOpen();
    // Once MoveNext passes the last row, the query is no longer on a valid row, which reads as end
    // of file.
    return !query_.isValid();
}

void CRecordSet::MoveNext()
{
    RequireRow();
    // next() answering false without an error is the normal end; false with an error throws.
    if (!query_.next() && query_.lastError().isValid())
        throw CDatabaseError(query_.lastError().text());
}

QVariant CRecordSet::Value(const QString& column) const
{
    RequireRow();
    return Value(ColumnIndex(column));
}

QVariant CRecordSet::Value(int index) const
{
    RequireRow();
    // Bounds are checked against the column names taken at Open.
    if (index < 0 || index >= columnNames_.size())
        throw CDatabaseError(QStringLiteral("no column %1 in the record set").arg(index));
    return query_.value(index);
}

int CRecordSet::Int(const QString& column) const { return ColumnConversions::ToInt(Value(column), column); }

double CRecordSet::Double(const QString& column) const { return ColumnConversions::ToDouble(Value(column), column); }

QString CRecordSet::Text(const QString& column) const { return ColumnConversions::ToText(Value(column)); }

QString CRecordSet::TrimmedText(const QString& column) const { return ColumnConversions::TrimRight(Text(column)); }

int CRecordSet::RawInteger(const QString& column) const { return ColumnConversions::RawInteger(Value(column), column); }

QString CRecordSet::RawText(const QString& column) const { return ColumnConversions::RawText(Value(column), column); }

bool CRecordSet::IsNullOrEmpty(const QString& column) const { return ColumnConversions::IsNullOrEmpty(Value(column)); }

int CRecordSet::ColumnIndex(const QString& column) const
{
    RequireOpen();
    const int index = columns_.indexOf(column);
    if (index < 0)
        throw CDatabaseError(QStringLiteral("no column %1 in the record set").arg(column));
    return index;
}

// The value is taken first: it checks the position the name is then read at.
int CRecordSet::Int(int index) const
{
    const QVariant value = Value(index);
    return ColumnConversions::ToInt(value, columnNames_.at(index));
}

QString CRecordSet::Text(int index) const { return ColumnConversions::ToText(Value(index)); }

int CRecordSet::RawInteger(int index) const
{
    const QVariant value = Value(index);
    return ColumnConversions::RawInteger(value, columnNames_.at(index));
}

QString CRecordSet::RawText(int index) const
{
    const QVariant value = Value(index);
    return ColumnConversions::RawText(value, columnNames_.at(index));
}

void CRecordSet::Close()
{
    // After Close every accessor throws through RequireOpen.
    query_.finish();
    open_ = false;
}

void CRecordSet::RequireOpen() const
{
    if (!open_) {
        const QString reason = openError_.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(openError_);
        throw CDatabaseError(QStringLiteral("the record set is not open%1").arg(reason));
    }
}

void CRecordSet::RequireRow() const
{
    RequireOpen();
    if (!query_.isValid())
        throw CDatabaseError(QStringLiteral("the record set has no current row"));
}
