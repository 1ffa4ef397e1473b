// lumetra-view run as a user runs it, on the simulator's tiny run: snapshots
// of the asked size showing the frames (the same picture with loader
// threads), defects drawn from the defect file, and exit code 2 for wrong
// usage and files it cannot open.

#include "CFaultStore.h"
#include "TinyRun.h"

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace
{
struct ViewResult
{
    // Stays -1 when the process crashed or was killed, because RunView takes the exit code only
    // from a normal exit.
    int exitCode = -1;
    QString output;   // standard output and error, merged
};

ViewResult RunView(const QStringList& arguments)
{
    // Runs the built program found at LUMETRA_VIEW_PATH, with the offscreen Qt platform so no
    // display is needed.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    // Merged channels give the tests one text to search, whichever stream the program writes its
    // messages to.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral(LUMETRA_VIEW_PATH), arguments);
    // A run that takes more than 60 seconds fails the test, but whatever output was read is still
    // returned.
    EXPECT_TRUE(process.waitForFinished(60000)) << arguments.join(u' ').toStdString();
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll())};
}

// Pixels of the picture that have exactly one of `colours` (0xRRGGBB).
int CountColours(const QImage& picture, const std::vector<QRgb>& colours)
{
    // The alpha byte is masked off before the comparison. Because the count is compared with > 0,
    // a pixel adds one even if it matches a duplicated colour.
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            count += std::count(colours.begin(), colours.end(), picture.pixel(x, y) & 0xFFFFFF) > 0;
    return count;
}

// The tiny run written once for all tests.
class ViewToolProcessTest : public TinyRunTest
{
protected:
    // The data files of the suite's shared tiny run, in the order of its channels.
    static QStringList DataPaths() { return run->dataPaths(); }

    QImage Snapshot(const QStringList& arguments, const QString& name, QSize size)
    {
        // Output goes into this test's scratch directory. The size is sent as WIDTHxHEIGHT, for
        // example QSize(900, 380) becomes "--size 900x380".
        const QString out = scratch.filePath(name);
        const ViewResult result = RunView(QStringList{"--snapshot", out, "--size",
                                                      QStringLiteral("%1x%2").arg(size.width()).arg(size.height())}
                                          + arguments);
        EXPECT_EQ(result.exitCode, 0) << result.output.toStdString();
        // After a failed run the file is missing and the returned image is null.
        return QImage(out);
    }

    // Each test gets its own temporary directory, removed with the fixture, so snapshot names can
    // repeat across tests.
    QTemporaryDir scratch;
};

const QRgb Background = 0xFFFFFF;
// Outline colours of valid, invalid and pending defects.
const std::vector<QRgb> DefectOutlines = {0xA0C000, 0x00A000, 0x0080A0};
}

TEST_F(ViewToolProcessTest, SnapshotHasTheAskedSizeAndShowsTheFrames)
{
    ASSERT_TRUE(run->ready);
    const QImage picture = Snapshot(QStringList{"--zoom", "0.5"} + DataPaths(), "six.png", QSize(900, 380));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(900, 380));
    // Six columns of 128 pixels and two rows of 100 at zoom 0.5: nearly half
    // of the picture is frames.
    const int framePixels = picture.width() * picture.height() - CountColours(picture, {Background});
    // The frames cover 6 x 128 x 2 x 100 = 153600 of the 342000 pixels, about 45%. The bound asks
    // for more than a fifth (68400), because headers and text also count as non-white.
    EXPECT_GT(framePixels, picture.width() * picture.height() / 5);
}

TEST_F(ViewToolProcessTest, LoaderThreadsGiveTheSamePicture)
{
    ASSERT_TRUE(run->ready);
    const QStringList arguments = QStringList{"--image", "4", "--frames", "3", "--zoom", "0.5"} + DataPaths();
    const QImage direct = Snapshot(arguments, "direct.png", QSize(900, 420));
    // A whole-image comparison passes only if the threaded run finished loading every visible
    // frame before it wrote the snapshot.
    const QImage threaded = Snapshot(QStringList{"--thread-load"} + arguments, "threaded.png", QSize(900, 420));
    ASSERT_FALSE(direct.isNull());
    EXPECT_TRUE(direct == threaded) << "frames still loading were drawn";
}

TEST_F(ViewToolProcessTest, DefectsOfTheDefectFileAreOutlined)
{
    ASSERT_TRUE(run->ready);
    CFaultStore store;
    // 1 is the success value of OpenFaultDBFile and LoadChannelFaults.
    ASSERT_EQ(store.OpenFaultDBFile(run->summary.faultFilePath), 1);
    // The first channel with defects, shown alone at its first defect.
    const ChannelPlan* channel = nullptr;
    std::vector<_FAULT_> faults;
    // Channels are scanned in order. The break leaves faults holding the list of the channel that
    // was chosen.
    for (const ChannelPlan& plan : run->summary.channels) {
        ASSERT_EQ(store.LoadChannelFaults(plan.track.Track_ChannelID, faults), 1);
        if (!faults.empty()) {
            channel = &plan;
            break;
        }
    }
    ASSERT_NE(channel, nullptr) << "the tiny run has no defect";
    // One frame per screen at zoom 1, starting at the image of the channel's first defect, so that
    // defect is on screen.
    const QStringList shown = {"--zoom", "1", "--frames", "1", "--image", QString::number(faults.front().FaultImage),
                               channel->dataPath};

    const QImage plain = Snapshot(shown, "plain.png", QSize(400, 300));
    const QImage outlined = Snapshot(QStringList{"--faults", run->summary.faultFilePath, "--channel-ids",
                                                 QString::number(channel->track.Track_ChannelID)}
                                         + shown,
                                     "outlined.png", QSize(400, 300));
    // The plain picture must hold none of the outline colours, so the 20 or more such pixels in
    // the second picture come from the drawn defects.
    EXPECT_EQ(CountColours(plain, DefectOutlines), 0);
    EXPECT_GT(CountColours(outlined, DefectOutlines), 20);
}

TEST_F(ViewToolProcessTest, FilesItCannotOpenAndWrongUsageExitWithTwo)
{
    ASSERT_TRUE(run->ready);
    const QString garbage = scratch.filePath("garbage.bimf");
    {
        QFile file(garbage);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(1000, 'g'));
    }
    const QString out = scratch.filePath("never.png");
    const struct
    {
        QStringList arguments;
        QString named;
    } cases[] = {
        {{DataPaths().front(), scratch.filePath("missing.bimf")}, scratch.filePath("missing.bimf")},
        {{garbage}, garbage},
        {{"--faults", scratch.filePath("none.accdb"), DataPaths().front()}, scratch.filePath("none.accdb")},
        {{"--faults", garbage, DataPaths().front()}, garbage},
        {{"--zoom", "20", DataPaths().front()}, "--zoom"},
        {{}, "no big file"},
    };
    for (const auto& c : cases) {
        const ViewResult result = RunView(QStringList{"--snapshot", out, "--size", "100x100"} + c.arguments);
        EXPECT_EQ(result.exitCode, 2) << c.arguments.join(u' ').toStdString();
        EXPECT_TRUE(result.output.contains(c.named)) << result.output.toStdString();
    }
    // All cases share one output path, so this single check shows that no refused run wrote a
    // snapshot.
    EXPECT_FALSE(QFile::exists(out));
}

TEST_F(ViewToolProcessTest, HelpIsNoError)
{
    // Does not check run->ready, because help needs no data.
    const ViewResult result = RunView({"--help"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.output.contains("usage: lumetra-view")) << result.output.toStdString();
}
