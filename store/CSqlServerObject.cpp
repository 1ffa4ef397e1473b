/*
 * Keeps one SQLite connection and the last error text for every store operation. ConnectDB stores
 * the connection string and calls Connect, which opens the file and, when the file is writable,
 * upgrades the schema. The record-set openers call Connect again on each use, so a closed
 * connection is reopened. Execute, RunStatement and RunInOneTransaction use only a connection that
 * is already open and throw or answer 0 without one. The insert and update patterns combine a
 * quiet open with a CRowWriter and turn any CDatabaseError into "SQL FAILED:%s".
 */
#include "CSqlServerObject.h"

#include "CBaseSchemaUpgrade.h"
#include "CConnectionDescriptor.h"
#include "CDBErrorReporter.h"
#include "CWriteTransaction.h"
#include "SqlStatement.h"
#include "StoreTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

// Starts with the success text, so GetLastErrorText before any call reports no failure.
CSqlServerObject::CSqlServerObject() : lastErrorText_(StoreTexts::Success) {}

CSqlServerObject::~CSqlServerObject() { DisconnectDB(); }

int CSqlServerObject::ConnectDB(const QString& connectionString)
{
    // Stored before the empty check, so the openers' later reconnects use whatever string was
    // passed last.
    connectionString_ = connectionString;
    if (connectionString.isEmpty()) {
        lastErrorText_ = StoreTexts::ConnectionStringEmpty;
        return 0;
    }
    return Connect();
}

int CSqlServerObject::Connect()
{
    lastErrorText_ = StoreTexts::Success;
    // An open connection answers 1 at once, so the schema upgrade runs only when a connection is
    // opened.
    if (connection_.IsOpen())
        return 1;
    connection_.Close();
    QString path;
    QString error;
    // Either the parse or the open fills `error`, and that text goes into ConnectFailed.
    if (!CConnectionDescriptor::ParseSQLiteFile(connectionString_, &path, &error)
        || !connection_.OpenExisting(path, &error)) {
        lastErrorText_ = StoreTexts::ConnectFailed.arg(error);
        return 0;
    }
    // An older database would hand a deleted row's key to the next new row;
    // working on it would re-bind templates and stored tasks silently. A file
    // we may not write takes no new rows either, so it is read as it is.
    if (QFileInfo(path).isWritable() && !CBaseSchemaUpgrade::Run(connection_.Database(), &error)) {
        // Closed again so the next Connect repeats both the open and the upgrade, instead of
        // finding an open connection that was never upgraded.
        connection_.Close();
        lastErrorText_ = StoreTexts::ConnectFailed.arg(error);
        return 0;
    }
    return 1;
}

int CSqlServerObject::DisconnectDB()
{
    connection_.Close();
    return 1;
}

QString CSqlServerObject::ReadDBConfigFile(const QString& directory, const QString& fileName)
{
    lastErrorText_ = StoreTexts::Success;
    QFile file(QDir(directory).filePath(fileName));
    if (!file.open(QIODevice::ReadOnly)) {
        lastErrorText_ = StoreTexts::ConfigFileUnreadable;
        return QString();
    }
    // An empty file gets its own text, separate from an unreadable one. Either way the result is
    // an empty string.
    if (file.size() <= 0) {
        lastErrorText_ = StoreTexts::ConfigFileEmpty;
        return QString();
    }
    QByteArray bytes = file.readAll();
    // The content is used as a C string: it ends at the first NUL byte.
    const qsizetype end = bytes.indexOf('\0');
    // Example: the bytes "ab", NUL, "cd" become "ab".
    if (end >= 0)
        bytes.truncate(end);
    return QString::fromUtf8(bytes);
}

// Deletes the object itself. It must have been created with new and must not be used after this
// call.
void CSqlServerObject::Release() { delete this; }

QString CSqlServerObject::GetLastErrorText() { return lastErrorText_; }

