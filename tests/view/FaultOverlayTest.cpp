// The defect overlay driven by real mouse and key events on the offscreen
// control: selecting, moving and resizing defects, drawing new boxes in mark
// mode and of fixed size, the menus and what their commands do, read-only,
// measuring, tooltips and pointer shapes. Menus and the delete question are
// answered through their seams.
#include "CFaultOverlay.h"
#include "CToolTipControl.h"
#include "ControlMessage.h"
#include "FaultMenus.h"
#include "ViewFixture.h"

#include <QKeyEvent>

namespace {

// FrameWidth and FrameHeight are the size of every frame the reader in Load serves. At zoom 1 one
// frame pixel is one screen pixel, so InFrame and the expected coordinates in the tests can be
// worked out with plain addition.
constexpr int FrameWidth = 400;
constexpr int FrameHeight = 100;
constexpr int TrackId = 1;
constexpr int ChannelId = 1010;
// GoToImage puts this frame at the top of the view, and the fixture's defect lives in it. Frame
// FirstShown + 1 therefore starts 100 rows further down the channel.
constexpr int FirstShown = 10;

class FaultOverlayTest : public ViewFixture
{
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        // Every menu the control opens is recorded with its global position. It is then answered
        // from menuAnswers in order. When the queue is empty the answer is 0, which the tests
        // treat as a menu closed without a choice.
        SetControlMenuHandler([this](const ControlMenu& menu, QPoint at) {
            menus.push_back(menu);
            menuPositions.push_back(at);
            if (menuAnswers.empty())
                return 0;
            const int answer = menuAnswers.front();
            menuAnswers.pop_front();
            return answer;
        });
        // Each delete question is recorded and answered with confirmAnswer, so one test can refuse
        // a deletion and then accept it.
        SetControlConfirmHandler([this](const QString& question) {
            questions.push_back(question);
            return confirmAnswer;
        });
        // The third standard's last field is 1 and the other two are 0. The type menu puts a
        // separator where that value changes, which is why the drawn-box test expects four entries
        // for three types.
        control->SetFaultyStandards({{1, QStringLiteral("轨面擦伤"), 0},
                                     {2, QStringLiteral("裂纹"), 0},
                                     {7, QStringLiteral("扣件缺失"), 1}});
        // The notification stub hands this key to the next defect the host accepts, so a freshly
        // drawn box is found afterwards under 100.
        notify.nextFaultId = 100;
    }
    void TearDown() override
    {
        // The handlers are set through free functions and their lambdas capture this. Clearing
        // them here stops a later test from reaching a destroyed fixture.
        SetControlMenuHandler({});
        SetControlConfirmHandler({});
        ViewFixture::TearDown();
    }

    // One channel of 50 frames 400 x 100, shown at zoom 1 from image 10,
    // three frames per screen, with one valid defect (FaultID 5) in frame 10
    // at (100, 20), 80 x 40.
    CTrack* Load()
    {
        ITrackInterface* added = nullptr;
        control->NewTrack(&added);
        // The reader lives in the fixture's jpegReaders, and the track is given only its address.
        // The reader must outlive the track.
        added->SetReader(&jpegReaders.emplace_back(50, FrameWidth, FrameHeight));
        added->SetTrackInfo(TrackId, QStringLiteral("左轨外侧"));
        _TRACK_DEFINE_STRUCT_ define;
        define.TrackID = TrackId;
        define.Track_ChannelID = ChannelId;
        // With 0.5 in both directions, the measuring test's 101-pixel line reads as 50.5
        // millimetres.
        define.TrackHorzResolution = 0.5;
        define.TrackVertResolution = 0.5;
        added->SetTrackDefine(define);
        // This 40 x 30 size is the box a right double-click places in mark mode.
        added->SetFastenSize(40, 30);
        // The tag is copied into every defect drawn on this channel, which is why the drawn-box
        // test expects Tag 7.
        added->SetTag(7);
        added->SetFaults({Defect()});
        control->AddTrack(added);
        control->SetHorzAlign(1);
        control->SetVertAlign(1);
        // Three frames per screen means window rows 0 … 299 cover frames 10, 11 and 12 while the
        // offset is 0.
        control->SetFramesPerScreen(3);
        control->SetZoom(1.0);
        control->EndAddTracks();
        SetClientSize({800, 500});
        control->GoToImage(FirstShown, 1);
        track = static_cast<CTrack*>(added);
        // Loading and the GoToImage call raise notifications of their own. Clearing them lets each
        // test see only what its events caused.
        notify.imageChanges.clear();
        notify.selected.clear();
        return track;
    }

