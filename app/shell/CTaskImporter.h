#pragma once
// Message 1043 of the main window: the add-task dialog, then the import of
// the confirmed selection behind the progress dialog; a stored task is
// listed (1045) and opened (1041) through the frame's own messages, so the
// open request asks its usual questions. The last confirmed selection is
// kept until the next one. User-interface thread; the import runs on the
// progress dialog's worker while this thread waits.

#include "TaskImportEntry.h"

#include <QString>

class CMainFrame;

class CTaskImporter
{
public:
    explicit CTaskImporter(CMainFrame& frame);

    // The whole request; answers the new TaskID, -1 when nothing was stored.
    int AddTask();

    // Imports `entries` behind the progress dialog and posts 1045 and 1041
    // for the stored task. Also the way a directory named on the command
    // line comes in.
    int Import(const TaskImportEntries& entries, const QString& taskName);

    const TaskImportEntries& ImportList() const { return importList_; }
    const QString& ImportTaskName() const { return importTaskName_; }

private:
    CMainFrame& frame_;
    TaskImportEntries importList_;
    QString importTaskName_;
};
