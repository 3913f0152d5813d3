// Full collections of a real object heap with hand-made classes: what is reachable from
// GC frames, reference arrays, strings and class statics survives intact, the rest is
// freed and its space serves later allocations, and marking a deep structure neither
// recurses on the machine stack nor loses objects when its stack cannot grow.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "FakeClasses.h"
#include "../HeapTestSupport.h"
#include "ClassLoading/Records/ooClass.h"
#include "Memory/Collector/ooCollector.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooThreadAllocCache.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Threads/ooThread.h"

namespace {


class CollectorTest : public ::testing::Test, protected FakeClasses {
protected:
    void SetUp() override {
        ASSERT_EQ(MakeHeaps(2 * 1024 * 1024, 2 * 1024 * 1024), 1);
        fHeap = gObjectHeap;
        fHeap->fGCDisableCount = 0;
        gScanNativeStacks = false;
        gMarkStackEntryLimit = 0;
        ooThread_Current()->fResultObject = nullptr;
        fNode = NewClass(sizeof(Node), {8, 12});
        fLeaf = NewClass(16, {});
        fRefArray = NewClass(16, {});
        fRefArray->fInternal = ooARRAYCLASS | ooREFERENCES;
        fCharArray = NewClass(16, {});
        fCharArray->fInternal = ooARRAYCLASS;
        fString = NewClass(40, {16});
        fClassClass = NewClass(sizeof(ooJClass), {});
        fHeap->fStringClass = fString;
        fHeap->fClassClass = fClassClass;
    }
    void TearDown() override {
        gScanNativeStacks = true;
        gMarkStackEntryLimit = 0;
        fHeap->fStringClass = nullptr;
        fHeap->fClassClass = nullptr;
        fHeap->fGCDisableCount = 1;
        ooThread_Current()->fResultObject = nullptr;
        EXPECT_EQ(ooThread_Current()->fLinkFrameQueue, nullptr) << "every frame was popped";
    }

    ooObject* New(ooClass* cls, uint32_t size = 0) {
        return static_cast<ooObject*>(fHeap->AllocObject(size ? size : cls->fInstanceSize, false, ClassWord(cls)));
    }
    Node* NewNode(int32_t value, Node* next) {
        Node* node = static_cast<Node*>(New(fNode));
        node->fNext = next;
        node->fValue = value;
        return node;
    }
    ooArray* NewArray(ooClass* cls, int32_t length, uint32_t elementSize) {
        ooArray* array = static_cast<ooArray*>(New(cls, 16 + length * elementSize));
        array->fLength = length;
        return array;
    }
    bool Alive(const void* object) { return fHeap->IsObject(object); }
    // The thread's cached blocks go back and the heap's counters catch up with them.
    void Settle() { RetireThreadAllocationCache(); }
    uint32_t Collect() {
        // The newest allocation stays a root in the thread record; tests drop it.
        ooThread_Current()->fResultObject = nullptr;
        Settle();
        uint32_t freed = fHeap->CollectGarbage(kGCFull);
        EXPECT_EQ(CheckHeap(fHeap), 0u) << "the heap verifies clean after the collection";
        return freed;
    }
    // A list of n nodes, built from its tail while the head stays in the frame's slot.
    void BuildList(ooObject** slot, int32_t n) {
        for (int32_t i = n; i > 0; i--) *slot = NewNode(i, static_cast<Node*>(*slot));
    }
    int64_t ListSum(Node* node, int32_t* count) {
        int64_t sum = 0;
        *count = 0;
        for (; node != nullptr; node = node->fNext) {
            EXPECT_TRUE(Alive(node));
            sum += node->fValue;
            (*count)++;
        }
        return sum;
    }