    static _FAULT_ Defect()
    {
        // The defect has FaultID 5 and sits in frame FirstShown. Its box has left 100, top 20 and
        // size 80 x 40, it is valid, and it belongs to this fixture's track and channel.
        return _FAULT_{5, 0, 1, FirstShown, 100, 20, 100, 20, 80, 40, FaultStateValid, TrackId, ChannelId, 0};
    }
    // This reads the track's own copy, so it shows live edits made during a drag. It dereferences
    // the result without a check, so it is only usable while defect 5 exists.
    const _FAULT_& Stored() const { return *track->FindFault(5); }

    // The screen point of frame pixel (fx, fy) of `frame`, and of channel
    // coordinates (fx, window row wy).
    QPoint InFrame(int frame, int fx, int fy) const
    {
        // The window row is the frame's distance below the current image, times the frame height,
        // plus fy, minus the scroll offset. For example, frame 11, fy 50, image 10 and offset 0
        // give row 150.
        return InChannel(fx, (frame - control->GetCurrentImage()) * FrameHeight + fy - control->GetCurrentOffset());
    }
    QPoint InChannel(int fx, int wy) const
    {
        // Adds the channel's origin on the viewport and takes off the horizontal scroll, giving
        // viewport coordinates for the QTest calls.
        return QPoint(track->GetX() - control->GetHorzScrollPosition() + fx, track->GetY() + wy);
    }

    void Press(Qt::MouseButton button, QPoint at) { QTest::mousePress(Viewport(), button, {}, at); }
    void MoveTo(QPoint at) { QTest::mouseMove(Viewport(), at); }
    void Release(Qt::MouseButton button, QPoint at) { QTest::mouseRelease(Viewport(), button, {}, at); }
    // The halfway move and the end move give the overlay movement before the release, as a real
    // drag would. A drag of 10 pixels or more leaves the 5-pixel dead zone on the first move.
    void Drag(Qt::MouseButton button, QPoint from, QPoint to)
    {
        Press(button, from);
        MoveTo(from + (to - from) / 2);
        MoveTo(to);
        Release(button, to);
    }
    void Click(Qt::MouseButton button, QPoint at)
    {
        Press(button, at);
        Release(button, at);
    }
    void Escape()
    {
        // sendEvent delivers the key synchronously to the window, so it arrives while the press is
        // still held.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(Window(), &press);
    }
    // The overlay's pointer drag runs from an accepted press until release, Esc or the loss of the
    // mouse. The tests use it to tell whether an edit or drawing has ended.
    bool Editing() const { return control->GetOverlay().PointerDrag().IsRunning(); }
    Qt::CursorShape PointerShape() const { return Viewport()->cursor().shape(); }
    CToolTipControl& Tips() const { return *control->GetToolTips(); }

    CTrack* track = nullptr;
    std::vector<ControlMenu> menus;
    std::vector<QPoint> menuPositions;
    std::deque<int> menuAnswers;
    std::vector<QString> questions;
    bool confirmAnswer = true;
};

} // namespace

TEST_F(FaultOverlayTest, APressAndReleaseWithinTheDeadZoneMovesAndCreatesNothing)
{
    Load();
    const QPoint inside = InFrame(FirstShown, 140, 40);
    Press(Qt::LeftButton, inside);
    // The offset (3, 3) is about 4.2 pixels from the press, inside the 5-pixel dead zone, so the
    // press only selects defect 5.
    MoveTo(inside + QPoint(3, 3));
    Release(Qt::LeftButton, inside + QPoint(3, 3));
    EXPECT_EQ(notify.selected, (std::vector<std::pair<int, int>>{{TrackId, 5}}));
    EXPECT_EQ(control->GetSelectedFaultId(), 5);
    EXPECT_TRUE(notify.modified.empty());
    EXPECT_EQ(Stored().FaultX, 100);
    EXPECT_EQ(Stored().FaultY, 20);

    control->SetMarkMode(1);
    const QPoint onFrame = InFrame(FirstShown + 1, 300, 50);
    Press(Qt::RightButton, onFrame);
    // The offset (4, -3) is exactly 5 pixels away. HasLeftDeadZone does not count that as leaving,
    // so the right drag draws nothing.
    MoveTo(onFrame + QPoint(4, -3));
    Release(Qt::RightButton, onFrame + QPoint(4, -3));
    EXPECT_TRUE(notify.added.empty());
    EXPECT_TRUE(menus.empty()) << "the release ends the drawing, not opens a menu";
    EXPECT_FALSE(Editing());
}

