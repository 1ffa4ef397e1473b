// What the control draws with its engine: frames where the layout puts them,
// placeholders and dividers, the rows an offset brings in, the headers, the
// defect outlines and marks, and the texts of the status line.
#include "RenderFixture.h"

#include "CTrackResources.h"
#include "CGpuTexture.h"
#include "GatedFrameReader.h"

#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <limits>

namespace {

// Frames are 120 x 100 pixels. Rows 0 to 19 of each frame form the band, at grey level 15.
constexpr int FrameWidth = 120;
constexpr int FrameHeight = 100;
constexpr int TopBandRows = 20;
constexpr int TopBandLevel = 15;

// Frames with a dark band along their top, so a picture upside down shows.
uint8_t BandedFrame(int frame, int, int y)
{
    // Band rows take level 15, and all other rows take the reader's flat level for the frame.
    return y < TopBandRows ? TopBandLevel : JpegFrameReader::FlatLevel(frame);
}

uint8_t OtherChannelLevel(int frame)
{
    // Mirrors the first channel's level around 125, so the two columns show different greys for
    // the same frame unless the flat level is exactly 125.
    return static_cast<uint8_t>(250 - JpegFrameReader::FlatLevel(frame));
}

_FAULT_ MakeFault(int faultId, int image, QRect box, int state)
{
    // Standard id 1 by default. The box is in frame pixels: x, y, width and height.
    _FAULT_ fault;
    fault.FaultID = faultId;
    fault.FaultStandardID = 1;
    fault.FaultImage = image;
    fault.FaultX = box.x();
    fault.FaultY = box.y();
    fault.FaultCx = box.width();
    fault.FaultCy = box.height();
    fault.FaultState = state;
    return fault;
}

// Columns of the image where two pictures differ inside `area`.
int RightmostDifference(const QImage& a, const QImage& b, const QRect& area)
{
    // Returns the rightmost differing column, or -1 when the pictures agree. Both pictures must
    // cover the area.
    int rightmost = -1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                rightmost = std::max(rightmost, x);
    return rightmost;
}

// The rightmost column with dark ink inside `area`, -1 without any.
int RightmostInk(const QImage& image, const QRect& area)
{
    // Any pixel whose grey value is below 128 counts as ink.
    int rightmost = -1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                rightmost = std::max(rightmost, x);
    return rightmost;
}

class ViewRendererTest : public RenderFixture
{
protected:
    CTrack* AddBandedChannel(int trackId = 1, int frames = 10)
    {
        // Track id 1 and ten frames unless given.
        return AddChannel(trackId, QStringLiteral("A"), frames, FrameWidth, FrameHeight, BandedFrame);
    }
};

} // namespace

TEST_F(ViewRendererTest, FramesAppearInTheirColumnsAndRowsTopUp)
{
    // Channel 2 is drawn at half scale, so its column is half as wide as channel 1's.
    control->SetTrackScale(2, 0.5);
    CTrack* left = AddBandedChannel(1);
    CTrack* right = AddChannel(2, QStringLiteral("B"), 10, FrameWidth, FrameHeight,
                               [](int frame, int, int) { return OtherChannelLevel(frame); });
    control->EndAddTracks();
    // Reads of both channels together, so a frame read again in either channel shows up.
    const auto reads = [this] { return readers[0].TotalReads() + readers[1].TotalReads(); };

    for (int image : {1, 5}) {
        control->GoToImage(image, 1);
        const int readsAtImage = reads();
        // Frames stored at one zoom are rebuilt for the next from their
        // decoded rows: full size, smaller, smaller again.
        for (double zoom : {1.0, 0.45, 0.8}) {
            control->SetZoom(zoom);
            const QImage shot = Grab();
            EXPECT_EQ(reads(), readsAtImage) << "zoom " << zoom << " read frames again";
            for (int frame = image; frame < image + FramesPerScreen; ++frame) {
                SCOPED_TRACE(testing::Message() << "zoom " << zoom << " frame " << frame);
                // A body pixel, a band pixel and a pixel of the other channel. The band at row 5
                // shows the frame is not drawn upside down.
                EXPECT_TRUE(PixelIs(shot, InFrame(*left, frame, FrameWidth / 2, 60),
                                    Grey(JpegFrameReader::FlatLevel(frame))));
                EXPECT_TRUE(PixelIs(shot, InFrame(*left, frame, FrameWidth / 2, 5), Grey(TopBandLevel)));
                EXPECT_TRUE(PixelIs(shot, InFrame(*right, frame, FrameWidth / 2, 50), Grey(OtherChannelLevel(frame))));
                // Each column ends where its width (frame width x zoom x scale) says.
                for (CTrack* track : {left, right}) {
                    const int y = RowTop(*track, frame) + RowHeight(*track) / 2;
                    // Three pixels inside the right edge are not white, and two pixels past it are
                    // white.
                    EXPECT_FALSE(IsNear(shot.pixel(ColumnX(*track) + ColumnWidth(*track) - 3, y), White));
                    EXPECT_TRUE(PixelIs(shot, {ColumnX(*track) + ColumnWidth(*track) + 2, y}, White));
                }
            }
        }
    }
}