    ooMemory* fHeap = nullptr;
    ooClass* fNode = nullptr;
    ooClass* fLeaf = nullptr;
    ooClass* fRefArray = nullptr;
    ooClass* fCharArray = nullptr;
    ooClass* fString = nullptr;
    ooClass* fClassClass = nullptr;
};

TEST_F(CollectorTest, FrameRootsSurviveAndUnreachableObjectsAreFreed) {
    ooGCFrame frame;
    ooObject* slots[1];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    Node* kept = NewNode(1, NewNode(2, nullptr));
    slots[0] = kept;
    Node* lost = NewNode(3, NewNode(4, nullptr));
    Node* lostNext = lost->fNext;
    ooObject* big = New(fLeaf, 4000);  // a large block outside the sub-heaps
    Settle();
    uint32_t objects = fHeap->fObjectCount;
    uint32_t used = fHeap->fUsed;

    uint32_t freed = Collect();
    EXPECT_TRUE(Alive(kept));
    EXPECT_TRUE(Alive(kept->fNext));
    EXPECT_EQ(kept->fValue, 1);
    EXPECT_EQ(kept->fNext->fValue, 2);
    EXPECT_FALSE(Alive(lost));
    EXPECT_FALSE(Alive(lostNext));
    EXPECT_FALSE(Alive(big));
    EXPECT_EQ(fHeap->fObjectCount, objects - 3);
    EXPECT_EQ(fHeap->fLastReclaimed, 3u);
    EXPECT_GE(freed, 4000u);
    EXPECT_EQ(fHeap->fUsed, used - freed);
    EXPECT_EQ(*HeaderOf(kept) & (kBlockMark | kBlockPinned), 0u) << "the sweep leaves live objects unmarked";
    // The freed large block serves the next large request.
    EXPECT_EQ(New(fLeaf, 4000), big);
    UnlinkGCFrame(&frame);
}

TEST_F(CollectorTest, AllocatingFarMoreThanTheHeapReusesFreedSpace) {
    ooGCFrame frame;
    ooObject* slots[1];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    BuildList(&slots[0], 1000);
    // 40 MB through a 2 MB heap: small nodes and large arrays, all garbage at once.
    for (int round = 0; round < 20000; round++) {
        NewNode(round, nullptr);
        NewArray(fCharArray, 1000, 2);
    }
    int32_t count;
    EXPECT_EQ(ListSum(static_cast<Node*>(slots[0]), &count), 1000 * 1001 / 2);
    EXPECT_EQ(count, 1000);
    EXPECT_LE(fHeap->fHeapSize, 2u * 1024 * 1024);
    UnlinkGCFrame(&frame);
}

TEST_F(CollectorTest, ADeepListIsMarkedWithoutGrowingTheStack) {
    ooGCFrame frame;
    ooObject* slots[1];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    BuildList(&slots[0], 60000);
    uint32_t capacity = fHeap->fMarkStackCapacity;
    Collect();
    EXPECT_EQ(fHeap->fMarkStackCapacity, capacity);
    int32_t count;
    EXPECT_EQ(ListSum(static_cast<Node*>(slots[0]), &count), int64_t(60000) * 60001 / 2);
    EXPECT_EQ(count, 60000);
    UnlinkGCFrame(&frame);
}

// Every node holds a leaf in its first field and the rest of the chain in its second:
// scanning pushes both and pops the chain first, so one leaf per node stays pending; with
// a 40-entry stack that cannot grow, the marker overflows and finds what it dropped by
// walking the heap.
TEST_F(CollectorTest, AnOverflowingMarkStackLosesNothing) {
    ooGCFrame frame;
    ooObject* slots[1];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    for (int32_t i = 3000; i > 0; i--) {
        Node* node = NewNode(i, nullptr);
        node->fOther = slots[0];
        slots[0] = node;
        node->fNext = NewNode(-i, nullptr);
    }
    NewNode(0, nullptr);  // garbage
    Settle();
    gMarkStackEntryLimit = 40;
    uint32_t overflows = MarkStackOverflowCount();
    uint32_t objects = fHeap->fObjectCount;
    Collect();
    EXPECT_GT(MarkStackOverflowCount(), overflows);
    EXPECT_EQ(fHeap->fObjectCount, objects - 1);
    int32_t count = 0;
    for (Node* node = static_cast<Node*>(slots[0]); node != nullptr; node = static_cast<Node*>(node->fOther), count++) {
        ASSERT_TRUE(Alive(node->fNext));
        EXPECT_EQ(node->fNext->fValue, -node->fValue);
    }
    EXPECT_EQ(count, 3000);
    UnlinkGCFrame(&frame);
}

TEST_F(CollectorTest, ReferenceArraysKeepTheirElements) {
    ooGCFrame frame;
    ooObject* slots[1];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    const int32_t n = 20000;
    ooArray* array = NewArray(fRefArray, n, 4);
    slots[0] = array;
    for (int32_t i = 0; i < n; i++) {
        ooObject* element = nullptr;
        if (i % 3 == 0) element = New(fLeaf);
        else if (i % 3 == 1) element = NewNode(i, NewNode(-i, nullptr));  // needs a scan of its own
        array->fObject[i] = element;
        New(fLeaf);  // garbage between the elements
    }
    Collect();
    // Collections may have run while the array was filled; what is left is exactly the
    // array, a third of leaves and a third of two-node pairs.
    EXPECT_EQ(fHeap->fObjectCount, 1u + (n + 2) / 3 + 2u * ((n + 1) / 3));
    EXPECT_EQ(array->fUnused12, 0u) << "the resume index is reset";
    for (int32_t i = 0; i < n; i++) {
        ooObject* element = array->fObject[i];
        if (i % 3 == 2) {
            EXPECT_EQ(element, nullptr);
            continue;
        }
        ASSERT_TRUE(Alive(element)) << i;
        if (i % 3 == 1) {
            Node* node = static_cast<Node*>(element);
            EXPECT_EQ(node->fValue, i);
            ASSERT_TRUE(Alive(node->fNext));
            EXPECT_EQ(node->fNext->fValue, -i);
        }
    }
    UnlinkGCFrame(&frame);
}

TEST_F(CollectorTest, StringsKeepTheirCharactersAndInternedOnesAreNeverFreed) {
    ooGCFrame frame;
    ooObject* slots[1];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    auto newString = [&](const char* text, bool interned) {
        ooString* s = static_cast<ooString*>(New(fString));
        int32_t n = static_cast<int32_t>(std::strlen(text));
        ooArray* chars = NewArray(fCharArray, n, 2);
        for (int32_t i = 0; i < n; i++) chars->fChar[i] = static_cast<uint16_t>(text[i]);
        s->fUnicodeChars = chars;
        s->fCharLength = n;
        if (interned) s->SetFlag(ooString::fConst, true);
        return s;
    };
    ooString* rooted = newString("rooted", false);
    slots[0] = rooted;
    ooString* interned = newString("interned", true);
    ooString* dropped = newString("dropped", false);
    ooArray* droppedChars = dropped->fUnicodeChars;
    Collect();
    ASSERT_TRUE(Alive(rooted->fUnicodeChars));
    EXPECT_EQ(rooted->fUnicodeChars->fChar[5], 'd');
    ASSERT_TRUE(Alive(interned));
    ASSERT_TRUE(Alive(interned->fUnicodeChars));
    EXPECT_EQ(interned->fUnicodeChars->fChar[0], 'i');
    EXPECT_FALSE(Alive(dropped));
    EXPECT_FALSE(Alive(droppedChars));
    UnlinkGCFrame(&frame);
}

TEST_F(CollectorTest, ClassStaticsAreRootsOfAReachableClassRecord) {
    static ooObject* sStaticSlot;
    static uint32_t sStaticTable[1];
    sStaticTable[0] = reinterpret_cast<uint32_t>(&sStaticSlot);
    ooGCFrame frame;
    ooObject* slots[1];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    ooClass* record = static_cast<ooClass*>(fHeap->AllocClass(sizeof(ooJClass), ClassWord(fClassClass)));
    record->fGCStaticTable = sStaticTable;
    record->fGCStaticTableSize = 1;
    slots[0] = reinterpret_cast<ooObject*>(record);
    sStaticSlot = NewNode(7, NewNode(8, nullptr));
    Node* held = static_cast<Node*>(sStaticSlot);
    Collect();
    ASSERT_TRUE(Alive(held));
    ASSERT_TRUE(Alive(held->fNext));
    EXPECT_EQ(held->fNext->fValue, 8);
    EXPECT_NE(*HeaderOf(record) & kBlockMark, kBlockMark) << "marks are cleared by the sweep";
    // Once the record is unreachable, its statics no longer keep anything.
    slots[0] = nullptr;
    Collect();
    EXPECT_FALSE(Alive(held));
    EXPECT_FALSE(Alive(record));
    sStaticSlot = nullptr;
    UnlinkGCFrame(&frame);
}

TEST_F(CollectorTest, ASubHeapWhoseObjectsAllDieReturnsToTheFreeTree) {
    New(fLeaf, 100);  // the heap's first region
    uint32_t largest = fHeap->LargestFreeBlockScan();
    std::vector<ooObject*> made;
    for (int i = 0; i < 3000; i++) made.push_back(NewNode(i, nullptr));  // several sub-heaps
    EXPECT_LT(fHeap->LargestFreeBlockScan(), largest);
    Collect();
    for (ooObject* object : made) EXPECT_FALSE(Alive(object));
    EXPECT_GE(fHeap->LargestFreeBlockScan(), largest) << "the sub-heaps merged back into the free block";
    int subHeaps = 0;
    for (HeapRegion* region = fHeap->fHeapList; region != nullptr; region = region->fNext) {
        for (uint32_t* block = region->Blocks(); block < region->End(); block = NextBlock(block))
            if (HeaderKind(*block) == kBlockSubHeap) subHeaps++;
    }
    EXPECT_EQ(subHeaps, 0);
}

TEST_F(CollectorTest, TheVerifierReportsABrokenFreeBlockTag) {
    New(fLeaf, 100);  // the heap's first region
    EXPECT_EQ(CheckHeap(fHeap), 0u) << "a fresh heap verifies clean";
    uint32_t* block = reinterpret_cast<uint32_t*>(fHeap->FreeTreeBestFit(100000));
    ASSERT_NE(block, nullptr);
    uint32_t size = HeaderSize(*block);
    uint32_t* tag = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(block) + size - 4);
    *tag = 1234;
    testing::internal::CaptureStdout();
    uint32_t findings = CheckHeap(fHeap);
    std::string printed = testing::internal::GetCapturedStdout();
    *tag = size;
    EXPECT_EQ(findings, 1u);
    char expected[96];
    std::snprintf(expected, sizeof expected, "0x%08X FREE BLOCK CORRUPT [1234 should be %u]\n",
                  reinterpret_cast<uint32_t>(block), size);
    EXPECT_EQ(printed, expected);
    EXPECT_EQ(CheckHeap(fHeap), 0u);
}

}  // namespace

