// VarneAlloc, VarneFree, the block-size query, zlib's hooks and the usage counters.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstring>
#include <set>

#include "Execution/Errors/ooCatchHandler.h"
#include "../HeapTestSupport.h"
#include "Memory/Heap/ooMemoryServices.h"
#include "Memory/Heap/ooMemoryUsageCounters.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Heap/ooThreadAllocCache.h"
#include "Memory/Setup/ooHeapSetup.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "varne.h"

namespace {

// Exercises the native allocation calls on freshly made heaps: allocation, freeing, size queries,
// the zlib hooks and the per-category usage counters. Tests read the heap's used-byte count before
// an operation and compare it afterwards, which shows that refused or ignored calls changed
// nothing. VarneAlloc reports failure by throwing, so its failing sizes go through a helper that
// catches, while the other allocation entry points are expected to return null. The counter test
// stands apart and needs no heap set-up.
class NativeHeapTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(MakeHeaps(), 1); }
    void TearDown() override { gHeapFreesDisabled = false; }
};

// Runs VarneAlloc in a VM try frame: the block, or null with the thrown tag and value.
void* AllocCatching(uint32_t size, const char** tag, void** thrown) {
    // Volatile because it is changed inside the try frame and read after a throw may have jumped
    // back; a plain local could then hold a stale value.
    void* volatile block = nullptr;
    ooCatchHandler record;
    if (OO_TRY(record)) {
        block = VarneAlloc(size);
        *tag = nullptr;
        *thrown = nullptr;
    } else {
        *tag = record.fType;
        *thrown = record.fValue;
    }
    // Runs on both paths: the record lives on this stack frame and must not stay linked once the
    // function returns.
    PopInterpreterTryFrame(&record);
    return block;
}

TEST_F(NativeHeapTest, ZeroBytesGiveAnEightBytePayload) {
    void* p = VarneAlloc(0);
    ASSERT_NE(p, nullptr);
    // The minimum payload of 8 plus the 4-byte header.
    EXPECT_EQ(NativeBlockSize(p), 12u);
    std::memset(p, 0xAB, 8);
    EXPECT_EQ(VarneFree(p), 0);
    EXPECT_EQ(NativeBlockSize(p), 0u) << "a freed block reports 0";
    EXPECT_EQ(NativeBlockSize(nullptr), 0u);
}

TEST_F(NativeHeapTest, FreeingNullReturnsZeroAndChangesNothing) {
    uint32_t used = gNativeHeap->fUsed;
    EXPECT_EQ(VarneFree(nullptr), 0);
    EXPECT_EQ(gNativeHeap->fUsed, used);
}

TEST_F(NativeHeapTest, SizesThatCannotBeABlockFailInsteadOfWrapping) {
    // Rounding and the header add up to 7, so 0xFFFFFFF9 is the smallest size that wraps to 0.
    // 0x1FFFFFF5 does not wrap, but rounded to 0x1FFFFFF8 with header and tag it reaches
    // 0x20000000, which is also too large.
    const uint32_t sizes[] = {0xFFFFFFFFu, 0xFFFFFFFCu, 0xFFFFFFF9u, 0x20000000u, 0x1FFFFFF5u};
    for (uint32_t size : sizes) {
        uint32_t used = gNativeHeap->fUsed;
        const char* tag = nullptr;
        void* thrown = nullptr;
        EXPECT_EQ(AllocCatching(size, &tag, &thrown), nullptr) << std::hex << size;
        EXPECT_TRUE(IsOutOfMemoryThrow(tag, thrown)) << std::hex << size;
        EXPECT_EQ(gNativeHeap->fUsed, used);
        // A throw leaves the allocator by a jump, so the lock has to be released before it, or
        // later calls would find it held.
        EXPECT_EQ(gSystemHeap->fAllocLock.fEnterCount, 0) << "the heap lock is not left held";
    }
}

