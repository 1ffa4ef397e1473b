/*
 * Parses the command word first, because which options are accepted depends on it: an option meant
 * for another command falls through to "unknown option". Every other word that does not start with
 * '-' is collected as a task, and exactly one must be left. Values are read by consuming the next
 * argument, numbers must be positive, and a later repeat of an option overwrites the earlier
 * value.
 */
#include "TaskToolOptions.h"

#include <QRegularExpression>

namespace {

// Accepts only whole numbers above zero, so "0", "-3" and "x" all fail; on failure *value is left
// as it was.
bool positiveNumber(const QString& text, int* value)
{
    bool ok = false;
    const int number = text.toInt(&ok);
    if (!ok || number <= 0)
        return false;
    *value = number;
    return true;
}

} // namespace

QString TaskToolOptions::Usage()
{
    return QStringLiteral(
        "usage: lumetra-task COMMAND TASK [options]\n"
        "  check TASK [--decode]                 every frame read and its size checked\n"
        "  continuity TASK [--threshold N]       every frame decoded, rows checked for breaks\n"
        "  split TASK --start N --end N --out DIR [--name NAME]\n"
        "                                        frames N..N of every channel as a new task directory\n"
        "TASK is a task id of the base database or a task directory (one sub-directory per\n"
        "channel with its .bimf and .dex).\n"
        "  --db DIR|DB     the base database: a program directory or the database file\n"
        "                  (default: the program directory, the executable's folder or $LUMETRA_HOME)\n"
        "  --threshold N   break threshold (default: the option \"Door\", else 15)\n"
        "  --decode        also decode every frame fully\n"
        "  --threads N     worker threads (default: one per core)\n"
        "  --quiet         no progress on standard error\n"
        "Problem lines go to standard output in the order they are found (oldest first),\n"
        "progress and messages to standard error. Ctrl-C stops between two frames.\n"
        "Exit status: 0 clean, 1 problems found or failed, 2 wrong usage.\n");
}

bool TaskToolOptions::taskIsId() const
{
    // Only a whole string of ASCII digits counts: "012" is an id, but "-3" and "12a" are not.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(task).hasMatch();
}

bool TaskToolOptions::parse(const QStringList& arguments, QString* error)
{
    if (arguments.isEmpty()) {
        *error = QStringLiteral("name a command");
        return false;
    }
    const QString name = arguments.first();
    if (name == QLatin1String("check"))
        command = Command::Check;
    else if (name == QLatin1String("continuity"))
        command = Command::Continuity;
    else if (name == QLatin1String("split"))
        command = Command::Split;
    else {
        *error = QStringLiteral("unknown command %1").arg(name);
        return false;
    }
    QStringList targets;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // Takes the next argument as the option's value and steps i past it, so the value is not
        // seen again as a task or an option; "--db" as the last argument fails with "needs a
        // value".
        const auto value = [&](QString* text) {
            if (i + 1 >= arguments.size()) {
                *error = QStringLiteral("%1 needs a value").arg(argument);
                return false;
            }
            *text = arguments.at(++i);
            return true;
        };
        // A number option fails either for a missing value or for one positiveNumber refuses, and
        // the message names both the option and the text.
        const auto number = [&](int* out) {
            QString text;
            if (!value(&text))
                return false;
            if (!positiveNumber(text, out)) {
                *error = QStringLiteral("%1 needs a positive number, not \"%2\"").arg(argument, text);
                return false;
            }
            return true;
        };
        bool ok = true;
        // An option tied to another command passes this whole chain: "--decode" with continuity
        // reaches the startsWith branch and is refused.
        if (argument == QLatin1String("--db"))
            ok = value(&database);
        else if (argument == QLatin1String("--decode") && command == Command::Check)
            fullDecode = true;
        else if (argument == QLatin1String("--threshold") && command == Command::Continuity)
            ok = number(&threshold);
        else if (argument == QLatin1String("--threads"))
            ok = number(&threads);
        else if (argument == QLatin1String("--start") && command == Command::Split)
            ok = number(&startFrame);
        else if (argument == QLatin1String("--end") && command == Command::Split)
            ok = number(&endFrame);
        else if (argument == QLatin1String("--out") && command == Command::Split)
            ok = value(&outputPath);
        else if (argument == QLatin1String("--name") && command == Command::Split)
            ok = value(&splitName);
        else if (argument == QLatin1String("--quiet"))
            quiet = true;
        else if (argument.startsWith(u'-')) {
            *error = QStringLiteral("unknown option %1 for %2").arg(argument, name);
            return false;
        } else
            targets << argument;
        if (!ok)
            return false;
    }
    // No task word fails here, and so do two task words.
    if (targets.size() != 1) {
        *error = QStringLiteral("name exactly one task (an id or a task directory)");
        return false;
    }
    task = targets.first();
    // Since number() refuses 0, a start or end still at 0 means the option was never given.
    if (command == Command::Split && (startFrame == 0 || endFrame == 0 || outputPath.isEmpty())) {
        *error = QStringLiteral("split needs --start, --end and --out");
        return false;
    }
    return true;
}
