// The young generation on a real object heap with hand-made classes: when generational
// collection starts, which objects are young, the cards the write barrier sets, what a
// young collection keeps, frees and promotes, the verifier's card check, a store made
// while the world is stopped for a young collection, and one whose card is still to come
// when a collection ends.
#include <gtest/gtest.h>
#include <sched.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "FakeClasses.h"
#include "../HeapTestSupport.h"
#include "ClassLoading/Records/ooClass.h"
#include "Memory/Collector/ooCollector.h"
#include "Memory/Collector/ooYoungGeneration.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Heap/ooCardTable.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooThreadAllocCache.h"
#include "Memory/Heap/ooWriteBarrier.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooObjectModelServices.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Threads/ooJThread.h"
#include "Runtime/Threads/ooThread.h"
#include "../../Runtime/ThreadTestSupport.h"

namespace {


class YoungGenerationTest : public ::testing::Test, protected FakeClasses {
protected:
    void SetUp() override {
        fSavedServices = ooObjectModel_Services();
        gCmdLineArgs.fGenerationalGC = true;  // the card tables come with the regions
        ASSERT_EQ(MakeHeaps(2 * 1024 * 1024, 2 * 1024 * 1024), 1);
        fHeap = gObjectHeap;
        fHeap->fGCDisableCount = 0;
        gScanNativeStacks = false;
        ooThread_Current()->fResultObject = nullptr;
        fNode = NewClass(sizeof(Node), {8, 12});
        fLeaf = NewClass(16, {});
        fRefArray = NewClass(16, {});
        fRefArray->fInternal = ooARRAYCLASS | ooREFERENCES;
        New(fLeaf);  // the first region comes with the card tables
        ASSERT_NE(fHeap->fOlderCardTable, nullptr);
        RetireThreadAllocationCache();
        gCollectionCount = 2;  // the next full collection switches generational mode on
        Full();
        ASSERT_TRUE(gGenerationalActive);
    }
    void TearDown() override {
        gGenerationalActive = false;
        gCmdLineArgs.fGenerationalGC = false;
        gYoungCollectionHook = nullptr;
        gScanNativeStacks = true;
        fHeap->fGCDisableCount = 1;
        ooThread_Current()->fResultObject = nullptr;
        ooObjectModel_Install(fSavedServices);
        EXPECT_EQ(ooThread_Current()->fLinkFrameQueue, nullptr) << "every frame was popped";
    }

    ooObject* New(ooClass* cls, uint32_t size = 0) {
        uint32_t word = reinterpret_cast<uint32_t>(cls->fCVTable);
        return static_cast<ooObject*>(fHeap->AllocObject(size ? size : cls->fInstanceSize, false, word));
    }
    Node* NewNode(int32_t value, Node* next = nullptr) {
        Node* node = static_cast<Node*>(New(fNode));
        node->fNext = next;
        node->fValue = value;
        return node;
    }
    // An old node: what marking or the intern table promotes.
    Node* NewOldNode(int32_t value) {
        Node* node = NewNode(value);
        ooMemory_PromoteObject(node);
        return node;
    }
    ooArray* NewRefArray(int32_t length) {
        ooArray* array = static_cast<ooArray*>(New(fRefArray, 16 + 4 * length));
        array->fLength = length;
        return array;
    }
    static bool Young(const void* object) { return (*HeaderOf(const_cast<void*>(object)) & kBlockYoung) != 0; }
    bool Alive(const void* object) { return fHeap->IsObject(object); }
    uint32_t Collect(int bits) {
        ooThread_Current()->fResultObject = nullptr;
        uint32_t freed = fHeap->CollectGarbage(bits);
        EXPECT_EQ(CheckHeap(fHeap), 0u) << "the heap verifies clean after the collection";
        return freed;
    }
    uint32_t Minor() { return Collect(0); }
    uint32_t Full() { return Collect(4); }
    uint32_t SetOlderCards() {
        uint32_t count = 0;
        for (uint32_t i = 0; i < CardTableWords(fHeap); i++) count += __builtin_popcount(fHeap->fOlderCardTable[i]);
        return count;
    }

