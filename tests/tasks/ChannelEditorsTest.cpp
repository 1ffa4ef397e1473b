// The channel settings dialog on a real base database: its menus, the
// channel dialog and the template dialog worked through their own controls,
// what reaches the store and what the lists then show.

#include "CGlobalChannelSetting_Dlg.h"
#include "CModalDialogRecorder.h"
#include "CPopupMenuRecorder.h"
#include "CPromptRecorder.h"
#include "ChannelList.h"
#include "ConnectedStore.h"
#include "SqlFile.h"
#include "TypeText.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace
{
// The prompt answer that means yes in these tests: in the delete test a queued 7 leaves the
// channel in place and a 6 deletes it.
constexpr int Yes = 6;

// Finds a button by its visible caption, so a renamed caption fails the test with that caption
// named.
QPushButton* ButtonOf(QWidget& dialog, const QString& text)
{
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    ADD_FAILURE() << "no button " << text.toStdString();
    return nullptr;
}

// A real mouse click, so the button's own clicked handling runs just as it does when the operator
// presses it.
void Press(QWidget& dialog, const QString& text) { QTest::mouseClick(ButtonOf(dialog, text), Qt::LeftButton); }

// Empties the named edit with select-all and Delete, then types character by character, so the
// edit sees key input and not setText.
void Retype(QWidget& dialog, const char* edit, const QString& text)
{
    QLineEdit* field = dialog.findChild<QLineEdit*>(QString::fromLatin1(edit));
    ASSERT_NE(field, nullptr) << edit;
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    TypeText(field, text);
}

// Reads an edit's current text. After a definition is chosen, this shows what the dialog wrote
// into the field.
QString Text(QWidget& dialog, const char* edit) { return dialog.findChild<QLineEdit*>(QString::fromLatin1(edit))->text(); }

// Chooses the next channel definition with the keyboard, as the operator does.
void ChooseNextDefinition(QWidget& dialog)
{
    QComboBox* definitions = dialog.findChild<QComboBox*>(QStringLiteral("definitions"));
    definitions->setFocus();
    // Key_Down on a closed combo box moves to the next item. That fires the same change handling
    // as the operator's own choice.
    QTest::keyClick(definitions, Qt::Key_Down);
}

class ChannelSettings : public ConnectedStoreTest
{
protected:
    // The base class must set up first, because it provides the store. The dialog is shown so that
    // row rectangles have real geometry for the clicks.
    void SetUp() override
    {
        ConnectedStoreTest::SetUp();
        dialog = std::make_unique<CGlobalChannelSetting_Dlg>(store.get());
        dialog->show();
    }

    QTreeWidget* channels() const { return dialog->Channels(); }
    QTreeWidget* templates() const { return dialog->Templates(); }

    // visualItemRect gives viewport coordinates, which is why every click is sent to the list's
    // viewport.
    QRect rowRect(QTreeWidget* list, int row) const { return list->visualItemRect(list->topLevelItem(row)); }

    // A right click on the row (or below the rows for -1): the press selects
    // as in any list, then the menu is asked for.
    void rightClick(QTreeWidget* list, int row)
    {
        // For -1 the point is 10 px in from the left and 4 px above the bottom of the viewport,
        // which is below the last row while the list is not full.
        const QPoint at = row >= 0 ? rowRect(list, row).center() : QPoint(10, list->viewport()->height() - 4);
        // The click only selects the row. The context menu event that opens the menu is sent
        // afterwards at the same point, with the global position mapped from the viewport.
        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, at);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(list->viewport(), &event);
    }

    void choose(QTreeWidget* list, int row, int commandId)
    {
        // The choice has to be queued before the right click, because the menu recorder answers
        // the menu while rightClick is still running.
        menus.QueueChoice(commandId);
        rightClick(list, row);
    }

    void clickRow(QTreeWidget* list, int row)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowRect(list, row).center());
    }

    // GetAllTracks returns 1 on success. The tests index the result by position: in the seed data,
    // [1] is the channel with TrackID 2 and back() is the channel added last.
    std::vector<_TRACK_DEFINE_STRUCT_> storedTracks()
    {
        std::vector<_TRACK_DEFINE_STRUCT_> tracks;
        EXPECT_EQ(store->GetAllTracks(tracks), 1);
        return tracks;
    }

    QStringList promptTexts() const
    {
        QStringList texts;
        for (const PromptRequest& prompt : prompts.Prompts())
            texts << prompt.text;
        return texts;
    }

    // The recorders are declared before dialog, so the dialog is destroyed first, while they still
    // exist.
    CPromptRecorder prompts;
    CPopupMenuRecorder menus;
    CModalDialogRecorder dialogs;
    std::unique_ptr<CGlobalChannelSetting_Dlg> dialog;
};

