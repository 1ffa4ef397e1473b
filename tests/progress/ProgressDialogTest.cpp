/*
 * Tests a modal progress dialog. RunModal runs a work function on another thread while the calling
 * thread turns the dialog's event loop, and it returns 2 once the work has ended and the dialog is
 * hidden. The work reports through IPrgDlgNotify: positions kept within the bar's range, messages,
 * Finish, and prompts. A prompt blocks the worker while the user-interface thread answers it
 * through the handler from SetPromptHandler or a CPromptRecorder. Gate holds the worker until the
 * user-interface side has made its checks, so each test can observe the dialog while the work is
 * still running.
 */
#include "CLumetraProgressDlg.h"
#include "CPromptRecorder.h"

#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace
{
using namespace std::chrono_literals;

const QString Heading = QStringLiteral("正在打开任务，请耐心等待......");

// The tests find the dialog's labels and bar only by these object names.
QLabel* LabelOf(CLumetraProgressDlg& dialog, const char* name)
{
    return dialog.findChild<QLabel*>(QString::fromLatin1(name));
}

QProgressBar* BarOf(CLumetraProgressDlg& dialog) { return dialog.findChild<QProgressBar*>("progress1025"); }

// Waits on the worker until the test, running on the user-interface thread,
// lets it go.
class Gate
{
public:
    // Open and WaitOpen share only the atomic flag, so the user-interface thread needs no lock.
    // The waiting side polls every millisecond.
    void Open() { open_ = true; }
    void WaitOpen() const
    {
        while (!open_)
            std::this_thread::sleep_for(1ms);
    }

private:
    std::atomic<bool> open_{false};
};

TEST(ProgressDialogTest, WorkerReportsPositionAndMessageAndTheDialogEnds)
{
    CLumetraProgressDlg dialog;
    std::atomic<bool> ranOnWorker{false};
    const auto mainThread = std::this_thread::get_id();
    // The test checks the thread id to see that the work runs on a thread other than the one
    // calling RunModal.
    const int result = dialog.RunModal(QStringLiteral("正在打开任务"), 0, 100, Heading, [&](IPrgDlgNotify* notify) {
        ranOnWorker = std::this_thread::get_id() != mainThread;
        notify->SetPos(40);
        notify->SetMessage(QStringLiteral("正在加载任务缺陷数据..."));
    });
    // After RunModal the labels and the bar keep the last values the worker sent, and the dialog
    // is hidden.
    EXPECT_EQ(result, 2);
    EXPECT_TRUE(ranOnWorker);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("正在打开任务"));
    EXPECT_EQ(LabelOf(dialog, "label1004")->text(), Heading);
    EXPECT_EQ(LabelOf(dialog, "label1005")->text(), QStringLiteral("正在加载任务缺陷数据..."));
    EXPECT_EQ(BarOf(dialog)->value(), 40);
    EXPECT_FALSE(dialog.isVisible());
}

struct PositionCase
{
    int low;
    int high;
    int position;
    int minimum;
    int maximum;
    int shown;
};

TEST(ProgressDialogTest, PositionIsHeldWithinTheRange)
{
    // A position above the range is held at the top (250 shows 100), and one below at the bottom
    // (3 shows 10). A range of -5 to 70000 is narrowed to 0 to 65535 before the position is held,
    // so 70000 shows 65535.
    const PositionCase cases[] = {
        {0, 100, 250, 0, 100, 100},
        {10, 100, 3, 10, 100, 10},
        {0, 100, 100, 0, 100, 100},
        {-5, 70000, 70000, 0, 65535, 65535},
    };
    for (const PositionCase& c : cases) {
        CLumetraProgressDlg dialog;
        dialog.RunModal(QStringLiteral("任务导入"), c.low, c.high, Heading,
                        [&](IPrgDlgNotify* notify) { notify->SetPos(c.position); });
        EXPECT_EQ(BarOf(dialog)->minimum(), c.minimum) << c.position;
        EXPECT_EQ(BarOf(dialog)->maximum(), c.maximum) << c.position;
        EXPECT_EQ(BarOf(dialog)->value(), c.shown) << c.position;
    }
}

