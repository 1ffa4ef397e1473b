/*
 * The import command parses DIR and its options, opens the base store and settles the channel
 * template. It then matches, checks and imports the task directory with the program's import
 * engine. A failing step writes one lumetra-admin line on err and answers ExitUsage for argument
 * problems, ExitFailed otherwise. Only the new TaskID goes to out.
 */
#include "TaskImport.h"

#include "AdminCommand.h"
#include "CDefaultTemplateSetting.h"
#include "CTaskDirectoryMatch.h"
#include "CTaskImportCheck.h"
#include "CTaskImportEngine.h"
#include "ConsoleProgress.h"
#include "ProgramDirectory.h"

#include <QFileInfo>
#include <limits>

using namespace Admin;

namespace
{
const QString DatabaseOption = QStringLiteral("--db");
const QString TemplateOption = QStringLiteral("--template");
const QString NameOption = QStringLiteral("--name");

QString Option(const ListingArguments& parsed, const QString& name)
{
    const auto found = parsed.options.find(name);
    return found == parsed.options.end() ? QString() : found->second;
}

int Failed(const QString& text, QTextStream& err)
{
    // Messages from the program's classes may end lines with "\r\n"; they are reduced to "\n" for
    // the console.
    err << "lumetra-admin: " << QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) << Qt::endl;
    return ExitFailed;
}

// The template named by --template, else the one import used last, else the first.
bool ChooseTemplate(ILumetraDBInterface& store, const ListingArguments& parsed, const QString& database,
                    int* templateId, QTextStream& err)
{
    std::vector<ILumetraDBInterface::_channel_template_> templates;
    if (!store.GetChannelTemplates(templates)) {
        Failed(QStringLiteral("cannot read the channel templates: %1").arg(store.GetLastErrorText()), err);
        return false;
    }
    // When --template was given, templateId already holds it from NumberOption. Otherwise the
    // stored setting of the settings directory is read.
    const int wanted = parsed.options.count(TemplateOption) ? *templateId
                                                            : CDefaultTemplateSetting::Read(SettingsDirectory(database));
    *templateId = CDefaultTemplateSetting::Choose(templates, wanted);
    // Only an explicit choice is checked: if Choose answers a different id, the asked-for template
    // is not in the store.
    if (parsed.options.count(TemplateOption) && *templateId != wanted) {
        Failed(QStringLiteral("no channel template %1 in the base database").arg(wanted), err);
        return false;
    }
    return true;
}

int Import(ILumetraDBInterface& store, const ListingArguments& parsed, int templateId, QTextStream& out,
           QTextStream& err)
{
    if (!QFileInfo(parsed.target).isDir())
        return Failed(QStringLiteral("%1 is not a directory").arg(parsed.target), err);
    const TaskDirectoryMatch match = CTaskDirectoryMatch::Match(store, templateId, parsed.target, Option(parsed, NameOption));
    if (!match.message.isEmpty())
        return Failed(match.message, err);
    const TaskImportEntries entries = match.chosen();
    const QString refused = CTaskImportCheck::Check(entries, match.taskName);
    if (!refused.isEmpty())
        return Failed(refused, err);
    err << CTaskImportEngine::HeadingText(int(entries.size())) << Qt::endl;
    ConsoleProgress progress(err);
    const int taskId = CTaskImportEngine(store, std::chrono::milliseconds(0)).Run(entries, match.taskName, &progress);
    // A negative id is the engine's failure answer; any other value is the new TaskID.
    if (taskId < 0)
        return Failed(QStringLiteral("the task was not imported"), err);
    out << taskId << Qt::endl;
    return ExitDone;
}
}

int ImportTask(const QStringList& args, QTextStream& out, QTextStream& err)
{
    ListingArguments parsed;
    if (!ParseListingArguments(args, {DatabaseOption, TemplateOption, NameOption}, &parsed, err, "task directory"))
        return ExitUsage;
    // kNone stays when --template is absent; NumberOption accepts only 1 and above.
    int templateId = CDefaultTemplateSetting::kNone;
    if (!NumberOption(parsed, TemplateOption, 1, std::numeric_limits<int>::max(), &templateId, err))
        return ExitUsage;
    // A --name made only of spaces is refused here, before any store is opened.
    if (parsed.options.count(NameOption) && Option(parsed, NameOption).trimmed().isEmpty()) {
        err << "lumetra-admin: --name needs a task name" << Qt::endl;
        return ExitUsage;
    }
    const QString database = parsed.options.count(DatabaseOption) ? Option(parsed, DatabaseOption) : ProgramDirectory();
    // The store is opened before the template is chosen, because the templates are read from it.
    StoreHandle store = OpenBaseStore(database, err);
    if (!store)
        return ExitFailed;
    if (!ChooseTemplate(*store, parsed, database, &templateId, err))
        return ExitFailed;
    return Import(*store, parsed, templateId, out, err);
}
