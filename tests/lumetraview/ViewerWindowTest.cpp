// The viewer's window driven by real key presses on the control: the keys
// the control leaves to its host move the view, zoom and switch the modes,
// and the status line follows what the control reports.

#include "ChannelFiles.h"
#include "ChannelTrackLoader.h"
#include "CTrack.h"
#include "CTrackImageDrawObject.h"
#include "ILumetraDrawControlCore.h"
#include "ViewerWindow.h"

#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace
{
class ViewerWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Two channels of 20 and 12 frames, 3 frames per screen, starting at image 5. The loader
        // opens the files before the window is built on it.
        options.files = {files.write("a", 20), files.write("b", 12)};
        options.framesPerScreen = 3;
        options.image = 5;
        QString error;
        ASSERT_TRUE(loader.Open(options.files, &error)) << error.toStdString();
        window = std::make_unique<ViewerWindow>(options, loader);
        ASSERT_TRUE(window->Start(&error)) << error.toStdString();
        window->show();
        // Waiting for exposure makes sure key events reach the control.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    int currentImage() const { return window->Control().Object().GetCurrentImage(); }
    // Clicks go to the control's own widget, so these tests see only the keys the control passes
    // on to its host window.
    void press(int key) { QTest::keyClick(window->Control().Window(), Qt::Key(key)); }

    // Members are destroyed in reverse order, so the window goes before the loader it was built
    // with, and the loader before the files.
    ChannelFiles files;
    ViewOptions options;
    ChannelTrackLoader loader;
    std::unique_ptr<ViewerWindow> window;
};
}

TEST_F(ViewerWindowTest, StartsAtTheAskedImageWithTheControlAsCentralWidget)
{
    EXPECT_EQ(window->centralWidget(), window->Control().Window());
    EXPECT_EQ(currentImage(), 5);
    // "of 20" is the frame count of the longer channel.
    EXPECT_EQ(window->StatusText(), "image 5 of 20   offset 0 rows   zoom 0.40   mode browse");
}

TEST_F(ViewerWindowTest, PageAndEndKeysMoveByScreensAndToTheEnds)
{
    // Traced from image 5 with 3 frames per screen: PageDown goes to 8, then 11, and PageUp back
    // to 8. End goes to 20, PageDown at the end stays at 20, Home goes to 1, and PageUp at the
    // start stays at 1.
    const std::pair<int, int> steps[] = {
        {Qt::Key_PageDown, 8}, {Qt::Key_PageDown, 11}, {Qt::Key_PageUp, 8},
        {Qt::Key_End, 20},     {Qt::Key_PageDown, 20}, {Qt::Key_Home, 1},
        {Qt::Key_PageUp, 1},
    };
    for (const auto& [key, image] : steps) {
        press(key);
        EXPECT_EQ(currentImage(), image) << "key " << key;
        EXPECT_TRUE(window->StatusText().startsWith(QStringLiteral("image %1 of 20").arg(image)))
            << window->StatusText().toStdString();
    }
}

TEST_F(ViewerWindowTest, ArrowsAndSpaceRunTheControlsLoopsUntilTheirKeysEndThem)
{
    // Through the window system, as a user's keys come: to the focus, or to
    // the control while one of its loops runs.
    QWindow* handle = window->windowHandle();
    CTrackImageDrawObject& control = window->Control().Object();
    // keyPress on the window handle, unlike keyClick, keeps Down held. The control's capture loop
    // runs while the key is held.
    QTest::keyPress(handle, Qt::Key_Down);
    EXPECT_TRUE(control.IsCaptureLoopRunning());
    // Waits until the loop has moved the view, either down by rows or on to a later image.
    QTRY_VERIFY(control.GetCurrentOffset() > 0 || control.GetCurrentImage() > 5);
    QTest::keyRelease(handle, Qt::Key_Down);
    EXPECT_FALSE(control.IsCaptureLoopRunning());

    // Unlike Down, Space starts paging that continues after release. Only the next key, here A,
    // ends it.
    QTest::keyPress(handle, Qt::Key_Space);
    QTest::keyRelease(handle, Qt::Key_Space);
    EXPECT_TRUE(control.IsCaptureLoopRunning()) << "paging goes on after Space is let go";
    QTest::keyPress(handle, Qt::Key_A);
    EXPECT_FALSE(control.IsCaptureLoopRunning());
}

TEST_F(ViewerWindowTest, PlusAndMinusZoomInTenths)
{
    // From 0.4: + gives 0.5, = also zooms in to 0.6, and two presses of - give 0.4. EXPECT_NEAR
    // allows for the rounding error that repeated tenths pick up.
    press(Qt::Key_Plus);
    EXPECT_DOUBLE_EQ(window->Control().Core().GetZoom(), 0.5);
    press(Qt::Key_Equal);
    press(Qt::Key_Minus);
    press(Qt::Key_Minus);
    EXPECT_NEAR(window->Control().Core().GetZoom(), 0.4, 1e-9);
    EXPECT_TRUE(window->StatusText().contains("zoom 0.40   ")) << window->StatusText().toStdString();
}

