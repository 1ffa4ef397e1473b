/*
 * Provides the left task pane: a dock holding the task information, defect and task list tabs,
 * with its own title bar that can collapse the pane to a narrow strip and expand it again.
 * Collapse and Expand swap which of the tabs and the strip is shown, swap the title bar widget and
 * change the width limits, remembering the expanded width in between. The remaining public methods
 * pass their calls to one of the tabs. The pane registers itself with the global object when built
 * and unregisters when destroyed, but only if it is still the registered pane.
 */
#include "CTaskManageWnd.h"

#include "CGlobalObject.h"
#include "CPaneStrip.h"
#include "CPaneTitleBar.h"
#include "CTabDialog_FaultInfo.h"
#include "CTabDialog_TaskInfo.h"
#include "CTabDialog_TaskList.h"

#include <QMainWindow>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// One caption serves the dock, its title bar and the collapsed strip.
const QString PaneCaption = QStringLiteral("任务总览");
}

CTaskManageWnd::CTaskManageWnd(CGlobalObject& global, QWidget* parent) : QDockWidget(PaneCaption, parent), global_(global)
{
    setObjectName(QStringLiteral("CTaskManageWnd"));
    setAllowedAreas(Qt::LeftDockWidgetArea);
    // Not floatable and not movable: dragging the caption starts nothing.
    setFeatures(QDockWidget::DockWidgetClosable);
    setMinimumSize(MinimumWidth, MinimumHeight);
    createTabs();
    createChrome();
    // setFloating() does not ask the features; a pane made to float anyway
    // goes back to its place once the call is over.
    connect(this, &QDockWidget::topLevelChanged, this, &CTaskManageWnd::keepDocked);
    // Registration comes last, once the tabs exist, so a caller that reaches the pane through the
    // global object finds them built.
    global_.SetTaskPane(this);
}

CTaskManageWnd::~CTaskManageWnd()
{
    if (global_.GetTaskPane() == this)
        global_.SetTaskPane(nullptr);
}

void CTaskManageWnd::createTabs()
{
    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("TaskPaneTabs"));
    tabs_->setTabPosition(QTabWidget::North);
    tabs_->setTabsClosable(false);
    faultTab_ = new CTabDialog_FaultInfo(global_, tabs_);
    taskInfoTab_ = new CTabDialog_TaskInfo(global_, tabs_);
    taskListTab_ = new CTabDialog_TaskList(global_, tabs_);
    tabs_->addTab(taskInfoTab_, QStringLiteral("任务信息"));
    tabs_->addTab(faultTab_, QStringLiteral("缺陷信息"));
    tabs_->addTab(taskListTab_, QStringLiteral("任务列表"));
    tabs_->setCurrentIndex(TaskInfoTabIndex);
}

void CTaskManageWnd::createChrome()
{
    titleBar_ = new CPaneTitleBar(PaneCaption, this);
    setTitleBarWidget(titleBar_);
    // A zero-height widget stands in as the title bar while collapsed, because a dock with no
    // title bar widget draws its default caption.
    noTitleBar_ = new QWidget(this);
    noTitleBar_->setFixedHeight(0);
    noTitleBar_->hide();
    connect(titleBar_, &CPaneTitleBar::CollapseRequested, this, &CTaskManageWnd::Collapse);
    connect(titleBar_, &CPaneTitleBar::CloseRequested, this, &QDockWidget::close);

    strip_ = new CPaneStrip(PaneCaption);
    strip_->hide();
    connect(strip_, &CPaneStrip::ExpandRequested, this, &CTaskManageWnd::Expand);

    auto* content = new QWidget;
    // The tabs and the strip share one layout; only one of them is visible at a time.
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tabs_);
    layout->addWidget(strip_);
    setWidget(content);
}

void CTaskManageWnd::keepDocked(bool floating)
{
    if (floating)
        QMetaObject::invokeMethod(this, [this] { setFloating(false); }, Qt::QueuedConnection);
}

void CTaskManageWnd::Collapse()
{
    // A repeated request does nothing, so the remembered width is never overwritten by the strip's
    // width.
    if (collapsed_)
        return;
    collapsed_ = true;
    // A pane narrower than MinimumWidth is remembered as MinimumWidth, so expanding never restores
    // a width below the normal floor.
    expandedWidth_ = std::max(width(), int(MinimumWidth));
    tabs_->hide();
    strip_->show();
    setTitleBarWidget(noTitleBar_);
    noTitleBar_->show();
    // These limits pin the width to the strip's width, so the frame cannot widen the pane while it
    // is collapsed.
    setMinimumSize(CPaneStrip::StripWidth, 0);
    setMaximumWidth(CPaneStrip::StripWidth);
    resizeInFrame(CPaneStrip::StripWidth);
}

