// The three file-tool dialogs driven through their own widgets over a
// simulated run with injected damage: what they list is what lumetra-task
// prints, the exports, stopping and closing while a worker runs, the
// threshold and split range refusals, and a stopped split.

#include "CAppOptions.h"
#include "CCommonDialogRecorder.h"
#include "CProblemList.h"
#include "CPromptRecorder.h"
#include "CTaskDirectoryScan.h"
#include "CTaskInfo_CheckFile_Dlg.h"
#include "CTaskInfo_Segment.h"
#include "CTaskInfo_VerifySequence.h"
#include "ConnectedStore.h"
#include "SimulatedRun.h"
#include "TaskFiles.h"
#include "ToolProcess.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>

namespace {

ToolRun runTool(const QStringList& arguments)
{
    return RunToolProcess(QStringLiteral(LUMETRA_TOOL_DIR "/lumetra-task"), arguments);
}

QStringList Reversed(QStringList lines)
{
    // lines is taken by value, so the caller's list is left unchanged.
    std::reverse(lines.begin(), lines.end());
    return lines;
}

void Click(QPushButton* button)
{
    // A disabled button ignores the click, so this assertion turns a silent no-op into a failure
    // that names the button.
    ASSERT_TRUE(button->isEnabled()) << button->text().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

// Holds the worker once at a progress position until the test lets it go,
// so that "停止" is pressed at a known frame.
class WorkerHold
{
public:
    CTaskReportBridge::ProgressTap at(int position)
    {
        // Only the first progress report at exactly this position blocks; exchange lets later ones
        // pass straight through, including those of a second run.
        return [this, position](const TaskProgress& progress) {
            if (!progress.hasPosition() || progress.position != position || held_.exchange(true))
                return;
            reached_ = true;
            // The wait is capped at 30 s, so a failing test cannot leave the worker blocked
            // forever.
            released_.wait_for(std::chrono::seconds(30));
        };
    }
    // Polls while processing events, so the dialog keeps handling its signals while the test
    // waits.
    bool waitUntilReached() { return QTest::qWaitFor([this] { return reached_.load(); }, 30000); }
    // Call this once only: a second set_value on the promise throws.
    void release() { release_.set_value(); }

private:
    std::atomic<bool> held_{false};
    std::atomic<bool> reached_{false};
    std::promise<void> release_;
    // Declared after release_, so the promise already exists when this initializer takes its
    // future.
    std::shared_future<void> released_ = release_.get_future().share();
};

// A simulated run of three channels, 60 frames, damaged, scanned as
// lumetra-task scans a task directory, with the same base database.
class ToolDialogs : public ConnectedStoreTest
{
protected:
    void SetUp() override
    {
        ConnectedStoreTest::SetUp();
        ASSERT_TRUE(run.ok()) << run.error().toStdString();
        QString error;
        // The scan fills the task as lumetra-task would; the names are then set for the dialogs'
        // texts.
        ASSERT_TRUE(CTaskDirectoryScan::Scan(run.outputDirectory(), store.get(), &task, &error))
            << error.toStdString();
        task.TaskName = QStringLiteral("模拟任务");
        task.LineName = QStringLiteral("京沪线");
    }

    QStringList toolLines(const QStringList& arguments)
    {
        // Status 1 is expected because the injected damage leaves problems to report.
        const ToolRun tool = runTool(QStringList(arguments) << run.outputDirectory() << "--db" << dir.path() << "--quiet");
        EXPECT_EQ(tool.status, 1) << tool.err.toStdString();
        return tool.lines();
    }

    // Presses "开始" and waits for the run's end.
    static void RunToEnd(CTaskToolDialog& dialog)
    {
        Click(dialog.StartButton());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.IsRunning(); }, 60000));
    }

    // Presses "停止" while the worker is held, lets it go and waits for the end.
    static void StopWhenHeld(CTaskToolDialog& dialog, WorkerHold& hold)
    {
        ASSERT_TRUE(hold.waitUntilReached());
        // Stop is pressed while the worker is blocked and the worker is released afterwards, so it
        // sees the stop right after the held position.
        Click(dialog.StopButton());
        hold.release();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.IsRunning(); }, 30000));
    }

    static bool IdleButtons(const CTaskToolDialog& dialog)
    {
        return dialog.StartButton()->isEnabled() && dialog.ExitButton()->isEnabled()
            && !dialog.StopButton()->isEnabled();
    }

    // The injected damage: channel 1 frame 7 corrupt, a wrong-size frame in channel 2, channel 2
    // frames 30-33 lost, and channel 3's index missing.
    SimulatedRun run{{"--preset", "tiny", "--frames", "60", "--channels", "3", "--seed", "11", "--inject",
                      "corrupt-jpeg:1:7", "--inject", "other-size:2:20", "--inject", "lost-frames:2:30-33",
                      "--inject", "missing-index:3"}};
    TaskRecord task;
    CPromptRecorder prompts;
    CCommonDialogRecorder files;
};

} // namespace

