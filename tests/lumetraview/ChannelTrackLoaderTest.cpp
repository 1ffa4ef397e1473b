// The viewer's loader against real big files and defect files: tracks in
// the order given with their names, definitions and defects, and every file
// it cannot use refused with the file named and no dialog.

#include "ChannelFiles.h"
#include "ChannelTrackLoader.h"
#include "CPromptRecorder.h"
#include "CTrack.h"
#include "CTrackImageDrawObject.h"
#include "TinyRun.h"
#include "ViewerControl.h"

#include <QFileInfo>
#include <QWidget>
#include <gtest/gtest.h>

namespace
{
// Every test here ends by checking that the recorder saw no prompt. So each failure has to come
// back through the error string, never through a dialog.
class ChannelTrackLoaderTest : public ::testing::Test
{
protected:
    ChannelFiles files;
    QWidget host;
    CPromptRecorder prompts;
};
}

TEST_F(ChannelTrackLoaderTest, EachFileBecomesATrackInTheOrderGiven)
{
    // The second file has 3 frames and, as checked below, a frame width of 32. MaxFrameCount
    // answers the longest track, 7, not the sum 10.
    const QStringList paths = {files.write("right-outer", 7), files.write("left.inner", 3, 32, 24)};
    ChannelTrackLoader loader;
    QString error;
    ASSERT_TRUE(loader.Open(paths, &error)) << error.toStdString();
    EXPECT_EQ(loader.TrackCount(), 2);
    EXPECT_EQ(loader.MaxFrameCount(), 7);

    ViewerControl control;
    ASSERT_TRUE(control.Create(ViewOptions(), &host, QRect(0, 0, 400, 300), nullptr));
    // Tracks take ids 1 and 2 in the order of the paths. The name "left.inner" keeps its inner
    // dot, because only the file's last suffix is cut, as the completeBaseName check further down
    // shows.
    control.ShowTracks(loader, 1);
    const std::vector<CTrack*>& tracks = control.Object().GetAllTracks();
    ASSERT_EQ(tracks.size(), 2u);
    EXPECT_EQ(tracks[0]->GetTrackId(), 1);
    EXPECT_EQ(tracks[0]->GetTrackName(), "right-outer");
    EXPECT_EQ(tracks[0]->GetFrameCount(), 7);
    EXPECT_EQ(tracks[1]->GetTrackId(), 2);
    EXPECT_EQ(tracks[1]->GetTrackName(), "left.inner");
    EXPECT_EQ(tracks[1]->GetFrameWidth(), 32);
    // The control's total is the longest track, 7, not the sum of all frames.
    EXPECT_EQ(control.Object().GetTotalFrames(), 7);
    for (CTrack* track : tracks) {
        // Without LoadFaults a track's channel id falls back to its track id.
        EXPECT_EQ(track->GetChannelId(), track->GetTrackId()) << "without a defect file";
        // MillimetresPerPixel turns an unrecorded header value (0) into 0.0, so the resolution
        // stays zero rather than taking a guessed value.
        EXPECT_EQ(track->GetTrackDefine().TrackVertResolution, 0.0) << "the header records no resolution";
    }
    EXPECT_TRUE(prompts.Prompts().isEmpty());
}

TEST_F(ChannelTrackLoaderTest, DefectsGoToTheTrackOfTheirChannel)
{
    const QStringList paths = {files.write("a", 4), files.write("b", 4), files.write("c", 4)};
    // The rows are channel 1010 with images 1 and 3, channel 1020 with image 2, and channel 1030
    // with image 1. Channel 1030 is given to no track, so its row shows up on none of the three.
    const QString defects = files.writeDefects("defects.accdb", {FaultOn(1010, 1), FaultOn(1020, 2), FaultOn(1010, 3),
                                                                 FaultOn(1030, 1)});
    ChannelTrackLoader loader;
    QString error;
    ASSERT_TRUE(loader.Open(paths, &error)) << error.toStdString();
    // Track 1 is channel 1020, track 2 channel 1010, track 3 a channel without rows.
    const int channels[] = {1020, 1010, 1040};
    // The callback maps a track id (from 1) to its channel. Track 1 gets 1020's single row, track
    // 2 gets 1010's two rows in file order, and track 3 (1040) gets none.
    ASSERT_TRUE(loader.LoadFaults(defects, [&](int trackId) { return channels[trackId - 1]; }, &error))
        << error.toStdString();

    ViewerControl control;
    ASSERT_TRUE(control.Create(ViewOptions(), &host, QRect(0, 0, 400, 300), nullptr));
    control.ShowTracks(loader, 1);
    const std::vector<CTrack*>& tracks = control.Object().GetAllTracks();
    ASSERT_EQ(tracks.size(), 3u);
    ASSERT_EQ(tracks[0]->GetFaults().size(), 1u);
    EXPECT_EQ(tracks[0]->GetFaults()[0].FaultImage, 2);
    // A fault taken by a track carries the track's id in TrackID, not the channel number it was
    // stored under.
    EXPECT_EQ(tracks[0]->GetFaults()[0].TrackID, 1);
    ASSERT_EQ(tracks[1]->GetFaults().size(), 2u);
    EXPECT_EQ(tracks[1]->GetFaults()[0].FaultImage, 1);
    EXPECT_EQ(tracks[1]->GetFaults()[1].FaultImage, 3);
    EXPECT_EQ(tracks[1]->GetFaults()[1].TrackID, 2);
    EXPECT_EQ(tracks[1]->GetChannelId(), 1010);
    EXPECT_TRUE(tracks[2]->GetFaults().empty());
    EXPECT_TRUE(prompts.Prompts().isEmpty());
}

