// The skinned dialog driven by real events: band and frame, caption buttons,
// dragging, children below the band, look changes and the blink flag.

#include "CBaseDialog.h"
#include "CColorButton.h"
#include "LookFixture.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A dialog as the coming dialogs are built: a layout, a label and two
// skinned buttons.
class SampleDialog : public CBaseDialog
{
public:
    // Each dialog is built with no parent and with the style the test passes, which defaults to
    // WindowStyle::Dialog, so the dialog is its own top-level window.
    explicit SampleDialog(quint32 style = WindowStyle::Dialog) : CBaseDialog(nullptr, style)
    {
        setWindowTitle(QStringLiteral("任务信息"));
        auto* layout = new QVBoxLayout(this);
        label = new QLabel(QStringLiteral("当前任务"), this);
        layout->addWidget(label);
        ok = new QPushButton(QStringLiteral("确定"), this);
        cancel = new QPushButton(QStringLiteral("取消"), this);
        layout->addWidget(ok);
        layout->addWidget(cancel);
        // Skinning order matters: SkinsEachButtonOnceAndIgnoresNull expects ok at index 0 of
        // SkinnedButtons() and two entries in all.
        SkinButton(ok);
        SkinButton(cancel);
        // At 400 by 200, BandPoint (250, 14) lies in the band, clear of the buttons packed at the
        // right, and (250, 120) in the dragging test lies below it.
        resize(400, 200);
    }
    QLabel* label = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};

// Grabs and pixel reads need a painted window, so this waits for exposure. ASSERT_TRUE inside a
// void helper only returns from the helper, and the calling test carries on after a failure.
void showAndWait(QWidget& widget)
{
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
}

// A point of the band clear of the title and the buttons.
constexpr QPoint BandPoint(250, 14);

} // namespace

using BaseDialog = LookFixture;

// The expected colours are Blue's, so the test relies on Blue being the look in force when it
// starts.
TEST_F(BaseDialog, IsFramelessAndDrawsItsBandAndFrameInTheLooksColours)
{
    SampleDialog dialog;
    showAndWait(dialog);
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
    const QImage picture = dialog.grab().toImage();
    const VisualStyle::LookColours colours = VisualStyle::ColoursFor(VisualStyle::Blue);
    EXPECT_EQ(picture.pixelColor(BandPoint), colours.caption);
    // Columns 0 and 1 carry the frame pen and column 2 the background, so at y 100, below the
    // band, the frame is two pixels wide.
    EXPECT_EQ(picture.pixelColor(0, 100), colours.framePen);
    EXPECT_EQ(picture.pixelColor(1, 100), colours.framePen);
    EXPECT_EQ(picture.pixelColor(2, 100), colours.background);
    // Laid-out children start at or below CaptionHeight, so the band is kept free of them.
    EXPECT_GE(dialog.label->y(), CaptionHeight) << "children sit below the band";
}

TEST_F(BaseDialog, DrawsAnIconOnlyWhenTheDialogHasItsOwn)
{
    const auto solid = [](Qt::GlobalColor colour) {
        QPixmap pixmap(32, 32);
        pixmap.fill(colour);
        return QIcon(pixmap);
    };
    // A green application icon would appear under inIcon if the dialog fell back to it, so green
    // there means the fallback happened.
    QApplication::setWindowIcon(solid(Qt::green));
    SampleDialog dialog;
    dialog.setWindowTitle(QString());   // no glyph where the icon would be
    showAndWait(dialog);
    const QPoint inIcon(4 + 8, 4 + 8);
    EXPECT_EQ(pixelOf(dialog, inIcon), dialog.Colours().caption) << "the application's icon is not the dialog's";
    dialog.setWindowIcon(solid(Qt::red));
    EXPECT_EQ(pixelOf(dialog, inIcon), QColor(Qt::red));
    // The application icon is global, and clearing it keeps later tests from seeing green.
    QApplication::setWindowIcon(QIcon());
}

