// The defect type manager: its rules as a table, and the dialog on a real
// base database (adding, refusing, deleting and the store refilled).
#include "CFaultTypeRules.h"
#include "CFaultyInfo_Manager.h"
#include "CPromptRecorder.h"
#include "ConnectedStore.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// Each constant is the exact prompt text for one refusal, and the tests compare texts whole. Range
// and DeviceId quote the limits that the cases below probe.
const QString Range = QStringLiteral("缺陷 ID 输入不合法 \r\n必须在 (1-32767之间)");
const QString DeviceId = QStringLiteral("缺陷ID不能小于等于1000");
const QString NoName = QStringLiteral("缺陷名称不能为空");
const QString NoClass = QStringLiteral("请选择缺陷类型");
const QString BothTaken = QStringLiteral("添加的缺陷ID和名称已经存在，不允许重复添加");
const QString IdTaken = QStringLiteral("添加的缺陷ID已经存在，不允许重复添加");
const QString NameTaken = QStringLiteral("添加的缺陷名称已经存在，不允许重复添加");

struct NewTypeCase
{
    int id;
    const char* name;
    // A class value rather than a combo index; CFaultTypeRules::NoClass stands for no class
    // chosen.
    int chosenClass;
    QString refusal;  // empty: accepted
};

} // namespace

TEST(FaultTypeRules, NewTypesAreCheckedInTheDialogsOrder)
{
    // Two types are already listed, 5 with class 0 and 1001 with class 1; duplicate IDs and names
    // are checked against these.
    const std::vector<_FAULTY_STANDER_STRUCT_> listed{{5, QStringLiteral("Crack"), 0, 0, 1},
                                                      {1001, QStringLiteral("扣件缺失"), 1, 0, 1}};
    // 0, -3 and 40000 fall outside 1..32767, while 32767 itself passes. With class 1, 1000 is
    // refused and 1002 accepted. Names match regardless of case, so "crack" and "CRACK" collide
    // with Crack but "Cracks" does not.
    const NewTypeCase cases[] = {
        {0, "新", 0, Range},
        {40000, "新", 0, Range},
        {-3, "新", 0, Range},
        {32767, "新", 0, {}},
        {1000, "新", 1, DeviceId},
        {1002, "新", 1, {}},
        {6, "", 0, NoName},
        {6, "新", CFaultTypeRules::NoClass, NoClass},
        {0, "", CFaultTypeRules::NoClass, Range},  // the first failing rule speaks
        {5, "crack", 0, BothTaken},
        {5, "新", 0, IdTaken},
        {6, "CRACK", 0, NameTaken},
        {1001, "其他", 1, IdTaken},
        {6, "Cracks", 0, {}},
    };
    for (const NewTypeCase& c : cases)
        EXPECT_EQ(CFaultTypeRules::RefusalForNewType(c.id, QString::fromUtf8(c.name), c.chosenClass, listed), c.refusal)
            << c.id << " " << c.name;
    // A fault type may take a low ID; a device needs one above 1000.
    EXPECT_TRUE(CFaultTypeRules::RefusalForNewType(5, QStringLiteral("x"), 0, {}).isEmpty());
    EXPECT_TRUE(CFaultTypeRules::RefusalForNewType(1001, QStringLiteral("x"), 1, {}).isEmpty());
}

class FaultTypeManagerTest : public ConnectedStoreTest
{
protected:
    // Reads the types back from the store, so checks see what was written rather than what the
    // dialog lists.
    std::vector<_FAULTY_STANDER_STRUCT_> stored()
    {
        std::vector<_FAULTY_STANDER_STRUCT_> types;
        EXPECT_EQ(store->GetFaultyStandards(types), 1);
        return types;
    }
    // Fills the inputs as a user would before a click. classEntry is a combo index, and entry 2 is
    // stored as class 1 in the first test below.
    static void type(CFaultyInfo_Manager& dialog, const QString& id, const QString& name, int classEntry)
    {
        dialog.IdEdit()->setText(id);
        dialog.NameEdit()->setText(name);
        dialog.ClassCombo()->setCurrentIndex(classEntry);
    }
    // Searches the ID column text row by row and answers -1 when the ID is not listed.
    static int rowOf(const CFaultyInfo_Manager& dialog, int id)
    {
        for (int row = 0; row < dialog.List()->rowCount(); ++row)
            if (dialog.List()->item(row, CFaultyInfo_Manager::IdColumn)->text() == QString::number(id))
                return row;
        return -1;
    }

    // Records each prompt the dialog shows and supplies queued answers, so tests read texts and
    // types instead of message boxes.
    CPromptRecorder prompts{1};
};