TEST_F(ToolDialogs, ChecksListTheToolsLinesNewestFirstAndExportThemOldestFirst)
{
    struct Case
    {
        const char* name;
        QStringList arguments;
        std::function<std::unique_ptr<CTaskCheckDialog>()> make;
        QString exportName;
    };
    const Case cases[] = {
        {"verification", {"check"},
         [&] { return std::make_unique<CTaskInfo_CheckFile_Dlg>(task, store.get()); }, "丢失.txt"},
        {"full decode", {"check", "--decode"},
         [&] {
             auto dialog = std::make_unique<CTaskInfo_CheckFile_Dlg>(task, store.get());
             QTest::mouseClick(dialog->FullDecodeBox(), Qt::LeftButton);
             return dialog;
         },
         "丢失.txt"},
        {"continuity", {"continuity", "--threshold", "15"},
         [&] { return std::make_unique<CTaskInfo_VerifySequence>(task, store.get()); }, "断裂.txt"},
    };
    const QTemporaryDir exports;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList expected = toolLines(c.arguments);
        ASSERT_GE(expected.size(), 2);
        std::unique_ptr<CTaskCheckDialog> dialog = c.make();
        dialog->show();
        // Before a start, the overall line counts the task's three files and export is off.
        EXPECT_EQ(dialog->OverallEdit()->text(), "总共 [3] 个文件需要检查");
        EXPECT_FALSE(dialog->ExportButton()->isEnabled());
        RunToEnd(*dialog);

        // The dialog shows the newest line first, so its list is the tool's output reversed.
        EXPECT_EQ(dialog->ProblemList()->LinesNewestFirst(), Reversed(expected));
        ASSERT_FALSE(prompts.Prompts().isEmpty());
        EXPECT_EQ(prompts.Prompts().last().text,
                  QStringLiteral("任务校验完成！\r\n     共发现[%1]项错误!").arg(expected.size()));
        EXPECT_TRUE(IdleButtons(*dialog));

        const QString path = exports.filePath(c.exportName);
        files.QueuePath(path);
        Click(dialog->ExportButton());
        EXPECT_EQ(files.Requests().last().path, c.exportName);
        // Export writes the lines oldest first, joined by CRLF, with a trailing CRLF.
        EXPECT_EQ(FileBytes(path), (expected.join("\r\n") + "\r\n").toUtf8());
        EXPECT_EQ(prompts.Prompts().last().text, "保存文件成功!");
        // A path inside a directory that does not exist makes the save fail with its own prompt.
        files.QueuePath(exports.filePath("none/" + c.exportName));
        Click(dialog->ExportButton());
        EXPECT_EQ(prompts.Prompts().last().text, "保存文件失败!\r\n  目标文件不可访问");
    }
}

