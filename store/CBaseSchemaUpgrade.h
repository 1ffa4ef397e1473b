#pragma once
// Brings an older base database to keys that are never handed out twice.
//
// The keys the database assigns (Track, CHANNEL_TEMPLATE, Line, Section_PR)
// were once plain rowid aliases, and SQLite gives a freed top key to the next
// insert: a deleted channel's TrackID went to the next new channel, so old
// templates, stored task files and the template remembered in
// default_setting.ini silently named another row. AUTOINCREMENT keys never
// repeat, but SQLite cannot change a key in place: each older table is
// rebuilt (new table, rows copied with their keys, old table dropped, new one
// renamed, its indexes and triggers made again) and its key sequence seeded
// past every key the database still refers to. Column types, defaults,
// collations and the file's text encoding stay as they were.
//
// Everything happens in one write transaction: a failure leaves the file as
// it was. A database that is already upgraded is only read (one query).
// Runs on the connection's thread; errors come back as text.

#include "LumetraDBApi.h"

#include <QSqlDatabase>
#include <QString>

class LUMETRADB_API CBaseSchemaUpgrade
{
public:
    // The user_version of a base database whose assigned keys never repeat.
    static constexpr int SchemaVersion = 2;

    // Upgrades every table that needs it. True when nothing was needed or
    // the upgrade was committed; false with the reason in *error otherwise.
    static bool Run(const QSqlDatabase& db, QString* error);

    // True when every present table of assigned keys already never reuses a
    // key. Throws nothing; a schema that cannot be read counts as not upgraded.
    static bool IsUpgraded(const QSqlDatabase& db);
};
