#pragma once
// Records every popup menu while it lives (its items as the user would see
// them) and answers each with the next queued command, as a click on that
// item would; a disabled or missing item, or nothing queued, dismisses the
// menu. Nothing modal blocks a headless test.

#include "PopupMenuSeam.h"

#include <QList>
#include <QString>
#include <deque>

struct PopupMenuItem
{
    int commandId = 0;
    QString text;
    bool enabled = true;
    bool separator = false;
};

struct RecordedPopupMenu
{
    QPoint globalPosition;
    QList<PopupMenuItem> items;

    // The commands of the enabled items, in menu order.
    QList<int> EnabledCommands() const;
};

class CPopupMenuRecorder
{
public:
    CPopupMenuRecorder();
    ~CPopupMenuRecorder();
    CPopupMenuRecorder(const CPopupMenuRecorder&) = delete;
    CPopupMenuRecorder& operator=(const CPopupMenuRecorder&) = delete;

    void QueueChoice(int commandId) { choices_.push_back(commandId); }
    void QueueDismiss() { choices_.push_back(0); }

    const QList<RecordedPopupMenu>& Menus() const { return menus_; }

private:
    QAction* answer(QMenu& menu, QPoint globalPosition);
    static QAction* findCommand(QMenu& menu, int command);

    PopupMenuHandler previous_;
    QList<RecordedPopupMenu> menus_;
    std::deque<int> choices_;
};
