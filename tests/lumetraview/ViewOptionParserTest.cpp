// lumetra-view's command line: one table of accepted lines with what they
// set, and one of refused lines with what the message names.

#include "ViewOptionParser.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{
// Splits only on single spaces and drops empty pieces, so "" gives an empty list. Nothing is
// quoted, so no test line may hold a path with a space in it.
QStringList Words(const char* line)
{
    return QString::fromUtf8(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}
}

// Only two file names are given, so every other field shows what Parse leaves in a default
// ViewOptions. channelIdOfTrack(2) == 2 shows that, without --channel-ids, a track's channel id is
// its own track number.
TEST(ViewOptionParser, DefaultsAreTheProgramsDrawingDefaults)
{
    ViewOptions options;
    QString error;
    ASSERT_EQ(ViewOptionParser::Parse(Words("a.bimf b.bimf"), &options, &error), ViewOptionParser::Result::Run);
    EXPECT_EQ(options.files, QStringList({"a.bimf", "b.bimf"}));
    EXPECT_EQ(options.image, 1);
    EXPECT_DOUBLE_EQ(options.zoom, 0.4);
    EXPECT_EQ(options.framesPerScreen, 2);
    EXPECT_TRUE(options.threadLoad);
    EXPECT_EQ(options.paintMode, 0);
    EXPECT_FALSE(options.snapshot());
    EXPECT_EQ(options.channelIdOfTrack(2), 2);
    EXPECT_FALSE(options.markMode || options.rulerMode || options.readOnly);
    EXPECT_EQ(options.fastenSize, QSize(100, 100));
    EXPECT_TRUE(options.databasePath.isEmpty());
}

TEST(ViewOptionParser, AcceptedLinesSetTheirOptions)
{
    struct Case
    {
        const char* line;
        std::function<bool(const ViewOptions&)> holds;
    };
    // Each line is paired with a predicate over the parsed options. Several lines sit at the edges
    // the refused table crosses: zoom 0.01 and 8 pass while 0 and 8.5 fail, and 16384 passes for
    // --fasten while 16385 fails. Sizes also take an upper-case X and leading zeros.
    const Case cases[] = {
        {"--image 40 a.bimf", [](const ViewOptions& o) { return o.image == 40; }},
        {"--zoom 0.01 a.bimf", [](const ViewOptions& o) { return o.zoom == 0.01; }},
        {"--zoom 8 a.bimf", [](const ViewOptions& o) { return o.zoom == 8.0; }},
        {"--frames 8 a.bimf", [](const ViewOptions& o) { return o.framesPerScreen == 8; }},
        {"a.bimf --thread-load", [](const ViewOptions& o) { return o.threadLoad; }},
        {"a.bimf --no-thread-load", [](const ViewOptions& o) { return !o.threadLoad; }},
        {"--paint-mode 1 a.bimf", [](const ViewOptions& o) { return o.paintMode == 1; }},
        {"--paint-mode -3 a.bimf", [](const ViewOptions& o) { return o.paintMode == -3; }},
        {"--faults d.accdb a.bimf", [](const ViewOptions& o) { return o.faultsPath == "d.accdb"; }},
        {"--faults d.accdb --channel-ids 1010,1020 a.bimf b.bimf",
         [](const ViewOptions& o) { return o.channelIdOfTrack(1) == 1010 && o.channelIdOfTrack(2) == 1020; }},
        {"--snapshot out.png --size 640x480 a.bimf",
         [](const ViewOptions& o) { return o.snapshot() && o.snapshotPath == "out.png" && o.snapshotSize == QSize(640, 480); }},
        {"a.bimf --size 1X1 --snapshot o.png", [](const ViewOptions& o) { return o.snapshotSize == QSize(1, 1); }},
        {"--mark a.bimf", [](const ViewOptions& o) { return o.markMode && !o.rulerMode && !o.readOnly; }},
        {"a.bimf --ruler", [](const ViewOptions& o) { return o.rulerMode && !o.markMode && !o.readOnly; }},
        {"--read-only a.bimf", [](const ViewOptions& o) { return o.readOnly && !o.markMode && !o.rulerMode; }},
        {"--mark --ruler --read-only --thread-load a.bimf",
         [](const ViewOptions& o) { return o.markMode && o.rulerMode && o.readOnly && o.threadLoad; }},
        {"--fasten 120x80 a.bimf", [](const ViewOptions& o) { return o.fastenSize == QSize(120, 80); }},
        {"--fasten 1X1 a.bimf", [](const ViewOptions& o) { return o.fastenSize == QSize(1, 1); }},
        {"--fasten 16384x00016 a.bimf", [](const ViewOptions& o) { return o.fastenSize == QSize(16384, 16); }},
        {"--db /base/basedata.mdb a.bimf", [](const ViewOptions& o) { return o.databasePath == "/base/basedata.mdb"; }},
    };
    for (const Case& c : cases) {
        // Fresh options and a fresh error for each case, so no earlier line's values can satisfy a
        // later predicate.
        ViewOptions options;
        QString error;
        // ASSERT leaves the whole test at the first refused line, because checking the predicate
        // on options the parser rejected would mean nothing.
        ASSERT_EQ(ViewOptionParser::Parse(Words(c.line), &options, &error), ViewOptionParser::Result::Run)
            << c.line << ": " << error.toStdString();
        EXPECT_TRUE(c.holds(options)) << c.line;
    }
}

