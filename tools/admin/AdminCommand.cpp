/*
 * Shared plumbing for the lumetra-admin commands: argument parsing into a ListingArguments,
 * range-checked number options, and opening the base store, with every failure turned into one
 * line on err. A listing calls ParseListingArguments (which wraps ParseOptionArguments), then
 * NumberOption for each numeric option, then OpenBaseStore, and ReadFailed when a store read
 * answers 0.
 */
#include "AdminCommand.h"

#include "ProgramDirectory.h"

#include <QFileInfo>

namespace Admin
{
bool ParseOptionArguments(const QStringList& args, const QStringList& valueOptions, ListingArguments* parsed,
                          QTextStream& err, QStringList* targets)
{
    // Walks the arguments once, and an option takes the next argument as its value. So
    // {"--year","2019","DIR"} gives options["--year"]="2019" and target DIR, and a repeated option
    // keeps its last value.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& argument = args.at(i);
        if (!argument.startsWith(u'-')) {
            if (!targets) {
                err << "lumetra-admin: unexpected argument " << argument << Qt::endl;
                return false;
            }
            *targets << argument;
        } else if (!valueOptions.contains(argument)) {
            err << "lumetra-admin: unknown option " << argument << Qt::endl;
            return false;
        } else if (i + 1 >= args.size()) {
            err << "lumetra-admin: " << argument << " needs a value" << Qt::endl;
            return false;
        } else {
            parsed->options[argument] = args.at(++i);
        }
    }
    return true;
}

bool ParseListingArguments(const QStringList& args, const QStringList& valueOptions, ListingArguments* parsed,
                           QTextStream& err, const char* targetName)
{
    QStringList targets;
    if (!ParseOptionArguments(args, valueOptions, parsed, err, &targets))
        return false;
    if (targets.size() != 1) {
        err << "lumetra-admin: name exactly one " << targetName << Qt::endl;
        return false;
    }
    parsed->target = targets.first();
    return true;
}

bool NumberOption(const ListingArguments& parsed, const QString& name, int low, int high, int* value,
                  QTextStream& err)
{
    const auto found = parsed.options.find(name);
    if (found == parsed.options.end())
        return true;
    bool ok = false;
    *value = found->second.toInt(&ok);
    // toInt fails on text such as "12a", so "--month 13" and "--month x" both fail with the range
    // 1 to 12 in the message.
    if (!ok || *value < low || *value > high) {
        err << "lumetra-admin: " << name << " needs a number from " << low << " to " << high << Qt::endl;
        return false;
    }
    return true;
}

QString SettingsDirectory(const QString& database)
{
    // A --db pointing at a database file, or at nothing that exists, falls back to this program's
    // own directory.
    return QFileInfo(database).isDir() ? database : ProgramDirectory();
}

StoreHandle OpenBaseStore(const QString& target, QTextStream& err)
{
    QString error;
    StoreHandle store = CBaseStoreOpener::Open(target, &error);
    if (!store)
        err << "lumetra-admin: " << error << Qt::endl;
    return store;
}

int ReadFailed(ILumetraDBInterface& store, const char* what, QTextStream& err)
{
    err << "lumetra-admin: cannot read " << what << ": " << store.GetLastErrorText() << Qt::endl;
    return ExitFailed;
}
}
