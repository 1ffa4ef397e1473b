/*
 * Keeps the listed defect records in display order, with a changed-in-picture flag kept beside
 * each row, and serves them to Qt views as five text columns plus greyed and state roles. Refills,
 * appends, removals and replacements each wrap their change in the matching Qt signals, so views
 * and persistent indexes stay consistent. The sort column and direction are static and so shared
 * by every model; ClickHeader updates them and re-sorts, and later refills reuse that order. Names
 * and shown flags change only cell text and greying.
 */
#include "CFaultListModel.h"

#include "FaultListRules.h"
#include "OverlayTexts.h"

#include <algorithm>
#include <numeric>

namespace
{
const QString Headers[CFaultListModel::ColumnCount] = {QStringLiteral("图号"), QStringLiteral("里程(KM)"),
                                                       QStringLiteral("轨道"), QStringLiteral("类型"),
                                                       QStringLiteral("状态")};

// An id missing from the map gives an empty string and adds no entry.
QString NameIn(const std::unordered_map<int, QString>& names, int id)
{
    const auto found = names.find(id);
    return found == names.end() ? QString() : found->second;
}
}

CFaultListModel::CFaultListModel(QObject* parent) : QAbstractTableModel(parent) {}

// The table is flat: only the invisible root has rows, so any valid parent answers 0.
int CFaultListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(faults_.size()); }

int CFaultListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant CFaultListModel::data(const QModelIndex& index, int role) const
{
    // Rows past the end answer an empty variant instead of indexing past faults_.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const _FAULT_& fault = faults_[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return cellText(index.row(), index.column());
    case GreyedRole:
        // Either condition greys the row; for example, Extra 2 on a shown channel still greys it.
        return !IsChannelShown(fault.TrackID) || fault.Extra != 0;
    case StateRole:
        return fault.FaultState;
    default:
        return {};
    }
}

QVariant CFaultListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return Headers[section];
    // Only the column that last showed a sort picture gets an icon: index 1 when descending, 0
    // when ascending.
    if (role == Qt::DecorationRole && section == pictureColumn_)
        return sortIcons_[descending_ ? 1 : 0];
    return {};
}

QString CFaultListModel::cellText(int row, int column) const
{
    const _FAULT_& fault = faults_[size_t(row)];
    switch (column) {
    case ImageColumn:
        // A hidden channel's row stays listed, with its image number followed by the not-shown
        // suffix.
        return IsChannelShown(fault.TrackID) ? QString::number(fault.FaultImage)
                                             : QStringLiteral("%1 [不显示]").arg(fault.FaultImage);
    case PositionColumn: {
        // Kilometres and metres are each zero-padded to three digits: FaultKM 12 and FaultM 5 give
        // 012.005.
        const QString position = QStringLiteral("%1.%2")
                                     .arg(fault.FaultKM, 3, 10, QLatin1Char('0'))
                                     .arg(fault.FaultM, 3, 10, QLatin1Char('0'));
        return changedInPicture_[size_t(row)] ? position + QStringLiteral("(KM)") : position;
    }
    case ChannelColumn:
        return ChannelName(fault.FaultChannelID);
    case TypeColumn:
        return TypeName(fault.FaultStandardID);
    case StateColumn:
        return FaultStateName(fault.FaultState);
    default:
        return {};
    }
}

void CFaultListModel::SetFaults(std::vector<_FAULT_> faults)
{
    beginResetModel();
    faults_ = std::move(faults);
    // Once a header shows a sort picture the rows stand in its order, refill
    // or not; before the first click they keep the store's order.
    if (pictureColumn_ >= 0)
        std::stable_sort(faults_.begin(), faults_.end(), &CFaultListModel::sortsBefore);
    // Every changed flag restarts at zero on a refill, so marks from earlier rows never carry
    // over.
    changedInPicture_.assign(faults_.size(), 0);
    endResetModel();
}

void CFaultListModel::AppendFault(const _FAULT_& fault)
{
    // A new row always goes at the end, whatever the sort order; only a refill or a header click
    // sorts again.
    const int row = rowCount();
    beginInsertRows({}, row, row);
    faults_.push_back(fault);
    changedInPicture_.push_back(0);
    endInsertRows();
}

void CFaultListModel::RemoveFaultRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    beginRemoveRows({}, row, row);
    faults_.erase(faults_.begin() + row);
    changedInPicture_.erase(changedInPicture_.begin() + row);
    endRemoveRows();
}