TEST_F(ViewRendererTest, ABrokenFrameShowsThePlaceholderOnlyWithBlueBox)
{
    // Frame 2 is broken. Frame 1, next to it, must still be drawn.
    JpegFrameReader& reader = readers.emplace_back(10, FrameWidth, FrameHeight, BandedFrame);
    reader.BreakFrame(2);
    CTrack* track = AddChannel(1, QStringLiteral("A"), reader);
    control->EndAddTracks();

    for (int blueBox : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "BlueBox " << blueBox);
        control->SetBlueBox(blueBox);
        const QImage shot = Grab();
        const bool expected = blueBox == 1;
        // The placeholder colour shows on the broken frame's top edge and left edge only with
        // BlueBox 1. Its middle is white in both cases.
        EXPECT_EQ(HasColorNear(shot, InFrame(*track, 2, FrameWidth / 2, 0), CTrackResources::PlaceholderColor), expected);
        EXPECT_EQ(HasColorNear(shot, InFrame(*track, 2, 0, FrameHeight / 2), CTrackResources::PlaceholderColor), expected);
        EXPECT_TRUE(PixelIs(shot, InFrame(*track, 2, FrameWidth / 2, FrameHeight / 2), White));
        EXPECT_TRUE(PixelIs(shot, InFrame(*track, 1, FrameWidth / 2, 60), Grey(JpegFrameReader::FlatLevel(1))));
    }
}

// A paint clears only around the frames it draws whole, so what the window
// held before must not show anywhere: not between or beside the columns, not
// where a frame is broken, not in the row an offset brings in.
TEST_F(ViewRendererTest, APaintCoversEveryPixelOfTheWindow)
{
    // Any pixel that still holds this colour after PaintWindow was never painted.
    constexpr uint32_t Stale = 0xFF123457u;
    JpegFrameReader& reader = readers.emplace_back(20, FrameWidth, FrameHeight, BandedFrame);
    reader.BreakFrame(6);
    CTrack* track = AddChannel(1, QStringLiteral("A"), reader);
    // A defect on the broken frame 6, and a second channel of half-width frames, so the paint also
    // crosses a narrower column.
    track->SetFaults({MakeFault(5, 6, QRect(10, 30, 20, 20), 1)});
    AddChannel(2, QStringLiteral("B"), 20, FrameWidth / 2, FrameHeight);
    control->EndAddTracks();
    control->GoToImage(5, 1);
    const QRect client = control->GetClientRect();

    for (bool offset : {false, true}) {
        SCOPED_TRACE(offset ? "with an offset" : "rows at the top");
        if (offset) {
            // Centring on defect 5 of track 1 sets a row offset.
            control->GoToFault(1, 5);
            ASSERT_GT(control->GetCurrentOffset(), 0);
        }
        QImage window(client.size(), QImage::Format_RGB32);
        window.fill(Stale);
        {
            QPainter painter(&window);
            control->PaintWindow(painter, client);
        }
        int stale = 0;
        for (int y = 0; y < window.height(); ++y)
            for (int x = 0; x < window.width(); ++x)
                stale += window.pixel(x, y) == Stale ? 1 : 0;
        EXPECT_EQ(stale, 0);
        // Even with a defect on it, the broken frame stays white inside.
        EXPECT_TRUE(PixelIs(window, InFrame(*track, 6, FrameWidth / 2, FrameHeight / 2), White));
    }
}

