/*
 * Tests CFaultStore on defect files that FaultFileFixture lays out under root_. MakeTask builds a
 * task directory with or without its defect file, and MakeFault builds records from a channel, a
 * state and a standard. Each test first opens a task file or a chosen file, then adds, queries,
 * updates or deletes, and checks the 1/0 answers, the keys written back into records and the rows
 * read again. prompts_ records every message the store shows, so tests count prompts as well as
 * results. Some tests change the file from outside through ExecuteOn or a rename, or drive one
 * store from two threads.
 */
#include "FaultFileFixture.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>

namespace
{
using FaultStoreTest = FaultFileFixture;

// Sorted, so comparisons ignore the order in which the store returns rows.
std::vector<int> IdsOf(const std::vector<_FAULT_>& faults)
{
    std::vector<int> ids;
    for (const _FAULT_& fault : faults)
        ids.push_back(fault.FaultID);
    std::sort(ids.begin(), ids.end());
    return ids;
}

TEST_F(FaultStoreTest, OpensTheDefectFileInTheTaskDirectory)
{
    // The expected file name replaces both the colon and the space of the task name with
    // underscores.
    const Task task = MakeTask(QStringLiteral("A:B 1"), true);
    CFaultStore store;
    // Before any open, the store reports closed and an empty path.
    EXPECT_EQ(store.IsFaultDBOpen(), 0);
    EXPECT_TRUE(store.FaultFilePath().isEmpty());

    EXPECT_EQ(store.OpenTaskFaultDB(task), 1);
    EXPECT_EQ(store.IsFaultDBOpen(), 1);
    EXPECT_EQ(store.FaultFilePath(), root_.filePath(QStringLiteral("task1/缺陷浏览_A_B_1.accdb")));
    // Opening a task whose defect file exists raises no prompt.
    EXPECT_TRUE(prompts_.Prompts().isEmpty());
}

TEST_F(FaultStoreTest, MissingDefectFileIsReportedOnceAndEveryOperationFails)
{
    // Passing false leaves the task's defect file absent, as the prompt that follows shows.
    const Task task = MakeTask(QStringLiteral("T1"), false);
    CFaultStore store;
    // The open still answers 1: the missing file is announced by one prompt, not by the return
    // value, and the store stays closed.
    EXPECT_EQ(store.OpenTaskFaultDB(task), 1);
    ASSERT_EQ(prompts_.Prompts().size(), 1);
    EXPECT_EQ(prompts_.Prompts()[0].text, MissingFaultFileText);
    EXPECT_EQ(prompts_.Prompts()[0].caption, QStringLiteral("提示"));
    EXPECT_EQ(prompts_.Prompts()[0].type, 64u);

    _FAULT_ fault = MakeFault(5, 1, 3);
    // Starts with two entries so the test can see that a failing load empties the output.
    std::vector<_FAULT_> faults(2);
    EXPECT_EQ(store.IsFaultDBOpen(), 0);
    EXPECT_EQ(store.AddFaultRecord(fault), 0);
    // A failed add writes -1 into FaultID.
    EXPECT_EQ(fault.FaultID, -1);
    EXPECT_EQ(store.LoadChannelFaults(5, faults), 0);
    EXPECT_TRUE(faults.empty());
    EXPECT_EQ(store.QueryFaults(-1, -1, -1, faults), 0);
    EXPECT_EQ(store.UpdateFaultRecord(fault), 0);
    EXPECT_EQ(store.DeleteFaultRecord(1), 0);
    // The failing calls add no prompts; only the open announced the missing file.
    EXPECT_EQ(prompts_.Prompts().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(store.FaultFilePath())) << "a missing defect file is never created";
}

TEST_F(FaultStoreTest, AddedDefectsGetKeysFromOneAndReadBackWithTheirTrack)
{
    const Task task = MakeTask(QStringLiteral("T1"), true);
    CFaultStore store;
    ASSERT_EQ(store.OpenTaskFaultDB(task), 1);

    // Keys count from 1 in add order, so the three adds get 1, 2 and 3 whatever FaultID they
    // carried.
    _FAULT_ marked{-1, 7, 3, 120, 12, 345, 10, 20, 30, 40, 2, 99, 5, 8};
    ASSERT_EQ(store.AddFaultRecord(marked), 1);
    EXPECT_EQ(marked.FaultID, 1);
    _FAULT_ other = MakeFault(6, 1, 4);
    ASSERT_EQ(store.AddFaultRecord(other), 1);
    EXPECT_EQ(other.FaultID, 2);
    // No channel file exists for channel 42, so this defect reads back with TrackID -1.
    _FAULT_ orphan = MakeFault(42, 1, 4);
    ASSERT_EQ(store.AddFaultRecord(orphan), 1);
    EXPECT_EQ(orphan.FaultID, 3);

    std::vector<_FAULT_> loaded;
    ASSERT_EQ(store.LoadChannelFaults(5, loaded), 1);
    ASSERT_EQ(loaded.size(), 1u);
    // Tag and Extra are not stored; TrackID comes from the task's channel 5 file.
    const _FAULT_ expected{1, 0, 3, 120, 12, 345, 10, 20, 30, 40, 2, 11, 5, 0};
    // memcmp compares every byte of the struct, so each field must match, not only the ones
    // checked by name.
    EXPECT_EQ(std::memcmp(&loaded[0], &expected, sizeof expected), 0);

    ASSERT_EQ(store.LoadChannelFaults(42, loaded), 1);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].TrackID, -1);
    // A channel without rows still answers 1, with an empty vector.
    ASSERT_EQ(store.LoadChannelFaults(77, loaded), 1);
    EXPECT_TRUE(loaded.empty());
}

