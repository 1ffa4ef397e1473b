/*
 * Builds an inclusive kilometre range, swapping reversed ends, and tests a defect's position
 * against it.
 */
#include "CKmRange.h"

#include <utility>

namespace
{
float KmOfText(const QString& text)
{
    bool ok = false;
    const float km = text.trimmed().toFloat(&ok);
    return ok ? km : 0.0f;
}
}

CKmRange::CKmRange(float start, float end) : start_(start), end_(end)
{
    // The swap lets Contains assume start_ <= end_: texts "5" and "2" give 2..5.
    if (start_ > end_)
        std::swap(start_, end_);
}

CKmRange CKmRange::FromTexts(const QString& start, const QString& end) { return {KmOfText(start), KmOfText(end)}; }

bool CKmRange::Contains(const _FAULT_& fault) const
{
    const float km = float(fault.FaultKM) + float(fault.FaultM) / 1000.0f;
    return start_ <= km && km <= end_;
}