TEST_F(FaultOverlayTest, MovingADefectDownMoreThanAFrameCarriesItIntoALaterFrame)
{
    Load();
    const QPoint inside = InFrame(FirstShown, 140, 40);
    Press(Qt::LeftButton, inside);
    // The x of 100 + 500 is held at 400 - 80 - 1 = 319. The y of 20 + 75 = 95 stays in frame 10's
    // rows while the button is down.
    MoveTo(inside + QPoint(500, 75));
    EXPECT_EQ(control->IsDragFaultShown(), 1);
    EXPECT_EQ(control->GetDragFault().FaultX, FrameWidth - 80 - 1) << "held left of the last column";
    EXPECT_EQ(Stored().FaultY, 95) << "the box follows the pointer on screen";
    // The total dy of 150 puts the top at row 170 of frame 10. On release, CarryIntoFrame turns
    // that into row 70 of frame 11, and the kilometre and metre values are read again for frame
    // 11.
    MoveTo(inside + QPoint(500, 150));
    Release(Qt::LeftButton, inside + QPoint(500, 150));

    ASSERT_EQ(notify.modified.size(), 1u);
    const _FAULT_ reported = notify.modified[0];
    EXPECT_EQ(reported.FaultID, 5);
    EXPECT_EQ(reported.TrackID, TrackId);
    EXPECT_EQ(reported.FaultImage, FirstShown + 1);
    EXPECT_EQ(reported.FaultY, 70);
    EXPECT_EQ(reported.FaultX, 319);
    EXPECT_EQ(reported.FaultKM, JpegFrameReader::KmOf(FirstShown + 1));
    EXPECT_EQ(reported.FaultM, JpegFrameReader::MOf(FirstShown + 1));
    EXPECT_EQ(reported.FaultCx, 80);
    EXPECT_EQ(reported.FaultCy, 40);
    EXPECT_EQ(Stored().FaultImage, FirstShown + 1);
    EXPECT_EQ(Stored().FaultY, 70);
    EXPECT_EQ(Stored().FaultM, reported.FaultM);
    EXPECT_EQ(control->IsDragFaultShown(), 0);
    EXPECT_FALSE(Editing());
}

TEST_F(FaultOverlayTest, ADefectMovedOffTheRunKeepsItsPlace)
{
    Load();
    control->GoToImage(1, 1);
    track->FindFault(5)->FaultImage = 1;
    const QPoint inside = InFrame(1, 140, 40);
    // Dragging up 100 rows takes the top from row 20 of frame 1 to row -80, which is carried into
    // frame 0. The release leaves the stored box unchanged.
    Drag(Qt::LeftButton, inside, inside + QPoint(0, -100));
    EXPECT_TRUE(notify.modified.empty()) << "frame 0 has no position";
    EXPECT_EQ(Stored().FaultImage, 1);
    EXPECT_EQ(Stored().FaultY, 20);
}

TEST_F(FaultOverlayTest, ResizingFromTheLeftEdgePastTheRightEdgeLeavesThreePixels)
{
    Load();
    // An x of 100 lies in the left-edge band, which runs from 2 pixels before the left side to 1
    // pixel after it. This press resizes instead of moving.
    const QPoint leftEdge = InFrame(FirstShown, 100, 40);
    // A left-edge resize ignores the 5 rows of vertical movement, which is why FaultY and FaultCy
    // stay unchanged.
    Drag(Qt::LeftButton, leftEdge, leftEdge + QPoint(200, 5));
    ASSERT_EQ(notify.modified.size(), 1u);
    EXPECT_EQ(notify.modified[0].FaultX, 177);
    EXPECT_EQ(notify.modified[0].FaultCx, 3);
    EXPECT_EQ(notify.modified[0].FaultX + notify.modified[0].FaultCx, 180) << "ends at the old right edge";
    EXPECT_EQ(notify.modified[0].FaultY, 20);
    EXPECT_EQ(notify.modified[0].FaultCy, 40);
}

TEST_F(FaultOverlayTest, EscOrLosingTheMouseDuringAMoveGivesTheBoxBack)
{
    Load();
    const QPoint inside = InFrame(FirstShown, 140, 40);
    Press(Qt::LeftButton, inside);
    MoveTo(inside + QPoint(50, 30));
    // The stored copy follows the pointer: 100 + 50 = 150. Esc must restore the values saved at
    // the press.
    ASSERT_EQ(Stored().FaultX, 150);
    Escape();
    EXPECT_FALSE(Editing());
    EXPECT_EQ(Stored().FaultX, 100);
    EXPECT_EQ(Stored().FaultY, 20);
    EXPECT_EQ(control->IsDragFaultShown(), 0);
    Release(Qt::LeftButton, inside + QPoint(50, 30));
    EXPECT_TRUE(notify.modified.empty());

    // Row 60 is the box's bottom (20 + 40), so this press grabs the bottom edge.
    const QPoint bottomEdge = InFrame(FirstShown, 140, 60);
    Press(Qt::LeftButton, bottomEdge);
    MoveTo(bottomEdge + QPoint(0, 20));
    ASSERT_EQ(Stored().FaultCy, 60);
    QWidget other(&parent);
    // Another widget grabbing the mouse takes it from the viewport. qWaitFor gives the overlay up
    // to 2 seconds of event processing to end the edit and restore the height.
    other.grabMouse();
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Editing(); }, 2000));
    other.releaseMouse();
    EXPECT_EQ(Stored().FaultCy, 40);
    EXPECT_TRUE(notify.modified.empty());
}

