// The card-table helpers: clearing a range of cards across word boundaries, and finding
// object starts in the object-start bitmap from the most significant bit of each word.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Memory/Heap/ooCardTable.h"

namespace {

TEST(CardTableTest, ClearCardBitsClearsExactlyTheRange) {
    struct Case {
        uint32_t first, last;
        std::vector<uint32_t> expected;  // the three words after clearing from all ones
    } cases[] = {
        {0, 0, {0xFFFFFFFEu, ~0u, ~0u}},
        {31, 32, {0x7FFFFFFFu, 0xFFFFFFFEu, ~0u}},
        {0, 31, {0u, ~0u, ~0u}},
        {5, 70, {0x0000001Fu, 0u, 0xFFFFFF80u}},
        {40, 39, {~0u, ~0u, ~0u}},  // empty range
        {95, 95, {~0u, ~0u, 0x7FFFFFFFu}},
    };
    for (const Case& c : cases) {
        uint32_t table[3] = {~0u, ~0u, ~0u};
        ClearCardBits(table, c.first, c.last);
        for (int i = 0; i < 3; i++)
            EXPECT_EQ(table[i], c.expected[i]) << "cards " << c.first << ".." << c.last << " word " << i;
    }
}

TEST(CardTableTest, FindObjectStartReadsTheBitmapInAddressOrder) {
    alignas(8) static uint8_t region[1024];
    uint32_t map[8] = {};
    ooMemory::Block block{};
    block.fStart = region;
    block.fEnd = region + sizeof region;
    block.fObjectMap = map;
    // Objects at offsets 8, 124 (last word of bitmap word 0), 128 and 900.
    for (uint32_t offset : {8u, 124u, 128u, 900u}) map[offset / 128] |= 0x80000000u >> ((offset / 4) & 31);
    struct Case {
        uint32_t from, to;
        int32_t found;  // -1: none
    } cases[] = {{0, 1024, 8}, {8, 1024, 8}, {9, 1024, 124}, {125, 1024, 128}, {129, 900, -1},
                 {129, 901, 900}, {901, 1024, -1}, {0, 8, -1}};
    for (const Case& c : cases) {
        void* found = FindObjectStart(&block, region + c.from, region + c.to);
        void* expected = c.found < 0 ? nullptr : region + c.found;
        EXPECT_EQ(found, expected) << c.from << ".." << c.to;
    }
}

}  // namespace
