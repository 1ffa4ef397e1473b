// lumetra-task: verification, continuity check and splitting of a task's
// channel big files from the command line, through the program's own
// engines, so that a night's runs can be checked from a script. See
// TaskToolOptions::Usage() for the command line.

#include "CBaseStoreOpener.h"
#include "CCheckFileEngine.h"
#include "CSegmentEngine.h"
#include "CTaskStopFlag.h"
#include "CVerifySequenceEngine.h"
#include "ConsoleTaskReport.h"
#include "ProgramDirectory.h"
#include "CTaskDirectoryScan.h"
#include "TaskToolOptions.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <csignal>
#include <cstdio>
#include <exception>

namespace {

constexpr int kExitClean = 0;
constexpr int kExitProblems = 1;
constexpr int kExitUsage = 2;

using Task = ILumetraDBInterface::_DB_TASK_STRUCT_;

CTaskStopFlag stopFlag;

void requestStop(int) { stopFlag.request(); }

int fail(const QString& text, int code = kExitProblems)
{
    std::fprintf(stderr, "lumetra-task: %s\n", text.toUtf8().constData());
    return code;
}

// The base database named by --db, else the program directory's when it has one.
BaseStoreHandle openStore(const TaskToolOptions& options, QString* error)
{
    if (!options.database.isEmpty())
        return CBaseStoreOpener::Open(options.database, error);
    if (!QFileInfo::exists(CBaseStoreOpener::BaseDatabasePath(ProgramDirectory())))
        return nullptr;
    return CBaseStoreOpener::Open(ProgramDirectory(), error);
}

bool loadTask(const TaskToolOptions& options, ILumetraDBInterface* store, Task* task, QString* error)
{
    if (options.taskIsId() && !QFileInfo(options.task).isDir()) {
        if (!store) {
            *error = QStringLiteral("task %1: no base database (give --db DIR|DB)").arg(options.task);
            return false;
        }
        // The store answers an id it does not hold without an error of its own.
        if (!store->GetTask(options.taskId(), *task)) {
            *error = QStringLiteral("task %1: no such task in the base database").arg(options.task);
            return false;
        }
        return true;
    }
    if (!QFileInfo(options.task).isDir()) {
        *error = QStringLiteral("%1 is neither a task id nor a task directory").arg(options.task);
        return false;
    }
    return CTaskDirectoryScan::Scan(options.task, store, task, error);
}

int threshold(const TaskToolOptions& options, ILumetraDBInterface* store)
{
    if (options.threshold > 0)
        return options.threshold;
    QString text;
    if (store)
        store->GetAppOptionText(QString::fromLatin1(CVerifySequenceEngine::kThresholdOption), text);
    return CVerifySequenceEngine::ThresholdFromOption(text);
}

int exitCode(const TaskRunResult& result) { return result.clean() ? kExitClean : kExitProblems; }

// The two checks end alike: the engine's threads, its run, the end text.
template <typename Engine>
int runCheckEngine(Engine& engine, const TaskToolOptions& options, ConsoleTaskReport& report)
{
    if (options.threads > 0)
        engine.setThreads(options.threads);
    const TaskRunResult result = engine.run();
    report.finish();
    std::fprintf(stderr, "%s\n", CheckEndText(result.stopped, report.lines()).toUtf8().constData());
    return exitCode(result);
}

int runCheck(const TaskToolOptions& options, const Task& task, ConsoleTaskReport& report)
{
    CCheckFileEngine engine(task, report, stopFlag);
    engine.setFullDecode(options.fullDecode);
    return runCheckEngine(engine, options, report);
}

int runContinuity(const TaskToolOptions& options, const Task& task, ILumetraDBInterface* store,
                  ConsoleTaskReport& report)
{
    CVerifySequenceEngine engine(task, report, stopFlag);
    engine.setThreshold(threshold(options, store));
    return runCheckEngine(engine, options, report);
}

int runSplit(const TaskToolOptions& options, const Task& task, ConsoleTaskReport& report)
{
    SegmentSettings settings;
    // As the dialog's frame edits do, no frame number exceeds the largest count.
    const int largest = CSegmentEngine::LargestFrameCount(task);
    settings.startFrame = std::min(options.startFrame, largest);
    settings.endFrame = std::min(options.endFrame, largest);
    settings.splitName = options.splitName.isEmpty()
        ? CSegmentEngine::SplitName(task.LineName, settings.startFrame, settings.endFrame)
        : options.splitName;
    settings.outputPath = options.outputPath;
    const QString invalid = CSegmentEngine::ValidationText(settings);
    if (!invalid.isEmpty())
        return fail(invalid, kExitUsage);
    const QString notMade = CSegmentEngine::CreateOutputTaskDirectory(settings);
    if (!notMade.isEmpty())
        return fail(notMade);
    CSegmentEngine engine(task, settings, report, stopFlag);
    if (options.threads > 0)
        engine.setThreads(options.threads);
    const TaskRunResult result = engine.run();
    report.finish();
    std::fprintf(stderr, "%s\n", CSegmentEngine::EndText(result.stopped).toUtf8().constData());
    if (!result.stopped)
        std::printf("%s\n", CSegmentEngine::OutputTaskDirectory(settings).toUtf8().constData());
    return exitCode(result);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() == 1 && (arguments[0] == QLatin1String("--help") || arguments[0] == QLatin1String("-h"))) {
        std::printf("%s", TaskToolOptions::Usage().toUtf8().constData());
        return kExitClean;
    }
    TaskToolOptions options;
    QString error;
    if (!options.parse(arguments, &error)) {
        std::fprintf(stderr, "lumetra-task: %s\n%s", error.toUtf8().constData(),
                     TaskToolOptions::Usage().toUtf8().constData());
        return kExitUsage;
    }
    // A base database that is there but does not open is a failure, not a
    // run without channel names and "Door".
    const BaseStoreHandle store = openStore(options, &error);
    if (!store && !error.isEmpty())
        return fail(error);
    Task task;
    if (!loadTask(options, store.get(), &task, &error))
        return fail(error);
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    ConsoleTaskReport report(options.quiet);
    // A run that cannot go on (memory, threads) is a failure to report, not an abort.
    try {
        switch (options.command) {
        case TaskToolOptions::Command::Check:
            return runCheck(options, task, report);
        case TaskToolOptions::Command::Continuity:
            return runContinuity(options, task, store.get(), report);
        case TaskToolOptions::Command::Split:
            return runSplit(options, task, report);
        }
    } catch (const std::exception& error) {
        report.finish();
        return fail(QString::fromLocal8Bit(error.what()));
    }
    return kExitUsage;
}
