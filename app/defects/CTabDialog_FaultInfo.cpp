#include "CTabDialog_FaultInfo.h"

#include "CColorButton.h"
#include "CFaultContextMenu.h"
#include "CFaultCsvWriter.h"
#include "CFaultFilterBar.h"
#include "CFaultImageExport.h"
#include "CFaultListModel.h"
#include "CFaultRowDelegate.h"
#include "CFaultStatic_Dlg.h"
#include "CFaultStore.h"
#include "CGlobalObject.h"
#include "CLookManager.h"
#include "CMainFrame.h"
#include "CMessageBoxStyle.h"
#include "CMessageEvent.h"
#include "CommonDialogs.h"
#include "FaultListRules.h"
#include "ModalDialogSeam.h"
#include "PopupMenuSeam.h"
#include "ProgramDirectory.h"
#include "RecordListView.h"
#include "ShowPrompt.h"
#include "VisualStyle.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace
{
const QString DeleteQuestion = QStringLiteral("删除的缺陷不能找回, 是否要删除所有选中的缺陷吗?");
const QString DeletedText = QStringLiteral("删除缺陷成功!");

QIcon SortIcon(const QString& name)
{
    return QIcon(ProgramDirectory() + QStringLiteral("/resource/任务总览/") + name);
}
}

CTabDialog_FaultInfo::CTabDialog_FaultInfo(CGlobalObject& global, QWidget* parent) : QWidget(parent), global_(global)
{
    setObjectName(QStringLiteral("CTabDialog_FaultInfo"));
    imageExport_ = std::make_unique<CFaultImageExport>(global_, this);
    buildLayout();
    setUpView();
    connectSignals();
    loadTypes();
    updateStatisticsLine();
}

CTabDialog_FaultInfo::~CTabDialog_FaultInfo() = default;

void CTabDialog_FaultInfo::buildLayout()
{
    filterBar_ = new CFaultFilterBar(this);
    view_ = new QTableView(this);
    view_->setObjectName(QStringLiteral("FaultListView"));
    detailButton_ = new QPushButton(QStringLiteral("详细"), this);
    detailButton_->setObjectName(QStringLiteral("FaultDetailButton"));
    statisticsLabel_ = new QLabel(this);
    statisticsLabel_->setObjectName(QStringLiteral("FaultStatistics"));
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
    layout->addWidget(view_, 1);
    layout->addLayout(bottom);
}

void CTabDialog_FaultInfo::setUpView()
{
    model_ = new CFaultListModel(this);
    model_->SetSortIcons(SortIcon(QStringLiteral("排序1.ico")), SortIcon(QStringLiteral("排序2.ico")));
    view_->setModel(model_);
    view_->setItemDelegate(new CFaultRowDelegate(view_));
    SetUpRecordListView(view_);
    QHeaderView* header = view_->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(false);
    for (int column = 0; column < CFaultListModel::ColumnCount; ++column)
        header->resizeSection(column, CFaultListModel::ColumnWidths[column]);
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    view_->installEventFilter(this);
}

void CTabDialog_FaultInfo::connectSignals()
{
    connect(filterBar_, &CFaultFilterBar::RefillRequested, this, &CTabDialog_FaultInfo::Refill);
    connect(filterBar_, &CFaultFilterBar::TypeManagementRequested, this, &CTabDialog_FaultInfo::requestTypeManagement);
    connect(detailButton_, &QPushButton::clicked, this, &CTabDialog_FaultInfo::showStatistics);
    connect(view_->horizontalHeader(), &QHeaderView::sectionClicked, model_, &CFaultListModel::ClickHeader);
    connect(view_, &QWidget::customContextMenuRequested, this, &CTabDialog_FaultInfo::showContextMenu);
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CTabDialog_FaultInfo::onSelectionChanged);
    // The decided count follows every change of the rows.
    connect(model_, &QAbstractItemModel::rowsInserted, this, &CTabDialog_FaultInfo::updateStatisticsLine);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, &CTabDialog_FaultInfo::updateStatisticsLine);
    connect(model_, &QAbstractItemModel::modelReset, this, &CTabDialog_FaultInfo::updateStatisticsLine);
    connect(model_, &QAbstractItemModel::dataChanged, this, &CTabDialog_FaultInfo::updateStatisticsLine);
}

