#pragma once
// What every lumetra-admin command shares: its signature, its exit codes and
// how it finds and opens the base database it lists. Commands run on the
// main thread, cost one short database session, and report every failure as
// a message on `err` and an exit code, never by exception.

#include "CBaseStoreOpener.h"
#include "ILumetraDBInterface.h"

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <map>
#include <memory>

namespace Admin
{
constexpr int ExitDone = 0;
constexpr int ExitFailed = 1;  // the database or file cannot be opened or read
constexpr int ExitUsage = 2;

// A command: its arguments after the command name, its output and its
// messages; answers the exit code.
using Command = int (*)(const QStringList& args, QTextStream& out, QTextStream& err);

using StoreHandle = BaseStoreHandle;

// The arguments of a listing: one DIR|DB path and the values of its options.
struct ListingArguments
{
    QString target;
    std::map<QString, QString> options;  // "--year" -> "2019"
};

// Takes the options named in `valueOptions`, each followed by its value;
// other arguments go to `targets` (refused when it is null). False with a
// message on `err` otherwise.
bool ParseOptionArguments(const QStringList& args, const QStringList& valueOptions, ListingArguments* parsed,
                          QTextStream& err, QStringList* targets);

// Splits `args` into the target and the options named in `valueOptions`,
// each followed by its value. False with a message on `err` otherwise.
bool ParseListingArguments(const QStringList& args, const QStringList& valueOptions, ListingArguments* parsed,
                           QTextStream& err, const char* targetName = "program directory or base database");

// The value of a number option, left as it is when the option is absent;
// false after a usage message when it is not a whole number in `low`..`high`.
bool NumberOption(const ListingArguments& parsed, const QString& name, int low, int high, int* value,
                  QTextStream& err);

// The program directory whose settings and templates apply to a command
// pointed at `database` with --db: that directory when it is one, else ours.
QString SettingsDirectory(const QString& database);

// A store connected to the target's base database, or null after telling
// `err` why it cannot be opened.
StoreHandle OpenBaseStore(const QString& target, QTextStream& err);

// The store's explanation of a read that answered 0, on `err`; answers
// ExitFailed.
int ReadFailed(ILumetraDBInterface& store, const char* what, QTextStream& err);
}
