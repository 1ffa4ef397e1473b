/*
 * Runs `work` for frames 1 to `frames` on background threads and on the taking thread, each frame
 * into the ring slot (frame - 1) % slots, and hands the slots back in frame order. Workers loop
 * through claimNext and workOn until stopWorkers sets `stopping_`. take either finds its frame
 * finished, works on the next claimable frame itself or waits on `done_`. giveBack moves
 * `givenBack_`, which is what lets frame n reuse the slot of frame n - slots. All shared counters
 * and per-slot records live under `lock_`.
 */
#include "CFrameWorkAhead.h"

#include <utility>

namespace {

// The ring's memory budget, 512 MiB, which ThreadsWithinBudget keeps all slots within.
constexpr size_t kRingBudgetBytes = size_t(512) << 20;
constexpr int kMostDefaultThreads = 8;

} // namespace

int CFrameWorkAhead::ThreadsWithinBudget(int threads, size_t bytesPerSlot)
{
    // Example: 40 MiB per slot and 8 threads give 16 slots, 640 MiB, too much; 7 give 560 MiB,
    // still too much; 6 give 12 slots, 480 MiB, which fits, so 6 is returned. At 1 thread the loop
    // stops whatever the size.
    while (threads > 1 && size_t(SlotsFor(threads)) * bytesPerSlot > kRingBudgetBytes)
        --threads;
    return threads < 1 ? 1 : threads;
}

int CFrameWorkAhead::DefaultThreads()
{
    // hardware_concurrency gives 0 when the count is unknown, which becomes 1 here.
    const int cores = int(std::thread::hardware_concurrency());
    return cores < 1 ? 1 : (cores > kMostDefaultThreads ? kMostDefaultThreads : cores);
}

// `threads` counts the taker, so only threads - 1 workers start. `finished_` starts at 0 for every
// slot, so no slot holds a result yet.
CFrameWorkAhead::CFrameWorkAhead(int frames, int threads, Work work)
    : frames_(frames), slots_(SlotsFor(threads)), work_(std::move(work)), finished_(size_t(slots_), 0),
      failures_(size_t(slots_))
{
    try {
        for (int i = 1; i < threads; ++i)
            workers_.emplace_back([this] { workerLoop(); });
    } catch (...) {
        // No destructor runs for a half-made object: the threads already
        // started are joined here.
        stopWorkers();
        throw;
    }
}

CFrameWorkAhead::~CFrameWorkAhead() { stopWorkers(); }

void CFrameWorkAhead::stopWorkers()
{
    {
        std::lock_guard guard(lock_);
        stopping_ = true;
    }
    slotFree_.notify_all();
    for (std::thread& worker : workers_)
        worker.join();
    workers_.clear();
}

bool CFrameWorkAhead::claimNext(int* frame)
{
    std::unique_lock guard(lock_);
    // Frame n may only go into its slot once frame n - slots has been given back. With 4 slots and
    // nothing given back, frames 1 to 4 can be claimed and frame 5 waits.
    slotFree_.wait(guard, [this] { return stopping_ || nextToWork_ > frames_ || canClaim(); });
    if (stopping_ || nextToWork_ > frames_)
        return false;
    *frame = nextToWork_++;
    finished_[size_t(slotOf(*frame))] = 0;
    return true;
}

void CFrameWorkAhead::workOn(int frame)
{
    // A worker thread must not end the process with what the work throws.
    std::exception_ptr failure;
    try {
        work_(frame, slotOf(frame));
    } catch (...) {
        failure = std::current_exception();
    }
    {
        std::lock_guard guard(lock_);
        failures_[size_t(slotOf(frame))] = failure;
        // The failure and the finished frame are set under one lock, so the taker that sees the
        // frame also sees what its work threw.
        finished_[size_t(slotOf(frame))] = frame;
    }
    done_.notify_all();
}

void CFrameWorkAhead::workerLoop()
{
    int frame = 0;
    while (claimNext(&frame))
        workOn(frame);
}

int CFrameWorkAhead::take(int frame)
{
    const int slot = slotOf(frame);
    std::unique_lock guard(lock_);
    while (finished_[size_t(slot)] != frame) {
        // Frames are taken in order, so the awaited frame is either already claimed or is the very
        // next one to claim.
        if (canClaim()) {
            // Rather than wait, work on the next free frame (the awaited one
            // itself when nobody has claimed it yet).
            const int next = nextToWork_++;
            finished_[size_t(slotOf(next))] = 0;
            // The lock is let go while working, so workers can claim and finish other frames
            // meanwhile.
            guard.unlock();
            workOn(next);
            guard.lock();
        } else {
            done_.wait(guard);
        }
    }
    // Clearing the failure before rethrowing leaves the slot clean for the later frame that reuses
    // it.
    if (failures_[size_t(slot)])
        std::rethrow_exception(std::exchange(failures_[size_t(slot)], nullptr));
    return slot;
}

void CFrameWorkAhead::giveBack(int frame)
{
    {
        std::lock_guard guard(lock_);
        // Giving back frame n frees its slot for frame n + slots.
        givenBack_ = frame;
    }
    slotFree_.notify_all();
}
