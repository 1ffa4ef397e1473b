#pragma once
// A private message posted between threads or windows. The event type keeps
// the message number (WM_USER + n, 1025 upwards) as its offset so that the
// code reads like the message table.

#include <QEvent>

class CMessageEvent : public QEvent
{
public:
    static constexpr int WmUser = 1024;

    static constexpr QEvent::Type TypeOf(int message) { return static_cast<QEvent::Type>(QEvent::User + message); }
    static constexpr int MessageOf(QEvent::Type type) { return static_cast<int>(type) - QEvent::User; }

    CMessageEvent(int message, qintptr wParam = 0, qintptr lParam = 0)
        : QEvent(TypeOf(message)), WParam(wParam), LParam(lParam)
    {
    }

    int Message() const { return MessageOf(type()); }

    qintptr WParam;
    qintptr LParam;
};

// A message that carries a record. The event owns its copy, so neither the
// sender nor the receiver frees anything and a message dropped unhandled
// leaks nothing.
template <typename Record>
class CRecordMessageEvent : public CMessageEvent
{
public:
    CRecordMessageEvent(int message, const Record& record) : CMessageEvent(message), Payload(record) {}

    Record Payload;
};

// The main frame's private messages.
namespace Messages {
constexpr int ImageAdjust = CMessageEvent::WmUser + 9;       // 1033: adjustment record
constexpr int GoToImageNumber = CMessageEvent::WmUser + 10;  // 1034: image number
constexpr int ViewResized = CMessageEvent::WmUser + 11;      // 1035: width, height
constexpr int ControlToView = CMessageEvent::WmUser + 12;    // 1036: none
constexpr int SelectFault = CMessageEvent::WmUser + 13;      // 1037: track, defect
constexpr int DropFault = CMessageEvent::WmUser + 14;        // 1038: track, defect
constexpr int ChangeFault = CMessageEvent::WmUser + 15;      // 1039: defect record
constexpr int OpenTask = CMessageEvent::WmUser + 17;         // 1041: task id
constexpr int CloseTask = CMessageEvent::WmUser + 18;        // 1042: none
constexpr int AddTask = CMessageEvent::WmUser + 19;          // 1043: none
constexpr int TaskOpened = CMessageEvent::WmUser + 20;       // 1044: none
constexpr int TaskAdded = CMessageEvent::WmUser + 21;        // 1045: list selection
}
