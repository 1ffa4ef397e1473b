/*
 * Applies review edits by building changed copies of records, writing them through the defect
 * store, and only then replacing rows and posting change or drop messages. Each write reports
 * success per record, so a partial refusal updates just the accepted rows. The refused count goes
 * to ReportFaultWriteRefused. Edits that move rows between types or remove them call the recount
 * callback afterwards. Edits coming from the picture follow the same file-first order for a single
 * record.
 */
#include "CFaultReviewWriter.h"

#include "CFaultListModel.h"
#include "CFaultMessagePoster.h"
#include "CFaultStore.h"
#include "CGlobalObject.h"
#include "CMessageBoxStyle.h"
#include "CMessageEvent.h"
#include "FaultListRules.h"
#include "FaultWriteRefusal.h"
#include "ShowPrompt.h"

#include <algorithm>

namespace
{
const QString DeleteQuestion = QStringLiteral("删除的缺陷不能找回, 是否要删除所有选中的缺陷吗?");
const QString DeleteOneQuestion = QStringLiteral("删除的缺陷不能找回,您确认要删除这个缺陷吗?");
const QString DeletedText = QStringLiteral("删除缺陷成功!");
const QString StateWhat = QStringLiteral("状态修改");
}

CFaultReviewWriter::CFaultReviewWriter(CGlobalObject& global, CFaultListModel& model,
                                       const CFaultMessagePoster& poster, QWidget* promptParent, Recount recount)
    : global_(global), model_(model), poster_(poster), promptParent_(promptParent), recount_(std::move(recount))
{
}

CFaultStore* CFaultReviewWriter::store() const { return global_.GetFaultStore(); }

void CFaultReviewWriter::SetState(const std::vector<int>& rows, int state)
{
    const auto changed = changedCopies(rows, [state](int, _FAULT_& fault) { fault.FaultState = state; });
    reportRefused(storeAndShow(rows, changed), StateWhat);
}

void CFaultReviewWriter::SetValidAndAboveInvalid(int first)
{
    if (first < 0)
        return;
    std::vector<int> rows = {first};
    // The chosen row comes first and the rows from PendingRowsAbove follow, so the change tells
    // them apart by row index.
    const std::vector<int> pendingAbove = FaultListRules::PendingRowsAbove(model_.Faults(), first);
    rows.insert(rows.end(), pendingAbove.cbegin(), pendingAbove.cend());
    const auto changed = changedCopies(rows, [first](int row, _FAULT_& fault) {
        // For first 4 with PendingRowsAbove giving rows 1 and 3, row 4 becomes valid and rows 1
        // and 3 invalid.
        fault.FaultState = row == first ? FaultStateValid : FaultStateInvalid;
    });
    reportRefused(storeAndShow(rows, changed), StateWhat);
}

void CFaultReviewWriter::ChangeType(const std::vector<int>& rows, int standardId)
{
    const auto changed =
        changedCopies(rows, [standardId](int, _FAULT_& fault) { fault.FaultStandardID = standardId; });
    const int refused = storeAndShow(rows, changed);
    // The rows moved from one type to another: counted again, the line and
    // "详细" stay true.
    recount_();
    reportRefused(refused, QStringLiteral("类型修改"));
}

void CFaultReviewWriter::DeleteRows(const std::vector<int>& rows)
{
    if (rows.empty())
        return;
    if (ShowPrompt(promptParent_, DeleteQuestion, QStringLiteral("提示"), MessageBoxCodes::TypeYesNo) !=
        MessageBoxCodes::IdYes)
        return;
    std::vector<int> faultIds;
    // Ids are read while every row is still in place, because rows index the model.
    for (int row : rows)
        faultIds.push_back(model_.FaultAt(row).FaultID);
    std::vector<char> deleted(rows.size(), 0);
    // Without a store every entry stays 0, so all rows count as refused and none are removed.
    if (store())
        store()->DeleteFaultRecords(faultIds, deleted);
    const int refused = int(std::count(deleted.cbegin(), deleted.cend(), 0));
    std::vector<int> deletedRows;
    // Each drop message reads its track and id from the model, so messages are posted before the
    // rows go; the walk runs from the last given row to the first.
    for (size_t i = rows.size(); i-- > 0;) {
        if (!deleted[i])
            continue;
        const _FAULT_& fault = model_.FaultAt(rows[i]);
        poster_.Post(new CMessageEvent(Messages::DropFault, fault.TrackID, fault.FaultID));
        deletedRows.push_back(rows[i]);
    }
    model_.RemoveFaultRows(std::move(deletedRows));
    recount_();
    // The success prompt appears only when nothing was refused.
    if (refused == 0)
        ShowPrompt(promptParent_, DeletedText);
    else
        reportRefused(refused, QStringLiteral("删除"));
}

