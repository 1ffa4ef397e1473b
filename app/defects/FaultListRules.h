#pragma once
// The rules of the defect list that need no window: navigation, the
// valid-and-above walk, the next pending defect, the order of a sorted column
// and the access keys of the type submenu. Rows are list rows, 0 at the top.

#include "CFaultCounter.h"
#include "CKmRange.h"
#include "ControlRecords.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace FaultListRules
{
// The defects the list shows of those the store answered, in their order:
// those inside the range when one is set. Every one of them is counted.
std::vector<_FAULT_> FilterAndCount(const std::vector<_FAULT_>& queried, const std::optional<CKmRange>& range,
                                    CFaultCounter& counter);

// The row F5/F6 go to: from `startRow` (the first selected row, or 0) one
// row at a time down (direction 1) or up (else), staying on the last or first
// row, until a row is `eligible` (its channel is shown); -1 when the end is
// reached without one or there are no rows.
int NeighbourRow(int rowCount, int startRow, int direction, const std::function<bool(int row)>& eligible);

// The rows that "置为有效,并以上全无效" sets invalid: the pending rows right
// above `row`, nearest first, up to the first row that is not pending.
std::vector<int> PendingRowsAbove(const std::vector<_FAULT_>& rows, int row);

// The first pending, eligible row below `fromRow`, wrapping round to the top
// and ending with `fromRow` itself; -1 when there is none.
int NextPendingRow(const std::vector<_FAULT_>& rows, int fromRow, const std::function<bool(int row)>& eligible);

// a before b in ascending order of the list column; columns without an order
// (and equal values) compare false, so a stable sort keeps them as they are.
bool LessInColumn(const _FAULT_& a, const _FAULT_& b, int column);

// "(&A)" … "(&Z)", "(&1)" … "(&5)", "(&7)" … "(&9)", "(&0)" by the item's
// position in the type submenu; empty from position 35 on.
QString TypeAccessKeySuffix(int position);
}
