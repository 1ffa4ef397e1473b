/*
 * Builds and runs the control's popup menus from plain ControlMenuItem trees. ExecControlMenu
 * either passes the tree to a handler installed with SetControlMenuHandler, or fills a QMenu
 * recursively, runs it modally and returns the chosen item's id, or 0 when nothing was chosen.
 */
#include "ControlMenu.h"

#include <QAction>
#include <QMenu>

namespace {

std::function<int(const ControlMenu&, QPoint)>& MenuHandler()
{
    // A function-local static; while it is empty, menus run as real QMenus.
    static std::function<int(const ControlMenu&, QPoint)> handler;
    return handler;
}

void FillMenu(QMenu& menu, const ControlMenu& items)
{
    // Two separators in a row stay two, as the menus are laid out.
    menu.setSeparatorsCollapsible(false);
    for (const ControlMenuItem& item : items) {
        switch (item.kind) {
        case ControlMenuItem::Kind::Separator:
            menu.addSeparator();
            break;
        case ControlMenuItem::Kind::SubMenu:
            FillMenu(*menu.addMenu(item.text), item.items);
            break;
        case ControlMenuItem::Kind::Command: {
            QAction* action = menu.addAction(item.text);
            action->setData(item.id);
            // Only items marked checked become checkable, so the others show no check mark.
            action->setCheckable(item.checked);
            action->setChecked(item.checked);
            break;
        }
        }
    }
}

} // namespace

ControlMenuItem ControlMenuItem::Command(const QString& text, int id, bool checked)
{
    ControlMenuItem item;
    item.text = text;
    item.id = id;
    item.checked = checked;
    return item;
}

ControlMenuItem ControlMenuItem::Separator()
{
    ControlMenuItem item;
    item.kind = Kind::Separator;
    return item;
}

ControlMenuItem ControlMenuItem::SubMenu(const QString& text, std::vector<ControlMenuItem> items)
{
    ControlMenuItem item;
    item.kind = Kind::SubMenu;
    item.text = text;
    item.items = std::move(items);
    return item;
}

int ExecControlMenu(const ControlMenu& menu, QPoint globalPosition, QWidget* parent)
{
    if (const auto& handler = MenuHandler())
        return handler(menu, globalPosition);
    QMenu popup(parent);
    FillMenu(popup, menu);
    const QAction* chosen = popup.exec(globalPosition);
    // Ids travel as action data; 0 stands for a cancelled menu.
    return chosen ? chosen->data().toInt() : 0;
}

void SetControlMenuHandler(std::function<int(const ControlMenu&, QPoint)> handler)
{
    MenuHandler() = std::move(handler);
}
