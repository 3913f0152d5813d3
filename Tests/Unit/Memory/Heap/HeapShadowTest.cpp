// Thousands of random allocations and frees of every size class and kind, checked after
// every step against a shadow model of the blocks held.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "../HeapTestSupport.h"

namespace {

// Runs long random sequences of allocations and frees on one heap while keeping its own record of
// every block held. Each held block is filled with a pattern derived from its address, checked
// just before it is freed, so overlapping blocks or stray writes show up. The shadow map goes to
// the consistency check, and the held list supplies random blocks to free. Both tests run with the
// small lists on and off, and fixed seeds make the random sequences repeatable.
struct ShadowRun {
    ooMemory* fHeap;
    Shadow fShadow;
    std::vector<uint32_t*> fHeld;
    uint32_t fReused = 0;

    // Mixing in the header address gives blocks different contents, so a word written through
    // another block is noticed. The arithmetic wraps, which is harmless for a pattern.
    static uint32_t Pattern(uint32_t* header, uint32_t i) { return reinterpret_cast<uint32_t>(header) * 2654435761u + i; }

    void Fill(uint32_t* header, uint32_t payloadWords) {
        for (uint32_t i = 0; i < payloadWords; i++) header[1 + i] = Pattern(header, i);
    }
    ::testing::AssertionResult Intact(uint32_t* header, uint32_t payloadWords) {
        // Object blocks keep their class word in the first payload word.
        uint32_t first = HeaderKind(*header) == kBlockObject ? 1 : 0;
        for (uint32_t i = first; i < payloadWords; i++) {
            if (header[1 + i] != Pattern(header, i)) return ::testing::AssertionFailure() << "block " << header << " overwritten at word " << i;
        }
        return ::testing::AssertionSuccess();
    }

    // Works from the real block size, so an unsplit rest is filled and checked too. A 48-byte
    // listed block has 12 - 1 = 11 words; a 56-byte tagged one has 14 - 2 = 12. Counting the tag
    // as payload would let the pattern overwrite it.
    uint32_t PayloadWords(uint32_t* header) {
        uint32_t size = HeaderSize(*header);
        bool large = !SmallListsOn() || size > kSmallBlockMax;
        return size / 4 - 1 - (large ? 1 : 0);
    }

    void Allocate(uint32_t payload, bool object) {
        // Raw blocks hold at least 8 bytes; every block at least its list link.
        uint32_t effective = object ? payload : (payload < 8 ? 8 : (payload + 3) & ~3u);
        // Adds the 4-byte header and rounds up: 5 raw bytes become 8, then 12. The tag is left
        // out, so this is only a lower bound for large blocks.
        uint32_t blockSize = (effective + 7) & ~3u;
        if (blockSize < 8) blockSize = 8;
        uint32_t* expected = nullptr;
        // The list head is read before the call, because the allocation unlinks it.
        if (SmallListsOn() && blockSize <= kSmallBlockMax) expected = fHeap->fSmallLists[SmallListIndex(blockSize)];
        void* p = object ? fHeap->AllocObject(payload, false, 0x1000) : fHeap->AllocRaw(payload);
        ASSERT_NE(p, nullptr);
        uint32_t* header = HeaderOf(p);
        if (expected != nullptr) {
            ASSERT_EQ(header, expected) << "a free block of the size was listed but not reused";
            fReused++;
        }
        if (object) {
            ASSERT_EQ(static_cast<uint32_t*>(p)[0], 0x1000u);
        }
        ASSERT_GE(HeaderSize(*header), blockSize);
        fShadow[header] = ShadowBlock{HeaderSize(*header), object ? kBlockObject : kBlockRaw};
        fHeld.push_back(header);
        Fill(header, PayloadWords(header));
        // The fill has just overwritten the class word, so it is put back.
        if (object) header[1] = 0x1000;
    }

