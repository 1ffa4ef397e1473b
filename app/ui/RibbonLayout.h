#pragma once
// A ribbon as plain data: categories of panels of elements, the application
// menu and the style menu. One table describes the whole ribbon; the bar
// builds its widgets and actions from it. No widgets here; any thread.

#include <QString>
#include <vector>

struct RibbonElement
{
    // Spacer reserves the width of its text and shows nothing; a panel that
    // holds only spacers carries the ribbon picture.
    enum class Kind { Button, CheckBox, Edit, Slider, Label, Separator, Spacer };

    Kind kind = Kind::Button;
    int commandId = 0;        // 0: no command (a plain label, a separator)
    QString text;             // an edit shows it as its caption
    QString tooltip;
    int width = 0;            // edit and slider: the control's own width
    int low = 0, high = 0, position = 0; // slider range and start
    int imageIndex = -1;      // square of the image strip, -1: none
    QString keyTip;
    bool large = false;       // buttons: icon over text, the panel's full height
    bool zoomButtons = false; // slider: "-" and "+" beside it
};

struct RibbonPanel
{
    QString title;
    std::vector<RibbonElement> elements;
};

struct RibbonCategory
{
    QString title;
    std::vector<RibbonPanel> panels;
};

struct RibbonMenuItem
{
    int commandId = 0;
    QString text;
    bool separator = false;
};

struct RibbonLayout
{
    QString applicationMenuText;
    std::vector<RibbonMenuItem> applicationMenu;
    RibbonMenuItem applicationMenuBottom; // below the list, apart from it
    QString styleMenuText;
    std::vector<RibbonMenuItem> styleMenu;
    int helpCommandId = 0;
    QString helpKeyTip;
    std::vector<RibbonCategory> categories;
};
