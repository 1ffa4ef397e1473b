/*
 * Implements the window-free rules of the defect list as free functions over records and row
 * numbers; callers pass a test for the rows they accept.
 */
#include "FaultListRules.h"

#include <algorithm>

namespace FaultListRules
{
std::vector<_FAULT_> FilterAndCount(const std::vector<_FAULT_>& queried, const std::optional<CKmRange>& range,
                                    CFaultCounter& counter)
{
    // The counter is reset first, so it counts only the defects returned.
    counter.Reset();
    std::vector<_FAULT_> listed;
    listed.reserve(queried.size());
    for (const _FAULT_& fault : queried) {
        if (range && !range->Contains(fault))
            continue;
        listed.push_back(fault);
        counter.Count(fault);
    }
    return listed;
}

int NeighbourRow(int rowCount, int startRow, int direction, const std::function<bool(int row)>& eligible)
{
    if (rowCount <= 0)
        return -1;
    const bool next = direction == 1;
    const int lastRow = rowCount - 1;
    // startRow is clamped into the rows first, and the end row is tested before giving up. For
    // example, with 5 rows, start 4 and direction down, row 4 itself is tested, then -1 is
    // returned.
    int row = std::clamp(startRow, 0, lastRow);
    for (;;) {
        row = next ? std::min(row + 1, lastRow) : std::max(row - 1, 0);
        if (eligible(row))
            return row;
        if (row == (next ? lastRow : 0))
            return -1;
    }
}

std::vector<int> PendingRowsAbove(const std::vector<_FAULT_>& rows, int row)
{
    std::vector<int> pending;
    // For example, row 3 with rows 2 and 1 pending and row 0 valid gives {2, 1}.
    for (int above = std::min(row, int(rows.size())) - 1; above >= 0; --above) {
        if (rows[above].FaultState != FaultStatePending)
            break;
        pending.push_back(above);
    }
    return pending;
}

int NextPendingRow(const std::vector<_FAULT_>& rows, int fromRow, const std::function<bool(int row)>& eligible)
{
    const int count = int(rows.size());
    for (int step = 1; step <= count; ++step) {
        // The double modulo keeps a negative fromRow inside the rows: fromRow -1 with 4 rows tests
        // row 0 first. With no rows, the loop never runs.
        const int row = ((fromRow + step) % count + count) % count;
        if (rows[row].FaultState == FaultStatePending && eligible(row))
            return row;
    }
    return -1;
}

bool LessInColumn(const _FAULT_& a, const _FAULT_& b, int column)
{
    switch (column) {
    case 0:
        return a.FaultImage < b.FaultImage;
    case 1:
        // Metres are folded into the kilometres in 64 bits: 12 km 345 m compares as 12345.
        return qint64(a.FaultKM) * 1000 + a.FaultM < qint64(b.FaultKM) * 1000 + b.FaultM;
    case 2:
        return a.TrackID < b.TrackID;
    case 3:
        return a.FaultStandardID < b.FaultStandardID;
    case 4:
        return a.FaultState < b.FaultState;
    default:
        return false;
    }
}

QString TypeAccessKeySuffix(int position)
{
    static const QString keys = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ123457890");
    // Positions outside the key string give no suffix.
    if (position < 0 || position >= keys.size())
        return {};
    return QStringLiteral("(&%1)").arg(keys.at(position));
}
}
