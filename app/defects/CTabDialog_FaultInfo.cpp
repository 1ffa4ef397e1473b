/*
 * Builds the defect list tab and hands its work to collaborators. The filter bar, table view and
 * bottom line are laid out, and the model and row delegate are set on the view. The filler,
 * writer, selection sync, navigator, menu, exports, statistics line, keys and inbox are then
 * created over them. Most public operations forward one call to one of these, often with the
 * selected rows taken from the selection sync. Posted defects and selections come back through
 * customEvent to the inbox, which calls addRow or a quiet selection.
 */
#include "CTabDialog_FaultInfo.h"

#include "CColorButton.h"
#include "CFaultContextMenu.h"
#include "CFaultFilterBar.h"
#include "CFaultListInbox.h"
#include "CFaultListExports.h"
#include "CFaultListFiller.h"
#include "CFaultListKeys.h"
#include "CFaultListMenu.h"
#include "CFaultListModel.h"
#include "CFaultListNavigator.h"
#include "CFaultReviewWriter.h"
#include "CFaultRowDelegate.h"
#include "CFaultSelectionSync.h"
#include "CFaultStatisticsLine.h"
#include "CGlobalObject.h"
#include "CLookManager.h"
#include "CMainFrame.h"
#include "ProgramDirectory.h"
#include "RecordListView.h"
#include "ShowPrompt.h"
#include "VisualStyle.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace
{
QIcon SortIcon(const QString& name)
{
    return QIcon(ProgramDirectory() + QStringLiteral("/resource/任务总览/") + name);
}
}

// Order matters here. The widgets must exist before the view is set up, the collaborators before
// the command table fills menu_'s table, and the model before the names are loaded into it. The
// statistics line shows its first counts last.
CTabDialog_FaultInfo::CTabDialog_FaultInfo(CGlobalObject& global, QWidget* parent)
    : QWidget(parent), global_(global), names_(global), poster_(global)
{
    setObjectName(QStringLiteral("CTabDialog_FaultInfo"));
    buildLayout();
    setUpView();
    wireCollaborators();
    fillCommandTable(menu_->Commands());
    connectSignals();
    names_.Load(counter_, *model_);
    statistics_->Update();
}

// The listeners of the view's selection and the model's rows read members
// (the counter, the message poster) that go before the widget's children.
CTabDialog_FaultInfo::~CTabDialog_FaultInfo()
{
    delete statistics_;
    delete selection_;
}

void CTabDialog_FaultInfo::buildLayout()
{
    filterBar_ = new CFaultFilterBar(this);
    view_ = new QTableView(this);
    view_->setObjectName(QStringLiteral("FaultListView"));
    detailButton_ = new QPushButton(QStringLiteral("详细"), this);
    detailButton_->setObjectName(QStringLiteral("FaultDetailButton"));
    statisticsLabel_ = new QLabel(this);
    statisticsLabel_->setObjectName(QStringLiteral("FaultStatistics"));
    // Each skin is a child of its button, which owns it; RestyleFaultTab finds it again as a
    // direct child.
    for (QPushButton* button : {filterBar_->FilterButton(), filterBar_->TypeManageButton(), detailButton_})
        new CColorButton(button);

    // "详细" at the bottom left, the statistics in the rest of the bottom
    // line, the list over the whole width above them.
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(detailButton_);
    bottom->addWidget(statisticsLabel_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 4, 2, 2);
    layout->addWidget(filterBar_);
    // Stretch 1 gives the list all spare height.
    layout->addWidget(view_, 1);
    layout->addLayout(bottom);
}

void CTabDialog_FaultInfo::setUpView()
{
    model_ = new CFaultListModel(this);
    // The model receives the two sort icons and shows its own sort marks, so the header's
    // indicator is turned off.
    model_->SetSortIcons(SortIcon(QStringLiteral("排序1.ico")), SortIcon(QStringLiteral("排序2.ico")));
    view_->setModel(model_);
    view_->setItemDelegate(new CFaultRowDelegate(view_));
    SetUpRecordListView(view_);
    QHeaderView* header = view_->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(false);
    // The widths come from the model's table, one per column.
    for (int column = 0; column < CFaultListModel::ColumnCount; ++column)
        header->resizeSection(column, CFaultListModel::ColumnWidths[column]);
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
}