    void FreeAt(size_t index) {
        uint32_t* header = fHeld[index];
        // Checked before the free, which may reuse the payload for links.
        ASSERT_TRUE(Intact(header, PayloadWords(header)));
        fHeld[index] = fHeld.back();
        fHeld.pop_back();
        fShadow.erase(header);
        fHeap->Free(header + 1);
    }
};

uint32_t RandomPayload(std::mt19937& random) {
    switch (random() % 10) {
        case 0: case 1: case 2: case 3: return random() % 45;         // small blocks
        case 4: return 40 + random() % 16;                            // around the small limit
        case 5: case 6: return 45 + random() % 300;                   // large, near the split rule
        case 7: case 8: return random() % 4000;
        default: return 4000 + random() % 40000;                      // several regions' worth
    }
}

class HeapShadowTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        EnsureMemorySystem();
        // The parameter is true for small lists off, and it must take effect before the test
        // builds its heap.
        gSmallHeapDisabled = GetParam();
    }
    void TearDown() override { gSmallHeapDisabled = false; }
};

TEST_P(HeapShadowTest, RandomAllocateAndFreeKeepTheHeapConsistent) {
    TestHeap heap(0x10000, 0x10000, 0x4000000, true);
    ShadowRun run{heap.get(), {}, {}};
    std::mt19937 random(1234);
    for (int step = 0; step < 6000; step++) {
        // Allocations are 60 percent of the steps in the first half and 40 percent in the second,
        // so the heap fills and then drains.
        bool allocate = run.fHeld.empty() || random() % 100 < (step < 3000 ? 60 : 40);
        if (allocate) {
            run.Allocate(RandomPayload(random), random() % 2 == 0);
        } else {
            run.FreeAt(random() % run.fHeld.size());
        }
        ASSERT_FALSE(::testing::Test::HasFatalFailure()) << "step " << step;
        ASSERT_TRUE(HeapIsConsistent(heap.get(), run.fShadow)) << "step " << step;
    }
    while (!run.fHeld.empty()) {
        run.FreeAt(run.fHeld.size() - 1);
        // A failed check in FreeAt returns before the block leaves the held list, so without this
        // the loop would never end.
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
    }
    ASSERT_TRUE(HeapIsConsistent(heap.get(), run.fShadow));
    EXPECT_EQ(heap->fUsed, 0u);
    if (!gSmallHeapDisabled) {
        // Shows that the reuse check in Allocate really ran; it is skipped whenever the list is
        // empty.
        EXPECT_GT(run.fReused, 100u);
    }
}

// Freed space is used again: once the heap has served a workload, serving it again and
// again makes it no larger.
TEST_P(HeapShadowTest, FreedSpaceIsReused) {
    TestHeap heap(0x10000, 0x10000, 0x4000000, true);
    ShadowRun run{heap.get(), {}, {}};
    std::vector<uint32_t> sizes;
    for (int round = 0; round < 4; round++) {
        // The same seed every round, so each round makes the same requests.
        std::mt19937 random(99);
        for (int step = 0; step < 1500; step++) {
            if (run.fHeld.empty() || random() % 100 < 65) run.Allocate(RandomPayload(random), random() % 2);
            else run.FreeAt(random() % run.fHeld.size());
            ASSERT_FALSE(::testing::Test::HasFatalFailure());
        }
        while (!run.fHeld.empty()) run.FreeAt(run.fHeld.size() - 1);
        ASSERT_TRUE(HeapIsConsistent(heap.get(), run.fShadow));
        sizes.push_back(heap->fHeapSize);
    }
    // Compared with the second round, not the first: the second starts from the free blocks the
    // first left and may still grow the heap.
    EXPECT_EQ(sizes[2], sizes[1]);
    EXPECT_EQ(sizes[3], sizes[1]);
}

INSTANTIATE_TEST_SUITE_P(SmallLists, HeapShadowTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "SmallListsDisabled" : "SmallListsOn";
                         });

}  // namespace
