// The skinned push button: its four states through real mouse events and
// the face it paints in each.

#include "CColorButton.h"
#include "LookFixture.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using ColorButton = LookFixture;

// The button sits at (50, 30) with size 80 by 26, so the window point (90, 43) is its centre and
// matches the button-local point (40, 13) used for press and release; face() reads (2, 2), just
// inside the border sampled at (0, 0).
TEST_F(ColorButton, FollowsTheMouseAndPaintsEachStatesFace)
{
    QWidget window;
    window.resize(200, 100);
    auto* button = new QPushButton(QStringLiteral("确定"), &window);
    button->setGeometry(50, 30, 80, 26);
    auto* skin = new CColorButton(button);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicked(button, &QPushButton::clicked);
    const VisualStyle::LookColours colours = VisualStyle::ColoursFor(VisualStyle::Blue);
    const auto face = [&] { return pixelOf(*button, QPoint(2, 2)); };

    EXPECT_EQ(skin->PaintedState(), CColorButton::State::Normal);
    EXPECT_EQ(face(), colours.buttonFace);
    EXPECT_EQ(pixelOf(*button, QPoint(0, 0)), colours.buttonBorder);

    QTest::mouseMove(&window, QPoint(90, 43));
    EXPECT_EQ(skin->PaintedState(), CColorButton::State::Hover);
    EXPECT_EQ(face(), colours.buttonFaceHot);

    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(40, 13));
    EXPECT_EQ(skin->PaintedState(), CColorButton::State::Pressed);
    // While pressed, the face is expected in the same hot colour as hover, so only PaintedState
    // tells the two apart.
    EXPECT_EQ(face(), colours.buttonFaceHot);
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(40, 13));
    EXPECT_EQ(skin->PaintedState(), CColorButton::State::Hover);
    EXPECT_EQ(clicked.size(), 1) << "the button keeps its signals";

    // Window point (10, 10) lies outside the button's rectangle, so this move counts as leaving
    // it.
    QTest::mouseMove(&window, QPoint(10, 10));
    EXPECT_EQ(skin->PaintedState(), CColorButton::State::Normal);

    button->setEnabled(false);
    EXPECT_EQ(skin->PaintedState(), CColorButton::State::Disabled);
    EXPECT_EQ(face(), colours.disabledFace);
    EXPECT_EQ(skin->TextColour(), colours.disabledText);
}

// No window is shown here, yet grab() still renders the button; the fixture's teardown returns the
// process to the blue look after this switch to silver.
TEST_F(ColorButton, TakesTheNewLooksColours)
{
    QPushButton button(QStringLiteral("导出"));
    button.resize(80, 26);
    CColorButton skin(&button);
    CLookManager::Instance().ApplyLook(VisualStyle::Silver);
    EXPECT_EQ(skin.FaceColour(), VisualStyle::ColoursFor(VisualStyle::Silver).buttonFace);
    EXPECT_EQ(pixelOf(button, QPoint(2, 2)), VisualStyle::ColoursFor(VisualStyle::Silver).buttonFace);
}
