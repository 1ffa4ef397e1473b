/*
 * Derives the ribbon's colour set from a look's colours, mostly by blending the caption colour
 * toward white with MixedColour, a per-channel integer weighted average.
 */
#include "RibbonColours.h"

QColor MixedColour(const QColor& a, const QColor& b, int percentOfA)
{
    // Integer division truncates: percentOfA 18, mixing channel 233 with 255, gives (233*18 +
    // 255*82)/100 = 25104/100 = 251. Alpha is not mixed, and the result is opaque.
    const auto mix = [percentOfA](int x, int y) { return (x * percentOfA + y * (100 - percentOfA)) / 100; };
    return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

RibbonColours RibbonColoursFor(const VisualStyle::LookColours& look)
{
    const QColor white(Qt::white);
    RibbonColours colours;
    colours.tabRow = look.caption;
    colours.tabText = look.captionText;
    colours.activeTabText = look.highlight;
    // A lower percent keeps less caption colour, so panelTop at 18 is lighter than panelBottom at
    // 42, and the title band at 80 is the darkest of the three.
    colours.panelTop = MixedColour(look.caption, white, 18);
    colours.panelBottom = MixedColour(look.caption, white, 42);
    colours.titleBand = MixedColour(look.caption, white, 80);
    colours.titleText = look.captionText;
    colours.separator = look.caption.darker(125);
    colours.text = QColor(0x1E, 0x1E, 0x1E);
    colours.glyph = look.highlight;
    colours.disabledText = look.disabledText;
    colours.hotFace = look.buttonFaceHot;
    colours.pressedFace = look.buttonFace.darker(112);
    colours.checkedFace = look.buttonFace;
    colours.faceBorder = look.caption.darker(140);
    colours.applicationButton = look.highlight;
    colours.applicationText = Qt::white;
    return colours;
}
