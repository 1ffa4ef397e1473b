// The checksum of our files is the standard CRC-32 at every length and
// alignment, whichever way the processor computes it.

#include "Crc32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

// Bit by bit, the definition itself.
uint32_t referenceCrc(const uint8_t* p, size_t size, uint32_t crc = 0)
{
    crc = ~crc;
    while (size--) {
        crc ^= *p++;
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

} // namespace

TEST(BimfCrc32, KnownValue)
{
    EXPECT_EQ(bimf::Crc32("123456789", 9), 0xCBF43926u);
    EXPECT_EQ(bimf::Crc32("", 0), 0u);
}

TEST(BimfCrc32, EveryLengthAndAlignmentMatchesTheDefinition)
{
    std::mt19937 random(17);
    std::vector<uint8_t> bytes(4096 + 64);
    for (uint8_t& b : bytes)
        b = uint8_t(random());
    for (size_t offset = 0; offset < 16; offset += 3) {
        for (size_t size : {0, 1, 15, 16, 17, 63, 64, 65, 79, 80, 127, 128, 129, 255, 1000, 4095, 4096}) {
            SCOPED_TRACE(std::to_string(offset) + " + " + std::to_string(size));
            EXPECT_EQ(bimf::Crc32(bytes.data() + offset, size), referenceCrc(bytes.data() + offset, size));
        }
    }
    // Continuing a checksum over two parts gives that of the whole.
    const uint32_t first = bimf::Crc32(bytes.data(), 1000);
    EXPECT_EQ(bimf::Crc32(bytes.data() + 1000, 3000, first), referenceCrc(bytes.data(), 4000));
}
