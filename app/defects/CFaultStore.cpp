/*
 * Wraps the defect SQLite file behind one mutex: each public operation takes mutex_ and then calls
 * a Locked helper, which runs ConnectLocked to reuse or reopen connection_ for the calling thread.
 * PointAtLocked only records a path and drops the old connection; the open operations then connect
 * at once, other calls on their next use. Reads go through ReadFaultsLocked, which parses rows
 * into _FAULT_ and fills TrackID from the kept task. Writes run inside a CFaultWriteTransaction
 * and are committed only when every statement succeeded.
 */
#include "CFaultStore.h"

#include "CFaultWriteTransaction.h"
#include "FaultFileLocation.h"
#include "ShowPrompt.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <limits>

Q_LOGGING_CATEGORY(lcDefects, "lumetra.defects")

namespace
{
const QString MissingFaultFileText = QStringLiteral("当前打开任务目录下不存在缺陷数据文件！无法加载缺陷数据!");
const QString NotFaultFileText = QStringLiteral("当前打开的数据库导出文件，不是浏览版支持的缺陷导出文件!");

// The stored columns in the order the rows are read and inserted.
const QString FaultColumns = QStringLiteral(
    "FaultID, FaultChannelID, FaultStandardID, FaultImage, FaultKM, FaultM, "
    "FaultX, FaultY, FaultCx, FaultCy, FaultState");

// An empty path is refused before QFileInfo is asked, and a directory counts as missing.
bool IsFile(const QString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

// The store answers 0 without a text; the log keeps why.
bool Failed(const QSqlQuery& query)
{
    qCWarning(lcDefects).noquote() << "defect file statement failed:" << query.lastError().text() << "in"
                                   << query.lastQuery();
    return false;
}

bool Run(QSqlQuery& query, const QString& statement, const QVariantList& values = {})
{
    if (!query.prepare(statement))
        return Failed(query);
    for (const QVariant& value : values)
        query.addBindValue(value);
    // Failed always returns false, so this answers exec's result with a log line added on failure;
    // values bind by position, so the list must match the statement's placeholders one for one.
    return query.exec() || Failed(query);
}

// Every column is a 32-bit integer; anything else (null, text, a wider
// number) makes the row unreadable.
bool ToInt32(const QVariant& value, int32_t* out)
{
    if (value.isNull())
        return false;
    bool ok = false;
    // Going through qlonglong lets the range check refuse, for example, 4294967296 instead of
    // truncating it; a value that is no number leaves ok false.
    const qlonglong wide = value.toLongLong(&ok);
    if (!ok || wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max())
        return false;
    *out = static_cast<int32_t>(wide);
    return true;
}

bool ReadRow(const QSqlQuery& query, _FAULT_* fault)
{
    // The pointer order must match FaultColumns, since query column i fills columns[i]; reordering
    // either list silently puts values into the wrong fields.
    int32_t* const columns[] = {&fault->FaultID, &fault->FaultChannelID, &fault->FaultStandardID,
                                &fault->FaultImage, &fault->FaultKM, &fault->FaultM,
                                &fault->FaultX, &fault->FaultY, &fault->FaultCx,
                                &fault->FaultCy, &fault->FaultState};
    // Fields filled before a bad column stay written in fault, but the caller discards the whole
    // row on false.
    for (int column = 0; column < int(std::size(columns)); ++column) {
        if (!ToInt32(query.value(column), columns[column])) {
            qCWarning(lcDefects).noquote() << "defect row with a value that is no 32-bit integer in column"
                                           << column << ':' << query.value(column).toString();
            return false;
        }
    }
    return true;
}

QVariantList StoredValues(const _FAULT_& fault)
{
    // Same order as FaultColumns, which the insert's eleven placeholders follow.
    return {fault.FaultID, fault.FaultChannelID, fault.FaultStandardID, fault.FaultImage, fault.FaultKM,
            fault.FaultM, fault.FaultX, fault.FaultY, fault.FaultCx, fault.FaultCy, fault.FaultState};
}
}

CFaultStore::CFaultStore() = default;

CFaultStore::~CFaultStore() = default;

// The inner scope releases mutex_ before ShowPrompt. The prompt is reached only when the task has
// files but its defect file is missing, and that case answers 1, as the empty-task case does.
int CFaultStore::OpenTaskFaultDB(const ILumetraDBInterface::_DB_TASK_STRUCT_& task)
{
    {
        const std::lock_guard lock(mutex_);
        openTask_ = task;
        // A task without files has no defect file; keeping the previous task's
        // file would put this task's defects into it.
        if (task.files.empty()) {
            PointAtLocked(QString());
            return 1;
        }
        PointAtLocked(FaultFilePathFor(task));
        if (IsFile(faultFilePath_))
            return ConnectLocked();
    }
    ShowPrompt(nullptr, MissingFaultFileText);
    return 1;
}

int CFaultStore::OpenFaultDBFile(const QString& path)
{
    // An existing file that is not a defect file answers 0, while a missing one answers 1. The
    // checks run without mutex_, and only a file passing both replaces the store's path.
    if (!IsFile(path)) {
        ShowPrompt(nullptr, MissingFaultFileText);
        return 1;
    }
    if (!IsFaultExportFile(path)) {
        ShowPrompt(nullptr, NotFaultFileText);
        return 0;
    }
    const std::lock_guard lock(mutex_);
    PointAtLocked(path);
    return ConnectLocked();
}

// Reads only the atomic open_, so it never blocks behind a worker holding mutex_.
int CFaultStore::IsFaultDBOpen() { return open_ ? 1 : 0; }

void CFaultStore::Close()
{
    const std::lock_guard lock(mutex_);
    PointAtLocked(QString());
}

int CFaultStore::IsFaultExportFile(const QString& path)
{
    CFaultConnection probe;
    QString error;
    if (!probe.Open(path, &error)) {
        qCInfo(lcDefects).noquote() << "not a defect file:" << error;
        return 0;
    }
    QSqlQuery count(probe.Database());
    // Any FAULT_DETAIL the file can count, even an empty one, passes; a missing table or an
    // unreadable file answers 0.
    if (!count.exec(QStringLiteral("select count(*)  from FAULT_DETAIL")) || !count.next()) {
        qCInfo(lcDefects).noquote() << "not a defect file:" << count.lastError().text();
        return 0;
    }
    return 1;
}

int CFaultStore::ConnectFaultDB()
{
    const std::lock_guard lock(mutex_);
    return ConnectLocked();
}

int CFaultStore::LoadChannelFaults(int channelId, std::vector<_FAULT_>& out, int* unreadableRows)
{
    const std::lock_guard lock(mutex_);
    return ReadFaultsLocked(QStringLiteral("SELECT %1 FROM FAULT_DETAIL WHERE FaultChannelID = ?").arg(FaultColumns),
                            {channelId}, out, unreadableRows);
}

int CFaultStore::QueryFaults(int channelId, int state, int standardId, std::vector<_FAULT_>& out,
                             int* unreadableRows)
{
    QStringList conditions;
    QVariantList values;
    // A value of -1 adds no condition; any other value adds a placeholder and its value in the
    // same step, so conditions and values stay paired. With state 3 and the other two -1, the
    // statement ends in " where  FaultState = ? ".
    const auto addCondition = [&](int value, const char* column) {
        if (value == -1)
            return;
        conditions << QStringLiteral(" %1 = ? ").arg(QLatin1String(column));
        values << value;
    };
    addCondition(state, "FaultState");
    addCondition(standardId, "FaultStandardID");
    addCondition(channelId, "FaultChannelID");

    QString statement = QStringLiteral("SELECT %1 FROM FAULT_DETAIL").arg(FaultColumns);
    // With every filter at -1 the statement has no where clause and reads the whole table.
    if (!conditions.isEmpty())
        statement += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    const std::lock_guard lock(mutex_);
    return ReadFaultsLocked(statement, values, out, unreadableRows);
}

int CFaultStore::AddFaultRecord(_FAULT_& fault)
{
    const std::lock_guard lock(mutex_);
    // Connecting, locking, picking the key and inserting all happen under one hold of mutex_ and
    // one transaction, so two adds of this store cannot pick the same FaultID.
    if (!ConnectLocked())
        return 0;
    CFaultWriteTransaction transaction(connection_.Database());
    if (!transaction.IsActive()) {
        qCWarning(lcDefects) << "the defect file could not be locked for writing";
        return 0;
    }
    // Works on a copy, so the caller's fault keeps its old FaultID if any later step fails.
    _FAULT_ added = fault;
    added.FaultID = NextFaultIDLocked();
    // NextFaultIDLocked answers -1 on any failure and 1 or more otherwise.
    if (added.FaultID < 1)
        return 0;
    QSqlQuery insert(connection_.Database());
    const QString statement = QStringLiteral("INSERT INTO FAULT_DETAIL (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                  .arg(FaultColumns);
    if (!Run(insert, statement, StoredValues(added)))
        return 0;
    insert.finish();
    if (!transaction.Commit())
        return 0;
    // The new key reaches the caller only after a successful commit.
    fault.FaultID = added.FaultID;
    return 1;
}

namespace
{
const QString UpdateStatement = QStringLiteral(
    "UPDATE FAULT_DETAIL SET FaultStandardID = ?, FaultImage = ?, FaultKM = ?, FaultM = ?, "
    "FaultX = ?, FaultY = ?, FaultCx = ?, FaultCy = ?, FaultState = ? WHERE FaultID = ?");
const QString DeleteStatement = QStringLiteral("DELETE FROM FAULT_DETAIL WHERE FaultID = ?");

QVariantList UpdateValues(const _FAULT_& fault)
{
    // Order matches UpdateStatement: the nine SET columns, then FaultID for the WHERE.
    // FaultChannelID is not among them, so an update never moves a defect to another channel.
    return {fault.FaultStandardID, fault.FaultImage, fault.FaultKM, fault.FaultM, fault.FaultX,
            fault.FaultY,          fault.FaultCx,    fault.FaultCy, fault.FaultState, fault.FaultID};
}
}

int CFaultStore::UpdateFaultRecord(const _FAULT_& fault)
{
    std::vector<char> done;
    // Updates pass mustChangeARow true, so a FaultID with no row gives count 0 and the answer 0.
    return UpdateFaultRecords({fault}, done) == 1 ? 1 : 0;
}

int CFaultStore::DeleteFaultRecord(int faultId)
{
    std::vector<char> done;
    // Deletes pass mustChangeARow false, so an id with no row still counts as done and answers 1.
    return DeleteFaultRecords({faultId}, done) == 1 ? 1 : 0;
}

int CFaultStore::UpdateFaultRecords(const std::vector<_FAULT_>& faults, std::vector<char>& done)
{
    std::vector<QVariantList> valueLists;
    // The value lists are built before mutex_ is taken, so the lock covers only the database work.
    valueLists.reserve(faults.size());
    for (const _FAULT_& fault : faults)
        valueLists.push_back(UpdateValues(fault));
    const std::lock_guard lock(mutex_);
    return WriteLocked(UpdateStatement, valueLists, true, done);
}

int CFaultStore::DeleteFaultRecords(const std::vector<int>& faultIds, std::vector<char>& done)
{
    std::vector<QVariantList> valueLists;
    valueLists.reserve(faultIds.size());
    for (int faultId : faultIds)
        valueLists.push_back({faultId});
    const std::lock_guard lock(mutex_);
    return WriteLocked(DeleteStatement, valueLists, false, done);
}

// The write lock comes first, as for adds: SQLite's busy handler retries it
// for up to the lock wait while another instance writes, and a lock still
// refused then answers 0 instead of a change lost in silence.
int CFaultStore::WriteLocked(const QString& statement, const std::vector<QVariantList>& valueLists,
                             bool mustChangeARow, std::vector<char>& done)
{
    // done is sized first so callers can index it even when the call fails early; an empty batch
    // answers 0 with an empty done.
    done.assign(valueLists.size(), 0);
    if (valueLists.empty() || !ConnectLocked())
        return 0;
    CFaultWriteTransaction transaction(connection_.Database());
    if (!transaction.IsActive()) {
        qCWarning(lcDefects) << "the defect file could not be locked for writing";
        return 0;
    }
    QSqlQuery change(connection_.Database());
    if (!change.prepare(statement))
        return Failed(change);   // 0
    // One prepared statement for the batch: only the values change.
    int count = 0;
    for (size_t i = 0; i < valueLists.size(); ++i) {
        // Binds by position onto the one prepared statement; each list overwrites every
        // placeholder, so all lists of a batch must have the same length.
        for (int value = 0; value < int(valueLists[i].size()); ++value)
            change.bindValue(value, valueLists[i][value]);
        if (!change.exec()) {
            done.assign(valueLists.size(), 0);   // rolled back: nothing of the batch is stored
            return Failed(change);
        }
        // For updates, a list matching no row is no error: the batch goes on and only done[i]
        // stays 0. Three updates whose second id is absent give done 1,0,1 and the answer 2.
        const bool changed = change.numRowsAffected() > 0;
        done[i] = !mustChangeARow || changed;
        count += done[i];
    }
    change.finish();
    if (!transaction.Commit()) {
        // A failed commit clears done as well, so no entry claims a record the file did not keep.
        done.assign(valueLists.size(), 0);
        return 0;
    }
    return count;
}

int CFaultStore::NextFaultID()
{
    const std::lock_guard lock(mutex_);
    return NextFaultIDLocked();
}

QString CFaultStore::FaultFilePath() const
{
    const std::lock_guard lock(mutex_);
    return faultFilePath_;
}

void CFaultStore::SetLockWait(int milliseconds)
{
    const std::lock_guard lock(mutex_);
    connection_.SetBusyTimeout(milliseconds);
    connection_.Close();
    open_ = false;
}

int CFaultStore::ConnectLocked()
{
    // A vanished file closes the connection and answers 0, so open_ is false before any statement
    // runs.
    if (!IsFile(faultFilePath_)) {
        connection_.Close();
        open_ = false;
        return 0;
    }
    // The connection is reused only when it is on the same path, was opened on the calling thread
    // and its file was not replaced; any other case opens again, and open_ records the result for
    // IsFaultDBOpen.
    if (connection_.IsOn(faultFilePath_) && connection_.OpenedOnThisThread() && !connection_.IsReplaced())
        return 1;
    QString error;
    const bool opened = connection_.Open(faultFilePath_, &error);
    open_ = opened;
    if (!opened)
        qCWarning(lcDefects).noquote() << "cannot open the defect file:" << error;
    return opened ? 1 : 0;
}

int CFaultStore::NextFaultIDLocked()
{
    if (!ConnectLocked())
        return -1;
    QSqlQuery largest(connection_.Database());
    // The alias is not read; only column 0 is used.
    if (!largest.exec(QStringLiteral("select max(FaultID) AS Next_FaultID from FAULT_DETAIL")) || !largest.next()) {
        Failed(largest);
        return -1;
    }
    // An empty table has no largest key: its first defect gets 1.
    if (largest.value(0).isNull())
        return 1;
    int32_t id = 0;
    // A largest key at the int32 maximum has no successor, so it answers -1 instead of wrapping to
    // a negative id; a largest key of 41 answers 42.
    if (!ToInt32(largest.value(0), &id) || id == std::numeric_limits<int32_t>::max()) {
        qCWarning(lcDefects).noquote() << "no FaultID follows" << largest.value(0).toString();
        return -1;
    }
    return id + 1;
}

// Every open starts a fresh connection: the file may have been replaced
// since, and an open is when the operator expects the file read anew.
void CFaultStore::PointAtLocked(const QString& path)
{
    faultFilePath_ = path;
    connection_.Close();
    open_ = false;
}

int32_t CFaultStore::TrackIdOfChannelLocked(int32_t channelId) const
{
    // Before any task has been opened, every loaded defect gets TrackID -1.
    if (!openTask_)
        return -1;
    // When several files share a ChannelID, the first in file order gives the TrackID.
    for (const auto& file : openTask_->files) {
        if (file.ChannelID == channelId)
            return file.TrackID;
    }
    return -1;
}

int CFaultStore::ReadFaultsLocked(const QString& statement, const QVariantList& values, std::vector<_FAULT_>& out,
                                  int* unreadableRows)
{
    // out and the count are reset before connecting, so a failure leaves them empty and zero,
    // never holding an earlier result.
    out.clear();
    if (unreadableRows)
        *unreadableRows = 0;
    if (!ConnectLocked())
        return 0;
    QSqlQuery query(connection_.Database());
    // Rows are read once in order, so the query needs no backward navigation.
    query.setForwardOnly(true);
    if (!Run(query, statement, values))
        return 0;
    std::vector<_FAULT_> faults;
    int unreadable = 0;
    while (query.next()) {
        _FAULT_ fault;
        // One damaged row must not hide every other defect.
        if (!ReadRow(query, &fault)) {
            ++unreadable;
            continue;
        }
        fault.TrackID = TrackIdOfChannelLocked(fault.FaultChannelID);
        faults.push_back(fault);
    }
    // A read that stops on an error (a damaged page) is no complete answer.
    if (query.lastError().isValid()) {
        Failed(query);
        return 0;
    }
    out = std::move(faults);
    if (unreadableRows)
        *unreadableRows = unreadable;
    if (unreadable > 0)
        qCWarning(lcDefects) << unreadable << "defect rows skipped as unreadable";
    return 1;
}