// Each bad file comes after a good one. Open still fails as a whole and keeps no tracks, not even
// the good one opened first, and the error names the bad path.
TEST_F(ChannelTrackLoaderTest, BigFilesItCannotOpenAreNamedAndNothingStaysOpen)
{
    const QString good = files.write("good", 2);
    const QString withoutIndex = files.write("lonely", 2);
    // The big file stays intact, so the missing index is the only cause of the failure.
    QFile::remove(BigFileMaker::indexPathFor(withoutIndex));
    const QString garbage = files.writeBytes("garbage.bimf", QByteArray(4096, 'x'));
    // The garbage file gets a valid index copied from the good file, so it fails on its own bytes
    // and not on a missing index.
    QFile::copy(BigFileMaker::indexPathFor(good), BigFileMaker::indexPathFor(garbage));
    const QString folder = files.path("");
    const QString missing = files.path("missing.bimf");
    for (const QString& bad : {withoutIndex, garbage, folder, missing}) {
        ChannelTrackLoader loader;
        QString error;
        EXPECT_FALSE(loader.Open({good, bad}, &error)) << bad.toStdString();
        EXPECT_TRUE(error.contains(bad)) << error.toStdString();
        EXPECT_EQ(loader.TrackCount(), 0) << bad.toStdString();
    }
    EXPECT_TRUE(prompts.Prompts().isEmpty());
}

TEST_F(ChannelTrackLoaderTest, DefectFilesItCannotReadAreNamedWithoutAPrompt)
{
    ChannelTrackLoader loader;
    QString error;
    ASSERT_TRUE(loader.Open({files.write("a", 2)}, &error)) << error.toStdString();
    const QString notSqlite = files.writeBytes("text.accdb", "no database here");
    const QString otherDatabase = files.writeDefects("other.accdb", {});
    // The file is a readable database that lacks the defect table, unlike the plain text file and
    // the missing path.
    ASSERT_TRUE(files.execute(otherDatabase, QStringLiteral("DROP TABLE FAULT_DETAIL")));
    for (const QString& bad : {files.path("missing.accdb"), notSqlite, otherDatabase}) {
        EXPECT_FALSE(loader.LoadFaults(bad, [](int id) { return id; }, &error)) << bad.toStdString();
        EXPECT_TRUE(error.contains(bad)) << error.toStdString();
    }
    EXPECT_TRUE(prompts.Prompts().isEmpty());
}

TEST(ChannelTrackLoader, HeaderMicrometresBecomeMillimetresAndUnrecordedStaysZero)
{
    // Micrometres are divided by 1000, and non-positive values give 0.0. For example, 500 gives
    // 0.5 and -40 gives 0.0.
    const std::pair<int, double> cases[] = {{0, 0.0}, {-40, 0.0}, {1, 0.001}, {500, 0.5}, {10000, 10.0},
                                            {32767, 32.767}};
    for (const auto& [micrometres, millimetres] : cases)
        EXPECT_DOUBLE_EQ(ChannelTrackLoader::MillimetresPerPixel(micrometres), millimetres) << micrometres;
}

namespace
{
class ChannelTrackLoaderOnTinyRun : public TinyRunTest
{
protected:
    QWidget host;
};
}

TEST_F(ChannelTrackLoaderOnTinyRun, TracksGetTheirChannelResolutionsAndFixedBox)
{
    ASSERT_TRUE(run->ready);
    const std::vector<ChannelPlan>& plans = run->summary.channels;
    ChannelTrackLoader loader;
    QString error;
    ASSERT_TRUE(loader.Open(run->dataPaths(), &error)) << error.toStdString();
    // at() throws on a track id with no plan, so a wrong id fails loudly instead of reading past
    // the vector.
    const auto channelOf = [&](int trackId) { return plans.at(size_t(trackId - 1)).track.Track_ChannelID; };
    ASSERT_TRUE(loader.LoadFaults(run->summary.faultFilePath, channelOf, &error)) << error.toStdString();

    ViewOptions options;
    // The fixed box set in the options reaches every track as its FastenCx and FastenCy.
    options.fastenSize = QSize(120, 90);
    ViewerControl control;
    ASSERT_TRUE(control.Create(options, &host, QRect(0, 0, 400, 300), nullptr));
    control.ShowTracks(loader, 1);
    const std::vector<CTrack*>& tracks = control.Object().GetAllTracks();
    ASSERT_EQ(tracks.size(), plans.size());
    // The header keeps whole micrometres: a frame's track length over its rows
    // along, the channel's own resolution across.
    const double alongMm = double(run->options.stepMm) / run->options.height;
    for (size_t i = 0; i < tracks.size(); ++i) {
        const _TRACK_DEFINE_STRUCT_& define = tracks[i]->GetTrackDefine();
        EXPECT_EQ(define.TrackID, int(i) + 1);
        EXPECT_EQ(define.Track_ChannelID, plans[i].track.Track_ChannelID);
        EXPECT_EQ(define.TrackName, QFileInfo(plans[i].dataPath).completeBaseName());
        // The 0.0005 mm tolerance is half a micrometre. It covers the rounding of the along-track
        // value to whole micrometres in the header.
        EXPECT_NEAR(define.TrackVertResolution, alongMm, 0.0005);
        EXPECT_NEAR(define.TrackHorzResolution, plans[i].track.TrackHorzResolution, 0.0005);
        EXPECT_GT(define.TrackHorzResolution, 0.0);
        EXPECT_EQ(tracks[i]->GetFastenCx(), 120);
        EXPECT_EQ(tracks[i]->GetFastenCy(), 90);
    }
}
