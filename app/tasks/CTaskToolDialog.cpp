/*
 * Builds the shared layout of the file-tool dialogs and runs a tool's engine on one worker thread.
 * startRun asks the subclass for an EngineRun, clears any stale stop request, switches the buttons
 * and starts the worker. The worker's report calls come back as posted events, and event() hands
 * them to the edits, the progress bar and the subclass. The end event joins the worker and
 * restores the controls; until then accept, reject and closing are refused. The destructor
 * requests a stop and joins, so the worker never outlives the members it reaches through this.
 */
#include "CTaskToolDialog.h"

#include "CMessageEvent.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

CTaskToolDialog::CTaskToolDialog(const Task& task, ILumetraDBInterface* store, const QString& title,
                                 const QString& currentFileLabel, QWidget* parent)
    : CBaseDialog(parent, WindowStyle::Dialog), task_(task), store_(store), bridge_(this)
{
    setWindowTitle(title);
    setModal(true);
    buildLayout(currentFileLabel);
    taskName_->setText(task_.TaskName);
    // There is no run yet, so "停止" starts disabled; setRunning keeps the three buttons in step
    // after this.
    stop_->setEnabled(false);
    start_->setFocus();
}

CTaskToolDialog::~CTaskToolDialog() { stopAndJoin(); }

QLineEdit* CTaskToolDialog::ReadOnlyEdit(const QString& objectName, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setReadOnly(true);
    return edit;
}

void CTaskToolDialog::buildLayout(const QString& currentFileLabel)
{
    taskName_ = ReadOnlyEdit(QStringLiteral("edit1026"), this);
    overall_ = ReadOnlyEdit(QStringLiteral("overall"), this);
    currentFile_ = new QPlainTextEdit(this);
    currentFile_->setObjectName(QStringLiteral("currentFile"));
    currentFile_->setReadOnly(true);
    // The height fits two text lines plus a fixed margin: a line spacing of 16 gives 2 * 16 + 12 =
    // 44 pixels.
    currentFile_->setFixedHeight(2 * fontMetrics().lineSpacing() + 12);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("progress1025"));
    progress_->setTextVisible(false);

    form_ = new QFormLayout;
    form_->addRow(QStringLiteral("任务名称:"), taskName_);
    form_->addRow(QStringLiteral("总体进度:"), overall_);
    form_->addRow(currentFileLabel, currentFile_);
    form_->addRow(QStringLiteral("当前进度:"), progress_);

    buttons_ = new QHBoxLayout;
    buttons_->addStretch(1);
    start_ = makeButton(QStringLiteral("开始"), QStringLiteral("start"));
    stop_ = makeButton(QStringLiteral("停止"), QStringLiteral("stop"));
    exit_ = makeButton(QStringLiteral("退出"), QStringLiteral("exit"));
    for (QPushButton* button : {start_, stop_, exit_})
        buttons_->addWidget(button);
    connect(start_, &QPushButton::clicked, this, &CTaskToolDialog::startRun);
    // The flag is polled by the engine between two frames; the button only asks.
    connect(stop_, &QPushButton::clicked, this, [this] { stopFlag_.request(); });
    connect(exit_, &QPushButton::clicked, this, &CTaskToolDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form_);
    layout->addLayout(buttons_);
    resize(620, 300);
}

QPushButton* CTaskToolDialog::makeButton(const QString& text, const QString& objectName)
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(objectName);
    // Enter is the dialog's own (keyPressEvent): no button becomes default.
    button->setAutoDefault(false);
    SkinButton(button);
    return button;
}

void CTaskToolDialog::accept()
{
    if (!IsRunning())
        CBaseDialog::accept();
}

void CTaskToolDialog::reject()
{
    if (!IsRunning())
        CBaseDialog::reject();
}

void CTaskToolDialog::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Only a bare Enter is handled here. The keypad flag is masked out so keypad Enter counts too,
    // while Shift+Enter or Ctrl+Enter go to the base dialog.
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return CBaseDialog::keyPressEvent(event);
    // Qt's dialog would press a default button; the design's dialog presses
    // the focused one and takes Enter anywhere else as OK.
    if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
        // A disabled focused button takes Enter without falling through to OK.
        if (button->isEnabled())
            button->click();
        return;
    }
    // accept refuses while running, so Enter never closes a dialog with a live worker.
    accept();
}

