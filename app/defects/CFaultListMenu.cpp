/*
 * Shows the context menu for the row under a viewport point, with the clicked row's state and type
 * checked and hotkey labels beside the items. It then runs the chosen command through the command
 * table, or calls the dismissed callback.
 */
#include "CFaultListMenu.h"

#include "CFaultContextMenu.h"
#include "CFaultListModel.h"
#include "CFaultTaskNames.h"
#include "CGlobalObject.h"
#include "PopupMenuSeam.h"

#include <QMenu>
#include <QTableView>

CFaultListMenu::CFaultListMenu(CGlobalObject& global, QTableView& view, const CFaultListModel& model,
                               const CFaultTaskNames& names, Dismissed dismissed)
    : global_(global), view_(view), model_(model), names_(names), dismissed_(std::move(dismissed))
{
}

void CFaultListMenu::Show(QPoint viewportPosition)
{
    const QModelIndex hit = view_.indexAt(viewportPosition);
    // A click below the last row or in empty space hits no index, so no menu appears and no
    // callback runs.
    if (!hit.isValid())
        return;
    const _FAULT_& clicked = model_.FaultAt(hit.row());
    QMenu menu(view_.parentWidget());
    CFaultContextMenu::Build(menu, names_.Types(), {clicked.FaultState, clicked.FaultStandardID},
                             [this](int function) { return global_.GetHotKeyLabel(function); });
    // An id of 0 means the menu closed without a choice; any other id goes to the command table.
    const int command = CommandIdOf(ExecPopupMenu(&menu, view_.viewport()->mapToGlobal(viewportPosition)));
    if (command == 0)
        dismissed_();
    else
        commands_.Run(command);
}
