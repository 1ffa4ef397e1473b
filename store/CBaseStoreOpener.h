#pragma once
// Opening the base database that a command-line tool is pointed at: a
// program directory (its db/basedata.mdb) or a database file. The store is
// made by the library's factory and released through its own Release().
// Main thread of a tool; cost: one connection.

#include "ILumetraDBInterface.h"
#include "LumetraDBApi.h"

#include <QString>
#include <memory>

struct BaseStoreReleaser
{
    void operator()(ILumetraDBInterface* store) const
    {
        if (store)
            store->Release();
    }
};
using BaseStoreHandle = std::unique_ptr<ILumetraDBInterface, BaseStoreReleaser>;

class LUMETRADB_API CBaseStoreOpener
{
public:
    // DIR/db/basedata.mdb for a program directory, else the target itself.
    static QString BaseDatabasePath(const QString& target);

    // A store connected to the target's base database, or null with the
    // reason ("cannot open the base database <path>: <why>") in *error.
    static BaseStoreHandle Open(const QString& target, QString* error);
};