TEST(ViewOptionParser, RefusedLinesSayWhy)
{
    struct Case
    {
        const char* line;
        const char* named;   // part of the message
    };
    // Each refused line gives a piece the message must contain. The empty line and a line without
    // files both name the missing data file. --snapshot and --size are refused unless both are
    // given, and the count of --channel-ids must match the count of files. --mark=1 and --readonly
    // count as unknown options, because only the exact spellings are accepted.
    const Case cases[] = {
        {"", "no big file"},
        {"--image 5", "no big file"},
        {"--image 0 a.bimf", "--image"},
        {"--image x a.bimf", "--image"},
        {"--zoom 0 a.bimf", "--zoom"},
        {"--zoom 8.5 a.bimf", "--zoom"},
        {"--zoom nan a.bimf", "--zoom"},
        {"--frames 0 a.bimf", "--frames"},
        {"--frames 9 a.bimf", "--frames"},
        {"--paint-mode one a.bimf", "--paint-mode"},
        {"a.bimf --image", "--image needs a value"},
        {"--snapshot out.png a.bimf", "--snapshot and --size"},
        {"--size 640x480 a.bimf", "--snapshot and --size"},
        {"--snapshot o.png --size 640 a.bimf", "--size"},
        {"--snapshot o.png --size 0x10 a.bimf", "--size"},
        {"--snapshot o.png --size 20000x10 a.bimf", "--size"},
        {"--faults d.accdb --channel-ids 1,2 a.bimf", "2 channels for 1 files"},
        {"--channel-ids 1 a.bimf", "--channel-ids needs --faults"},
        {"--faults d.accdb --channel-ids 1,x a.bimf", "--channel-ids"},
        {"--flip a.bimf", "unknown option \"--flip\""},
        {"--fasten 0x10 a.bimf", "--fasten needs WIDTHxHEIGHT"},
        {"--fasten 10x0 a.bimf", "--fasten"},
        {"--fasten 100 a.bimf", "--fasten"},
        {"--fasten 100x a.bimf", "--fasten"},
        {"--fasten -5x5 a.bimf", "--fasten"},
        {"--fasten 16385x10 a.bimf", "--fasten"},
        {"--fasten 1.5x2 a.bimf", "--fasten"},
        {"--fasten 12x12x12 a.bimf", "--fasten"},
        {"a.bimf --fasten", "--fasten needs a value"},
        {"a.bimf --db", "--db needs a value"},
        {"--mark=1 a.bimf", "unknown option \"--mark=1\""},
        {"--readonly a.bimf", "unknown option"},
    };
    for (const Case& c : cases) {
        ViewOptions options;
        // 77 is a marker no case sets. If it survives, a refused line did not write into the
        // caller's options, even when the parser got as far as reading a value, as in "--image 0".
        options.image = 77;
        QString error;
        EXPECT_EQ(ViewOptionParser::Parse(Words(c.line), &options, &error), ViewOptionParser::Result::Error) << c.line;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.named))) << c.line << ": " << error.toStdString();
        EXPECT_EQ(options.image, 77) << "a refused line leaves the options alone: " << c.line;
    }
}

TEST(ViewOptionParser, HelpWinsOverEverythingElse)
{
    ViewOptions options;
    QString error;
    // --help is reported whether it comes before or after the out-of-range --zoom 99, so the zoom
    // error does not end parsing before --help is seen. -h is its short form, and neither needs a
    // file.
    EXPECT_EQ(ViewOptionParser::Parse(Words("--zoom 99 --help"), &options, &error), ViewOptionParser::Result::Help);
    EXPECT_EQ(ViewOptionParser::Parse(Words("--help --zoom 99"), &options, &error), ViewOptionParser::Result::Help);
    EXPECT_EQ(ViewOptionParser::Parse(Words("-h"), &options, &error), ViewOptionParser::Result::Help);
}
