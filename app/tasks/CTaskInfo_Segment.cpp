/*
 * Builds the segment dialog's rows on top of the shared tool dialog, keeps the operator's choices
 * in settings_ and mirrors them into the edits through showSettings. The frame edits and the path
 * button update settings_. prepareRun validates them, creates the output task directory and hands
 * a copy of the settings to a CSegmentEngine run; runEnded then reports how the run ended.
 */
#include "CTaskInfo_Segment.h"

#include "CAppOptions.h"
#include "CommonDialogs.h"
#include "ShowPrompt.h"

#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr const char* kLastPathOption = "LastPath";

}

CTaskInfo_Segment::CTaskInfo_Segment(const Task& task, ILumetraDBInterface* store, QWidget* parent)
    : CTaskToolDialog(task, store, QStringLiteral("分割任务文件"), QStringLiteral("当前分割文件:"), parent)
{
    // The rows must exist before the lines below write into frameCount_ and before showSettings
    // fills every edit.
    buildRows();
    // The first name uses the default start and end frames of SegmentSettings, and goes through
    // InitialSplitName rather than SplitName.
    settings_.splitName = CSegmentEngine::InitialSplitName(task.LineName, settings_.startFrame, settings_.endFrame);
    largestFrameCount_ = CSegmentEngine::LargestFrameCount(task);
    // Shows only the first file's image count, or nothing for a task without files. The clamp
    // limit, by contrast, is the largest count over all files.
    frameCount_->setText(task.files.empty() ? QString() : QString::number(task.files.front().PhotoNum));
    browseFrom_ = CAppOptions(store).Text(kLastPathOption);
    showSettings();
}

void CTaskInfo_Segment::buildRows()
{
    startEdit_ = new QLineEdit(this);
    startEdit_->setObjectName(QStringLiteral("edit1033"));
    endEdit_ = new QLineEdit(this);
    endEdit_->setObjectName(QStringLiteral("edit1012"));
    frameCount_ = ReadOnlyEdit(QStringLiteral("edit1030"), this);
    splitName_ = ReadOnlyEdit(QStringLiteral("edit1036"), this);
    outputPath_ = ReadOnlyEdit(QStringLiteral("edit1029"), this);
    pathButton_ = makeButton(QStringLiteral("路径"), QStringLiteral("path"));

    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(outputPath_, 1);
    pathRow->addWidget(pathButton_);
    form()->addRow(QStringLiteral("分割起始帧号:"), startEdit_);
    form()->addRow(QStringLiteral("分割结束帧号:"), endEdit_);
    form()->addRow(QStringLiteral("文件总帧数:"), frameCount_);
    form()->addRow(QStringLiteral("分割任务名称:"), splitName_);
    form()->addRow(QStringLiteral("输出路径:"), pathRow);

    // Edits by the operator only: showing the clamped number is no new edit.
    connect(startEdit_, &QLineEdit::textEdited, this, [this] { frameEdited(startEdit_, &settings_.startFrame); });
    connect(endEdit_, &QLineEdit::textEdited, this, [this] { frameEdited(endEdit_, &settings_.endFrame); });
    connect(pathButton_, &QPushButton::clicked, this, &CTaskInfo_Segment::chooseOutputPath);
    resize(640, 420);
}

void CTaskInfo_Segment::frameEdited(QLineEdit* edit, int* frame)
{
    *frame = CSegmentEngine::FrameFromText(edit->text(), largestFrameCount_);
    settings_.splitName = CSegmentEngine::SplitName(task().LineName, settings_.startFrame, settings_.endFrame);
    showSettings();
}

void CTaskInfo_Segment::showSettings()
{
    // Only a changed text is put back, so the cursor stays where the operator types.
    const auto show = [](QLineEdit* edit, const QString& text) {
        if (edit->text() != text)
            edit->setText(text);
    };
    show(startEdit_, QString::number(settings_.startFrame));
    show(endEdit_, QString::number(settings_.endFrame));
    show(splitName_, settings_.splitName);
    show(outputPath_, settings_.outputPath);
}

void CTaskInfo_Segment::chooseOutputPath()
{
    const QString folder = AskFolder(this, QStringLiteral("请选择大文件分割输出路径"), browseFrom_,
                                     FolderBrowserLook{0, true, QStringLiteral("请先设置个工作目录")});
    if (folder.isEmpty())
        return;
    // The folder is normalised and always ends in a '/': "C:/out/run" becomes "C:/out/run/".
    settings_.outputPath = QDir::cleanPath(folder) + QLatin1Char('/');
    browseFrom_ = settings_.outputPath;
    showSettings();
    // Without a store, the path is still used by this dialog but is not remembered.
    if (store())
        store()->SetAppOption(QString::fromLatin1(kLastPathOption), settings_.outputPath);
}

CTaskToolDialog::EngineRun CTaskInfo_Segment::prepareRun()
{
    QString refusal = CSegmentEngine::ValidationText(settings_);
    if (refusal.isEmpty())
        refusal = CSegmentEngine::CreateOutputTaskDirectory(settings_);
    if (!refusal.isEmpty()) {
        ShowPrompt(this, refusal);
        return {};
    }
    // The settings are copied into the run, so edits made later never reach a split that is
    // already running.
    return [settings = settings_](const Task& task, ITaskReport& report, CTaskStopFlag& stop) {
        return CSegmentEngine(task, settings, report, stop).run();
    };
}

void CTaskInfo_Segment::enableOwnControls(bool idle)
{
    startEdit_->setEnabled(idle);
    endEdit_->setEnabled(idle);
    pathButton_->setEnabled(idle);
}

void CTaskInfo_Segment::showText(TaskTextTarget target, const QString& text)
{
    if (target == TaskTextTarget::FrameCount)
        frameCount_->setText(text);
    else
        CTaskToolDialog::showText(target, text);
}

void CTaskInfo_Segment::runEnded(const TaskRunResult& result)
{
    const QString text = CSegmentEngine::EndText(result.stopped);
    OverallEdit()->setText(text);
    ShowPrompt(this, text);
}
