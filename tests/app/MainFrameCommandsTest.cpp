// The main window's commands, keys and notifications on an opened task:
// ribbon elements driven as the user drives them, real files and a real
// defect file.

#include "CChannelSwitches.h"
#include "CCommonDialogRecorder.h"
#include "CFaultStore.h"
#include "CImageViewCommands.h"
#include "CLumetraView.h"
#include "CMaxImage_Dlg.h"
#include "CMessageEvent.h"
#include "CModalDialogRecorder.h"
#include "IImageNotifyInterface.h"
#include "CRibbonBar.h"
#include "CTaskManageWnd.h"
#include "CTrack.h"
#include "ILumetraDrawControlCore.h"
#include "MainRibbonLayout.h"
#include "ProgramFixture.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace RibbonIds;

namespace {

// Sends one key press to the target and then handles the events it caused, so a test can read the
// current image straight after the call.
void PressKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(target, key, modifiers);
    QCoreApplication::processEvents();
}

} // namespace

// Before a task is opened the five task commands are greyed out, while IDC_RIBBON_FAULTY is
// already enabled and the ID_VIEW_APPLOOK_OFF_2007_BLUE look is checked; opening a two-channel
// task enables all five and leaves each channel switch that has an element both checked and
// enabled.
TEST_F(ProgramTest, TaskCommandsWaitForATask)
{
    CRibbonBar* ribbon = frame->Ribbon();
    for (int id : {ID_RIBBON_1_CAPTURE_SCREEN, ID_RIBBON_1_FULLSCREEN, ID_RIBBON_1_MARK, ID_BUTTON5, ID_RB_SLIDER_SCALE}) {
        // Asserted before reading isEnabled, since a missing action would be read through a null
        // pointer on the next line; streaming the id names the failing command.
        ASSERT_NE(ribbon->FindAction(id), nullptr) << id;
        EXPECT_FALSE(ribbon->FindAction(id)->isEnabled()) << id;
    }
    EXPECT_TRUE(ribbon->FindAction(IDC_RIBBON_FAULTY)->isEnabled());
    EXPECT_TRUE(ribbon->FindAction(ID_VIEW_APPLOOK_OFF_2007_BLUE)->isChecked());
    // ExecuteCommand answers false for a disabled command, so running a greyed ribbon element from
    // code does nothing.
    EXPECT_FALSE(frame->ExecuteCommand(ID_RIBBON_1_FULLSCREEN)) << "a disabled command does not run";

    Open(StoreSimulatedTask("巡检一", 2));
    Pump();
    for (int id : {ID_RIBBON_1_CAPTURE_SCREEN, ID_RIBBON_1_FULLSCREEN, ID_RIBBON_1_MARK, ID_BUTTON5, ID_RB_SLIDER_SCALE})
        EXPECT_TRUE(ribbon->FindAction(id)->isEnabled()) << id;
    // Slots without an element are skipped: only switches that exist on the ribbon are checked.
    for (const CGlobalObject::ChannelSlot& slot : global->GetChannelSlots()) {
        if (slot.Element) {
            EXPECT_TRUE(slot.Element->isChecked() && slot.Element->isEnabled());
        }
    }
}