TEST_F(FaultOverlayTest, DrawingUpwardInMarkModeGivesANormalisedBoxOfTheChosenType)
{
    Load();
    control->SetMarkMode(1);
    // Type commands are FirstType plus the standard's ID, so FirstType + 2 chooses the standard
    // with ID 2.
    menuAnswers = {FaultMenuCommand::FirstType + 2};
    // Rows 180 … 250 lie below frame 10, which covers rows 0 … 99. The box's top, row 180, is row
    // 80 of frame 11.
    const QPoint from = InChannel(300, 250);
    const QPoint to = InChannel(200, 180);
    Press(Qt::RightButton, from);
    MoveTo(to);
    EXPECT_EQ(control->IsSelectionBoxShown(), 1);
    // The drag went up and left, so the drag box keeps the corners as dragged. The shown selection
    // box is normalised to run from (200, 180) to (300, 250).
    EXPECT_EQ(control->GetSelectionBox(), QRect(QPoint(200, 180), QPoint(300, 250)));
    EXPECT_EQ(control->GetActiveTrackId(), TrackId);
    Release(Qt::RightButton, to);

    ASSERT_EQ(menus.size(), 1u);
    const ControlMenu& typeMenu = menus[0];
    ASSERT_EQ(typeMenu.size(), 4u);
    // Accelerators follow a standard's position in the standards list, not its menu row. The third
    // standard is therefore labelled C even though a separator sits before it.
    EXPECT_EQ(typeMenu[0].text, QStringLiteral("轨面擦伤(&A)"));
    EXPECT_EQ(typeMenu[1].id, 5002);
    EXPECT_EQ(typeMenu[2].kind, ControlMenuItem::Kind::Separator);
    EXPECT_EQ(typeMenu[3].text, QStringLiteral("扣件缺失(&C)"));
    EXPECT_EQ(menuPositions[0], Viewport()->mapToGlobal(to));

    ASSERT_EQ(notify.added.size(), 1u);
    const _FAULT_ reported = notify.added[0];
    EXPECT_EQ(reported.FaultID, -1);
    EXPECT_EQ(reported.TrackID, TrackId);
    EXPECT_EQ(reported.FaultChannelID, ChannelId);
    EXPECT_EQ(reported.Tag, 7);
    EXPECT_EQ(reported.FaultStandardID, 2);
    EXPECT_EQ(reported.FaultState, FaultStateValid);
    EXPECT_EQ(reported.FaultImage, FirstShown + 1);
    EXPECT_EQ(reported.FaultKM, JpegFrameReader::KmOf(FirstShown + 1));
    EXPECT_EQ(reported.FaultM, JpegFrameReader::MOf(FirstShown + 1));
    // The reported size is the corner difference, 300 − 200 = 100 and 250 − 180 = 70. No pixel is
    // added, because the end lies up and left of the press.
    EXPECT_EQ(reported.FaultX, 200);
    EXPECT_EQ(reported.FaultY, 80);
    EXPECT_EQ(reported.FaultCx, 100);
    EXPECT_EQ(reported.FaultCy, 70);

    const _FAULT_* kept = track->FindFault(100);
    ASSERT_NE(kept, nullptr) << "kept with the key the host gave it";
    EXPECT_EQ(kept->FaultY, 80);
    EXPECT_EQ(control->GetSelectedFaultId(), 100);
    EXPECT_EQ(notify.selected.back(), std::make_pair(TrackId, 100));
    EXPECT_EQ(control->IsSelectionBoxShown(), 0);
}

TEST_F(FaultOverlayTest, ABoxAcrossAFrameBorderStartsInTheUpperFrameWithItsFullHeight)
{
    Load();
    // Scrolled 30 rows into the first frame by dragging the view.
    Drag(Qt::LeftButton, InFrame(FirstShown, 300, 60), InFrame(FirstShown, 300, 30));
    ASSERT_EQ(control->GetCurrentOffset(), 30);
    control->SetMarkMode(1);
    menuAnswers = {FaultMenuCommand::FirstType + 1};
    // In frame coordinates the drag goes down and right, from (50, row 60 of frame 11) to (90, row
    // 40 of frame 12). The end is taken one pixel further on each axis, giving 90 − 50 + 1 = 41
    // wide and 140 − 60 + 1 = 81 tall. Anchored at the top row, the box runs on into frame 12.
    Drag(Qt::RightButton, InFrame(FirstShown + 1, 50, 60), InFrame(FirstShown + 2, 90, 40));

    ASSERT_EQ(notify.added.size(), 1u);
    EXPECT_EQ(notify.added[0].FaultImage, FirstShown + 1);
    EXPECT_EQ(notify.added[0].FaultY, 60);
    EXPECT_EQ(notify.added[0].FaultCy, 81);
    EXPECT_EQ(notify.added[0].FaultCx, 41);
}

