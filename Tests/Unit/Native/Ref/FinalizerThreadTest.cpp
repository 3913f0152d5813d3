// The finalizer thread over a heap with the core classes loaded: objects a collection
// queued for finalization are finalized once each on that thread, are freed by the next
// collection, and the thread ends when shut-down stops it.
#include <gtest/gtest.h>

#include "../../Runtime/ThreadTestSupport.h"
#include "../Threads/ThreadNativesFixture.h"
#include "Memory/Collector/ooCollector.h"
#include "Memory/Collector/ooFinalizer.h"
#include "Memory/Collector/ooReferences.h"
#include "Memory/Heap/ooMemoryServices.h"
#include "Memory/Heap/ooThreadAllocCache.h"
#include "Runtime/Threads/ooJThread.h"
#include "Runtime/Threads/ooThread.h"

namespace {

class FinalizerThread : public ThreadNativesTest {
protected:
    void SetUp() override {
        ThreadNativesTest::SetUp();
        // Only precise roots: stale words on the machine stack would keep objects alive.
        gScanNativeStacks = false;
        gObjectHeap->fGCDisableCount = 0;
    }
    void TearDown() override {
        gObjectHeap->fGCDisableCount = 1;
        gObjectHeap->fStopFinalizer = 0;
        gScanNativeStacks = true;
        ThreadNativesTest::TearDown();
    }
    void Collect() {
        ooThread_Current()->fResultObject = nullptr;
        RetireThreadAllocationCache();
        gObjectHeap->CollectGarbage(kGCFull);
        EXPECT_EQ(CheckHeap(gObjectHeap), 0u);
    }
};

TEST_F(FinalizerThread, FinalizesQueuedObjectsOnceAndStopsOnRequest) {
    ooMemory* heap = gObjectHeap;
    ooObject* first = NewObject("java/util/zip/Inflater");
    ooObject* second = NewObject("java/util/zip/Inflater");
    Collect();
    ASSERT_EQ(heap->fFinalizeCount, 2u);
    ASSERT_TRUE(heap->IsObject(first));

    EXPECT_EQ(ThrownName([&] { StartFinalizerThread(heap); }), "");
    ASSERT_NE(heap->fFinalizerThread, nullptr);
    EXPECT_EQ(heap->fFinalizerThread->fPriority, 8);
    WakeFinalizerThread();
    EXPECT_TRUE(threadtest::Eventually([heap] { return heap->fFinalizeQueue == nullptr && heap->fFinalizing == 0; }));
    EXPECT_EQ(heap->fFinalizeCount, 0u);
    EXPECT_EQ(*FinalizeLinkOf(first), reinterpret_cast<ooObject*>(kFinalizedLink));
    EXPECT_EQ(*FinalizeLinkOf(second), reinterpret_cast<ooObject*>(kFinalizedLink));

    Collect();
    EXPECT_FALSE(heap->IsObject(first)) << "finalized and unreachable: freed";
    EXPECT_FALSE(heap->IsObject(second));
    EXPECT_EQ(heap->fFinalizeQueue, nullptr);

    StopFinalizerThread(heap);
    EXPECT_EQ(heap->fFinalizerThread, nullptr);
    EXPECT_TRUE(threadtest::Eventually([] { return ooJThread::GetNumberOfSystemThreads() == 0; }))
        << "the finalizer's record is gone before the heaps of this test go";
}

}  // namespace