// The seed holds two templates and six channels, and the all-channels row opens selected. Channel
// commands are offered only in that view: on empty space the menu enables Add alone. With the
// second template selected, a right click on a channel opens no menu, so the menu count stays at
// 1.
TEST_F(ChannelSettings, OpensOnAllChannelsAndEditsChannelsOnlyThere)
{
    ASSERT_EQ(templates()->topLevelItemCount(), 2);
    EXPECT_EQ(templates()->currentItem()->text(0), QStringLiteral("所有通道"));
    ASSERT_EQ(channels()->topLevelItemCount(), 6);
    EXPECT_EQ(channels()->topLevelItem(0)->text(2), QStringLiteral("1.0"));
    EXPECT_EQ(channels()->topLevelItem(3)->text(7), QStringLiteral("左外"));

    menus.QueueDismiss();
    rightClick(channels(), -1);
    ASSERT_EQ(menus.Menus().size(), 1);
    EXPECT_EQ(menus.Menus()[0].EnabledCommands(), QList<int>{CGlobalChannelSetting_Dlg::AddChannelCommand});

    // The second template also lists all six channels, so the row count alone can't tell the two
    // views apart; the menu count can.
    clickRow(templates(), 1);
    EXPECT_EQ(channels()->topLevelItemCount(), 6);
    rightClick(channels(), 0);
    EXPECT_EQ(menus.Menus().size(), 1) << "no channel menu while a template is selected";
}

TEST_F(ChannelSettings, AddingRefusesTwoRailLettersAndTakesTheDefinitionsMatchString)
{
    QStringList matchStrings;
    // The answer runs while the modal channel dialog is open, and its return value stands for what
    // the dialog's exec returns.
    dialogs.QueueAnswer([&](QDialog& channel) {
        EXPECT_EQ(channel.windowTitle(), QStringLiteral("添加通道"));
        Retype(channel, "subDirectory", QStringLiteral("typed"));
        // Choosing a definition overwrites the typed subDirectory with that definition's match
        // string, LO here. The same choice also gives the channel its name and channel id 1010.
        ChooseNextDefinition(channel);
        matchStrings << Text(channel, "subDirectory");
        // Two rail letters make OK show one prompt and keep the dialog open. That prompt is the
        // only one the test expects, and a single letter is then accepted.
        Retype(channel, "railSide", QStringLiteral("LR"));
        Retype(channel, "vertResolution", QStringLiteral("2"));
        Retype(channel, "horzResolution", QStringLiteral("0.25"));
        Retype(channel, "goBack", QStringLiteral("右外"));
        Press(channel, QStringLiteral("确定"));
        EXPECT_TRUE(channel.isVisible()) << "refused input keeps the dialog";
        Retype(channel, "railSide", QStringLiteral("L"));
        Press(channel, QStringLiteral("确定"));
        return channel.result();
    });
    choose(channels(), -1, CGlobalChannelSetting_Dlg::AddChannelCommand);

    EXPECT_EQ(matchStrings, QStringList{QStringLiteral("LO")});
    EXPECT_EQ(promptTexts(), QStringList{QStringLiteral("请按要求设置以下参数!\r\n    轨道字符仅允许使用一个字符\r\n")});
    const auto tracks = storedTracks();
    // The new channel gets TrackID 7. Its name and channel id come from the chosen definition, and
    // the typed 0.25 horizontal resolution is stored as it was typed.
    ASSERT_EQ(tracks.size(), 7u);
    EXPECT_EQ(tracks.back().TrackID, 7);
    EXPECT_EQ(tracks.back().TrackName, QStringLiteral("左外"));
    EXPECT_EQ(tracks.back().Track_ChannelID, 1010);
    EXPECT_EQ(tracks.back().TrackHorzResolution, 0.25);
    ASSERT_EQ(channels()->topLevelItemCount(), 7);
    // RecordOf reads the record the list row carries, and the new channel is appended as the last
    // row.
    EXPECT_EQ(ChannelList::RecordOf(channels()->topLevelItem(6)).TrackID, 7);
}

