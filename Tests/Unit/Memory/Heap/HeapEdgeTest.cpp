// Block sizes, splitting, coalescing, object tests and disabled frees on one heap.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "../HeapTestSupport.h"
#include "Memory/Setup/ooHeapSetup.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"

namespace {

// Checks single heap rules on small private heaps: block sizes, splitting, merging, object tests,
// spare chunks, growth and ignored frees. Most tests allocate a few blocks, free some, then
// compare the heap with a shadow map from header address to block size and kind. A guard block
// often sits behind the block under test, so that a free cannot merge it with the space beyond.
// The two global switches that tests change are reset after each test, even when an assertion ends
// it early.
class HeapEdgeTest : public ::testing::Test {
  protected:
    void SetUp() override { EnsureMemorySystem(); }
    void TearDown() override {
        gSmallHeapDisabled = false;
        gHeapFreesDisabled = false;
    }
};

struct SizeCase {
    uint32_t fPayload;
    uint32_t fBlock;
    bool fSmallListsOn;
};

// A block is a 4-byte header plus the payload rounded up to 4, at least 8 bytes, with a 4-byte tag
// added above 48. So 44 gives 48, while 45 gives 48 + 4 + 4 = 56. Without small lists the tag is
// always there and 20 is the minimum: 13 gives 16 + 4 + 4 = 24.
TEST_F(HeapEdgeTest, PayloadSizesGiveTheirBlockSizes) {
    const SizeCase cases[] = {
        {0, 8, true},    {1, 8, true},   {4, 8, true},    {5, 12, true},   {41, 48, true},  {44, 48, true},
        {45, 56, true},  {48, 56, true}, {49, 60, true},  {100, 108, true},
        // Without the small lists every block carries a tag and holds a tree node.
        {0, 20, false},  {1, 20, false}, {12, 20, false}, {13, 24, false}, {44, 52, false},
    };
    for (const SizeCase& c : cases) {
        // Set before the heap is built, so that construction and allocation see the same mode.
        gSmallHeapDisabled = !c.fSmallListsOn;
        TestHeap heap(0x10000, 0x10000, 0x1000000, false);
        void* p = heap->AllocBlock(nullptr, c.fPayload, kBlockRaw, false, 0);
        EXPECT_EQ(HeaderSize(*HeaderOf(p)), c.fBlock)
            << "payload " << c.fPayload << (c.fSmallListsOn ? "" : " without small lists");
        Shadow shadow{{HeaderOf(p), {HeaderSize(*HeaderOf(p)), kBlockRaw}}};
        EXPECT_TRUE(HeapIsConsistent(heap.get(), shadow)) << "payload " << c.fPayload;
    }
}

TEST_F(HeapEdgeTest, AFortyFourByteRequestComesFromTheLastSizeList) {
    TestHeap heap(0x10000, 0x10000, 0x1000000, false);
    void* first = heap->AllocBlock(nullptr, 44, kBlockRaw, false, 0);
    heap->Free(first);
    // The lists go up in steps of 4 from 8 bytes, so 48 bytes has index (48 - 8) / 4 = 10.
    ASSERT_EQ(heap->fSmallLists[10], HeaderOf(first)) << "a freed 48-byte block goes to the last list";
    EXPECT_EQ(heap->AllocBlock(nullptr, 44, kBlockRaw, false, 0), first);
    EXPECT_EQ(heap->fSmallLists[10], nullptr);
}

TEST_F(HeapEdgeTest, SplittingNeverLeavesLessThanFiftySixBytes) {
    TestHeap heap(0x10000, 0x10000, 0x1000000, false);
    void* hundred = heap->AllocBlock(nullptr, 92, kBlockRaw, false, 0);   // 96 + tag = 100
    // Without this block the freed 100 bytes could join the free space behind them, and the best
    // fit would no longer be exactly 100 bytes.
    void* guard = heap->AllocBlock(nullptr, 92, kBlockRaw, false, 0);
    ASSERT_EQ(HeaderSize(*HeaderOf(hundred)), 100u);
    heap->Free(hundred);
    void* again = heap->AllocBlock(nullptr, 48, kBlockRaw, false, 0);       // 52 + tag = 56
    EXPECT_EQ(again, hundred) << "best fit takes the 100-byte block";
    EXPECT_EQ(HeaderSize(*HeaderOf(again)), 100u) << "a 44-byte rest is not split off";
    Shadow shadow{{HeaderOf(again), {100, kBlockRaw}}, {HeaderOf(guard), {100, kBlockRaw}}};
    EXPECT_TRUE(HeapIsConsistent(heap.get(), shadow));
}

// Order 0 frees the lower block first, so the second free must merge backwards; order 1 must merge
// forwards. The blocks are 208 and 308 bytes, so the result is 516 bytes with its tag in word 128.
TEST_F(HeapEdgeTest, AdjacentLargeBlocksMergeInEitherOrder) {
    for (int order = 0; order < 2; order++) {
        TestHeap heap(0x10000, 0x10000, 0x1000000, false);
        void* a = heap->AllocBlock(nullptr, 200, kBlockRaw, false, 0);
        void* b = heap->AllocBlock(nullptr, 300, kBlockRaw, false, 0);
        void* guard = heap->AllocBlock(nullptr, 100, kBlockRaw, false, 0);
        // Read before the frees, since merging rewrites the header.
        uint32_t sum = HeaderSize(*HeaderOf(a)) + HeaderSize(*HeaderOf(b));
        heap->Free(order == 0 ? a : b);
        heap->Free(order == 0 ? b : a);
        // The lower block's header describes the merged block in both orders.
        uint32_t* merged = HeaderOf(a);
        EXPECT_EQ(merged[0], sum) << "order " << order;
        EXPECT_EQ(merged[sum / 4 - 1], sum) << "boundary tag, order " << order;
        Shadow shadow{{HeaderOf(guard), {HeaderSize(*HeaderOf(guard)), kBlockRaw}}};
        EXPECT_TRUE(HeapIsConsistent(heap.get(), shadow));
    }
}

// With small lists on, 44 bytes would give a 48-byte listed block. Turning them off adds the tag,
// and the resulting 52-byte block must go through the tree and come back from it.
TEST_F(HeapEdgeTest, AFiftyTwoByteBlockIsCoalescedIntoTheTree) {
    gSmallHeapDisabled = true;
    TestHeap heap(0x10000, 0x10000, 0x1000000, false);
    void* a = heap->AllocBlock(nullptr, 44, kBlockRaw, false, 0);
    void* guard = heap->AllocBlock(nullptr, 44, kBlockRaw, false, 0);
    ASSERT_EQ(HeaderSize(*HeaderOf(a)), 52u);
    heap->Free(a);
    for (uint32_t i = 0; i < kSmallListCount; i++) EXPECT_EQ(heap->fSmallLists[i], nullptr);
    Shadow shadow{{HeaderOf(guard), {52, kBlockRaw}}};
    EXPECT_TRUE(HeapIsConsistent(heap.get(), shadow));
    EXPECT_EQ(heap->AllocBlock(nullptr, 44, kBlockRaw, false, 0), a);
}

// Only the exact payload address of a live object counts. The cases cover a raw block, aligned and
// unaligned addresses inside objects, null, and an address outside the heap.
TEST_F(HeapEdgeTest, IsObjectTellsObjectsFromRawBlocksAndInteriorAddresses) {
    TestHeap heap(0x10000, 0x10000, 0x1000000, true);
    void* object = heap->AllocObject(40, false, 0x2000);
    void* raw = heap->AllocRaw(40);
    void* large = heap->AllocObject(400, false, 0x2000);
    struct {
        const void* fPointer;
        bool fObject;
    } cases[] = {
        {object, true},
        {large, true},
        {raw, false},
        {static_cast<uint8_t*>(object) + 4, false},
        {static_cast<uint8_t*>(large) + 200, false},
        {static_cast<uint8_t*>(object) + 1, false},
        {nullptr, false},
        {&heap, false},
    };
    for (auto& c : cases) EXPECT_EQ(heap->IsObject(c.fPointer), c.fObject) << c.fPointer;
    EXPECT_TRUE(heap->Contains(raw));
    EXPECT_FALSE(heap->Contains(&heap));
    heap->Free(object);
    EXPECT_FALSE(heap->IsObject(object)) << "a freed object's bit is cleared";
    // Two objects were allocated and one freed; the raw block is not counted.
    EXPECT_EQ(heap->fObjectCount, 1u);
}

TEST_F(HeapEdgeTest, ABitmapBitOverABlockThatIsNoObjectIsReported) {
    TestHeap heap(0x10000, 0x10000, 0x1000000, true);
    void* object = heap->AllocObject(40, false, 0x2000);
    uint32_t* header = HeaderOf(object);
    // Kept so the header can be put back after the damage, before the object is tested again.
    uint32_t saved = *header;
    *header = HeaderSize(saved) | kBlockRaw;  // a damaged header under a set bit
    ::testing::internal::CaptureStdout();
    // The set bit alone is not enough: the header's kind must agree, and a mismatch is printed as
    // well as refused.
    EXPECT_FALSE(heap->IsObject(object));
    std::string out = ::testing::internal::GetCapturedStdout();
    char expected[64];
    std::snprintf(expected, sizeof expected, "FAKE OBJECT POINTER : 0x%08X\n",
                  static_cast<unsigned>(reinterpret_cast<uintptr_t>(object)));
    EXPECT_EQ(out, expected);
    *header = saved;
    EXPECT_TRUE(heap->IsObjectLocked(object));
}

// Spare chunks (free fragments the sweep finds inside sub-heaps) serve small requests
// from their front; what is left stays a spare chunk, goes to its list or stays a bare
// 4-byte header.
TEST_F(HeapEdgeTest, SpareChunksAreCutFromTheFront) {
    // Traced: 24 bytes need a 28-byte block, leaving 120 - 28 = 92 at offset 28. Next 40 need 44,
    // leaving 48 at offset 72, which the third step takes from its list. In the fourth, 52 - 48
    // leaves 4 bytes at offset 160 + 48 = 208.
    TestHeap heap(0x10000, 0x10000, 0x1000000, false);
    // Memory to stand for the fragments, each starting 16 bytes further than the last.
    uint8_t* memory = reinterpret_cast<uint8_t*>(heap->AllocRaw(400));
    // Clears the cursor so that a sub-heap cannot supply the small blocks; the expected offsets
    // hold only if they come from the spare chunks.
    heap->fSubHeapCursor = nullptr;
    struct {
        uint32_t fSpareAt, fSpareSize;  // a new spare chunk, or size 0 for none
        uint32_t fPayload;
        int32_t fOffset;                // where the block starts from the memory
        uint32_t fSpareLeft;            // size of the spare head afterwards, 0 for none
    } steps[] = {
        {0, 120, 24, 0, 92},      // cut from the front; 92 bytes stay a spare chunk
        {0, 0, 40, 28, 0},        // 48 bytes are left: they go to their size list
        {0, 0, 44, 72, 0},        // ... and serve the next 48-byte block
        {160, 52, 44, 160, 0},    // 4 bytes are left: a bare free header
        {240, 20, 16, 240, 0},    // an exact fit unlinks the chunk
    };
    for (auto& step : steps) {
        if (step.fSpareSize) {
            uint32_t* spare = reinterpret_cast<uint32_t*>(memory + step.fSpareAt);
            // A bare size with no kind bits marks the chunk as free, and the zero in the next word
            // ends the chain.
            spare[0] = step.fSpareSize;
            spare[1] = 0;
            heap->fSpareChunks = heap->fSpareChunksTail = spare;
        }
        uint8_t* block = reinterpret_cast<uint8_t*>(HeaderOf(heap->AllocBlock(nullptr, step.fPayload, kBlockRaw, false, 0)));
        EXPECT_EQ(block - memory, step.fOffset) << "payload " << step.fPayload;
        EXPECT_EQ(heap->fSpareChunks ? heap->fSpareChunks[0] : 0u, step.fSpareLeft);
        // At most one chunk exists at a time, so head and tail must be the same chunk or both
        // null.
        EXPECT_EQ(heap->fSpareChunksTail, heap->fSpareChunks);
    }
    EXPECT_EQ(*reinterpret_cast<uint32_t*>(memory + 208), 4u) << "the 4-byte rest";
    // The 48-byte rest was listed and used again, and a 4-byte rest has no room for a list link,
    // so nothing may remain listed.
    for (uint32_t i = 0; i < kSmallListCount; i++) EXPECT_EQ(heap->fSmallLists[i], nullptr);
}

TEST_F(HeapEdgeTest, AfterDisableHeapFreesFreeingChangesNothing) {
    TestHeap heap(0x10000, 0x10000, 0x1000000, false);
    void* small = heap->AllocRaw(20);
    void* large = heap->AllocRaw(2000);
    uint32_t used = heap->fUsed;
    DisableHeapFrees();
    heap->Free(small);
    heap->Free(large);
    EXPECT_EQ(heap->fUsed, used);
    EXPECT_EQ(heap->BlockSizeOf(large), 0u) << "size queries report 0";
    // Turned off again before the heap is checked; both blocks must still be there as raw blocks,
    // as if never freed.
    gHeapFreesDisabled = false;
    Shadow shadow{{HeaderOf(small), {HeaderSize(*HeaderOf(small)), kBlockRaw}},
                  {HeaderOf(large), {HeaderSize(*HeaderOf(large)), kBlockRaw}}};
    EXPECT_TRUE(HeapIsConsistent(heap.get(), shadow));
}

// The second free must see the free header and leave the usage count alone, or the same bytes
// would be subtracted twice.
TEST_F(HeapEdgeTest, FreeingAFreeBlockOrANullPointerIsIgnored) {
    TestHeap heap(0x10000, 0x10000, 0x1000000, false);
    void* a = heap->AllocRaw(2000);
    void* guard = heap->AllocRaw(2000);
    heap->Free(a);
    uint32_t used = heap->fUsed;
    heap->Free(a);
    heap->Free(nullptr);
    EXPECT_EQ(heap->fUsed, used);
    Shadow shadow{{HeaderOf(guard), {HeaderSize(*HeaderOf(guard)), kBlockRaw}}};
    EXPECT_TRUE(HeapIsConsistent(heap.get(), shadow));
}

// Two blocks of 0x9000 bytes need 0x12000, more than one 0x10000 region, so each allocation after
// the first forces growth.
TEST_F(HeapEdgeTest, AHeapGrowsByRegionsUpToItsMaximum) {
    TestHeap heap(0x10000, 0x10000, 0x40000, false);
    Shadow shadow;
    for (int i = 0; i < 3; i++) {
        void* p = heap->TryAllocRaw(0x9000);
        ASSERT_NE(p, nullptr) << i;
        shadow[HeaderOf(p)] = ShadowBlock{HeaderSize(*HeaderOf(p)), kBlockRaw};
    }
    EXPECT_LE(heap->fHeapSize, heap->fMaxSize);
    EXPECT_TRUE(HeapIsConsistent(heap.get(), shadow));
    // The three held blocks take about 0x1B000 bytes; 0x30000 more would pass the 0x40000 limit.
    // The request must return null and leave the heap intact.
    EXPECT_EQ(heap->TryAllocRaw(0x30000), nullptr) << "beyond the maximum";
    EXPECT_LE(heap->fHeapSize, 0x40000u);
    EXPECT_TRUE(HeapIsConsistent(heap.get(), shadow));
}

}  // namespace
