#pragma once
// Works on the frames of one big file ahead of the one who takes the
// results, on several threads, into a small ring of slots; the results are
// taken strictly in frame order, so whatever is computed from them in that
// order is the same as working one frame after the other. The taker is one
// of the threads: while its frame is not ready it works on the next free
// one, so `threads` counts it and only threads - 1 run in the background
// (none with one thread: each frame is worked on when it is taken).
// The destructor stops and joins every thread, also in the middle of a file.
// Work that throws, on whichever thread, throws again to the taker of its
// frame.
// Taking and giving back is for one thread; the work must allow being run
// on several frames at once, each into its own slot.

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class CFrameWorkAhead
{
public:
    // `work(frame, slot)` computes frame `frame`'s result into slot `slot`.
    using Work = std::function<void(int frame, int slot)>;

    // Two slots per thread keep every thread busy while the taker works
    // through a result; one slot without threads.
    static int SlotsFor(int threads) { return threads > 1 ? 2 * threads : 1; }

    // The most of `threads` whose slots of `bytesPerSlot` stay within the
    // ring's memory budget (at least 1): a header that declares huge frames
    // must not make the ring allocate gigabytes.
    static int ThreadsWithinBudget(int threads, size_t bytesPerSlot);

    // The default number of threads: one per core, at most 8.
    static int DefaultThreads();

    // Frames 1 ... `frames`; the caller holds SlotsFor(threads) slots.
    CFrameWorkAhead(int frames, int threads, Work work);
    ~CFrameWorkAhead();
    CFrameWorkAhead(const CFrameWorkAhead&) = delete;
    CFrameWorkAhead& operator=(const CFrameWorkAhead&) = delete;

    // The slot holding frame `frame`'s result, taken in ascending order from
    // 1; waits for its worker, and throws what its work threw.
    int take(int frame);
    // Gives the last taken frame's slot back, so it can hold a later frame.
    void giveBack(int frame);

private:
    int slotOf(int frame) const { return (frame - 1) % slots_; }
    // Under the lock: whether the next frame has a free slot.
    bool canClaim() const { return nextToWork_ <= frames_ && nextToWork_ - slots_ <= givenBack_; }
    bool claimNext(int* frame);
    void workOn(int frame);
    void workerLoop();
    void stopWorkers();

    const int frames_;
    const int slots_;
    const Work work_;
    std::vector<std::thread> workers_;

    std::mutex lock_;
    std::condition_variable done_;      // the taker waits for its frame
    std::condition_variable slotFree_;  // workers wait for a slot
    std::vector<int> finished_;         // per slot: the frame whose result it holds, 0 while being worked on
    std::vector<std::exception_ptr> failures_;  // per slot: what its work threw
    int nextToWork_ = 1;
    int givenBack_ = 0;
    bool stopping_ = false;
};
