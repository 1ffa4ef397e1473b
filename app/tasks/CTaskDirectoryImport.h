#pragma once
// A task directory named on the program's command line: which stored task
// already holds its channel files, or else which template fits it and what
// would be imported. The program then opens the task, imports first, or
// shows why the directory cannot be used. No window; the main thread (it
// reads the store). Cost: one directory match per channel template.

#include "TaskImportEntry.h"

#include <QString>
#include <QStringList>

class ILumetraDBInterface;

struct TaskDirectoryPlan
{
    int storedTaskId = -1;      // above 0: a stored task holds the directory's files; open it
    int templateId = -1;        // the template the entries were matched with
    TaskImportEntries entries;  // what to import when no stored task holds the files
    QString taskName;
    QString message;            // why the directory cannot be imported; empty when it can
};

class CTaskDirectoryImport
{
public:
    static TaskDirectoryPlan Plan(ILumetraDBInterface& store, const QString& programDirectory,
                                  const QString& directory);

    // The first argument after the program's name that is neither an option
    // nor an option's value ("--task ID"); empty when there is none.
    static QString DirectoryArgument(const QStringList& arguments);

private:
    // The stored task that holds any of the files, or -1.
    static int storedTaskHolding(ILumetraDBInterface& store, const TaskImportEntries& entries);
};
