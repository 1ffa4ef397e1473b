#pragma once
// The defect list's review: states, types and deletions written through
// the defect store before a row changes, many rows in one transaction, and
// the image control told (1038 removed, 1039 changed). A write the defect
// file refuses is never shown as done: the row keeps what the file holds
// and the operator is told how many failed. User-interface thread.

#include "ControlRecords.h"

#include <QString>
#include <functional>
#include <vector>

class CFaultListModel;
class CFaultMessagePoster;
class CFaultStore;
class CGlobalObject;
class QWidget;

class CFaultReviewWriter
{
public:
    // Counts the list again after rows moved between types or went away.
    using Recount = std::function<void()>;

    CFaultReviewWriter(CGlobalObject& global, CFaultListModel& model, const CFaultMessagePoster& poster,
                       QWidget* promptParent, Recount recount);

    void SetState(const std::vector<int>& rows, int state);
    // The row valid, the pending rows above it invalid; nothing without a row.
    void SetValidAndAboveInvalid(int row);
    void ChangeType(const std::vector<int>& rows, int standardId);
    // Asks first; the rows the file deleted go, 1038 for each.
    void DeleteRows(const std::vector<int>& rows);
    // The picture changed a defect: stored, and its row (if listed) follows.
    void UpdateFromPicture(const _FAULT_& record);
    // The picture deleted a defect: deleted from the file, then its row.
    // False (and told) when the file refused.
    bool RemoveFromPicture(int faultId);
    // Delete on the picture's selected box: asks as the picture's menu does,
    // then the file, the row (if listed) and the box (1038).
    void DeleteFromPicture(int trackId, int faultId);

private:
    using Change = std::function<void(int row, _FAULT_& fault)>;
    std::vector<_FAULT_> changedCopies(const std::vector<int>& rows, const Change& change) const;
    // Answers how many the file refused.
    int storeAndShow(const std::vector<int>& rows, const std::vector<_FAULT_>& changed);
    void reportRefused(int refused, const QString& what);
    CFaultStore* store() const;

    CGlobalObject& global_;
    CFaultListModel& model_;
    const CFaultMessagePoster& poster_;
    QWidget* promptParent_;
    Recount recount_;
};
