// Compacting collections of a real object heap: live objects that are not pinned slide
// towards lower addresses, every reference to them (fields, array elements, a string's
// characters, class statics) follows them, pinned roots stay where they are, a monitor
// and the identity hash travel with their object, and a collection that moved objects
// keeps the next one from compacting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "FakeClasses.h"
#include "../HeapTestSupport.h"
#include "ClassLoading/Records/ooClass.h"
#include "Memory/Collector/ooCollector.h"
#include "Memory/Collector/ooCompaction.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooMemoryTables.h"
#include "Memory/Heap/ooThreadAllocCache.h"
#include "Memory/Objects/ooMonitor.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/Threads/ooThread.h"

namespace {


class CompactionTest : public ::testing::Test, protected FakeClasses {
protected:
    void SetUp() override {
        ASSERT_EQ(MakeHeaps(2 * 1024 * 1024, 2 * 1024 * 1024), 1);
        fHeap = gObjectHeap;
        fHeap->fGCDisableCount = 0;
        fHeap->fCompact = 1;
        fHeap->fCompactAggressive = 1;
        gScanNativeStacks = false;
        ooThread_Current()->fResultObject = nullptr;
        fNode = NewClass(sizeof(Node), {8, 12});
        fRefArray = NewClass(16, {});
        fRefArray->fInternal = ooARRAYCLASS | ooREFERENCES;
        fCharArray = NewClass(16, {});
        fCharArray->fInternal = ooARRAYCLASS;
        fString = NewClass(40, {16});
        fClassClass = NewClass(sizeof(ooJClass), {});
        fHeap->fStringClass = fString;
        fHeap->fClassClass = fClassClass;
        ooGCFrame_PushAndClear(&fFrame, fSlots, sizeof fSlots);
        fSavedEvery = gCompactEveryCollection;
        gCompactEveryCollection = false;
        // A compaction that moved objects blocks the next one: start from an unblocked state.
        Collect();
        for (int i = 0; i < 3 && CompactionBlocked(); i++) Collect();
        ASSERT_FALSE(CompactionBlocked());
    }
    void TearDown() override {
        UnlinkGCFrame(&fFrame);
        gCompactEveryCollection = fSavedEvery;
        gScanNativeStacks = true;
        fHeap->fCompact = 0;
        fHeap->fCompactAggressive = 0;
        fHeap->fCompactRatio = 0;
        SetCompactGC(false);
        fHeap->fStringClass = nullptr;
        fHeap->fClassClass = nullptr;
        fHeap->fGCDisableCount = 1;
        ooThread_Current()->fResultObject = nullptr;
    }

    ooObject* New(ooClass* cls, uint32_t size = 0) {
        return static_cast<ooObject*>(fHeap->AllocObject(size ? size : cls->fInstanceSize, false, ClassWord(cls)));
    }
    Node* NewNode(int32_t value) {
        Node* node = static_cast<Node*>(New(fNode));
        node->fValue = value;
        return node;
    }
    ooArray* NewArray(ooClass* cls, int32_t length, uint32_t elementSize) {
        ooArray* array = static_cast<ooArray*>(New(cls, 16 + length * elementSize));
        array->fLength = length;
        return array;
    }
    bool Alive(const void* object) { return fHeap->IsObject(object); }
    void Collect(int bits = 4) {
        ooThread_Current()->fResultObject = nullptr;
        RetireThreadAllocationCache();
        fHeap->CollectGarbage(bits);
        EXPECT_EQ(CheckHeap(fHeap), 0u) << "the heap verifies clean after the collection";
    }
    uint32_t Moved() { return CompactionStats().fObjectsMoved; }

