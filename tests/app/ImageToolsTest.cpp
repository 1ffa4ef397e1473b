// The drawing parameters dialog and the image tool windows on the running
// main window: dialogs answered through the seams by working their own
// controls, the tool windows driven by clicks and keys.

#include "CCommonDialogRecorder.h"
#include "CImageAdjust_Dlg.h"
#include "CImageSearch_Dlg.h"
#include "CLumetraView.h"
#include "CMaxImage_Dlg.h"
#include "CMessageEvent.h"
#include "CModalDialogRecorder.h"
#include "CTabDialog_TaskInfo.h"
#include "CTaskManageWnd.h"
#include "CTrack.h"
#include "ILumetraDrawControlCore.h"
#include "MainRibbonLayout.h"
#include "ProgramFixture.h"
#include "OptionRows.h"
#include "TrackPalette.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <cstring>

using namespace RibbonIds;

namespace {

// EXPECT_NE logs the missing name and lets the test go on, and the null pointer is returned.
template <typename Widget>
Widget* Child(QWidget& dialog, const QString& name)
{
    auto* child = dialog.findChild<Widget*>(name);
    EXPECT_NE(child, nullptr) << name.toStdString();
    return child;
}

// Buttons are found as "button" plus their id. Processing events lets what the click starts run
// before the caller checks.
void Click(QWidget& dialog, int buttonId)
{
    QTest::mouseClick(Child<QPushButton>(dialog, QStringLiteral("button%1").arg(buttonId)), Qt::LeftButton);
    QCoreApplication::processEvents();
}

// The old text is cleared through key events, so the edit sees the new text as typed input.
void Type(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

bool SamePalette(const TrackPalette& a, const TrackPalette& b)
{
    // The whole palettes are compared byte by byte.
    return std::memcmp(a.data(), b.data(), sizeof(TrackPalette)) == 0;
}

// Counts the adjustment records posted to the frame.
class AdjustRecordCounter : public QObject
{
public:
    // Installing the filter on the frame lets it see every event posted there.
    explicit AdjustRecordCounter(QObject* frame) { frame->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == CMessageEvent::TypeOf(Messages::ImageAdjust))
            ++count;
        // Answering false leaves each event to reach the frame as usual.
        return false;
    }
};

class ImageToolsTest : public ProgramTest
{
protected:
    // Runs the drawing parameters command; `work` fills the dialog and
    // presses its buttons. Answers the dialog's result.
    int RunDrawingOptions(std::function<void(QDialog&)> work)
    {
        // The queued answer runs `work` and keeps the dialog's result. If the dialog never opens,
        // the result stays -1.
        CModalDialogRecorder dialogs;
        int result = -1;
        dialogs.QueueAnswer([&](QDialog& dialog) {
            work(dialog);
            result = dialog.result();
            return result;
        });
        EXPECT_TRUE(frame->ExecuteCommand(ID_RIBBON_1_SETTING));
        EXPECT_EQ(dialogs.Dialogs(), QStringList{"CImageOption_Dlg"});
        Pump();
        return result;
    }

    // Makes the base database refuse every option write through triggers,
    // as a read-only file or another writer past the wait would.
    void RefuseOptionWrites()
    {
        {
            // A second connection under its own name opens the same file, so the triggers land in
            // the database the program uses.
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("refusing"));
            other.setDatabaseName(dir.databasePath());
            ASSERT_TRUE(other.open());
            // %1 is used twice, as the trigger's name suffix and as its event, giving
            // refuse_INSERT and refuse_UPDATE.
            for (const char* event : {"INSERT", "UPDATE"})
                ASSERT_TRUE(QSqlQuery(other).exec(
                    QStringLiteral(
                        "CREATE TRIGGER refuse_%1 BEFORE %1 ON AppOption BEGIN SELECT RAISE(ABORT, 'read-only'); END")
                        .arg(QLatin1String(event))));
            // The inner scope ends before removeDatabase. Qt wants no QSqlDatabase handle to a
            // connection to be alive when it is removed.
            other.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("refusing"));
    }

    QStringList OptionRows() const { return ::OptionRows(dir.databasePath()); }

    QString Stored(const char* key)
    {
        QString text;
        Store().GetAppOptionText(key, text);
        return text;
    }

    // Each track is cast to CTrack, and the cast yields null for any track of another kind.
    std::vector<CTrack*> Tracks() const
    {
        std::vector<ITrackInterface*> tracks;
        frame->ImageControl()->GetTracks(tracks);
        std::vector<CTrack*> result;
        for (ITrackInterface* track : tracks)
            result.push_back(dynamic_cast<CTrack*>(track));
        return result;
    }
};

} // namespace

