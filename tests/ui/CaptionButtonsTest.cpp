// Caption buttons: which are shown, where they go, what a point hits, and
// their pictures in the black look.

#include "CaptionButtons.h"
#include "LookFixture.h"

namespace {
// All three pictures share one 26 by 20 size, so positions depend only on which buttons the style
// allows.
constexpr QSize Picture(26, 20);
const std::array<QSize, CaptionButtonCount> Pictures = {Picture, Picture, Picture};

// The array order Minimise, Maximise, Close matches the order of the rectangles that
// LayoutCaptionButtons returns.
std::array<bool, CaptionButtonCount> allowedBy(quint32 style)
{
    return {CaptionButtonAllowed(CaptionButton::Minimise, style), CaptionButtonAllowed(CaptionButton::Maximise, style),
            CaptionButtonAllowed(CaptionButton::Close, style)};
}
} // namespace

// The cases tie Close to SysMenu, Minimise to MinimizeBox and Maximise to MaximizeBox. Absent
// buttons leave no hole, so without SysMenu the maximise button takes the slot at 374. Example:
// 400 - 26 = 374 for close, 374 - 3 - 26 = 345 for the next, and 345 - 3 - 26 = 316.
TEST(CaptionButtons, PackedAgainstTheRightEdgeAsTheStyleAllows)
{
    using namespace WindowStyle;
    // A null rectangle marks a button that is not shown.
    const QRect none;
    struct Case
    {
        quint32 style;
        QRect minimise, maximise, close;
    };
    // Width 400: close at 374..399, then 3 pixels, then the next; top (28 - 20) / 2.
    const Case cases[] = {
        {SysMenu | MinimizeBox | MaximizeBox, QRect(316, 4, 26, 20), QRect(345, 4, 26, 20), QRect(374, 4, 26, 20)},
        {SysMenu | MinimizeBox, QRect(345, 4, 26, 20), none, QRect(374, 4, 26, 20)},
        {SysMenu, none, none, QRect(374, 4, 26, 20)},
        {MinimizeBox | MaximizeBox, QRect(345, 4, 26, 20), QRect(374, 4, 26, 20), none},
        {0, none, none, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        const auto rects = LayoutCaptionButtons(400, allowedBy(c.style), Pictures);
        EXPECT_EQ(rects[0], c.minimise);
        EXPECT_EQ(rects[1], c.maximise);
        EXPECT_EQ(rects[2], c.close);
    }
}

// The rectangles are Minimise at 345..370 and Close at 374..399. Rows 0..27 are band and row 28 is
// client. With hasCaption false, even a band row is client.
TEST(CaptionButtons, HitTestingFindsButtonsThenTheBand)
{
    const auto rects = LayoutCaptionButtons(400, allowedBy(WindowStyle::SysMenu | WindowStyle::MinimizeBox), Pictures);
    using Area = CaptionHit::Area;
    struct Case
    {
        QPoint point;
        bool hasCaption;
        Area area;
        CaptionButton button;
    };
    const Case cases[] = {
        {{380, 10}, true, Area::Button, CaptionButton::Close},
        {{350, 10}, true, Area::Button, CaptionButton::Minimise},
        {{343, 10}, true, Area::Caption, CaptionButton::Close},   // in the gap
        {{320, 10}, true, Area::Caption, CaptionButton::Close},   // where maximise would be
        {{100, 27}, true, Area::Caption, CaptionButton::Close},
        {{100, 28}, true, Area::Client, CaptionButton::Close},
        {{100, 10}, false, Area::Client, CaptionButton::Close},
    };
    for (const Case& c : cases) {
        // The trace packs the point as x * 1000 + y, so (380, 10) prints as 380010.
        SCOPED_TRACE(c.point.x() * 1000 + c.point.y());
        const CaptionHit hit = HitTestCaption(c.point, c.hasCaption, rects);
        EXPECT_EQ(hit.area, c.area);
        // The button field only means something for a button hit, so it is checked only then.
        if (c.area == Area::Button)
            EXPECT_EQ(hit.button, c.button);
    }
}

// The black look keeps each pixel's alpha and inverts the colour channels of fully opaque pixels.
// Pixels that are partly transparent are only checked for alpha.
TEST_F(LookFixture, CaptionPicturesAreInvertedInTheBlackLookOnly)
{
    for (const CaptionButton button : {CaptionButton::Minimise, CaptionButton::Maximise, CaptionButton::Close}) {
        const QString name = CaptionPictureName(button);
        SCOPED_TRACE(name.toStdString());
        const QImage normal = LoadCaptionPicture(name, VisualStyle::Blue);
        const QImage inverted = LoadCaptionPicture(name, VisualStyle::Black);
        ASSERT_FALSE(normal.isNull());
        ASSERT_EQ(normal.size(), inverted.size());
        int opaque = 0;
        for (int y = 0; y < normal.height(); ++y) {
            for (int x = 0; x < normal.width(); ++x) {
                const QColor a = normal.pixelColor(x, y);
                const QColor b = inverted.pixelColor(x, y);
                ASSERT_EQ(b.alpha(), a.alpha());
                if (a.alpha() == 255) {
                    ++opaque;
                    ASSERT_EQ(b.red(), 255 - a.red());
                    ASSERT_EQ(b.green(), 255 - a.green());
                    ASSERT_EQ(b.blue(), 255 - a.blue());
                }
            }
        }
        // Without at least one opaque pixel the inversion checks above would pass without
        // comparing anything.
        EXPECT_GT(opaque, 0) << "the glyph has solid pixels";
    }
    // A picture that cannot be loaded stays null in the black look rather than being inverted.
    EXPECT_TRUE(LoadCaptionPicture("missing.png", VisualStyle::Black).isNull());
}