// A value of -1 in channel, state or standard means that column is not filtered; ids holds the
// expected keys, sorted.
struct QueryCase
{
    int channel;
    int state;
    int standard;
    std::vector<int> ids;
};

TEST_F(FaultStoreTest, QueryFiltersOnEveryGivenColumn)
{
    const Task task = MakeTask(QStringLiteral("T1"), true);
    CFaultStore store;
    ASSERT_EQ(store.OpenTaskFaultDB(task), 1);
    // ids 1..6: (channel, state, standard)
    const _FAULT_ rows[] = {MakeFault(5, 1, 3), MakeFault(5, 0, 3), MakeFault(6, 1, 3),
                            MakeFault(5, 1, 4), MakeFault(6, 2, 4), MakeFault(5, 2, 3)};
    // row is a copy, so the const array stays untouched while AddFaultRecord writes the key into
    // it.
    for (_FAULT_ row : rows)
        ASSERT_EQ(store.AddFaultRecord(row), 1);

    // For example {5, 1, -1} keeps channel 5 with state 1, which gives ids 1 and 4. Row 6 is also
    // channel 5 but has state 2, so it is left out.
    const QueryCase cases[] = {
        {-1, -1, -1, {1, 2, 3, 4, 5, 6}},
        {5, 1, -1, {1, 4}},
        {-1, -1, 4, {4, 5}},
        {6, -1, -1, {3, 5}},
        {5, 2, 3, {6}},
        {7, -1, -1, {}},
    };
    for (const QueryCase& c : cases) {
        // found starts non-empty to check that a query replaces the output instead of appending to
        // it.
        std::vector<_FAULT_> found(1);
        ASSERT_EQ(store.QueryFaults(c.channel, c.state, c.standard, found), 1);
        EXPECT_EQ(IdsOf(found), c.ids) << c.channel << ' ' << c.state << ' ' << c.standard;
    }
}