void CFaultListModel::RemoveFaultRows(std::vector<int> rows)
{
    // Sorted and de-duplicated so each row is removed once; for example, {5, 2, 3, 3} becomes {2,
    // 3, 5}.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // From the bottom, so the runs still to remove keep their numbers.
    for (auto last = rows.rbegin(); last != rows.rend();) {
        auto first = last;
        // Extends the run downward while the next smaller row is exactly one less: for {2, 3, 5}
        // the first run is 5 alone, then 2 to 3.
        while (std::next(first) != rows.rend() && *std::next(first) == *first - 1)
            ++first;
        // A run that reaches outside the current rows is skipped whole, not clamped.
        if (*first >= 0 && *last < rowCount()) {
            beginRemoveRows({}, *first, *last);
            faults_.erase(faults_.begin() + *first, faults_.begin() + *last + 1);
            changedInPicture_.erase(changedInPicture_.begin() + *first, changedInPicture_.begin() + *last + 1);
            endRemoveRows();
        }
        // Continues with the rows below the run just handled.
        last = std::next(first);
    }
}

void CFaultListModel::Clear() { SetFaults({}); }

void CFaultListModel::ReplaceFault(int row, const _FAULT_& fault, bool changedInPicture)
{
    if (row < 0 || row >= rowCount())
        return;
    faults_[size_t(row)] = fault;
    // A later call without the flag leaves an earlier mark in place; only a refill clears it.
    if (changedInPicture)
        changedInPicture_[size_t(row)] = 1;
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

int CFaultListModel::RowOfFault(int faultId) const
{
    const auto found = std::find_if(faults_.cbegin(), faults_.cend(),
                                    [faultId](const _FAULT_& fault) { return fault.FaultID == faultId; });
    // Linear search in which the first row with a matching FaultID wins; -1 when none matches.
    return found == faults_.cend() ? -1 : int(found - faults_.cbegin());
}

int CFaultListModel::DecidedCount() const
{
    return int(std::count_if(faults_.cbegin(), faults_.cend(), [](const _FAULT_& fault) {
        // Only these two states count; pending and any other state are left out.
        return fault.FaultState == FaultStateValid || fault.FaultState == FaultStateInvalid;
    }));
}

void CFaultListModel::SetNames(std::unordered_map<int, QString> channelNames, std::unordered_map<int, QString> typeNames)
{
    channelNames_ = std::move(channelNames);
    typeNames_ = std::move(typeNames);
    // Every cell is announced so views redraw the new names; an empty list is skipped because
    // index(-1, ...) would be invalid.
    if (!faults_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

QString CFaultListModel::TypeName(int standardId) const { return NameIn(typeNames_, standardId); }

QString CFaultListModel::ChannelName(int channelId) const { return NameIn(channelNames_, channelId); }

void CFaultListModel::SetChannelShown(int trackId, bool shown)
{
    // The flag is stored even for tracks not yet listed, so it applies to rows added later.
    channelShown_[trackId] = shown;
    if (!faults_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

bool CFaultListModel::IsChannelShown(int trackId) const
{
    const auto found = channelShown_.find(trackId);
    // Tracks with no entry default to shown.
    return found == channelShown_.end() || found->second;
}

void CFaultListModel::ClickHeader(int column)
{
    if (column < 0 || column >= ColumnCount)
        return;
    // The item that already shows a picture turns it over; any other item
    // takes the picture of the current direction.
    if (column == pictureColumn_)
        descending_ = !descending_;
    pictureColumn_ = column;
    sortColumn_ = column;
    // All sections are announced because the picture may have left another column.
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    sortRows();
}

void CFaultListModel::SetSortIcons(const QIcon& ascending, const QIcon& descending)
{
    sortIcons_[0] = ascending;
    sortIcons_[1] = descending;
}

void CFaultListModel::ResetSortState()
{
    // Only the static state is reset; each model's pictureColumn_ stays as it was.
    sortColumn_ = 0;
    descending_ = false;
}

bool CFaultListModel::sortsBefore(const _FAULT_& a, const _FAULT_& b)
{
    // Descending swaps the arguments rather than negating the result, which keeps a strict
    // ordering for the stable sort.
    return descending_ ? FaultListRules::LessInColumn(b, a, sortColumn_) : FaultListRules::LessInColumn(a, b, sortColumn_);
}

void CFaultListModel::sortRows()
{
    // Sorting a permutation of indices first moves each record only once. It also yields the
    // old-to-new row map that persistent indexes need.
    std::vector<size_t> order(faults_.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) { return sortsBefore(faults_[a], faults_[b]); });
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<int> newRowOf(order.size());
    // Inverts the permutation: order[to] is the old row that now sits at to, so newRowOf[old]
    // becomes to.
    for (size_t to = 0; to < order.size(); ++to)
        newRowOf[order[to]] = int(to);
    std::vector<_FAULT_> faults(faults_.size());
    std::vector<char> changed(faults_.size());
    for (size_t to = 0; to < order.size(); ++to) {
        faults[to] = faults_[order[to]];
        changed[to] = changedInPicture_[order[to]];
    }
    faults_ = std::move(faults);
    changedInPicture_ = std::move(changed);
    QModelIndexList after;
    for (const QModelIndex& index : before)
        after << this->index(newRowOf[size_t(index.row())], index.column());
    // Persistent indexes, such as the selection and the current row, follow their records to the
    // new rows.
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