TEST_F(ViewerWindowTest, ModeKeysSwitchTheControlsModesOnAndOff)
{
    ILumetraDrawControlCore& core = window->Control().Core();
    CTrackImageDrawObject& control = window->Control().Object();
    const struct
    {
        Qt::Key key;
        int mark, ruler, readOnly;
        const char* shown;
    } steps[] = {
        {Qt::Key_M, 1, 0, 0, "mode mark"},
        {Qt::Key_R, 1, 1, 0, "mode mark+ruler"},
        {Qt::Key_L, 1, 1, 1, "mode mark+ruler+read-only"},
        {Qt::Key_M, 0, 1, 1, "mode browse+ruler+read-only"},
        {Qt::Key_R, 0, 0, 1, "mode browse+read-only"},
        {Qt::Key_L, 0, 0, 0, "mode browse"},
    };
    for (const auto& step : steps) {
        press(step.key);
        EXPECT_EQ(core.GetMarkMode(), step.mark) << step.shown;
        EXPECT_EQ(control.GetRulerMode(), step.ruler) << step.shown;
        EXPECT_EQ(core.GetReadOnly(), step.readOnly) << step.shown;
        EXPECT_TRUE(window->StatusText().endsWith(step.shown)) << window->StatusText().toStdString();
    }
    EXPECT_EQ(currentImage(), 5) << "mode keys do not move the view";
}

TEST_F(ViewerWindowTest, StartsInTheModesAndWithTheTypesAndBoxItIsGiven)
{
    // A second window on the same loader, started with all three modes on and a fasten box of 140
    // x 60.
    ViewOptions asked = options;
    asked.markMode = asked.rulerMode = asked.readOnly = true;
    asked.fastenSize = QSize(140, 60);
    ViewerWindow other(asked, loader);
    // The types are given before Start. The control then reports the given name for standard id
    // 1001.
    other.SetFaultTypes({{1001, QStringLiteral("扣件缺失"), 1, 0, 1}});
    QString error;
    ASSERT_TRUE(other.Start(&error)) << error.toStdString();
    EXPECT_EQ(other.Control().Core().GetMarkMode(), 1);
    EXPECT_EQ(other.Control().Object().GetRulerMode(), 1);
    EXPECT_EQ(other.Control().Core().GetReadOnly(), 1);
    EXPECT_TRUE(other.StatusText().endsWith("mode mark+ruler+read-only")) << other.StatusText().toStdString();
    EXPECT_EQ(other.Control().Object().GetStandardName(1001), "扣件缺失");
    // Every track gets the fasten size.
    for (CTrack* track : other.Control().Object().GetAllTracks())
        EXPECT_EQ(QSize(track->GetFastenCx(), track->GetFastenCy()), QSize(140, 60));
}

TEST_F(ViewerWindowTest, DefectEventsReachTheDefectFileAndTheStatusLine)
{
    ViewOptions withFile = options;
    // The defect file starts with one stored defect on track 1.
    withFile.faultsPath = files.writeDefects("defects.accdb", {FaultOn(1, 2)});
    ViewerWindow other(withFile, loader);
    QString error;
    ASSERT_TRUE(other.Start(&error)) << error.toStdString();
    IImageNotifyInterface& notify = other;
    _FAULT_ drawn = FaultOn(1, 6);
    // -1 leaves the id to the store, which gives it 2, the next after the stored defect. Reading
    // track 1 back then gives two rows.
    drawn.FaultID = -1;
    ASSERT_EQ(notify.OnFaultAdded(&drawn), 1);
    EXPECT_EQ(drawn.FaultID, 2);
    EXPECT_TRUE(other.StatusText().endsWith("defect 2 added and stored")) << other.StatusText().toStdString();
    CFaultStore reader;
    std::vector<_FAULT_> rows;
    ASSERT_EQ(reader.OpenFaultDBFile(withFile.faultsPath), 1);
    ASSERT_EQ(reader.LoadChannelFaults(1, rows), 1);
    EXPECT_EQ(rows.size(), 2u);

    // Selecting a defect only reports it on the status line.
    notify.OnFaultSelected(1, 2);
    EXPECT_TRUE(other.StatusText().endsWith("defect 2 selected on track 1")) << other.StatusText().toStdString();

    // The window of the fixture has no defect file.
    _FAULT_ unstored = FaultOn(1, 6);
    // The fixture's window has no faultsPath. It still accepts the defect and numbers it 1, but
    // the status says it was not stored.
    EXPECT_EQ(static_cast<IImageNotifyInterface&>(*window).OnFaultAdded(&unstored), 1);
    EXPECT_TRUE(window->StatusText().endsWith("defect 1 added, not stored (no defect file)"))
        << window->StatusText().toStdString();
}
