// The hotkey dialog writing hotkey.ini, the keys reaching the defect list's
// operations through the application's key routing, and the two settings
// commands of the main frame run through the dialog seam.
#include "CHotKeyFile.h"
#include "CHotKey_SettingDlg.h"
#include "CModalDialogRecorder.h"
#include "COneCharEdit.h"
#include "CRibbonBar.h"
#include "CTaskManageWnd.h"
#include "CTrackImageDrawObject.h"
#include "MainRibbonLayout.h"
#include "ProgramFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace RibbonIds;

namespace {

// The pane as the frame made it, but remembering what the key routing asked
// of the defect list.
class RecordingPane : public CTaskManageWnd
{
public:
    using CTaskManageWnd::CTaskManageWnd;
    // These overrides store what the key routing asked for instead of touching the defect list, in
    // the order the keys arrive.
    void SetSelectedFaultState(int state) override { calls.push_back(state); }
    void ApplyFourthHotKeyFunction() override { calls.push_back(FourthFunction); }

    // This marker stands in the recorded calls for the fourth hotkey function, which takes no
    // state.
    static constexpr int FourthFunction = 3;
    std::vector<int> calls;
};

// Gives the frame's pane its place back, before the recording pane goes.
struct PaneRestorer
{
    CGlobalObject& global;
    CTaskManageWnd* pane;
    // The destructor puts the frame's own pane back into the global object.
    ~PaneRestorer() { global.SetTaskPane(pane); }
};

// The combo only changes if the text matches one of its entries.
void fill(CHotKey_SettingDlg& dialog, int group, const QString& modifier, const QString& key)
{
    dialog.ModifierList(group)->setCurrentText(modifier);
    dialog.KeyEdit(group)->setText(key);
}

// Each record is formatted as "KeyID Modifier+Key", so {0, "Ctrl", "A"} becomes "0 Ctrl+A" and a
// record without a key ends in "+".
std::vector<QString> describe(const std::vector<_HOT_KEY_STRUCT_>& hotKeys)
{
    std::vector<QString> texts;
    for (const auto& hotKey : hotKeys)
        texts.push_back(QStringLiteral("%1 %2+%3").arg(hotKey.KeyID).arg(hotKey.Modifier, hotKey.AlphaKey));
    return texts;
}

} // namespace