int CSqlServerObject::RunStatement(const QString& sql, const QVariantList& values)
{
    try {
        const int affected = Execute(sql, values);
        // Qt answers -1 when the count is unknown; that case becomes 0, the same as a failure.
        return affected < 0 ? 0 : affected;
    } catch (const CDatabaseError&) {
        return 0;
    }
}

bool CSqlServerObject::RunInOneTransaction(const std::function<void()>& work)
{
    try {
        CWriteTransaction transaction(OpenDatabase());
        // If `work` throws, Commit is skipped and the transaction is rolled back when it goes out
        // of scope.
        work();
        transaction.Commit();
        return true;
    } catch (const CDatabaseError&) {
        return false;
    }
}

int CSqlServerObject::Execute(const QString& sql, const QVariantList& values)
{
    QSqlQuery query(OpenDatabase());
    if (!SqlStatement::Execute(query, sql, values))
        throw CDatabaseError(query.lastError().text());
    return query.numRowsAffected();
}

const QSqlDatabase& CSqlServerObject::OpenDatabase() const
{
    if (!connection_.IsOpen())
        throw CDatabaseError(QStringLiteral("no open connection to the base database"));
    return connection_.Database();
}

std::optional<CRecordSet> CSqlServerObject::OpenReporting(const QString& sql, const QVariantList& values)
{
    return OpenRecordSet(sql, values, true);
}

std::optional<CRecordSet> CSqlServerObject::OpenQuiet(const QString& sql, const QVariantList& values)
{
    return OpenRecordSet(sql, values, false);
}

std::optional<CRecordSet> CSqlServerObject::OpenRecordSet(const QString& sql, const QVariantList& values, bool report)
{
    // Reset first, so the text after this call describes only this call.
    lastErrorText_ = StoreTexts::Success;
    // Connect has already written its own text.
    if (!Connect())
        return std::nullopt;
    CRecordSet set = CRecordSet::Open(connection_.Database(), sql, values);
    if (!set.IsOpen()) {
        lastErrorText_ = StoreTexts::ExecuteFailed.arg(set.OpenError());
        if (report)
            CDBErrorReporter::Report(lastErrorText_);
    }
    // An unopened set is still returned. Its first access throws, so the caller fails inside its
    // own try block.
    return set;
}

bool CSqlServerObject::ProbeTable(const QString& emptySelection)
{
    std::optional<CRecordSet> set = OpenQuiet(emptySelection);
    if (!set)
        return false;
    // The result is not used. The call is there only so that an unopened set throws now.
    set->IsEmpty();  // a set the opener could not open fails here
    set->Close();
    return true;
}

int CSqlServerObject::InsertRow(const QString& emptySelection, const CRowWriter& writer, int* newKey)
{
    try {
        if (!ProbeTable(emptySelection))
            return 0;
        // Written on the connection directly: ProbeTable has just confirmed it is open.
        const qint64 key = writer.Insert(connection_.Database());
        // The 64-bit key from the database is narrowed to int.
        if (newKey)
            *newKey = int(key);
        return 1;
    } catch (const CDatabaseError& error) {
        lastErrorText_ = StoreTexts::SqlFailed.arg(error.Description());
        return 0;
    }
}

int CSqlServerObject::UpdateRow(const QString& rowSelection, const QString& keyColumn, int key, const CRowWriter& writer)
{
    // Opened outside the try block. A failed connection answers 0 with Connect's text, not with
    // SqlFailed.
    std::optional<CRecordSet> set = OpenQuiet(rowSelection, {key});
    if (!set)
        return 0;
    try {
        // IsEmpty throws for a set that failed to open, which ends in the catch block below.
        if (set->IsEmpty()) {
            set->Close();
            lastErrorText_ = StoreTexts::NoSuchRecord;
            return 0;
        }
        set->Close();
        writer.Update(connection_.Database(), keyColumn, key);
        return 1;
    } catch (const CDatabaseError& error) {
        lastErrorText_ = StoreTexts::SqlFailed.arg(error.Description());
        return 0;
    }
}