TEST_F(FaultTypeManagerTest, ListsTheStoredTypesAndAddsANewOne)
{
    CFaultyInfo_Manager dialog(store.get());
    const size_t before = stored().size();
    ASSERT_EQ(dialog.List()->rowCount(), int(before));
    // No class is chosen at first: the combo's current entry has empty text.
    EXPECT_EQ(dialog.ClassCombo()->currentText(), QString());
    const int device = rowOf(dialog, 1001);
    ASSERT_GE(device, 0);
    EXPECT_EQ(dialog.List()->item(device, CFaultyInfo_Manager::ClassColumn)->text(), QStringLiteral("设备"));
    EXPECT_EQ(dialog.List()->item(0, CFaultyInfo_Manager::ClassColumn)->text(), QStringLiteral("故障"));

    // Selecting a row copies its ID and class into the inputs.
    dialog.List()->selectRow(device);
    EXPECT_EQ(dialog.IdEdit()->text(), QStringLiteral("1001"));
    EXPECT_EQ(dialog.ClassCombo()->currentText(), QStringLiteral("设备"));

    // Entry 2 is stored as class 1, and the new type gets system 0.
    type(dialog, QStringLiteral("1500"), QStringLiteral("Sleeper gap"), 2);
    dialog.AddButton()->click();
    ASSERT_EQ(prompts.Prompts().size(), 1);
    EXPECT_EQ(prompts.Prompts()[0].text, QStringLiteral("添加缺陷成功!"));
    EXPECT_EQ(prompts.Prompts()[0].type, 64u);
    const std::vector<_FAULTY_STANDER_STRUCT_> after = stored();
    ASSERT_EQ(after.size(), before + 1);
    const auto added = std::find_if(after.begin(), after.end(), [](const auto& t) { return t.StandardID == 1500; });
    ASSERT_NE(added, after.end());
    EXPECT_EQ(added->StandardClass, 1);
    EXPECT_EQ(added->StandardSystem, 0);
    EXPECT_EQ(dialog.List()->rowCount(), int(before + 1)) << "the list is filled again";

    // The same name in other letters is refused and nothing is stored.
    type(dialog, QStringLiteral("1501"), QStringLiteral("SLEEPER GAP"), 2);
    dialog.AddButton()->click();
    EXPECT_EQ(prompts.Prompts().last().text, NameTaken);
    EXPECT_EQ(stored().size(), before + 1);
}

TEST_F(FaultTypeManagerTest, BuiltInTypesStayAndAddedOnesGoAfterTheQuestion)
{
    CFaultyInfo_Manager dialog(store.get());
    // Delete with nothing selected only prompts.
    dialog.DeleteButton()->click();
    EXPECT_EQ(prompts.Prompts().last().text, QStringLiteral("请选择要删除的缺陷!"));

    // Type 3 is built in, so its deletion is refused.
    dialog.List()->selectRow(rowOf(dialog, 3));
    dialog.DeleteButton()->click();
    EXPECT_EQ(prompts.Prompts().last().text, QStringLiteral("系统内置缺陷不允许删除"));

    type(dialog, QStringLiteral("77"), QStringLiteral("新缺陷"), 1);
    dialog.AddButton()->click();
    const size_t withNew = stored().size();
    dialog.List()->selectRow(rowOf(dialog, 77));

    prompts.QueueAnswer(7);  // No
    // The question names the type's ID and name. The queued answer decides it, and after No
    // nothing is deleted.
    dialog.DeleteButton()->click();
    EXPECT_EQ(prompts.Prompts().last().text, QStringLiteral("是否要删除:\r\n    ID:77    名称:新缺陷\r\n的缺陷信息?"));
    EXPECT_EQ(prompts.Prompts().last().type & 4u, 4u);
    EXPECT_EQ(stored().size(), withNew);

    prompts.QueueAnswer(6);  // Yes
    dialog.DeleteButton()->click();
    EXPECT_EQ(prompts.Prompts().last().text, QStringLiteral("删除缺陷成功!"));
    EXPECT_EQ(stored().size(), withNew - 1);
    EXPECT_EQ(rowOf(dialog, 77), -1);
    // After a deletion, the dialog's list, name field and class combo are all reset.
    EXPECT_EQ(dialog.ListedTypes().size(), withNew - 1);
    EXPECT_EQ(dialog.NameEdit()->text(), QString());
    EXPECT_EQ(dialog.ClassCombo()->currentIndex(), 0);
}

TEST_F(FaultTypeManagerTest, AStoreFailureIsShownWithItsErrorText)
{
    CFaultyInfo_Manager dialog(store.get());
    // Stored meanwhile by someone else: not listed, so only the store refuses it.
    ASSERT_EQ(store->AddFaultyStandard(CFaultTypeRules::NewType(88, QStringLiteral("别处"), 1)), 1);
    type(dialog, QStringLiteral("88"), QStringLiteral("此处"), 1);
    // The dialog's own rules pass because 88 is not in its list. The refusal therefore comes from
    // the store, and the store's error text follows the fixed head.
    dialog.AddButton()->click();
    ASSERT_FALSE(prompts.Prompts().isEmpty());
    const QString head = QStringLiteral("添加缺陷发生错误!\r\n   ");
    EXPECT_TRUE(prompts.Prompts().last().text.startsWith(head)) << prompts.Prompts().last().text.toStdString();
    EXPECT_GT(prompts.Prompts().last().text.size(), head.size()) << "the store's own error text follows";
    EXPECT_GE(rowOf(dialog, 88), 0) << "the list is filled again whatever the result";
}
