#pragma once
// The kilometre range of the defect list: two decimal kilometre texts, taken
// in either order, both ends included. A text that is no number counts as
// 0 km. A defect's position is compared as FaultKM + FaultM / 1000 in single
// precision, as the list has always compared it.

#include "ControlRecords.h"

#include <QString>

class CKmRange
{
public:
    CKmRange() = default;
    CKmRange(float start, float end);
    static CKmRange FromTexts(const QString& start, const QString& end);

    bool Contains(const _FAULT_& fault) const;
    float Start() const { return start_; }
    float End() const { return end_; }

private:
    float start_ = 0.0f;
    float end_ = 0.0f;
};