CFaultStore* CTabDialog_FaultInfo::store() const { return global_.GetFaultStore(); }

ILumetraDBInterface* CTabDialog_FaultInfo::baseStore() const { return global_.GetDBInterface(); }

// A query answering 0 only means "nothing listed" when there is no defect
// file to read; the missing file was reported when the task was opened.
bool CTabDialog_FaultInfo::faultFileExpected() const
{
    CFaultStore* faults = store();
    return faults && QFileInfo(faults->FaultFilePath()).isFile();
}

// Types are read again with every task, so types added since the start are
// listed, named and counted.
void CTabDialog_FaultInfo::loadTypes()
{
    types_.clear();
    if (ILumetraDBInterface* db = baseStore())
        db->GetFaultyStandards(types_);
    counter_.SetTypes(types_);
    loadChannels();
}

// The open task's channels in file order: the channel definition of each
// file's TrackID.
void CTabDialog_FaultInfo::loadChannels()
{
    channels_.clear();
    std::vector<_TRACK_DEFINE_STRUCT_> tracks;
    const CGlobalObject::Task* task = global_.GetCurrentTask();
    if (ILumetraDBInterface* db = baseStore(); db && task)
        db->GetAllTracks(tracks);
    if (task) {
        for (const auto& file : task->files) {
            const auto found = std::find_if(tracks.cbegin(), tracks.cend(),
                                            [&file](const _TRACK_DEFINE_STRUCT_& t) { return t.TrackID == file.TrackID; });
            if (found != tracks.cend())
                channels_.push_back(*found);
        }
    }
    std::unordered_map<int, QString> channelNames;
    for (auto it = channels_.crbegin(); it != channels_.crend(); ++it)   // the first channel of an id wins
        channelNames[it->Track_ChannelID] = it->TrackName;
    std::unordered_map<int, QString> typeNames;
    for (auto it = types_.crbegin(); it != types_.crend(); ++it)
        typeNames[it->StandardID] = it->StandardName;
    model_->SetNames(std::move(channelNames), std::move(typeNames));
}

void CTabDialog_FaultInfo::ReloadFaults()
{
    loadTypes();
    std::vector<std::pair<QString, int>> entries;
    for (const auto& channel : channels_)
        entries.emplace_back(channel.TrackName, channel.Track_ChannelID);
    filterBar_->SetChannels(entries);
    filterBar_->SelectFirstEntries();
    Refill();
}

void CTabDialog_FaultInfo::ReloadFaultTypes()
{
    loadTypes();
    Recount();
}

void CTabDialog_FaultInfo::ResetFaultFilters()
{
    ClearFaultList();
    filterBar_->Reset();
}

void CTabDialog_FaultInfo::ClearFaultList() { model_->Clear(); }

void CTabDialog_FaultInfo::ClearTabs() { ResetFaultFilters(); }

void CTabDialog_FaultInfo::Refill()
{
    ClearFaultList();
    refillOrRecount(RefillMode::Refill);
}

void CTabDialog_FaultInfo::Recount() { refillOrRecount(RefillMode::Recount); }

void CTabDialog_FaultInfo::refillOrRecount(RefillMode mode)
{
    std::vector<_FAULT_> queried;
    int unreadable = 0;
    const int read = store() ? store()->QueryFaults(filterBar_->ChannelFilter(), filterBar_->StateFilter(),
                                                    filterBar_->TypeFilter(), queried, &unreadable)
                             : 0;
    std::vector<_FAULT_> listed = FaultListRules::FilterAndCount(queried, filterBar_->Range(), counter_);
    if (mode == RefillMode::Recount) {
        updateStatisticsLine();
        return;
    }
    std::unordered_set<int> typesSeen;
    for (const _FAULT_& fault : listed)
        if (typesSeen.insert(fault.FaultStandardID).second)
            filterBar_->AddTypeEntry(fault.FaultStandardID, model_->TypeName(fault.FaultStandardID));
    // The design selects row 0 only when the list already has rows, but its
    // rows arrive as posted messages after that check, so no row is ever
    // selected there and the picture stays where it is: the same here.
    model_->SetFaults(std::move(listed));
    updateStatisticsLine();
    if (!read && faultFileExpected())
        ShowPrompt(this, QStringLiteral("读取缺陷数据失败, 缺陷列表无法显示!\r\n缺陷文件: %1").arg(store()->FaultFilePath()));
    else if (unreadable > 0)
        ShowPrompt(this, QStringLiteral("缺陷文件中有 %1 条缺陷记录无法读取(数值为空或不是整数), 未在列表中显示!")
                             .arg(unreadable));
}

