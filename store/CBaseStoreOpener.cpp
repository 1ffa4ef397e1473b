/*
 * Resolves a tool's target to the base database file and opens it through the library factory,
 * holding the instance in a handle whose deleter calls Release().
 */
#include "CBaseStoreOpener.h"

#include "CConnectionDescriptor.h"
#include "LumetraDBExport.h"

#include <QDir>
#include <QFileInfo>

QString CBaseStoreOpener::BaseDatabasePath(const QString& target)
{
    if (QFileInfo(target).isDir())
        return QDir(target).filePath(QStringLiteral("db/basedata.mdb"));
    return target;
}

BaseStoreHandle CBaseStoreOpener::Open(const QString& target, QString* error)
{
    const QString path = BaseDatabasePath(target);
    ILumetraDBInterface* created = nullptr;
    CreateDBInstance(&created);
    BaseStoreHandle store(created);
    // On failure the handle goes out of scope here and releases any instance the factory made; a
    // null instance is reported as "no store".
    if (!store || !store->ConnectDB(CConnectionDescriptor::ForSQLiteFile(path))) {
        if (error)
            *error = QStringLiteral("cannot open the base database %1: %2")
                         .arg(QDir::toNativeSeparators(path),
                              store ? store->GetLastErrorText() : QStringLiteral("no store"));
        return nullptr;
    }
    return store;
}