    ooMemory* fHeap = nullptr;
    ooClass* fNode = nullptr;
    ooClass* fRefArray = nullptr;
    ooClass* fCharArray = nullptr;
    ooClass* fString = nullptr;
    ooClass* fClassClass = nullptr;
    ooGCFrame fFrame;
    ooObject* fSlots[4];
    bool fSavedEvery = false;
};

// Small objects live in sub-heaps: garbage between them leaves gaps they slide into.
TEST_F(CompactionTest, SmallObjectsSlideDownAndEveryReferenceFollowsThem) {
    const int32_t n = 300;
    ooArray* holder = NewArray(fRefArray, n, 4);
    fSlots[0] = holder;
    std::vector<ooObject*> before(n);
    for (int32_t i = 0; i < n; i++) {
        NewNode(-1);  // garbage in front of every kept node
        Node* node = NewNode(i);
        NewNode(-2);
        node->fNext = NewNode(-i);
        holder->fObject[i] = node;
        before[i] = node;
    }
    RetireThreadAllocationCache();
    uint32_t objects = fHeap->fObjectCount;
    Collect();
    ASSERT_EQ(fSlots[0], holder) << "a root never moves";
    EXPECT_GT(Moved(), 0u);
    EXPECT_EQ(fHeap->fObjectCount, objects - 2u * n) << "moving changes no object count";
    int32_t movedDown = 0;
    for (int32_t i = 0; i < n; i++) {
        Node* node = static_cast<Node*>(holder->fObject[i]);
        ASSERT_TRUE(Alive(node)) << i;
        EXPECT_EQ(node->fValue, i);
        ASSERT_TRUE(Alive(node->fNext)) << i;
        EXPECT_EQ(node->fNext->fValue, -i);
        EXPECT_LE(reinterpret_cast<uintptr_t>(node), reinterpret_cast<uintptr_t>(before[i])) << "objects only move down";
        if (node != before[i]) movedDown++;
        EXPECT_EQ(*HeaderOf(node) & (kBlockMark | kBlockPinned), 0u) << "moved objects leave the sweep unmarked";
    }
    EXPECT_GT(movedDown, n / 2);
    EXPECT_EQ(fHeap->fForwardRefs->Count(), 0u) << "the forwarding table is emptied after the rewrite";
}

// A small object with no free space in front of it takes a block of its size at a lower
// address from the size lists the sweep has rebuilt so far: a node of a later sub-heap
// moves into the place a dead node left in an earlier one (a pinned node right behind the
// dead one keeps the sliding from filling it first).
TEST_F(CompactionTest, ASmallObjectWithoutAGapTakesALowerBlockFromItsSizeList) {
    const int32_t n = 1500;  // 24-byte nodes over more than two 16 KB sub-heaps
    ooArray* holder = NewArray(fRefArray, n, 4);
    fSlots[0] = holder;
    for (int32_t i = 0; i < n; i++) holder->fObject[i] = NewNode(i);
    // Allocation order is not address order (thread caches hand blocks out newest first).
    std::vector<int32_t> byAddress(n);
    for (int32_t i = 0; i < n; i++) byAddress[i] = i;
    std::sort(byAddress.begin(), byAddress.end(),
              [holder](int32_t a, int32_t b) { return holder->fObject[a] < holder->fObject[b]; });
    int32_t dead = byAddress[10];
    int32_t pinned = byAddress[11];
    ooObject* deadPlace = holder->fObject[dead];
    ASSERT_EQ(reinterpret_cast<uint8_t*>(holder->fObject[pinned]) - reinterpret_cast<uint8_t*>(deadPlace), 24)
        << "neighbours";
    holder->fObject[dead] = nullptr;
    fSlots[1] = holder->fObject[pinned];
    std::vector<ooObject*> before(holder->fObject, holder->fObject + n);
    Collect();
    int32_t taker = -1;
    for (int32_t i = 0; i < n; i++) {
        if (i == dead) continue;
        Node* node = static_cast<Node*>(holder->fObject[i]);
        ASSERT_TRUE(Alive(node)) << i;
        EXPECT_EQ(node->fValue, i);
        if (node == deadPlace) taker = i;
    }
    EXPECT_EQ(holder->fObject[pinned], fSlots[1]) << "the pinned node stays";
    ASSERT_NE(taker, -1) << "a node took the dead node's place";
    EXPECT_GT(before[taker], before[pinned]) << "it came from behind the pinned node";
}

// Large objects lie outside sub-heaps: they slide into the free block in front of them,
// which re-forms behind them in the free tree.
TEST_F(CompactionTest, LargeObjectsSlideIntoTheFreeBlockInFrontOfThem) {
    const int32_t n = 40;
    ooArray* holder = NewArray(fRefArray, n, 4);
    fSlots[0] = holder;
    std::vector<ooObject*> before(n);
    for (int32_t i = 0; i < n; i++) {
        NewArray(fCharArray, 300, 2);  // garbage
        ooArray* chars = NewArray(fCharArray, 200, 2);
        for (int32_t k = 0; k < 200; k++) chars->fChar[k] = static_cast<uint16_t>(i * 1000 + k);
        holder->fObject[i] = chars;
        before[i] = chars;
    }
    Collect();
    ASSERT_EQ(fSlots[0], holder);
    int32_t movedDown = 0;
    for (int32_t i = 0; i < n; i++) {
        ooArray* chars = static_cast<ooArray*>(holder->fObject[i]);
        ASSERT_TRUE(Alive(chars)) << i;
        ASSERT_EQ(chars->fLength, 200);
        for (int32_t k = 0; k < 200; k += 37) EXPECT_EQ(chars->fChar[k], static_cast<uint16_t>(i * 1000 + k));
        EXPECT_LE(reinterpret_cast<uintptr_t>(chars), reinterpret_cast<uintptr_t>(before[i]));
        if (chars != before[i]) movedDown++;
    }
    EXPECT_EQ(movedDown, n) << "every array had garbage in front of it";
    // The space the arrays left is one free block again: a request for all of it succeeds.
    uint32_t largest = fHeap->LargestFreeBlockScan();
    EXPECT_EQ(fHeap->LargestFreeBlock(), largest);
}

// [garbage][pinned root P][garbage][M, reached only through P]: P stays, M slides into
// the gap behind P, and P's field follows M.
TEST_F(CompactionTest, PinnedRootsStayAndWhatTheyReferenceMayMove) {
    NewArray(fCharArray, 400, 2);
    ooArray* pinned = NewArray(fRefArray, 30, 4);
    NewArray(fCharArray, 400, 2);
    ooArray* movable = NewArray(fCharArray, 100, 2);
    ASSERT_LT(reinterpret_cast<uintptr_t>(pinned), reinterpret_cast<uintptr_t>(movable)) << "carved in order";
    movable->fChar[99] = 0x1234;
    pinned->fObject[0] = movable;
    fSlots[1] = pinned;
    Collect();
    EXPECT_EQ(fSlots[1], pinned) << "a root is pinned and never moves";
    ASSERT_TRUE(Alive(pinned));
    ooArray* now = static_cast<ooArray*>(pinned->fObject[0]);
    ASSERT_TRUE(Alive(now));
    EXPECT_LT(reinterpret_cast<uintptr_t>(now), reinterpret_cast<uintptr_t>(movable));
    EXPECT_GT(reinterpret_cast<uintptr_t>(now), reinterpret_cast<uintptr_t>(pinned)) << "no object passes a pinned one";
    EXPECT_EQ(now->fChar[99], 0x1234);
}

TEST_F(CompactionTest, StringCharactersAndClassStaticsAreRewritten) {
    static ooObject* sStaticSlot;
    static uint32_t sStaticTable[1];
    sStaticTable[0] = reinterpret_cast<uint32_t>(&sStaticSlot);
    ooClass* record = static_cast<ooClass*>(fHeap->AllocClass(sizeof(ooJClass), ClassWord(fClassClass)));
    record->fGCStaticTable = sStaticTable;
    record->fGCStaticTableSize = 1;
    fSlots[0] = reinterpret_cast<ooObject*>(record);
    ooString* string = static_cast<ooString*>(New(fString));
    fSlots[1] = string;
    NewNode(0);
    ooArray* chars = NewArray(fCharArray, 3, 2);
    chars->fChar[0] = 'a';
    chars->fChar[2] = 'c';
    string->fUnicodeChars = chars;
    string->fCharLength = 3;
    NewNode(0);
    Node* held = NewNode(77);
    sStaticSlot = held;
    Collect();
    EXPECT_EQ(fSlots[0], reinterpret_cast<ooObject*>(record));
    ASSERT_TRUE(Alive(string->fUnicodeChars));
    EXPECT_NE(string->fUnicodeChars, chars);
    EXPECT_EQ(string->fUnicodeChars->fChar[2], 'c');
    ASSERT_TRUE(Alive(sStaticSlot));
    EXPECT_NE(sStaticSlot, held) << "a static's object is not a root of its own";
    EXPECT_EQ(static_cast<Node*>(sStaticSlot)->fValue, 77);
    sStaticSlot = nullptr;
}

// The intern table chains through its strings, so an interned string stays put even when
// it is reached through a field and garbage lies in front of it; its neighbour moves.
TEST_F(CompactionTest, InternedStringsNeverMove) {
    ooArray* holder = NewArray(fRefArray, 2, 4);
    fSlots[0] = holder;
    NewNode(0);
    ooString* interned = static_cast<ooString*>(New(fString));
    interned->SetFlag(ooString::fConst, true);
    NewNode(0);
    ooString* plain = static_cast<ooString*>(New(fString));
    holder->fObject[0] = interned;
    holder->fObject[1] = plain;
    Collect();
    EXPECT_EQ(holder->fObject[0], interned);
    EXPECT_NE(holder->fObject[1], plain) << "an ordinary string with a gap in front moves";
    EXPECT_TRUE(Alive(holder->fObject[1]));
}

TEST_F(CompactionTest, AMonitorAndTheIdentityHashMoveWithTheObject) {
    static ooMonitor::Cache* sCache = new ooMonitor::Cache();
    ooMonitor::Select(nullptr, sCache);
    ooArray* holder = NewArray(fRefArray, 1, 4);
    fSlots[0] = holder;
    NewNode(0);
    Node* node = NewNode(5);
    holder->fObject[0] = node;
    int32_t hash = ooObject_HashCode(node);
    ASSERT_NE(MonitorOf(node), nullptr) << "a compacting heap keeps the hash in the record";
    Collect();
    Node* now = static_cast<Node*>(holder->fObject[0]);
    ASSERT_NE(now, node);
    ASSERT_NE(MonitorOf(now), nullptr);
    EXPECT_EQ(MonitorOf(now)->fKey, now) << "the record's back-pointer follows the object";
    EXPECT_EQ(ooObject_HashCode(now), hash);
}

// Compaction never runs in two collections in a row; a forced compaction (bit 2) is
// blocked the same way.
TEST_F(CompactionTest, ACollectionThatMovedObjectsBlocksTheNextCompaction) {
    ooArray* holder = NewArray(fRefArray, 3, 4);
    fSlots[0] = holder;
    auto scatter = [&] {
        for (int32_t i = 0; i < 3; i++) {
            NewNode(0);
            holder->fObject[i] = NewNode(i);
        }
    };
    scatter();
    Collect();
    EXPECT_GT(Moved(), 0u);
    EXPECT_TRUE(CompactionBlocked());
    scatter();
    Collect(4 | 2);
    EXPECT_EQ(Moved(), 0u);
    EXPECT_FALSE(CompactionBlocked());
    scatter();
    Collect();
    EXPECT_GT(Moved(), 0u);
    for (int32_t i = 0; i < 3; i++) EXPECT_EQ(static_cast<Node*>(holder->fObject[i])->fValue, i);
}

// Without -Xcompactgc:aggressive a collection compacts when it is forced (request bit 2 or
// the VM-support switch) or the heap is fragmented: the largest free block is below the
// ratio's share of the free space (half of it with ratio 0). A fresh heap is one large
// free block, never fragmented; a ratio above 100 makes any heap count as fragmented.
TEST_F(CompactionTest, CompactionIsChosenWhenForcedOrFragmented) {
    fHeap->fCompactAggressive = 0;
    ooArray* holder = NewArray(fRefArray, 3, 4);
    fSlots[0] = holder;
    auto scatterAndCollect = [&](int bits) {
        for (int32_t i = 0; i < 3; i++) {
            NewNode(0);
            holder->fObject[i] = NewNode(i);
        }
        Collect(bits);
        for (int32_t i = 0; i < 3; i++) EXPECT_EQ(static_cast<Node*>(holder->fObject[i])->fValue, i);
        return Moved();
    };
    EXPECT_EQ(scatterAndCollect(4), 0u) << "not fragmented, not forced";
    EXPECT_GT(scatterAndCollect(4 | 2), 0u) << "forced by the request";
    EXPECT_EQ(scatterAndCollect(4 | 2), 0u) << "blocked right after a compaction";
    SetCompactGC(true);
    EXPECT_GT(scatterAndCollect(4), 0u) << "forced by the switch";
    SetCompactGC(false);
    EXPECT_EQ(scatterAndCollect(4), 0u);
    fHeap->fCompactRatio = 101;
    EXPECT_GT(scatterAndCollect(4), 0u) << "fragmented";
    fHeap->fCompactRatio = 0;
    fHeap->fCompact = 0;
    Collect();
    EXPECT_EQ(scatterAndCollect(4 | 2), 0u) << "a heap without compaction never compacts";
}

// An object may move to the old address of another one; each slot is forwarded once.
TEST_F(CompactionTest, TheRewriteForwardsEverySlotExactlyOnce) {
    ooArray* holder = NewArray(fRefArray, 3, 4);
    fSlots[0] = holder;
    void* x = reinterpret_cast<void*>(0x10000);
    void* y = reinterpret_cast<void*>(0x20000);
    void* z = reinterpret_cast<void*>(0x30000);
    holder->fObject[0] = static_cast<ooObject*>(x);
    holder->fObject[1] = static_cast<ooObject*>(z);
    holder->fObject[2] = static_cast<ooObject*>(y);
    RetireThreadAllocationCache();
    ASSERT_NE(fHeap->fForwardRefs, nullptr) << "made by the compactions of SetUp";
    fHeap->fForwardRefs->Add(x, y);  // A: x -> y
    fHeap->fForwardRefs->Add(z, x);  // B: z -> x
    RewriteReferences(fHeap);
    EXPECT_EQ(holder->fObject[0], y);
    EXPECT_EQ(holder->fObject[1], x) << "B's reference is not forwarded on to A's new place";
    EXPECT_EQ(holder->fObject[2], y) << "an address that is no old address stays";
    fHeap->fForwardRefs->Flush();
    for (int32_t i = 0; i < 3; i++) holder->fObject[i] = nullptr;
}

}  // namespace
