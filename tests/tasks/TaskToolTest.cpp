// lumetra-task run as a program over a stored task and over a task
// directory: the lines it prints are the engines' lines, its exit status
// tells clean (0), problems (1) and wrong usage (2).

#include "CCheckFileEngine.h"
#include "CFileReader.h"
#include "ConnectedStore.h"
#include "CSegmentEngine.h"
#include "CTaskDirectoryScan.h"
#include "RecordingReport.h"
#include "TaskFiles.h"
#include "ToolProcess.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Runs the lumetra-task program as a separate process, either on a task stored in the connected
// store (named by its ID) or on a task directory on disk. Each test compares the lines the program
// prints with the lines the engines report in-process, and checks its exit status: 0 for clean, 1
// for problems or a missing task or database, and 2 for wrong usage. The fixture builds two
// channels before every test, and storeTask puts them into the store for the check and split
// commands. The last test scans a split piece back in as a task of its own and reads it again.
constexpr int kWidth = 32;
constexpr int kHeight = 16;

ToolRun runTool(const QStringList& arguments)
{
    return RunToolProcess(QStringLiteral(LUMETRA_TOOL_DIR "/lumetra-task"), arguments);
}

// Between two uniform frames every row difference equals the level step, so LO's steps are
// 115-100=15 and 131-115=16.
std::vector<uint8_t> Flat(uint8_t value) { return MakeFlatJpeg(kWidth, kHeight, value); }

class TaskTool : public ConnectedStoreTest
{
protected:
    void SetUp() override
    {
        ConnectedStoreTest::SetUp();
        // Channel LO: levels 100, 115, 131: a break at threshold 15, none at 16.
        files.addChannel("LO", "左外", MakerOf(kWidth, kHeight, {Flat(100), Flat(115), Flat(131)}), 3);
        // LC's second frame is kWidth/2 = 16 pixels wide against the channel's 32×16, which check
        // reports as a check error and continuity as a read error on frame 2.
        files.addChannel(
            "LC", "左中", MakerOf(kWidth, kHeight, {Flat(50), MakeFlatJpeg(kWidth / 2, kHeight, 50)}), 2);
    }

    // Stores the task with its files on the base database's channels 1 and 2.
    int storeTask()
    {
        TaskRecord task = files.task();
        task.StartTime = QDateTime(QDate(2024, 3, 5), QTime(8, 9, 10));
        task.EndTime = task.StartTime;
        QString errorText;
        // The loop below copies task.TaskID into every file after this call, so the task must be
        // added before its files.
        EXPECT_EQ(store->AddTask(task, errorText), 1) << errorText.toStdString();
        for (size_t i = 0; i < task.files.size(); ++i) {
            TaskFileRecord file = task.files[i];
            file.TaskID = task.TaskID;
            // TrackID is one-based by position: file 0 goes on channel 1 and file 1 on channel 2.
            file.TrackID = int(i) + 1;
            EXPECT_EQ(store->AddTaskFile(file), 1) << store->GetLastErrorText().toStdString();
        }
        return task.TaskID;
    }

    TaskFiles files;
};

} // namespace

TEST_F(TaskTool, CheckOfAStoredTaskPrintsTheEngineLines)
{
    const int id = storeTask();
    const ToolRun run = runTool({"check", QString::number(id)});
    // Status 1, not 0, because LC's odd-sized frame 2 is a problem.
    EXPECT_EQ(run.status, 1) << run.err.toStdString();

    TaskRecord stored;
    ASSERT_EQ(store->GetTask(id, stored), 1);
    RecordingReport report;
    CTaskStopFlag stop;
    // Running the same engine on the same stored record gives the reference that the program's
    // stdout must match line for line.
    CCheckFileEngine(stored, report, stop).run();
    EXPECT_EQ(run.lines(), report.lines);
    EXPECT_EQ(run.lines(), QStringList{"[左中] 第 2 帧  校验错误"});
    // The completion message goes to stderr, so stdout holds only problem lines.
    EXPECT_TRUE(run.err.contains("任务校验完成！")) << run.err.toStdString();
}

