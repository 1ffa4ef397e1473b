// The task pane docked in a main window: its tabs, its registration in the
// global object, what it forwards, that it never floats, the pin that folds
// it to a strip, and its colours following the look.

#include "CLookManager.h"
#include "CPaneStrip.h"
#include "CPaneTitleBar.h"
#include "CPromptRecorder.h"
#include "CTabDialog_FaultInfo.h"
#include "CTabDialog_TaskInfo.h"
#include "CTabDialog_TaskList.h"
#include "CTaskListModel.h"
#include "CTaskManageWnd.h"
#include "TaskListFixture.h"

#include <QMainWindow>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

// Every defect gets track 3 and Extra 9, so a test can see whether the list keeps Extra.
_FAULT_ Fault(int faultId, int state)
{
    _FAULT_ fault;
    fault.FaultID = faultId;
    fault.TrackID = 3;
    fault.FaultState = state;
    fault.Extra = 9;
    return fault;
}

// Keeps the order of the vector, so comparisons also check the order of the list.
std::vector<int> FaultIds(const std::vector<_FAULT_>& faults)
{
    std::vector<int> ids;
    for (const _FAULT_& fault : faults)
        ids.push_back(fault.FaultID);
    return ids;
}

class TaskPane : public TaskListFixture
{
protected:
    void SetUp() override
    {
        TaskListFixture::SetUp();
        // The look manager is one shared instance, so each test starts from the Blue look and
        // TearDown puts it back after a test switches to Black.
        CLookManager::Instance().ApplyLook(VisualStyle::Blue);
        frame = std::make_unique<QMainWindow>();
        frame->setCentralWidget(new QWidget);
        // Constructing the pane registers it in the global object, which the first test checks.
        pane = new CTaskManageWnd(global, frame.get());
        frame->addDockWidget(Qt::LeftDockWidgetArea, pane);
        // Messages the pane sends go to the fixture's recorder instead of a real main window.
        pane->SetMessageTarget(&messages);
        frame->resize(1200, 800);
        frame->show();
        // Waiting for exposure makes geometry, visibility and grabbed pixels real before any test
        // reads them.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }

    void TearDown() override { CLookManager::Instance().ApplyLook(VisualStyle::Blue); }

    bool dockedOnTheLeft() const
    {
        // All three must hold: not floating, in the left area, and parented to the main window.
        return !pane->isFloating() && frame->dockWidgetArea(pane) == Qt::LeftDockWidgetArea
               && pane->parentWidget() == frame.get();
    }

    std::unique_ptr<QMainWindow> frame;
    CTaskManageWnd* pane = nullptr;
};

} // namespace

TEST_F(TaskPane, HoldsTheThreeTabsWithTaskInformationInFront)
{
    EXPECT_EQ(pane->windowTitle(), "任务总览");
    EXPECT_EQ(pane->objectName(), "CTaskManageWnd");
    QTabWidget* tabs = pane->Tabs();
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), "任务信息");
    EXPECT_EQ(tabs->tabText(1), "缺陷信息");
    EXPECT_EQ(tabs->tabText(2), "任务列表");
    EXPECT_EQ(tabs->widget(0), static_cast<QWidget*>(pane->TaskInfoTab()));
    EXPECT_EQ(tabs->widget(1), static_cast<QWidget*>(pane->FaultTab()));
    EXPECT_EQ(tabs->widget(2), static_cast<QWidget*>(pane->TaskListTab()));
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(tabs->tabPosition(), QTabWidget::North);
    EXPECT_FALSE(tabs->tabsClosable());
    EXPECT_GE(pane->width(), CTaskManageWnd::MinimumWidth);
    EXPECT_EQ(global.GetTaskPane(), pane);
}

// The newest pane stays registered while an earlier one is destroyed, and the registration is
// cleared only when that newest pane goes.
TEST_F(TaskPane, RegistrationEndsWithThePaneButNotWithAnEarlierOne)
{
    auto later = std::make_unique<CTaskManageWnd>(global);
    EXPECT_EQ(global.GetTaskPane(), later.get());
    frame.reset();  // the first pane goes with its frame
    EXPECT_EQ(global.GetTaskPane(), later.get());
    later.reset();
    EXPECT_EQ(global.GetTaskPane(), nullptr);
}

TEST_F(TaskPane, ShowFaultTabBringsTheDefectListToTheFront)
{
    QTabBar* bar = pane->Tabs()->tabBar();
    // Tab 2 is made current first so that showing the defect tab makes a visible change.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    ASSERT_EQ(pane->Tabs()->currentWidget(), static_cast<QWidget*>(pane->TaskListTab()));
    pane->ShowFaultTab();
    EXPECT_EQ(pane->Tabs()->currentWidget(), static_cast<QWidget*>(pane->FaultTab()));
}