TEST_F(ChannelSettings, ModifyingStoresOnlyAChangeAndKeepsTheDefinition)
{
    // The dialog writes TrackDisplayPos 0 with every change: a stored 5 shows
    // whether anything was written.
    SqlFile::Exec(dir.databasePath(), QStringLiteral("UPDATE Track SET TrackDisplayPos = 5, TrackScale = 0.3 WHERE TrackID = 2"));
    // Switching to the other template and back reloads the channel list, so it reflects the SQL
    // change made outside the dialog.
    clickRow(templates(), 1);
    clickRow(templates(), 0);

    // First pass: OK with no edits. The definition list is disabled in modify mode, and the stored
    // TrackDisplayPos of 5 must survive, showing that nothing was written.
    dialogs.QueueAnswer([](QDialog& channel) {
        EXPECT_FALSE(channel.findChild<QComboBox*>(QStringLiteral("definitions"))->isEnabled());
        Press(channel, QStringLiteral("确定"));
        return channel.result();
    });
    choose(channels(), 1, CGlobalChannelSetting_Dlg::ModifyChannelCommand);
    EXPECT_EQ(SqlFile::Scalar(dir.databasePath(), QStringLiteral("SELECT TrackDisplayPos FROM Track WHERE TrackID = 2")).toInt(), 5);

    // Second pass changes goBack only. TrackScale 0.3 and channel id 1020 must survive the write,
    // the row's column 7 must show the new value, and no prompt may appear.
    dialogs.QueueAnswer([](QDialog& channel) {
        Retype(channel, "goBack", QStringLiteral("反向"));
        Press(channel, QStringLiteral("确定"));
        return channel.result();
    });
    choose(channels(), 1, CGlobalChannelSetting_Dlg::ModifyChannelCommand);
    const _TRACK_DEFINE_STRUCT_ stored = storedTracks()[1];
    EXPECT_EQ(stored.TrackGoBack, QStringLiteral("反向"));
    EXPECT_EQ(stored.TrackScale, 0.3);
    EXPECT_EQ(stored.Track_ChannelID, 1020);
    EXPECT_EQ(channels()->topLevelItem(1)->text(7), QStringLiteral("反向"));
    EXPECT_TRUE(promptTexts().isEmpty());
}

// The definition list is locked in modify mode: a channel whose definition
// is not in the store must still be editable, keeping its own name.
TEST_F(ChannelSettings, AChannelWithoutItsDefinitionCanStillBeModified)
{
    // With no channel id and a name of its own, the definition lookup finds nothing. Saving must
    // still succeed with no prompt and keep that name.
    SqlFile::Exec(dir.databasePath(), QStringLiteral("UPDATE Track SET Track_ChannelID = NULL, TrackName = '旧名' WHERE TrackID = 2"));
    clickRow(templates(), 1);
    clickRow(templates(), 0);
    dialogs.QueueAnswer([](QDialog& channel) {
        Retype(channel, "goBack", QStringLiteral("反向"));
        Press(channel, QStringLiteral("确定"));
        return channel.result();
    });
    choose(channels(), 1, CGlobalChannelSetting_Dlg::ModifyChannelCommand);
    EXPECT_TRUE(promptTexts().isEmpty()) << promptTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(storedTracks()[1].TrackGoBack, QStringLiteral("反向"));
    EXPECT_EQ(storedTracks()[1].TrackName, QStringLiteral("旧名"));
}