TEST(ProgressDialogTest, ManyMessagesEndWithTheLastText)
{
    CLumetraProgressDlg dialog;
    QStringList shown;
    QTimer sampler;
    // A zero-interval timer fires on each pass of the modal loop. It records the label while the
    // worker sends 5000 messages.
    QObject::connect(&sampler, &QTimer::timeout, [&] { shown << LabelOf(dialog, "label1005")->text(); });
    sampler.start(0);
    dialog.RunModal(QStringLiteral("缺陷图像导出"), 0, 100, Heading, [](IPrgDlgNotify* notify) {
        for (int i = 0; i < 5000; ++i)
            notify->SetMessage(QStringLiteral("第%1条消息，内容较长以便撕裂可见").arg(i));
    });
    sampler.stop();
    EXPECT_EQ(LabelOf(dialog, "label1005")->text(), QStringLiteral("第4999条消息，内容较长以便撕裂可见"));
    // Each recorded text must be exactly one whole message or the heading the label holds before
    // the first message, so no sample shows two messages torn together. Separately, the final text
    // must be message 4999.
    const QRegularExpression whole(QStringLiteral("^(第\\d+条消息，内容较长以便撕裂可见|%1)$").arg(Heading));
    for (const QString& text : shown)
        EXPECT_TRUE(whole.match(text).hasMatch()) << text.toStdString();
}

TEST(ProgressDialogTest, EnterEscapeAndCloseDoNothingWhileTheWorkRuns)
{
    CLumetraProgressDlg dialog;
    Gate gate;
    bool stillOpen = false;
    // Runs once the modal loop is turning. qWait lets the keys and the close be handled before
    // visibility is checked. Only then does the gate let the work end.
    QTimer::singleShot(0, &dialog, [&] {
        QTest::keyClick(&dialog, Qt::Key_Return);
        QTest::keyClick(&dialog, Qt::Key_Enter);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        dialog.close();
        QTest::qWait(50);
        stillOpen = dialog.isVisible();
        gate.Open();
    });
    const int result = dialog.RunModal(QStringLiteral("正在打开任务"), 0, 100, Heading,
                                       [&](IPrgDlgNotify*) { gate.WaitOpen(); });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(result, 2);
}

TEST(ProgressDialogTest, ShowMessageBlocksTheWorkerUntilAnswered)
{
    std::atomic<bool> workerPassedPrompt{false};
    bool blockedWhileAsked = false;
    PromptRequest asked;
    // The handler runs while the worker is inside ShowMessage. After a 100 ms wait the worker must
    // still not have passed the prompt. The 6 it returns becomes ShowMessage's result, and the
    // type arrives unchanged: 4 | 32 = 36.
    const PromptHandler previous = SetPromptHandler([&](const PromptRequest& request) {
        asked = request;
        QTest::qWait(100);   // the user takes a while to answer
        blockedWhileAsked = !workerPassedPrompt;
        return 6;
    });
    CLumetraProgressDlg dialog;
    int answer = 0;
    dialog.RunModal(QStringLiteral("任务导入"), 0, 100, Heading, [&](IPrgDlgNotify* notify) {
        answer = notify->ShowMessage(QStringLiteral("继续导入吗?"), QStringLiteral("提示"), 4 | 32);
        workerPassedPrompt = true;
    });
    // The previous handler is restored so that later tests get their own prompt behaviour.
    SetPromptHandler(previous);
    EXPECT_EQ(answer, 6);
    EXPECT_TRUE(blockedWhileAsked);
    EXPECT_EQ(asked.text, QStringLiteral("继续导入吗?"));
    EXPECT_EQ(asked.caption, QStringLiteral("提示"));
    EXPECT_EQ(asked.type, 36u);
}

// Something outside hides the dialog, which leaves its modal loop, while
// the work still runs and then asks the user: the prompt must still be
// answered and RunModal must wait for the work instead of joining a worker
// that waits for this thread.
TEST(ProgressDialogTest, ModalLoopLeftFromOutsideStillServesTheWorkUntilItFinishes)
{
    const PromptHandler previous = SetPromptHandler([](const PromptRequest&) { return 6; });
    CLumetraProgressDlg dialog;
    Gate gate;
    // The hide leaves the modal loop before the worker reaches its prompt. The prompt is still
    // answered with 6, the position 70 still reaches the bar, and RunModal returns 2 after the
    // work.
    QTimer::singleShot(0, &dialog, [&] {
        dialog.hide();
        gate.Open();
    });
    std::atomic<bool> workDone{false};
    int answer = 0;
    const int result = dialog.RunModal(QStringLiteral("任务导入"), 0, 100, Heading, [&](IPrgDlgNotify* notify) {
        gate.WaitOpen();
        answer = notify->ShowMessage(QStringLiteral("继续导入吗?"), QStringLiteral("提示"), 4);
        notify->SetPos(70);
        workDone = true;
    });
    SetPromptHandler(previous);
    EXPECT_TRUE(workDone);
    EXPECT_EQ(answer, 6);
    EXPECT_EQ(BarOf(dialog)->value(), 70);
    EXPECT_EQ(result, 2);
}

