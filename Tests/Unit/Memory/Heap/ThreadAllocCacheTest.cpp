// Small objects from the per-thread caches of the object heap.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>
#include <vector>

#include "../HeapTestSupport.h"
#include "ClassLoading/Records/ooClass.h"
#include "Memory/Heap/ooThreadAllocCache.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Threads/ooThread.h"

namespace {

// Class words for objects allocated as finalizable: the allocator reads the finalization
// link offset of their class, which needs none, so nothing is threaded through them.
ooClass sPlainClass;
ooVTable sPlainTables[4] = {{&sPlainClass, nullptr}, {&sPlainClass, nullptr}, {&sPlainClass, nullptr},
                            {&sPlainClass, nullptr}};
uint32_t PlainClassWord(unsigned i) { return reinterpret_cast<uint32_t>(&sPlainTables[i]); }

class ThreadAllocCacheTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(MakeHeaps(), 1); }
    void TearDown() override {
        RetireThreadAllocationCache();
        gCmdLineArgs.fStressGC = false;
    }
};

TEST_F(ThreadAllocCacheTest, CachedObjectsAreClearedMarkedAndCountedOnRetire) {
    Shadow shadow;
    std::vector<uint32_t*> objects;
    for (int i = 0; i < 500; i++) {
        uint32_t size = i % 45;
        uint32_t* object = static_cast<uint32_t*>(gObjectHeap->AllocObject(size, false, 0x8000));
        objects.push_back(object);
        ASSERT_EQ(object[0], 0x8000u);
        for (uint32_t w = 1; w < size / 4; w++) ASSERT_EQ(object[w], 0u) << "cleared";
        ASSERT_TRUE(gObjectHeap->IsObject(object));
        ASSERT_EQ(ooThread_Current()->fResultObject, reinterpret_cast<ooObject*>(object));
        shadow[HeaderOf(object)] = ShadowBlock{HeaderSize(*HeaderOf(object)), kBlockObject};
        for (uint32_t w = 1; w < size / 4; w++) object[w] = 0xDEADBEEF;  // dirty it for reuse
    }
    RetireThreadAllocationCache();
    EXPECT_EQ(gObjectHeap->fObjectCount, 500u);
    EXPECT_EQ(gObjectHeap->fRawBytes, 0u);
    EXPECT_TRUE(HeapIsConsistent(gObjectHeap, shadow));
    // Freed blocks are used again, and come back cleared; the refills cut the size lists
    // without losing or sharing a block.
    uint32_t heapSize = gObjectHeap->fHeapSize;
    for (uint32_t* object : objects) gObjectHeap->Free(object);
    Shadow reused;
    for (int i = 0; i < 500; i++) {
        uint32_t size = i % 45;
        uint32_t* object = static_cast<uint32_t*>(gObjectHeap->AllocObject(size, false, 0x8000));
        for (uint32_t w = 1; w < size / 4; w++) ASSERT_EQ(object[w], 0u) << "cleared again";
        ASSERT_TRUE(gObjectHeap->IsObject(object));
        ASSERT_EQ(reused.count(HeaderOf(object)), 0u) << "handed out twice";
        reused[HeaderOf(object)] = ShadowBlock{HeaderSize(*HeaderOf(object)), kBlockObject};
    }
    EXPECT_EQ(gObjectHeap->fHeapSize, heapSize);
    RetireThreadAllocationCache();
    EXPECT_EQ(gObjectHeap->fObjectCount, 500u);
    EXPECT_TRUE(HeapIsConsistent(gObjectHeap, reused));
}

TEST_F(ThreadAllocCacheTest, TheLockedRoadServesWhatTheCacheMustNot) {
    // Finalizable objects, large objects and -Xstressgc are counted at once.
    gObjectHeap->AllocObject(20, true, PlainClassWord(0));
    EXPECT_EQ(gObjectHeap->fObjectCount, 1u);
    gObjectHeap->AllocObject(60, false, 0x8000);
    EXPECT_EQ(gObjectHeap->fObjectCount, 2u);
    gCmdLineArgs.fStressGC = true;
    gObjectHeap->AllocObject(20, false, 0x8000);
    EXPECT_EQ(gObjectHeap->fObjectCount, 3u);
    gCmdLineArgs.fStressGC = false;
    gObjectHeap->AllocObject(20, false, 0x8000);
    EXPECT_EQ(gObjectHeap->fObjectCount, 3u) << "from the cache: counted when it is settled";
    RetireThreadAllocationCache();
    EXPECT_EQ(gObjectHeap->fObjectCount, 4u);
}

// Threads allocate from their caches while others free and allocate on the locked road:
// no object loses its object-start bit, no block is handed out twice.
TEST_F(ThreadAllocCacheTest, ThreadsShareTheBitmapWithoutLosingBits) {
    std::atomic<int> faults{0};
    auto worker = [&](unsigned seed, uint32_t word) {
        std::mt19937 random(seed);
        std::vector<uint32_t*> held;
        for (int step = 0; step < 100000; step++) {
            if (held.empty() || random() % 100 < 55) {
                bool cached = random() % 4 != 0;
                // Mostly the smallest blocks: sixteen share one bitmap word.
                uint32_t size = cached ? (random() % 8 ? random() % 5 : random() % 45) : 45 + random() % 200;
                uint32_t* object = static_cast<uint32_t*>(gObjectHeap->AllocObject(size, !cached && random() % 2, word));
                object[size > 4 ? 1 : 0] = word;  // the class word, or the first field
                held.push_back(object);
            } else {
                size_t pick = random() % held.size();
                uint32_t* object = held[pick];
                held[pick] = held.back();
                held.pop_back();
                if (!gObjectHeap->IsObjectLocked(object) || object[0] != word) faults++;
                gObjectHeap->Free(object);
            }
        }
        for (uint32_t* object : held) {
            if (!gObjectHeap->IsObjectLocked(object)) faults++;
            gObjectHeap->Free(object);
        }
        RetireThreadAllocationCache();
    };
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < 4; t++) threads.emplace_back(worker, 0x100 * (t + 1), PlainClassWord(t));
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(faults.load(), 0);
    EXPECT_EQ(gObjectHeap->fUsed, 0u);
    EXPECT_TRUE(HeapIsConsistent(gObjectHeap, Shadow()));
}

}  // namespace
