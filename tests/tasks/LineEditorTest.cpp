// The line and section editor on a real base database, worked through its
// edits and buttons: what reaches the store, what the lists show and which
// inputs are refused with which text.

#include "CLineSegment_Dlg.h"
#include "CPromptRecorder.h"
#include "ConnectedStore.h"
#include "TypeText.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace
{
// This is the answer queued on the prompt recorder, so the delete confirmation gets it as its
// result.
constexpr int Yes = 6;

// One text per edit, in the order type() fills them: name, code, start kilometre, start metre, end
// kilometre, end metre.
struct Inputs
{
    const char* name;
    const char* code;
    const char* fromKm;
    const char* fromM;
    const char* toKm;
    const char* toM;
};

// SetUp runs the base class first because the dialog takes store.get(). The dialog is shown so its
// widgets have visible rectangles for the mouse clicks.
class LineEditor : public ConnectedStoreTest
{
protected:
    void SetUp() override
    {
        ConnectedStoreTest::SetUp();
        dialog = std::make_unique<CLineSegment_Dlg>(store.get());
        dialog->show();
    }

    // EXPECT_NE rather than ASSERT keeps a missing widget from ending the helper; the test then
    // fails and the null pointer is returned.
    template <typename T>
    T* child(const QString& name) const
    {
        T* found = dialog->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    // Types the group's edits ("line" or "section") and presses a button.
    void type(const QString& group, const Inputs& inputs)
    {
        const char* texts[] = {inputs.name, inputs.code, inputs.fromKm, inputs.fromM, inputs.toKm, inputs.toM};
        const char* edits[] = {"Name", "Code", "FromKM", "FromM", "ToKM", "ToM"};
        for (int i = 0; i < 6; ++i) {
            QLineEdit* edit = child<QLineEdit>(group + QString::fromLatin1(edits[i]));
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            TypeText(edit, QString::fromUtf8(texts[i]));
        }
    }

    void press(const QString& button) { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }

    // The click goes to the centre of the row's visible rectangle in viewport coordinates, as a
    // user's click would.
    void clickRow(QTreeWidget* list, int row)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(row)).center());
    }

    QTreeWidget* lines() const { return child<QTreeWidget>(QStringLiteral("lines")); }
    QTreeWidget* sections() const { return child<QTreeWidget>(QStringLiteral("sections")); }
    // This is empty when nothing was prompted, so a test can tell that no message came.
    QString lastPrompt() const { return prompts.Prompts().isEmpty() ? QString() : prompts.Prompts().back().text; }

    // GetLines is expected to return 1 on success; a failed read still gives an empty list along
    // with a failed expectation.
    std::vector<ILumetraDBInterface::_LINE_INFO_STRUCT_> storedLines()
    {
        std::vector<ILumetraDBInterface::_LINE_INFO_STRUCT_> out;
        EXPECT_EQ(store->GetLines(out), 1);
        return out;
    }

    // Members are destroyed in reverse order, so the dialog goes before the prompt recorder it may
    // still prompt through.
    CPromptRecorder prompts;
    std::unique_ptr<CLineSegment_Dlg> dialog;
};

// Delete is off until a line is selected. An end of 12 km 498 m before 12 km 499 m is refused, and
// so is a metre value of 1000; neither reaches the store. The padded name is stored trimmed, and
// equal ends at -3 km 500 m are accepted.
TEST_F(LineEditor, AddsALineOfEqualEndsAndRefusesOneEndingBeforeItsStart)
{
    EXPECT_FALSE(child<QPushButton>(QStringLiteral("lineDelete"))->isEnabled());
    type(QStringLiteral("line"), {"京沪线", "JH", "12", "499", "12", "498"});
    press(QStringLiteral("lineAdd"));
    EXPECT_EQ(lastPrompt(), QStringLiteral("线路结束里程必须大于线路开始里程"));
    type(QStringLiteral("line"), {"京沪线", "JH", "12", "1000", "13", "0"});
    press(QStringLiteral("lineAdd"));
    EXPECT_EQ(lastPrompt(), QStringLiteral("线路起始米数必须在 0 到 999 之间"));
    EXPECT_TRUE(storedLines().empty());

    type(QStringLiteral("line"), {"  京沪线\t", "JH", "-3", "500", "-3", "500"});
    press(QStringLiteral("lineAdd"));
    EXPECT_EQ(lastPrompt(), QStringLiteral("线路添加成功!"));
    const auto stored = storedLines();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].LineName, QStringLiteral("京沪线"));
    EXPECT_EQ(stored[0].LineFromKM, -3);
    ASSERT_EQ(lines()->topLevelItemCount(), 1);
    // Column 2 shows the start as kilometres and metres; the added row becomes selected, which
    // enables Change.
    EXPECT_EQ(lines()->topLevelItem(0)->text(2), QStringLiteral("-3 公里 500 米"));
    EXPECT_TRUE(lines()->topLevelItem(0)->isSelected());
    EXPECT_TRUE(child<QPushButton>(QStringLiteral("lineChange"))->isEnabled());
}