TEST_F(ToolDialogs, CleanRunEndsWithNoLinesAndExportStaysOff)
{
    TaskFiles clean;
    const auto flat = [](uint8_t level) { return MakeFlatJpeg(32, 16, level); };
    // Three flat frames of distinct levels in one channel give no problems, so export stays off
    // after the run.
    clean.addChannel("LO", "左外", MakerOf(32, 16, {flat(90), flat(95), flat(100)}), 3);
    CTaskInfo_VerifySequence dialog(clean.task(), store.get());
    dialog.show();
    RunToEnd(dialog);
    EXPECT_EQ(dialog.ProblemList()->count(), 0);
    EXPECT_EQ(prompts.Prompts().last().text, "任务校验完成！\r\n     共发现[0]项错误!");
    EXPECT_FALSE(dialog.ExportButton()->isEnabled());
}

TEST_F(ToolDialogs, StopEndsTheCheckWhereItIsAndTheNextStartBeginsAgain)
{
    WorkerHold hold;  // outlives the dialog, whose worker it may hold
    CTaskInfo_CheckFile_Dlg dialog(task, store.get());
    dialog.show();
    RunToEnd(dialog);
    const QStringList whole = dialog.ProblemList()->LinesNewestFirst();

    // The reference list comes from an unheld run; this second run is held at position 10.
    dialog.SetProgressTap(hold.at(10));
    Click(dialog.StartButton());
    // While the check runs, start, exit and export are all off.
    EXPECT_FALSE(dialog.StartButton()->isEnabled());
    EXPECT_FALSE(dialog.ExitButton()->isEnabled());
    EXPECT_FALSE(dialog.ExportButton()->isEnabled());
    StopWhenHeld(dialog, hold);

    // Channel 1's frame 7 is damaged: found before the stop at frame 10.
    EXPECT_EQ(dialog.ProblemList()->count(), 1);
    EXPECT_EQ(prompts.Prompts().last().text, "用户终止校验！\r\n     共发现[1]项错误!");
    EXPECT_EQ(dialog.ProgressBar()->value(), 10);
    EXPECT_TRUE(IdleButtons(dialog));

    // With the tap removed, a new start checks from the beginning and ends with the full list, not
    // a resumed one.
    dialog.SetProgressTap({});
    RunToEnd(dialog);
    EXPECT_EQ(dialog.ProblemList()->LinesNewestFirst(), whole);
}

TEST_F(ToolDialogs, ClosingWhileRunningIsRefusedAndDestroyingStopsTheWorker)
{
    WorkerHold hold;
    auto dialog = std::make_unique<CTaskInfo_VerifySequence>(task, store.get());
    dialog->show();
    dialog->SetProgressTap(hold.at(3));
    Click(dialog->StartButton());
    ASSERT_TRUE(hold.waitUntilReached());
    // Reject, close and Escape are each refused while the worker runs.
    dialog->reject();
    dialog->close();
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->IsRunning());
    // The worker is released before the reset, so the destructor's join does not wait on the held
    // tap.
    hold.release();
    // Gone while its worker decodes: the destructor stops and joins it.
    dialog.reset();
    QCoreApplication::processEvents();
    // Destroying the dialog shows no prompt.
    EXPECT_TRUE(prompts.Prompts().isEmpty());
}

// Enter presses the focused button and is OK anywhere else: an idle check
// closes, a running one stays, and the split dialog never closes on it.
TEST_F(ToolDialogs, EnterPressesTheFocusedButtonElseClosesOnlyAnIdleCheck)
{
    CTaskInfo_CheckFile_Dlg idle(task, store.get());
    idle.show();
    idle.ProblemList()->setFocus();
    QTest::keyClick(idle.ProblemList(), Qt::Key_Return);
    EXPECT_FALSE(idle.isVisible());
    EXPECT_EQ(idle.result(), int(QDialog::Accepted));

    WorkerHold hold;
    CTaskInfo_VerifySequence running(task, store.get());
    running.show();
    running.SetProgressTap(hold.at(3));
    running.StartButton()->setFocus();
    QTest::keyClick(running.StartButton(), Qt::Key_Return);
    EXPECT_TRUE(running.IsRunning()) << "Enter on the focused \"开始\" starts";
    ASSERT_TRUE(hold.waitUntilReached());
    running.ProblemList()->setFocus();
    // Keypad Enter on the list counts as Enter too, and the running check stays open.
    QTest::keyClick(running.ProblemList(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(running.isVisible());
    hold.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !running.IsRunning(); }, 60000));

    CTaskInfo_Segment split(task, store.get());
    split.show();
    split.StartFrameEdit()->setFocus();
    // On the split dialog, Enter in a field does not close it.
    QTest::keyClick(split.StartFrameEdit(), Qt::Key_Return);
    EXPECT_TRUE(split.isVisible());
}

