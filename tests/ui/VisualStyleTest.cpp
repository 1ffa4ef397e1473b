// The five looks as one table, and a look change reaching the application.

#include "CLookManager.h"
#include "ColorRef.h"
#include "LookFixture.h"
#include "VisualStyle.h"

#include <QApplication>
#include <QSignalSpy>

using namespace VisualStyle;

// Each row lists the six colours that differ between looks, as ColorRef values; the loop also
// checks the colours every look shares: the frame pen equals the caption colour, and the
// background, disabled text and button border are fixed. Both palette colours must match the
// look's table.
TEST(VisualStyle, EveryLookHasTheDesignedColours)
{
    struct Case
    {
        int look;
        quint32 caption, captionText, face, faceHot, buttonText, lightCaption;
    };
    // The last row's id is outside the five looks and expects the same colours as 219, so any
    // unknown id falls back to that look.
    const Case cases[] = {
        {215, 0xE9CFB8, 0x934A15, 0xF1D8C1, 0xFFEDD6, 0xAA6A3E, 0xFFEDD6},
        {216, 0x535353, 0xFFFFFF, 0x858584, 0xABABA9, 0xFFFFFF, 0x717171},
        {217, 0xCAC1BA, 0x464646, 0xD6CCC8, 0xE3DAD5, 0x595453, 0xE8DFD8},
        {218, 0xD3BDB5, 0xB14A15, 0xBCA59B, 0xC89F89, 0xFFFFFF, 0xF1DBD3},
        {219, 0x99715B, 0xFFFFFF, 0xF5E9DF, 0xFBF5EB, 0x000000, 0xB78F79},
        {205, 0x99715B, 0xFFFFFF, 0xF5E9DF, 0xFBF5EB, 0x000000, 0xB78F79},   // any other id
    };
    for (const Case& c : cases) {
        // Tags every failure with the row's look id.
        SCOPED_TRACE(c.look);
        const LookColours colours = ColoursFor(c.look);
        EXPECT_EQ(QColorToColorRef(colours.caption), c.caption);
        EXPECT_EQ(QColorToColorRef(colours.captionText), c.captionText);
        EXPECT_EQ(QColorToColorRef(colours.buttonFace), c.face);
        EXPECT_EQ(QColorToColorRef(colours.buttonFaceHot), c.faceHot);
        EXPECT_EQ(QColorToColorRef(colours.buttonText), c.buttonText);
        EXPECT_EQ(QColorToColorRef(colours.lightCaption), c.lightCaption);
        EXPECT_EQ(QColorToColorRef(colours.framePen), c.caption);
        EXPECT_EQ(QColorToColorRef(colours.background), 0xF0F0F0u);
        EXPECT_EQ(QColorToColorRef(colours.disabledText), 0x7F7F7Fu);
        EXPECT_EQ(QColorToColorRef(colours.buttonBorder), 0xACACACu);
        EXPECT_EQ(PaletteFor(c.look).color(QPalette::Button), colours.buttonFace);
        EXPECT_EQ(PaletteFor(c.look).color(QPalette::Window), colours.background);
    }
}

// A ColorRef holds red in its low byte and blue in its high byte. For example, 0x563412 unpacks to
// red 0x12, green 0x34 and blue 0x56.
TEST(WindowsRgb, RedIsTheLowByte)
{
    EXPECT_EQ(ColorRefToQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(ColorRefToQColor(0xFF0000), QColor(0, 0, 255));
    EXPECT_EQ(QColorToColorRef(QColor(0x12, 0x34, 0x56)), 0x563412u);
}

TEST_F(LookFixture, ApplyingALookSetsPaletteAndStyleSheetAndTellsTheWindows)
{
    // The spy must exist before ApplyLook so it records the single emission. Asserting the size
    // first stops the test before it indexes an empty list.
    QSignalSpy changed(&CLookManager::Instance(), &CLookManager::LookChanged);
    CLookManager::Instance().ApplyLook(Black);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toInt(), Black);
    EXPECT_EQ(CLookManager::Instance().CurrentLook(), Black);
    EXPECT_EQ(QApplication::palette().color(QPalette::Button), ColoursFor(Black).buttonFace);
    EXPECT_EQ(qApp->styleSheet(), StyleSheetFor(Black));
}