TEST_F(ViewRendererTest, DividerIsATickOrAFullLineAtEachRowTop)
{
    CTrack* track = AddBandedChannel();
    control->EndAddTracks();

    struct Case { int divLine; int divFull; bool tick; bool fullLine; };
    // DivLine draws the tick. DivFull adds the full line only when DivLine is also on: 0 and 1
    // draw nothing.
    for (const Case& c : {Case{0, 0, false, false}, Case{1, 0, true, false}, Case{1, 1, true, true},
                          Case{0, 1, false, false}}) {
        SCOPED_TRACE(testing::Message() << "DivLine " << c.divLine << " DivFull " << c.divFull);
        control->SetDivLine(c.divLine);
        control->SetDivFull(c.divFull);
        const QImage shot = Grab();
        const int rowTop = RowTop(*track, 2);
        // The tick starts 3 pixels left of the column and is 4 long.
        EXPECT_EQ(HasColorNear(shot, {ColumnX(*track) - 2, rowTop}, CTrackResources::DividerColor, 1), c.tick);
        EXPECT_EQ(HasColorNear(shot, {ColumnX(*track) + FrameWidth / 2, rowTop}, CTrackResources::DividerColor, 1),
                  c.fullLine);
    }
}

TEST_F(ViewRendererTest, AnOffsetBringsInOneMoreRowAndTheColumnClipsIt)
{
    CTrack* track = AddBandedChannel(1, 20);
    track->SetFaults({MakeFault(5, 6, QRect(10, 30, 20, 20), 1)});
    control->EndAddTracks();
    control->GoToImage(5, 1);
    ASSERT_EQ(control->GetCurrentOffset(), 0);
    // The first pixel row below the FramesPerScreen rows. At offset 0 nothing is drawn there.
    const int belowLastRow = track->GetY() + FramesPerScreen * RowHeight(*track);
    const int middle = ColumnX(*track) + FrameWidth / 2;

    QImage shot = Grab();
    EXPECT_TRUE(PixelIs(shot, {middle, belowLastRow}, White));

    // Centring on the defect scrolls part of a frame out at the top.
    control->GoToFault(1, 5);
    const int offset = control->GetCurrentOffset();
    ASSERT_GT(offset, 0);
    const int image = control->GetCurrentImage();
    shot = Grab();
    // With the offset, that row shows the frame FramesPerScreen after the top image. The column's
    // top shows the top image, cut off at the column's edge.
    EXPECT_TRUE(PixelIs(shot, {middle, belowLastRow}, Grey(JpegFrameReader::FlatLevel(image + FramesPerScreen))));
    EXPECT_TRUE(PixelIs(shot, {middle, track->GetY() + 1}, Grey(JpegFrameReader::FlatLevel(image))));
    // Nothing of the first frame shows above the column.
    EXPECT_TRUE(PixelIs(shot, {middle, track->GetY() - 3}, White));
}

TEST_F(ViewRendererTest, AFlippedChannelsHeaderReadsOnAfterItsName)
{
    CTrack* track = AddBandedChannel();
    control->EndAddTracks();
    // The header's glyphs, below the reach of the status line's descenders.
    const QRect header(ColumnX(*track), track->GetY() - 12, 200, 11);

    const QImage plain = Grab();
    track->ToggleFlip();
    const QImage flipped = Grab();

    // The name must leave ink to the right of the strip's left edge, or the bound below would mean
    // nothing.
    const int nameEnd = RightmostInk(plain, header);
    ASSERT_GT(nameEnd, header.left());
    // " [翻转]" is several glyphs wide beyond the name.
    EXPECT_GT(RightmostDifference(plain, flipped, header), nameEnd + 30);
    // The rightmost ink equals the rightmost change, so nothing is drawn beyond the added text.
    EXPECT_EQ(RightmostInk(flipped, header), RightmostDifference(plain, flipped, header));
}