TEST(ProblemList, ScrollsSidewaysOverTheDesignedExtentEvenWithShortLines)
{
    CProblemList list;
    list.resize(300, 120);
    list.show();
    list.AddNewest(QStringLiteral("[左外] 第 7 帧  读取错误"));
    // The bar is shown by a queued call once its range is set.
    EXPECT_TRUE(QTest::qWaitFor([&] { return list.horizontalScrollBar()->isVisible(); }, 5000));
    // The extent is fixed, so even a short line leaves a scroll range of at least the extent minus
    // the viewport width.
    EXPECT_GE(list.horizontalScrollBar()->maximum(), CProblemList::HorizontalExtent - list.viewport()->width());
}

TEST_F(ToolDialogs, ThresholdComesFromDoorAndOnlyAPositiveNumberStartsAndIsStored)
{
    // Non-numbers, zero and negative values in Door all fall back to 15.
    for (const char* stored : {"abc", "0", "-4"}) {
        ASSERT_EQ(store->SetAppOption("Door", stored), 1);
        EXPECT_EQ(CTaskInfo_VerifySequence(task, store.get()).ThresholdEdit()->text(), "15") << stored;
    }
    ASSERT_EQ(store->SetAppOption("Door", "21"), 1);
    CTaskInfo_VerifySequence dialog(task, store.get());
    dialog.show();
    QLineEdit* threshold = dialog.ThresholdEdit();
    EXPECT_EQ(threshold->text(), "21");

    threshold->clear();
    QTest::keyClicks(threshold, "ab");  // the edit takes digits only
    EXPECT_EQ(threshold->text(), "");
    // Empty and all-zero inputs are refused with a prompt, and Door keeps 21.
    for (const char* text : {"", "0", "000"}) {
        threshold->setText(text);
        Click(dialog.StartButton());
        EXPECT_FALSE(dialog.IsRunning()) << text;
        EXPECT_EQ(prompts.Prompts().last().text, "请输入正确的： 校验阈值");
    }
    EXPECT_EQ(CAppOptions(store.get()).Text("Door"), "21");

    // The digits follow whatever the edit still holds, and after the run Door is stored as 40.
    QTest::keyClicks(threshold, "40");
    RunToEnd(dialog);
    EXPECT_EQ(CAppOptions(store.get()).Text("Door"), "40");
}

