#include "CBaseSchemaUpgrade.h"

#include "CDatabaseError.h"
#include "CWriteTransaction.h"
#include "SqlStatement.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <optional>

namespace
{
// A column that names keys of another table.
struct KeyReference
{
    const char* table;
    const char* column;
};

// A table whose key the database assigns, and the columns elsewhere that
// still name its keys: a key named there must not be handed out again even
// when its row is gone.
struct AssignedKeyTable
{
    const char* table;
    const char* keyColumn;
    std::vector<KeyReference> references;
};

const std::vector<AssignedKeyTable>& AssignedKeyTables()
{
    static const std::vector<AssignedKeyTable> tables = {
        {"Track", "TrackID", {{"TEMPLATE_TRACK", "TRACK_ID"}, {"Track_Task_File", "TrackID"}, {"Fault", "TrackID"}}},
        {"CHANNEL_TEMPLATE", "TEMPLATE_ID", {{"TEMPLATE_TRACK", "TEMPLATE_ID"}}},
        {"Line", "LineID", {{"Section_PR", "SectionLineID"}}},
        {"Section_PR", "SectionID", {}},
    };
    return tables;
}

QSqlQuery Exec(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery query(db);
    if (!SqlStatement::Execute(query, sql, values))
        throw CDatabaseError(QStringLiteral("%1: %2").arg(sql.left(120), query.lastError().text()));
    return query;
}

QString Quoted(const QString& name) { return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'); }

// The CREATE statement of a table, or nothing when there is no such table.
std::optional<QString> TableSql(const QSqlDatabase& db, const QString& table)
{
    QSqlQuery query = Exec(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                          {table});
    if (!query.next())
        return std::nullopt;
    return query.value(0).toString();
}

bool HasAutoIncrement(const QString& createSql)
{
    return createSql.contains(QStringLiteral("AUTOINCREMENT"), Qt::CaseInsensitive);
}

// The CREATE statement of the rebuilt table: the same columns under a new
// name, the key column marked AUTOINCREMENT (which SQLite takes only right
// after PRIMARY KEY [ASC]). Refuses a table whose key is not a single
// INTEGER column declared PRIMARY KEY, the only kind of key it can carry.
QString UpgradedTableSql(const QString& createSql, const QString& table, const QString& keyColumn,
                         const QString& newName)
{
    static const QRegularExpression tableName(
        QStringLiteral(R"(^\s*CREATE\s+TABLE\s+(?:"[^"]+"|\[[^\]]+\]|`[^`]+`|\w+))"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression keyDefinition(
        QStringLiteral(R"((["\[`]?\b%1\b["\]`]?\s+INTEGER\b[^,]*?\bPRIMARY\s+KEY(?:\s+ASC)?)\b)")
            .arg(QRegularExpression::escape(keyColumn)),
        QRegularExpression::CaseInsensitiveOption);

    const QRegularExpressionMatch nameMatch = tableName.match(createSql);
    QRegularExpressionMatchIterator keys = keyDefinition.globalMatch(createSql);
    const QRegularExpressionMatch keyMatch = keys.hasNext() ? keys.next() : QRegularExpressionMatch();
    if (!nameMatch.hasMatch() || !keyMatch.hasMatch() || keys.hasNext())
        throw CDatabaseError(
            QStringLiteral("the key %1 of table %2 is not an INTEGER PRIMARY KEY column").arg(keyColumn, table));

    QString upgraded = createSql;
    upgraded.insert(keyMatch.capturedEnd(1), QStringLiteral(" AUTOINCREMENT"));
    upgraded.replace(nameMatch.capturedStart(), nameMatch.capturedLength(),
                     QStringLiteral("CREATE TABLE %1").arg(Quoted(newName)));
    return upgraded;
}

QStringList ColumnNames(const QSqlDatabase& db, const QString& table)
{
    QSqlQuery query = Exec(db, QStringLiteral("PRAGMA table_info(%1)").arg(Quoted(table)));
    QStringList names;
    while (query.next())
        names << Quoted(query.value(1).toString());
    return names;
}

// Indexes and triggers go with a dropped table; their statements are kept
// to make them again on the rebuilt one.
QStringList DependentObjectSql(const QSqlDatabase& db, const QString& table)
{
    QSqlQuery query = Exec(db,
                          QStringLiteral("SELECT sql FROM sqlite_master WHERE type IN ('index', 'trigger')"
                                         " AND tbl_name = ? COLLATE NOCASE AND sql IS NOT NULL ORDER BY rowid"),
                          {table});
    QStringList statements;
    while (query.next())
        statements << query.value(0).toString();
    return statements;
}

// The largest value of a column; 0 for an empty or absent table, which
// names no key (a database of another tool may lack a table the store
// itself barely touches, such as Fault).
qint64 MaximumOf(const QSqlDatabase& db, const QString& table, const QString& column)
{
    if (!TableSql(db, table))
        return 0;
    QSqlQuery query = Exec(db, QStringLiteral("SELECT max(%1) FROM %2").arg(Quoted(column), Quoted(table)));
    return query.next() ? query.value(0).toLongLong() : 0;
}

qint64 LargestKnownKey(const QSqlDatabase& db, const AssignedKeyTable& table)
{
    qint64 largest = MaximumOf(db, QString::fromLatin1(table.table), QString::fromLatin1(table.keyColumn));
    for (const KeyReference& reference : table.references)
        largest = std::max(largest, MaximumOf(db, QString::fromLatin1(reference.table), QString::fromLatin1(reference.column)));
    return largest;
}

void SeedSequence(const QSqlDatabase& db, const QString& table, qint64 largestKey)
{
    if (largestKey <= 0)
        return;
    // Copying the rows has made the table's entry already (its largest key).
    QSqlQuery update = Exec(db, QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, ?) WHERE name = ?"),
                           {largestKey, table});
    if (update.numRowsAffected() <= 0)
        Exec(db, QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"), {table, largestKey});
}

void Rebuild(const QSqlDatabase& db, const AssignedKeyTable& table, const QString& createSql)
{
    const QString name = QString::fromLatin1(table.table);
    const QString rebuilt = name + QStringLiteral("_keys_upgrade");
    const qint64 largestKey = LargestKnownKey(db, table);
    const QString columns = ColumnNames(db, name).join(QStringLiteral(", "));
    const QStringList dependents = DependentObjectSql(db, name);

    Exec(db, UpgradedTableSql(createSql, name, QString::fromLatin1(table.keyColumn), rebuilt));
    Exec(db, QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(Quoted(rebuilt), columns, Quoted(name)));
    Exec(db, QStringLiteral("DROP TABLE %1").arg(Quoted(name)));
    Exec(db, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(Quoted(rebuilt), Quoted(name)));
    for (const QString& statement : dependents)
        Exec(db, statement);
    SeedSequence(db, name, largestKey);
}

int UserVersion(const QSqlDatabase& db)
{
    QSqlQuery query = Exec(db, QStringLiteral("PRAGMA user_version"));
    return query.next() ? query.value(0).toInt() : 0;
}

// The tables still on reused keys, with their CREATE statements.
std::vector<std::pair<const AssignedKeyTable*, QString>> TablesToUpgrade(const QSqlDatabase& db)
{
    std::vector<std::pair<const AssignedKeyTable*, QString>> pending;
    for (const AssignedKeyTable& table : AssignedKeyTables()) {
        const std::optional<QString> sql = TableSql(db, QString::fromLatin1(table.table));
        if (sql && !HasAutoIncrement(*sql))
            pending.emplace_back(&table, *sql);
    }
    return pending;
}
}

bool CBaseSchemaUpgrade::Run(const QSqlDatabase& db, QString* error)
{
    try {
        const auto pending = TablesToUpgrade(db);
        if (pending.empty())
            return true;
        CWriteTransaction transaction(db);
        // Read again inside the write lock: another program may have
        // upgraded the file in between.
        for (const auto& [table, sql] : TablesToUpgrade(db))
            Rebuild(db, *table, sql);
        if (UserVersion(db) < SchemaVersion)
            Exec(db, QStringLiteral("PRAGMA user_version = %1").arg(SchemaVersion));
        transaction.Commit();
        return true;
    } catch (const CDatabaseError& failure) {
        if (error)
            *error = QStringLiteral("the base database could not be upgraded to keys that are never reused: %1")
                         .arg(failure.Description());
        return false;
    }
}

bool CBaseSchemaUpgrade::IsUpgraded(const QSqlDatabase& db)
{
    try {
        return TablesToUpgrade(db).empty();
    } catch (const CDatabaseError&) {
        return false;
    }
}
