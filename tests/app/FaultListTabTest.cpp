// The defect list tab over a real defect file and the real base database:
// filters, range, sorting, review through the context menu and the keys,
// the messages to the main frame, hidden channels, read-only, the rows the
// picture adds, and what the list tells when the defect file cannot be read
// or written.

#include "CCommonDialogRecorder.h"
#include "CFaultContextMenu.h"
#include "CFaultDatabaseCreator.h"
#include "CFaultFilterBar.h"
#include "CFaultListModel.h"
#include "CFaultStore.h"
#include "CModalDialogRecorder.h"
#include "CPopupMenuRecorder.h"
#include "CPromptRecorder.h"
#include "CTabDialog_FaultInfo.h"
#include "FaultFileLocation.h"
#include "TaskListFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <thread>

namespace
{
constexpr int LeftTrack = 1;      // "左外", channel 1010
constexpr int RightTrack = 4;     // "右外", channel 1050
// Stored faults name a channel; SetUp gives each track one file with one of these channels, and
// the tests expect messages about a channel-1010 fault to carry LeftTrack and a channel-1050 fault
// RightTrack.
constexpr int LeftChannel = 1010;
constexpr int RightChannel = 1050;

// One row for Store, in brace order: id, channel, type (FaultStandardID), state, km, m, image; {2,
// LeftChannel, 1001, 1, 3, 100, 11} is fault 2 on channel 1010, type 1001, state 1, at 3 km 100 m,
// image 11.
struct StoredFault
{
    int id, channel, standard, state, km, m, image;
};

// Builds a one-task setup in a temporary folder, creates and opens its defect file and shows the
// tab; tests write rows straight into the file with Store, make the tab read them with
// ReloadFaults, then check the rows, the file through Stored, the prompts and the messages.
class FaultListTab : public TaskListFixture
{
protected:
    void SetUp() override
    {
        TaskListFixture::SetUp();
        // The sort column and direction are static state (SortDescending is static), so without
        // this reset one test's header clicks would order the next test's rows.
        CFaultListModel::ResetSortState();
        Task task;
        task.TaskID = 1;
        task.TaskName = QStringLiteral("T1");
        for (auto [track, channel, folder] : {std::tuple{LeftTrack, LeftChannel, "LO"}, {RightTrack, RightChannel, "RO"}}) {
            // Only the folders are created; the run.bimf paths are set on the task but no file is
            // written there.
            const QString channelDir = root.filePath(QStringLiteral("T1/") + folder);
            QDir().mkpath(channelDir);
            ILumetraDBInterface::_TASK_TRACK_FILE_STRUCT_ file;
            file.TrackID = track;
            file.ChannelID = channel;
            file.FilePath = channelDir + QStringLiteral("/run.bimf");
            task.files.push_back(file);
        }
        // The defect file path is derived from the task, so it is taken only after both channel
        // files are on it.
        faultFile = FaultFilePathFor(task);
        QString error;
        // Create writes a new defect file at that path; on failure its error text is printed with
        // the assertion.
        ASSERT_TRUE(CFaultDatabaseCreator::Create(faultFile, &error)) << error.toStdString();
        // The task is made current and its defect file opened before the tab is built, so the tab
        // starts on this task's file; OpenTaskFaultDB reports success as 1.
        global.SetCurrentTask(std::make_unique<Task>(task));
        ASSERT_EQ(global.GetFaultStore()->OpenTaskFaultDB(task), 1);
        // Every slot is cleared first so only slots 0 and 1 carry tracks, one per channel of the
        // task.
        for (auto& slot : global.GetChannelSlots())
            slot = {};
        global.GetChannelSlots()[0] = {nullptr, 1, 0, LeftTrack};
        global.GetChannelSlots()[1] = {nullptr, 1, 0, RightTrack};

        tab = std::make_unique<CTabDialog_FaultInfo>(global);
        // Messages the tab sends to the main frame go to this recorder, which Delivered reads.
        tab->SetMessageTarget(&messages);
        // Shown at a fixed size so rows and header sections get real geometry; clicks at cell
        // centres and the painted picture depend on it.
        tab->resize(500, 600);
        tab->show();
    }

