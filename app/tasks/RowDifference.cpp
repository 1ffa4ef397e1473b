#include "RowDifference.h"

#include <cstdlib>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

int32_t RowDifferenceSum(const uint8_t* row, const uint8_t* reference, int width)
{
    int32_t sum = 0;
    int p = 0;
#if defined(__SSE2__)
    // psadbw sums 8 absolute differences per half into 16 bits; two 64-bit
    // lanes cannot overflow within a row of at most 16384 * 255.
    __m128i lanes = _mm_setzero_si128();
    for (; p + 16 <= width; p += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + p));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(reference + p));
        lanes = _mm_add_epi64(lanes, _mm_sad_epu8(a, b));
    }
    sum = int32_t(_mm_cvtsi128_si32(lanes) + _mm_cvtsi128_si32(_mm_unpackhi_epi64(lanes, lanes)));
#endif
    for (; p < width; ++p)
        sum += std::abs(int(row[p]) - int(reference[p]));
    return sum;
}
