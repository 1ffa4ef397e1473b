#pragma once
// The task information tab of the task pane: the operations the pane
// forwards to it. The views of the open task come later. User-interface
// thread.

#include <QWidget>

class CGlobalObject;

class CTabDialog_TaskInfo : public QWidget
{
    Q_OBJECT
public:
    CTabDialog_TaskInfo(CGlobalObject& global, QWidget* parent = nullptr);

    void ShowTaskInfo();
    void RefreshTaskInfo();
    void ClearTabs();

private:
    CGlobalObject& global_;
};