TEST_F(TaskTool, ContinuityTakesTheThresholdFromDoorOrTheCommandLine)
{
    const QString directory = files.path();
    // With no Door option and no --threshold, LO breaks at frame 3 (step 16) but not at frame 2
    // (step 15), which fits a threshold of 15.
    ToolRun run = runTool({"continuity", directory});
    EXPECT_EQ(run.status, 1);
    // The channels in the order of the base database's channel definitions.
    EXPECT_EQ(run.lines(), (QStringList{"[左外] 第 3 帧 有断裂", "[左中] 第 2 帧 读取错误"}));

    // With Door at 16, frame 3's step of 16 no longer exceeds the threshold, so only the read
    // error remains.
    ASSERT_EQ(store->SetAppOption("Door", "16"), 1);
    run = runTool({"continuity", directory, "--quiet"});
    EXPECT_EQ(run.lines(), QStringList{"[左中] 第 2 帧 读取错误"});
    // A --threshold on the command line wins over Door's 16, so both lines come back; two threads
    // give the same count.
    run = runTool({"continuity", directory, "--threshold", "15", "--threads", "2"});
    EXPECT_EQ(run.lines().size(), 2);

    // Once LC's data file is removed, LO alone is checked at 16, finds no break, and the run exits
    // 0.
    ASSERT_TRUE(QFile::remove(files.dataPath(2)));
    run = runTool({"continuity", directory, "--threshold", "16"});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();  // the empty channel folder is no channel
}

TEST_F(TaskTool, SplitWritesTheNewTaskDirectory)
{
    const QTemporaryDir output;
    const int id = storeTask();
    // Frames 2 to 3 of the stored task are split into a new task directory under --out.
    const ToolRun run = runTool({"split", QString::number(id), "--start", "2", "--end", "3", "--out", output.path()});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(QFile::exists(output.path() + "/京沪线_2_3/LO/LO_run.bimf"));
    // LC has only two frames, so the range 2 to 3 leaves it just frame 2.
    EXPECT_EQ(FramesOf(output.path() + "/京沪线_2_3/LC/LC_run.bimf").size(), 1u);
    EXPECT_TRUE(run.err.contains("文件分割完成!"));
}

TEST_F(TaskTool, WrongUsageExitsWithTwoAndAMissingTaskWithOne)
{
    const QString directory = files.path();
    // In order: no arguments, an unknown command, no target, two targets, a threshold given to
    // check, a threshold of 0, a --threshold with no value, a split with no --out, and an end
    // before the start.
    const QStringList usage[] = {
        {},
        {"verify", directory},
        {"check"},
        {"check", directory, directory},
        {"check", directory, "--threshold", "5"},
        {"continuity", directory, "--threshold", "0"},
        {"continuity", directory, "--threshold"},
        {"split", directory, "--start", "3", "--end", "9"},
        {"split", directory, "--start", "3", "--end", "2", "--out", directory},
    };
    for (const QStringList& arguments : usage) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        EXPECT_EQ(runTool(arguments).status, 2);
    }
    // A numeric target is a task ID; an ID that is not in the store is a problem (status 1) with
    // this exact message, not wrong usage.
    const ToolRun unknown = runTool({"check", "999"});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(unknown.err, "lumetra-task: task 999: no such task in the base database\n");
    // A path that does not exist is likewise status 1, as are a --db that is not there and a
    // zero-filled one.
    EXPECT_EQ(runTool({"check", directory + "/none"}).status, 1);
    EXPECT_EQ(runTool({"check", "1", "--db", directory + "/none.mdb"}).status, 1);
    // The failed --db run must not leave a new database file behind.
    EXPECT_FALSE(QFile::exists(directory + "/none.mdb"));

    // The program directory's database that does not open is no quiet run without it.
    store.reset();
    // Releasing the store first lets the file be overwritten; 4096 bytes of 'x' give a database
    // that cannot be opened.
    QFile database(dir.databasePath());
    ASSERT_TRUE(database.open(QIODevice::WriteOnly | QIODevice::Truncate));
    database.write(QByteArray(4096, 'x'));
    database.close();
    const ToolRun damaged = runTool({"check", directory});
    EXPECT_EQ(damaged.status, 1);
    // The program stops before checking anything, so nothing reaches stdout.
    EXPECT_TRUE(damaged.lines().isEmpty());
    EXPECT_TRUE(damaged.err.startsWith("lumetra-task: cannot open the base database")) << damaged.err.toStdString();
}