TEST_F(ChannelSettings, DeletingAChannelInUseAsksAndThenDeletesIt)
{
    // 7 is not the yes answer, so the first delete leaves all six channels.
    prompts.QueueAnswer(7);
    choose(channels(), 5, CGlobalChannelSetting_Dlg::DeleteChannelCommand);
    EXPECT_EQ(storedTracks().size(), 6u);

    prompts.QueueAnswer(Yes);
    // The second delete is answered yes. Row 5's channel leaves both the store and the list, and
    // it is also removed from template 1, whose members go from 6 to 5.
    choose(channels(), 5, CGlobalChannelSetting_Dlg::DeleteChannelCommand);
    ASSERT_EQ(prompts.Prompts().size(), 2);
    EXPECT_EQ(prompts.Prompts()[1].text,
              QStringLiteral("是否要删除 ID为[6] 名称为[右内] 的通道?\r\n删除通道将影响所有使用此通道的模板和使用了此通道的任务!"));
    EXPECT_EQ(prompts.Prompts()[1].type, 0x44u);
    EXPECT_EQ(storedTracks().size(), 5u);
    EXPECT_EQ(channels()->topLevelItemCount(), 5);
    std::vector<_TRACK_DEFINE_STRUCT_> members;
    ASSERT_EQ(store->GetTemplateTracks(1, members), 1);
    EXPECT_EQ(members.size(), 5u);
}

// Checks the first `count` channel rows of the template dialog by clicking
// their check boxes.
void CheckChannels(QDialog& templ, int count)
{
    // A click toggles the box, so a row is clicked only when its state differs from the wanted
    // one. Running this twice with different counts therefore works.
    QTreeWidget* list = templ.findChild<QTreeWidget*>(QStringLiteral("channels"));
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = list->topLevelItem(row);
        const bool wanted = row < count;
        if ((item->checkState(0) == Qt::Checked) != wanted) {
            const QRect rect = list->visualItemRect(item);
            // Aims at the check indicator: half its width plus 4 px in from the row's left edge,
            // at the row's vertical centre. For example, a 13 px indicator gives 6 + 4 = 10 px.
            const QPoint box(rect.left() + list->style()->pixelMetric(QStyle::PM_IndicatorWidth) / 2 + 4, rect.center().y());
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box);
        }
        EXPECT_EQ(item->checkState(0) == Qt::Checked, wanted) << "row " << row;
    }
}

TEST_F(ChannelSettings, ATemplateOfSevenChannelsIsRefusedAndOfSixStored)
{
    // A copy of the first channel is stored as a seventh, so the template dialog lists seven
    // channels to check.
    _TRACK_DEFINE_STRUCT_ seventh = storedTracks()[0];
    ASSERT_EQ(store->AddTrackDefine(seventh), 1);

    dialogs.QueueAnswer([](QDialog& templ) {
        TypeText(templ.findChild<QLineEdit*>(QStringLiteral("templateName")), QStringLiteral("七通道"));
        // Seven checked channels are refused with a prompt and the dialog stays open. Six are then
        // accepted and stored with a success prompt.
        CheckChannels(templ, 7);
        Press(templ, QStringLiteral("确定"));
        EXPECT_TRUE(templ.isVisible());
        CheckChannels(templ, 6);
        Press(templ, QStringLiteral("确定"));
        return templ.result();
    });
    choose(templates(), 0, CGlobalChannelSetting_Dlg::AddTemplateCommand);

    EXPECT_EQ(promptTexts(), (QStringList{QStringLiteral("模板选择的通道数量（7）超过允许的最大通道数（6）！"),
                                          QStringLiteral("添加通道模板成功!")}));
    // Three rows: all channels plus two templates. The new template is selected, and it is stored
    // under TEMPLATE_ID 2.
    ASSERT_EQ(templates()->topLevelItemCount(), 3);
    EXPECT_EQ(templates()->currentItem()->text(0), QStringLiteral("七通道"));
    EXPECT_EQ(channels()->topLevelItemCount(), 6);
    std::vector<ILumetraDBInterface::_channel_template_> stored;
    ASSERT_EQ(store->GetChannelTemplates(stored), 1);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1].TEMPLATE_ID, 2);
}

