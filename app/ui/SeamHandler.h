#pragma once
// The process-wide handler behind a seam (prompts, file and colour dialogs):
// while one is installed it answers instead of the modal window. Any thread.

#include <mutex>
#include <utility>

template <typename Handler>
class SeamHandler
{
public:
    Handler Current()
    {
        std::lock_guard lock(mutex_);
        return handler_;
    }

    // Returns the previous handler, for the caller to put back.
    Handler Replace(Handler handler)
    {
        std::lock_guard lock(mutex_);
        std::swap(handler_, handler);
        return handler;
    }

private:
    std::mutex mutex_;
    Handler handler_;
};
