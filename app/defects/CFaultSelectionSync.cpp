/*
 * Ties the defect table's selection to the image control through the model and a message poster.
 * The constructor subscribes to the view's selection model, so every selection change reaches
 * onSelectionChanged. SelectQuietly sets quiet_ around its own changes so that handler ignores
 * them and nothing is posted back.
 */
#include "CFaultSelectionSync.h"

#include "CFaultListModel.h"
#include "CFaultMessagePoster.h"
#include "CMessageEvent.h"

#include <QItemSelectionModel>
#include <QTableView>
#include <algorithm>

CFaultSelectionSync::CFaultSelectionSync(QTableView& view, CFaultListModel& model, const CFaultMessagePoster& poster,
                                         QObject* parent)
    : QObject(parent), view_(view), model_(model), poster_(poster)
{
    connect(view_.selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CFaultSelectionSync::onSelectionChanged);
}

void CFaultSelectionSync::SelectQuietly(int faultId)
{
    // quiet_ must be set before clearSelection, since clearing already emits selectionChanged and
    // would otherwise post for the row being left.
    quiet_ = true;
    view_.selectionModel()->clearSelection();
    const int row = model_.RowOfFault(faultId);
    if (row >= 0)
        SelectRow(row);
    quiet_ = false;
}

void CFaultSelectionSync::SelectRow(int row)
{
    const QModelIndex index = model_.index(row, 0);
    view_.selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view_.scrollTo(index);
}

void CFaultSelectionSync::onSelectionChanged()
{
    if (quiet_)
        return;
    const std::vector<int> rows = SelectedRows();
    // Empty and multi-row selections post nothing; only exactly one selected row moves the
    // picture.
    if (rows.size() != 1)
        return;
    const _FAULT_& fault = model_.FaultAt(rows.front());
    if (model_.IsChannelShown(fault.TrackID))
        poster_.Post(new CMessageEvent(Messages::SelectFault, fault.TrackID, fault.FaultID));
}

std::vector<int> CFaultSelectionSync::SelectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : view_.selectionModel()->selectedRows())
        rows.push_back(index.row());
    // Sorted so FirstSelectedRow answers the topmost selected row, whatever order the selection
    // model lists them in.
    std::sort(rows.begin(), rows.end());
    return rows;
}

int CFaultSelectionSync::FirstSelectedRow() const
{
    const std::vector<int> rows = SelectedRows();
    return rows.empty() ? -1 : rows.front();
}
