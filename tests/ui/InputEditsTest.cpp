// The number edit, the one-character edit and the kilometre + metre input,
// typed into with real key events.

#include "CKmMetreEdit.h"
#include "CNumberEdit.h"
#include "COneCharEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

// A fresh edit per case applies the rules from an empty text; the cases show that "-" and "+" are
// kept wherever they are typed.
TEST(NumberEdit, TypingKeepsOnlyWhatTheRulesAllow)
{
    struct Case
    {
        const char* typed;
        const char* expected;
    };
    const Case cases[] = {
        {"12.3456", "12.345"},      // the fourth decimal is refused
        {".5", "5"},                // a leading point is refused
        {"1.2.3", "1.23"},          // a second point is refused
        {"1a2b-+", "12-+"},         // letters are ignored
        {"1234567890", "123456789"},   // at most nine characters
        {"-0.25", "-0.25"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CNumberEdit edit;
        QTest::keyClicks(&edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.expected));
    }
}

// With the cursor at 1, between "1" and ".", a backspace would leave ".", which starts with a
// point and is refused.
TEST(NumberEdit, BackspaceWorksUnlessItLeavesALeadingPoint)
{
    CNumberEdit edit;
    QTest::keyClicks(&edit, "1.5");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "1.");
    edit.setCursorPosition(1);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "1.") << "\".\" alone would start with a point";
}

// Typing "." over the selected "12" would give "..5"; the refused key puts back both the text and
// the selection.
TEST(NumberEdit, ARefusedKeyRestoresTextAndSelection)
{
    CNumberEdit edit;
    QTest::keyClicks(&edit, "12.5");
    edit.setSelection(0, 2);
    QTest::keyClick(&edit, '.');
    EXPECT_EQ(edit.text(), "12.5");
    EXPECT_EQ(edit.selectedText(), "12");
}

// setText is not checked against the typing rules. Shift+Home from position 6 selects "0.1234".
// Typing "2" replaces it to give "25", "." then gives "2.5", and "5" gives "2.55".
TEST(NumberEdit, CursorKeysMoveInATextSetByTheProgram)
{
    CNumberEdit edit;
    edit.setText("0.12345");   // an option written with more decimals than may be typed
    edit.setCursorPosition(7);
    QTest::keyClick(&edit, Qt::Key_Left);
    EXPECT_EQ(edit.cursorPosition(), 6);
    QTest::keyClick(&edit, Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(edit.selectedText(), "0.1234");
    QTest::keyClicks(&edit, "2.5");
    EXPECT_EQ(edit.text(), "2.55");
}

// Clipboard text is checked as a whole: "abc" is refused and "7" stays, while "3.25" pasted over
// the whole selection is accepted.
TEST(NumberEdit, PastedTextObeysTheSameRule)
{
    CNumberEdit edit;
    QTest::keyClicks(&edit, "7");
    QApplication::clipboard()->setText("abc");
    edit.paste();
    EXPECT_EQ(edit.text(), "7");
    edit.selectAll();
    QApplication::clipboard()->setText("3.25");
    edit.paste();
    EXPECT_EQ(edit.text(), "3.25");
}

// Each accepted key replaces the whole content, and letters turn upper case. Backspace is ignored,
// so the one character is never removed, and a two-character paste is refused.
TEST(OneCharEdit, ADigitOrLetterReplacesTheContentOtherKeysAreIgnored)
{
    COneCharEdit edit;
    QTest::keyClicks(&edit, "a");
    EXPECT_EQ(edit.text(), "A");
    QTest::keyClicks(&edit, "7");
    EXPECT_EQ(edit.text(), "7");
    QTest::keyClicks(&edit, "-+. ");
    EXPECT_EQ(edit.text(), "7");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), "7");
    QTest::keyClicks(&edit, "z");
    EXPECT_EQ(edit.text(), "Z");
    QApplication::clipboard()->setText("AB");
    edit.selectAll();
    edit.paste();
    EXPECT_EQ(edit.text(), "Z");
}

// SetPosition clamps the kilometre to no less than 0 and the metre to no more than 999, so (-3,
// 1200) becomes (0, 999). PositionInMetres is 12 * 1000 + 345 = 12345.
TEST(KmMetreEdit, HoldsMetresWithinAKilometre)
{
    CKmMetreEdit edit;
    QSignalSpy changed(&edit, &CKmMetreEdit::PositionChanged);
    edit.SetPosition(12, 345);
    EXPECT_EQ(edit.Kilometre(), 12);
    EXPECT_EQ(edit.Metre(), 345);
    EXPECT_EQ(edit.PositionInMetres(), 12345);
    EXPECT_EQ(changed.size(), 1);

    edit.SetPosition(-3, 1200);
    EXPECT_EQ(edit.Kilometre(), 0);
    EXPECT_EQ(edit.Metre(), 999);

    edit.MetreBox()->selectAll();
    QTest::keyClicks(edit.MetreBox(), "5000");
    EXPECT_LE(edit.Metre(), 999) << "typing cannot go beyond 999 metres";
    edit.KilometreBox()->selectAll();
    QTest::keyClicks(edit.KilometreBox(), "7");
    EXPECT_EQ(edit.Kilometre(), 7);
    // The latest signal's first argument is the kilometre just typed.
    EXPECT_EQ(changed.last()[0].toInt(), 7);
}
