/*
 * Dispatches the frame's private messages through one map of message number to handler, filled
 * once by the constructor. Handle maps the event type to its message number and runs the matching
 * handler. After every handled message it asks the frame to update the command states, so the
 * ribbon follows whatever the message changed.
 */
#include "CFrameMessages.h"

#include "CFullScreenSwitch.h"
#include "CImageViewCommands.h"
#include "CMainFrame.h"
#include "CMessageEvent.h"
#include "CTaskManageWnd.h"
#include "CTaskImporter.h"
#include "CTaskOpener.h"
#include "ControlRecords.h"
#include "ILumetraDrawControlCore.h"

CFrameMessages::CFrameMessages(CMainFrame& frame) : frame_(frame)
{
    addControlMessages();
    addTaskMessages();
}

void CFrameMessages::addControlMessages()
{
    // Each handler finds the control itself: it may not exist yet.
    const auto withControl = [this](std::function<void(ILumetraDrawControlCore&, CMessageEvent&)> act) {
        return [this, act](CMessageEvent& message) {
            if (ILumetraDrawControlCore* control = frame_.ImageControl())
                act(*control, message);
        };
    };
    handlers_[Messages::ImageAdjust] = withControl([](ILumetraDrawControlCore& control, CMessageEvent& message) {
        // A message without its record carries nothing to apply.
        if (const auto* adjust = dynamic_cast<CRecordMessageEvent<_IMAGE_ADJUST_STRUCT_>*>(&message))
            control.SetImageAdjust(&adjust->Payload);
    });
    handlers_[Messages::GoToImageNumber] = withControl([](ILumetraDrawControlCore& control, CMessageEvent& message) {
        control.GoToImage(int(message.WParam), 1);
    });
    handlers_[Messages::ViewResized] = withControl([](ILumetraDrawControlCore& control, CMessageEvent& message) {
        // WParam and LParam carry the view's new width and height, and the control is laid out
        // again after the move.
        control.MoveToRect(QRect(0, 0, int(message.WParam), int(message.LParam)), 1);
        control.Layout();
    });
    // This handler is not wrapped, because ReturnControlToView checks for the control itself.
    handlers_[Messages::ControlToView] = [this](CMessageEvent&) { frame_.FullScreen().ReturnControlToView(); };
    handlers_[Messages::SelectFault] = withControl([](ILumetraDrawControlCore& control, CMessageEvent& message) {
        control.GoToFault(int(message.WParam), int(message.LParam));
    });
    handlers_[Messages::DropFault] = withControl([](ILumetraDrawControlCore& control, CMessageEvent& message) {
        control.RemoveFault(int(message.WParam), int(message.LParam));
    });
    handlers_[Messages::ChangeFault] = withControl([](ILumetraDrawControlCore& control, CMessageEvent& message) {
        if (const auto* fault = dynamic_cast<CRecordMessageEvent<_FAULT_>*>(&message))
            control.UpdateFault(fault->Payload.TrackID, fault->Payload);
    });
}

void CFrameMessages::addTaskMessages()
{
    handlers_[Messages::OpenTask] = [this](CMessageEvent& message) {
        frame_.TaskOpener().OpenRequest(int(message.WParam));
    };
    handlers_[Messages::CloseTask] = [this](CMessageEvent&) { frame_.TaskOpener().CloseTask(); };
    handlers_[Messages::AddTask] = [this](CMessageEvent&) { frame_.TaskImporter().AddTask(); };
    handlers_[Messages::TaskOpened] = [this](CMessageEvent&) { frame_.TaskOpener().ShowOpenedTask(); };
    handlers_[Messages::TaskAdded] = [this](CMessageEvent& message) {
        if (CTaskManageWnd* pane = frame_.TaskPane())
            pane->RefreshTaskList(int(message.WParam));
    };
}

bool CFrameMessages::Handle(QEvent* event)
{
    // An event type with no registered message returns false and is left to the caller. The static
    // cast relies on every registered type arriving as a CMessageEvent.
    const auto found = handlers_.find(CMessageEvent::MessageOf(event->type()));
    if (found == handlers_.end())
        return false;
    found->second(*static_cast<CMessageEvent*>(event));
    frame_.RequestCommandUpdate();
    return true;
}
