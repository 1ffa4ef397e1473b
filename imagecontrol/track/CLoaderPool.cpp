#include "CLoaderPool.h"

#include <algorithm>

CLoaderPool& CLoaderPool::Shared()
{
    static CLoaderPool pool(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
    return pool;
}

CLoaderPool::CLoaderPool(int workers)
    : workerCount_(std::max(1, workers))
    // A reader that hangs (a shut or unreachable file) may hold one client's
    // loads for a long time; it must not take every worker with it.
    , loadsPerClient_(std::max(1, workerCount_ - 1))
{
}

CLoaderPool::~CLoaderPool()
{
    Stop();
}

int CLoaderPool::WorkerCount() const
{
    return workerCount_;
}

void CLoaderPool::Submit(Client* client, const std::vector<int>& frames)
{
    {
        std::lock_guard lock(mutex_);
        if (stopping_)
            return;
        std::erase_if(queue_, [client](const Load& load) { return load.Owner == client && !load.Task; });
        const uint64_t request = ++requests_;
        for (size_t rank = 0; rank < frames.size(); ++rank)
            queue_.push_back(Load{client, frames[rank], static_cast<int>(rank), request, {}});
        StartWorkers();
    }
    wake_.notify_all();
}

void CLoaderPool::SubmitTask(Client* client, std::function<void()> task)
{
    {
        std::lock_guard lock(mutex_);
        if (stopping_)
            return;
        std::erase_if(queue_, [client](const Load& load) { return load.Owner == client && load.Task; });
        queue_.push_back(Load{client, 0, TaskRank, ++requests_, std::move(task)});
        StartWorkers();
    }
    wake_.notify_all();
}

void CLoaderPool::Cancel(Client* client)
{
    std::unique_lock lock(mutex_);
    std::erase_if(queue_, [client](const Load& load) { return load.Owner == client; });
    idle_.wait(lock, [&] { return !running_.contains(client); });
}

void CLoaderPool::Stop()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    for (std::thread& worker : workers_)
        worker.join();
    workers_.clear();
    std::lock_guard lock(mutex_);
    stopping_ = false;
}

void CLoaderPool::StartWorkers()
{
    while (static_cast<int>(workers_.size()) < workerCount_)
        workers_.emplace_back([this] { Work(); });
}

// The rows on screen of any channel before the ring of any, then the newest,
// among the clients that may start one more load.
bool CLoaderPool::TakeNext(Load& load)
{
    auto best = queue_.end();
    for (auto it = queue_.begin(); it != queue_.end(); ++it) {
        const auto running = running_.find(it->Owner);
        if (running != running_.end() && running->second >= loadsPerClient_)
            continue;
        if (best == queue_.end() || it->Rank < best->Rank || (it->Rank == best->Rank && it->Request > best->Request))
            best = it;
    }
    if (best == queue_.end())
        return false;
    load = std::move(*best);
    queue_.erase(best);
    ++running_[load.Owner];
    return true;
}

void CLoaderPool::Work()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        Load load;
        wake_.wait(lock, [&] { return stopping_ || TakeNext(load); });
        if (stopping_ && !load.Owner)
            return;
        lock.unlock();
        if (load.Task)
            load.Task();
        else
            load.Owner->LoadFrame(load.Frame);
        lock.lock();
        Finish(load.Owner, lock);
        if (stopping_)
            return;
    }
}

// The last of a client's loads tells it so; it still counts as running
// meanwhile, so Cancel waits for that too.
void CLoaderPool::Finish(Client* client, std::unique_lock<std::mutex>& lock)
{
    const bool queued = std::any_of(queue_.begin(), queue_.end(),
                                    [client](const Load& load) { return load.Owner == client; });
    if (!queued && running_[client] == 1) {
        lock.unlock();
        client->Drained();
        lock.lock();
    }
    if (--running_[client] == 0) {
        running_.erase(client);
        idle_.notify_all();
    }
    // A load the client was held back from may start now.
    wake_.notify_all();
}
