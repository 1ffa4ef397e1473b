#pragma once
// The control's popup menus as plain data (items, separators, submenus, ids,
// checks), shown with QMenu, with a seam so tests can read a menu and answer
// it without a screen. User-interface thread. ExecControlMenu blocks in the
// menu until it closes (or returns at once through the seam).

#include "LumetraImageApi.h"

#include <QPoint>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

struct ControlMenuItem
{
    enum class Kind
    {
        Command,
        Separator,
        SubMenu,
    };
    Kind kind = Kind::Command;
    QString text;   // "&" marks the accelerator; "\t" starts the key label
    int id = 0;     // the command a Command answers
    bool checked = false;
    std::vector<ControlMenuItem> items; // a SubMenu's items

    static ControlMenuItem Command(const QString& text, int id, bool checked = false);
    static ControlMenuItem Separator();
    static ControlMenuItem SubMenu(const QString& text, std::vector<ControlMenuItem> items);
};
using ControlMenu = std::vector<ControlMenuItem>;

// Shows `menu` at the screen point `globalPosition` and answers the chosen
// command's id, 0 when the menu was closed without a choice.
LUMETRAIMAGE_API int ExecControlMenu(const ControlMenu& menu, QPoint globalPosition, QWidget* parent);
// Replaces the menu by `handler` (an empty function restores the menu).
LUMETRAIMAGE_API void SetControlMenuHandler(std::function<int(const ControlMenu&, QPoint globalPosition)> handler);