TEST_F(ViewRendererTest, DefectOutlinesTakeTheirStateColourUntilSelected)
{
    CTrack* track = AddBandedChannel();
    struct Case { int faultId; int state; uint32_t color; };
    // States 0, 1 and 2 have their own colours. Any other state, such as 7, takes the pending
    // colour.
    const Case cases[] = {{11, 0, CTrackResources::InvalidColor}, {12, 1, CTrackResources::ValidColor},
                          {13, 2, CTrackResources::PendingColor}, {14, 7, CTrackResources::PendingColor}};
    std::vector<_FAULT_> faults;
    for (const Case& c : cases)
        faults.push_back(MakeFault(c.faultId, 1, QRect(10 + 25 * int(faults.size()), 30, 20, 40), c.state));
    track->SetFaults(faults);
    control->EndAddTracks();

    auto topEdgeOf = [&](const _FAULT_& fault) {
        return InFrame(*track, fault.FaultImage, fault.FaultX + fault.FaultCx / 2, fault.FaultY);
    };
    const QImage shot = Grab();
    for (size_t i = 0; i < faults.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "state " << cases[i].state);
        EXPECT_TRUE(HasColorNear(shot, topEdgeOf(faults[i]), cases[i].color));
    }

    // Defect 13 (state 2) is selected. Its outline changes from pending to the selected colour,
    // while the other outlines keep their state colours.
    control->GoToFault(1, 13);
    const QImage selected = Grab();
    EXPECT_TRUE(HasColorNear(selected, topEdgeOf(faults[2]), CTrackResources::SelectedColor));
    EXPECT_FALSE(HasColorNear(selected, topEdgeOf(faults[2]), CTrackResources::PendingColor));
    EXPECT_TRUE(HasColorNear(selected, topEdgeOf(faults[1]), CTrackResources::ValidColor));
}

TEST_F(ViewRendererTest, HiddenDefectTypesAreNotDrawn)
{
    CTrack* track = AddBandedChannel();
    _FAULT_ fault = MakeFault(21, 1, QRect(20, 30, 40, 40), 1);
    fault.FaultStandardID = 4;
    track->SetFaults({fault});
    control->EndAddTracks();
    const QPoint topEdge = InFrame(*track, 1, 40, 30);

    // Only defects whose standard id is in the filter are drawn. Id 4 appears only once 4 is
    // listed.
    control->SetFaultTypeFilter({3});
    EXPECT_FALSE(HasColorNear(Grab(), topEdge, CTrackResources::ValidColor));
    control->SetFaultTypeFilter({3, 4});
    EXPECT_TRUE(HasColorNear(Grab(), topEdge, CTrackResources::ValidColor));
}

// A damaged record's size must not wrap the box round to the left.
TEST_F(ViewRendererTest, ADefectWiderThanAnyNumberStillStartsAtItsCorner)
{
    CTrack* track = AddBandedChannel();
    _FAULT_ fault = MakeFault(22, 1, QRect(20, 30, 40, 40), 1);
    // The box's right edge, x plus width, does not fit in an int.
    fault.FaultCx = std::numeric_limits<int>::max();
    track->SetFaults({fault});
    control->EndAddTracks();

    const QImage shot = Grab();
    EXPECT_TRUE(HasColorNear(shot, InFrame(*track, 1, 40, 30), CTrackResources::ValidColor));
    // The outline still starts at x 20, and nothing is drawn at x 10.
    EXPECT_FALSE(HasColorNear(shot, InFrame(*track, 1, 10, 30), CTrackResources::ValidColor));
}