TEST_F(FaultOverlayTest, ADefectTheHostRefusesOrACancelledMenuStaysOut)
{
    Load();
    control->SetMarkMode(1);
    // When the host answers 0, the new defect is still reported once. It is then neither kept on
    // the track nor selected.
    notify.faultAddedAnswer = 0;
    menuAnswers = {FaultMenuCommand::FirstType + 1};
    Drag(Qt::RightButton, InChannel(200, 150), InChannel(260, 190));
    EXPECT_EQ(notify.added.size(), 1u);
    EXPECT_EQ(track->GetFaults().size(), 1u);
    EXPECT_TRUE(notify.selected.empty());

    notify.faultAddedAnswer = 1;
    menuAnswers = {0};
    Drag(Qt::RightButton, InChannel(200, 150), InChannel(260, 190));
    EXPECT_EQ(notify.added.size(), 1u) << "a cancelled type menu reports nothing";
    EXPECT_EQ(track->GetFaults().size(), 1u);

    // This press and move use up no answer, and the Esc sent before the release means no third
    // menu is opened.
    Press(Qt::RightButton, InChannel(200, 150));
    MoveTo(InChannel(260, 190));
    Escape();
    EXPECT_FALSE(Editing());
    EXPECT_EQ(control->IsSelectionBoxShown(), 0);
    Release(Qt::RightButton, InChannel(260, 190));
    EXPECT_EQ(menus.size(), 2u) << "Esc ends the drawing, and its release opens no menu";
}

TEST_F(FaultOverlayTest, RightDoubleClickPlacesABoxOfTheFastenSize)
{
    Load();
    control->SetMarkMode(1);
    // FirstType + 7 chooses the standard with ID 7, the entry in the second class.
    menuAnswers = {FaultMenuCommand::FirstType + 7};
    const QPoint at = InFrame(FirstShown + 1, 120, 30);
    QTest::mouseDClick(Viewport(), Qt::RightButton, {}, at);

    ASSERT_EQ(menus.size(), 1u) << "only the type menu";
    // For a double-click the type menu opens 45 pixels right of the clicked point rather than at
    // it.
    EXPECT_EQ(menuPositions[0], Viewport()->mapToGlobal(at) + QPoint(45, 0));
    ASSERT_EQ(notify.added.size(), 1u);
    EXPECT_EQ(notify.added[0].FaultImage, FirstShown + 1);
    // The box's top-left is the clicked frame pixel, and its size is the 40 x 30 set by
    // SetFastenSize.
    EXPECT_EQ(notify.added[0].FaultX, 120);
    EXPECT_EQ(notify.added[0].FaultY, 30);
    EXPECT_EQ(notify.added[0].FaultCx, 40);
    EXPECT_EQ(notify.added[0].FaultCy, 30);
    EXPECT_EQ(notify.added[0].FaultStandardID, 7);
    EXPECT_EQ(control->IsSelectionBoxShown(), 0);
    EXPECT_FALSE(Editing());
}

TEST_F(FaultOverlayTest, ReadOnlyOffersNoMenuAndALeftPressScrolls)
{
    Load();
    control->SetReadOnly(1);
    control->SetMarkMode(1);
    const QPoint inside = InFrame(FirstShown, 140, 40);
    Click(Qt::RightButton, inside);
    Click(Qt::RightButton, InFrame(FirstShown + 1, 300, 50));
    EXPECT_TRUE(menus.empty());
    EXPECT_TRUE(notify.selected.empty());

    // In read-only mode a left press on the defect neither selects nor edits it. Dragging up 40
    // rows scrolls the view by 40 instead.
    Drag(Qt::LeftButton, inside, inside + QPoint(0, -40));
    EXPECT_TRUE(notify.selected.empty());
    EXPECT_TRUE(notify.modified.empty());
    EXPECT_EQ(control->GetCurrentOffset(), 40) << "the view scrolled instead";
    EXPECT_EQ(Stored().FaultY, 20);

    QTest::mouseDClick(Viewport(), Qt::RightButton, {}, InFrame(FirstShown + 1, 120, 30));
    EXPECT_EQ(menus.size(), 1u) << "the fixed-size box stays available";
}

