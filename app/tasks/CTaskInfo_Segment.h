#pragma once
// "分割任务文件": a frame range of every channel big file of a task written as
// a new task directory under the chosen output path (CSegmentEngine), which
// can be imported as a task of its own. The frame edits clamp to the largest
// frame count of the task's files and name the piece "<line>_<start>_<end>";
// the output path is remembered as the option "LastPath".

#include "CSegmentEngine.h"
#include "CTaskToolDialog.h"

class CTaskInfo_Segment : public CTaskToolDialog
{
    Q_OBJECT
public:
    CTaskInfo_Segment(const Task& task, ILumetraDBInterface* store, QWidget* parent = nullptr);

    QLineEdit* StartFrameEdit() const { return startEdit_; }
    QLineEdit* EndFrameEdit() const { return endEdit_; }
    QLineEdit* FrameCountEdit() const { return frameCount_; }
    QLineEdit* SplitNameEdit() const { return splitName_; }
    QLineEdit* OutputPathEdit() const { return outputPath_; }
    QPushButton* PathButton() const { return pathButton_; }
    const SegmentSettings& Settings() const { return settings_; }

    // Enter does nothing here, running or not.
    void accept() override {}

protected:
    EngineRun prepareRun() override;
    void runEnded(const TaskRunResult& result) override;
    void enableOwnControls(bool idle) override;
    void showText(TaskTextTarget target, const QString& text) override;

private:
    void buildRows();
    void frameEdited(QLineEdit* edit, int* frame);
    void showSettings();
    void chooseOutputPath();

    SegmentSettings settings_;
    int largestFrameCount_ = 0;
    QString browseFrom_;
    QLineEdit* startEdit_ = nullptr;   // 1033
    QLineEdit* endEdit_ = nullptr;     // 1012
    QLineEdit* frameCount_ = nullptr;  // 1030
    QLineEdit* splitName_ = nullptr;   // 1036
    QLineEdit* outputPath_ = nullptr;  // 1029
    QPushButton* pathButton_ = nullptr; // 1032
};
