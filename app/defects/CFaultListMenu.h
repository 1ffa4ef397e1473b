#pragma once
// The defect list's context menu on a row: built from the types as stored
// and the hotkey labels, with the clicked row's state and type checked; the
// chosen command runs through the command table, and a menu dismissed
// without a choice counts the list again. User-interface thread; the menu
// goes through the popup menu seam.

#include "CFaultCommandTable.h"

#include <QPoint>
#include <functional>

class CFaultListModel;
class CFaultTaskNames;
class CGlobalObject;
class QTableView;

class CFaultListMenu
{
public:
    using Dismissed = std::function<void()>;

    CFaultListMenu(CGlobalObject& global, QTableView& view, const CFaultListModel& model,
                   const CFaultTaskNames& names, Dismissed dismissed);

    CFaultCommandTable& Commands() { return commands_; }
    // Nothing off the rows.
    void Show(QPoint viewportPosition);

private:
    CGlobalObject& global_;
    QTableView& view_;
    const CFaultListModel& model_;
    const CFaultTaskNames& names_;
    Dismissed dismissed_;
    CFaultCommandTable commands_;
};