TEST_F(FaultOverlayTest, TheDefectMenuActsOnThePressedDefect)
{
    Load();
    // The hot keys with IDs 1 and 3 are appended to the "valid" and "pending" entries. ID 2 has
    // none, so the "invalid" entry shows no key.
    control->SetHotKeys({{1, QStringLiteral("Ctrl"), QStringLiteral("A")}, {3, QStringLiteral("Shift"), QStringLiteral("D")}});
    const QPoint inside = InFrame(FirstShown, 140, 40);
    struct Case
    {
        int command;
        std::function<void()> check;
    };
    // Each case clicks the defect, answers its menu with one command, and checks what the host was
    // told. The cases run in order, so the final state is pending and the final type is 7.
    const Case cases[] = {
        {FaultMenuCommand::SetInvalid, [&] { EXPECT_EQ(notify.modified.back().FaultState, FaultStateInvalid); }},
        {FaultMenuCommand::SetPending, [&] { EXPECT_EQ(notify.modified.back().FaultState, FaultStatePending); }},
        {FaultMenuCommand::FirstType + 7, [&] { EXPECT_EQ(notify.modified.back().FaultStandardID, 7); }},
        {FaultMenuCommand::SaveFaultImage, [&] { EXPECT_EQ(notify.savedImages.back(), std::make_pair(5, 0)); }},
        {FaultMenuCommand::SaveSelectionRegion, [&] { EXPECT_EQ(notify.savedImages.back(), std::make_pair(5, 1)); }},
    };
    for (const Case& c : cases) {
        menuAnswers = {c.command};
        Click(Qt::RightButton, inside);
        c.check();
        EXPECT_EQ(notify.selected.back(), std::make_pair(TrackId, 5));
    }
    EXPECT_EQ(notify.modified.back().TrackID, TrackId);
    // SetInvalid, then SetPending, leave the state pending, and the type change to 7 came
    // afterwards. Both persist in the stored copy.
    EXPECT_EQ(Stored().FaultState, FaultStatePending);
    EXPECT_EQ(Stored().FaultStandardID, 7);

    ASSERT_EQ(menus.size(), std::size(cases));
    const ControlMenu& menu = menus.back();
    EXPECT_EQ(menu[4].text, QStringLiteral("置为有效\tCtrl+A"));
    EXPECT_EQ(menu[5].text, QStringLiteral("置为无效"));
    EXPECT_EQ(menu[6].text, QStringLiteral("置为待定\tShift+D"));
    EXPECT_TRUE(menu[6].checked);
    EXPECT_TRUE(menu.back().items.back().checked) << "its type, 7, is checked";

    // With the answer false the question is asked but nothing is deleted. Each delete command asks
    // once, so two questions are expected.
    confirmAnswer = false;
    menuAnswers = {FaultMenuCommand::DeleteFault};
    Click(Qt::RightButton, inside);
    EXPECT_NE(track->FindFault(5), nullptr);
    EXPECT_TRUE(notify.deleted.empty());
    confirmAnswer = true;
    menuAnswers = {FaultMenuCommand::DeleteFault};
    Click(Qt::RightButton, inside);
    EXPECT_EQ(track->FindFault(5), nullptr);
    EXPECT_EQ(notify.deleted, std::vector<int>{5});
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0], QStringLiteral("删除的缺陷不能找回,您确认要删除这个缺陷吗?"));
}

TEST_F(FaultOverlayTest, TheFrameMenuFlipsTheChannel)
{
    Load();
    menuAnswers = {FaultMenuCommand::FlipImage};
    // A right click on an empty spot of a frame opens the frame menu, which has a single flip
    // item. Its check mark mirrors the channel's flipped state.
    Click(Qt::RightButton, InFrame(FirstShown + 1, 300, 50));
    EXPECT_EQ(track->GetFlipped(), 1);
    Click(Qt::RightButton, InFrame(FirstShown + 1, 300, 50));
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_FALSE(menus[0][0].checked);
    EXPECT_TRUE(menus[1][0].checked);
    EXPECT_EQ(menus[1][0].id, FaultMenuCommand::FlipImage);
    EXPECT_EQ(track->GetFlipped(), 1) << "closed without a choice";
    // Flipped, the defect at 100 … 180 is shown at 220 … 300.
    Click(Qt::RightButton, InFrame(FirstShown, 260, 19));
    // Row 19 is within 2 rows above the top at row 20, so the point is on the mirrored box's top
    // edge. A right click on a box edge opens no menu at all.
    EXPECT_EQ(menus.size(), 2u) << "no menu on an edge";
}

TEST_F(FaultOverlayTest, AMenuAnsweredAfterTheChannelsWereDroppedChangesNothing)
{
    Load();
    // The tracks are removed while the menu is open. The answered command must then find no defect
    // to act on, and it reports nothing.
    SetControlMenuHandler([this](const ControlMenu&, QPoint) {
        control->RemoveAll();
        return FaultMenuCommand::SetInvalid;
    });
    Click(Qt::RightButton, InFrame(FirstShown, 140, 40));
    EXPECT_TRUE(notify.modified.empty());
    EXPECT_TRUE(control->GetAllTracks().empty());
}

