/*
 * Asks the open task's largest reader, when it is a CFileReader, for the frames at a kilometre and
 * metre and copies the returned array into a vector; otherwise the result is empty.
 */
#include "CKilometreSearch.h"

#include "CFileReader.h"
#include "CReaderSet.h"

#include <cstdint>
#include <limits>

namespace {
bool FitsSixteenBits(int value)
{
    return value >= std::numeric_limits<int16_t>::min() && value <= std::numeric_limits<int16_t>::max();
}
}

std::vector<int> CKilometreSearch::FramesAt(const CReaderSet& readers, int km, int m)
{
    auto* reader = dynamic_cast<CFileReader*>(readers.Largest());
    if (!reader || !FitsSixteenBits(km) || !FitsSixteenBits(m))
        return {};
    int count = 0;
    const int* frames = reader->FindFramesAt(km, m, &count);
    if (!frames || count <= 0)
        return {};
    return std::vector<int>(frames, frames + count);
}