TEST_F(FaultStoreTest, UpdateChangesTheReviewColumnsOfAnExistingDefectOnly)
{
    const Task task = MakeTask(QStringLiteral("T1"), true);
    CFaultStore store;
    ASSERT_EQ(store.OpenTaskFaultDB(task), 1);
    _FAULT_ fault = MakeFault(5, 2, 3);
    ASSERT_EQ(store.AddFaultRecord(fault), 1);

    // Channel 6 and track 0 are given here. The read-back keeps channel 5 and recomputes TrackID
    // as 11, so only the review columns are taken from the record.
    _FAULT_ changed{fault.FaultID, 0, 9, 121, 13, 1, 11, 21, 31, 41, 1, 0, 6, 0};
    EXPECT_EQ(store.UpdateFaultRecord(changed), 1);
    std::vector<_FAULT_> faults;
    ASSERT_EQ(store.QueryFaults(-1, -1, -1, faults), 1);
    ASSERT_EQ(faults.size(), 1u);
    const _FAULT_ expected{1, 0, 9, 121, 13, 1, 11, 21, 31, 41, 1, 11, 5, 0};   // channel stays 5
    EXPECT_EQ(std::memcmp(&faults[0], &expected, sizeof expected), 0);

    // An id without a row answers 0 and leaves the stored row as it was.
    changed.FaultID = 2;
    changed.FaultStandardID = 55;
    EXPECT_EQ(store.UpdateFaultRecord(changed), 0);
    ASSERT_EQ(store.QueryFaults(-1, -1, -1, faults), 1);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].FaultStandardID, 9);
}

TEST_F(FaultStoreTest, DeleteRemovesTheRowAndTheTopKeyIsReused)
{
    const Task task = MakeTask(QStringLiteral("T1"), true);
    CFaultStore store;
    ASSERT_EQ(store.OpenTaskFaultDB(task), 1);
    for (int i = 0; i < 3; ++i) {
        _FAULT_ fault = MakeFault(5, 1, 3);
        ASSERT_EQ(store.AddFaultRecord(fault), 1);
    }
    EXPECT_EQ(store.DeleteFaultRecord(3), 1);
    // Deleting an id that has no row still answers 1.
    EXPECT_EQ(store.DeleteFaultRecord(99), 1);
    std::vector<_FAULT_> faults;
    ASSERT_EQ(store.QueryFaults(-1, -1, -1, faults), 1);
    EXPECT_EQ(IdsOf(faults), std::vector<int>({1, 2}));
    // The next key is one past the highest remaining key, so removing the top row 3 hands out 3
    // again.
    EXPECT_EQ(store.NextFaultID(), 3);
}

TEST_F(FaultStoreTest, ASelectionIsWrittenAtOnceAndEachRecordSaysWhetherItWasStored)
{
    const Task task = MakeTask(QStringLiteral("T1"), true);
    CFaultStore store;
    ASSERT_EQ(store.OpenTaskFaultDB(task), 1);
    for (int i = 0; i < 4; ++i) {
        _FAULT_ fault = MakeFault(5, 1, 3);
        ASSERT_EQ(store.AddFaultRecord(fault), 1);
    }
    std::vector<_FAULT_> faults;
    ASSERT_EQ(store.QueryFaults(-1, -1, -1, faults), 1);
    // A real row under key 99, which has no stored row to update.
    _FAULT_ missing = faults[0];
    missing.FaultID = 99;
    std::vector<_FAULT_> changed = {faults[0], missing, faults[2]};
    for (_FAULT_& fault : changed)
        fault.FaultState = 0;
    std::vector<char> done;
    // Returns how many records were stored. done gets one flag per input record, in input order:
    // 1, 0, 1, because the middle record is absent.
    EXPECT_EQ(store.UpdateFaultRecords(changed, done), 2);
    EXPECT_EQ(done, (std::vector<char>{1, 0, 1}));
    // Only 1 and 3 now have state 0; rows 2 and 4 keep the state 1 they were added with.
    ASSERT_EQ(store.QueryFaults(-1, 0, -1, faults), 1);
    EXPECT_EQ(IdsOf(faults), std::vector<int>({1, 3}));

    // Removing 4 and 1 leaves 2 and 3, and the absent 99 still raises the count to 3.
    EXPECT_EQ(store.DeleteFaultRecords({4, 99, 1}, done), 3) << "an id without a row counts as deleted";
    EXPECT_EQ(done, (std::vector<char>{1, 1, 1}));
    ASSERT_EQ(store.QueryFaults(-1, -1, -1, faults), 1);
    EXPECT_EQ(IdsOf(faults), std::vector<int>({2, 3}));
    // An empty batch answers 0 and clears done.
    EXPECT_EQ(store.UpdateFaultRecords({}, done), 0);
    EXPECT_TRUE(done.empty());
}

