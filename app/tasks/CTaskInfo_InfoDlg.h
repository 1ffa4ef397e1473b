#pragma once
// The task information dialog of the task list's "大文件信息": the task's
// stored values and one group per channel file, without opening the task.
// A file the big-file reader refuses says why in its group. Modal, on the
// user-interface thread; cost: opening each channel pair once.

#include "CBaseDialog.h"
#include "ILumetraDBInterface.h"

class CPropertyGrid;

class CTaskInfo_InfoDlg : public CBaseDialog
{
    Q_OBJECT
public:
    using Task = ILumetraDBInterface::_DB_TASK_STRUCT_;

    static constexpr int GridId = 1031;

    // The task is copied; a null task leaves the grid empty.
    explicit CTaskInfo_InfoDlg(const Task* task, QWidget* parent = nullptr);

    CPropertyGrid* Grid() const { return grid_; }

private:
    void fill(const Task& task);

    CPropertyGrid* grid_ = nullptr;
};
