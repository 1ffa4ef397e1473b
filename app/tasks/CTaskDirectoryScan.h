#pragma once
// A task record for a task directory that is not stored: one file record per
// channel sub-directory that holds a big file, as task import finds them.
// Channels (name, TrackID, channel id, and the order of the files) come from
// the base database's channel definitions when one is given, matched by
// sub-directory; else a channel is named after its sub-directory. Reads each
// file's header once.

#include "ILumetraDBInterface.h"

#include <QString>

class CTaskDirectoryScan
{
public:
    using Task = ILumetraDBInterface::_DB_TASK_STRUCT_;

    // False with the reason in *error when the directory holds no big file.
    static bool Scan(const QString& directory, ILumetraDBInterface* store, Task* task, QString* error);
};