TEST_F(ToolDialogs, SplitRangeIsClampedNamedAndRefusedOutOfOrder)
{
    CTaskInfo_Segment dialog(task, store.get());
    dialog.show();
    // The name starts as the line name with the range <1-1>, and the frame count is the first
    // file's.
    EXPECT_EQ(dialog.SplitNameEdit()->text(), "京沪线 <1-1>");
    EXPECT_EQ(dialog.FrameCountEdit()->text(), QString::number(task.files[0].PhotoNum));
    const int largest = CSegmentEngine::LargestFrameCount(task);

    struct Case
    {
        QString start, end, refusal;
    };
    const Case cases[] = {
        {"1", "1", "分割文件结束位置必须要大于起始位置!"},
        {"30", "20", "分割文件结束位置必须要大于起始位置!"},
        {"5", "6", "请设置输出目录!"},  // no output path yet
        {"1", "99999", "请设置输出目录!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.start + "-" + c.end).toStdString());
        dialog.StartFrameEdit()->clear();
        QTest::keyClicks(dialog.StartFrameEdit(), c.start);
        dialog.EndFrameEdit()->selectAll();
        QTest::keyClicks(dialog.EndFrameEdit(), c.end);
        Click(dialog.StartButton());
        EXPECT_FALSE(dialog.IsRunning());
        EXPECT_EQ(prompts.Prompts().last().text, c.refusal);
    }
    // The end past the last frame was clamped to the largest channel's frame count, and the name
    // took the line_start_end form.
    EXPECT_EQ(dialog.EndFrameEdit()->text(), QString::number(largest));
    EXPECT_EQ(dialog.SplitNameEdit()->text(), QStringLiteral("京沪线_1_%1").arg(largest));
}

TEST_F(ToolDialogs, SplitOfTheWholeRunWritesEveryChannelThatOpens)
{
    const QTemporaryDir output;
    ASSERT_EQ(store->SetAppOption("LastPath", "/srv/runs/"), 1);
    CTaskInfo_Segment dialog(task, store.get());
    dialog.show();
    files.QueuePath(output.path());
    Click(dialog.PathButton());
    // The picker opens at LastPath; the chosen directory is shown and stored with a trailing
    // slash.
    EXPECT_EQ(files.Requests().last().path, "/srv/runs/");
    EXPECT_TRUE(files.Requests().last().look.statusLine);
    EXPECT_EQ(files.Requests().last().look.caption, QStringLiteral("请先设置个工作目录"));
    EXPECT_EQ(dialog.OutputPathEdit()->text(), output.path() + "/");
    EXPECT_EQ(CAppOptions(store.get()).Text("LastPath"), output.path() + "/");

    const int largest = CSegmentEngine::LargestFrameCount(task);
    dialog.EndFrameEdit()->selectAll();
    QTest::keyClicks(dialog.EndFrameEdit(), QString::number(largest));
    RunToEnd(dialog);

    EXPECT_EQ(prompts.Prompts().last().text, "文件分割完成!");
    EXPECT_EQ(dialog.OverallEdit()->text(), "文件分割完成!");
    EXPECT_TRUE(IdleButtons(dialog));
    EXPECT_TRUE(dialog.StartFrameEdit()->isEnabled());
    EXPECT_TRUE(dialog.PathButton()->isEnabled());
    // Progress ends at the last frame number that was split.
    EXPECT_EQ(dialog.ProgressBar()->value(), largest);
    // Channel 3 lost its index: skipped; the others hold every frame of the source.
    for (int channel = 1; channel <= 3; ++channel) {
        SCOPED_TRACE(channel);
        const QString piece = CSegmentEngine::OutputDataPath(dialog.Settings(), task.files[size_t(channel - 1)]);
        if (channel == 3) {
            EXPECT_FALSE(QFile::exists(piece));
            continue;
        }
        EXPECT_EQ(FramesOf(piece), FramesOf(task.files[size_t(channel - 1)].FilePath));
    }
}

TEST_F(ToolDialogs, StoppedSplitLeavesNothingUnderTheFinalNames)
{
    const QTemporaryDir output;
    WorkerHold hold;
    CTaskInfo_Segment dialog(task, store.get());
    dialog.show();
    files.QueuePath(output.path());
    Click(dialog.PathButton());
    QTest::keyClicks(dialog.EndFrameEdit(), "0");  // "10"
    dialog.StartFrameEdit()->selectAll();
    QTest::keyClicks(dialog.StartFrameEdit(), "2");
    // The name follows the range as it is typed.
    EXPECT_EQ(dialog.SplitNameEdit()->text(), "京沪线_2_10");

    dialog.SetProgressTap(hold.at(5));
    Click(dialog.StartButton());
    // The range and path inputs are locked while the split runs.
    EXPECT_FALSE(dialog.StartFrameEdit()->isEnabled());
    EXPECT_FALSE(dialog.PathButton()->isEnabled());
    StopWhenHeld(dialog, hold);

    EXPECT_EQ(prompts.Prompts().last().text, "文件分割，用户终止操作!");
    EXPECT_EQ(dialog.OverallEdit()->text(), "文件分割，用户终止操作!");
    QStringList written;
    // The search is recursive, so a stopped split must leave no file anywhere under the output
    // directory.
    for (QDirIterator it(output.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        written << it.next();
    EXPECT_TRUE(written.isEmpty()) << written.join(' ').toStdString();
    EXPECT_TRUE(IdleButtons(dialog));
}
