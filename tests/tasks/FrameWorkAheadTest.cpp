// The work-ahead ring hands every frame's own result over in frame order,
// with any number of threads, and stops cleanly in the middle.

#include "CFrameWorkAhead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

TEST(FrameWorkAhead, EveryFrameComesInOrderWithItsOwnResult)
{
    for (const int threads : {1, 2, 5}) {
        SCOPED_TRACE(threads);
        std::vector<int> slots(size_t(CFrameWorkAhead::SlotsFor(threads)), 0);
        std::atomic<int> worked{0};
        CFrameWorkAhead ahead(300, threads, [&](int frame, int slot) {
            if (frame % 7 == 0)
                std::this_thread::yield();  // uneven work, so results finish out of order
            slots[size_t(slot)] = frame;
            ++worked;
        });
        for (int frame = 1; frame <= 300; ++frame) {
            ASSERT_EQ(slots[size_t(ahead.take(frame))], frame);
            ahead.giveBack(frame);
        }
        EXPECT_EQ(worked.load(), 300);
    }
}

TEST(FrameWorkAhead, LeavingInTheMiddleJoinsTheThreadsAndWorksNoMore)
{
    std::atomic<int> worked{0};
    std::vector<int> slots(size_t(CFrameWorkAhead::SlotsFor(3)), 0);
    {
        CFrameWorkAhead ahead(1000, 3, [&](int frame, int slot) {
            slots[size_t(slot)] = frame;
            ++worked;
        });
        for (int frame = 1; frame <= 10; ++frame) {
            ASSERT_EQ(slots[size_t(ahead.take(frame))], frame);
            ahead.giveBack(frame);
        }
    }
    // No more than the ring holds beyond what was taken.
    EXPECT_LE(worked.load(), 10 + CFrameWorkAhead::SlotsFor(3));
}

TEST(FrameWorkAhead, ThreadsStayWithinTheMemoryBudget)
{
    EXPECT_EQ(CFrameWorkAhead::ThreadsWithinBudget(4, 4u << 20), 4);
    EXPECT_EQ(CFrameWorkAhead::ThreadsWithinBudget(4, 100u << 20), 2);
    EXPECT_EQ(CFrameWorkAhead::ThreadsWithinBudget(4, 1u << 30), 1);
    EXPECT_GE(CFrameWorkAhead::DefaultThreads(), 1);
    EXPECT_LE(CFrameWorkAhead::DefaultThreads(), 8);
}

TEST(FrameWorkAhead, WorkThatThrowsReachesTheTakerOfItsFrame)
{
    // Whichever thread works on frame 5, its failure is thrown to the one who
    // takes frame 5, and leaving then joins every thread.
    for (const int threads : {1, 2, 4}) {
        SCOPED_TRACE(threads);
        std::vector<int> slots(size_t(CFrameWorkAhead::SlotsFor(threads)), 0);
        CFrameWorkAhead ahead(50, threads, [&](int frame, int slot) {
            if (frame == 5)
                throw std::runtime_error("frame 5 failed");
            slots[size_t(slot)] = frame;
        });
        for (int frame = 1; frame < 5; ++frame) {
            ASSERT_EQ(slots[size_t(ahead.take(frame))], frame);
            ahead.giveBack(frame);
        }
        EXPECT_THROW(ahead.take(5), std::runtime_error);
    }
}
