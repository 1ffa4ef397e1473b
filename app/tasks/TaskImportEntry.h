#pragma once
// One channel chosen for import: the channel's definition and the file record
// that will be stored for it (FilePath, and RailSide and TrackName taken from
// the channel). The import dialog's list of selected files is a list of these.

#include "BaseDataRecords.h"
#include "ILumetraDBInterface.h"

#include <vector>

struct TaskImportEntry
{
    _TRACK_DEFINE_STRUCT_ channel;
    ILumetraDBInterface::_TASK_TRACK_FILE_STRUCT_ file;

    // An entry for `channel` whose big file is `path` (may be empty: no file).
    static TaskImportEntry For(const _TRACK_DEFINE_STRUCT_& channel, const QString& path)
    {
        TaskImportEntry entry;
        entry.channel = channel;
        entry.file.FilePath = path;
        entry.file.RailSide = channel.TrackRailSide;
        entry.file.TrackName = channel.TrackName;
        return entry;
    }
};

using TaskImportEntries = std::vector<TaskImportEntry>;