// Width 400 is not passed in by hand; the dialog derives the button rectangles from its own width
// and frame.
TEST_F(BaseDialog, WithoutMaximiseBoxShowsMinimiseAndClosePackedRight)
{
    SampleDialog dialog(WindowStyle::Dialog | WindowStyle::MinimizeBox);
    showAndWait(dialog);
    EXPECT_TRUE(dialog.IsCaptionButtonActive(CaptionButton::Minimise));
    EXPECT_FALSE(dialog.IsCaptionButtonActive(CaptionButton::Maximise));
    EXPECT_TRUE(dialog.IsCaptionButtonActive(CaptionButton::Close));
    const QRect close = dialog.CaptionButtonRect(CaptionButton::Close);
    const QRect minimise = dialog.CaptionButtonRect(CaptionButton::Minimise);
    EXPECT_EQ(close.right(), dialog.width() - 1 - VisualStyle::FrameWidth) << "against the frame, not under it";
    EXPECT_EQ(minimise.right(), close.left() - CaptionButtonGap - 1);
    QTest::mouseMove(&dialog, close.center());
    // The same yellow appears as the pressed colour in CaptionButtonsHoverPressAndAct.
    EXPECT_EQ(pixelOf(dialog, QPoint(close.right(), close.center().y())), QColor(244, 201, 14))
        << "the hover outline shows whole";

    dialog.resize(500, 200);
    // Since column 420 gives width - 1 - FrameWidth, 500 - 1 - 2 = 497 matches the two-pixel frame
    // that the pixel test sees.
    EXPECT_EQ(dialog.CaptionButtonRect(CaptionButton::Close).right(), 497) << "laid out again on resize";
}

// The blue dialog is built before the look changes, so its last check shows that a dialog already
// open takes the new pictures too.
TEST_F(BaseDialog, BlackLookShowsInvertedPictures)
{
    SampleDialog blue;
    const QImage normal = blue.CaptionButtonPicture(CaptionButton::Close);
    CLookManager::Instance().ApplyLook(VisualStyle::Black);
    SampleDialog black;
    const QImage inverted = black.CaptionButtonPicture(CaptionButton::Close);
    ASSERT_FALSE(normal.isNull());
    EXPECT_EQ(inverted, InvertedColours(normal));
    EXPECT_EQ(blue.CaptionButtonPicture(CaptionButton::Close), inverted) << "an open dialog follows the look";
}

// Applying Aqua while the dialog is shown must repaint the band and the skinned ok button, whose
// face is sampled at (2, 2), and must update Colours().
TEST_F(BaseDialog, LookChangeRecoloursAnOpenDialogAndItsButtons)
{
    SampleDialog dialog;
    showAndWait(dialog);
    CLookManager::Instance().ApplyLook(VisualStyle::Aqua);
    const VisualStyle::LookColours aqua = VisualStyle::ColoursFor(VisualStyle::Aqua);
    EXPECT_EQ(pixelOf(dialog, BandPoint), aqua.caption);
    EXPECT_EQ(pixelOf(*dialog.ok, QPoint(2, 2)), aqua.buttonFace);
    EXPECT_EQ(dialog.Colours().captionText, aqua.captionText);
}

// The flag starts true. Each ToggleBlink flips it and switches the band between lightCaption and
// caption, so two toggles bring back the starting colour.
TEST_F(BaseDialog, BlinkAlternatesTheBandWithTheLightCaption)
{
    SampleDialog dialog;
    showAndWait(dialog);
    EXPECT_TRUE(dialog.BlinkFlag());
    dialog.ToggleBlink();
    EXPECT_FALSE(dialog.BlinkFlag());
    EXPECT_EQ(pixelOf(dialog, BandPoint), dialog.Colours().lightCaption);
    dialog.ToggleBlink();
    EXPECT_EQ(pixelOf(dialog, BandPoint), dialog.Colours().caption);
}

// The release is at BandPoint because the window followed the cursor by (40, 30), so the cursor is
// back at the same local point. Below the band the window stays put, so the release is at the
// moved point.
TEST_F(BaseDialog, DraggingTheBandMovesTheWindowDraggingBelowDoesNot)
{
    SampleDialog dialog;
    showAndWait(dialog);
    dialog.move(100, 100);
    const QPoint start = dialog.pos();
    QTest::mousePress(&dialog, Qt::LeftButton, {}, BandPoint);
    QTest::mouseMove(&dialog, BandPoint + QPoint(40, 30));
    QTest::mouseRelease(&dialog, Qt::LeftButton, {}, BandPoint);
    EXPECT_EQ(dialog.pos(), start + QPoint(40, 30));

    const QPoint below(250, 120);
    const QPoint before = dialog.pos();
    QTest::mousePress(&dialog, Qt::LeftButton, {}, below);
    QTest::mouseMove(&dialog, below + QPoint(40, 30));
    QTest::mouseRelease(&dialog, Qt::LeftButton, {}, below + QPoint(40, 30));
    EXPECT_EQ(dialog.pos(), before);
}

