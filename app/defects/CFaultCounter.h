#pragma once
// The defect list's per-type counts: one counter per defect type known to the
// list, in the order of the stored types. Defects of a type missing from the
// counters are not counted. Window-free; a count is a table look-up per
// defect, so recounting ten thousand defects takes well under a millisecond.

#include "CGlobalObject.h"
#include "ControlRecords.h"
#include "ILumetraDBInterface.h"

#include <QString>
#include <unordered_map>
#include <vector>

class CFaultCounter
{
public:
    using Counter = CGlobalObject::_fault_statics_;

    void SetTypes(const std::vector<_FAULTY_STANDER_STRUCT_>& types);
    void Reset();
    void Count(const _FAULT_& fault);

    const std::vector<Counter>& Counters() const { return counters_; }
    int Total() const;
    int Faults() const;    // types of class 0
    int Devices() const;   // types of any other class

    // "缺陷统计:%d 故障:%d 设备:%d", then how many of the listed defects
    // have been decided (valid or invalid) out of how many are listed.
    QString StatisticsLine(int decided, int listed) const;

private:
    std::vector<Counter> counters_;
    std::unordered_map<int, size_t> indexOfType_;
};
