#pragma once
// Reading one channel big file for task import: its file record with the
// section name the header carries, and the default task name it gives. A file
// that cannot be read is reported as a trace (category "lumetra.tasks.import")
// with the designed texts and answered false. Any thread; cost: opening the
// pair and, for a record, one frame's JPEG header.

#include "BimfRecords.h"
#include "ILumetraDBInterface.h"

#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(lcTaskImport)

class CImportFileHeader
{
public:
    using TaskFile = ILumetraDBInterface::_TASK_TRACK_FILE_STRUCT_;

    // Fills the header's members of `file` (FilePath included) and the
    // section name; ids and channel names are the caller's. On failure
    // `refusal` (may be null) gets the text that tells the operator why.
    static bool Read(const QString& dataPath, TaskFile* file, QString* sectionName, QString* refusal = nullptr);

    // "%s(%s %s)" of the header's LineName, StartRunDate and StartRunTime as
    // they are stored. False for a missing big file or index, an unreadable
    // header or a file without frames.
    static bool DefaultTaskName(const QString& dataPath, QString* name);
    static QString TaskNameOf(const UniversalTrackInfo_Ex& header);
};