TEST_F(FaultStoreTest, ChosenFileWithoutFaultTableIsRefusedAndThePreviousFileStaysOpen)
{
    const Task task = MakeTask(QStringLiteral("T1"), true);
    CFaultStore store;
    ASSERT_EQ(store.OpenTaskFaultDB(task), 1);
    const QString taskFile = store.FaultFilePath();

    const QString foreign = RootPath(QStringLiteral("foreign.accdb"));
    // The foreign file holds only an unrelated table and no defect table.
    ASSERT_TRUE(ExecuteOn(foreign, QStringLiteral("CREATE TABLE OTHER (a INTEGER)")));
    // The refusal answers 0 with one prompt, and the task file stays open and writable.
    EXPECT_EQ(store.OpenFaultDBFile(foreign), 0);
    ASSERT_EQ(prompts_.Prompts().size(), 1);
    EXPECT_EQ(prompts_.Prompts()[0].text, NotFaultFileText);
    EXPECT_EQ(prompts_.Prompts()[0].type, 64u);
    EXPECT_EQ(store.FaultFilePath(), taskFile);
    EXPECT_EQ(store.IsFaultDBOpen(), 1);
    _FAULT_ fault = MakeFault(5, 1, 3);
    EXPECT_EQ(store.AddFaultRecord(fault), 1);

    // A chosen file that is absent answers 1 with the missing-file prompt, and the store keeps its
    // previous path.
    EXPECT_EQ(store.OpenFaultDBFile(RootPath(QStringLiteral("absent.accdb"))), 1);
    ASSERT_EQ(prompts_.Prompts().size(), 2);
    EXPECT_EQ(prompts_.Prompts()[1].text, MissingFaultFileText);
    EXPECT_EQ(store.FaultFilePath(), taskFile);
}

TEST_F(FaultStoreTest, ChosenDefectFileReplacesTheTaskFileAndKeepsTheTask)
{
    const Task task = MakeTask(QStringLiteral("T1"), true);
    CFaultStore store;
    ASSERT_EQ(store.OpenTaskFaultDB(task), 1);
    const QString chosen = NewDefectFile(QStringLiteral("chosen.accdb"));
    // Only FaultID and channel are given; the other columns take the table's defaults.
    ASSERT_TRUE(ExecuteOn(chosen, QStringLiteral("INSERT INTO FAULT_DETAIL (FaultID, FaultChannelID) VALUES (40, 6)")));

    EXPECT_EQ(store.OpenFaultDBFile(chosen), 1);
    EXPECT_EQ(store.FaultFilePath(), chosen);
    std::vector<_FAULT_> faults;
    ASSERT_EQ(store.LoadChannelFaults(6, faults), 1);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].FaultID, 40);
    // TrackID 12 for channel 6 still comes from the task's channel files, because choosing a file
    // keeps the task.
    EXPECT_EQ(faults[0].TrackID, 12);
    _FAULT_ fault = MakeFault(5, 1, 3);
    ASSERT_EQ(store.AddFaultRecord(fault), 1);
    // The key continues from the chosen file's highest key, 40.
    EXPECT_EQ(fault.FaultID, 41);
    EXPECT_TRUE(prompts_.Prompts().isEmpty());
}

TEST_F(FaultStoreTest, OpeningAnotherTaskRepointsTheStore)
{
    const Task first = MakeTask(QStringLiteral("T1"), true);
    const Task second = MakeTask(QStringLiteral("T2"), true);
    CFaultStore store;
    ASSERT_EQ(store.OpenTaskFaultDB(first), 1);
    _FAULT_ fault = MakeFault(5, 1, 3);
    ASSERT_EQ(store.AddFaultRecord(fault), 1);

    ASSERT_EQ(store.OpenTaskFaultDB(second), 1);
    std::vector<_FAULT_> faults;
    ASSERT_EQ(store.QueryFaults(-1, -1, -1, faults), 1);
    // The second task has its own empty file, so the first task's defect is not visible.
    EXPECT_TRUE(faults.empty());

    // A task without files has no defect file: nothing may land in the previous one.
    Task empty;
    // A default Task with only a name set has no files.
    empty.TaskName = QStringLiteral("T3");
    // This answers 1 with no prompt but leaves the store closed, so the later add fails instead of
    // writing into the previous task's file.
    EXPECT_EQ(store.OpenTaskFaultDB(empty), 1);
    EXPECT_EQ(store.IsFaultDBOpen(), 0);
    EXPECT_EQ(store.AddFaultRecord(fault), 0);
    EXPECT_TRUE(prompts_.Prompts().isEmpty());
}