TEST_F(ImageToolsTest, OkWithNothingChangedWritesNothing)
{
    // Values the dialog can only show rounded stay as they are.
    ASSERT_EQ(Store().SetAppOption("DefaultZoomMany", "0.123456789012"), 1);
    ASSERT_EQ(Store().SetAppOption("FGColorEx", "-16777216"), 1);
    // The snapshot is taken after the two odd values are stored. Any rounded rewrite of them would
    // then show as a change.
    const QStringList before = OptionRows();
    const int result = RunDrawingOptions([](QDialog& dialog) {
        // Besides those two the base database holds only "ThreadLoad" and
        // "AppLook": the first entries everywhere.
        EXPECT_EQ(Child<QComboBox>(dialog, "combo1053")->currentText(), "1 帧");
        // The combos show their first entries because the keys are absent.
        EXPECT_EQ(Child<QComboBox>(dialog, "combo1054")->currentText(), "中心对齐");
        EXPECT_EQ(Child<QComboBox>(dialog, "combo1056")->currentText(), "Direct3D");
        EXPECT_EQ(Child<QComboBox>(dialog, "combo1059")->currentText(), "1");
        // With no task the channel list and the scale edit are disabled.
        EXPECT_FALSE(Child<QComboBox>(dialog, "combo1061")->isEnabled()) << "no task open";
        EXPECT_FALSE(Child<QLineEdit>(dialog, "edit1066")->isEnabled());
        Click(dialog, 1);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(OptionRows(), before);
    EXPECT_TRUE(prompts.Prompts().isEmpty());
}

TEST_F(ImageToolsTest, AfterOkTheStartUpOnlyOptionsWaitButTheOthersApply)
{
    Open(StoreSimulatedTask("巡检一", 1));
    ILumetraDrawControlCore* control = frame->ImageControl();
    const int paintMode = control->GetPaintMode();
    const double zoom = control->GetZoom();
    CCommonDialogRecorder colours;
    // The colour recorder answers the colour picker with 0x0000FF and keeps the colour the picker
    // was opened with.
    colours.QueueColour(0x0000FF);
    RunDrawingOptions([](QDialog& dialog) {
        QTest::mouseClick(Child<QPushButton>(dialog, "color1051"), Qt::LeftButton);
        // Paint mode index 1 and frame index 2 are stored as "1" and "3", as checked below.
        Child<QComboBox>(dialog, "combo1056")->setCurrentIndex(1);
        Child<QComboBox>(dialog, "combo1053")->setCurrentIndex(2);
        Type(Child<QLineEdit>(dialog, "edit1067"), "2.5");
        auto* swapSides = Child<QWidget>(dialog, "check1064");
        QTest::mouseClick(swapSides, Qt::LeftButton, {}, QPoint(6, swapSides->height() / 2));   // on its box
        Click(dialog, 1);
    });
    ASSERT_EQ(colours.Requests().size(), 1);
    // The picker opens on the stored background 0xFFFFFF, and the answer 0x0000FF is stored as
    // "255".
    EXPECT_EQ(colours.Requests()[0].colour, 0xFFFFFFu) << "the background colour as stored";
    EXPECT_EQ(Stored("BGColorEx"), "255");
    EXPECT_EQ(Stored("PaintMode"), "1");
    EXPECT_EQ(Stored("DefaultZoomMany"), "2.500000");
    EXPECT_EQ(Stored("ZhenCount"), "3");
    EXPECT_EQ(Stored("ExchangeLR"), "1");
    ASSERT_EQ(prompts.Prompts().size(), 1);
    // Only the changed paint mode raises the restart prompt.
    EXPECT_EQ(prompts.Prompts()[0].text, "渲染模式发生变化，需要重新启动软件后才能生效!");

    // The paint mode and the zoom stay as they were in the control. The background, the frame
    // count and the side swap are applied at once.
    EXPECT_EQ(control->GetPaintMode(), paintMode);
    EXPECT_DOUBLE_EQ(control->GetZoom(), zoom);
    EXPECT_EQ(control->GetBackColor(), 255u);
    EXPECT_EQ(control->GetFramesPerScreen(), 3);
    EXPECT_EQ(control->GetExchangeLR(), 1);
}

TEST_F(ImageToolsTest, AChannelScaleReachesTheControlAndABadOneKeepsTheDialogOpen)
{
    // The task covers two channels, so the channel list has two entries and the scale edit is
    // enabled.
    Open(StoreSimulatedTask("巡检一", 2));
    std::vector<int> trackIds;
    for (const auto& file : global->GetCurrentTask()->files)
        trackIds.push_back(file.TrackID);
    ASSERT_EQ(trackIds.size(), 2u);

    QString secondName;
    const int result = RunDrawingOptions([&](QDialog& dialog) {
        auto* channels = Child<QComboBox>(dialog, "combo1061");
        auto* scale = Child<QLineEdit>(dialog, "edit1066");
        ASSERT_EQ(channels->count(), 2);
        secondName = channels->itemText(1);
        channels->setCurrentIndex(1);
        Type(scale, "0.05");
        channels->setCurrentIndex(0);
        // Switching channels shows that channel's own scale, so the 0.05 typed for channel 1 does
        // not show on channel 0.
        EXPECT_EQ(scale->text(), "1") << "each channel keeps its own scale";
        Click(dialog, 1);
        // The refusal leaves the dialog open and brings back the channel whose scale failed, with
        // the text still in the edit.
        EXPECT_TRUE(dialog.isVisible()) << "0.05 is refused";
        EXPECT_EQ(channels->currentIndex(), 1) << "the refused channel is selected";
        EXPECT_EQ(scale->text(), "0.05");

        // 10 is the inclusive upper bound, so this OK closes the dialog with Accepted.
        Type(scale, "10");
        Click(dialog, 1);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    ASSERT_EQ(prompts.Prompts().size(), 1);
    EXPECT_EQ(prompts.Prompts()[0].text,
              QStringLiteral("轨道:%1 \r\n      轨道比例必须介于0.1 到 10.0 之间, 请重新输入").arg(secondName));
    // Only the edited channel's scale reaches the control, and channel 0 keeps 1.0.
    EXPECT_DOUBLE_EQ(frame->ImageControl()->GetTrackScale(trackIds[1]), 10.0);
    EXPECT_DOUBLE_EQ(frame->ImageControl()->GetTrackScale(trackIds[0]), 1.0);
}

TEST_F(ImageToolsTest, DefaultsWriteNothingOnCancelAndWhatDiffersOnOk)
{
    const QStringList before = OptionRows();
    RunDrawingOptions([](QDialog& dialog) {
        // Button 3 restores the defaults in the controls, and the frame count moves to "2 帧".
        // Cancelling after it must leave the rows as they were.
        Click(dialog, 3);
        EXPECT_EQ(Child<QComboBox>(dialog, "combo1053")->currentText(), "2 帧");
        Click(dialog, 2);
    });
    EXPECT_EQ(OptionRows(), before);

    RunDrawingOptions([](QDialog& dialog) {
        Click(dialog, 3);
        Click(dialog, 1);
    });
    // The defaults followed by OK write the keys that differ from the base database and apply the
    // frame count to the control.
    EXPECT_EQ(Stored("ZhenCount"), "2");
    EXPECT_EQ(Stored("HScrollSpeed"), "4");
    EXPECT_EQ(Stored("DivLine"), "1");
    EXPECT_EQ(frame->ImageControl()->GetFramesPerScreen(), 2);
}

// A base database that refuses writes: OK tells so and keeps the dialog
// open instead of closing as if the values were kept.
TEST_F(ImageToolsTest, OptionsTheBaseDatabaseRefusesAreToldAndTheDialogStays)
{
    RefuseOptionWrites();
    const QStringList before = OptionRows();

    const int result = RunDrawingOptions([](QDialog& dialog) {
        Child<QComboBox>(dialog, "combo1053")->setCurrentIndex(2);
        Click(dialog, 1);
        // The failed write keeps the dialog open with the user's choice. Only the later cancel
        // closes it, so the result is Rejected.
        EXPECT_TRUE(dialog.isVisible()) << "nothing was kept";
        EXPECT_EQ(Child<QComboBox>(dialog, "combo1053")->currentIndex(), 2) << "the choice is still there";
        Click(dialog, 2);
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(OptionRows(), before);
    ASSERT_EQ(prompts.Prompts().size(), 1);
    // Only the start of the prompt is fixed, and the rest is streamed on failure.
    EXPECT_TRUE(prompts.Prompts()[0].text.startsWith("绘图参数保存失败")) << prompts.Prompts()[0].text.toStdString();
}

TEST_F(ImageToolsTest, BrightnessAndContrastReachTheChannelPalettes)
{
    Open(StoreSimulatedTask("巡检一", 2));
    CImageAdjust_Dlg& adjust = *frame->ImageAdjustWindow();
    // The command shows the adjust window, which the frame keeps.
    ASSERT_TRUE(frame->ExecuteCommand(ID_RIBBON_1_IMAGE));
    ASSERT_TRUE(adjust.isVisible());
    // The counter starts after the window opens, so only records from the clicks below are
    // counted.
    AdjustRecordCounter records(frame);

    Click(adjust, 1076);   // brightness +
    Click(adjust, 1077);   // contrast +
    Pump();
    EXPECT_EQ(records.count, 2);
    EXPECT_EQ(Child<QLabel>(adjust, "label1073")->text(), "1");
    // From the reset values 0 and 10, one "+" each gives brightness 1 and contrast 11. Every
    // track's palette is then the linear palette for 1 and 11.
    EXPECT_EQ(Child<QLabel>(adjust, "label1079")->text(), "11");
    for (CTrack* track : Tracks())
        EXPECT_TRUE(SamePalette(track->GetPalette(), BuildLinearPalette(1, 11)));

    // The slider's own move to its end (End is a key of the picture while a
    // task is open); "+" there keeps 200 but still sends a record.
    Child<QSlider>(adjust, "slider1069")->triggerAction(QAbstractSlider::SliderToMaximum);
    Click(adjust, 1076);
    Pump();
    EXPECT_EQ(records.count, 4);
    EXPECT_EQ(adjust.CurrentAdjust().Brightness, 200);
    for (CTrack* track : Tracks())
        EXPECT_TRUE(SamePalette(track->GetPalette(), BuildLinearPalette(200, 11)));

    Click(adjust, 1084);   // "默认值"
    Pump();
    // The default button sends a single record, although three sliders move back.
    EXPECT_EQ(records.count, 5) << "one record for all three sliders";
    EXPECT_EQ(Child<QLabel>(adjust, "label1073")->text(), "0");
    EXPECT_EQ(Child<QLabel>(adjust, "label1079")->text(), "10");
    for (CTrack* track : Tracks())
        EXPECT_TRUE(SamePalette(track->GetPalette(), BuildLinearPalette(0, 10)));

    // Button 1 hides the adjust window rather than ending a modal run.
    Click(adjust, 1);
    EXPECT_FALSE(adjust.isVisible());
}

TEST_F(ImageToolsTest, TheImageDistanceRefusesZeroAndStoresAPositiveValue)
{
    Open(StoreSimulatedTask("巡检一", 1));
    CTabDialog_TaskInfo* info = frame->TaskPane()->TaskInfoTab();
    // The task info length is the image count times the distance: 12 × 2000 = 24000, shown as
    // "24.000".
    EXPECT_EQ(info->Value(CTabDialog_TaskInfo::LengthKey), "24.000") << "12 images of 2000 mm";
    CModalDialogRecorder dialogs;
    dialogs.QueueAnswer([](QDialog& dialog) {
        auto* edit = Child<QLineEdit>(dialog, "edit1011");
        EXPECT_EQ(edit->text(), "2000");
        // The dialog refuses 0 and stays open with one prompt, and then accepts 2500.
        Type(edit, "0");
        Click(dialog, 1);
        EXPECT_TRUE(dialog.isVisible()) << "0 is refused";
        Type(edit, "2500");
        Click(dialog, 1);
        return dialog.result();
    });
    ASSERT_TRUE(frame->ExecuteCommand(ID_IMAGE_DISTANCE));
    EXPECT_EQ(dialogs.Dialogs(), QStringList{"CDialog_ImageDistanceSetting"});
    ASSERT_EQ(prompts.Prompts().size(), 1);
    EXPECT_EQ(prompts.Prompts()[0].text, "输入数据必须要大于0");
    EXPECT_EQ(Stored("MMPerImage"), "2500");
    EXPECT_EQ(global->GetMMPerImage(), 2500);
    // The shown length follows the new distance: 12 × 2500 = 30000, shown as "30.000".
    EXPECT_EQ(info->Value(CTabDialog_TaskInfo::LengthKey), "30.000");
}

TEST_F(ImageToolsTest, AnImageDistanceTheBaseDatabaseRefusesServesThisRunAndIsTold)
{
    RefuseOptionWrites();
    CModalDialogRecorder dialogs;
    dialogs.QueueAnswer([](QDialog& dialog) {
        Type(Child<QLineEdit>(dialog, "edit1011"), "2500");
        Click(dialog, 1);
        return dialog.result();
    });
    ASSERT_TRUE(frame->ExecuteCommand(ID_IMAGE_DISTANCE));
    // The value typed is used for this run even though the store refused it, and the prompt says
    // it was not saved.
    EXPECT_EQ(global->GetMMPerImage(), 2500);
    EXPECT_NE(Stored("MMPerImage"), "2500");
    ASSERT_EQ(prompts.Prompts().size(), 1);
    EXPECT_TRUE(prompts.Prompts()[0].text.startsWith("单幅图像里程值未能保存")) << prompts.Prompts()[0].text.toStdString();
}

TEST_F(ImageToolsTest, AKilometreWithoutImagesListsOneEntryThatGoesNowhere)
{
    // 4464 is 70000 cut to 16 bits: a kilometre that does not fit must not
    // find this run's images.
    Open(StoreSimulatedTask("巡检一", 1, {"--start-km", "4464", "--start-m", "0"}));
    CImageSearch_Dlg& search = *frame->SearchWindow();
    ASSERT_TRUE(frame->ExecuteCommand(ID_RIBBON_1_FIND_PICTURE));
    auto* results = Child<QListWidget>(search, "list1015");
    const int before = global->GetCurrentImageNo();

    // 70000 − 65536 = 4464, so a kilometre cut to 16 bits would match the run's start. Each search
    // must instead list a single not-found entry.
    for (const auto& [km, m] : {std::pair{"12", "345"}, std::pair{"70000", "0"}}) {
        Type(Child<QLineEdit>(search, "edit1085"), km);
        Type(Child<QLineEdit>(search, "edit1086"), m);
        Click(search, 1);
        ASSERT_EQ(results->count(), 1) << km;
        EXPECT_EQ(results->item(0)->text(), QStringLiteral("里程 %1千米%2米 没有找到图像!").arg(km, m));
        results->setCurrentRow(0);
        Pump();
        // Selecting the not-found entry leaves the current image where it was.
        EXPECT_EQ(global->GetCurrentImageNo(), before);
    }
    EXPECT_TRUE(search.isVisible());
}

TEST_F(ImageToolsTest, SelectingAFoundImageGoesToIt)
{
    Open(StoreSimulatedTask("巡检一", 2));
    // The target's kilometre and metre come from frame 3 of the last run's file, so the search has
    // a real match.
    const DecodedFrame target = ReadFrame(runs.back()->open(1).get(), 3);
    CImageSearch_Dlg& search = *frame->SearchWindow();
    frame->ExecuteCommand(ID_RIBBON_1_FIND_PICTURE);
    Type(Child<QLineEdit>(search, "edit1085"), QString::number(target.record.Km));
    Type(Child<QLineEdit>(search, "edit1086"), QString::number(target.record.M));
    QTest::keyClick(Child<QLineEdit>(search, "edit1086"), Qt::Key_Return);   // "查询" is the default
    auto* results = Child<QListWidget>(search, "list1015");
    // An item reading exactly "3" stands for that image, and exactly one must be listed.
    const QList<QListWidgetItem*> found = results->findItems("3", Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);

    // The click lands on the item's centre in the viewport, as a user's click would.
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, results->visualItemRect(found[0]).center());
    Pump();
    EXPECT_EQ(global->GetCurrentImageNo(), 3);
    EXPECT_TRUE(search.isVisible()) << "the window stays open";
}

TEST_F(ImageToolsTest, EnterOrEscInFullScreenReturnsTheControlToTheView)
{
    Open(StoreSimulatedTask("巡检一", 1));
    QWidget* controlWindow = frame->ImageControl()->GetWindowHandle();
    // Each key starts again from full screen, where the control window is parented to the enlarged
    // window.
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        ASSERT_TRUE(frame->ExecuteCommand(ID_RIBBON_1_FULLSCREEN));
        ASSERT_EQ(controlWindow->parentWidget(), frame->EnlargedImageWindow());
        // The key goes where the focus is: the borrowed control.
        QTest::keyClick(controlWindow, key);
        Pump();
        // After the key the enlarged window is hidden and the control is back in the view, sized
        // to fill it.
        EXPECT_FALSE(frame->EnlargedImageWindow()->isVisible()) << key;
        EXPECT_EQ(controlWindow->parentWidget(), frame->View()) << key;
        EXPECT_EQ(controlWindow->size(), frame->View()->size()) << key;
    }
}