TEST_F(ViewRendererTest, DefectMarksAreTheLockWhenReadOnlyElseTheStateSquareWithDropBox)
{
    CTrack* track = AddBandedChannel();
    track->SetFaults({MakeFault(31, 1, QRect(20, 30, 40, 40), 2)});
    control->EndAddTracks();
    // Inside the square (7 x 7 at the box's corner) and on the padlock's
    // shackle bar (row 3 of 9, one pixel in from the corner).
    const QPoint mark = InFrame(*track, 1, 20, 30) + QPoint(4, 4);

    struct Case { int readOnly; int dropBox; uint32_t color; };
    // With neither read-only nor DropBox the frame shows through. DropBox draws the square in the
    // state's colour (state 2, pending). Read-only draws the lock whatever DropBox is.
    for (const Case& c : {Case{0, 0, Grey(JpegFrameReader::FlatLevel(1))}, Case{0, 1, CTrackResources::PendingColor},
                          Case{1, 1, CTrackResources::LockColor}, Case{1, 0, CTrackResources::LockColor}}) {
        SCOPED_TRACE(testing::Message() << "ReadOnly " << c.readOnly << " DropBox " << c.dropBox);
        control->SetReadOnly(c.readOnly);
        control->SetDropBox(c.dropBox);
        EXPECT_TRUE(PixelIs(Grab(), mark, c.color));
    }
}

TEST_F(ViewRendererTest, ADefectOfTheFrameAboveTheViewIsDrawnWhereItReachesIn)
{
    CTrack* track = AddBandedChannel();
    // Frame 2, rows 80 … 140: its last 40 rows lie in frame 3.
    track->SetFaults({MakeFault(41, 2, QRect(30, 80, 40, 60), 1)});
    control->EndAddTracks();
    control->GoToImage(3, 1);
    ASSERT_EQ(control->GetCurrentOffset(), 0);

    const QImage shot = Grab();
    const int x = ColumnX(*track);
    const int y = track->GetY();
    // With image 3 at the top, the left edge shows at row 20 and the bottom edge at row 40.
    // Nothing is drawn above the column, where frame 2 would have been.
    EXPECT_TRUE(HasColorNear(shot, {x + 30, y + 20}, CTrackResources::ValidColor));
    EXPECT_TRUE(HasColorNear(shot, {x + 50, y + 40}, CTrackResources::ValidColor));
    EXPECT_FALSE(HasColorNear(shot, {x + 30, y - 10}, CTrackResources::ValidColor));
}

TEST_F(ViewRendererTest, StatusLineShowsTheModeAndTheRulerTextIsRightAligned)
{
    AddBandedChannel();
    control->EndAddTracks();
    const QRect client = control->GetClientRect();
    // The row band of the status texts across the whole width.
    const QRect textStrip(0, 9, client.width(), 20);

    const QImage browsing = Grab();
    EXPECT_GT(RightmostInk(browsing, QRect(9, 9, 300, 20)), 9);
    control->SetMarkMode(1);
    const QImage marking = Grab();
    // Turning mark mode on changes the status text.
    EXPECT_GT(RightmostDifference(browsing, marking, QRect(9, 9, 400, 20)), 9);

    const int clientRight = client.width();
    // Before a ruler text, no ink lies within 100 pixels of the right edge.
    EXPECT_LT(RightmostInk(marking, textStrip), clientRight - 100);
    control->SetRulerMode(1);
    control->SetRulerText(1, QStringLiteral(" x=101 y=11 距离=50.5毫米"));
    const int textEnd = RightmostInk(Grab(), textStrip);
    // The ruler text ends 9 to 15 pixels from the right edge.
    EXPECT_LE(textEnd, clientRight - 9);
    EXPECT_GE(textEnd, clientRight - 9 - 6);
}