// selection_ is created before navigator_, which keeps a reference to it, and statistics_ before
// filler_, whose callback updates it. The Recount callbacks reach filler_ only when called, so
// writer_ may be built before it. The key handler is owned by the tab as its Qt child and is not
// kept in a member.
void CTabDialog_FaultInfo::wireCollaborators()
{
    exports_ = std::make_unique<CFaultListExports>(global_, *model_, this);
    selection_ = new CFaultSelectionSync(*view_, *model_, poster_, this);
    writer_ = std::make_unique<CFaultReviewWriter>(global_, *model_, poster_, this, [this] { Recount(); });
    statistics_ = new CFaultStatisticsLine(*statisticsLabel_, *detailButton_, *model_, counter_, this);
    filler_ = std::make_unique<CFaultListFiller>(global_, *filterBar_, *model_, counter_, this,
                                                 [this] { statistics_->Update(); });
    navigator_ = std::make_unique<CFaultListNavigator>(global_, *view_, *model_, *selection_);
    menu_ = std::make_unique<CFaultListMenu>(global_, *view_, *model_, names_, [this] { Recount(); });
    // The inbox calls back into the tab: an added defect goes through addRow, and a posted
    // selection selects its row quietly.
    inbox_ = std::make_unique<CFaultListInbox>(
        *this, CFaultListInbox::Handlers{[this](const _FAULT_& fault, bool recount) { addRow(fault, recount); },
                                         [this](int faultId) { selection_->SelectQuietly(faultId); }});
    new CFaultListKeys(global_, *view_,
                       {[this] { DeleteSelectedFaults(); }, [this](bool regions) { exportSelected(regions); },
                        [this] { GoToNextPendingFault(); }},
                       this);
}

// Binds each context menu command to the tab operation that carries it out. The three state
// commands map their command to a state through StateOfCommand, capturing the command by value.
// The type submenu passes on the chosen standard ID.
void CTabDialog_FaultInfo::fillCommandTable(CFaultCommandTable& commands)
{
    using Menu = CFaultContextMenu;
    commands.Add(Menu::DeleteCommand, [this] { DeleteSelectedFaults(); });
    commands.Add(Menu::SaveImagesCommand, [this] { exportSelected(false); });
    commands.Add(Menu::SaveRegionsCommand, [this] { exportSelected(true); });
    for (int command : {Menu::SetValidCommand, Menu::SetInvalidCommand, Menu::SetPendingCommand})
        commands.Add(command, [this, command] { SetSelectedFaultState(Menu::StateOfCommand(command)); });
    commands.Add(Menu::ValidAndAboveCommand, [this] { SetValidAndAboveInvalid(); });
    commands.Add(Menu::NextPendingCommand, [this] { GoToNextPendingFault(); });
    commands.Add(Menu::ExportCsvCommand, [this] { ExportListAsCsv(); });
    commands.SetTypeAction([this](int standardId) { changeTypeOfSelected(standardId); });
}

void CTabDialog_FaultInfo::connectSignals()
{
    // A filter change triggers a refill, and a header click goes straight to the model for
    // sorting.
    connect(filterBar_, &CFaultFilterBar::RefillRequested, this, &CTabDialog_FaultInfo::Refill);
    connect(filterBar_, &CFaultFilterBar::TypeManagementRequested, this, &CTabDialog_FaultInfo::requestTypeManagement);
    connect(view_->horizontalHeader(), &QHeaderView::sectionClicked, model_, &CFaultListModel::ClickHeader);
    connect(view_, &QWidget::customContextMenuRequested, this, [this](QPoint position) {
        // In read-only mode the context menu is not shown at all.
        if (!readOnly_)
            menu_->Show(position);
    });
}

// Names and channels are read first, so the filter bar offers this task's channels before the
// refill reads through the filters.
void CTabDialog_FaultInfo::ReloadFaults()
{
    names_.Load(counter_, *model_);
    filterBar_->SetChannels(names_.ChannelEntries());
    filterBar_->SelectFirstEntries();
    Refill();
}

void CTabDialog_FaultInfo::ReloadFaultTypes()
{
    names_.Load(counter_, *model_);
    Recount();
}

void CTabDialog_FaultInfo::ResetFaultFilters()
{
    // The list is emptied before the filter bar is reset.
    ClearFaultList();
    filterBar_->Reset();
}

void CTabDialog_FaultInfo::ClearFaultList() { model_->Clear(); }

void CTabDialog_FaultInfo::ClearTabs() { ResetFaultFilters(); }

void CTabDialog_FaultInfo::Refill() { filler_->Refill(); }

void CTabDialog_FaultInfo::Recount() { filler_->Recount(); }

