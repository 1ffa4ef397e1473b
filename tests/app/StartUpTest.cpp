// The start-up sequence in a temporary program directory, with and without
// the base database, and the key routing.

#include "CAboutDlg.h"
#include "CGlobalObject.h"
#include "CLookManager.h"
#include "CLumetraApp.h"
#include "CLumetraView.h"
#include "CMainFrame.h"
#include "CPromptRecorder.h"
#include "CHotKeyFile.h"
#include "ConnectedStore.h"
#include "CTrackImageDrawObject.h"
#include "ILumetraDrawControlCore.h"

#include <QFile>
#include <QKeyEvent>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Prompt text that InitInstance must show exactly once when the base database cannot be opened; it
// is compared in full, so any change to that start-up wording has to be made here as well.
const QString DatabaseFailedText = QStringLiteral("本地基础数据库连接失败\r\n请检查本地数据库文件是否能正常访问");

// Counts the key presses that reach it.
class KeyCounter : public QWidget
{
public:
    // Incremented only in keyPressEvent, so it stays at zero when the application filters a key
    // out before it reaches this widget.
    int presses = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        ++presses;
        // Accepting the event stops it from propagating to a parent, so each click is counted
        // once.
        event->accept();
    }
};

} // namespace

// copyResources without createBaseDatabase leaves the program directory with no database, which
// drives the failed-connection path of start-up.
TEST(StartUp, WithoutTheBaseDatabaseWarnsOnceAndRunsDisconnected)
{
    TempProgramDir dir;
    dir.copyResources();
    // Constructed before InitInstance, so the prompts raised during start-up are the ones the
    // assertions below count.
    CPromptRecorder prompts;
    CGlobalObject global;
    CLumetraApp app(global);
    ASSERT_TRUE(app.InitInstance());

    ASSERT_EQ(prompts.Prompts().size(), 1);
    EXPECT_EQ(prompts.Prompts()[0].text, DatabaseFailedText);
    EXPECT_EQ(prompts.Prompts()[0].caption, "提示");
    EXPECT_EQ(prompts.Prompts()[0].type, 64u);
    EXPECT_EQ(global.IsDBConnected(), 0);
    // Without a database the image length is 2000, the same value the connected test below keeps
    // when the stored option is invalid.
    EXPECT_EQ(global.GetMMPerImage(), 2000);
    EXPECT_TRUE(global.GetTrackDefines().empty());
    EXPECT_FALSE(QFile::exists(dir.databasePath())) << "a failed start creates no database";

    CMainFrame* frame = app.MainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->windowTitle(), "Kandrel(64位版本)");
    EXPECT_EQ(frame->DatabaseStatusText(), "数据库连接失败  ");
    // Expected CommandId of each channel slot, in slot order; ChannelSlotCount has to stay within
    // the six entries here, because the loop indexes this array with the slot number.
    const int commandIds[] = {32790, 32793, 32794, 32795, 32792, 32796};
    for (int i = 0; i < CGlobalObject::ChannelSlotCount; ++i) {
        EXPECT_EQ(global.GetChannelSlots()[i].CommandId, commandIds[i]);
        // In the disconnected start every slot holds TrackId -1, as no track definitions were
        // loaded.
        EXPECT_EQ(global.GetChannelSlots()[i].TrackId, -1);
    }
    ASSERT_NE(frame->ImageControl(), nullptr);
    EXPECT_NE(frame->ImageControl()->GetWindowHandle(), nullptr);
    app.ExitInstance();
    // The interface is null after ExitInstance, even though no connection was made.
    EXPECT_EQ(global.GetDBInterface(), nullptr);
}

TEST(StartUp, WithTheBaseDatabaseConnectsAndConfiguresTheControl)
{
    TempProgramDir dir;
    dir.createBaseDatabase();
    dir.copyResources();
    {
        const StoreHandle store = NewStore();
        ASSERT_EQ(store->ConnectDB(CLumetraApp::ConnectionStringFor(dir.path())), 1);
        ASSERT_EQ(store->SetAppOption("MMPerImage", "-5"), 1);
        // ZhenCount 3 is expected back after start-up as the control's frames per screen.
        ASSERT_EQ(store->SetAppOption("ZhenCount", "3"), 1);
    }
    CPromptRecorder prompts;
    CGlobalObject global;
    CLumetraApp app(global);
    ASSERT_TRUE(app.InitInstance());

    EXPECT_TRUE(prompts.Prompts().isEmpty());
    EXPECT_EQ(global.IsDBConnected(), 1);
    EXPECT_EQ(global.GetMMPerImage(), 2000) << "a stored -5 is not a length";
    // The six track definitions come from the base database created above.
    EXPECT_EQ(global.GetTrackDefines().size(), 6u);
    CMainFrame* frame = app.MainFrame();
    EXPECT_EQ(frame->DatabaseStatusText(), "数据库连接成功  ");
    EXPECT_EQ(frame->ImageControl()->GetFramesPerScreen(), 3);
    EXPECT_DOUBLE_EQ(frame->ImageControl()->GetZoom(), 1.0);

    QString look;
    ASSERT_EQ(global.GetDBInterface()->GetAppOptionText("AppLook", look), 1);
    EXPECT_EQ(look, "215") << "the style switch writes the look back at every start";
    app.ExitInstance();
}