void CTabDialog_FaultInfo::updateStatisticsLine()
{
    statisticsLabel_->setText(counter_.StatisticsLine(model_->DecidedCount(), model_->rowCount()));
}

void CTabDialog_FaultInfo::AddFaultToList(const _FAULT_& record, int flag)
{
    _FAULT_ copy = record;
    copy.Extra = 0;
    auto* message = new CRecordMessageEvent<_FAULT_>(AddFaultMessage, copy);
    message->LParam = flag;
    QCoreApplication::postEvent(this, message);
}

void CTabDialog_FaultInfo::PostFaultSelection(int, int faultId)
{
    QCoreApplication::postEvent(this, new CMessageEvent(SelectFaultMessage, 0, faultId));
}

void CTabDialog_FaultInfo::customEvent(QEvent* event)
{
    switch (CMessageEvent::MessageOf(event->type())) {
    case AddFaultMessage: {
        const auto* message = static_cast<CRecordMessageEvent<_FAULT_>*>(event);
        addRow(message->Payload, message->LParam == 1);
        break;
    }
    case SelectFaultMessage:
        selectFaultQuietly(int(static_cast<CMessageEvent*>(event)->LParam));
        break;
    default:
        QWidget::customEvent(event);
    }
}

// A defect marked in the picture is listed even when the filters would not
// list it; the recount, which asks the store through the filters, does not
// count it, and the next refill drops the row.
void CTabDialog_FaultInfo::addRow(const _FAULT_& fault, bool recount)
{
    model_->AppendFault(fault);
    filterBar_->AddTypeEntry(fault.FaultStandardID, model_->TypeName(fault.FaultStandardID));
    if (recount)
        Recount();
}

void CTabDialog_FaultInfo::selectFaultQuietly(int faultId)
{
    suppressSelection_ = true;
    view_->selectionModel()->clearSelection();
    const int row = model_->RowOfFault(faultId);
    if (row >= 0)
        selectRow(row);
    suppressSelection_ = false;
}

void CTabDialog_FaultInfo::selectRow(int row)
{
    const QModelIndex index = model_->index(row, 0);
    view_->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view_->scrollTo(index);
}

void CTabDialog_FaultInfo::onSelectionChanged()
{
    if (suppressSelection_)
        return;
    const std::vector<int> rows = selectedRows();
    if (rows.size() != 1)
        return;
    const _FAULT_& fault = model_->FaultAt(rows.front());
    if (model_->IsChannelShown(fault.TrackID))
        post(new CMessageEvent(Messages::SelectFault, fault.TrackID, fault.FaultID));
}

std::vector<int> CTabDialog_FaultInfo::selectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : view_->selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

int CTabDialog_FaultInfo::firstSelectedRow() const
{
    const std::vector<int> rows = selectedRows();
    return rows.empty() ? -1 : rows.front();
}

void CTabDialog_FaultInfo::post(QEvent* event)
{
    QObject* target = messageTarget_ ? messageTarget_.data() : static_cast<QObject*>(global_.GetMainFrame());
    if (target)
        QCoreApplication::postEvent(target, event);
    else
        delete event;
}

bool CTabDialog_FaultInfo::isShownInPicture(int trackId) const
{
    const auto& channelSlots = global_.GetChannelSlots();
    return std::any_of(channelSlots.cbegin(), channelSlots.cend(), [trackId](const CGlobalObject::ChannelSlot& slot) {
        return slot.TrackId == trackId && slot.Shown;
    });
}

int CTabDialog_FaultInfo::FindNeighbourFault(int direction, int& trackId, int& faultId)
{
    const int start = std::max(firstSelectedRow(), 0);
    const int row = FaultListRules::NeighbourRow(model_->rowCount(), start, direction, [this](int candidate) {
        return isShownInPicture(model_->FaultAt(candidate).TrackID);
    });
    if (row < 0)
        return 0;
    trackId = model_->FaultAt(row).TrackID;
    faultId = model_->FaultAt(row).FaultID;
    return 1;
}