// A new dialog shows the no-modifier entry in every group, and group 3 has no key edit.
TEST_F(ProgramTest, OkWithoutKeysIsAConflictAndSavesNothing)
{
    CHotKey_SettingDlg dialog(*global);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("快捷键设置"));
    for (int group = 0; group < CHotKey_SettingDlg::GroupCount; ++group) {
        EXPECT_EQ(dialog.ModifierList(group)->currentText(), QStringLiteral("无"));
        EXPECT_EQ(dialog.ModifierList(group)->itemData(1).toInt(), 17);
        EXPECT_EQ(dialog.KeyEdit(group)->isHidden(), group == 3) << group;
    }
    // All four groups hold the same empty pair, so OK reports a conflict. The dialog is not
    // accepted and no file is written.
    dialog.accept();
    ASSERT_EQ(prompts.Prompts().size(), 1);
    EXPECT_EQ(prompts.Prompts()[0].text, QStringLiteral("快捷键 无 +  存在设置冲突!"));
    EXPECT_NE(dialog.result(), int(QDialog::Accepted));
    EXPECT_FALSE(QFile::exists(global->GetHotKeyFile()));

    // Ctrl+A and Shift+A differ; the hidden group keeps "无" and no key.
    fill(dialog, 0, QStringLiteral("Ctrl"), QStringLiteral("A"));
    fill(dialog, 1, QStringLiteral("Shift"), QStringLiteral("A"));
    // Group 2 repeats group 0, and the conflict prompt names that pair. Once group 2 changes to a
    // different pair, OK is accepted.
    fill(dialog, 2, QStringLiteral("Ctrl"), QStringLiteral("A"));
    dialog.accept();
    EXPECT_EQ(prompts.Prompts().last().text, QStringLiteral("快捷键 Ctrl + A 存在设置冲突!"));
    fill(dialog, 2, QStringLiteral("无"), QStringLiteral("7"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    // The groups are saved in order with KeyIDs 0 to 3, and the hidden group is saved with an
    // empty key.
    EXPECT_EQ(describe(CHotKeyFile(global->GetHotKeyFile()).Load()),
              (std::vector<QString>{"0 Ctrl+A", "1 Shift+A", "2 无+7", "3 无+"}));
    QFile file(global->GetHotKeyFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The raw file spells the modifier entry "Fuction" and counts four records.
    EXPECT_TRUE(text.contains(QStringLiteral("Fuction=Shift"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("COUNT=4"))) << text.toStdString();
}

// The records are saved out of KeyID order. The dialog fills its groups by their position in the
// file: group 0 gets the "shift" record and group 1 gets Ctrl+V. Saving renumbers the KeyIDs by
// group, so the "P" record comes back as KeyID 0.
TEST_F(ProgramTest, RecordsFillTheGroupsByPositionAndAreSavedByPosition)
{
    ASSERT_TRUE(CHotKeyFile(global->GetHotKeyFile()).Save({{2, "shift", "P"}, {0, "Ctrl", "V"}}));
    // The dialog is built after this reload, so it shows the records just saved.
    global->LoadHotKeys();
    CHotKey_SettingDlg dialog(*global);
    EXPECT_EQ(dialog.ModifierList(0)->currentText(), QStringLiteral("Shift")) << "matched ignoring case";
    EXPECT_EQ(dialog.KeyEdit(0)->text(), QStringLiteral("P"));
    EXPECT_EQ(dialog.ModifierList(1)->currentText(), QStringLiteral("Ctrl"));
    fill(dialog, 2, QStringLiteral("Ctrl"), QStringLiteral("I"));
    dialog.accept();
    EXPECT_EQ(describe(CHotKeyFile(global->GetHotKeyFile()).Load()),
              (std::vector<QString>{"0 Shift+P", "1 Ctrl+V", "2 Ctrl+I", "3 无+"}));
}

TEST_F(ProgramTest, TheSettingsCommandReloadsTheHotKeysOnOkOnly)
{
    CModalDialogRecorder dialogs;
    dialogs.QueueAnswer([](QDialog& dialog) {
        auto& settings = dynamic_cast<CHotKey_SettingDlg&>(dialog);
        fill(settings, 0, QStringLiteral("Ctrl"), QStringLiteral("Q"));
        fill(settings, 1, QStringLiteral("Ctrl"), QStringLiteral("W"));
        fill(settings, 2, QStringLiteral("Ctrl"), QStringLiteral("E"));
        settings.accept();
        return settings.result();
    });
    ASSERT_TRUE(frame->ExecuteCommand(IDC_RIBBON_SETTING_KEY));
    EXPECT_EQ(dialogs.Dialogs(), QStringList{QStringLiteral("CHotKey_SettingDlg")});
    // After OK the new keys are live: Ctrl+W matches group 1, and group 2's label is the
    // tab-prefixed "Ctrl+E".
    EXPECT_EQ(global->MatchHotKey(Qt::Key_W, Qt::ControlModifier), 1);
    EXPECT_EQ(global->GetHotKeyLabel(2), QStringLiteral("\tCtrl+E"));

    // Cancelled: the file changed behind the dialog is not read again.
    ASSERT_TRUE(CHotKeyFile(global->GetHotKeyFile()).Save({{0, "Ctrl", "Z"}}));
    // The answer rejects the dialog without touching it. Ctrl+W still matching 1 shows that the
    // Ctrl+Z file was not read.
    dialogs.QueueAnswer([](QDialog&) { return int(QDialog::Rejected); });
    ASSERT_TRUE(frame->ExecuteCommand(IDC_RIBBON_SETTING_KEY));
    EXPECT_EQ(global->MatchHotKey(Qt::Key_W, Qt::ControlModifier), 1);
}

TEST_F(ProgramTest, HotKeysReachTheDefectListWhileATaskIsOpen)
{
    ASSERT_TRUE(CHotKeyFile(global->GetHotKeyFile())
                    .Save({{1, "Shift", "A"}, {0, "Ctrl", "A"}, {2, "无", "5"}, {3, "Ctrl", "F"}}));
    // The frame reloads from the file, so the record order used for matching is the order saved
    // above.
    frame->ReloadHotKeys();
    CTaskManageWnd* framePane = global->GetTaskPane();
    RecordingPane pane(*global);  // takes the frame's pane's place in the global object
    // This is declared after the recording pane, so it is destroyed first. The global object never
    // keeps a pointer to the recording pane after that pane is gone.
    const PaneRestorer restore{*global, framePane};
    QWidget* picture = frame->ImageControl()->GetWindowHandle();
    const auto press = [picture](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        picture->setFocus();
        QTest::keyClick(picture, key, modifiers);
        // Processing events lets any queued handling of the key reach the pane before the test
        // looks at the calls.
        QCoreApplication::processEvents();
    };

    // The key matches the "5" record, yet nothing is called because no task is open.
    press(Qt::Key_5, Qt::NoModifier);
    EXPECT_TRUE(pane.calls.empty()) << "no task open";

    Open(StoreSimulatedTask("巡检一", 1));
    ASSERT_EQ(global->IsTaskOpen(), 1);
    // The presses map to records as follows. Ctrl+A matches {0, Ctrl, A} and sends
    // FaultStateValid. Shift+A matches {1, Shift, A} and sends FaultStateInvalid. A bare 5 matches
    // {2, none, 5} and sends FaultStatePending. Ctrl+F matches {3, Ctrl, F} and runs the fourth
    // function.
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_A, Qt::ShiftModifier);
    press(Qt::Key_5, Qt::NoModifier);
    press(Qt::Key_F, Qt::ControlModifier);
    // Ctrl+Shift+A: the first record with Ctrl or Shift and that key.
    press(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    // The "5" record has no modifier, so a press with a modifier does not match it. Ctrl+B has no
    // record at all.
    press(Qt::Key_5, Qt::ShiftModifier);  // no record
    press(Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(pane.calls, (std::vector<int>{FaultStateValid, FaultStateInvalid, FaultStatePending,
                                            RecordingPane::FourthFunction, FaultStateInvalid}));

    // A digit typed into the image number edit is not a hotkey.
    pane.calls.clear();
    QLineEdit* edit = frame->Ribbon()->FindEdit(ID_EDIT_IMAGE_IDX);
    ASSERT_NE(edit, nullptr);
    // With the focus in the ribbon's edit, the digit goes to the edit and the pane is not called.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_5);
    EXPECT_TRUE(pane.calls.empty());
    // Nor is a key pressed while a modal dialog is up (the hotkey dialog itself).
    QDialog modal(frame);
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    // While a widget is the active modal one, hotkeys are ignored. The press after the hide shows
    // that the routing resumes.
    ASSERT_EQ(QApplication::activeModalWidget(), &modal);
    press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(pane.calls.empty());
    modal.hide();
    press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(pane.calls, std::vector<int>{FaultStateValid});
}

TEST_F(ProgramTest, TheTypeManagerCommandHandsTheNewTypesToTheControl)
{
    CModalDialogRecorder dialogs;
    // The queued answer adds type 1234 in the type manager dialog. The control's list of fault
    // standards must then contain it.
    dialogs.QueueAnswer(AddingType(1234, QStringLiteral("新设备"), true));
    ASSERT_TRUE(frame->ExecuteCommand(IDC_RIBBON_FAULTY));
    EXPECT_EQ(dialogs.Dialogs(), QStringList{QStringLiteral("CFaultyInfo_Manager")});
    EXPECT_EQ(prompts.Prompts().last().text, QStringLiteral("添加缺陷成功!"));
    std::vector<_FAULTY_STANDER_STRUCT_> offered;
    dynamic_cast<CTrackImageDrawObject&>(*frame->ImageControl()).GetFaultyStandards(offered);
    EXPECT_TRUE(std::any_of(offered.begin(), offered.end(), [](const auto& type) { return type.StandardID == 1234; }));
}
