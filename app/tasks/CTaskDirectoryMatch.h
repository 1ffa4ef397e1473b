#pragma once
// Matching a task directory to a channel template: for each channel of the
// template, in the store's order, the big file its sub-directory holds, and
// the default task name from the first of them whose header reads. The import
// dialog shows the result; lumetra-admin import uses it as it is. Main thread
// (it reads the store); cost: one directory listing per channel and at most
// one header read per found file.

#include "TaskImportEntry.h"

#include <QString>

class ILumetraDBInterface;

struct TaskDirectoryMatch
{
    TaskImportEntries channels;  // every channel of the template; empty FilePath: no file found
    int matched = 0;             // channels with a file
    QString taskName;            // the name given, else the first readable header's
    QString message;             // what to show when nothing can be taken; empty otherwise

    // The channels that have a file, in template order: what is imported.
    TaskImportEntries chosen() const;
};

class CTaskDirectoryMatch
{
public:
    static constexpr int NoTemplate = -1;

    // `taskName` is the name already known (the dialog's edit); an empty one
    // is filled from the matched files. `templateId` NoTemplate: none chosen.
    static TaskDirectoryMatch Match(ILumetraDBInterface& store, int templateId, const QString& directory,
                                    const QString& taskName);

    // The big file of a channel sub-directory: of its "*.bimf" files the last
    // by name (byte order, so the same on every system), or empty.
    static QString ChannelFilePath(const QString& directory, const QString& subDirectory);
};
