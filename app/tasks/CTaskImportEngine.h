#pragma once
// Task import without a window: reads the header of every chosen big file,
// builds the task record and its file records, and stores them. It talks to
// the user only through IPrgDlgNotify (the progress dialog, or a console in
// lumetra-admin). Opening the new task and refreshing the task list are the
// caller's, with the TaskID Run answers.
//
// Threads: Run may be called from any one thread while nothing else uses the
// store (the program runs it on the progress dialog's worker while the
// user-interface thread waits). Cost: one header read per entry plus `pause`
// twice; errors are shown through notify and answered as -1.

#include "ILumetraDBInterface.h"
#include "TaskImportEntry.h"

#include <QString>
#include <chrono>

class IPrgDlgNotify;

class CTaskImportEngine
{
public:
    using Task = ILumetraDBInterface::_DB_TASK_STRUCT_;

    static constexpr int kRangeLow = 0;
    static constexpr int kRangeHigh = 100;

    // `pause` is the short wait after each file and before storing, which
    // lets the dialog show each step; tools and tests pass 0.
    explicit CTaskImportEngine(ILumetraDBInterface& store,
                               std::chrono::milliseconds pause = std::chrono::milliseconds(50));

    // The new TaskID, or -1 when nothing was stored.
    int Run(const TaskImportEntries& entries, const QString& taskName, IPrgDlgNotify* notify);

    // The progress dialog's title and heading for `count` files.
    static QString Title();
    static QString HeadingText(int count);

private:
    struct ReadFiles
    {
        std::vector<ILumetraDBInterface::_TASK_TRACK_FILE_STRUCT_> files;
        QString sectionName;
    };

    ReadFiles readFiles(const TaskImportEntries& entries, IPrgDlgNotify* notify) const;
    bool readEntry(const TaskImportEntry& entry, ReadFiles* read, QString* refusal) const;
    int store(Task& task, IPrgDlgNotify* notify);
    void pause() const;
    static void tell(IPrgDlgNotify* notify, const QString& text);

    ILumetraDBInterface& store_;
    std::chrono::milliseconds pause_;
};