void CTabDialog_FaultInfo::GetListedFaults(std::vector<_FAULT_>& out)
{
    out.clear();
    const auto& faults = model_->Faults();
    std::copy_if(faults.cbegin(), faults.cend(), std::back_inserter(out),
                 [](const _FAULT_& fault) { return fault.FaultState == FaultStateValid; });
}

void CTabDialog_FaultInfo::SetChannelShown(int trackId, int shown) { model_->SetChannelShown(trackId, shown != 0); }

void CTabDialog_FaultInfo::RestyleFaultTab()
{
    const VisualStyle::LookColours colours = VisualStyle::ColoursFor(CLookManager::Instance().CurrentLook());
    for (QPushButton* button : {filterBar_->FilterButton(), filterBar_->TypeManageButton(), detailButton_})
        if (auto* skin = button->findChild<CColorButton*>(QString(), Qt::FindDirectChildrenOnly))
            skin->ApplyColours(colours);
}

void CTabDialog_FaultInfo::RequestFaultDelete(int, int) {}

int CTabDialog_FaultInfo::storeAndShow(const std::vector<int>& rows, const std::vector<_FAULT_>& changed)
{
    std::vector<char> stored(changed.size(), 0);
    if (store() && !changed.empty())
        store()->UpdateFaultRecords(changed, stored);
    int refused = 0;
    for (size_t i = 0; i < changed.size(); ++i) {
        if (!stored[i]) {
            ++refused;
            continue;
        }
        model_->ReplaceFault(rows[i], changed[i]);
        post(new CRecordMessageEvent<_FAULT_>(Messages::ChangeFault, changed[i]));
    }
    return refused;
}

// The defect file refused (locked by another program past the wait, gone,
// read-only): the rows keep what the file holds and the operator knows.
void CTabDialog_FaultInfo::reportRefusedWrites(int refused, const QString& what)
{
    if (refused == 0)
        return;
    ShowPrompt(this, QStringLiteral("有 %1 个缺陷%2失败, 缺陷文件未能写入(可能正被其他程序使用), 请稍后重试!")
                         .arg(refused)
                         .arg(what),
               QStringLiteral("提示"), MessageBoxCodes::TypeWarning);
}

void CTabDialog_FaultInfo::SetSelectedFaultState(int state)
{
    const std::vector<int> rows = selectedRows();
    std::vector<_FAULT_> changed;
    for (int row : rows) {
        changed.push_back(model_->FaultAt(row));
        changed.back().FaultState = state;
    }
    reportRefusedWrites(storeAndShow(rows, changed), QStringLiteral("状态修改"));
}

void CTabDialog_FaultInfo::SetValidAndAboveInvalid()
{
    const int first = firstSelectedRow();
    if (first < 0)
        return;
    std::vector<int> rows = {first};
    const std::vector<int> pendingAbove = FaultListRules::PendingRowsAbove(model_->Faults(), first);
    rows.insert(rows.end(), pendingAbove.cbegin(), pendingAbove.cend());
    std::vector<_FAULT_> changed;
    for (int row : rows) {
        changed.push_back(model_->FaultAt(row));
        changed.back().FaultState = row == first ? FaultStateValid : FaultStateInvalid;
    }
    reportRefusedWrites(storeAndShow(rows, changed), QStringLiteral("状态修改"));
}

void CTabDialog_FaultInfo::changeTypeOfSelected(int standardId)
{
    loadTypes();   // the names as stored now
    const std::vector<int> rows = selectedRows();
    std::vector<_FAULT_> changed;
    for (int row : rows) {
        changed.push_back(model_->FaultAt(row));
        changed.back().FaultStandardID = standardId;
    }
    const int refused = storeAndShow(rows, changed);
    // Reading the types started the counts afresh, and the rows moved from
    // one type to another: counted again, the line and "详细" stay true.
    Recount();
    reportRefusedWrites(refused, QStringLiteral("类型修改"));
}

