/*
 * Turns the list's own requests into events posted to the receiver. When the receiver hands an
 * event back, the message number routes it to the add or select handler, so the work runs only
 * once the event loop delivers it.
 */
#include "CFaultListInbox.h"

#include "CMessageEvent.h"

#include <QCoreApplication>

CFaultListInbox::CFaultListInbox(QObject& receiver, Handlers handlers)
    : receiver_(receiver), handlers_(std::move(handlers))
{
}

void CFaultListInbox::PostAdd(const _FAULT_& record, int flag)
{
    _FAULT_ copy = record;
    copy.Extra = 0;
    auto* message = new CRecordMessageEvent<_FAULT_>(AddFaultMessage, copy);
    // The flag rides in LParam, and Dispatch treats only the value 1 as a request to recount; for
    // example, 2 adds without a recount.
    message->LParam = flag;
    QCoreApplication::postEvent(&receiver_, message);
}

void CFaultListInbox::PostSelect(int faultId)
{
    QCoreApplication::postEvent(&receiver_, new CMessageEvent(SelectFaultMessage, 0, faultId));
}

bool CFaultListInbox::Dispatch(QEvent* event) const
{
    switch (CMessageEvent::MessageOf(event->type())) {
    case AddFaultMessage: {
        // Only PostAdd posts this number, and it always posts a record event, so the cast matches
        // what was posted.
        const auto* message = static_cast<CRecordMessageEvent<_FAULT_>*>(event);
        handlers_.add(message->Payload, message->LParam == 1);
        return true;
    }
    case SelectFaultMessage:
        handlers_.select(int(static_cast<CMessageEvent*>(event)->LParam));
        return true;
    default:
        return false;
    }
}