TEST_F(FaultStoreTest, OpenedOnAWorkerAndUsedOnTheMainThread)
{
    const Task task = MakeTask(QStringLiteral("T1"), true);
    CFaultStore store;
    int opened = 0;
    std::vector<_FAULT_> loaded(1);
    // The store is opened and read on the worker, then used on the main thread after join.
    std::thread worker([&] {
        opened = store.OpenTaskFaultDB(task);
        store.LoadChannelFaults(5, loaded);
    });
    worker.join();
    ASSERT_EQ(opened, 1);
    // loaded started with one element and comes back empty, because the new file has no rows.
    EXPECT_TRUE(loaded.empty());

    _FAULT_ fault = MakeFault(5, 1, 3);
    EXPECT_EQ(store.AddFaultRecord(fault), 1);
    ASSERT_EQ(store.LoadChannelFaults(5, loaded), 1);
    EXPECT_EQ(loaded.size(), 1u);
}

// The main frame asks whether a defect file is open while the progress
// dialog's worker re-points and reloads the store.
TEST_F(FaultStoreTest, OpenStateCanBeAskedWhileAWorkerReopensTheStore)
{
    // Opens alternate between a task with and a task without a defect file, so 100 of the 200
    // opens prompt.
    const Task tasks[] = {MakeTask(QStringLiteral("T1"), true), MakeTask(QStringLiteral("T2"), false)};
    CFaultStore store;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        std::vector<_FAULT_> loaded;
        for (int i = 0; i < 200; ++i) {
            store.OpenTaskFaultDB(tasks[i % 2]);
            store.LoadChannelFaults(5, loaded);
        }
        store.OpenTaskFaultDB(tasks[0]);
        done = true;
    });
    int answers = 0;
    // Each poll adds the open flag and 1 for a non-empty path. A positive total shows that the
    // queries returned while the worker was running.
    while (!done)
        answers += store.IsFaultDBOpen() + !store.FaultFilePath().isEmpty();
    worker.join();
    EXPECT_GT(answers, 0);
    // The worker ends on the first task, which leaves the store open.
    EXPECT_EQ(store.IsFaultDBOpen(), 1);
    EXPECT_EQ(prompts_.Prompts().size(), 100);
}

