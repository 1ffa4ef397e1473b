/*
 * C entry points that create a writer: the plain one passes flags 0, and the Ex one rejects
 * missing or empty paths before create and gives the caller ownership of the writer.
 */
#include "WbimfFile.h"

#include "BimfError.h"
#include "BimfWriter.h"

WbimfFile::~WbimfFile() = default;

extern "C" WbimfFile* BIMFWirterCreateBimfFileAndIndex(const char* dataPath, const char* indexPath)
{
    return BIMFWirterCreateBimfFileAndIndexEx(dataPath, indexPath, 0);
}

extern "C" WbimfFile* BIMFWirterCreateBimfFileAndIndexEx(const char* dataPath, const char* indexPath, int flags)
{
    bimf::ClearError();
    if (!dataPath || !indexPath || !*dataPath || !*indexPath) {
        bimf::SetError("no data or index path given");
        return nullptr;
    }
    return bimf::BimfWriter::create(dataPath, indexPath, flags).release();
}