void CTabDialog_FaultInfo::UpdateFaultInList(const _FAULT_& record)
{
    const bool stored = store() && store()->UpdateFaultRecord(record) == 1;
    const int row = model_->RowOfFault(record.FaultID);
    if (row >= 0) {
        // The nine values from FaultStandardID to FaultState, as the picture shows them.
        _FAULT_ changed = model_->FaultAt(row);
        changed.FaultStandardID = record.FaultStandardID;
        changed.FaultImage = record.FaultImage;
        changed.FaultKM = record.FaultKM;
        changed.FaultM = record.FaultM;
        changed.FaultX = record.FaultX;
        changed.FaultY = record.FaultY;
        changed.FaultCx = record.FaultCx;
        changed.FaultCy = record.FaultCy;
        changed.FaultState = record.FaultState;
        model_->ReplaceFault(row, changed, true);
    }
    reportRefusedWrites(stored ? 0 : 1, QStringLiteral("修改"));
}

void CTabDialog_FaultInfo::RemoveFaultFromList(int faultId)
{
    if (!store() || store()->DeleteFaultRecord(faultId) != 1) {
        reportRefusedWrites(1, QStringLiteral("删除"));
        return;
    }
    model_->RemoveFaultRow(model_->RowOfFault(faultId));
}

void CTabDialog_FaultInfo::DeleteSelectedFaults()
{
    const std::vector<int> rows = selectedRows();
    if (rows.empty())
        return;
    if (ShowPrompt(this, DeleteQuestion, QStringLiteral("提示"), MessageBoxCodes::TypeYesNo) != MessageBoxCodes::IdYes)
        return;
    std::vector<int> faultIds;
    for (int row : rows)
        faultIds.push_back(model_->FaultAt(row).FaultID);
    std::vector<char> deleted(rows.size(), 0);
    if (store())
        store()->DeleteFaultRecords(faultIds, deleted);
    const int refused = int(std::count(deleted.cbegin(), deleted.cend(), 0));
    std::vector<int> deletedRows;
    for (size_t i = rows.size(); i-- > 0;) {
        if (!deleted[i])
            continue;
        const _FAULT_& fault = model_->FaultAt(rows[i]);
        post(new CMessageEvent(Messages::DropFault, fault.TrackID, fault.FaultID));
        deletedRows.push_back(rows[i]);
    }
    model_->RemoveFaultRows(std::move(deletedRows));
    Recount();
    if (refused == 0)
        ShowPrompt(this, DeletedText);
    else
        reportRefusedWrites(refused, QStringLiteral("删除"));
}

void CTabDialog_FaultInfo::GoToNextPendingFault()
{
    const int row = FaultListRules::NextPendingRow(model_->Faults(), firstSelectedRow(), [this](int candidate) {
        return model_->IsChannelShown(model_->FaultAt(candidate).TrackID);
    });
    if (row < 0) {
        ShowPrompt(this, QStringLiteral("列表中没有待定的缺陷!"));
        return;
    }
    view_->setFocus();
    selectRow(row);
}

void CTabDialog_FaultInfo::ExportListAsCsv()
{
    const QString path = AskSaveFileName(this, QStringLiteral("导出缺陷列表"), QStringLiteral("缺陷列表.csv"),
                                         QStringLiteral("CSV 文件 (*.csv)|*.csv|所有文件 (*.*)|*.*||"),
                                         QStringLiteral("csv"));
    if (path.isEmpty())
        return;
    std::vector<CFaultCsvWriter::Row> rows;
    rows.reserve(model_->Faults().size());
    for (const _FAULT_& fault : model_->Faults())
        rows.push_back({fault, model_->ChannelName(fault.FaultChannelID), model_->TypeName(fault.FaultStandardID)});
    QString error;
    if (CFaultCsvWriter::Write(path, rows, &error))
        ShowPrompt(this, QStringLiteral("导出缺陷列表成功!\r\n%1").arg(path));
    else
        ShowPrompt(this, QStringLiteral("导出缺陷列表失败!\r\n%1").arg(error), QStringLiteral("提示"),
                   MessageBoxCodes::TypeWarning);
}

void CTabDialog_FaultInfo::SaveFaultImage(int faultId, int mode)
{
    const int row = model_->RowOfFault(faultId);
    if (row < 0)
        return;
    _FAULT_ record = model_->FaultAt(row);
    imageExport_->SaveOne(record, mode);
}

