/*
 * Holds each task's TaskID and its prepared cell texts from TaskListRow, and serves them to views
 * as a flat table. Display and tooltip roles give the cell text, TaskIdRole gives the id, and all
 * cells and headers are left-aligned and vertically centred.
 */
#include "CTaskListModel.h"

#include "TaskListRow.h"

namespace {
constexpr Qt::Alignment CellAlignment = Qt::AlignLeft | Qt::AlignVCenter;
}

CTaskListModel::CTaskListModel(QObject* parent) : QAbstractTableModel(parent), headers_(TaskListRow::Headers()) {}

void CTaskListModel::SetTasks(const std::vector<ILumetraDBInterface::_DB_TASK_STRUCT_>& tasks)
{
    beginResetModel();
    rows_.clear();
    rows_.reserve(tasks.size());
    for (const ILumetraDBInterface::_DB_TASK_STRUCT_& task : tasks)
        rows_.push_back({task.TaskID, TaskListRow::Cells(task)});
    endResetModel();
}

void CTaskListModel::RemoveTaskRow(int row)
{
    // An out-of-range row is ignored rather than passed to beginRemoveRows.
    if (row < 0 || row >= rowCount())
        return;
    beginRemoveRows({}, row, row);
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
}

int CTaskListModel::TaskIdAt(int row) const { return row >= 0 && row < rowCount() ? rows_[row].taskId : -1; }

int CTaskListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int CTaskListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : TaskListRow::ColumnCount;
}

QVariant CTaskListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= TaskListRow::ColumnCount)
        return {};
    const Row& row = rows_[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        // QStringList::value yields an empty string when a task produced fewer cells than
        // ColumnCount.
        return row.cells.value(index.column());
    case TaskIdRole:
        return row.taskId;
    case Qt::TextAlignmentRole:
        return static_cast<int>(CellAlignment);
    default:
        return {};
    }
}

QVariant CTaskListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers, and sections without a stored header, fall back to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= headers_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return headers_.at(section);
    if (role == Qt::TextAlignmentRole)
        return static_cast<int>(CellAlignment);
    return {};
}