void CFaultReviewWriter::UpdateFromPicture(const _FAULT_& record)
{
    // The store must answer exactly 1; any other result, or no store, counts as one refusal.
    const bool stored = store() && store()->UpdateFaultRecord(record) == 1;
    const int row = model_.RowOfFault(record.FaultID);
    // A defect that is not listed is still written; only a listed row changes.
    if (row >= 0) {
        // The nine values from FaultStandardID to FaultState, as the picture shows them.
        _FAULT_ changed = model_.FaultAt(row);
        changed.FaultStandardID = record.FaultStandardID;
        changed.FaultImage = record.FaultImage;
        changed.FaultKM = record.FaultKM;
        changed.FaultM = record.FaultM;
        changed.FaultX = record.FaultX;
        changed.FaultY = record.FaultY;
        changed.FaultCx = record.FaultCx;
        changed.FaultCy = record.FaultCy;
        changed.FaultState = record.FaultState;
        // The true flag makes the position cell carry the (KM) suffix from now on.
        model_.ReplaceFault(row, changed, true);
    }
    reportRefused(stored ? 0 : 1, QStringLiteral("修改"));
}

bool CFaultReviewWriter::RemoveFromPicture(int faultId)
{
    // Nothing leaves the list unless the store deleted exactly one record.
    if (!store() || store()->DeleteFaultRecord(faultId) != 1) {
        reportRefused(1, QStringLiteral("删除"));
        return false;
    }
    // When the defect is not listed, RowOfFault gives -1, which RemoveFaultRow ignores.
    model_.RemoveFaultRow(model_.RowOfFault(faultId));
    return true;
}

void CFaultReviewWriter::DeleteFromPicture(int trackId, int faultId)
{
    if (ShowPrompt(promptParent_, DeleteOneQuestion, QStringLiteral("提示"), MessageBoxCodes::TypeYesNo) !=
        MessageBoxCodes::IdYes)
        return;
    if (!RemoveFromPicture(faultId))
        return;
    // The box is dropped only after the file and the list gave up the defect, so a refused
    // deletion leaves it in the picture.
    poster_.Post(new CMessageEvent(Messages::DropFault, trackId, faultId));
    recount_();
}

// Copies, so a row changes only once the file holds the change.
std::vector<_FAULT_> CFaultReviewWriter::changedCopies(const std::vector<int>& rows, const Change& change) const
{
    std::vector<_FAULT_> changed;
    for (int row : rows) {
        changed.push_back(model_.FaultAt(row));
        // The change receives each row index with its copy, so one pass can treat rows
        // differently.
        change(row, changed.back());
    }
    return changed;
}

int CFaultReviewWriter::storeAndShow(const std::vector<int>& rows, const std::vector<_FAULT_>& changed)
{
    std::vector<char> stored(changed.size(), 0);
    // With no store, stored stays all zero and every copy counts as refused.
    if (store() && !changed.empty())
        store()->UpdateFaultRecords(changed, stored);
    int refused = 0;
    for (size_t i = 0; i < changed.size(); ++i) {
        if (!stored[i]) {
            ++refused;
            continue;
        }
        // rows[i] and changed[i] pair up by position, as changedCopies built them.
        model_.ReplaceFault(rows[i], changed[i]);
        poster_.Post(new CRecordMessageEvent<_FAULT_>(Messages::ChangeFault, changed[i]));
    }
    return refused;
}

void CFaultReviewWriter::reportRefused(int refused, const QString& what)
{
    ReportFaultWriteRefused(promptParent_, refused, what);
}