// Hover paints the button's inner corner (1, 1) white and press paints it yellow. Leaving the
// button returns it to Normal. Releasing on it maximises the dialog and swaps the picture for
// restore.png.
TEST_F(BaseDialog, CaptionButtonsHoverPressAndAct)
{
    SampleDialog dialog(WindowStyle::Dialog | WindowStyle::MaximizeBox);
    showAndWait(dialog);
    const QPoint maximise = dialog.CaptionButtonRect(CaptionButton::Maximise).center();
    QTest::mouseMove(&dialog, maximise);
    EXPECT_EQ(dialog.CaptionButtonStateOf(CaptionButton::Maximise), CaptionButtonState::Hover);
    EXPECT_EQ(pixelOf(dialog, dialog.CaptionButtonRect(CaptionButton::Maximise).topLeft() + QPoint(1, 1)),
              QColor(Qt::white));
    QTest::mouseMove(&dialog, BandPoint);
    EXPECT_EQ(dialog.CaptionButtonStateOf(CaptionButton::Maximise), CaptionButtonState::Normal);

    QTest::mousePress(&dialog, Qt::LeftButton, {}, maximise);
    EXPECT_EQ(dialog.CaptionButtonStateOf(CaptionButton::Maximise), CaptionButtonState::Pressed);
    EXPECT_EQ(pixelOf(dialog, dialog.CaptionButtonRect(CaptionButton::Maximise).topLeft() + QPoint(1, 1)),
              QColor(244, 201, 14));
    QTest::mouseRelease(&dialog, Qt::LeftButton, {}, maximise);
    EXPECT_TRUE(dialog.isMaximized());
    EXPECT_EQ(dialog.CaptionButtonPicture(CaptionButton::Maximise), LoadCaptionPicture("restore.png", VisualStyle::Blue));

    // The rectangle is read again because maximising changed the width and so the button
    // positions.
    const QPoint restore = dialog.CaptionButtonRect(CaptionButton::Maximise).center();
    QTest::mouseClick(&dialog, Qt::LeftButton, {}, restore);
    EXPECT_FALSE(dialog.isMaximized());
    QTest::mouseDClick(&dialog, Qt::LeftButton, {}, BandPoint);
    EXPECT_TRUE(dialog.isMaximized()) << "a double click on the band maximises";
    QTest::mouseDClick(&dialog, Qt::LeftButton, {}, BandPoint);
    EXPECT_FALSE(dialog.isMaximized());

    // Pressing a button and releasing elsewhere does nothing.
    const QPoint close = dialog.CaptionButtonRect(CaptionButton::Close).center();
    QTest::mousePress(&dialog, Qt::LeftButton, {}, close);
    QTest::mouseRelease(&dialog, Qt::LeftButton, {}, BandPoint);
    EXPECT_TRUE(dialog.isVisible());

    QTest::mouseClick(&dialog, Qt::LeftButton, {}, close);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

// A child moved by hand to (10, 10) is shifted down by CaptionHeight when the dialog is first
// shown, and the dialog grows by the same amount. Hiding and showing again must not shift it a
// second time.
TEST_F(BaseDialog, ChildrenPlacedByHandMoveBelowTheBand)
{
    CBaseDialog dialog;
    auto* label = new QLabel(QStringLiteral("起始里程:"), &dialog);
    label->move(10, 10);
    dialog.resize(300, 100);
    showAndWait(dialog);
    EXPECT_EQ(label->pos(), QPoint(10, 10 + CaptionHeight));
    EXPECT_EQ(dialog.height(), 100 + CaptionHeight);
    dialog.hide();
    showAndWait(dialog);
    EXPECT_EQ(label->pos(), QPoint(10, 10 + CaptionHeight)) << "only once";

    CBaseDialog fixed;
    fixed.setFixedSize(300, 100);
    showAndWait(fixed);
    EXPECT_EQ(fixed.height(), 100 + CaptionHeight) << "a dialog of fixed size grows too";
}

// With WindowStyle::Child there is no band. The point (100, 10), which falls in the band of a
// captioned dialog, hits the client area, and the top margin is zero.
TEST_F(BaseDialog, AChildDialogIsAWidgetOfItsParentWithoutABand)
{
    QWidget pane;
    CBaseDialog tab(&pane, WindowStyle::Child);
    EXPECT_FALSE(tab.isWindow());
    EXPECT_FALSE(tab.HasCaption());
    EXPECT_EQ(tab.contentsMargins().top(), 0);
    EXPECT_EQ(tab.HitTest(QPoint(100, 10)).area, CaptionHit::Area::Client);
}

// The constructor already skinned ok and cancel. Skinning ok again and passing null must leave the
// list at two.
TEST_F(BaseDialog, SkinsEachButtonOnceAndIgnoresNull)
{
    SampleDialog dialog;
    dialog.SkinButton(dialog.ok);
    dialog.SkinButton(nullptr);
    ASSERT_EQ(dialog.SkinnedButtons().size(), 2);
    EXPECT_EQ(dialog.SkinnedButtons()[0]->Button(), dialog.ok);
}
