#pragma once
// The command line of lumetra-task, parsed into one record.

#include <QString>
#include <QStringList>

struct TaskToolOptions
{
    enum class Command { Check, Continuity, Split };

    Command command = Command::Check;
    QString task;        // a task id or a task directory
    QString database;    // --db DIR|DB; empty: the program directory's
    bool fullDecode = false;
    int threshold = 0;   // 0: the option "Door", else the default
    int threads = 0;     // 0: one per core
    int startFrame = 0;
    int endFrame = 0;
    QString outputPath;
    QString splitName;   // empty: LineName_start_end
    bool quiet = false;  // no progress on standard error

    // False with the reason in *error when the arguments are wrong.
    bool parse(const QStringList& arguments, QString* error);
    bool taskIsId() const;
    int taskId() const { return task.toInt(); }

    static QString Usage();
};