void CTaskToolDialog::closeEvent(QCloseEvent* event)
{
    // The window's close button is ignored while the worker is joinable.
    if (IsRunning())
        event->ignore();
    else
        CBaseDialog::closeEvent(event);
}

void CTaskToolDialog::startRun()
{
    // IsRunning stays true until endRun joins, so a second click before the end message is handled
    // does nothing.
    if (IsRunning())
        return;
    EngineRun run = prepareRun();
    // An empty function means the subclass declined to start.
    if (!run)
        return;
    // A stop pressed after the last run's last poll must not end this one at
    // its first frame.
    stopFlag_.take();
    setRunning(true);
    // Only run is moved into the thread; task_, bridge_ and stopFlag_ are reached through this,
    // which is why the destructor must join first.
    worker_ = std::thread([this, run = std::move(run)] {
        TaskRunResult result;
        // An exception escaping this thread would end the program; the run
        // ends as failed and the dialog becomes idle again.
        try {
            result = run(task_, bridge_, stopFlag_);
        } catch (const std::exception& error) {
            bridge_.trace(QStringLiteral("文件工具运行失败: %1").arg(QString::fromLocal8Bit(error.what())));
            // The failure shows in the result as one more skipped file. End is still posted, so
            // the dialog leaves its running state.
            ++result.skippedFiles;
        }
        // Posting the end is the thread's last step, so endRun's join only waits for the lambda to
        // return.
        bridge_.end(result);
    });
}

void CTaskToolDialog::setRunning(bool running)
{
    start_->setEnabled(!running);
    exit_->setEnabled(!running);
    stop_->setEnabled(running);
    enableOwnControls(!running);
}

bool CTaskToolDialog::event(QEvent* event)
{
    // Events that are not one of the bridge's messages go to the base dialog.
    switch (CMessageEvent::MessageOf(event->type())) {
    case CTaskReportBridge::TextMessage: {
        // The cast relies on the bridge posting each message number only with its own record type.
        const auto& text = static_cast<CRecordMessageEvent<CTaskReportBridge::TaskText>*>(event)->Payload;
        showText(text.target, text.text);
        return true;
    }
    case CTaskReportBridge::ProgressMessage:
        showProgress(static_cast<CRecordMessageEvent<TaskProgress>*>(event)->Payload);
        return true;
    case CTaskReportBridge::ProblemMessage:
        showProblem(static_cast<CRecordMessageEvent<TaskProblem>*>(event)->Payload);
        return true;
    case CTaskReportBridge::EndMessage:
        endRun(static_cast<CRecordMessageEvent<TaskRunResult>*>(event)->Payload);
        return true;
    default:
        return CBaseDialog::event(event);
    }
}

void CTaskToolDialog::showText(TaskTextTarget target, const QString& text)
{
    if (target == TaskTextTarget::Overall)
        overall_->setText(text);
    else if (target == TaskTextTarget::CurrentFile)
        currentFile_->setPlainText(text);
}

void CTaskToolDialog::showProgress(const TaskProgress& progress)
{
    if (progress.hasRange()) {
        // The upper end is clamped so a reversed range stays valid: start 5 and end 3 give the
        // range 5..5.
        progress_->setRange(progress.rangeStart, std::max(progress.rangeStart, progress.rangeEnd));
        progress_->setValue(progress.rangeStart);
    }
    // The position is applied after the range, so a step carrying both ends on the position. The
    // engine's {1, frames, -1} only sets the range and moves the bar to 1; {0, 0, k} only moves
    // it.
    if (progress.hasPosition())
        progress_->setValue(progress.position);
}

void CTaskToolDialog::endRun(const TaskRunResult& result)
{
    // The end message is the worker's last act: this join is short.
    if (worker_.joinable())
        worker_.join();
    // The worker is joined before the buttons come back, so "开始" can never meet a joinable thread.
    setRunning(false);
    runEnded(result);
}

void CTaskToolDialog::stopAndJoin()
{
    // Idle, or already joined by endRun: there is nothing to stop.
    if (!worker_.joinable())
        return;
    // The request lets the engine return at its next poll, so the join does not wait for the whole
    // run.
    stopFlag_.request();
    worker_.join();
}