    ooMemory* fHeap = nullptr;
    ooClass* fNode = nullptr;
    ooClass* fLeaf = nullptr;
    ooClass* fRefArray = nullptr;
    ooObjectModelServices fSavedServices{};
};

TEST_F(YoungGenerationTest, GenerationalModeStartsAtTheThirdCollection) {
    gGenerationalActive = false;
    gCollectionCount = 0;
    Collect(0);
    Collect(0);
    Node* before = NewNode(1);
    EXPECT_FALSE(Young(before)) << "no object is young before generational mode";
    EXPECT_EQ(fHeap->fYoungBytes, 0u);
    Collect(0);  // full: activates generational mode
    EXPECT_TRUE(gGenerationalActive);
    Node* after = NewNode(2);
    EXPECT_TRUE(Young(after));
    EXPECT_GT(fHeap->fYoungBytes, 0u);
    // From now on bits 0 collect young: an unreachable old object outlives it, not a full one.
    ooObject* oldGarbage = New(fLeaf, 30000);
    ASSERT_FALSE(Young(oldGarbage));
    Collect(0);
    EXPECT_TRUE(Alive(oldGarbage)) << "a young collection never frees old objects";
    EXPECT_EQ(fHeap->fYoungBytes, 0u);
    Collect(4);
    EXPECT_FALSE(Alive(oldGarbage));
}

TEST_F(YoungGenerationTest, OnlyBlocksUpTo19999BytesAreAllocatedYoung) {
    // The block may take a few bytes more than asked (a rest too small to split stays
    // with it): what counts is the block size, header included.
    struct Case {
        uint32_t payload;
        bool young;
    } cases[] = {{12, true}, {4000, true}, {19900, true}, {19996, false}, {20100, false},
                 {40000, false}};
    for (const Case& c : cases) {
        ooObject* object = New(fLeaf, c.payload);
        uint32_t block = HeaderSize(*HeaderOf(object));
        EXPECT_EQ(Young(object), block <= 19999u) << "payload " << c.payload << " block " << block;
        EXPECT_EQ(Young(object), c.young) << "payload " << c.payload;
    }
}

TEST_F(YoungGenerationTest, TheBarrierSetsExactlyTheOldHoldersCard) {
    Node* holder = NewOldNode(1);
    Node* young = NewNode(2);
    Node* otherOld = NewOldNode(3);
    Node* youngHolder = NewNode(4);
    ASSERT_EQ(SetOlderCards(), 0u);

    ooObject_StoreObject(holder, reinterpret_cast<ooObject**>(&holder->fNext), nullptr);
    ooObject_StoreObject(holder, reinterpret_cast<ooObject**>(&holder->fNext), otherOld);
    ooObject_StoreObject(youngHolder, reinterpret_cast<ooObject**>(&youngHolder->fNext), young);
    EXPECT_EQ(SetOlderCards(), 0u) << "null, old values and young holders set no card";

    ooObject_StoreObject(holder, reinterpret_cast<ooObject**>(&holder->fNext), young);
    EXPECT_EQ(SetOlderCards(), 1u);
    uint32_t offset = static_cast<uint32_t>(reinterpret_cast<uint8_t*>(holder) - fHeap->fLowAddress);
    EXPECT_NE(fHeap->fOlderCardTable[offset >> 12] & (1u << ((offset >> 7) & 31)), 0u)
        << "the card of the holder's payload address";
    // The young object's own card sits in the newer table.
    uint32_t youngOffset = static_cast<uint32_t>(reinterpret_cast<uint8_t*>(young) - fHeap->fLowAddress);
    EXPECT_NE(fHeap->fNewerCardTable[youngOffset >> 12] & (1u << ((youngOffset >> 7) & 31)), 0u);
}

TEST_F(YoungGenerationTest, AYoungCollectionKeepsPromotesAndFrees) {
    ooGCFrame frame;
    ooObject* slots[1];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    Node* local = NewNode(1, NewNode(2));
    slots[0] = local;
    Node* holder = NewOldNode(10);
    Node* chain = nullptr;
    for (int i = 100; i > 0; i--) chain = NewNode(i, chain);
    ooObject_StoreObject(holder, reinterpret_cast<ooObject**>(&holder->fNext), chain);
    // A raw copy of young references into an old array, announced by its card.
    ooArray* copied = NewRefArray(6000);
    ASSERT_FALSE(Young(copied));
    Node* element = NewNode(7);
    copied->fObject[5999] = element;
    MarkObjectCard(copied);
    Node* garbage = NewNode(99, NewNode(98));
    Node* garbageNext = garbage->fNext;
    uint32_t objects = fHeap->fObjectCount;

    uint32_t freed = Minor();
    EXPECT_GT(freed, 0u);
    EXPECT_EQ(fHeap->fObjectCount, objects - 2);
    EXPECT_FALSE(Alive(garbage));
    EXPECT_FALSE(Alive(garbageNext));
    // Reached only from the thread: survives and stays young.
    ASSERT_TRUE(Alive(local));
    EXPECT_TRUE(Young(local));
    EXPECT_TRUE(Young(local->fNext));
    EXPECT_EQ(local->fNext->fValue, 2);
    // Reached through an old holder: survives and becomes old, with all it refers to.
    int sum = 0;
    for (Node* n = holder->fNext; n != nullptr; n = n->fNext) {
        EXPECT_TRUE(Alive(n));
        EXPECT_FALSE(Young(n));
        sum += n->fValue;
    }
    EXPECT_EQ(sum, 5050);
    EXPECT_TRUE(Alive(element));
    EXPECT_FALSE(Young(element));
    EXPECT_EQ(SetOlderCards(), 0u) << "the collection consumed the cards";

    // Still young, the local pair survives the next one too, and a full collection keeps
    // it young and frees nothing of it.
    Minor();
    ASSERT_TRUE(Alive(local->fNext));
    Full();
    EXPECT_TRUE(Young(local));
    EXPECT_EQ(local->fNext->fValue, 2);
    UnlinkGCFrame(&frame);
}

TEST_F(YoungGenerationTest, TheVerifierReportsAYoungReferenceWithoutACard) {
    Node* holder = NewOldNode(1);
    Node* young = NewNode(2);
    holder->fOther = young;  // the store without its barrier
    testing::internal::CaptureStdout();
    uint32_t findings = CheckHeap(fHeap);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(findings, 1u);
    EXPECT_NE(out.find("REFERENCES YOUNG OBJECT"), std::string::npos) << out;
    EXPECT_NE(out.find("WITHOUT A DIRTY CARD"), std::string::npos) << out;
    WriteBarrierSlow(holder, young);
    EXPECT_EQ(CheckHeap(fHeap), 0u) << "with its card the reference is in order";

    // A young object whose newer card is lost would never be swept.
    uint32_t offset = static_cast<uint32_t>(reinterpret_cast<uint8_t*>(young) - fHeap->fLowAddress);
    uint32_t bit = 1u << ((offset >> 7) & 31);
    fHeap->fNewerCardTable[offset >> 12] &= ~bit;
    testing::internal::CaptureStdout();
    findings = CheckHeap(fHeap);
    out = testing::internal::GetCapturedStdout();
    EXPECT_GE(findings, 1u);
    EXPECT_NE(out.find("WITHOUT ITS NEWER CARD"), std::string::npos) << out;
    fHeap->fNewerCardTable[offset >> 12] |= bit;
    EXPECT_EQ(CheckHeap(fHeap), 0u);
}

// A store made while the world is stopped (here: by the collecting thread between the
// roots and the sweep) of a young object that nothing else refers to: the card it sets is
// found before the young sweep, so the object is promoted rather than freed.
Node* sStoreHolder;
Node* sStoreValue;
int sHookCalls;
void StoreDuringTheStop(ooMemory*) {
    sHookCalls++;
    ooObject_StoreObject(sStoreHolder, reinterpret_cast<ooObject**>(&sStoreHolder->fOther), sStoreValue);
}

TEST_F(YoungGenerationTest, AStoreWhileTheWorldIsStoppedIsNeverMissed) {
    sStoreHolder = NewOldNode(1);
    sStoreValue = NewNode(2, NewNode(3));
    sHookCalls = 0;
    gYoungCollectionHook = StoreDuringTheStop;
    Minor();
    gYoungCollectionHook = nullptr;
    EXPECT_EQ(sHookCalls, 1);
    ASSERT_TRUE(Alive(sStoreValue));
    EXPECT_EQ(sStoreHolder->fOther, sStoreValue);
    EXPECT_FALSE(Young(sStoreValue));
    ASSERT_TRUE(Alive(sStoreValue->fNext));
    EXPECT_EQ(sStoreValue->fNext->fValue, 3);
    Minor();
    EXPECT_TRUE(Alive(sStoreValue->fNext));
}

// Another thread's store whose card is still to come when a collection ends: the thread
// has stored the reference (holding MustComplete, as every barrier does) and sets the card
// only after the collection has returned. The heap check after the collection must not
// see that store half way: it runs before the other threads resume.
struct InFlightStore {
    Node* fHolder;
    Node* fValue;
    volatile bool fRunning;
    volatile bool fGo;
    volatile bool fStored;
    volatile bool fCardAllowed;
    volatile bool fDone;
};
InFlightStore sInFlight;

void LetTheStoreStart(ooMemory*) {
    sInFlight.fGo = true;
    EXPECT_TRUE(threadtest::Eventually([] { return sInFlight.fStored; }));
}

TEST_F(YoungGenerationTest, TheCheckAfterACollectionNeverSeesAStoreHalfWay) {
    ooGCFrame frame;
    ooObject* slots[2];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    sInFlight = InFlightStore{};
    sInFlight.fHolder = NewOldNode(1);
    slots[0] = sInFlight.fHolder;
    sInFlight.fValue = NewNode(2);
    slots[1] = sInFlight.fValue;
    int threads = ooJThread::GetNumberOfThreads();
    ooThread_NewSystem([](ooThread* thread, void*) {
        // The collection stops the thread here.
        sInFlight.fRunning = true;
        while (!sInFlight.fGo) ooJThread::PulseMC(thread);
        sInFlight.fHolder->fOther = sInFlight.fValue;
        sInFlight.fStored = true;
        // Between the store and its card, still holding MustComplete.
        while (!sInFlight.fCardAllowed) sched_yield();
        ooObject_MarkStore(sInFlight.fHolder, sInFlight.fValue);
        sInFlight.fDone = true;
    }, nullptr, "storer", -1, 1);
    ASSERT_TRUE(threadtest::Eventually([] { return sInFlight.fRunning; }));

    bool verify = gVerifyAfterGC;
    gVerifyAfterGC = true;  // a finding ends the process
    gCollectionResumedHook = LetTheStoreStart;
    ooThread_Current()->fResultObject = nullptr;
    fHeap->CollectGarbage(0);
    gCollectionResumedHook = nullptr;
    gVerifyAfterGC = verify;
    EXPECT_TRUE(sInFlight.fStored);
    sInFlight.fCardAllowed = true;
    EXPECT_TRUE(threadtest::Eventually([] { return sInFlight.fDone; }));
    EXPECT_TRUE(threadtest::Eventually([&] { return ooJThread::GetNumberOfThreads() == threads; }));

    // Once the card is set, the next young collection promotes the value through it.
    EXPECT_TRUE(OlderCardIsSet(fHeap, sInFlight.fHolder));
    Minor();
    ASSERT_TRUE(Alive(sInFlight.fValue));
    EXPECT_FALSE(Young(sInFlight.fValue));
    EXPECT_EQ(sInFlight.fHolder->fOther, sInFlight.fValue);
    UnlinkGCFrame(&frame);
}

// Many young collections between a few full ones: a list rebuilt in place, an old table
// of young entries replaced over and over, and garbage in both block paths.
TEST_F(YoungGenerationTest, RepeatedCollectionsKeepEverythingReachable) {
    ooGCFrame frame;
    ooObject* slots[2];
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    const int32_t kEntries = 6000;
    ooArray* table = NewRefArray(kEntries);  // large: allocated old
    slots[1] = table;
    for (int round = 0; round < 60; round++) {
        for (int32_t i = 0; i < 200; i++) {
            int32_t index = (round * 977 + i * 131) % kEntries;
            Node* node = NewNode(index);
            ooObject_StoreObject(table, &table->fObject[index], node);
            slots[0] = NewNode(round, static_cast<Node*>(slots[0]));
            New(fLeaf, 2000);  // garbage outside the sub-heaps
        }
        if (round % 20 == 19) Full();
        else Minor();
        int32_t count = 0;
        for (Node* n = static_cast<Node*>(slots[0]); n != nullptr; n = n->fNext) count++;
        ASSERT_EQ(count, (round + 1) * 200);
        for (int32_t i = 0; i < kEntries; i++) {
            Node* node = static_cast<Node*>(table->fObject[i]);
            if (node == nullptr) continue;
            ASSERT_TRUE(Alive(node)) << "round " << round << " entry " << i;
            ASSERT_EQ(node->fValue, i);
            ASSERT_FALSE(Young(node)) << "an old table's entries are promoted";
        }
    }
    EXPECT_LE(fHeap->fHeapSize, 2u * 1024 * 1024);
    UnlinkGCFrame(&frame);
}

}  // namespace
