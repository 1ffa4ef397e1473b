/*
 * Turns command-line arguments into a ViewOptions record. Parse walks the list once: it sets
 * flags, hands each value option and the argument after it to ParseOption, and collects everything
 * else as files. Validate then checks how the options combine. The record is built in a local copy
 * and given to the caller only when all checks pass, so on Error the caller's options are
 * untouched.
 */
#include "ViewOptionParser.h"

#include "FailWith.h"
#include "FrameGeometry.h"

#include <QRegularExpression>
#include <limits>
#include <utility>

namespace
{
constexpr int MaxFramesPerScreen = 8;   // the control stores anything above as 8
constexpr int MaxSide = 16384;   // of a snapshot or a fixed-size box

// Parses through 64 bits so a value beyond int range is reported against the range instead of
// wrapping. For example, --frames 9 yields "from 1 to 8, not \"9\"".
bool ParseInt(const QString& name, const QString& text, int low, int high, int* value, QString* error)
{
    bool ok = false;
    const qint64 parsed = text.toLongLong(&ok);
    if (!ok || parsed < low || parsed > high)
        return Fail(error, QStringLiteral("%1 needs a whole number from %2 to %3, not \"%4\"").arg(name).arg(low).arg(high).arg(text));
    *value = int(parsed);
    return true;
}

bool ParseZoom(const QString& text, double* zoom, QString* error)
{
    bool ok = false;
    // The negated range test also refuses a NaN, which compares false both ways.
    const double parsed = text.toDouble(&ok);
    // The control would clamp silently; a viewer asked for 20 should say so.
    if (!ok || !(parsed >= MinimumZoom && parsed <= MaximumZoom))
        return Fail(error, QStringLiteral("--zoom needs a number from %1 to %2, not \"%3\"")
                               .arg(MinimumZoom).arg(MaximumZoom).arg(text));
    *zoom = parsed;
    return true;
}

bool ParseSize(const QString& name, const QString& text, QSize* size, QString* error)
{
    // At most five digits per side keeps toInt from overflowing before the bound is checked.
    // 800x600 and 800X600 pass; 20000x10, 0x5 and 800 x 600 fail, since a failed match leaves both
    // sides 0.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,5})[xX](\\d{1,5})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    const int width = match.hasMatch() ? match.captured(1).toInt() : 0;
    const int height = match.hasMatch() ? match.captured(2).toInt() : 0;
    if (width < 1 || height < 1 || width > MaxSide || height > MaxSide)
        return Fail(error, QStringLiteral("%1 needs WIDTHxHEIGHT, each 1 to %2, not \"%3\"").arg(name).arg(MaxSide).arg(text));
    *size = QSize(width, height);
    return true;
}

bool ParseChannelIds(const QString& text, std::vector<int>* ids, QString* error)
{
    std::vector<int> parsed;
    // Each comma-separated part is trimmed and must be a non-negative int. An empty part, as in
    // "1,,2", fails. Nothing is stored unless every part passed.
    for (const QString& part : text.split(QLatin1Char(','))) {
        int id = 0;
        if (!ParseInt(QStringLiteral("--channel-ids"), part.trimmed(), 0, std::numeric_limits<int>::max(), &id, error))
            return false;
        parsed.push_back(id);
    }
    *ids = std::move(parsed);
    return true;
}

// The argument after any of these is consumed as its value whatever it looks like. So "--image -3"
// reaches ParseInt and fails there, not as an unknown option.
bool TakesValue(const QString& name)
{
    static const QStringList names = {"--image", "--zoom", "--frames", "--faults", "--channel-ids",
                                      "--paint-mode", "--snapshot", "--size", "--fasten", "--db"};
    return names.contains(name);
}

// The switch of a flag option, null when `name` is none.
bool* FlagOf(const QString& name, ViewOptions* options)
{
    // Maps each flag name to its bool member, so one table serves every flag.
    const std::pair<const char*, bool ViewOptions::*> flags[] = {
        {"--thread-load", &ViewOptions::threadLoad},
        {"--mark", &ViewOptions::markMode},
        {"--ruler", &ViewOptions::rulerMode},
        {"--read-only", &ViewOptions::readOnly},
    };
    for (const auto& [flag, member] : flags)
        if (name == QLatin1String(flag))
            return &(options->*member);
    return nullptr;
}
}