TEST_F(NativeHeapTest, PointersThatAreNotNativeBlocksAreRefused) {
    char* block = static_cast<char*>(VarneAlloc(400));
    std::memset(block, 0, 400);  // interior words hold nothing that looks like a header
    void* small = VarneAlloc(16);
    void* object = gObjectHeap->AllocObject(32, false, 0x4000);
    int onStack = 0;
    void* heapNotOurs = std::malloc(64);
    uint32_t used = gNativeHeap->fUsed;
    // Covers memory outside the heap, aligned and unaligned addresses inside a block, and a real
    // heap block of the wrong kind.
    void* const refused[] = {&onStack, heapNotOurs, block + 4, block + 1, block + 200, object};
    for (void* p : refused) EXPECT_EQ(VarneFree(p), -1) << p;
    EXPECT_EQ(gNativeHeap->fUsed, used);
    EXPECT_EQ(VarneFree(block), 0);
    EXPECT_EQ(VarneFree(block), -1) << "a second free of the same block";
    EXPECT_EQ(VarneFree(small), 0);
    std::free(heapNotOurs);
}

// Blocks that look like raw blocks but belong to the heap itself: a free block waiting in
// a thread's allocation cache (a stale pointer freed twice) and a sub-heap's end sentinel.
TEST_F(NativeHeapTest, HeapOwnedBlocksThatLookRawAreRefused) {
    if (gNativeHeap != gObjectHeap) GTEST_SKIP() << "the caches live in the object heap";
    void* older = VarneAlloc(16);
    void* newer = VarneAlloc(16);
    // Both blocks are 20 bytes (16 + 4), so they land on the same size list, from which the refill
    // below takes them.
    ASSERT_EQ(VarneFree(older), 0);
    ASSERT_EQ(VarneFree(newer), 0);
    // The refill takes both blocks from their list into this thread's cache.
    void* object = gObjectHeap->AllocObject(16, false, 0x4000);
    ASSERT_EQ(gNativeHeap->fSmallLists[SmallListIndex(20)], nullptr);
    // The refill hands one block to the object and keeps the other, and either may be the one
    // kept.
    void* cached = object == older ? newer : older;
    uint32_t used = gNativeHeap->fUsed;
    EXPECT_EQ(VarneFree(cached), -1) << "a block held in a thread cache";
    void* listed = VarneAlloc(16);
    uint32_t* sentinel = HeaderOf(listed);
    // Walks block by block from a live block to the end of its sub-heap; the step limit stops a
    // damaged chain from looping forever.
    for (int steps = 0; steps < 4096 && *sentinel != kSubHeapSentinel; steps++) sentinel = NextBlock(sentinel);
    ASSERT_EQ(*sentinel, kSubHeapSentinel);
    EXPECT_EQ(VarneFree(PayloadOf(sentinel)), -1) << "a sub-heap's end sentinel";
    // Only the block allocated just above may be counted; both refused frees must leave the total
    // alone.
    EXPECT_EQ(gNativeHeap->fUsed, used + 20);
    // Every block still comes out once: the cache's objects and the list's raw blocks.
    std::set<void*> seen{object, listed};
    // Nothing is freed in this loop, so an address that comes up twice means that the cache and
    // the list both own the same block.
    for (int i = 0; i < 200; i++) {
        EXPECT_TRUE(seen.insert(gObjectHeap->AllocObject(16, false, 0x4000)).second) << "handed out twice";
        EXPECT_TRUE(seen.insert(VarneAlloc(16)).second) << "handed out twice";
    }
    RetireThreadAllocationCache();
}

TEST_F(NativeHeapTest, AfterFreesAreDisabledNothingIsFreed) {
    void* p = VarneAlloc(100);
    uint32_t used = gNativeHeap->fUsed;
    DisableHeapFrees();
    // Returns 0 as for a successful free, not the -1 of a refused pointer, although the block
    // stays counted.
    EXPECT_EQ(VarneFree(p), 0);
    EXPECT_EQ(NativeBlockSize(p), 0u);
    EXPECT_EQ(gNativeHeap->fUsed, used);
}