TEST_F(FaultOverlayTest, DroppingTheChannelsDuringADragEndsIt)
{
    Load();
    const QPoint inside = InFrame(FirstShown, 140, 40);
    Press(Qt::LeftButton, inside);
    MoveTo(inside + QPoint(40, 40));
    // Removing every track mid-drag must stop the pointer drag, hide the drag box and release the
    // mouse grab. Otherwise the following release would still report a move.
    control->RemoveAll();
    EXPECT_FALSE(Editing());
    EXPECT_EQ(control->IsDragFaultShown(), 0);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    Release(Qt::LeftButton, inside + QPoint(40, 40));
    EXPECT_TRUE(notify.modified.empty());

    Load();
    control->SetMarkMode(1);
    Press(Qt::RightButton, InChannel(200, 150));
    MoveTo(InChannel(260, 190));
    track->SetEngine(nullptr); // as when the engine goes: the channel is emptied
    Release(Qt::RightButton, InChannel(260, 190));
    EXPECT_TRUE(notify.added.empty());
}

TEST_F(FaultOverlayTest, MeasuringShowsTheDistanceInMillimetresUntilEsc)
{
    Load();
    control->SetRulerMode(1);
    // The end is taken one pixel further on both axes, so the line runs from (0, 10) to (101, 11).
    // At 0.5 mm per pixel that is √(50.5² + 0.5²) ≈ 50.50, shown as 50.5.
    Drag(Qt::LeftButton, InChannel(0, 10), InChannel(100, 10));
    EXPECT_EQ(control->GetRulerText(), QStringLiteral(" x=101 y=11 距离=50.5毫米"));
    EXPECT_EQ(control->GetRulerState(), 1);
    EXPECT_EQ(control->GetActiveTrackId(), TrackId);
    EXPECT_EQ(track->GetRulerLine(), QLine(0, 10, 101, 11));
    EXPECT_FALSE(Editing()) << "the line and the text stay after the release";
    EXPECT_TRUE(notify.selected.empty());

    Press(Qt::LeftButton, InChannel(10, 10));
    // The second line runs from (10, 10) to (11, 91). That is √(0.5² + 40.5²) ≈ 40.50 millimetres,
    // and Esc clears it while the button is still held.
    MoveTo(InChannel(10, 90));
    EXPECT_EQ(control->GetRulerText(), QStringLiteral(" x=11 y=91 距离=40.5毫米"));
    Escape();
    EXPECT_EQ(control->GetRulerState(), 0);
    EXPECT_TRUE(control->GetRulerText().isEmpty());
    Release(Qt::LeftButton, InChannel(10, 90));

    Drag(Qt::LeftButton, InChannel(0, 10), InChannel(100, 10));
    // Leaving ruler mode clears a finished measurement as well, including the line the track
    // draws.
    control->SetRulerMode(0);
    EXPECT_EQ(control->GetRulerState(), 0);
    EXPECT_EQ(track->GetRulerLine(), QLine());
}

TEST_F(FaultOverlayTest, TooltipsTellTheChannelAndTheDefectUnderThePointer)
{
    Load();
    MoveTo(QPoint(track->GetX() + 5, track->GetY() - 10));
    // The channel-info tool is a 30 x 20 area directly above the channel's top-left corner.
    EXPECT_EQ(Tips().ToolRect(CTrackImageDrawObject::ChannelInfoTool), QRect(track->GetX(), track->GetY() - 20, 30, 20));
    const QString channelText = Tips().ToolText(CTrackImageDrawObject::ChannelInfoTool);
    EXPECT_TRUE(channelText.startsWith(QStringLiteral("轨道: 左轨外侧\n图片数目: 50\n水平像素: 400\n"))) << qPrintable(channelText);

    MoveTo(InFrame(FirstShown, 140, 40));
    EXPECT_EQ(Tips().ToolText(CTrackImageDrawObject::DefectInfoTool),
              QStringLiteral("ID: 5\n状态: 有效\n类型: 轨面擦伤\n图像编号: 10\n公里: 100\n米: 20\n左: 100\n顶: 20\n宽: 80\n高: 40\n"));
    // The defect tool's area is the box as shown: left 100 and top 20 in frame 10, 80 x 40.
    EXPECT_EQ(Tips().ToolRect(CTrackImageDrawObject::DefectInfoTool), QRect(InFrame(FirstShown, 100, 20), QSize(80, 40)));

    // The filter keeps only type 2 and no standards remain. Defect 5 is type 1, so it is hidden,
    // yet it still gets a tip with an empty type name. The scroll away and back makes the tip text
    // be built again.
    control->SetFaultTypeFilter({2});
    control->ClearFaultyStandards();
    control->GoToImage(FirstShown + 1, 1);
    control->GoToImage(FirstShown, 1);
    MoveTo(InFrame(FirstShown, 141, 41));
    EXPECT_TRUE(Tips().ToolText(CTrackImageDrawObject::DefectInfoTool).contains(QStringLiteral("类型: \n")))
        << "a hidden type is still pointed at; the tip is filled anew after scrolling";
}