    void Store(std::initializer_list<StoredFault> faults)
    {
        // Inserts through a separate connection, not through the tab, so the rows appear only
        // after ReloadFaults; the box is always X 1, Y 2, width 3, height 4, which is why the CSV
        // export reads 1,2,3,4. A failing ASSERT ends the loop at the first row that cannot be
        // written.
        for (const StoredFault& f : faults)
            ASSERT_TRUE(Execute(QStringLiteral("INSERT INTO FAULT_DETAIL (FaultID, FaultChannelID, FaultStandardID, "
                                               "FaultImage, FaultKM, FaultM, FaultX, FaultY, FaultCx, FaultCy, "
                                               "FaultState) VALUES (%1, %2, %3, %4, %5, %6, 1, 2, 3, 4, %7)")
                                    .arg(f.id)
                                    .arg(f.channel)
                                    .arg(f.standard)
                                    .arg(f.image)
                                    .arg(f.km)
                                    .arg(f.m)
                                    .arg(f.state)));
    }

    bool Execute(const QString& statement)
    {
        // Opens its own named connection on every call; the inner block destroys the handle and
        // the query before removeDatabase, as Qt needs no live copy of a connection it removes.
        // Returns false when the file cannot be opened or the statement fails.
        bool ok = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tab-test"));
            db.setDatabaseName(faultFile);
            ok = db.open() && QSqlQuery(db).exec(statement);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("tab-test"));
        return ok;
    }

    // id -> (state, type) as stored.
    std::map<int, std::pair<int, int>> Stored()
    {
        // -1 in each argument returns every stored fault in these tests, on either channel and
        // whatever the tab's filters; EXPECT rather than ASSERT lets the method return a value.
        std::vector<_FAULT_> faults;
        EXPECT_EQ(global.GetFaultStore()->QueryFaults(-1, -1, -1, faults), 1);
        std::map<int, std::pair<int, int>> stored;
        for (const _FAULT_& fault : faults)
            stored[fault.FaultID] = {fault.FaultState, fault.FaultStandardID};
        return stored;
    }

    std::vector<int> RowIds() const
    {
        std::vector<int> ids;
        // Rows in display order, so one comparison checks filtering and sorting together.
        for (const _FAULT_& fault : tab->FaultModel()->Faults())
            ids.push_back(fault.FaultID);
        return ids;
    }

    // Display text of one cell; the tests read column 0 as image, 1 mileage, 2 track, 3 type and 4
    // state.
    QString Cell(int row, int column) const { return tab->FaultModel()->index(row, column).data().toString(); }

