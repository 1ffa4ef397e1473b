/*
 * Reads the defect types of a base database into `types`. It first checks that the file exists,
 * then makes a store through the library factory, connects to the file as SQLite, fetches the
 * types and disconnects. The unique_ptr releases the store on every return path.
 */
#include "DefectTypeReader.h"

#include "CConnectionDescriptor.h"
#include "FailWith.h"
#include "LumetraDBExport.h"

#include <QFileInfo>
#include <memory>

namespace
{
void Release(ILumetraDBInterface* store)
{
    if (store)
        store->Release();
}
}

bool DefectTypeReader::Read(const QString& databasePath, std::vector<_FAULTY_STANDER_STRUCT_>* types, QString* error)
{
    // Emptying the vector first means every false answer leaves it empty.
    types->clear();
    // Checked here so that the message names the file rather than the store's words.
    if (!QFileInfo(databasePath).isFile())
        return Fail(error, QStringLiteral("no base database at \"%1\"").arg(databasePath));
    ILumetraDBInterface* created = nullptr;
    CreateDBInstance(&created);
    // Owning the store here releases it on each return below, the failing ones included.
    const std::unique_ptr<ILumetraDBInterface, void (*)(ILumetraDBInterface*)> store(created, Release);
    // A null store gets an empty reason, since there is no store to ask for its error text.
    if (!store || !store->ConnectDB(CConnectionDescriptor::ForSQLiteFile(databasePath)))
        return Fail(error, QStringLiteral("cannot open the base database \"%1\": %2")
                               .arg(databasePath, store ? store->GetLastErrorText() : QString()));
    if (!store->GetFaultyStandards(*types)) {
        // A failed read may have partly filled the vector, so it is emptied again.
        types->clear();
        return Fail(error, QStringLiteral("cannot read the defect types of \"%1\": %2")
                               .arg(databasePath, store->GetLastErrorText()));
    }
    store->DisconnectDB();
    return true;
}
