/*
 * Plans what the program does with a directory named on its command line. bestMatch tries the
 * remembered template first and then every other template, keeping whichever matches the most
 * channel files. Plan then looks for a stored task that already holds any chosen file, and runs
 * the import checks only when no such task exists. DirectoryArgument picks the directory out of
 * the raw arguments.
 */
#include "CTaskDirectoryImport.h"

#include "CDefaultTemplateSetting.h"
#include "CTaskDirectoryMatch.h"
#include "CTaskImportCheck.h"
#include "ILumetraDBInterface.h"

#include <QFileInfo>
#include <QSet>

namespace {

QString canonical(const QString& path)
{
    // canonicalFilePath is empty for a path that does not exist, so the absolute path is used
    // instead and missing files can still be compared.
    const QString resolved = QFileInfo(path).canonicalFilePath();
    return resolved.isEmpty() ? QFileInfo(path).absoluteFilePath() : resolved;
}

// The template with the most matched channels; among equals the one import
// used last, else the first in the store's order.
TaskDirectoryMatch bestMatch(ILumetraDBInterface& store, const QString& programDirectory, const QString& directory,
                             int* templateId)
{
    std::vector<ILumetraDBInterface::_channel_template_> templates;
    store.GetChannelTemplates(templates);
    const int remembered = CDefaultTemplateSetting::Choose(templates, CDefaultTemplateSetting::Read(programDirectory));
    *templateId = remembered;
    // The remembered template is matched first, so it wins ties: another template replaces it only
    // with strictly more matched channels. For example, remembered 4 against another 4 keeps the
    // remembered one.
    TaskDirectoryMatch best = CTaskDirectoryMatch::Match(store, remembered, directory, QString());
    for (const auto& candidate : templates) {
        if (candidate.TEMPLATE_ID == remembered)
            continue;
        TaskDirectoryMatch match = CTaskDirectoryMatch::Match(store, candidate.TEMPLATE_ID, directory, QString());
        if (match.matched > best.matched) {
            best = std::move(match);
            *templateId = candidate.TEMPLATE_ID;
        }
    }
    return best;
}

} // namespace

TaskDirectoryPlan CTaskDirectoryImport::Plan(ILumetraDBInterface& store, const QString& programDirectory,
                                             const QString& directory)
{
    TaskDirectoryPlan plan;
    const TaskDirectoryMatch match = bestMatch(store, programDirectory, directory, &plan.templateId);
    // With no matched channel, the plan carries only the match's message and templateId, and
    // storedTaskId stays -1.
    if (match.matched == 0) {
        plan.message = match.message;
        return plan;
    }
    plan.entries = match.chosen();
    plan.taskName = match.taskName;
    plan.storedTaskId = storedTaskHolding(store, plan.entries);
    // When a stored task already holds the files, message stays empty and the entries are never
    // checked, since the program opens that task instead.
    if (plan.storedTaskId <= 0)
        plan.message = CTaskImportCheck::Check(plan.entries, plan.taskName);
    return plan;
}

int CTaskDirectoryImport::storedTaskHolding(ILumetraDBInterface& store, const TaskImportEntries& entries)
{
    QSet<QString> paths;
    for (const TaskImportEntry& entry : entries)
        paths.insert(canonical(entry.file.FilePath));
    std::vector<ILumetraDBInterface::_DB_TASK_STRUCT_> tasks;
    // A failed task read counts as no stored task, so Plan goes on to the import checks.
    if (!store.GetTasks(0, 0, tasks))
        return -1;
    for (const auto& task : tasks)
        for (const auto& file : task.files)
            if (paths.contains(canonical(file.FilePath)))
                return task.TaskID;
    return -1;
}

QString CTaskDirectoryImport::DirectoryArgument(const QStringList& arguments)
{
    // Index 0 is the program's name. For example, ["app","--task","7","/data/t1"] skips "7" as the
    // option's value and returns "/data/t1".
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--task")) {
            ++i;
            continue;
        }
        // Any other option starting with '-' is skipped on its own, without consuming a value.
        if (!argument.startsWith(QLatin1Char('-')))
            return argument;
    }
    return QString();
}