TEST(StartUp, TheStoredLookIsAppliedAndASwitchReachesOpenDialogs)
{
    TempProgramDir dir;
    dir.createBaseDatabase();
    dir.copyResources();
    {
        const StoreHandle store = NewStore();
        ASSERT_EQ(store->ConnectDB(CLumetraApp::ConnectionStringFor(dir.path())), 1);
        // The look stored before start-up; InitInstance must apply it to the look manager.
        ASSERT_EQ(store->SetAppOption("AppLook", "216"), 1);
    }
    CPromptRecorder prompts;
    CGlobalObject global;
    CLumetraApp app(global);
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(CLookManager::Instance().CurrentLook(), 216);

    {
        // The dialog lives only in this block, so the switch is checked while it is open and the
        // stored option only after it is destroyed.
        CAboutDlg about(app.MainFrame());
        about.show();
        EXPECT_EQ(about.Colours().caption, VisualStyle::ColoursFor(216).caption);
        // Switching the look on the main frame must reach a dialog that is already showing, not
        // only dialogs opened later.
        app.MainFrame()->SwitchLook(218);
        EXPECT_EQ(about.Colours().caption, VisualStyle::ColoursFor(218).caption);
    }
    QString look;
    ASSERT_EQ(global.GetDBInterface()->GetAppOptionText("AppLook", look), 1);
    // SwitchLook also writes the new look to the AppLook option.
    EXPECT_EQ(look, "218");
    // CLookManager is a process-wide instance, so the look is set back to 215 before this test
    // ends.
    app.MainFrame()->SwitchLook(215);
    app.ExitInstance();
}

TEST(StartUp, ControlGetsTheStateHotKeysInItsNumberingAtStartAndReload)
{
    TempProgramDir dir;
    const CHotKeyFile file(dir.filePath("hotkey.ini"));
    // The file holds ids 3, 1 and 0, saved out of order; the control receives 2 and 1 in its own
    // numbering, so the expected ids differ from those in the file.
    ASSERT_TRUE(file.Save({{3, "Ctrl", "D"}, {1, "Ctrl", "B"}, {0, "Ctrl", "A"}}));
    CPromptRecorder prompts;
    CGlobalObject global;
    CLumetraApp app(global);
    ASSERT_TRUE(app.InitInstance());
    CMainFrame* frame = app.MainFrame();
    const auto controlKeyIds = [frame] {
        std::vector<int> ids;
        // A dynamic_cast to a reference throws std::bad_cast if the control is not a
        // CTrackImageDrawObject, so a wrong control type fails the test instead of dereferencing
        // null.
        for (const _HOT_KEY_STRUCT_& key : dynamic_cast<CTrackImageDrawObject&>(*frame->ImageControl()).GetHotKeys())
            ids.push_back(key.KeyID);
        return ids;
    };
    EXPECT_EQ(controlKeyIds(), (std::vector<int>{2, 1}));

    ASSERT_TRUE(file.Save({{2, "Shift", "C"}}));
    // ReloadHotKeys rereads the file after start-up; the saved id 2 reaches the control as 3 and
    // replaces the earlier keys rather than being added to them.
    frame->ReloadHotKeys();
    EXPECT_EQ(controlKeyIds(), (std::vector<int>{3}));
    app.ExitInstance();
}

TEST(StartUp, ControlFollowsTheViewSize)
{
    TempProgramDir dir;
    CPromptRecorder prompts;
    CGlobalObject global;
    CLumetraApp app(global);
    ASSERT_TRUE(app.InitInstance());
    CMainFrame* frame = app.MainFrame();
    frame->showNormal();
    frame->resize(900, 700);
    // Events are processed twice before the sizes are compared, so the resize can reach the view
    // and then the control.
    QApplication::processEvents();
    QApplication::processEvents();
    QWidget* window = frame->ImageControl()->GetWindowHandle();
    ASSERT_NE(window, nullptr);
    // The control's window must match the view's size, not the frame's.
    EXPECT_EQ(window->size(), frame->View()->size());
    app.ExitInstance();
}

TEST(StartUp, SavedWindowStateIsDiscardedAtEveryStart)
{
    TempProgramDir dir;
    CPromptRecorder prompts;
    // Written under the application's settings key before start-up; InitInstance must remove it.
    QSettings(CLumetraApp::SettingsKey, "Lumetra").setValue("MainFrame/State", 42);
    CGlobalObject global;
    CLumetraApp app(global);
    ASSERT_TRUE(app.InitInstance());
    EXPECT_FALSE(QSettings().contains("MainFrame/State"));
    app.ExitInstance();
}

TEST(KeyRouting, F12IsSwallowedAnywhere)
{
    TempProgramDir dir;
    CPromptRecorder prompts;
    CGlobalObject global;
    CLumetraApp app(global);
    ASSERT_TRUE(app.InitInstance());
    KeyCounter widget;
    widget.show();
    // F12 never reaches the widget, although the widget handles every key it gets; F11 is counted,
    // which shows that other keys still pass.
    QTest::keyClick(&widget, Qt::Key_F12);
    EXPECT_EQ(widget.presses, 0);
    QTest::keyClick(&widget, Qt::Key_F11);
    EXPECT_EQ(widget.presses, 1);
    app.ExitInstance();
}