// The work says Finish and then still asks the user: the dialog stays until
// the work returns, the prompt is answered on the user-interface thread, and
// RunModal returns instead of joining a worker that waits for a prompt.
TEST(ProgressDialogTest, PromptAfterFinishIsStillAnsweredOverTheOpenDialog)
{
    CPromptRecorder recorder;
    // The recorder gives 7 as the answer to the next prompt and keeps the prompts it was asked.
    recorder.QueueAnswer(7);
    CLumetraProgressDlg dialog;
    Gate gate;
    bool openAfterFinish = false;
    QTimer sampler;
    // Waits for the message sent after Finish. Then it records whether the dialog is still shown
    // and lets the worker go on to its prompt.
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        // Events arrive in order: the label shows the text set after Finish
        // only once Finish has been handled.
        if (LabelOf(dialog, "label1005")->text() != QStringLiteral("已完成"))
            return;
        openAfterFinish = dialog.isVisible();
        sampler.stop();
        gate.Open();
    });
    sampler.start(0);
    int answer = 0;
    const int result = dialog.RunModal(QStringLiteral("任务导入"), 0, 100, Heading, [&](IPrgDlgNotify* notify) {
        notify->Finish();
        notify->SetMessage(QStringLiteral("已完成"));
        gate.WaitOpen();
        answer = notify->ShowMessage(QStringLiteral("是否打开新任务?"), QStringLiteral("提示"), 4);
    });
    EXPECT_EQ(result, 2);
    EXPECT_TRUE(openAfterFinish);
    EXPECT_EQ(answer, 7);
    ASSERT_EQ(recorder.Prompts().size(), 1);
    EXPECT_EQ(recorder.Prompts().first().text, QStringLiteral("是否打开新任务?"));
    EXPECT_FALSE(dialog.isVisible());
}

TEST(ProgressDialogTest, NullWorkOpensAndClosesAtOnce)
{
    CLumetraProgressDlg dialog;
    // A null function with a null context, and an empty Work, both return 2 at once and leave the
    // message label at the heading.
    EXPECT_EQ(dialog.RunModal(QStringLiteral("正在打开任务"), 0, 100, Heading, nullptr, nullptr), 2);
    EXPECT_EQ(dialog.RunModal(QStringLiteral("正在打开任务"), 0, 100, Heading, CLumetraProgressDlg::Work()), 2);
    EXPECT_EQ(LabelOf(dialog, "label1005")->text(), Heading);
}

// The worker's thread-exit cleanup finishes (slowly) before RunModal returns.
std::atomic<bool> workerThreadEnded{false};

struct ThreadEndMarker
{
    // A thread_local object is destroyed when the worker thread exits. The 100 ms sleep makes that
    // exit come well after the work returns.
    ~ThreadEndMarker()
    {
        std::this_thread::sleep_for(100ms);
        workerThreadEnded = true;
    }
};

void WorkThatMarksItsThreadEnd(void* context, IPrgDlgNotify*)
{
    // Built on first use inside the worker, so its destructor runs only at the end of that thread.
    thread_local ThreadEndMarker marker;
    (void)marker;
    *static_cast<int*>(context) += 1;
}

TEST(ProgressDialogTest, WorkerThreadIsJoinedWhenRunModalReturns)
{
    int calls = 0;
    {
        CLumetraProgressDlg dialog;
        dialog.RunModal(QStringLiteral("正在打开任务"), 0, 100, Heading, &WorkThatMarksItsThreadEnd, &calls);
        // Checked before the dialog is destroyed, so the join happens in RunModal and not in the
        // destructor.
        EXPECT_TRUE(workerThreadEnded);
    }
    // The context pointer reaches the work unchanged, and the work runs exactly once.
    EXPECT_EQ(calls, 1);
}

// Not run by default: shows the dialog for a few seconds for a look by hand
// (xvfb-run with QT_QPA_PLATFORM=xcb).
TEST(ProgressDialogTest, DISABLED_ShowForALook)
{
    CLumetraProgressDlg dialog;
    // Sleeps let each state be seen. 64 is passed through as the prompt's type.
    dialog.RunModal(QStringLiteral("正在打开任务"), 0, 100, Heading, [](IPrgDlgNotify* notify) {
        notify->SetPos(45);
        notify->SetMessage(QStringLiteral("正在加载任务缺陷数据..."));
        std::this_thread::sleep_for(4s);
        notify->ShowMessage(QStringLiteral("当前没有可以添加的有效文件!添加任务失败!"), QStringLiteral("提示"), 64);
        notify->SetPos(90);
        notify->SetMessage(QStringLiteral("正在准备绘图......"));
        std::this_thread::sleep_for(3s);
    });
}
}