namespace {

// -verbose:gc prints one summary line per collection: the count, the usage before and
// after and the heap size in KB, and the CPU seconds with six decimals.
TEST_F(CollectorTest, VerboseCollectionsPrintTheSummaryLine) {
    for (int i = 0; i < 200; i++) NewNode(i, nullptr);
    ooThread_Current()->fResultObject = nullptr;
    Settle();
    uint32_t usedBefore = fHeap->fUsed;
    bool verbose = gCmdLineArgs.fVerboseGC;
    gCmdLineArgs.fVerboseGC = true;
    testing::internal::CaptureStdout();
    fHeap->CollectGarbage(kGCFull);
    std::string printed = testing::internal::GetCapturedStdout();
    gCmdLineArgs.fVerboseGC = verbose;
    char expected[80];
    std::snprintf(expected, sizeof expected, "[Full GC#%u %uK->%uK(%uK), ", gCollectionCount, usedBefore / 1024,
                  fHeap->fUsed / 1024, fHeap->fHeapSize / 1024);
    EXPECT_EQ(printed.compare(0, std::strlen(expected), expected), 0) << printed;
    EXPECT_LT(fHeap->fUsed, usedBefore);
    EXPECT_EQ(printed.substr(printed.size() - 7), " secs]\n") << printed;
    size_t point = printed.rfind('.');
    ASSERT_NE(point, std::string::npos);
    EXPECT_EQ(printed.size() - point, 14u) << "six decimals: " << printed;
    // A marking-only request prints nothing and frees nothing.
    gCmdLineArgs.fVerboseGC = true;
    NewNode(1, nullptr);
    ooThread_Current()->fResultObject = nullptr;
    Settle();
    testing::internal::CaptureStdout();
    EXPECT_EQ(fHeap->CollectGarbage(kGCFull | kGCMarkOnly), 0u);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    gCmdLineArgs.fVerboseGC = verbose;
}

// VARNESTRESSGC=N turns the stress mode on: every Nth allocation of the locked road
// collects, and every collection is followed by a verification.
TEST_F(CollectorTest, TheStressSettingCollectsOnEveryNthAllocation) {
    bool stress = gCmdLineArgs.fStressGC;
    setenv("VARNESTRESSGC", "3", 1);
    ReadGCStressSetting();
    unsetenv("VARNESTRESSGC");
    EXPECT_TRUE(gCmdLineArgs.fStressGC);
    EXPECT_TRUE(gVerifyAfterGC);
    EXPECT_EQ(gGCStressInterval, 3u);
    int collecting = 0;
    for (int i = 0; i < 9; i++) collecting += GCStressTick() ? 1 : 0;
    EXPECT_EQ(collecting, 3);
    // Through the allocation road: collections run while a rooted list is built.
    uint32_t before = gCollectionCount;
    ooGCFrame frame;
    ooObject* slots[1];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    BuildList(&slots[0], 300);
    gCmdLineArgs.fStressGC = stress;
    gGCStressInterval = 0;
    gVerifyAfterGC = false;
    EXPECT_GE(gCollectionCount - before, 90u);
    int32_t count;
    EXPECT_EQ(ListSum(static_cast<Node*>(slots[0]), &count), 300 * 301 / 2);
    EXPECT_EQ(count, 300);
    UnlinkGCFrame(&frame);
}

}  // namespace
