#pragma once
// The five looks of the program (style command ids 215 to 219) as one table:
// the skin's colours and the Qt palette and style sheet built from them. The
// dialogs, buttons and, later, the ribbon, the task pane and the tool windows
// take their colours from here. Plain functions; any thread.

#include <QColor>
#include <QPalette>
#include <QString>

namespace VisualStyle {

constexpr int Blue = 215;
constexpr int Black = 216;
constexpr int Silver = 217;
constexpr int Aqua = 218;
constexpr int Classic = 219;
constexpr int Default = Blue;

struct LookColours
{
    QColor caption;           // caption band
    QColor captionText;
    QColor buttonFace;
    QColor buttonFaceHot;     // hover and pressed
    QColor buttonText;
    QColor highlight;         // selections in lists and grids
    QColor lightCaption;      // the band while the blink flag is clear
    QColor framePen;          // 2 pixels around a dialog
    QColor background;        // dialog background
    QColor disabledFace;
    QColor disabledText;
    QColor buttonBorder;      // 1 pixel around a skinned button
};

constexpr int FrameWidth = 2;

// Any id that is not one of the first four gets the classic colours.
LookColours ColoursFor(int look);
bool IsKnownLook(int look);
// Each channel of c plus 30, held at 255.
QColor Lightened(const QColor& c);

QPalette PaletteFor(int look);
QString StyleSheetFor(int look);

} // namespace VisualStyle