const char* ViewOptionParser::UsageText()
{
    return "usage: lumetra-view [options] FILE.bimf...\n"
           "Shows channel big files side by side in the image display control, without\n"
           "a database: one channel per file, TrackIDs 1, 2, ... in the order given.\n"
           "  --image N             first image shown (default 1)\n"
           "  --zoom Z              magnification 0.01 to 8 (default 0.4)\n"
           "  --frames F            frames per screen 1 to 8 (default 2)\n"
           "  --thread-load         frames load on the loader threads (the default)\n"
           "  --no-thread-load      frames load on the window's thread as they are needed\n"
           "  --faults DEFECTFILE   draw the defects of this defect file and store the\n"
           "                        defects added, changed and deleted there (without it\n"
           "                        new defects are kept in memory only, not stored)\n"
           "  --channel-ids C,...   FaultChannelID of each file in the defect file, in file\n"
           "                        order (default: a file's channel is its TrackID)\n"
           "  --mark                start in mark mode: the right button draws defect boxes\n"
           "  --ruler               start in ruler mode: the left button measures\n"
           "  --read-only           start with the defects locked against changes\n"
           "  --fasten CXxCY        box of a right double-click, frame pixels (default\n"
           "                        100x100; the program itself has no box until one is set)\n"
           "  --db BASEDB           base database with the defect types (default\n"
           "                        db/basedata.mdb in the program directory; without it\n"
           "                        the type menu is empty)\n"
           "  --paint-mode M        1 = OpenGL, anything else = raster (default 0)\n"
           "  --snapshot OUT.png --size WxH\n"
           "                        no window: draw a WxH client area once every frame\n"
           "                        on screen is loaded, write it as a PNG and exit\n"
           "  --help                this text\n"
           "Keys: Up/Down and Left/Right scroll while held, Space pages automatically,\n"
           "PageUp/PageDown move a screen, Home/End go to the first/last image, +/- zoom,\n"
           "M mark mode, R ruler mode, L read-only lock (each on/off).\n"
           "Exit status: 0 done, 1 the snapshot could not be made, 2 wrong usage or a file\n"
           "that cannot be opened.\n";
}

ViewOptionParser::Result ViewOptionParser::Parse(const QStringList& arguments, ViewOptions* options, QString* error)
{
    // Asking for help is never wrong usage, whatever stands beside it.
    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h")))
        return Result::Help;
    ViewOptions parsed;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // Flags take no value and only ever switch their member on; --no-thread-load is the one
        // option that switches something off.
        if (bool* flag = FlagOf(argument, &parsed)) {
            *flag = true;
            continue;
        }
        if (argument == QLatin1String("--no-thread-load")) {
            parsed.threadLoad = false;
            continue;
        }
        if (TakesValue(argument)) {
            // A value option at the very end has nothing left to take.
            if (i + 1 >= arguments.size()) {
                Fail(error, QStringLiteral("%1 needs a value").arg(argument));
                return Result::Error;
            }
            // The pre-increment consumes the value, so the loop does not read it again as a file
            // or an option.
            if (!ParseOption(argument, arguments[++i], &parsed, error))
                return Result::Error;
            continue;
        }
        // A lone "-" has size 1 and is kept as a file name.
        if (argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            Fail(error, QStringLiteral("unknown option \"%1\"").arg(argument));
            return Result::Error;
        }
        // Files keep command-line order, which fixes their TrackIDs 1, 2, and so on.
        parsed.files << argument;
    }
    if (!Validate(parsed, error))
        return Result::Error;
    *options = std::move(parsed);
    return Result::Run;
}

bool ViewOptionParser::ParseOption(const QString& name, const QString& value, ViewOptions* options, QString* error)
{
    if (name == QLatin1String("--image"))
        return ParseInt(name, value, 1, std::numeric_limits<int>::max(), &options->image, error);
    if (name == QLatin1String("--zoom"))
        return ParseZoom(value, &options->zoom, error);
    if (name == QLatin1String("--frames"))
        return ParseInt(name, value, 1, MaxFramesPerScreen, &options->framesPerScreen, error);
    if (name == QLatin1String("--paint-mode"))
        return ParseInt(name, value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                        &options->paintMode, error);
    if (name == QLatin1String("--size"))
        return ParseSize(name, value, &options->snapshotSize, error);
    if (name == QLatin1String("--fasten"))
        return ParseSize(name, value, &options->fastenSize, error);
    if (name == QLatin1String("--channel-ids"))
        return ParseChannelIds(value, &options->channelIds, error);
    // Only --faults, --db and --snapshot reach this point, all taking file names. An empty value
    // would read as "not given" in ViewOptions, so it is refused.
    if (value.isEmpty())
        return Fail(error, QStringLiteral("%1 needs a file name").arg(name));
    if (name == QLatin1String("--faults"))
        options->faultsPath = value;
    else if (name == QLatin1String("--db"))
        options->databasePath = value;
    else
        options->snapshotPath = value;
    return true;
}

bool ViewOptionParser::Validate(const ViewOptions& options, QString* error)
{
    // Validate sees the finished record, so these checks hold whatever order the options came in.
    if (options.files.isEmpty())
        return Fail(error, QStringLiteral("no big file given"));
    // snapshotSize is invalid by default and becomes valid only through --size, so --snapshot
    // without --size, or the reverse, fails here.
    if (options.snapshot() != options.snapshotSize.isValid())
        return Fail(error, QStringLiteral("--snapshot and --size go together"));
    // One id per file, so channelIdOfTrack can index by TrackID - 1 without going past the end.
    // Example: three files with "--channel-ids 4,5" fails as "2 channels for 3 files".
    if (!options.channelIds.empty() && options.channelIds.size() != size_t(options.files.size()))
        return Fail(error, QStringLiteral("--channel-ids names %1 channels for %2 files")
                               .arg(options.channelIds.size()).arg(options.files.size()));
    if (!options.channelIds.empty() && options.faultsPath.isEmpty())
        return Fail(error, QStringLiteral("--channel-ids needs --faults"));
    return true;
}
