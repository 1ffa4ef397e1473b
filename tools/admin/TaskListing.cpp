/*
 * Lists the tasks of a base database, optionally narrowed by --year and --month, each task
 * followed by its channel files. ListTasks validates the options, opens the store and hands year
 * and month to GetTasks; PrintTask and PrintFile only format.
 */
#include "TaskListing.h"

#include "AdminCommand.h"
#include "KilometrePosition.h"

using namespace Admin;

namespace
{
QString TimeText(const QDateTime& time, const char* format)
{
    // An invalid time prints as "-" rather than as empty text, so the column is never blank.
    return time.isValid() ? time.toString(QLatin1String(format)) : QStringLiteral("-");
}

void PrintFile(const ILumetraDBInterface::_TASK_TRACK_FILE_STRUCT_& file, QTextStream& out)
{
    // Start date and start time are separate fields, each formatted on its own.
    out << "    file " << file.FileID << '\t' << "channel " << file.TrackID << ' ' << file.TrackName << " ("
        << file.TrackSubDirectory << ")\t" << "photos " << file.PhotoNum << '\t'
        << TimeText(file.StartRunDate, "yyyy-MM-dd") << ' ' << TimeText(file.StartRunTime, "HH:mm:ss") << '\t'
        << file.FilePath << '\n';
}

void PrintTask(const ILumetraDBInterface::_DB_TASK_STRUCT_& task, QTextStream& out)
{
    out << "  task " << task.TaskID << '\t' << task.TaskName << '\t' << "line " << task.LineName << " ("
        << task.LineCode << ")\t" << "section " << task.SectionName << '\t'
        << TimeText(task.StartTime, "yyyy-MM-dd HH:mm:ss") << " - " << TimeText(task.EndTime, "yyyy-MM-dd HH:mm:ss")
        << '\t' << KilometrePosition(task.StartKm, task.StartM) << " - " << KilometrePosition(task.EndKm, task.EndM)
        << '\t' << task.files.size() << " files\n";
    for (const auto& file : task.files)
        PrintFile(file, out);
}
}

int ListTasks(const QStringList& args, QTextStream& out, QTextStream& err)
{
    ListingArguments parsed;
    if (!ParseListingArguments(args, {QStringLiteral("--year"), QStringLiteral("--month")}, &parsed, err))
        return ExitUsage;
    // 0 stands for an absent option, because NumberOption accepts only 1..9999 and 1..12 and
    // leaves the value alone when the option is missing.
    int year = 0;
    int month = 0;
    if (!NumberOption(parsed, QStringLiteral("--year"), 1, 9999, &year, err)
        || !NumberOption(parsed, QStringLiteral("--month"), 1, 12, &month, err))
        return ExitUsage;
    // So --month 5 alone is refused, while --year 2019 alone passes with month 0.
    if (month != 0 && year == 0) {
        err << "lumetra-admin: --month needs --year" << Qt::endl;
        return ExitUsage;
    }

    StoreHandle store = OpenBaseStore(parsed.target, err);
    if (!store)
        return ExitFailed;
    std::vector<ILumetraDBInterface::_DB_TASK_STRUCT_> tasks;
    if (!store->GetTasks(year, month, tasks))
        return ReadFailed(*store, "the tasks", err);
    out << "tasks: " << tasks.size() << '\n';
    for (const auto& task : tasks)
        PrintTask(task, out);
    return ExitDone;
}
