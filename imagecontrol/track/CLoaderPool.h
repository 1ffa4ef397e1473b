#pragma once
// The frame loaders of every channel: one worker thread per core and one
// queue of frame loads. The rows on screen of every channel come before the
// frames kept ready around them, and among loads of the same rank the newest
// request goes first. One channel runs at most workers - 1 loads at once (at
// least one), so a reader that hangs never stops the other channels. A channel's new request replaces what it still had
// queued, so loads for a window the view has left are never started; a load
// already running asks its client whether it is still wanted. A client may
// also queue one task of its own (work that must not run on the window's
// thread), which goes before every load.
//
// Threads: Submit and Cancel from the thread that owns the clients; clients'
// LoadFrame and Drained run on the workers, several clients at once but never
// while Cancel for that client has returned. Stop (and the destructor) joins
// the workers. Errors: none; a client reports its own.

#include "LumetraImageApi.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

class LUMETRAIMAGE_API CLoaderPool
{
public:
    class Client
    {
    public:
        virtual ~Client() = default;
        // Loads `frame` if it is still wanted.
        virtual void LoadFrame(int frame) = 0;
        // Called once the client has nothing queued or running any more.
        virtual void Drained() = 0;
    };

    // The pool the channel tracks share: one worker per core, started at the
    // first request and joined when the process ends.
    static CLoaderPool& Shared();

    explicit CLoaderPool(int workers);
    ~CLoaderPool();
    CLoaderPool(const CLoaderPool&) = delete;
    CLoaderPool& operator=(const CLoaderPool&) = delete;

    int WorkerCount() const;
    // Replaces the client's queued loads by `frames`, most wanted first; its
    // queued task stays.
    void Submit(Client* client, const std::vector<int>& frames);
    // Replaces the client's queued task, if any, by `task`. Cancel drops it
    // or waits for it as for a load.
    void SubmitTask(Client* client, std::function<void()> task);
    // Drops the client's queued loads and waits until none of its loads (nor
    // its Drained) runs any more; afterwards the pool does not touch it.
    void Cancel(Client* client);
    // Ends and joins the workers; queued loads are dropped.
    void Stop();

private:
    struct Load
    {
        Client* Owner = nullptr;
        int Frame = 0;
        int Rank = 0;          // place in its request: 0 is the most wanted
        uint64_t Request = 0;  // later requests are newer
        std::function<void()> Task; // set for a client's task instead of a frame
    };

    // A task outranks the rows on screen.
    static constexpr int TaskRank = -1;

    void StartWorkers();
    void Work();
    bool TakeNext(Load& load);
    void Finish(Client* client, std::unique_lock<std::mutex>& lock);

    const int workerCount_;
    const int loadsPerClient_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<Load> queue_;
    std::map<Client*, int> running_;
    uint64_t requests_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};
