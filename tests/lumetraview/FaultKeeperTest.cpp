// What the viewer does with the defects drawn, changed and deleted in the
// control: stored in a real defect file when it has one (and said why not
// when that fails), kept in memory with fresh FaultIDs when it has none.

#include "ChannelFiles.h"
#include "CPromptRecorder.h"
#include "FaultKeeper.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace
{
// Every row written in SetUp and every row read back by storedRows belongs to this one channel.
constexpr int Channel = 1020;

class FaultKeeperTest : public ::testing::Test
{
protected:
    // The defect file starts with two rows, ids 1 and 2, so the keeper in each fixture test stores
    // into a file.
    void SetUp() override
    {
        defectFile = files.writeDefects("defects.accdb", {FaultOn(Channel, 1), FaultOn(Channel, 2)});
        QString error;
        ASSERT_TRUE(keeper.OpenDefectFile(defectFile, &error)) << error.toStdString();
    }

    // The rows of the channel as another reader of the file sees them.
    std::vector<_FAULT_> storedRows() const
    {
        // A separate CFaultStore reads the file itself, so the checks see what was written and not
        // what the keeper holds in memory. Both calls answer 1 on success.
        CFaultStore reader;
        std::vector<_FAULT_> rows;
        EXPECT_EQ(reader.OpenFaultDBFile(defectFile), 1);
        EXPECT_EQ(reader.LoadChannelFaults(Channel, rows), 1);
        return rows;
    }

    // It answers nullopt when no stored row has that id, which is how a deletion is checked.
    std::optional<_FAULT_> storedRow(int faultId) const
    {
        for (const _FAULT_& row : storedRows())
            if (row.FaultID == faultId)
                return row;
        return std::nullopt;
    }

    CPromptRecorder prompts;
    ChannelFiles files;
    QString defectFile;
    FaultKeeper keeper;
};

std::string Text(const QString& text)
{
    return text.toStdString();
}
}

TEST_F(FaultKeeperTest, AddedChangedAndDeletedDefectsAreStoredInTheDefectFile)
{
    ASSERT_TRUE(keeper.Stores());
    // Image 5 and FaultX 30 are checked below. A FaultID of -1 marks a defect the file does not
    // hold yet, and Add writes the new key back into the record.
    _FAULT_ drawn = FaultOn(Channel, 5, 30, 40);
    drawn.FaultID = -1;
    drawn.FaultStandardID = 1003;
    ASSERT_EQ(keeper.Add(&drawn), 1);
    EXPECT_EQ(drawn.FaultID, 3) << "after the two rows of the file";
    EXPECT_EQ(Text(keeper.LastEvent()), "defect 3 added and stored");
    std::optional<_FAULT_> row = storedRow(3);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->FaultImage, 5);
    EXPECT_EQ(row->FaultX, 30);
    EXPECT_EQ(row->FaultStandardID, 1003);

    drawn.FaultState = FaultStatePending;
    drawn.FaultCy = 700;
    keeper.Modify(drawn);
    EXPECT_EQ(Text(keeper.LastEvent()), "defect 3 changed and stored");
    row = storedRow(3);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->FaultState, FaultStatePending);
    EXPECT_EQ(row->FaultCy, 700);

    // Row 1 was written in SetUp. After it goes, rows 2 and 3 remain, so two rows are left.
    keeper.Delete(1);
    EXPECT_EQ(Text(keeper.LastEvent()), "defect 1 deleted from the defect file");
    EXPECT_FALSE(storedRow(1));
    EXPECT_EQ(storedRows().size(), 2u);
    EXPECT_TRUE(prompts.Prompts().isEmpty());
}

