/*
 * Maps key codes to actions in one table built by the constructor. Handle looks the key up and
 * runs its action, which answers whether it consumed the key. Ribbon keys go through the frame's
 * command execution, and zoom, fault stepping, paging and image jumps go through the view
 * commands. A key missing from the table, or any key while there is no image control, is left for
 * the caller.
 */
#include "CFixedKeys.h"

#include "CFaultStore.h"
#include "CGlobalObject.h"
#include "CImageViewCommands.h"
#include "CMainFrame.h"
#include "CTaskManageWnd.h"
#include "ILumetraDrawControlCore.h"
#include "MainRibbonLayout.h"

#include <vector>

namespace {
constexpr int SaveFaultImageMode = 0;     // Ctrl+P
constexpr int SaveFaultZoomedMode = 1;    // Ctrl+Z
}

CFixedKeys::CFixedKeys(CMainFrame& frame) : frame_(frame)
{
    CImageViewCommands& view = frame_.ViewCommands();
    // consumed wraps a plain action into one that always reports the key as taken.
    auto consumed = [](std::function<void()> act) {
        return [act](const QKeyEvent&) {
            act();
            return true;
        };
    };
    add({Qt::Key_F9}, command(RibbonIds::ID_RIBBON_1_FIND_PICTURE));
    add({Qt::Key_F4}, command(RibbonIds::ID_RIBBON_1_CAPTURE_SCREEN));
    add({Qt::Key_F2}, command(RibbonIds::ID_RIBBON_1_FULLSCREEN));
    // The main keyboard's plus is the "=" key without Shift.
    add({Qt::Key_Minus}, consumed([&view] { view.ZoomOut(); }));
    // Both key codes get the same action. add stores a copy per key, and a later add for the same
    // key replaces the earlier one.
    add({Qt::Key_Plus, Qt::Key_Equal}, consumed([&view] { view.ZoomIn(); }));
    add({Qt::Key_F5}, consumed([&view] { view.StepToFault(0); }));
    add({Qt::Key_F6}, consumed([&view] { view.StepToFault(1); }));
    add({Qt::Key_F7, Qt::Key_Home}, consumed([&view] { view.GoToImage(1); }));
    add({Qt::Key_F8, Qt::Key_End}, consumed([&view] { view.GoToLastImage(); }));
    add({Qt::Key_Space}, consumed([this] { frame_.ImageControl()->AutoScroll(); }));
    const std::pair<int, std::function<void(ILumetraDrawControlCore&)>> scrolls[] = {
        {Qt::Key_Up, [](ILumetraDrawControlCore& c) { c.ScrollVertLoop(0); }},
        {Qt::Key_Down, [](ILumetraDrawControlCore& c) { c.ScrollVertLoop(1); }},
        {Qt::Key_Left, [](ILumetraDrawControlCore& c) { c.ScrollHorzLoop(0); }},
        {Qt::Key_Right, [](ILumetraDrawControlCore& c) { c.ScrollHorzLoop(1); }},
    };
    for (const auto& [key, scroll] : scrolls) {
        // The scroll callable is captured by value because the scrolls array ends with the
        // constructor.
        add({key}, [this, scroll](const QKeyEvent&) {
            if (!controlHasFocus())
                return false;
            scroll(*frame_.ImageControl());
            return true;
        });
    }
    add({Qt::Key_PageUp}, [&view](const QKeyEvent& e) {
        view.Page(-1, e.modifiers() & Qt::ControlModifier);
        return true;
    });
    add({Qt::Key_PageDown}, [&view](const QKeyEvent& e) {
        view.Page(1, e.modifiers() & Qt::ControlModifier);
        return true;
    });
    add({Qt::Key_Delete}, [this](const QKeyEvent&) { return requestFaultDelete(); });
    add({Qt::Key_P}, [this](const QKeyEvent& e) {
        // Without Ctrl, P and Z are not consumed and stay with the caller.
        return (e.modifiers() & Qt::ControlModifier) && saveSelectedFaultImage(SaveFaultImageMode);
    });
    add({Qt::Key_Z}, [this](const QKeyEvent& e) {
        return (e.modifiers() & Qt::ControlModifier) && saveSelectedFaultImage(SaveFaultZoomedMode);
    });
}

void CFixedKeys::add(std::initializer_list<int> keys, Action action)
{
    for (int key : keys)
        actions_[key] = action;
}

CFixedKeys::Action CFixedKeys::command(int commandId)
{
    return [this, commandId](const QKeyEvent&) {
        frame_.ExecuteCommand(commandId);
        return true;
    };
}

bool CFixedKeys::Handle(const QKeyEvent& event)
{
    if (!frame_.ImageControl())
        return false;
    const auto found = actions_.find(event.key());
    return found != actions_.end() && found->second(event);
}

bool CFixedKeys::controlHasFocus() const { return frame_.ImageControl()->HasFocus() != 0; }

bool CFixedKeys::requestFaultDelete()
{
    ILumetraDrawControlCore& control = *frame_.ImageControl();
    const int selected = control.GetSelectedFaultId();
    CFaultStore* store = frame_.Global().GetFaultStore();
    // Returns false, leaving the key unconsumed, in four cases: the picture lacks the focus, no
    // fault is selected (an id below 1), or the store or the pane is missing.
    if (!controlHasFocus() || selected <= 0 || !store || !frame_.TaskPane())
        return false;
    std::vector<_FAULT_> faults;
    // Every fault is fetched, with -1 for each filter. The first one whose FaultID matches
    // supplies the track id that the pane's delete request needs.
    store->QueryFaults(-1, -1, -1, faults);
    for (const _FAULT_& fault : faults) {
        if (fault.FaultID == selected) {
            frame_.TaskPane()->RequestFaultDelete(fault.TrackID, fault.FaultID);
            return true;
        }
    }
    return false;
}

bool CFixedKeys::saveSelectedFaultImage(int mode)
{
    const int selected = frame_.ImageControl()->GetSelectedFaultId();
    if (!controlHasFocus() || selected <= 0 || !frame_.TaskPane())
        return false;
    frame_.TaskPane()->SaveFaultImage(selected, mode);
    return true;
}