TEST_F(FaultOverlayTest, ThePointerShowsWhatADragWouldDo)
{
    Load();
    const std::pair<QPoint, Qt::CursorShape> cases[] = {
        {InFrame(FirstShown, 140, 40), control->GetMoveCursor().value_or(QCursor(Qt::SizeAllCursor)).shape()},
        {InFrame(FirstShown, 101, 40), Qt::SizeHorCursor},
        {InFrame(FirstShown, 180, 40), Qt::SizeHorCursor},
        {InFrame(FirstShown, 140, 20), Qt::SizeVerCursor},
        {InFrame(FirstShown, 140, 61), Qt::SizeVerCursor},
        {InFrame(FirstShown, 300, 40), Qt::ArrowCursor},
    };
    // An x of 101 and of 180 fall in the left and right edge bands. Rows 20 and 61 fall in the top
    // and bottom bands. x 300 is outside the box.
    for (const auto& [at, shape] : cases) {
        MoveTo(at);
        EXPECT_EQ(PointerShape(), shape) << at.x() << "," << at.y();
    }
    control->SetReadOnly(1);
    // In read-only mode even an edge shows the arrow, because no drag would edit.
    MoveTo(InFrame(FirstShown, 101, 40));
    EXPECT_EQ(PointerShape(), Qt::ArrowCursor);
}

// A flipped channel shows its defects mirrored with the picture: they are hit
// where they are drawn, and what is moved or drawn there is stored as on the
// unflipped frame.
TEST_F(FaultOverlayTest, DefectsOfAFlippedChannelAreHitWhereShownAndStoredUnflipped)
{
    Load();
    track->ToggleFlip();
    // Stored at 100 … 180 across a 400-pixel frame: shown at 220 … 300.
    Click(Qt::LeftButton, InFrame(FirstShown, 140, 40));
    EXPECT_TRUE(notify.selected.empty()) << "nothing is shown where the unflipped box would be";
    // Mirrored across 400 pixels, the stored span 100 … 180 becomes 400 − 180 = 220 to 400 − 100 =
    // 300. The point at 260 is inside it.
    Click(Qt::LeftButton, InFrame(FirstShown, 260, 40));
    EXPECT_EQ(notify.selected, (std::vector<std::pair<int, int>>{{TrackId, 5}}));

    // Moved 30 pixels right on screen: 30 pixels left in the stored frame.
    Drag(Qt::LeftButton, InFrame(FirstShown, 260, 40), InFrame(FirstShown, 290, 40));
    ASSERT_EQ(notify.modified.size(), 1u);
    // The stored left is 100 − 30 = 70 and the width is unchanged.
    EXPECT_EQ(notify.modified[0].FaultX, 70);
    EXPECT_EQ(Stored().FaultX, 70);
    EXPECT_EQ(Stored().FaultCx, 80);
    // Its right edge is now shown at 330; dragging it resizes the stored left.
    Drag(Qt::LeftButton, InFrame(FirstShown, 330, 40), InFrame(FirstShown, 340, 40));
    // Ten pixels right on screen moves the stored left 10 to the left, to 60. The stored right
    // edge stays at 150, so the width grows to 90.
    EXPECT_EQ(Stored().FaultX, 60);
    EXPECT_EQ(Stored().FaultCx, 90);

    control->SetMarkMode(1);
    menuAnswers = {FaultMenuCommand::FirstType};
    // Drawn down and right from 300 to 350, the box ends one pixel further, at 351, so it is 51
    // wide. Mirrored, its stored span is 400 − 351 = 49 to 400 − 300 = 100.
    Drag(Qt::RightButton, InFrame(FirstShown + 1, 300, 20), InFrame(FirstShown + 1, 350, 60));
    ASSERT_EQ(notify.added.size(), 1u);
    EXPECT_EQ(notify.added[0].FaultX + notify.added[0].FaultCx, 100) << "its left edge, shown at 300 of 400";
    EXPECT_EQ(notify.added[0].FaultCx, 51);

    // Unflipped again, every box is where it is stored.
    track->ToggleFlip();
    control->SetMarkMode(0);
    notify.selected.clear();
    // Unflipped, the stored left edge 60 is back on screen at 60 … 150. An x of 100 is inside that
    // span, so the click selects defect 5 again.
    Click(Qt::LeftButton, InFrame(FirstShown, 100, 40));
    EXPECT_EQ(notify.selected, (std::vector<std::pair<int, int>>{{TrackId, 5}}));
}
