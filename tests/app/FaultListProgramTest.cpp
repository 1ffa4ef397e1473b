// The defect list in the running program: filled when a task opens, a
// defect marked in the picture appended, a row chosen moving the picture,
// F6 stepping the list along, and a deletion in the list reaching the
// picture.

#include "CFaultStore.h"
#include "CImageViewCommands.h"
#include "CTabDialog_FaultInfo.h"
#include "CFaultListModel.h"
#include "CTaskManageWnd.h"
#include "IImageNotifyInterface.h"
#include "ILumetraDrawControlCore.h"
#include "ProgramFixture.h"

#include <QItemSelectionModel>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

namespace
{
using FaultListInProgram = ProgramTest;

std::vector<int> RowIds(const CTabDialog_FaultInfo& tab)
{
    std::vector<int> ids;
    for (const _FAULT_& fault : tab.FaultModel()->Faults())
        ids.push_back(fault.FaultID);
    return ids;
}

TEST_F(FaultListInProgram, ListsTheOpenedTaskAndFollowsThePicture)
{
    Open(StoreSimulatedTask("巡检一", 2));
    Pump();
    CTabDialog_FaultInfo& tab = *frame->TaskPane()->FaultTab();
    std::vector<_FAULT_> stored;
    ASSERT_EQ(global->GetFaultStore()->QueryFaults(-1, -1, -1, stored), 1);
    EXPECT_EQ(tab.FaultModel()->rowCount(), int(stored.size()));

    _FAULT_ marked{};
    marked.FaultChannelID = global->GetCurrentTask()->files[0].ChannelID;
    marked.TrackID = global->GetCurrentTask()->files[0].TrackID;
    marked.FaultImage = 2;
    marked.FaultCx = 30;
    marked.FaultCy = 20;
    marked.FaultState = 2;
    ASSERT_EQ(frame->Notifications()->OnFaultAdded(&marked), 1);
    Pump();
    ASSERT_FALSE(RowIds(tab).empty());
    EXPECT_EQ(RowIds(tab).back(), marked.FaultID);

    // The picture selects a defect: the list follows without moving the picture again.
    frame->Notifications()->OnFaultSelected(marked.TrackID, marked.FaultID);
    Pump();
    const auto selected = tab.FaultView()->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(tab.FaultModel()->FaultAt(selected[0].row()).FaultID, marked.FaultID);
    EXPECT_TRUE(prompts.Prompts().isEmpty());
}

TEST_F(FaultListInProgram, NextDefectStepsTheListAndDeletingInTheListLeavesThePicture)
{
    Open(StoreSimulatedTask("巡检一", 2));
    Pump();
    CTabDialog_FaultInfo& tab = *frame->TaskPane()->FaultTab();
    for (int i = 0; i < 3; ++i) {
        _FAULT_ marked{};
        marked.FaultChannelID = global->GetCurrentTask()->files[0].ChannelID;
        marked.FaultImage = 2 + i;
        marked.FaultCx = 30;
        marked.FaultCy = 20;
        marked.FaultState = 2;
        ASSERT_EQ(frame->Notifications()->OnFaultAdded(&marked), 1);
    }
    frame->TaskPane()->ReloadFaults();
    Pump();
    ASSERT_GE(tab.FaultModel()->rowCount(), 3);
    EXPECT_TRUE(tab.FaultView()->selectionModel()->selectedRows().isEmpty()) << "a refill leaves the picture alone";

    frame->ViewCommands().StepToFault(1);   // from nothing selected: below row 0
    Pump();
    EXPECT_EQ(tab.FaultView()->selectionModel()->selectedRows().value(0).row(), 1);

    const _FAULT_ doomed = tab.FaultModel()->FaultAt(1);
    EXPECT_EQ(frame->ImageControl()->GoToFault(doomed.TrackID, doomed.FaultID), 1);
    prompts.QueueAnswer(6);
    QTest::keyClick(tab.FaultView(), Qt::Key_Delete);
    Pump();
    EXPECT_EQ(tab.FaultModel()->RowOfFault(doomed.FaultID), -1);
    EXPECT_EQ(frame->ImageControl()->GoToFault(doomed.TrackID, doomed.FaultID), 0) << "gone from the picture too";
}
// Another program holds the defect file past the lock wait: the box the
// operator drew is not kept, and the operator is told instead of seeing it
// vanish.
TEST_F(FaultListInProgram, MarkRefusedByTheDefectFileIsTold)
{
    Open(StoreSimulatedTask("巡检一", 1));
    Pump();
    CFaultStore& store = *global->GetFaultStore();
    const int listed = frame->TaskPane()->FaultTab()->FaultModel()->rowCount();
    store.SetLockWait(100);
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other-writer"));
        other.setDatabaseName(store.FaultFilePath());
        ASSERT_TRUE(other.open());
        ASSERT_TRUE(QSqlQuery(other).exec(QStringLiteral("BEGIN IMMEDIATE")));

        _FAULT_ marked{};
        marked.FaultChannelID = global->GetCurrentTask()->files[0].ChannelID;
        marked.FaultImage = 2;
        marked.FaultCx = 30;
        marked.FaultCy = 20;
        marked.FaultState = 1;
        EXPECT_EQ(frame->Notifications()->OnFaultAdded(&marked), 0);
        QSqlQuery(other).exec(QStringLiteral("ROLLBACK"));
        other.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other-writer"));
    Pump();
    EXPECT_EQ(frame->TaskPane()->FaultTab()->FaultModel()->rowCount(), listed);
    ASSERT_EQ(prompts.Prompts().size(), 1);
    EXPECT_EQ(prompts.Prompts()[0].text, "有 1 个缺陷添加失败, 缺陷文件未能写入(可能正被其他程序使用), 请稍后重试!");
}
}
