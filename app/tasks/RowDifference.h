#pragma once
// The sum of absolute differences of two rows of grey pixels, the measure of
// the continuity check. Vectorised where the processor allows; the sum is
// exact either way. Pure; any thread.

#include <cstdint>

int32_t RowDifferenceSum(const uint8_t* row, const uint8_t* reference, int width);