TEST_F(TaskTool, SplitPieceIsFoundStoredAndReadAgainLikeAnImportedTask)
{
    const int id = storeTask();
    TaskRecord stored;
    ASSERT_EQ(store->GetTask(id, stored), 1);
    const QTemporaryDir output;
    SegmentSettings settings;
    settings.startFrame = 2;
    settings.endFrame = 3;
    settings.splitName = CSegmentEngine::SplitName(stored.LineName, 2, 3);
    settings.outputPath = output.path();
    // An empty string means the directory was made; the engine writes into it, so this must come
    // first.
    ASSERT_EQ(CSegmentEngine::CreateOutputTaskDirectory(settings), QString());
    RecordingReport splitting;
    CTaskStopFlag stop;
    ASSERT_TRUE(CSegmentEngine(stored, settings, splitting, stop).run().clean());

    // Found as import finds a task directory, stored as a task of its own.
    TaskRecord piece;
    QString error;
    ASSERT_TRUE(CTaskDirectoryScan::Scan(CSegmentEngine::OutputTaskDirectory(settings), store.get(), &piece, &error))
        << error.toStdString();
    ASSERT_EQ(piece.files.size(), 2u);
    EXPECT_EQ(piece.LineName, "京沪线_2_3");
    // The piece is given its task name and times here, before it is stored.
    piece.TaskName = settings.splitName;
    piece.StartTime = QDateTime(QDate(2024, 3, 5), QTime(9, 0));
    piece.EndTime = piece.StartTime;
    QString errorText;
    ASSERT_EQ(store->AddTask(piece, errorText), 1) << errorText.toStdString();
    // Each file is taken by value, so setting its TaskID leaves piece.files as Scan filled it.
    for (TaskFileRecord file : piece.files) {
        file.TaskID = piece.TaskID;
        ASSERT_EQ(store->AddTaskFile(file), 1) << store->GetLastErrorText().toStdString();
    }
    TaskRecord again;
    ASSERT_EQ(store->GetTask(piece.TaskID, again), 1);
    ASSERT_EQ(again.files.size(), 2u);
    EXPECT_EQ(again.files[0].TrackName, "左外");

    // Its frames are the source's, byte for byte, through the program's reader.
    for (size_t channel = 0; channel < 2; ++channel) {
        // FramesOf is zero-based, so piece frame k, which is source frame k+1 for a start of 2,
        // sits at source[k]; for example, piece frame 1 is source frame 2 at index 1.
        const auto source = FramesOf(stored.files[channel].FilePath);
        CFileReader reader;
        ASSERT_EQ(reader.OpenFromTaskFile(again.files[channel]), 1);
        for (int frame = 1; frame <= reader.GetFrameCount(); ++frame) {
            int bytes = 0;
            int km = 0;
            int m = 0;
            // A null buffer of size 0 only reports the frame's byte count, which sizes the buffer
            // for the second read.
            ASSERT_EQ(reader.ReadFrame(frame, nullptr, 0, &bytes, &km, &m), 1);
            std::vector<uint8_t> jpeg(static_cast<size_t>(bytes));
            ASSERT_EQ(reader.ReadFrame(frame, reinterpret_cast<char*>(jpeg.data()), bytes, &bytes, &km, &m), 1);
            EXPECT_EQ(jpeg, source[size_t(frame)]) << "channel " << channel << " frame " << frame;
        }
    }
    // The piece's second channel holds the other-size frame: the check finds it there again.
    RecordingReport check;
    CCheckFileEngine(again, check, stop).run();
    // The half-width frame was source frame 2 and is now the piece's frame 1.
    EXPECT_EQ(check.lines, QStringList{"[左中] 第 1 帧  校验错误"});
}