// "JINGHU" clashes with the stored "Jinghu", so names compare ignoring case. Changing the selected
// line while keeping its own name is accepted.
TEST_F(LineEditor, NamesCompareIgnoringCaseAndALineKeepsItsOwnName)
{
    type(QStringLiteral("line"), {"Jinghu", "JH", "0", "0", "100", "0"});
    press(QStringLiteral("lineAdd"));
    type(QStringLiteral("line"), {"JINGHU", "X", "0", "0", "100", "0"});
    press(QStringLiteral("lineAdd"));
    EXPECT_EQ(lastPrompt(), QStringLiteral("线路名称已经存在!"));
    EXPECT_EQ(storedLines().size(), 1u);

    clickRow(lines(), 0);
    type(QStringLiteral("line"), {"Jinghu", "JH", "0", "0", "120", "5"});
    press(QStringLiteral("lineChange"));
    EXPECT_EQ(lastPrompt(), QStringLiteral("线路修改成功!"));
    EXPECT_EQ(storedLines()[0].LineToM, 5);
    // Column 3 pads the metres to three digits: an end metre of 5 shows as "005".
    EXPECT_EQ(lines()->topLevelItem(0)->text(3), QStringLiteral("120 公里 005 米"));
}

// Adding a section with no line selected is refused. Once a line is added it is selected, so
// sections go to it. Section rows use a format without spaces, unlike the line list.
TEST_F(LineEditor, SectionsAreCheckedAndTheirNamesUsedOnce)
{
    type(QStringLiteral("section"), {"一段", "S1", "1", "0", "2", "0"});
    press(QStringLiteral("sectionAdd"));
    EXPECT_EQ(lastPrompt(), QStringLiteral("添加管段，请先选择线路!"));

    type(QStringLiteral("line"), {"京沪线", "JH", "10", "0", "20", "0"});
    press(QStringLiteral("lineAdd"));
    type(QStringLiteral("section"), {"一段", "S1", "12", "0", "11", "999"});
    press(QStringLiteral("sectionAdd"));
    EXPECT_EQ(lastPrompt(), QStringLiteral("添加管段，管段结束里程必须大于管段开始里程!"));
    type(QStringLiteral("section"), {"一段", "S1", "10", "0", "12", "0"});
    press(QStringLiteral("sectionAdd"));
    EXPECT_EQ(lastPrompt(), QStringLiteral("添加管段成功"));
    ASSERT_EQ(sections()->topLevelItemCount(), 1);
    EXPECT_EQ(sections()->topLevelItem(0)->text(2), QStringLiteral("10公里 000米"));
    EXPECT_TRUE(sections()->topLevelItem(0)->isSelected());

    // Code "s1" against the stored "S1" is refused although the name differs, so section codes
    // also compare ignoring case.
    type(QStringLiteral("section"), {"二段", "s1", "12", "0", "13", "0"});
    press(QStringLiteral("sectionAdd"));
    EXPECT_EQ(lastPrompt(), QStringLiteral("相同的管段名或者管段代码已经存在!"));
    type(QStringLiteral("section"), {"一段", "S1", "10", "1000", "20", "0"});
    press(QStringLiteral("sectionChange"));
    EXPECT_EQ(lastPrompt(), QStringLiteral("修改管段，管段起始米数必须在 0 到 999 之间!"));
    // Beyond the line's end: kilometres are not held to the line's.
    type(QStringLiteral("section"), {"一段", "S1", "10", "0", "20", "1"});
    press(QStringLiteral("sectionChange"));
    EXPECT_EQ(lastPrompt(), QStringLiteral("修改管段成功"));

    std::vector<ILumetraDBInterface::_SECTION_INFO_STRUCT_> stored;
    // Sections are read back by the stored line's id, and the changed end of 20 km 1 m is the one
    // stored.
    ASSERT_EQ(store->GetSections(storedLines()[0].LineID, stored), 1);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].SectionToKM, 20);
    EXPECT_EQ(stored[0].SectionToM, 1);
}

// With Yes queued, the confirmation naming the line and its code is accepted. The line and its
// section leave both the store and the lists, the edits are emptied, and Delete is disabled again.
TEST_F(LineEditor, DeletingTheSelectedLineEmptiesItsEditsAndSections)
{
    type(QStringLiteral("line"), {"京沪线", "JH", "10", "0", "20", "0"});
    press(QStringLiteral("lineAdd"));
    type(QStringLiteral("section"), {"一段", "S1", "10", "0", "12", "0"});
    press(QStringLiteral("sectionAdd"));

    prompts.QueueAnswer(Yes);
    press(QStringLiteral("lineDelete"));
    EXPECT_EQ(lastPrompt(), QStringLiteral("是否要删除:\r\n    名称:京沪线\r\n    代码:JH\r\n的线路？\r\n删除线路将同时删除属于该线路的管段信息!"));
    EXPECT_TRUE(storedLines().empty());
    EXPECT_EQ(lines()->topLevelItemCount(), 0);
    EXPECT_EQ(sections()->topLevelItemCount(), 0);
    EXPECT_TRUE(child<QLineEdit>(QStringLiteral("lineName"))->text().isEmpty());
    EXPECT_FALSE(child<QPushButton>(QStringLiteral("lineDelete"))->isEnabled());
}
}