TEST_F(ViewRendererTest, TheBoxBeingDrawnAndTheRulerLineShowOnTheActiveChannelOnly)
{
    // No press has chosen a channel yet, so the active one is TrackID 0.
    ASSERT_EQ(control->GetActiveTrackId(), 0);
    // The channel added with track id 0 is the active one.
    CTrack* active = AddBandedChannel(0);
    CTrack* other = AddBandedChannel(1);
    control->EndAddTracks();
    // Entering ruler mode ends any measurement, so the line comes after it.
    control->SetRulerMode(1);
    const QRect box(QPoint(10, 20), QPoint(50, 60));
    for (CTrack* track : {active, other}) {
        track->SetBox(box);
        track->SetRulerLine(QLine(10, 80, 100, 80));
    }
    control->SetSelectionBox(&box);
    control->SetRulerText(1, QStringLiteral(" x=100 y=80 距离=45.0毫米"));

    const QImage shot = Grab();
    for (CTrack* track : {active, other}) {
        const bool shown = track == active;
        SCOPED_TRACE(testing::Message() << "TrackID " << track->GetTrackId());
        // (30, 20) lies on the box's top edge, (50, 40) on its right edge, and (70, 80) on the
        // ruler line.
        EXPECT_EQ(HasColorNear(shot, InFrame(*track, 1, 30, 20), CTrackResources::DrawingColor), shown);
        EXPECT_EQ(HasColorNear(shot, InFrame(*track, 1, 50, 40), CTrackResources::DrawingColor), shown);
        EXPECT_EQ(HasColorNear(shot, InFrame(*track, 1, 70, 80), CTrackResources::RulerColor), shown);
    }
    // The box's text wins over the ruler's while a box is being drawn.
    const int clientWidth = control->GetClientRect().width();
    // The right 150 pixels of the status strip.
    const QRect textEnd(clientWidth - 150, 9, 150, 20);
    control->SetRulerText(1, QString());
    const QImage boxTextOnly = Grab();
    EXPECT_GT(RightmostInk(boxTextOnly, textEnd), clientWidth - 20);
    // Clearing the ruler text leaves this part of the picture unchanged, so the box's text was the
    // one drawn.
    EXPECT_EQ(shot.copy(textEnd), boxTextOnly.copy(textEnd));
    control->ClearSelectionBox();
    // Once the box is cleared, no text is left there.
    EXPECT_EQ(RightmostInk(Grab(), textEnd), -1);
}

TEST_F(ViewRendererTest, FramesFromLoaderThreadsAppearOnceLoaded)
{
    control->SetThreadLoad(1);
    CTrack* track = AddBandedChannel(1, 30);
    AddBandedChannel(2, 30);
    control->EndAddTracks();

    // The images jump forward and back. The second row's frame must show within 5 seconds each
    // time.
    for (int image : {1, 9, 4, 20}) {
        control->GoToImage(image, 1);
        const QPoint middle = InFrame(*track, image + 1, FrameWidth / 2, 60);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return IsNear(Grab().pixel(middle), Grey(JpegFrameReader::FlatLevel(image + 1))); }, 5000))
            << "image " << image;
    }
}


TEST_F(ViewRendererTest, APaintNeverWaitsForAFrameItsLoaderIsReading)
{
    control->SetThreadLoad(1);
    control->SetBlueBox(1);
    // Reads are held until Open is called.
    GatedFrameReader reader(10, FrameWidth, FrameHeight);
    // However the test ends, the loader is let through and the control goes
    // before the reader does.
    struct Finish
    {
        GatedFrameReader& reader;
        CTrackImageDrawObject*& control;
        // Opens the gate first so a loader held in a read can return. Then the control is
        // destroyed while the reader, declared before this guard, is still alive. The pointer is
        // cleared so nothing uses the control after Destroy.
        ~Finish()
        {
            reader.Open();
            if (control)
                control->Destroy();
            control = nullptr;
        }
    } finish{reader, control};
    CTrack* track = AddChannel(1, QStringLiteral("A"), reader);
    control->EndAddTracks();
    // Waits until a loader has asked for a frame. Frame 1 is the first asked for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return reader.FirstFrameAsked() != 0; }, 5000));
    // The rows on screen are fetched before the frames kept ready above.
    EXPECT_EQ(reader.FirstFrameAsked(), 1);

    // The loader holds the first row's slot while it waits at the gate.
    const QImage waiting = Grab();
    // Grab returns and shows the placeholder while the loader is held, so the paint did not wait
    // for it.
    EXPECT_TRUE(HasColorNear(waiting, InFrame(*track, 1, FrameWidth / 2, 0), CTrackResources::PlaceholderColor));

    reader.Open();
    const QPoint middle = InFrame(*track, 1, FrameWidth / 2, FrameHeight / 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return IsNear(Grab().pixel(middle), Grey(JpegFrameReader::FlatLevel(1))); }, 5000));
}

