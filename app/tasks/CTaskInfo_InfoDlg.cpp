/*
 * Builds a headerless property grid with a single exit button. For a given task, it fills the grid
 * with the task group followed by one group per stored channel file.
 */
#include "CTaskInfo_InfoDlg.h"

#include "CPropertyGrid.h"
#include "CTaskChannel.h"
#include "CTaskInfoGroups.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int FirstColumnWidth = 120;
}

CTaskInfo_InfoDlg::CTaskInfo_InfoDlg(const Task* task, QWidget* parent) : CBaseDialog(parent, WindowStyle::Dialog)
{
    setWindowTitle(QStringLiteral("任务信息"));
    setObjectName(QStringLiteral("CTaskInfo_InfoDlg"));
    auto* layout = new QVBoxLayout(this);
    grid_ = new CPropertyGrid(this);
    // The grid's object name is GridId written as decimal text, "1031".
    grid_->setObjectName(QString::number(GridId));
    grid_->SetHeaderVisible(false);
    grid_->SetColumnWidth(0, FirstColumnWidth);
    layout->addWidget(grid_);
    auto* buttons = new QDialogButtonBox(this);
    SkinButton(buttons->addButton(QStringLiteral("退出"), QDialogButtonBox::RejectRole));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(640, 560);
    if (task)
        fill(*task);
}

void CTaskInfo_InfoDlg::fill(const Task& task)
{
    CTaskInfoGroups::AddTaskGroup(*grid_, task);
    for (const auto& file : task.files) {
        // Only a file the reader refuses gets a word; a readable one shows
        // its stored values as they are.
        CTaskChannel channel(file.FilePath);
        // Each file is opened through CTaskChannel only to decide whether a refusal row is added.
        // The channel object is dropped at the end of each pass.
        CTaskInfoGroups::AddFileGroup(*grid_, file, channel.open() ? QString() : channel.refusalText());
    }
}