// Each file is spoiled only after it opened successfully. Add then answers 0, leaves the FaultID
// at -1, and the event names the reason and the path.
TEST_F(FaultKeeperTest, AFileThatTakesNothingAnswersZeroAndSaysWhy)
{
    const struct
    {
        const char* what;
        std::function<bool(const QString& path)> spoil;
        const char* reason;
    } cases[] = {
        {"file removed", [](const QString& path) { return QFile::remove(path); }, "is gone"},
        {"table dropped", [](const QString& path) { return ChannelFiles::execute(path, "DROP TABLE FAULT_DETAIL"); },
         "refused it"},
    };
    for (const auto& c : cases) {
        const QString path = files.writeDefects(QString::fromUtf8(c.what) + ".accdb", {FaultOn(Channel, 1)});
        FaultKeeper spoilt;
        ASSERT_TRUE(spoilt.OpenDefectFile(path, nullptr)) << c.what;
        ASSERT_TRUE(c.spoil(path)) << c.what;
        _FAULT_ drawn = FaultOn(Channel, 3);
        drawn.FaultID = -1;
        EXPECT_EQ(spoilt.Add(&drawn), 0) << c.what;
        EXPECT_EQ(drawn.FaultID, -1) << c.what;
        const QString event = spoilt.LastEvent();
        EXPECT_TRUE(event.startsWith("new defect not kept") && event.contains(c.reason) && event.contains(path))
            << Text(event);
    }
    EXPECT_TRUE(prompts.Prompts().isEmpty());
}

// No row has id 99, so Modify stores nothing and the file keeps its two rows.
TEST_F(FaultKeeperTest, AChangeOfADefectTheFileDoesNotHoldIsNotStored)
{
    _FAULT_ unknown = FaultOn(Channel, 1);
    unknown.FaultID = 99;
    keeper.Modify(unknown);
    EXPECT_TRUE(keeper.LastEvent().startsWith("change of defect 99 not stored")) << Text(keeper.LastEvent());
    EXPECT_EQ(storedRows().size(), 2u);
}

// A missing path and a file that is not SQLite both fail to open. The error names the path, and
// the keeper then does not store.
TEST_F(FaultKeeperTest, FilesItCannotStoreInAreRefusedWithoutAPrompt)
{
    const QString notSqlite = files.writeBytes("text.accdb", "no database here");
    for (const QString& bad : {files.path("missing.accdb"), notSqlite}) {
        FaultKeeper other;
        QString error;
        EXPECT_FALSE(other.OpenDefectFile(bad, &error));
        EXPECT_TRUE(error.contains(bad)) << Text(error);
        EXPECT_FALSE(other.Stores());
    }
    EXPECT_TRUE(prompts.Prompts().isEmpty());
}

// Without a file, a new id is one more than the largest id seen, whether it came from an earlier
// Add or from a selection.
TEST(FaultKeeper, WithoutADefectFileDefectsGetIdsAfterTheLargestSeenAndAreNotStored)
{
    FaultKeeper keeper;
    EXPECT_FALSE(keeper.Stores());
    _FAULT_ first = FaultOn(1, 1);
    ASSERT_EQ(keeper.Add(&first), 1);
    EXPECT_EQ(first.FaultID, 1);
    EXPECT_EQ(Text(keeper.LastEvent()), "defect 1 added, not stored (no defect file)");

    // Selecting defect 7 counts as seeing id 7, so the next Add gives 8 and not 2.
    keeper.Select(2, 7);
    EXPECT_EQ(Text(keeper.LastEvent()), "defect 7 selected on track 2");
    _FAULT_ second = FaultOn(1, 2);
    ASSERT_EQ(keeper.Add(&second), 1);
    EXPECT_EQ(second.FaultID, 8);

    keeper.Modify(second);
    EXPECT_TRUE(keeper.LastEvent().contains("not stored")) << Text(keeper.LastEvent());
    keeper.Delete(8);
    EXPECT_EQ(Text(keeper.LastEvent()), "defect 8 deleted, not stored (no defect file)");
    // A null record is refused with 0 rather than being given an id.
    EXPECT_EQ(keeper.Add(nullptr), 0);
}
