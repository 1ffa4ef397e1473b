/*
 * Holds one row of base colours per look and builds everything else from the chosen row.
 * ColoursFor converts the row and adds fixed greys. PaletteFor and StyleSheetFor each call
 * ColoursFor and turn the result into a Qt palette or a header and tooltip style sheet. Lightened
 * and tint derive the lighter shades. Nothing is cached: each call rebuilds from the table.
 */
#include "VisualStyle.h"

#include "ColorRef.h"

#include <algorithm>

namespace VisualStyle {

namespace {

struct LookRow
{
    int look;
    // The field order must match the initialisers in Rows; ColoursFor converts each field with
    // ColorRefToQColor.
    quint32 caption, captionText, buttonFace, buttonFaceHot, buttonText, highlight;
};

// Windows RGB values, as the options store colours.
constexpr LookRow Rows[] = {
    {Blue, 0xE9CFB8, 0x934A15, 0xF1D8C1, 0xFFEDD6, 0xAA6A3E, 0x934A15},
    {Black, 0x535353, 0xFFFFFF, 0x858584, 0xABABA9, 0xFFFFFF, 0x535353},
    {Silver, 0xCAC1BA, 0x464646, 0xD6CCC8, 0xE3DAD5, 0x595453, 0x7A6E68},
    {Aqua, 0xD3BDB5, 0xB14A15, 0xBCA59B, 0xC89F89, 0xFFFFFF, 0xB14A15},
    {Classic, 0x99715B, 0xFFFFFF, 0xF5E9DF, 0xFBF5EB, 0x000000, 0x99715B},
};

const LookRow& rowFor(int look)
{
    const auto found = std::find_if(std::begin(Rows), std::end(Rows), [look](const LookRow& r) { return r.look == look; });
    // An unknown id falls back to the table's last row, so the classic fallback holds only while
    // Classic stays last in Rows.
    return found != std::end(Rows) ? *found : Rows[std::size(Rows) - 1];
}

// HexRgb gives "#rrggbb" without alpha, the form the style sheet below is written in.
QString css(const QColor& c) { return c.name(QColor::HexRgb); }

// A faint tint of c over white, for alternate rows that any text reads on.
QColor tint(const QColor& c)
{
    constexpr int Percent = 15;
    // Keeps 15 percent of each channel's distance below white. Channel 0 becomes 255 - 255*15/100
    // = 217, and channel 233 becomes 255 - 22*15/100 = 252.
    const auto mix = [](int channel) { return 255 - (255 - channel) * Percent / 100; };
    return QColor(mix(c.red()), mix(c.green()), mix(c.blue()));
}

} // namespace

bool IsKnownLook(int look)
{
    // Searches the same table as rowFor, so a row added to Rows is known and gets its own colours
    // with no other change.
    return std::any_of(std::begin(Rows), std::end(Rows), [look](const LookRow& r) { return r.look == look; });
}

QColor Lightened(const QColor& c)
{
    return QColor(std::min(c.red() + 30, 255), std::min(c.green() + 30, 255), std::min(c.blue() + 30, 255));
}

LookColours ColoursFor(int look)
{
    const LookRow& row = rowFor(look);
    LookColours colours;
    colours.caption = ColorRefToQColor(row.caption);
    colours.captionText = ColorRefToQColor(row.captionText);
    colours.buttonFace = ColorRefToQColor(row.buttonFace);
    colours.buttonFaceHot = ColorRefToQColor(row.buttonFaceHot);
    colours.buttonText = ColorRefToQColor(row.buttonText);
    colours.highlight = ColorRefToQColor(row.highlight);
    // The style sheet lightens this once more for tooltips, so a tooltip there is the caption plus
    // up to 60 per channel.
    colours.lightCaption = Lightened(colours.caption);
    colours.framePen = colours.caption;
    // These four colours are the same in every look.
    colours.background = ColorRefToQColor(0xF0F0F0);
    colours.disabledFace = ColorRefToQColor(0xF0F0F0);
    colours.disabledText = ColorRefToQColor(0x7F7F7F);
    colours.buttonBorder = ColorRefToQColor(0xACACAC);
    return colours;
}

QPalette PaletteFor(int look)
{
    const LookColours c = ColoursFor(look);
    // The two-colour constructor fills every role from the button and window colours. The calls
    // below then override the roles this program relies on, in all colour groups at once.
    QPalette palette(c.buttonFace, c.background);
    palette.setColor(QPalette::Window, c.background);
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, tint(c.caption));
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Button, c.buttonFace);
    palette.setColor(QPalette::ButtonText, c.buttonText);
    palette.setColor(QPalette::Highlight, c.highlight);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::ToolTipBase, c.lightCaption);
    palette.setColor(QPalette::ToolTipText, Qt::black);
    // The Disabled group must come after the all-group calls above, or they would overwrite these
    // colours.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, c.disabledText);
    palette.setColor(QPalette::Disabled, QPalette::Button, c.disabledFace);
    return palette;
}

QString StyleSheetFor(int look)
{
    // All three borders use %3, the caption colour. The multi-argument arg fills %1 to %4 in one
    // pass, so a colour text is never read as a placeholder.
    const LookColours c = ColoursFor(look);
    // Only what the palette cannot say: headers and tooltips in the band's
    // colours. Push buttons and dialogs paint their own skin.
    return QStringLiteral("QHeaderView::section { background-color: %1; color: %2; border: none;"
                          " border-right: 1px solid %3; border-bottom: 1px solid %3; padding: 2px 4px; }\n"
                          "QToolTip { background-color: %4; color: #000000; border: 1px solid %3; }\n")
        .arg(css(c.lightCaption), css(c.captionText), css(c.caption), css(Lightened(c.lightCaption)));
}

} // namespace VisualStyle