// Loaders make pictures only for the rows the last paint found inside the
// window; a column scrolled in sideways is drawn from the rows they decoded.
TEST_F(ViewRendererTest, AColumnOutsideTheWindowGetsItsPictureWhenScrolledIn)
{
    // Four channels of 300-pixel frames, so the last column starts right of the window. Each
    // channel's level is the flat level plus its id, so the last channel's grey identifies it.
    constexpr int Wide = 300;
    control->SetThreadLoad(1);
    std::vector<CTrack*> tracks;
    for (int id = 1; id <= 4; ++id)
        tracks.push_back(AddChannel(id, QStringLiteral("C%1").arg(id), 30, Wide, FrameHeight,
                                    [id](int frame, int, int y) {
                                        return y < TopBandRows ? TopBandLevel
                                                               : uint8_t(JpegFrameReader::FlatLevel(frame) + id);
                                    }));
    control->EndAddTracks();
    const auto byX = [this](CTrack* a, CTrack* b) { return ColumnX(*a) < ColumnX(*b); };
    CTrack& inside = **std::min_element(tracks.begin(), tracks.end(), byX);
    CTrack& outside = **std::max_element(tracks.begin(), tracks.end(), byX);
    const int outsideLevel = outside.GetTrackId();
    ASSERT_GT(ColumnX(outside), control->GetClientRect().width()) << "the last column must start right of the window";
    // The first paint records which rows lie inside the window.
    Grab();

    control->GoToImage(9, 1);
    // Row k is loaded once its slot holds the frame current + k. Both lambdas read under the
    // slot's lock, because loaders write the slot.
    const auto rowLoaded = [](CTrack& track, int k) {
        CFrameSlot& slot = track.SlotAt(k);
        std::lock_guard lock(slot.Lock);
        return slot.Valid == 1 && slot.FrameNo == track.GetCurrentFrame() + k;
    };
    const auto hasPicture = [](CTrack& track, int k) {
        CFrameSlot& slot = track.SlotAt(k);
        std::lock_guard lock(slot.Lock);
        return slot.Texture && !slot.Texture->IsEmpty();
    };
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (CTrack* track : tracks)
            for (int k = 0; k < FramesPerScreen; ++k)
                if (!rowLoaded(*track, k))
                    return false;
        return true;
    }, 5000));
    // The leftmost column has pictures for all rows, and the column outside the window has none.
    for (int k = 0; k < FramesPerScreen; ++k) {
        EXPECT_TRUE(hasPicture(inside, k)) << "row " << k;
        EXPECT_FALSE(hasPicture(outside, k)) << "row " << k;
    }

    auto* window = qobject_cast<QAbstractScrollArea*>(control->GetWindowHandle());
    // Scrolls fully right so the last column lies inside the window.
    window->horizontalScrollBar()->setSliderPosition(window->horizontalScrollBar()->maximum());
    ASSERT_LT(ColumnX(outside) + ColumnWidth(outside), control->GetClientRect().width());
    const QImage shot = Grab();
    for (int frame : {9, 10}) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        // Its frames then show their own grey and the band, drawn from the rows the loaders
        // decoded.
        EXPECT_TRUE(PixelIs(shot, InFrame(outside, frame, Wide / 2, 60), Grey(JpegFrameReader::FlatLevel(frame) + outsideLevel)));
        EXPECT_TRUE(PixelIs(shot, InFrame(outside, frame, Wide - 2, 5), Grey(TopBandLevel)));
    }
}