void CTabDialog_FaultInfo::exportSelected(bool regions)
{
    // Asked before and after the file dialog: the copies are taken afresh
    // each time, so the export sees the list as it is then. Copies, because
    // a region export raises a box to 50 x 50 for its picture only: the row
    // keeps the box as stored, and a later state change cannot write the
    // enlarged box into the defect file behind the operator's back.
    const auto selected = [this] {
        exportCopies_.clear();
        for (int row : selectedRows())
            exportCopies_.push_back(model_->FaultAt(row));
        std::vector<_FAULT_*> pointers;
        for (_FAULT_& copy : exportCopies_)
            pointers.push_back(&copy);
        return pointers;
    };
    imageExport_->ExportSelected(selected, regions);
}

void CTabDialog_FaultInfo::showStatistics()
{
    CFaultStatic_Dlg dialog(counter_.Counters(), this);
    ExecModalDialog(dialog);
}

void CTabDialog_FaultInfo::requestTypeManagement()
{
    CMainFrame* frame = global_.GetMainFrame();
    if (!frame)
        return;
    // Queued, so the type manager opens after this click has been handled.
    QMetaObject::invokeMethod(frame, [frame] { frame->ExecuteCommand(TypeManagementCommand); }, Qt::QueuedConnection);
}

void CTabDialog_FaultInfo::showContextMenu(QPoint viewportPosition)
{
    if (readOnly_)
        return;
    const QModelIndex hit = view_->indexAt(viewportPosition);
    if (!hit.isValid())
        return;
    const _FAULT_& clicked = model_->FaultAt(hit.row());
    QMenu menu(this);
    CFaultContextMenu::Build(menu, types_, {clicked.FaultState, clicked.FaultStandardID},
                             [this](int function) { return global_.GetHotKeyLabel(function); });
    const int command = CommandIdOf(ExecPopupMenu(&menu, view_->viewport()->mapToGlobal(viewportPosition)));
    if (command == 0)
        Recount();
    else
        RunCommand(command);
}

void CTabDialog_FaultInfo::RunCommand(int command)
{
    switch (command) {
    case CFaultContextMenu::DeleteCommand:
        DeleteSelectedFaults();
        break;
    case CFaultContextMenu::SaveImagesCommand:
        exportSelected(false);
        break;
    case CFaultContextMenu::SaveRegionsCommand:
        exportSelected(true);
        break;
    case CFaultContextMenu::SetValidCommand:
    case CFaultContextMenu::SetInvalidCommand:
    case CFaultContextMenu::SetPendingCommand:
        SetSelectedFaultState(CFaultContextMenu::StateOfCommand(command));
        break;
    case CFaultContextMenu::ValidAndAboveCommand:
        SetValidAndAboveInvalid();
        break;
    case CFaultContextMenu::NextPendingCommand:
        GoToNextPendingFault();
        break;
    case CFaultContextMenu::ExportCsvCommand:
        ExportListAsCsv();
        break;
    default:
        if (command >= CFaultContextMenu::FirstTypeCommand && command <= CFaultContextMenu::LastTypeCommand)
            changeTypeOfSelected(command - CFaultContextMenu::FirstTypeCommand);
        break;
    }
}

bool CTabDialog_FaultInfo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view_ && event->type() == QEvent::KeyPress && handleKey(*static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

// These keys work in read-only mode too, as the design has them.
bool CTabDialog_FaultInfo::handleKey(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const bool control = modifiers == Qt::ControlModifier;
    const bool hasFocusRow = view_->selectionModel()->currentIndex().isValid();
    // The application's key routing has already run a hotkey on the selected
    // rows; taken as the list's type-ahead search as well, it would move the
    // selection (and the picture) to another defect, which the next hotkey
    // would then change.
    if (global_.MatchHotKey(key.key(), modifiers) >= 0)
        return true;
    switch (key.key()) {
    case Qt::Key_Delete:
        DeleteSelectedFaults();
        return true;
    case Qt::Key_A:
        if (!control)
            return false;
        view_->selectAll();
        return true;
    case Qt::Key_P:
    case Qt::Key_Z:
        if (!control)
            return false;
        if (hasFocusRow)
            exportSelected(key.key() == Qt::Key_Z);
        return true;
    case Qt::Key_N:
        if (modifiers != Qt::NoModifier)
            return false;
        GoToNextPendingFault();
        return true;
    default:
        return false;
    }
}