TEST_F(NativeHeapTest, SafeNativeAllocReturnsNullInsteadOfThrowing) {
    // Called without a try frame, so the failure has to come back as null.
    EXPECT_EQ(SafeNativeAlloc(0xFFFFFFF0u), nullptr);
    void* p = SafeNativeAlloc(64);
    ASSERT_NE(p, nullptr);
    NativeFree(p);
    NativeFree(nullptr);
}

TEST_F(NativeHeapTest, ZlibHooksCheckTheProductAndNeverJump) {
    // Both this product and the next are exactly 2^32 and would wrap to 0, giving a tiny block for
    // a huge request.
    EXPECT_EQ(ZlibAllocHook(nullptr, 0x10000, 0x10000), nullptr) << "items x size overflows";
    EXPECT_EQ(ZlibAllocHook(nullptr, 0x20000000, 8), nullptr);
    EXPECT_EQ(ZlibAllocHook(nullptr, 1, 0x7FFFFFFF), nullptr) << "larger than any block";
    void* p = ZlibAllocHook(nullptr, 10, 100);
    ASSERT_NE(p, nullptr);
    // The request is 10 x 100 = 1000 bytes plus the 4-byte header; the bound leaves room for a
    // tag.
    EXPECT_GE(NativeBlockSize(p), 1004u);
    ZlibFreeHook(nullptr, p);
    EXPECT_EQ(NativeBlockSize(p), 0u);
}

TEST_F(NativeHeapTest, ZlibRunsOnTheNativeHeap) {
    const char text[] = "the quick brown fox jumps over the lazy dog, again and again and again";
    unsigned char packed[256], unpacked[256];
    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    stream.zalloc = reinterpret_cast<alloc_func>(ZlibAllocHook);
    stream.zfree = reinterpret_cast<free_func>(ZlibFreeHook);
    uint32_t used = gNativeHeap->fUsed;
    ASSERT_EQ(deflateInit(&stream, 9), Z_OK);
    EXPECT_GT(gNativeHeap->fUsed, used) << "zlib's state is on the native heap";
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text));
    // The size includes the terminating zero, so the unpacked bytes can be compared as a string.
    stream.avail_in = sizeof text;
    stream.next_out = packed;
    stream.avail_out = sizeof packed;
    ASSERT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    uInt packedSize = sizeof packed - stream.avail_out;
    ASSERT_EQ(deflateEnd(&stream), Z_OK);
    // deflateEnd must return all of zlib's state through the free hook.
    EXPECT_EQ(gNativeHeap->fUsed, used);
    uLongf unpackedSize = sizeof unpacked;
    // uncompress takes no hooks, so this step only checks the data.
    ASSERT_EQ(uncompress(unpacked, &unpackedSize, packed, packedSize), Z_OK);
    EXPECT_STREQ(reinterpret_cast<char*>(unpacked), text);
}

TEST(MemoryUsageCountersTest, AddAndSubtractPerCategory) {
    // The counters are shared by the whole process, so the test compares differences: 120 + 80 -
    // 120 = 80 bytes, and 1 + 1 - 1 = 1 block.
    MemoryUsageCounter before = MemoryUsageRead(kMemByteCode);
    MemoryUsageAdd(kMemByteCode, 120);
    MemoryUsageAdd(kMemByteCode, 80);
    MemoryUsageSubtract(kMemByteCode, 120);
    MemoryUsageCounter after = MemoryUsageRead(kMemByteCode);
    EXPECT_EQ(after.fBytes - before.fBytes, 80u);
    EXPECT_EQ(after.fBlocks - before.fBlocks, 1u);
    // An absolute value, which holds only while nothing run earlier in the process has left bytes
    // in this category.
    EXPECT_EQ(MemoryUsageRead(kMemFieldBlocks).fBytes, 0u);
    EXPECT_STREQ(MemoryCategoryName(kMemByteCode), "ByteCode");
    EXPECT_STREQ(MemoryCategoryName(kMemChunkObjectRef), "TYPE_OBJECTREF");
    EXPECT_STREQ(MemoryCategoryName(kMemJarFileTables), "JAR File Tables");
}

}  // namespace
