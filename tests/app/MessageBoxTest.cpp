// The message box: buttons, icon and result code by type, and the dialog as
// the user sees it.

#include "CColorButton.h"
#include "CMessageBox.h"
#include "CPromptRecorder.h"
#include "ShowPrompt.h"
#include "TempProgramDir.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using Icon = CMessageBoxStyle::Icon;

// Each type value picks buttons, icon and results: 0 or 64 give one 确定, 1 gives 确定 and 取消, 4 gives
// 是 and 否; 0x10, 0x20 and 0x30 give Error, Question and Warning, and 0x30 gives Warning though it
// holds the bits of both others.
TEST(MessageBoxStyle, ButtonsIconAndResultFollowTheType)
{
    struct Case
    {
        unsigned type;
        QStringList buttons;
        Icon icon;
        int first, second, closed;
    };
    // 0x14 combines 4 and 0x10, giving 是 and 否 with the Error icon; buttons 1 and 2 answer 1 and 2
    // in OK boxes, 6 and 7 in yes-no boxes, and closing answers 8 for every type.
    const Case cases[] = {
        {64, {"确定"}, Icon::Information, 1, 2, 8},
        {0, {"确定"}, Icon::Information, 1, 2, 8},
        {4, {"是", "否"}, Icon::Information, 6, 7, 8},
        {4 | 0x20, {"是", "否"}, Icon::Question, 6, 7, 8},
        {1, {"确定", "取消"}, Icon::Information, 1, 2, 8},
        {0x30, {"确定"}, Icon::Warning, 1, 2, 8},
        {0x10, {"确定"}, Icon::Error, 1, 2, 8},
        {0x14, {"是", "否"}, Icon::Error, 6, 7, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // ResultFor takes the button number, 1 or 2, and 0 for a box closed without a button.
        EXPECT_EQ(CMessageBoxStyle::ButtonTexts(c.type), c.buttons);
        EXPECT_EQ(CMessageBoxStyle::IconFor(c.type), c.icon);
        EXPECT_EQ(CMessageBoxStyle::ResultFor(c.type, 1), c.first);
        EXPECT_EQ(CMessageBoxStyle::ResultFor(c.type, 2), c.second);
        EXPECT_EQ(CMessageBoxStyle::ResultFor(c.type, 0), c.closed);
    }
}

namespace {

// Clicks the named button of the box that is running modally.
int runAndClick(CMessageBox& box, const QString& buttonName)
{
    // RunModal blocks, so the click is queued on a zero timer and runs once the modal loop has
    // started; tying it to the box drops it if the box is gone first.
    QTimer::singleShot(0, &box, [&box, buttonName] {
        auto* button = box.findChild<QPushButton*>(buttonName);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    });
    return box.RunModal();
}

} // namespace

TEST(MessageBox, YesAndNoAnswerSixAndSeven)
{
    // For type 4, button1 is the first button, 是, and button2 the second, 否.
    CMessageBox yes(nullptr, "继续?", "提示", 4);
    EXPECT_EQ(runAndClick(yes, "button1"), 6);
    CMessageBox no(nullptr, "继续?", "提示", 4);
    EXPECT_EQ(runAndClick(no, "button2"), 7);
}

TEST(MessageBox, ClosedWithoutAButtonAnswersEight)
{
    CMessageBox box(nullptr, "文本", "提示", 1);
    // Escape closes the box without pressing any button, so RunModal answers 8.
    QTimer::singleShot(0, &box, [&box] { QTest::keyClick(&box, Qt::Key_Escape); });
    EXPECT_EQ(box.RunModal(), 8);
}

TEST(MessageBox, InformationBoxShowsOneCentredOkButton)
{
    // The text holds "\r\n" line breaks; the box keeps the lines but drops each '\r'.
    CMessageBox box(nullptr, "本地基础数据库连接失败\r\n请检查本地数据库文件是否能正常访问", "提示", 64);
    box.show();
    QApplication::processEvents();
    ASSERT_EQ(box.Buttons().size(), 1);
    QPushButton* ok = box.Buttons().front();
    EXPECT_EQ(ok->text(), "确定");
    // The button's centre is mapped into box coordinates and must lie within 12 pixels of the
    // middle of the box.
    const int centre = ok->mapTo(&box, ok->rect().center()).x();
    EXPECT_NEAR(centre, box.width() / 2, 12);
    EXPECT_EQ(box.ShownIcon(), Icon::Information);
    EXPECT_EQ(box.windowTitle(), "提示");
    EXPECT_FALSE(box.Text().contains('\r'));
}

TEST(MessageBox, LongTextGrowsTheBoxShortTextKeepsItsSize)
{
    CMessageBox shortBox(nullptr, "短", "提示", 64);
    shortBox.adjustSize();
    // Short text leaves the box at BaseWidth by BaseHeight; forty lines make it taller and never
    // narrower.
    EXPECT_EQ(shortBox.size(), QSize(CMessageBox::BaseWidth, CMessageBox::BaseHeight));

    QString longText;
    for (int i = 0; i < 40; ++i)
        longText += QStringLiteral("第%1行：数据文件不存在或不可访问\n").arg(i);
    CMessageBox longBox(nullptr, longText, "提示", 64);
    longBox.adjustSize();
    EXPECT_GT(longBox.height(), CMessageBox::BaseHeight);
    EXPECT_GE(longBox.width(), CMessageBox::BaseWidth);
}

TEST(MessageBox, ShowsTheTextAsWrittenNotAsMarkup)
{
    // Both texts are measured by the height of the "text1124" label; if "<br>" were taken as a
    // line break, the first would span two lines and be taller than the second.
    const auto textHeight = [](const QString& text) {
        CMessageBox box(nullptr, text, "提示", 64);
        box.adjustSize();
        return box.findChild<QLabel*>("text1124")->sizeHint().height();
    };
    EXPECT_EQ(textHeight("<b>a<br>b</b>"), textHeight("[b]a[br]b[/b]"))
        << "a break tag in a file name stays on the line";
}

TEST(MessageBox, IsSkinnedWithOnlyACloseButtonThatAnswersEight)
{
    // The program directory with its resources is set up before the box is built.
    TempProgramDir dir;
    dir.copyResources();
    CMessageBox box(nullptr, "文件已存在", "提示", 1);
    EXPECT_TRUE(box.windowFlags() & Qt::WindowStaysOnTopHint);
    // Only the close caption button is active; clicking the middle of its rectangle closes the box
    // with 8, as Escape does.
    EXPECT_FALSE(box.IsCaptionButtonActive(CaptionButton::Minimise));
    EXPECT_FALSE(box.IsCaptionButtonActive(CaptionButton::Maximise));
    ASSERT_TRUE(box.IsCaptionButtonActive(CaptionButton::Close));
    // Type 1 has two skinned buttons, the second being 取消.
    ASSERT_EQ(box.SkinnedButtons().size(), 2);
    EXPECT_EQ(box.SkinnedButtons()[1]->Button()->text(), "取消");
    QTimer::singleShot(0, &box, [&box] {
        QTest::mouseClick(&box, Qt::LeftButton, {}, box.CaptionButtonRect(CaptionButton::Close).center());
    });
    EXPECT_EQ(box.RunModal(), 8);
}

TEST(ShowPrompt, RecorderSeesEveryPromptAndAnswersInTurn)
{
    // The constructor's 1 answers prompts with nothing queued: the first prompt takes the queued
    // 7, the second gets 1.
    CPromptRecorder recorder(1);
    recorder.QueueAnswer(7);
    EXPECT_EQ(ShowPrompt(nullptr, "删除?", "提示", 4), 7);
    // Without caption and type, ShowPrompt records the caption "提示" and type 64.
    EXPECT_EQ(ShowPrompt(nullptr, "完成"), 1);
    ASSERT_EQ(recorder.Prompts().size(), 2);
    EXPECT_EQ(recorder.Prompts()[0].text, "删除?");
    EXPECT_EQ(recorder.Prompts()[0].type, 4u);
    EXPECT_EQ(recorder.Prompts()[1].caption, "提示");
    EXPECT_EQ(recorder.Prompts()[1].type, 64u);
}
