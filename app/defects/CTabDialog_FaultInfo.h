#pragma once
// The defect list tab of the task pane: the open task's defects filtered by
// type, state, channel and kilometre range, reviewed here (state, type,
// deletion) and written through the defect store, with the image control
// told through messages to the main frame (1037 show, 1038 remove, 1039
// update). The control's own changes arrive through the pane's forwarding
// operations; 1025 (a defect added) and 1026 (select a defect) are posted to
// the tab itself. A write the defect file refuses is never shown as done:
// the row keeps its old content and the operator is told. User-interface
// thread; questions, menus, file dialogs and the statistics dialog go
// through their seams. The tab builds the widgets and wires the pieces that
// do the work: CFaultListFiller, CFaultReviewWriter, CFaultSelectionSync,
// CFaultListKeys, CFaultListMenu, CFaultListNavigator, CFaultListExports,
// CFaultStatisticsLine, CFaultListInbox and CFaultTaskNames.

#include "CFaultCounter.h"
#include "CFaultListInbox.h"
#include "CFaultMessagePoster.h"
#include "CFaultTaskNames.h"
#include "ControlRecords.h"

#include <QWidget>
#include <memory>
#include <vector>

class CFaultCommandTable;
class CFaultFilterBar;
class CFaultListExports;
class CFaultListFiller;
class CFaultListMenu;
class CFaultListNavigator;
class CFaultListModel;
class CFaultReviewWriter;
class CFaultSelectionSync;
class CFaultStatisticsLine;
class QLabel;
class QPushButton;
class QTableView;

class CTabDialog_FaultInfo : public QWidget
{
    Q_OBJECT
public:
    static constexpr int AddFaultMessage = CFaultListInbox::AddFaultMessage;
    static constexpr int SelectFaultMessage = CFaultListInbox::SelectFaultMessage;
    static constexpr int TypeManagementCommand = 32832;

    CTabDialog_FaultInfo(CGlobalObject& global, QWidget* parent = nullptr);
    ~CTabDialog_FaultInfo() override;

    // Posts 1025 with a copy of the record, Extra 0.
    void AddFaultToList(const _FAULT_& record, int flag);
    // The picture deleted a defect: deleted from the file, then its row.
    void RemoveFaultFromList(int faultId);
    // The picture changed a defect: stored, and its row (if listed) follows.
    void UpdateFaultInList(const _FAULT_& record);
    // Delete on the picture's selected box, which its menu offers as the key.
    void RequestFaultDelete(int trackId, int faultId);
    void SaveFaultImage(int faultId, int mode);
    // Posts 1026: the row of that defect is selected without posting 1037.
    void PostFaultSelection(int trackId, int faultId);
    // 1 with the neighbour's channel and defect, 0 when there is none; the
    // outputs stay as the caller preset them then.
    int FindNeighbourFault(int direction, int& trackId, int& faultId);
    // The listed defects whose state is valid, in list order.
    void GetListedFaults(std::vector<_FAULT_>& out);
    // A task was opened: types, channels and filters afresh, then a refill.
    void ReloadFaults();
    // The type manager closed: the menu offers the types as stored now, the
    // rows name them and the statistics count them; the rows stay.
    void ReloadFaultTypes();
    void ResetFaultFilters();
    void ClearFaultList();
    void ClearTabs();
    void SetSelectedFaultState(int state);
    void SetValidAndAboveInvalid();
    void ApplyFourthHotKeyFunction() { SetValidAndAboveInvalid(); }
    void SetFaultListReadOnly(int flag) { readOnly_ = flag != 0; }
    bool IsReadOnly() const { return readOnly_; }
    void SetChannelShown(int trackId, int shown);
    void RestyleFaultTab();

    // Clears the list and fills it from the store through the filters.
    void Refill();
    // Counts again what the store gives through the filters; rows stay.
    void Recount();
    // A context menu command, on the selected rows.
    void RunCommand(int command);
    void DeleteSelectedFaults();
    void GoToNextPendingFault();
    void ExportListAsCsv();

    // Where 1037, 1038, 1039 and the type management command go; the main
    // frame unless set.
    void SetMessageTarget(QObject* target) { poster_.SetTarget(target); }

    CFaultFilterBar* FilterBar() const { return filterBar_; }
    CFaultListModel* FaultModel() const { return model_; }
    QTableView* FaultView() const { return view_; }
    QLabel* StatisticsLabel() const { return statisticsLabel_; }
    QPushButton* DetailButton() const { return detailButton_; }
    const std::vector<CGlobalObject::_fault_statics_>& Counters() const { return counter_.Counters(); }

protected:
    void customEvent(QEvent* event) override;

private:
    void buildLayout();
    void setUpView();
    void wireCollaborators();
    void fillCommandTable(CFaultCommandTable& commands);
    void connectSignals();
    void addRow(const _FAULT_& fault, bool recount);
    void exportSelected(bool regions);
    void changeTypeOfSelected(int standardId);
    void requestTypeManagement();

    CGlobalObject& global_;
    CFaultFilterBar* filterBar_ = nullptr;
    QTableView* view_ = nullptr;
    CFaultListModel* model_ = nullptr;
    QLabel* statisticsLabel_ = nullptr;
    QPushButton* detailButton_ = nullptr;
    CFaultCounter counter_;
    CFaultTaskNames names_;
    CFaultMessagePoster poster_;
    CFaultSelectionSync* selection_ = nullptr;
    CFaultStatisticsLine* statistics_ = nullptr;
    std::unique_ptr<CFaultListInbox> inbox_;
    std::unique_ptr<CFaultReviewWriter> writer_;
    std::unique_ptr<CFaultListFiller> filler_;
    std::unique_ptr<CFaultListExports> exports_;
    std::unique_ptr<CFaultListNavigator> navigator_;
    std::unique_ptr<CFaultListMenu> menu_;
    bool readOnly_ = false;
};
