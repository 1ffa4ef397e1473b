#pragma once
// The ribbon's colours, made from a look's colours: the tab row and the
// panel captions in the look's band colours, the panels a light tint of it,
// so the elements' dark text reads in every look. Any thread.

#include "VisualStyle.h"

#include <QColor>

struct RibbonColours
{
    QColor tabRow;
    QColor tabText;
    QColor activeTabText;  // on the active tab, as light as the panels
    QColor panelTop;       // panels shade from top to bottom
    QColor panelBottom;
    QColor titleBand;      // a panel's caption strip
    QColor titleText;
    QColor separator;
    QColor text;
    QColor glyph;          // the "?", "-" and "+" on their light rings
    QColor disabledText;
    QColor hotFace;        // an element under the mouse
    QColor pressedFace;
    QColor checkedFace;
    QColor faceBorder;
    QColor applicationButton;
    QColor applicationText;
};

RibbonColours RibbonColoursFor(const VisualStyle::LookColours& look);
// a over b, percent of a.
QColor MixedColour(const QColor& a, const QColor& b, int percentOfA);