TEST_F(TaskPane, NeverFloats)
{
    EXPECT_FALSE(pane->features() & QDockWidget::DockWidgetFloatable);
    EXPECT_TRUE(pane->features() & QDockWidget::DockWidgetClosable);
    EXPECT_EQ(pane->allowedAreas(), Qt::LeftDockWidgetArea);

    // Even asking for floating directly leaves the pane docked once events are processed.
    pane->setFloating(true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(dockedOnTheLeft());

    // Dragging the caption far into the window, and double-clicking it.
    QWidget* caption = pane->TitleBar();
    const QPoint start(10, caption->height() / 2);
    QTest::mousePress(caption, Qt::LeftButton, {}, start);
    // Ten steps of (60, 40) carry the caption to (600, 400) past the start before the release.
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(caption, start + QPoint(60 * step, 40 * step));
    QTest::mouseRelease(caption, Qt::LeftButton, {}, start + QPoint(600, 400));
    QTest::mouseDClick(caption, Qt::LeftButton, {}, start);
    QCoreApplication::processEvents();
    EXPECT_TRUE(dockedOnTheLeft());
    // The pane stays at the left edge of the main window.
    EXPECT_EQ(pane->x(), 0);
}

TEST_F(TaskPane, PinFoldsThePaneToAStripThatOpensItAgain)
{
    // A known width of 420 is set first so the test can check that unfolding restores it.
    frame->resizeDocks({pane}, {420}, Qt::Horizontal);
    QCoreApplication::processEvents();
    const int openWidth = pane->width();

    QTest::mouseClick(pane->TitleBar()->PinButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(pane->IsCollapsed());
    // Folded, the pane is only as wide as the strip and its tabs are hidden.
    EXPECT_EQ(pane->width(), CPaneStrip::StripWidth);
    EXPECT_TRUE(pane->Strip()->isVisible());
    EXPECT_FALSE(pane->Tabs()->isVisible());
    EXPECT_TRUE(dockedOnTheLeft());

    // A click on the strip unfolds the pane to the width it had before folding.
    QTest::mouseClick(pane->Strip(), Qt::LeftButton, {}, QPoint(10, 40));
    QCoreApplication::processEvents();
    EXPECT_FALSE(pane->IsCollapsed());
    EXPECT_EQ(pane->width(), openWidth);
    EXPECT_TRUE(pane->Tabs()->isVisible());
    EXPECT_TRUE(pane->TitleBar()->isVisible());
    EXPECT_FALSE(pane->Strip()->isVisible());
}

TEST_F(TaskPane, CloseButtonHidesThePane)
{
    QTest::mouseClick(pane->TitleBar()->CloseButton(), Qt::LeftButton);
    EXPECT_FALSE(pane->isVisible());
    pane->show();
    // Showing the pane again after the close brings it back to the left dock.
    EXPECT_TRUE(dockedOnTheLeft());
}

TEST_F(TaskPane, CaptionAndStripFollowTheLook)
{
    const QPoint corner(2, 2);
    // Pixel (2, 2) of the grabbed caption must match the caption colour of the current look, and
    // it follows a change of look without the pane being rebuilt.
    EXPECT_EQ(pane->TitleBar()->grab().toImage().pixelColor(corner), VisualStyle::ColoursFor(VisualStyle::Blue).caption);
    CLookManager::Instance().ApplyLook(VisualStyle::Black);
    EXPECT_EQ(pane->TitleBar()->grab().toImage().pixelColor(corner), VisualStyle::ColoursFor(VisualStyle::Black).caption);
    pane->Collapse();
    QCoreApplication::processEvents();
    EXPECT_EQ(pane->Strip()->grab().toImage().pixelColor(corner), VisualStyle::ColoursFor(VisualStyle::Black).caption);
}

TEST_F(TaskPane, ForwardsToTheDefectList)
{
    CPromptRecorder prompts;
    // Of the defects with states 1, 0, 1 and 2, only the two with state 1 are listed.
    pane->AddFaultToList(Fault(1, 1), 1);
    pane->AddFaultToList(Fault(2, 0), 1);
    pane->AddFaultToList(Fault(3, 1), 1);
    pane->AddFaultToList(Fault(4, 2), 1);
    // Adding to the list goes through posted events, which are delivered here before the list is
    // read.
    QCoreApplication::sendPostedEvents(pane->FaultTab());
    // The stale entry shows that reading replaces the vector, and the listed copy has Extra reset
    // to 0.
    std::vector<_FAULT_> listed{Fault(99, 1)};
    pane->GetListedFaults(listed);
    EXPECT_EQ(FaultIds(listed), (std::vector<int>{1, 3}));
    EXPECT_EQ(listed.front().Extra, 0);

    // No defect file is open: the row follows the picture's change, the
    // deletion is refused and the row stays; both are reported.
    pane->UpdateFaultInList(Fault(2, 1));
    pane->RemoveFaultFromList(1);
    pane->GetListedFaults(listed);
    EXPECT_EQ(FaultIds(listed), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(prompts.Prompts().size(), 2);

    // The out values start at 5 and 6 so the test can see both overwritten with -1.
    int trackId = 5, faultId = 6;
    EXPECT_EQ(pane->FindNeighbourFault(1, trackId, faultId), 0) << "no channel of the rows is shown in the picture";
    EXPECT_EQ(trackId, -1);
    EXPECT_EQ(faultId, -1);

    pane->ClearTabs();
    pane->GetListedFaults(listed);
    EXPECT_TRUE(listed.empty());
}

TEST_F(TaskPane, RefreshTaskListReadsTheStoreAgainAndItsMessagesReachTheTarget)
{
    CTabDialog_TaskList* list = pane->TaskListTab();
    EXPECT_EQ(list->TaskModel()->rowCount(), 0);
    const int task = addTask(QStringLiteral("新任务"), QDateTime(QDate(2019, 5, 3), QTime(8, 0)));
    pane->RefreshTaskList(0);
    ASSERT_EQ(list->TaskModel()->rowCount(), 1);
    // A refresh leaves no row selected.
    EXPECT_TRUE(list->TaskView()->selectionModel()->selectedRows().isEmpty());

    pane->Tabs()->setCurrentWidget(list);
    list->TaskView()->selectRow(0);
    list->RunCommand(CTabDialog_TaskList::OpenTaskCommand);
    // Exactly one message reaches the target, and it carries the selected task's id as its
    // parameter.
    EXPECT_EQ(messages.Delivered(), (std::vector<std::pair<int, qintptr>>{{1041, task}}));
}