// A damaged row (a null, a text or a number past 32 bits) used to fail the
// whole read, so one bad row hid every defect of the task.
TEST_F(FaultStoreTest, RowsWithValuesThatAreNo32BitIntegerAreSkippedAndCounted)
{
    const Task task = MakeTask(QStringLiteral("T1"), true);
    const QString path = FaultFilePathFor(task);
    // Files from the inspection side need not refuse nulls as ours do.
    ASSERT_TRUE(ExecuteOn(path, QStringLiteral("DROP TABLE FAULT_DETAIL")));
    // Columns without a type let the rows below hold a null, a text and a value beyond 32 bits.
    ASSERT_TRUE(ExecuteOn(path, QStringLiteral("CREATE TABLE FAULT_DETAIL (FaultID INTEGER PRIMARY KEY, FaultChannelID, "
                                               "FaultStandardID, FaultImage, FaultKM, FaultM, FaultX, FaultY, FaultCx, "
                                               "FaultCy, FaultState)")));
    CFaultStore store;
    // The store is opened before the rows are inserted through another connection, so its reads
    // must see them.
    ASSERT_EQ(store.OpenTaskFaultDB(task), 1);
    // Row 2 holds text in FaultX, row 3 holds 4294967296 (2^32), and row 4 has a null standard.
    ASSERT_TRUE(ExecuteOn(path, QStringLiteral("INSERT INTO FAULT_DETAIL (FaultID, FaultChannelID, FaultStandardID, "
                                               "FaultImage, FaultKM, FaultM, FaultX, FaultY, FaultCx, FaultCy, FaultState) VALUES "
                                               "(1, 5, 3, 0, 0, 0, 10, 0, 0, 0, 1), (2, 5, 3, 0, 0, 0, 'left', 0, 0, 0, 1), "
                                               "(3, 5, 3, 0, 0, 0, 4294967296, 0, 0, 0, 1), "
                                               "(4, 5, NULL, 0, 0, 0, 10, 0, 0, 0, 1), (5, 5, 3, 0, 0, 0, 20, 0, 0, 0, 2)")));
    std::vector<_FAULT_> faults;
    int unreadable = -1;
    // Rows 2, 3 and 4 are skipped and counted, and rows 1 and 5 are returned.
    EXPECT_EQ(store.LoadChannelFaults(5, faults, &unreadable), 1);
    EXPECT_EQ(IdsOf(faults), (std::vector<int>{1, 5}));
    EXPECT_EQ(unreadable, 3);
    // The count covers only the rows the query matches. Rows 1 to 4 have state 1, and three of
    // them are bad, so the count is 3. For state 2 only the sound row 5 matches, so the count is
    // 0.
    EXPECT_EQ(store.QueryFaults(-1, 1, -1, faults, &unreadable), 1);
    EXPECT_EQ(IdsOf(faults), (std::vector<int>{1}));
    EXPECT_EQ(unreadable, 3);
    EXPECT_EQ(store.QueryFaults(-1, 2, -1, faults, &unreadable), 1);
    EXPECT_EQ(unreadable, 0);

    // With the top key at 2147483647, the largest 32-bit int, the next key would overflow, so the
    // add answers 0.
    ASSERT_TRUE(ExecuteOn(path, QStringLiteral("UPDATE FAULT_DETAIL SET FaultID = 2147483647 WHERE FaultID = 5")));
    _FAULT_ fault = MakeFault(5, 1, 3);
    EXPECT_EQ(store.AddFaultRecord(fault), 0) << "no key above the 32-bit range";
}

// The inspection side delivers a new defect file by renaming it over the old
// one while the task is open: the store used to keep reading the old file,
// and every add then answered 0.
TEST_F(FaultStoreTest, DefectFileRenamedOverTheOpenOneIsReadAgain)
{
    const Task task = MakeTask(QStringLiteral("T1"), true);
    const QString path = FaultFilePathFor(task);
    CFaultStore store;
    ASSERT_EQ(store.OpenTaskFaultDB(task), 1);
    _FAULT_ old = MakeFault(5, 1, 3);
    ASSERT_EQ(store.AddFaultRecord(old), 1);

    const QString delivered = NewDefectFile(QStringLiteral("delivered.accdb"));
    ASSERT_TRUE(ExecuteOn(delivered, QStringLiteral("INSERT INTO FAULT_DETAIL (FaultID, FaultChannelID, FaultStandardID, "
                                                    "FaultState) VALUES (7, 5, 3, 2), (8, 6, 3, 2)")));
    // The delivered file takes the open file's path while the store still holds it.
    ASSERT_EQ(std::rename(QFile::encodeName(delivered).constData(), QFile::encodeName(path).constData()), 0);

    std::vector<_FAULT_> faults;
    // The query sees the delivered rows 7 and 8; the earlier row 1 is gone with the replaced file.
    ASSERT_EQ(store.QueryFaults(-1, -1, -1, faults), 1);
    EXPECT_EQ(IdsOf(faults), (std::vector<int>{7, 8}));
    _FAULT_ added = MakeFault(6, 2, 3);
    EXPECT_EQ(store.AddFaultRecord(added), 1);
    // Key 9 follows the delivered file's top key, 8.
    EXPECT_EQ(added.FaultID, 9);

    // Reopening the same task reads the renamed file, and the added row is kept: channel 6 holds 8
    // and 9.
    ASSERT_EQ(store.OpenTaskFaultDB(task), 1);
    ASSERT_EQ(store.LoadChannelFaults(6, faults), 1);
    EXPECT_EQ(IdsOf(faults), (std::vector<int>{8, 9}));
}
}