void CTaskManageWnd::Expand()
{
    if (!collapsed_)
        return;
    collapsed_ = false;
    strip_->hide();
    tabs_->show();
    setTitleBarWidget(titleBar_);
    titleBar_->show();
    // The maximum is lifted before the minimum is restored and the remembered width is requested.
    setMaximumWidth(QWIDGETSIZE_MAX);
    setMinimumSize(MinimumWidth, MinimumHeight);
    resizeInFrame(expandedWidth_);
}

void CTaskManageWnd::resizeInFrame(int width)
{
    // Inside a main window, resizeDocks resizes the dock area and moves the neighbouring areas
    // with it; anywhere else the widget itself is resized.
    if (auto* frame = qobject_cast<QMainWindow*>(parentWidget()))
        frame->resizeDocks({this}, {width}, Qt::Horizontal);
    else
        resize(width, height());
}

// Only the task list tab is given the target.
void CTaskManageWnd::SetMessageTarget(QObject* target) { taskListTab_->SetMessageTarget(target); }

// This call and the fault calls down to RestyleFaultTab pass straight to the defect tab.
void CTaskManageWnd::AddFaultToList(const _FAULT_& record, int flag) { faultTab_->AddFaultToList(record, flag); }

void CTaskManageWnd::RemoveFaultFromList(int faultId) { faultTab_->RemoveFaultFromList(faultId); }

void CTaskManageWnd::UpdateFaultInList(const _FAULT_& record) { faultTab_->UpdateFaultInList(record); }

void CTaskManageWnd::RequestFaultDelete(int trackId, int faultId) { faultTab_->RequestFaultDelete(trackId, faultId); }

void CTaskManageWnd::SaveFaultImage(int faultId, int mode) { faultTab_->SaveFaultImage(faultId, mode); }

void CTaskManageWnd::PostFaultSelection(int trackId, int faultId) { faultTab_->PostFaultSelection(trackId, faultId); }

int CTaskManageWnd::FindNeighbourFault(int direction, int& trackId, int& faultId)
{
    // Both outputs start at -1, so they read -1 wherever the tab leaves them untouched.
    trackId = -1;
    faultId = -1;
    return faultTab_->FindNeighbourFault(direction, trackId, faultId);
}

void CTaskManageWnd::GetListedFaults(std::vector<_FAULT_>& out) { faultTab_->GetListedFaults(out); }

void CTaskManageWnd::ReloadFaults() { faultTab_->ReloadFaults(); }

void CTaskManageWnd::ReloadFaultTypes() { faultTab_->ReloadFaultTypes(); }

void CTaskManageWnd::ClearFaultList() { faultTab_->ClearFaultList(); }

void CTaskManageWnd::SetSelectedFaultState(int state) { faultTab_->SetSelectedFaultState(state); }

void CTaskManageWnd::ApplyFourthHotKeyFunction() { faultTab_->ApplyFourthHotKeyFunction(); }

void CTaskManageWnd::SetFaultListReadOnly(int flag) { faultTab_->SetFaultListReadOnly(flag); }

void CTaskManageWnd::SetChannelShown(int trackId, int shown) { faultTab_->SetChannelShown(trackId, shown); }

void CTaskManageWnd::RestyleFaultTab() { faultTab_->RestyleFaultTab(); }

// The task list tab is not cleared here.
void CTaskManageWnd::ClearTabs()
{
    faultTab_->ClearTabs();
    taskInfoTab_->ClearTabs();
}

void CTaskManageWnd::ShowTaskInfo() { taskInfoTab_->ShowTaskInfo(); }

void CTaskManageWnd::RefreshTaskInfo() { taskInfoTab_->RefreshTaskInfo(); }

void CTaskManageWnd::RefreshTaskList(int) { taskListTab_->FillYearCombo(); }

// While the pane is collapsed the tab widget stays hidden; this only picks the tab that shows once
// it is expanded.
void CTaskManageWnd::ShowFaultTab() { tabs_->setCurrentWidget(faultTab_); }