// Modal dialogs of commands run through the dialog seam, so a test answers
// them and nothing modal waits.
TEST_F(ProgramTest, TheAboutCommandRunsItsDialogThroughTheSeam)
{
    // The recorder hands each modal dialog in turn to the next queued answer and keeps its class
    // name, so the About box returns at once with Accepted.
    CModalDialogRecorder dialogs;
    bool sawTitle = false;
    dialogs.QueueAnswer([&sawTitle](QDialog& dialog) {
        // Read while the dialog is up: by the time the answer runs it is visible and has a
        // non-empty title.
        sawTitle = dialog.isVisible() && !dialog.windowTitle().isEmpty();
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(frame->ExecuteCommand(IDC_RIBBON_ABOUT));
    EXPECT_EQ(dialogs.Dialogs(), QStringList{QStringLiteral("CAboutDlg")});
    EXPECT_TRUE(sawTitle);
}

TEST_F(ProgramTest, TheChannelAndLineCommandsRunTheirEditorsOnTheStore)
{
    CModalDialogRecorder dialogs;
    int channelRows = 0;
    // The answer counts the top-level rows of the editor's "channels" tree; with no task open, the
    // six rows come from the store the fixture set up.
    dialogs.QueueAnswer([&channelRows](QDialog& dialog) {
        channelRows = dialog.findChild<QTreeWidget*>(QStringLiteral("channels"))->topLevelItemCount();
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(frame->ExecuteCommand(ID_BUTTON_CHANNEL));
    ASSERT_TRUE(frame->ExecuteCommand(IDC_RIBBON_LINE));
    // Each command runs its own dialog class, recorded in the order the commands ran.
    EXPECT_EQ(dialogs.Dialogs(), (QStringList{QStringLiteral("CGlobalChannelSetting_Dlg"), QStringLiteral("CLineSegment_Dlg")}));
    EXPECT_EQ(channelRows, 6);
}

// What the editor stores reaches the open task when it closes: measuring
// uses the channel's resolutions, the columns its scale.
TEST_F(ProgramTest, AChannelChangedInTheChannelEditorReachesTheOpenTask)
{
    Open(StoreSimulatedTask(QStringLiteral("巡检一"), 1));
    std::vector<ITrackInterface*> tracks;
    frame->ImageControl()->GetTracks(tracks);
    ASSERT_EQ(tracks.size(), 1u);
    auto* track = dynamic_cast<CTrack*>(tracks[0]);
    const int trackId = track->GetTrackId();
    // One centred column: it moves left as it widens.
    const int columnLeft = track->GetX();

    CModalDialogRecorder dialogs;
    dialogs.QueueAnswer([&](QDialog&) {
        // The answer edits the store behind the open editor and then rejects it, so what reaches
        // the task is what the store holds, not what the dialog returned.
        _TRACK_DEFINE_STRUCT_ changed = *global->FindTrackDefine(trackId);
        changed.TrackScale = 2.0;
        changed.TrackVertResolution = 3.5;
        EXPECT_EQ(Store().UpdateTrackDefine(changed), 1);
        return int(QDialog::Rejected);
    });
    ASSERT_TRUE(frame->ExecuteCommand(ID_BUTTON_CHANNEL));
    // Pumping lets the messages posted after the editor closes update the task, the control and
    // the column.
    Pump();

    // The new values show in three places: the global track definition, the track object and the
    // control's scale for that track id.
    EXPECT_DOUBLE_EQ(global->FindTrackDefine(trackId)->TrackScale, 2.0);
    EXPECT_DOUBLE_EQ(track->GetTrackDefine().TrackVertResolution, 3.5);
    EXPECT_DOUBLE_EQ(frame->ImageControl()->GetTrackScale(trackId), 2.0);
    // A scale of 2.0 widens the one centred column, so its left edge lies left of where it was
    // before.
    EXPECT_LT(track->GetX(), columnLeft);
}

// Each of "0", "-3" and "abc" adds exactly one prompt with the same text; " 12x" is read past its
// leading space up to the first non-digit, giving 12, with no prompt and the edit rewritten to
// "12".
TEST_F(ProgramTest, TheImageEditTakesOnlyAPositiveLeadingNumber)
{
    Open(StoreSimulatedTask("巡检一", 1));
    QLineEdit* edit = frame->Ribbon()->FindEdit(ID_EDIT_IMAGE_IDX);
    ASSERT_NE(edit, nullptr);
    // Prompt counts are compared before and after, so each wrong entry is shown to add exactly one
    // prompt, not merely some prompt.
    for (const char* wrong : {"0", "-3", "abc"}) {
        const qsizetype before = prompts.Prompts().size();
        edit->setText(QString::fromLatin1(wrong));
        frame->ExecuteCommand(ID_EDIT_IMAGE_IDX);
        ASSERT_EQ(prompts.Prompts().size(), before + 1) << wrong;
        EXPECT_EQ(prompts.Prompts().last().text, "请输入正确的图号!");
    }
    const qsizetype before = prompts.Prompts().size();
    edit->setText(QStringLiteral(" 12x"));
    // The correct entry goes through ID_BUTTON5 rather than the edit's own command and is still
    // read from the edit's text.
    frame->ExecuteCommand(ID_BUTTON5);
    EXPECT_EQ(prompts.Prompts().size(), before);
    EXPECT_EQ(edit->text(), "12");
}

TEST_F(ProgramTest, ZoomFollowsTheSliderAndTheKeys)
{
    Open(StoreSimulatedTask("巡检一", 1));
    QSlider* slider = frame->Ribbon()->FindSlider(ID_RB_SLIDER_SCALE);
    ASSERT_NE(slider, nullptr);
    // ShowZoom sets 0.30 as the starting point; one step out gives 0.29, a step of 0.01, while the
    // slider shows the zoom times 100 and the label two decimals.
    frame->ViewCommands().ShowZoom(0.30);
    frame->ViewCommands().ZoomOut();
    EXPECT_NEAR(frame->ImageControl()->GetZoom(), 0.29, 1e-9);
    EXPECT_EQ(slider->value(), 29) << "the slider follows the control";
    EXPECT_EQ(frame->Ribbon()->FindLabel(IDC_RB_STATIC_ZOOM)->text(), "当前缩放比例:0.29");

    frame->ViewCommands().ZoomIn();
    // One step in adds 0.005 held as a float, so the expectation adds double(0.005f): 0.30 +
    // 0.00499999988 is just under 0.305, and the slider shows 30.
    EXPECT_NEAR(frame->ImageControl()->GetZoom(), 0.30 + double(0.005f), 1e-9);
    EXPECT_EQ(slider->value(), 30);
}

// Opening shows the zoom stored under "DefaultZoomMany", or 0.4 when the option is absent, on the
// control, the slider (times 100) and the label.
TEST_F(ProgramTest, OpeningShowsTheStoredDefaultZoomOrPointFour)
{
    const int taskId = StoreSimulatedTask("巡检一", 1);
    Open(taskId);
    // The delivered database has no "DefaultZoomMany": 0.4 stands in, for
    // the picture as for the slider.
    EXPECT_EQ(frame->Ribbon()->FindSlider(ID_RB_SLIDER_SCALE)->value(), 40);
    EXPECT_EQ(frame->Ribbon()->FindLabel(IDC_RB_STATIC_ZOOM)->text(), "当前缩放比例:0.40");
    EXPECT_NEAR(frame->ImageControl()->GetZoom(), 0.4, 1e-9);

    ASSERT_EQ(Store().SetAppOption(QStringLiteral("DefaultZoomMany"), QStringLiteral("0.75")), 1);
    // The option is read when a task is opened, so the task is closed and opened again before 0.75
    // can show.
    Post(Messages::CloseTask);
    Open(taskId);
    EXPECT_EQ(frame->Ribbon()->FindSlider(ID_RB_SLIDER_SCALE)->value(), 75);
    EXPECT_NEAR(frame->ImageControl()->GetZoom(), 0.75, 1e-9);
}

// With two frames per screen, PageUp and PageDown move by two images and with Ctrl by ten, held
// inside images 1 to 12: from 3, PageUp gives 1, PageDown 3, Ctrl+PageDown 13 held at 12,
// Ctrl+PageUp 2, and again -8 held at 1.
TEST_F(ProgramTest, PageKeysMoveByAScreenOrTenImages)
{
    Open(StoreSimulatedTask("巡检一", 1));
    ILumetraDrawControlCore* control = frame->ImageControl();
    control->SetFramesPerScreen(2);
    control->GoToImage(3, 1);
    Pump();
    ASSERT_EQ(global->GetCurrentImageNo(), 3);
    PressKey(frame, Qt::Key_PageUp);
    EXPECT_EQ(global->GetCurrentImageNo(), 1);
    PressKey(frame, Qt::Key_PageDown);
    EXPECT_EQ(global->GetCurrentImageNo(), 3);
    PressKey(frame, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(global->GetCurrentImageNo(), 12) << "ten on, held inside the twelve images";
    PressKey(frame, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(global->GetCurrentImageNo(), 2);
    PressKey(frame, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(global->GetCurrentImageNo(), 1) << "-8 is held at the first image";
}

TEST_F(ProgramTest, EightChannelFilesGiveSixSwitchesAndASwitchHidesItsChannel)
{
    // Eight channel files in a task built by hand and never stored: Rebuild takes them directly,
    // and only the first six get a switch, in file order.
    Task eight;
    for (int i = 1; i <= 8; ++i) {
        ILumetraDBInterface::_TASK_TRACK_FILE_STRUCT_ file;
        file.TrackID = i;
        file.TrackName = QStringLiteral("通道%1").arg(i);
        eight.files.push_back(file);
    }
    frame->ChannelSwitches().Rebuild(eight);
    EXPECT_EQ(ChannelBoxTexts(), (QStringList{"通道1", "通道2", "通道3", "通道4", "通道5", "通道6"}));

    // After opening a two-channel task, clicking the first switch's ribbon widget hides its
    // channel: the slot's Shown drops to 0, its element is unchecked and the track turns
    // invisible.
    Open(StoreSimulatedTask("巡检一", 2));
    const CGlobalObject::ChannelSlot& first = global->GetChannelSlots()[0];
    ASSERT_NE(first.Element, nullptr);
    ITrackInterface* firstTrack = frame->ImageControl()->FindTrack(first.TrackId);
    ASSERT_NE(firstTrack, nullptr);
    QTest::mouseClick(frame->Ribbon()->FindElementWidget(first.CommandId), Qt::LeftButton);
    Pump();
    EXPECT_EQ(first.Shown, 0);
    EXPECT_FALSE(first.Element->isChecked());
    // The first slot belongs to the task's first file, so the click hides that file's channel.
    EXPECT_EQ(first.TrackId, global->GetCurrentTask()->files[0].TrackID);
    EXPECT_EQ(dynamic_cast<CTrack*>(firstTrack)->GetVisible(), 0) << "the channel left the picture";
}

TEST_F(ProgramTest, ADefectMarkedInThePictureIsStoredWithItsId)
{
    Open(StoreSimulatedTask("巡检一", 2));
    ASSERT_TRUE(frame->Commands().IsEnabled(ID_RIBBON_1_MARK));
    frame->ExecuteCommand(ID_RIBBON_1_MARK);
    // Mark mode sets the control's mark mode to 1.
    EXPECT_EQ(frame->ImageControl()->GetMarkMode(), 1);

    std::vector<_FAULT_> before;
    // The same query with -1 for all three arguments runs before and after, so the difference in
    // size is the one record added.
    global->GetFaultStore()->QueryFaults(-1, -1, -1, before);
    _FAULT_ fault{};
    fault.FaultChannelID = global->GetCurrentTask()->files[0].ChannelID;
    fault.FaultImage = 2;
    fault.FaultX = 10;
    fault.FaultY = 12;
    fault.FaultCx = 30;
    fault.FaultCy = 20;
    fault.FaultState = 2;
    // OnFaultAdded answers 1 on success and writes the new record's FaultID back into the struct
    // passed in, which is how the stored row is found again.
    ASSERT_EQ(frame->Notifications()->OnFaultAdded(&fault), 1);
    EXPECT_GT(fault.FaultID, 0);
    std::vector<_FAULT_> after;
    global->GetFaultStore()->QueryFaults(-1, -1, -1, after);
    ASSERT_EQ(after.size(), before.size() + 1);
    const auto stored = std::find_if(after.begin(), after.end(), [&](const _FAULT_& f) { return f.FaultID == fault.FaultID; });
    ASSERT_NE(stored, after.end());
    EXPECT_EQ(stored->FaultX, 10);
    EXPECT_EQ(stored->FaultCy, 20);
}

// Full screen moves the control's window into the enlarged window; the second command hides that
// window, puts the control back under the view and gives it the view's size.
TEST_F(ProgramTest, FullScreenBorrowsTheControlAndGivesItBack)
{
    Open(StoreSimulatedTask("巡检一", 1));
    // Taken before the command, so the same widget is followed as its parent changes.
    QWidget* controlWindow = frame->ImageControl()->GetWindowHandle();
    frame->ExecuteCommand(ID_RIBBON_1_FULLSCREEN);
    EXPECT_TRUE(frame->EnlargedImageWindow()->isVisible());
    EXPECT_EQ(controlWindow->parentWidget(), frame->EnlargedImageWindow());

    frame->ExecuteCommand(ID_RIBBON_1_FULLSCREEN);
    EXPECT_FALSE(frame->EnlargedImageWindow()->isVisible());
    EXPECT_EQ(controlWindow->parentWidget(), frame->View());
    EXPECT_EQ(controlWindow->size(), frame->View()->size());
}

TEST_F(ProgramTest, TheCaptureWritesTheViewAsABitmap)
{
    Open(StoreSimulatedTask("巡检一", 1));
    CCommonDialogRecorder dialogs;
    const QString path = dir.filePath(QStringLiteral("shot.bmp"));
    // The recorder answers the save dialog with a path in the test directory; the name the dialog
    // proposed, "第1张图.bmp", is kept in the request.
    dialogs.QueuePath(path);
    frame->ExecuteCommand(ID_RIBBON_1_CAPTURE_SCREEN);
    ASSERT_EQ(dialogs.Requests().size(), 1);
    EXPECT_EQ(dialogs.Requests()[0].path, "第1张图.bmp");
    const QImage written(path);
    ASSERT_FALSE(written.isNull());
    // The bitmap has the view's size, so the view rather than the whole window is written.
    EXPECT_EQ(written.size(), frame->View()->size());

    // Cancelling writes nothing; the file is removed first so the one left by the first capture
    // cannot pass the check.
    dialogs.QueueCancel();
    QFile::remove(path);
    frame->ExecuteCommand(ID_RIBBON_1_CAPTURE_SCREEN);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ProgramTest, MarkModeBringsTheDefectListForward)
{
    Open(StoreSimulatedTask("巡检一", 1));
    // Turning mark mode on brings the task pane's tabs from page 2 to page 1.
    frame->TaskPane()->findChild<QTabWidget*>()->setCurrentIndex(2);
    frame->ExecuteCommand(ID_RIBBON_1_MARK);
    EXPECT_EQ(frame->TaskPane()->findChild<QTabWidget*>()->currentIndex(), 1);
}

TEST_F(ProgramTest, DefectsChangedOrDeletedInThePictureReachTheDefectFile)
{
    Open(StoreSimulatedTask("巡检一", 1));
    CFaultStore& store = *global->GetFaultStore();
    std::vector<_FAULT_> faults;
    store.QueryFaults(-1, -1, -1, faults);
    // The simulated run itself marks at least two defects, one to change and one to delete.
    ASSERT_GE(faults.size(), 2u) << "the simulated run marks defects";

    _FAULT_ changed = faults[0];
    changed.FaultX += 5;
    changed.FaultState = 1;
    // Both notifications reach the defect file at once: the query straight after sees one record
    // fewer and the changed X and state.
    frame->Notifications()->OnFaultModified(changed);
    frame->Notifications()->OnFaultDeleted(faults[1].FaultID);

    std::vector<_FAULT_> after;
    store.QueryFaults(-1, -1, -1, after);
    EXPECT_EQ(after.size(), faults.size() - 1);
    const auto stored = std::find_if(after.begin(), after.end(), [&](const _FAULT_& f) { return f.FaultID == changed.FaultID; });
    ASSERT_NE(stored, after.end());
    EXPECT_EQ(stored->FaultX, changed.FaultX);
    EXPECT_EQ(stored->FaultState, 1);
}
