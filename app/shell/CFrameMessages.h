#pragma once
// The private messages posted to the main window (1033 to 1045), as one table
// of message number and handler. User-interface thread only.

#include <QEvent>

#include <functional>
#include <map>

class CMainFrame;
class CMessageEvent;

class CFrameMessages
{
public:
    explicit CFrameMessages(CMainFrame& frame);

    // True when the event was one of the frame's messages.
    bool Handle(QEvent* event);

private:
    using Handler = std::function<void(CMessageEvent&)>;

    void addControlMessages();
    void addTaskMessages();

    CMainFrame& frame_;
    std::map<int, Handler> handlers_;
};