    void SelectRows(std::initializer_list<int> rows)
    {
        // Selects whole rows through the selection model alone; the tab's actions then work on
        // every selected row, e.g. rows {0, 2} make the menu change faults 1 and 3.
        auto* selection = tab->FaultView()->selectionModel();
        selection->clearSelection();
        for (int row : rows)
            selection->select(tab->FaultModel()->index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    QPoint RowPoint(int row) const
    {
        QTableView* view = tab->FaultView();
        return view->visualRect(tab->FaultModel()->index(row, 0)).center();
    }

    void RightClickRow(int row)
    {
        QTableView* view = tab->FaultView();
        // The context event goes straight to the viewport with no mouse press before it, so the
        // selection set by SelectRows stays and the chosen command applies to all of it.
        QContextMenuEvent event(QContextMenuEvent::Mouse, RowPoint(row), view->viewport()->mapToGlobal(RowPoint(row)));
        QCoreApplication::sendEvent(view->viewport(), &event);
    }

    void ClickHeader(int column)
    {
        QHeaderView* header = tab->FaultView()->horizontalHeader();
        // Clicks 5 pixels into the section at half the header's height, inside the section rather
        // than on its edge.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    }

    // The messages delivered since the last call.
    std::vector<std::pair<int, qintptr>> Delivered()
    {
        // Returns the messages past index seen and moves seen to the end, so each call, including
        // those made by Count and Last, sees only what arrived since the previous one; a bare call
        // drops earlier messages.
        const auto all = messages.Delivered();
        std::vector<std::pair<int, qintptr>> fresh(all.begin() + std::ptrdiff_t(seen), all.end());
        seen = all.size();
        return fresh;
    }
    int Count(int message)
    {
        const auto fresh = Delivered();
        return int(std::count_if(fresh.begin(), fresh.end(), [message](auto& m) { return m.first == message; }));
    }
    std::pair<int, qintptr> Last()
    {
        const auto fresh = Delivered();
        // {0, 0} when nothing arrived since the last call.
        return fresh.empty() ? std::pair<int, qintptr>{0, 0} : fresh.back();
    }

    // Holds the T1 channel folders and the defect file; both are removed with the fixture.
    QTemporaryDir root;
    QString faultFile;
    // Answers every prompt with MessageBoxCodesYes unless an answer is queued; a queued 7 (否)
    // takes one prompt, after which Yes applies again. The static constant is usable here though
    // declared below.
    CPromptRecorder prompts{MessageBoxCodesYes};
    MessageRecorder messages;
    // Declared after the recorders, so it is destroyed before them and never reports to a
    // destroyed recorder.
    std::unique_ptr<CTabDialog_FaultInfo> tab;
    size_t seen = 0;
    static constexpr int MessageBoxCodesYes = 6;
};

// The state, channel and type filters narrow one another, and the statistics line is recomputed
// from the rows left: here 故障 counts types 1 and 2, 设备 type 1001, and 已审核 the rows not in state 2
// out of all listed.
TEST_F(FaultListTab, FiltersCombineAndTheStatisticsCountWhatIsListed)
{
    Store({{1, LeftChannel, 1, 1, 3, 0, 10},
           {2, LeftChannel, 1001, 1, 3, 100, 11},
           {3, RightChannel, 1, 1, 4, 0, 12},
           {4, LeftChannel, 2, 0, 5, 0, 13},
           {5, RightChannel, 1001, 2, 6, 0, 14}});
    tab->ReloadFaults();
    EXPECT_EQ(RowIds(), (std::vector<int>{1, 2, 3, 4, 5}));
    // Types 1, 1, 2 give 故障:3, the two of type 1001 give 设备:2, and only fault 5 is in state 2, so
    // 4 of 5 are reviewed.
    EXPECT_EQ(tab->StatisticsLabel()->text(), "缺陷统计:5 故障:3 设备:2  已审核:4/5");
    EXPECT_EQ(Cell(1, 0), "11");
    // Mileage is km and m, three digits each: 3 km 100 m reads 003.100.
    EXPECT_EQ(Cell(1, 1), "003.100");
    EXPECT_EQ(Cell(1, 2), "左外");
    EXPECT_EQ(Cell(1, 3), "扣件缺失");
    EXPECT_EQ(Cell(1, 4), "有效");
    QComboBox* channels = tab->FilterBar()->ChannelCombo();
    // 全部 and the two channels of the task.
    ASSERT_EQ(channels->count(), 3);
    EXPECT_EQ(channels->itemText(1), "左外");
    EXPECT_EQ(tab->FilterBar()->TypeCombo()->count(), 4) << "全部 and the three types met";

    tab->FilterBar()->StateCombo()->setCurrentIndex(1);   // 有效
    EXPECT_EQ(RowIds(), (std::vector<int>{1, 2, 3}));
    // Only state 1 is left, faults 1, 2, 3: two of type 1, one of type 1001, none pending.
    EXPECT_EQ(tab->StatisticsLabel()->text(), "缺陷统计:3 故障:2 设备:1  已审核:3/3");
    channels->setCurrentIndex(1);   // 左外
    EXPECT_EQ(RowIds(), (std::vector<int>{1, 2}));
    // findData picks the entry by its type id, not its place in the combo.
    tab->FilterBar()->TypeCombo()->setCurrentIndex(tab->FilterBar()->TypeCombo()->findData(1001));
    EXPECT_EQ(RowIds(), (std::vector<int>{2}));
    EXPECT_EQ(tab->StatisticsLabel()->text(), "缺陷统计:1 故障:0 设备:1  已审核:1/1");
    EXPECT_EQ(tab->Counters().size(), 21u);
}

// Range edits are applied only by the filter button, which is enabled only while the range box is
// checked; the two ends are read as km.m values in either order and bound inclusively.
TEST_F(FaultListTab, KilometreRangeIsAppliedWithTheFilterButtonAndDroppedWhenSwitchedOff)
{
    Store({{1, LeftChannel, 1, 1, 3, 200, 1}, {2, LeftChannel, 1, 1, 5, 501, 2}, {3, LeftChannel, 1, 1, 5, 500, 3},
           {4, LeftChannel, 1, 1, 0, 0, 4}});
    tab->ReloadFaults();
    CFaultFilterBar* bar = tab->FilterBar();
    EXPECT_FALSE(bar->FilterButton()->isEnabled());
    QTest::mouseClick(bar->RangeCheck(), Qt::LeftButton);
    ASSERT_TRUE(bar->FilterButton()->isEnabled());
    bar->RangeStartEdit()->setText("5.5");
    bar->RangeEndEdit()->setText("3.2");
    QTest::mouseClick(bar->FilterButton(), Qt::LeftButton);
    // 5.5 and 3.2 are taken as 3.2..5.5: 3.200 (fault 1) and 5.500 (fault 3) are inside, 5.501
    // (fault 2) and 0.000 (fault 4) outside.
    EXPECT_EQ(RowIds(), (std::vector<int>{1, 3}));
    EXPECT_EQ(tab->StatisticsLabel()->text(), "缺陷统计:2 故障:2 设备:0  已审核:2/2");

    bar->RangeStartEdit()->setText("km");
    bar->RangeEndEdit()->setText("0.1");
    QTest::mouseClick(bar->FilterButton(), Qt::LeftButton);
    EXPECT_EQ(RowIds(), (std::vector<int>{4})) << "text counts as 0 km";

    // Unchecking restores every row at once, without the button, and disables the edits.
    QTest::mouseClick(bar->RangeCheck(), Qt::LeftButton);
    EXPECT_EQ(RowIds(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FALSE(bar->RangeStartEdit()->isEnabled());
}

TEST_F(FaultListTab, HeaderClicksSortAndTurnTheDirectionOnlyOnTheSameColumn)
{
    Store({{1, LeftChannel, 3, 1, 5, 0, 30}, {2, RightChannel, 1, 0, 3, 900, 10}, {3, LeftChannel, 2, 2, 4, 10, 20}});
    tab->ReloadFaults();
    // Column 1 ascending by mileage: 3.900 (fault 2), 4.010 (fault 3), 5.000 (fault 1); the sorted
    // column gets a header icon.
    ClickHeader(1);
    EXPECT_EQ(RowIds(), (std::vector<int>{2, 3, 1}));
    EXPECT_FALSE(tab->FaultModel()->headerData(1, Qt::Horizontal, Qt::DecorationRole).isNull());
    // A second click on the same column turns the direction.
    ClickHeader(1);
    EXPECT_EQ(RowIds(), (std::vector<int>{1, 3, 2}));
    // Another column keeps the direction: types 3, 2, 1 descending are faults 1, 3, 2, and the
    // icon leaves column 1.
    ClickHeader(3);
    EXPECT_EQ(RowIds(), (std::vector<int>{1, 3, 2})) << "type, still descending";
    EXPECT_TRUE(tab->FaultModel()->headerData(1, Qt::Horizontal, Qt::DecorationRole).isNull());
    EXPECT_TRUE(CFaultListModel::SortDescending());
    // The same column again turns to ascending types 1, 2, 3.
    ClickHeader(3);
    EXPECT_EQ(RowIds(), (std::vector<int>{2, 3, 1}));
    tab->Refill();   // a refill stands in the header's order too
    EXPECT_EQ(RowIds(), (std::vector<int>{2, 3, 1}));
}

TEST_F(FaultListTab, MenuStatesAndTypesReachTheFileTheRowsAndThePicture)
{
    Store({{1, LeftChannel, 1, 2, 1, 0, 1}, {2, LeftChannel, 1, 2, 2, 0, 2}, {3, RightChannel, 1, 2, 3, 0, 3}});
    tab->ReloadFaults();
    // Drops the messages sent while loading.
    Delivered();
    SelectRows({0, 2});
    CPopupMenuRecorder menus;
    // The recorder picks this command in the next menu shown.
    menus.QueueChoice(CFaultContextMenu::SetValidCommand);
    RightClickRow(2);
    ASSERT_EQ(menus.Menus().size(), 1);
    const QList<int> commands = menus.Menus()[0].EnabledCommands();
    EXPECT_TRUE(commands.contains(CFaultContextMenu::NextPendingCommand));
    EXPECT_TRUE(commands.contains(CFaultContextMenu::ExportCsvCommand));
    // Only the selected faults 1 and 3 become valid; fault 2 keeps state 2, shown as 待定.
    EXPECT_EQ(Stored(), (std::map<int, std::pair<int, int>>{{1, {1, 1}}, {2, {2, 1}}, {3, {1, 1}}}));
    EXPECT_EQ(Cell(0, 4), "有效");
    EXPECT_EQ(Cell(1, 4), "待定");
    // One ChangeFault per changed fault.
    EXPECT_EQ(Count(Messages::ChangeFault), 2);

    // Type commands are FirstTypeCommand plus the type id; the selection is still rows 0 and 2, so
    // right-clicking row 0 retypes faults 1 and 3.
    menus.QueueChoice(CFaultContextMenu::FirstTypeCommand + 1002);
    RightClickRow(0);
    EXPECT_EQ(Stored()[1].second, 1002);
    EXPECT_EQ(Stored()[3].second, 1002);
    EXPECT_EQ(Cell(2, 3), "扣件断裂");
    // Retyping also sends one ChangeFault per fault.
    EXPECT_EQ(Count(Messages::ChangeFault), 2);
}

TEST_F(FaultListTab, ValidAndAboveSetsThePendingRowsAboveInvalid)
{
    Store({{1, LeftChannel, 1, 2, 0, 0, 1}, {2, LeftChannel, 1, 2, 0, 0, 2}, {3, LeftChannel, 1, 1, 0, 0, 3},
           {4, LeftChannel, 1, 2, 0, 0, 4}, {5, LeftChannel, 1, 2, 0, 0, 5}, {6, LeftChannel, 1, 2, 0, 0, 6}});
    tab->ReloadFaults();
    SelectRows({5});
    // Row 5 (fault 6) becomes valid; walking up, faults 5 and 4 are pending and become invalid,
    // and fault 3, already valid, ends the walk, so faults 1 and 2 keep state 2.
    tab->ApplyFourthHotKeyFunction();
    const auto stored = Stored();
    std::vector<int> states;
    // The map iterates by id, so the states read in fault order 1 to 6.
    for (const auto& [id, value] : stored)
        states.push_back(value.first);
    EXPECT_EQ(states, (std::vector<int>{2, 2, 1, 0, 0, 1}));
    EXPECT_EQ(Cell(3, 4), "无效");
}

TEST_F(FaultListTab, DeletionAsksFirstThenRemovesFromFileListAndPicture)
{
    Store({{1, LeftChannel, 1, 2, 0, 0, 1}, {2, RightChannel, 1, 2, 0, 0, 2}, {3, LeftChannel, 1, 2, 0, 0, 3}});
    tab->ReloadFaults();
    Delivered();
    SelectRows({0, 1});
    // The first Delete is answered 7 (否) and nothing goes.
    prompts.QueueAnswer(7);   // 否
    QTest::keyClick(tab->FaultView(), Qt::Key_Delete);
    EXPECT_EQ(RowIds(), (std::vector<int>{1, 2, 3}));
    // With no answer queued the default Yes applies, and faults 1 and 2 are deleted.
    QTest::keyClick(tab->FaultView(), Qt::Key_Delete);
    EXPECT_EQ(RowIds(), (std::vector<int>{3}));
    EXPECT_EQ(Stored().size(), 1u);
    const auto delivered = Delivered();
    std::vector<std::pair<int, qintptr>> drops;
    std::copy_if(delivered.begin(), delivered.end(), std::back_inserter(drops),
                 [](auto& m) { return m.first == Messages::DropFault; });
    // One DropFault per deleted fault carrying its track, fault 2's RightTrack before fault 1's
    // LeftTrack.
    EXPECT_EQ(drops, (std::vector<std::pair<int, qintptr>>{{Messages::DropFault, RightTrack}, {Messages::DropFault, LeftTrack}}));
    // The refused question, the accepted one and the success notice.
    ASSERT_EQ(prompts.Prompts().size(), 3);
    EXPECT_EQ(prompts.Prompts()[0].text, "删除的缺陷不能找回, 是否要删除所有选中的缺陷吗?");
    EXPECT_EQ(prompts.Prompts()[2].text, "删除缺陷成功!");
    // Only fault 3, type 1 and pending, is left: 故障:1 and 0 of 1 reviewed.
    EXPECT_EQ(tab->StatisticsLabel()->text(), "缺陷统计:1 故障:1 设备:0  已审核:0/1");
}

TEST_F(FaultListTab, ScatteredSelectionIsDeletedInOneWriteAndTheRestKeepsItsOrder)
{
    Store({{1, LeftChannel, 1, 2, 0, 0, 1}, {2, LeftChannel, 1, 2, 0, 0, 2}, {3, LeftChannel, 1, 2, 0, 0, 3},
           {4, LeftChannel, 1, 2, 0, 0, 4}, {5, LeftChannel, 1, 2, 0, 0, 5}, {6, LeftChannel, 1, 2, 0, 0, 6}});
    tab->ReloadFaults();
    // Faults 1, 3, 4 and 6, not contiguous; the default Yes answers the question.
    SelectRows({0, 2, 3, 5});
    QTest::keyClick(tab->FaultView(), Qt::Key_Delete);
    EXPECT_EQ(RowIds(), (std::vector<int>{2, 5}));
    EXPECT_EQ(Stored().size(), 2u);
    // The rest keep their relative order, fault 5 after fault 2.
    EXPECT_EQ(Cell(1, 0), "5");
}

TEST_F(FaultListTab, ReadOnlyShowsNoMenuButTheDeleteKeyStillDeletes)
{
    Store({{1, LeftChannel, 1, 2, 0, 0, 1}});
    tab->ReloadFaults();
    // In read-only mode the right click shows no menu, yet the Delete key, with the default Yes,
    // still removes the row from the list and the file.
    tab->SetFaultListReadOnly(1);
    CPopupMenuRecorder menus;
    RightClickRow(0);
    EXPECT_TRUE(menus.Menus().isEmpty());
    SelectRows({0});
    QTest::keyClick(tab->FaultView(), Qt::Key_Delete);
    EXPECT_TRUE(RowIds().empty());
    EXPECT_TRUE(Stored().empty());
}

TEST_F(FaultListTab, HiddenChannelsAreGreyedAndSkippedByNavigationAndSelection)
{
    Store({{1, LeftChannel, 1, 2, 0, 0, 1}, {2, RightChannel, 1, 2, 0, 0, 2}, {3, RightChannel, 1, 2, 0, 0, 3},
           {4, LeftChannel, 1, 2, 0, 0, 4}});
    tab->ReloadFaults();
    // Both the slot and the tab are told the right track is hidden.
    global.GetChannelSlots()[1].Shown = 0;
    tab->SetChannelShown(RightTrack, 0);
    // Hidden rows keep their place but get the suffix and GreyedRole; visible rows are unchanged.
    EXPECT_EQ(Cell(1, 0), "2 [不显示]");
    EXPECT_EQ(Cell(0, 0), "1");
    EXPECT_TRUE(tab->FaultModel()->index(1, 0).data(CFaultListModel::GreyedRole).toBool());

    int trackId = -1, faultId = -1;
    SelectRows({0});
    // From row 0, direction 1 skips the hidden faults 2 and 3 and finds fault 4 on the left track;
    // 1 is returned when a fault is found.
    ASSERT_EQ(tab->FindNeighbourFault(1, trackId, faultId), 1);
    EXPECT_EQ(faultId, 4);
    EXPECT_EQ(trackId, LeftTrack);
    SelectRows({3});
    // From row 3, direction 0 skips back over the hidden rows to fault 1.
    ASSERT_EQ(tab->FindNeighbourFault(0, trackId, faultId), 1);
    EXPECT_EQ(faultId, 1);
    ASSERT_EQ(tab->FindNeighbourFault(1, trackId, faultId), 1);
    EXPECT_EQ(faultId, 4) << "the last row again";

    Delivered();
    // Clicking a hidden row sends no SelectFault; clicking a visible one sends it with the row's
    // track.
    QTest::mouseClick(tab->FaultView()->viewport(), Qt::LeftButton, {}, RowPoint(2));
    EXPECT_EQ(Count(Messages::SelectFault), 0);
    QTest::mouseClick(tab->FaultView()->viewport(), Qt::LeftButton, {}, RowPoint(3));
    EXPECT_EQ(Last(), (std::pair<int, qintptr>{Messages::SelectFault, LeftTrack}));
}

TEST_F(FaultListTab, PictureSelectionSelectsTheRowWithoutEchoingIt)
{
    Store({{1, LeftChannel, 1, 2, 0, 0, 1}, {2, LeftChannel, 1, 2, 0, 0, 2}});
    tab->ReloadFaults();
    Delivered();
    // The selection arrives as a posted event, delivered here by sendPostedEvents.
    tab->PostFaultSelection(LeftTrack, 2);
    QCoreApplication::sendPostedEvents(tab.get());
    const auto rows = tab->FaultView()->selectionModel()->selectedRows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].row(), 1);
    // The row is selected but no SelectFault is sent back to the picture.
    EXPECT_EQ(Count(Messages::SelectFault), 0);
}

TEST_F(FaultListTab, MarkedDefectIsAppendedThoughFilteredOutAndNotCounted)
{
    Store({{1, LeftChannel, 1, 1, 0, 0, 1}});
    tab->ReloadFaults();
    // Only state 1 passes this filter; the marked fault is state 2.
    tab->FilterBar()->StateCombo()->setCurrentIndex(1);   // 有效
    _FAULT_ marked;
    marked.FaultChannelID = LeftChannel;
    marked.FaultStandardID = 1;
    marked.FaultState = 2;
    marked.TrackID = LeftTrack;
    marked.Extra = 5;
    // The store gives the new record the next id, 2, as RowIds shows below.
    ASSERT_EQ(global.GetFaultStore()->AddFaultRecord(marked), 1);
    // Posts the addition, which sendPostedEvents applies: the row is appended though the filter
    // would hide it, with Extra set to 0.
    tab->AddFaultToList(marked, 1);
    QCoreApplication::sendPostedEvents(tab.get());
    EXPECT_EQ(RowIds(), (std::vector<int>{1, 2}));
    EXPECT_EQ(tab->FaultModel()->FaultAt(1).Extra, 0);
    // The count still covers only fault 1, while the reviewed figure is out of both rows shown.
    EXPECT_EQ(tab->StatisticsLabel()->text(), "缺陷统计:1 故障:1 设备:0  已审核:1/2");
    tab->Refill();
    // A refill applies the filter again and drops the marked fault.
    EXPECT_EQ(RowIds(), (std::vector<int>{1}));
}

TEST_F(FaultListTab, PictureChangesAreStoredAndShownWithTheMarkedPosition)
{
    Store({{1, LeftChannel, 1, 2, 3, 5, 1}});
    tab->ReloadFaults();
    _FAULT_ changed = tab->FaultModel()->FaultAt(0);
    changed.FaultKM = 4;
    changed.FaultM = 7;
    changed.FaultState = 0;
    // The row shows the new mileage with a (KM) suffix and the new state, and the file is written
    // too.
    tab->UpdateFaultInList(changed);
    EXPECT_EQ(Cell(0, 1), "004.007(KM)");
    EXPECT_EQ(Cell(0, 4), "无效");
    EXPECT_EQ(Stored()[1].first, 0);
    // Removal coming from the picture deletes without a question, so no prompt is recorded.
    tab->RemoveFaultFromList(1);
    EXPECT_TRUE(RowIds().empty());
    EXPECT_TRUE(Stored().empty());
    EXPECT_TRUE(prompts.Prompts().isEmpty());
}

TEST_F(FaultListTab, UnreadableRowsAreSkippedAndToldOncePerRefill)
{
    Store({{1, LeftChannel, 1, 2, 0, 0, 1}, {3, LeftChannel, 1, 1, 0, 0, 3}});
    // FaultKM holds text here, so this row cannot be read back and is left out.
    ASSERT_TRUE(Execute("INSERT INTO FAULT_DETAIL (FaultID, FaultChannelID, FaultStandardID, FaultState, FaultKM) "
                        "VALUES (2, 1010, 1, 1, 'abc')"));
    tab->ReloadFaults();
    EXPECT_EQ(RowIds(), (std::vector<int>{1, 3}));
    ASSERT_EQ(prompts.Prompts().size(), 1);
    // One prompt for the refill, giving the number of skipped rows.
    EXPECT_TRUE(prompts.Prompts()[0].text.contains("1 条缺陷记录无法读取"));
    tab->Recount();
    EXPECT_EQ(prompts.Prompts().size(), 1) << "a recount tells nothing";
}

TEST_F(FaultListTab, FailedQueryIsToldNotShownAsAnEmptyList)
{
    Store({{1, LeftChannel, 1, 2, 0, 0, 1}});
    // With the table gone the query fails, and the tab prompts instead of showing an empty list
    // without a word.
    ASSERT_TRUE(Execute("DROP TABLE FAULT_DETAIL"));
    tab->ReloadFaults();
    EXPECT_TRUE(RowIds().empty());
    ASSERT_EQ(prompts.Prompts().size(), 1);
    EXPECT_TRUE(prompts.Prompts()[0].text.startsWith("读取缺陷数据失败"));
}

TEST_F(FaultListTab, WriteRefusedByAnotherWriterKeepsTheRowAndIsReported)
{
    Store({{1, LeftChannel, 1, 2, 0, 0, 1}});
    tab->ReloadFaults();
    Delivered();
    // Bounds how long the store waits on a locked file, so the write below gives up while the
    // other connection holds the lock.
    global.GetFaultStore()->SetLockWait(100);
    std::atomic<bool> locked{false};
    std::atomic<bool> release{false};
    // The other writer takes the write lock with BEGIN IMMEDIATE and holds it, spinning, until
    // release is set; it then rolls back, closes, and drops its handle before removing the
    // connection in its own thread.
    std::thread other([&] {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other-writer"));
        db.setDatabaseName(faultFile);
        if (db.open()) {
            QSqlQuery(db).exec(QStringLiteral("BEGIN IMMEDIATE"));
            locked = true;
            while (!release) {
            }
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("other-writer"));
    });
    // Spins until the lock is held, so the state change meets it.
    while (!locked) {
    }
    SelectRows({0});
    // Valid is refused by the lock: the row keeps 待定, no ChangeFault is sent, one prompt mentions
    // 失败, and the file keeps state 2.
    tab->SetSelectedFaultState(1);
    release = true;
    // The thread is joined before Stored reads the file.
    other.join();
    EXPECT_EQ(Cell(0, 4), "待定");
    EXPECT_EQ(Count(Messages::ChangeFault), 0);
    ASSERT_EQ(prompts.Prompts().size(), 1);
    EXPECT_TRUE(prompts.Prompts()[0].text.contains("失败"));
    EXPECT_EQ(Stored()[1].first, 2);
}

TEST_F(FaultListTab, NextPendingKeyAndCsvExportOfTheListedRows)
{
    Store({{1, LeftChannel, 1, 1, 12, 5, 301}, {2, RightChannel, 1001, 2, 0, 999, 7}, {3, LeftChannel, 2, 2, 1, 0, 9}});
    tab->ReloadFaults();
    Delivered();
    tab->FaultView()->setFocus();
    // N selects the next pending row: fault 1 is state 1, so fault 2 at row 1 is chosen, and the
    // picture is told with its right track.
    QTest::keyClick(tab->FaultView(), Qt::Key_N);
    EXPECT_EQ(tab->FaultView()->selectionModel()->selectedRows().value(0).row(), 1);
    EXPECT_EQ(Last(), (std::pair<int, qintptr>{Messages::SelectFault, RightTrack}));
    // Another N moves on to fault 3, the next pending row.
    QTest::keyClick(tab->FaultView(), Qt::Key_N);
    EXPECT_EQ(tab->FaultView()->selectionModel()->selectedRows().value(0).row(), 2);

    // With type 1001 only fault 2 is listed, and the export writes only listed rows.
    tab->FilterBar()->TypeCombo()->setCurrentIndex(tab->FilterBar()->TypeCombo()->findData(1001));
    CCommonDialogRecorder dialogs;
    const QString csv = root.filePath("list.csv");
    dialogs.QueuePath(csv);
    tab->RunCommand(CFaultContextMenu::ExportCsvCommand);
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // UTF-8 with a BOM and CRLF line ends; fault 2 at 0 km 999 m reads K0+999, and the box is
    // Store's 1, 2, 3, 4.
    EXPECT_EQ(file.readAll(),
              QByteArray("\xEF\xBB\xBF")
                  + QStringLiteral("图号,里程,轨道,类型,状态,选框X,选框Y,选框宽,选框高\r\n7,K0+999,右外,扣件缺失,待定,1,2,3,4\r\n")
                        .toUtf8());
}
}

namespace
{
TEST_F(FaultListTab, DetailButtonShowsTheStatisticsOfTheListedDefects)
{
    Store({{1, LeftChannel, 1, 1, 0, 0, 1}, {2, LeftChannel, 1001, 1, 0, 0, 2}, {3, LeftChannel, 1, 0, 0, 0, 3}});
    tab->ReloadFaults();
    tab->FilterBar()->StateCombo()->setCurrentIndex(1);   // 有效
    CModalDialogRecorder dialogs;
    // The statistics dialog is rejected at once; only its class name is recorded.
    dialogs.QueueAnswer([](QDialog&) { return int(QDialog::Rejected); });
    QTest::mouseClick(tab->DetailButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs.Dialogs(), QStringList{"CFaultStatic_Dlg"});
    int counted = 0;
    // The counters sum the two rows left by the 有效 filter, not the three stored.
    for (const auto& counter : tab->Counters())
        counted += counter.count;
    EXPECT_EQ(counted, 2);
}
}

namespace
{
TEST_F(FaultListTab, RowsArePaintedGreyedSelectedOrOnTheBase)
{
    Store({{1, LeftChannel, 1, 2, 0, 0, 1}, {2, RightChannel, 1, 2, 0, 0, 2}, {3, LeftChannel, 1, 1, 0, 0, 3}});
    tab->ReloadFaults();
    // Row 1 is hidden, row 2 selected, row 0 neither.
    tab->SetChannelShown(RightTrack, 0);
    SelectRows({2});
    QTableView* view = tab->FaultView();
    // Grabs the painted viewport and samples each row's state cell 2 pixels in from its left edge,
    // away from the text, at its vertical centre.
    const QImage picture = view->viewport()->grab().toImage();
    const auto background = [&](int row) {
        const QRect cell = view->visualRect(tab->FaultModel()->index(row, 4));
        return picture.pixelColor(cell.left() + 2, cell.center().y());
    };
    const QPalette palette = view->palette();
    EXPECT_EQ(background(0), palette.color(QPalette::Base));
    EXPECT_EQ(background(1), palette.color(QPalette::Button));
    EXPECT_EQ(background(2), palette.color(QPalette::Highlight));
}
}