TEST_F(ChannelSettings, ATemplateIsModifiedWithItsChannelsCheckedAndDeletedBackToAllChannels)
{
    // In modify mode the name field is locked and filled in. Leaving two channels checked narrows
    // the template, so the selected template's channel list shows 2.
    dialogs.QueueAnswer([](QDialog& templ) {
        EXPECT_FALSE(templ.findChild<QLineEdit*>(QStringLiteral("templateName"))->isEnabled());
        EXPECT_EQ(Text(templ, "templateName"), QStringLiteral("六通道标准模板"));
        CheckChannels(templ, 2);
        Press(templ, QStringLiteral("确定"));
        return templ.result();
    });
    clickRow(templates(), 1);
    choose(templates(), 1, CGlobalChannelSetting_Dlg::ModifyTemplateCommand);
    EXPECT_EQ(channels()->topLevelItemCount(), 2);

    // Deleting with yes removes the template. The selection falls back to the all-channels row
    // with its six channels, where the menu then enables Add template alone.
    prompts.QueueAnswer(Yes);
    choose(templates(), 1, CGlobalChannelSetting_Dlg::DeleteTemplateCommand);
    EXPECT_EQ(promptTexts(), (QStringList{QStringLiteral("修改通道模板成功!"), QStringLiteral("是否要删除名称为[六通道标准模板] 的通道模板?"),
                                          QStringLiteral("删除通道模板成功!")}));
    EXPECT_EQ(templates()->topLevelItemCount(), 1);
    EXPECT_EQ(templates()->currentItem()->text(0), QStringLiteral("所有通道"));
    EXPECT_EQ(channels()->topLevelItemCount(), 6);

    rightClick(templates(), 0);
    EXPECT_EQ(menus.Menus().back().EnabledCommands(), QList<int>{CGlobalChannelSetting_Dlg::AddTemplateCommand});
}

// A template the database keeps is neither called deleted nor taken off the
// list, which would hide a template that imports still offer.
TEST_F(ChannelSettings, ATemplateTheStoreKeepsStaysListed)
{
    // The trigger aborts every delete on CHANNEL_TEMPLATE, so the store's delete fails. The dialog
    // must report the failure and keep the row, the selection and all six members.
    SqlFile::Exec(dir.databasePath(), QStringLiteral("CREATE TRIGGER KeepTemplates BEFORE DELETE ON CHANNEL_TEMPLATE"
                                                     " BEGIN SELECT RAISE(ABORT, 'templates are kept'); END"));
    clickRow(templates(), 1);
    prompts.QueueAnswer(Yes);
    choose(templates(), 1, CGlobalChannelSetting_Dlg::DeleteTemplateCommand);
    EXPECT_EQ(promptTexts(), (QStringList{QStringLiteral("是否要删除名称为[六通道标准模板] 的通道模板?"),
                                          QStringLiteral("删除通道模板失败!")}));
    ASSERT_EQ(templates()->topLevelItemCount(), 2);
    EXPECT_EQ(templates()->currentItem()->text(0), QStringLiteral("六通道标准模板"));
    std::vector<_TRACK_DEFINE_STRUCT_> members;
    ASSERT_EQ(store->GetTemplateTracks(1, members), 1);
    EXPECT_EQ(members.size(), 6u);
}
}
