#pragma once
// The messages the defect list posts to itself, so the image control's
// notification returns before the list changes: 1025 a defect the picture
// added (a copy with Extra 0; lParam 1 = recount afterwards) and 1026 select
// a defect without echo. The messages are posted to the list's widget,
// which hands them back through Dispatch. User-interface thread.

#include "ControlRecords.h"

#include <functional>

class QEvent;
class QObject;

class CFaultListInbox
{
public:
    static constexpr int AddFaultMessage = 1025;
    static constexpr int SelectFaultMessage = 1026;

    struct Handlers
    {
        std::function<void(const _FAULT_& fault, bool recount)> add;
        std::function<void(int faultId)> select;
    };

    CFaultListInbox(QObject& receiver, Handlers handlers);

    void PostAdd(const _FAULT_& record, int flag);
    void PostSelect(int faultId);
    // False when the event is none of these messages.
    bool Dispatch(QEvent* event) const;

private:
    QObject& receiver_;
    Handlers handlers_;
};
