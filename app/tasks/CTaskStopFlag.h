#pragma once
// The stop request of a running file tool: set from any thread (the dialog's
// "停止", a signal handler of lumetra-task), taken by the engine, which polls
// it once per frame and once per file. Taking it clears it, so one request
// stops one run, like the dialogs' auto-reset event.

#include <atomic>

class CTaskStopFlag
{
public:
    void request() { requested_.store(true, std::memory_order_relaxed); }
    bool take() { return requested_.exchange(false, std::memory_order_relaxed); }
    // Looks without clearing, for the engine's own helper threads.
    bool isRequested() const { return requested_.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> requested_{false};
};
