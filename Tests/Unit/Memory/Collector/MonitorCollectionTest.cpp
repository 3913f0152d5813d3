// The fixed monitor cache with the real collector behind it: when the cache reaches its
// reserve, the collection it runs frees the records of dead locked objects and the lock
// goes on; when every locked object is still alive, the collection frees none and the
// enter fails with OutOfMemoryError, and the live objects keep their records.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "../HeapTestSupport.h"
#include "../../TryFrameSupport.h"
#include "ClassLoading/Records/ooClass.h"
#include "Memory/Collector/ooCollector.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooThreadAllocCache.h"
#include "Memory/Objects/ooMonitor.h"
#include "Memory/Objects/ooObject.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Threads/ooThread.h"

namespace {

// A collection runs when a record is asked for while more than N - 10 are in use: 15 of
// 24 records are handed out before the first one.
const uint32_t kCacheSize = 24;
const uint32_t kBeforeCollection = kCacheSize - 9;

class MonitorCollectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(MakeHeaps(2 * 1024 * 1024, 2 * 1024 * 1024), 1);
        fHeap = gObjectHeap;
        fHeap->fGCDisableCount = 0;
        gScanNativeStacks = false;
        ooThread_Current()->fResultObject = nullptr;
        fClass = static_cast<ooClass*>(std::calloc(1, sizeof(ooJClass)));
        fClass->fCVTable = static_cast<ooVTable*>(std::calloc(1, sizeof(ooVTable)));
        fClass->fCVTable->fClass = fClass;
        fClass->fFlags = ooRESOLVED;
        fClass->fInstanceSize = 16;
        fFixed = new ooMonitor::FixedSizeCache(kCacheSize);
        ooMonitor::Select(fFixed, nullptr);
        ooMonitor::SetCollectProc(nullptr);  // the real collection of the object heap
    }
    void TearDown() override {
        ooMonitor::Select(nullptr, new ooMonitor::Cache());
        gScanNativeStacks = true;
        fHeap->fGCDisableCount = 1;
        ooThread_Current()->fResultObject = nullptr;
        EXPECT_EQ(ooThread_Current()->fLinkFrameQueue, nullptr) << "every frame was popped";
        std::free(fClass->fCVTable);
        std::free(fClass);
    }
    ooObject* New() {
        return static_cast<ooObject*>(
            fHeap->AllocObject(16, false, reinterpret_cast<uint32_t>(fClass->fCVTable)));
    }
    // Locks and unlocks an object that only the slot holds (so it survives a collection
    // the enter runs).
    void LockOnce(ooObject** slot) {
        ooJMonitor_Enter(*slot);
        EXPECT_EQ(ooJMonitor_Exit(*slot, 0), nullptr);
    }

    ooMemory* fHeap = nullptr;
    ooClass* fClass = nullptr;
    ooMonitor::FixedSizeCache* fFixed = nullptr;
};

TEST_F(MonitorCollectionTest, CollectionsFreeTheRecordsOfDeadObjectsAndLockingGoesOn) {
    ooGCFrame frame;
    ooObject* slots[5];  // 0: the object being locked; 1-4: objects that stay alive
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    for (int i = 1; i < 5; i++) {
        slots[i] = New();
        LockOnce(&slots[i]);
    }
    std::vector<Condition*> kept;
    for (int i = 1; i < 5; i++) kept.push_back(MonitorOf(slots[i]));
    uint32_t collections = gCollectionCount;
    const int kLocked = 300;  // far more than the cache holds
    for (int i = 0; i < kLocked; i++) {
        slots[0] = New();
        LockOnce(&slots[0]);
        ASSERT_NE(MonitorOf(slots[0]), nullptr) << i;
        slots[0] = nullptr;  // dies
    }
    EXPECT_GE(gCollectionCount - collections, 10u) << "each time the reserve was reached";
    EXPECT_LE(fFixed->HighWater(), kBeforeCollection) << "records came back from the sweep";
    for (int i = 1; i < 5; i++) {
        EXPECT_EQ(MonitorOf(slots[i]), kept[i - 1]) << "a live object keeps its record";
        EXPECT_EQ(kept[i - 1]->fKey, slots[i]);
    }
    // After one more collection only the live objects hold records.
    ooThread_Current()->fResultObject = nullptr;
    RetireThreadAllocationCache();
    fHeap->CollectGarbage(kGCFull);
    EXPECT_EQ(fFixed->GetUsedMonitors(), 4u);
    EXPECT_EQ(CheckHeap(fHeap), 0u);
    // A released record is clean: no key, a free section, on the free list for reuse.
    ooMonitor::Iterator it;
    uint32_t attached = 0;
    while (Condition* record = it.Next()) {
        if (record->fKey != nullptr) {
            attached++;
            EXPECT_EQ(record->fKey->fMonitor, record);
        } else {
            EXPECT_EQ(record->fSection.fOwningThread, 0u);
            EXPECT_EQ(record->fSection.fEnterCount, 0);
        }
    }
    EXPECT_EQ(attached, 4u);
    UnlinkGCFrame(&frame);
}

TEST_F(MonitorCollectionTest, WhenEveryLockedObjectLivesTheEnterThrowsOutOfMemoryError) {
    ooGCFrame frame;
    ooObject* slots[kCacheSize];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    for (uint32_t i = 0; i < kBeforeCollection; i++) {
        slots[i] = New();
        LockOnce(&slots[i]);
    }
    uint32_t collections = gCollectionCount;
    slots[kBeforeCollection] = New();
    Thrown thrown = CatchThrow([&] { ooJMonitor_Enter(slots[kBeforeCollection]); });
    EXPECT_TRUE(IsOutOfMemoryThrow(thrown.fTag, thrown.fValue));
    EXPECT_EQ(gCollectionCount - collections, 1u) << "one collection before giving up";
    EXPECT_EQ(MonitorOf(slots[kBeforeCollection]), nullptr);
    EXPECT_EQ(fFixed->GetUsedMonitors(), kBeforeCollection);
    EXPECT_EQ(fHeap->fLock->fOwningThread, 0u) << "the allocation lock was left before the throw";
    for (uint32_t i = 0; i < kBeforeCollection; i++) {
        ASSERT_NE(MonitorOf(slots[i]), nullptr) << i;
        EXPECT_EQ(MonitorOf(slots[i])->fKey, slots[i]);
    }
    // Once some die, the next enter's collection frees their records.
    for (uint32_t i = 0; i < 3; i++) slots[i] = nullptr;
    LockOnce(&slots[kBeforeCollection]);
    EXPECT_EQ(gCollectionCount - collections, 2u);
    EXPECT_EQ(fFixed->GetUsedMonitors(), kBeforeCollection - 3 + 1);
    UnlinkGCFrame(&frame);
}

}  // namespace
