// The report options dialog worked through its own widgets: what it starts
// with, what each mode shows, and what OK refuses.

#include "CDialog_TrackOption.h"
#include "CGlobalObject.h"
#include "CPromptRecorder.h"
#include "TypeText.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace
{
// Finds a dialog child by its object name and records a non-fatal failure naming it when none is
// found; the caller gets back whatever findChild returned.
template <typename Widget>
Widget* Child(QWidget& dialog, const char* name)
{
    auto* child = dialog.findChild<Widget*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Replaces the edit's whole text the way a user would: select all, then Backspace, then type, so
// the new text is never appended to the old value. An empty text leaves the field blank, which the
// refused-input cases rely on.
void Type(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    TypeText(edit, text);
}

class TrackOptionDialogTest : public ::testing::Test
{
protected:
    // Presses OK (button1) with a real mouse click, then runs pending events so that any prompt or
    // accept caused by the click has happened before the test checks.
    void Ok(CDialog_TrackOption& dialog)
    {
        QTest::mouseClick(Child<QPushButton>(dialog, "button1"), Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    // The dialogs are built on this shared object, and the tests read back from it the rail side
    // that an accepted OK stores.
    CGlobalObject global;
    CPromptRecorder prompts{1};
};

TEST_F(TrackOptionDialogTest, StartsWithTheFirstSideEmptyNamesAndEightHundred)
{
    // Both modes start with the same values. The maximum field edit1134 and its label differ only
    // in visibility: they are shown in the image-text mode alone.
    for (int mode : {CDialog_TrackOption::ImageTextMode, CDialog_TrackOption::ReviewMode}) {
        CDialog_TrackOption dialog(global, mode);
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), "股别设置");
        auto* side = Child<QComboBox>(dialog, "combo1088");
        ASSERT_EQ(side->count(), 2);
        EXPECT_EQ(side->itemText(0), "一致");
        EXPECT_EQ(side->itemData(0).toInt(), 0);
        EXPECT_EQ(side->itemText(1), "不一致");
        EXPECT_EQ(side->itemData(1).toInt(), 1);
        EXPECT_EQ(side->currentIndex(), 0);
        EXPECT_TRUE(Child<QLineEdit>(dialog, "edit1135")->text().isEmpty());
        EXPECT_TRUE(Child<QLineEdit>(dialog, "edit1136")->text().isEmpty());
        EXPECT_EQ(Child<QLineEdit>(dialog, "edit1134")->text(), "800");
        EXPECT_EQ(Child<QLabel>(dialog, "label1137")->text(), "单个报告最大错误数");
        const bool imageText = mode == CDialog_TrackOption::ImageTextMode;
        EXPECT_EQ(Child<QLineEdit>(dialog, "edit1134")->isVisible(), imageText);
        EXPECT_EQ(Child<QLabel>(dialog, "label1137")->isVisible(), imageText);
        EXPECT_EQ(Child<QPushButton>(dialog, "button1")->text(), "确定");
        EXPECT_EQ(Child<QPushButton>(dialog, "button2")->text(), "取消");
    }
}

TEST_F(TrackOptionDialogTest, OkRefusesAMaximumThatIsNoPositiveNumber)
{
    CDialog_TrackOption dialog(global, CDialog_TrackOption::ImageTextMode);
    dialog.show();
    auto* most = Child<QLineEdit>(dialog, "edit1134");
    struct Case
    {
        const char* typed;
        const char* message;
    };
    // Each entry is typed into the maximum field before OK. Zero and negative numbers parse but
    // are refused with one message; a non-number or empty text gets the message asking for an
    // integer.
    const Case refused[] = {{"0", "请正确设置报告的最大错误数！"},
                            {"-5", "请正确设置报告的最大错误数！"},
                            {"abc", "请输入一个整数。"},
                            {"", "请输入一个整数。"}};
    // After every refusal the dialog stays open. Prompts accumulate, so back() is the one just
    // shown.
    for (const Case& c : refused) {
        Type(most, QString::fromUtf8(c.typed));
        Ok(dialog);
        EXPECT_TRUE(dialog.isVisible()) << c.typed;
        ASSERT_FALSE(prompts.Prompts().isEmpty());
        EXPECT_EQ(prompts.Prompts().back().text, QString::fromUtf8(c.message)) << c.typed;
    }
    EXPECT_EQ(prompts.Prompts().back().caption, "提示");
    EXPECT_EQ(global.GetReportRailSide(), 0) << "nothing stored while refused";

    // With the maximum set to 50 and the second combo item chosen, OK accepts the dialog. The rail
    // side stored is that item's data, 1, replacing the 0 set here.
    global.SetReportRailSide(0);
    Child<QComboBox>(dialog, "combo1088")->setCurrentIndex(1);
    Type(Child<QLineEdit>(dialog, "edit1135"), QStringLiteral("张三"));
    Type(Child<QLineEdit>(dialog, "edit1136"), QStringLiteral("李四"));
    Type(most, QStringLiteral("50"));
    Ok(dialog);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.MaxFaults(), 50);
    EXPECT_EQ(dialog.Inspector(), "张三");
    EXPECT_EQ(dialog.Reviewer(), "李四");
    EXPECT_EQ(global.GetReportRailSide(), 1);
}

TEST_F(TrackOptionDialogTest, OkWithNoRailSideChosenDoesNothing)
{
    CDialog_TrackOption dialog(global, CDialog_TrackOption::ImageTextMode);
    dialog.show();
    global.SetReportRailSide(1);
    // Index -1 leaves no rail side chosen. OK then neither prompts nor stores, even with the
    // invalid maximum 0 typed, so the 1 stored beforehand stays.
    Child<QComboBox>(dialog, "combo1088")->setCurrentIndex(-1);
    Type(Child<QLineEdit>(dialog, "edit1134"), QStringLiteral("0"));
    Ok(dialog);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(prompts.Prompts().isEmpty()) << "not even the maximum is checked";
    EXPECT_EQ(global.GetReportRailSide(), 1);
    dialog.reject();
}

TEST_F(TrackOptionDialogTest, TheReviewModeTakesNamesWithoutAskingForAMaximum)
{
    // In review mode the hidden maximum is not checked. OK accepts with the combo still at index
    // 0, so the stored rail side is 0 and no prompt appears.
    CDialog_TrackOption dialog(global, CDialog_TrackOption::ReviewMode);
    dialog.show();
    Type(Child<QLineEdit>(dialog, "edit1135"), QStringLiteral("王五"));
    Ok(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(prompts.Prompts().isEmpty());
    EXPECT_EQ(dialog.Inspector(), "王五");
    EXPECT_EQ(global.GetReportRailSide(), 0);
}
} // namespace
