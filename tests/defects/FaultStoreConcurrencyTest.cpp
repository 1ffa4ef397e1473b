#include "FaultFileFixture.h"

#include <atomic>
#include <chrono>
#include <set>
#include <thread>

namespace
{
using FaultStoreConcurrencyTest = FaultFileFixture;

// Two program instances marking defects in one task at once: each has its
// own store and connection; every defect must be kept under its own key.
TEST_F(FaultStoreConcurrencyTest, TwoStoresAddingAtOnceKeepEveryRowWithDistinctKeys)
{
    const Task task = MakeTask(QStringLiteral("T1"), true);
    constexpr int PerWriter = 150;
    std::atomic<int> ready{0};
    std::atomic<int> failures{0};
    std::vector<int> keys[2];

    const auto writer = [&](int channel, std::vector<int>* ids) {
        CFaultStore store;
        if (store.OpenTaskFaultDB(task) != 1) {
            failures += PerWriter;
            return;
        }
        ++ready;
        while (ready < 2) {
        }
        for (int i = 0; i < PerWriter; ++i) {
            _FAULT_ fault = MakeFault(channel, 1, 3, i);
            if (store.AddFaultRecord(fault) == 1)
                ids->push_back(fault.FaultID);
            else
                ++failures;
        }
    };
    std::thread first(writer, 5, &keys[0]);
    std::thread second(writer, 6, &keys[1]);
    first.join();
    second.join();
    EXPECT_EQ(failures.load(), 0);

    std::set<int> distinct(keys[0].begin(), keys[0].end());
    distinct.insert(keys[1].begin(), keys[1].end());
    EXPECT_EQ(distinct.size(), 2u * PerWriter);
    EXPECT_EQ(*distinct.begin(), 1);
    EXPECT_EQ(*distinct.rbegin(), 2 * PerWriter);

    CFaultStore reader;
    ASSERT_EQ(reader.OpenTaskFaultDB(task), 1);
    std::vector<_FAULT_> stored;
    ASSERT_EQ(reader.QueryFaults(5, -1, -1, stored), 1);
    EXPECT_EQ(stored.size(), size_t(PerWriter));
    ASSERT_EQ(reader.QueryFaults(6, -1, -1, stored), 1);
    EXPECT_EQ(stored.size(), size_t(PerWriter));
}

// Another program instance holds the file's write lock (an open write
// transaction) for `heldMs`, then commits.
class HeldWriteLock
{
public:
    HeldWriteLock(const QString& path, int heldMs)
    {
        thread_ = std::thread([this, path, heldMs] {
            WithConnectionTo(path, [&](const QSqlDatabase& db) {
                QSqlQuery(db).exec(QStringLiteral("BEGIN IMMEDIATE"));
                locked_ = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(heldMs));
                QSqlQuery(db).exec(QStringLiteral("COMMIT"));
            });
        });
        while (!locked_) {
        }
    }
    ~HeldWriteLock() { thread_.join(); }

private:
    std::atomic<bool> locked_{false};
    std::thread thread_;
};

// Changes and deletions used to run without the write lock and without
// telling a refusal apart: they now wait for the other writer like adds do,
// and a lock held past the wait answers 0 with the row unchanged.
TEST_F(FaultStoreConcurrencyTest, ChangesAndDeletionsWaitForAnotherWriterOrAnswerZero)
{
    const Task task = MakeTask(QStringLiteral("T1"), true);
    CFaultStore store;
    ASSERT_EQ(store.OpenTaskFaultDB(task), 1);
    _FAULT_ first = MakeFault(5, 2, 3);
    _FAULT_ second = MakeFault(5, 2, 3);
    ASSERT_EQ(store.AddFaultRecord(first), 1);
    ASSERT_EQ(store.AddFaultRecord(second), 1);
    const QString path = FaultFilePathFor(task);

    first.FaultState = 1;
    {
        HeldWriteLock other(path, 300);
        EXPECT_EQ(store.UpdateFaultRecord(first), 1);
        EXPECT_EQ(store.DeleteFaultRecord(second.FaultID), 1);
    }
    std::vector<_FAULT_> stored;
    ASSERT_EQ(store.QueryFaults(-1, -1, -1, stored), 1);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].FaultState, 1);

    store.SetLockWait(100);
    first.FaultState = 0;
    {
        HeldWriteLock other(path, 1000);
        EXPECT_EQ(store.UpdateFaultRecord(first), 0);
        EXPECT_EQ(store.DeleteFaultRecord(first.FaultID), 0);
    }
    ASSERT_EQ(store.QueryFaults(-1, -1, -1, stored), 1);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].FaultState, 1);
}
}