void CTabDialog_FaultInfo::AddFaultToList(const _FAULT_& record, int flag) { inbox_->PostAdd(record, flag); }

void CTabDialog_FaultInfo::PostFaultSelection(int, int faultId) { inbox_->PostSelect(faultId); }

void CTabDialog_FaultInfo::customEvent(QEvent* event)
{
    // Events the inbox does not take go on to QWidget.
    if (!inbox_->Dispatch(event))
        QWidget::customEvent(event);
}

// A defect marked in the picture is listed even when the filters would not
// list it; the recount, which asks the store through the filters, does not
// count it, and the next refill drops the row.
void CTabDialog_FaultInfo::addRow(const _FAULT_& fault, bool recount)
{
    model_->AppendFault(fault);
    // The defect's type becomes a filter bar entry under its name in the model.
    filterBar_->AddTypeEntry(fault.FaultStandardID, model_->TypeName(fault.FaultStandardID));
    if (recount)
        Recount();
}

int CTabDialog_FaultInfo::FindNeighbourFault(int direction, int& trackId, int& faultId)
{
    return navigator_->FindNeighbour(direction, trackId, faultId);
}

void CTabDialog_FaultInfo::GetListedFaults(std::vector<_FAULT_>& out) { out = navigator_->ValidFaults(); }

// Any nonzero value shows the channel.
void CTabDialog_FaultInfo::SetChannelShown(int trackId, int shown) { model_->SetChannelShown(trackId, shown != 0); }

void CTabDialog_FaultInfo::RestyleFaultTab()
{
    // Gets the colours of the current look; a button without a skin child is passed over.
    const VisualStyle::LookColours colours = VisualStyle::ColoursFor(CLookManager::Instance().CurrentLook());
    for (QPushButton* button : {filterBar_->FilterButton(), filterBar_->TypeManageButton(), detailButton_})
        if (auto* skin = button->findChild<CColorButton*>(QString(), Qt::FindDirectChildrenOnly))
            skin->ApplyColours(colours);
}

void CTabDialog_FaultInfo::RequestFaultDelete(int trackId, int faultId)
{
    // Ignored in read-only mode.
    if (!readOnly_)
        writer_->DeleteFromPicture(trackId, faultId);
}

void CTabDialog_FaultInfo::SetSelectedFaultState(int state) { writer_->SetState(selection_->SelectedRows(), state); }

// Only the first selected row is passed.
void CTabDialog_FaultInfo::SetValidAndAboveInvalid() { writer_->SetValidAndAboveInvalid(selection_->FirstSelectedRow()); }

void CTabDialog_FaultInfo::changeTypeOfSelected(int standardId)
{
    names_.Load(counter_, *model_);   // the names as stored now; reading the types starts the counts afresh
    writer_->ChangeType(selection_->SelectedRows(), standardId);
}

void CTabDialog_FaultInfo::UpdateFaultInList(const _FAULT_& record) { writer_->UpdateFromPicture(record); }

void CTabDialog_FaultInfo::RemoveFaultFromList(int faultId) { writer_->RemoveFromPicture(faultId); }

void CTabDialog_FaultInfo::DeleteSelectedFaults() { writer_->DeleteRows(selection_->SelectedRows()); }

void CTabDialog_FaultInfo::GoToNextPendingFault()
{
    // Prompts when the navigator finds no pending row.
    if (!navigator_->GoToNextPending())
        ShowPrompt(this, QStringLiteral("列表中没有待定的缺陷!"));
}

void CTabDialog_FaultInfo::ExportListAsCsv() { exports_->ExportCsv(); }

void CTabDialog_FaultInfo::SaveFaultImage(int faultId, int mode) { exports_->SaveImage(faultId, mode); }

void CTabDialog_FaultInfo::exportSelected(bool regions)
{
    // The rows are passed as a callback, so they are read when the export asks for them rather
    // than now.
    exports_->ExportSelected([this] { return selection_->SelectedRows(); }, regions);
}

void CTabDialog_FaultInfo::requestTypeManagement()
{
    // Without a main frame, nothing opens.
    CMainFrame* frame = global_.GetMainFrame();
    if (!frame)
        return;
    // Queued, so the type manager opens after this click has been handled.
    QMetaObject::invokeMethod(frame, [frame] { frame->ExecuteCommand(TypeManagementCommand); }, Qt::QueuedConnection);
}

// Runs the command through the same table that fillCommandTable filled, so the menu and outside
// callers share one binding.
void CTabDialog_FaultInfo::RunCommand(int command) { menu_->Commands().Run(command); }
