/*
 * Keeps one counter per defect type, in the order SetTypes received the types, and a map from
 * StandardID to counter position, so Count costs one hash look-up per defect. Reset zeroes the
 * counts but keeps the types. Total sums every counter, Faults sums class 0 only, Devices is the
 * difference, and StatisticsLine formats all three with the caller's review numbers.
 */
#include "CFaultCounter.h"

#include <numeric>

void CFaultCounter::SetTypes(const std::vector<_FAULTY_STANDER_STRUCT_>& types)
{
    counters_.clear();
    indexOfType_.clear();
    for (const auto& type : types) {
        counters_.push_back({type.StandardID, type.StandardName, 0, type.StandardClass});
        // The first type of an id counts, as the list's look-up always found it first.
        indexOfType_.emplace(type.StandardID, counters_.size() - 1);
    }
}

void CFaultCounter::Reset()
{
    for (Counter& counter : counters_)
        counter.count = 0;
}

void CFaultCounter::Count(const _FAULT_& fault)
{
    const auto found = indexOfType_.find(fault.FaultStandardID);
    // A defect whose StandardID was never set is ignored, so Total can be lower than the number of
    // defects passed in.
    if (found != indexOfType_.end())
        ++counters_[found->second].count;
}

int CFaultCounter::Total() const
{
    return std::accumulate(counters_.cbegin(), counters_.cend(), 0,
                           [](int sum, const Counter& counter) { return sum + counter.count; });
}

int CFaultCounter::Faults() const
{
    return std::accumulate(counters_.cbegin(), counters_.cend(), 0, [](int sum, const Counter& counter) {
        return sum + (counter.StandardClass == 0 ? counter.count : 0);
    });
}

int CFaultCounter::Devices() const { return Total() - Faults(); }

QString CFaultCounter::StatisticsLine(int decided, int listed) const
{
    return QStringLiteral("缺陷统计:%1 故障:%2 设备:%3  已审核:%4/%5")
        .arg(Total())
        .arg(Faults())
        .arg(Devices())
        .arg(decided)
        .arg(listed);
}
