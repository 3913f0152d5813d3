// The allocation road of the VM's heaps: exhaustion, purge levels, the low-memory object,
// the out-of-memory report, triggers and the hand-off to the IncrementalGC thread.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "Execution/Errors/ooCatchHandler.h"
#include "../HeapTestSupport.h"
#include "Memory/Collector/ooGCHandOff.h"
#include "Memory/Heap/ooMemoryServices.h"
#include "Memory/Heap/ooMemoryTables.h"
#include "Memory/Heap/ooPurgeProcs.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Threads/ooThread.h"
#include "varne.h"

namespace {

std::vector<int> sLevels;
// Notes the level and frees nothing, so a request that could not be served before the purge cannot
// be served because of it.
int RecordingPurge(int level) {
    sLevels.push_back(level);
    return 0;
}

std::vector<void*> sReleasable;
// Until this is set ReleasingPurge does nothing, so the blocks collected while a test fills the
// heap stay allocated.
bool sReleaseArmed;
int ReleasingPurge(int level) {
    if (level == 3 && sReleaseArmed) {
        // The list is emptied after the frees, so another call at level 3 cannot free a block
        // twice.
        for (void* p : sReleasable) VarneFree(p);
        sReleasable.clear();
    }
    return 0;
}

class AllocRoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sLevels.clear();
        ASSERT_EQ(MakeHeaps(0x40000, 0x40000), 1);  // the smallest heap: 256 KB
    }
    void TearDown() override {
        // Runs after tests that registered nothing as well, so unregistering an unknown procedure
        // has to be harmless.
        VarneUnregisterMemoryPurgeProc(RecordingPurge);
        VarneUnregisterMemoryPurgeProc(ReleasingPurge);
        gCmdLineArgs.fVerboseOutOfMemory = false;
        gCmdLineArgs.fVerboseGC = false;
        gCmdLineArgs.fIncrementalGC = false;
        // The 256 KB heaps are left full: tests that follow get default ones.
        EXPECT_EQ(MakeHeaps(), 1);
    }
    // Allocates objects of the size until one throws; whether the throw was the
    // out-of-memory one, and the number of objects made.
    bool ExhaustWithObjects(uint32_t size, int* made) {
        // Volatile because it changes between OO_TRY and the throw and is read after the throw.
        volatile int count = 0;
        ooCatchHandler record;
        if (OO_TRY(record)) {
            // No reference to the objects is kept, yet none is reclaimed: collection is disabled
            // on these heaps (fGCDisableCount is 1). The heap therefore fills up, and a throw is
            // the only way out of the loop.
            for (;;) {
                gObjectHeap->AllocObject(size, false, 0x5000);
                count = count + 1;
            }
        }
        PopInterpreterTryFrame(&record);
        *made = count;
        // Any other throw gives false, so a caller that expects true also checks the kind of
        // error.
        return IsOutOfMemoryThrow(record.fType, record.fValue);
    }
};

TEST_F(AllocRoadTest, ExhaustionEndsInThePreallocatedErrorAfterOnePurgeAtLevelThree) {
    VarneRegisterMemoryPurgeProc(RecordingPurge);
    int made = 0;
    EXPECT_TRUE(ExhaustWithObjects(10000, &made));
    // 256 KB is 262144 bytes, room for at most 26 blocks of this size. The bound of 15 leaves
    // slack for how the heap lays them out.
    EXPECT_GT(made, 15);
    EXPECT_LE(gObjectHeap->fHeapSize, 0x40000u);
    EXPECT_EQ(std::count(sLevels.begin(), sLevels.end(), 3), 1) << "level 3 once, for the failing request";
    EXPECT_GE(std::count(sLevels.begin(), sLevels.end(), 1), 1) << "level 1 for large requests at the maximum";
    EXPECT_EQ(gSystemHeap->fAllocLock.fEnterCount, 0) << "the heap lock is released before the throw";
    // A lock nobody holds counts -1, not 0.
    EXPECT_EQ(gSystemHeap->fAllocLock.fLockCount, -1);
    // The request that failed must not have been counted.
    EXPECT_EQ(gObjectHeap->fObjectCount, static_cast<uint32_t>(made));
}

TEST_F(AllocRoadTest, SmallObjectsExhaustTheHeapToo) {
    VarneRegisterMemoryPurgeProc(RecordingPurge);
    int made = 0;
    EXPECT_TRUE(ExhaustWithObjects(24, &made));
    // 5000 objects of 24 bytes are 120000 bytes of payload, under half of the heap, so the bound
    // leaves room for headers and bookkeeping.
    EXPECT_GT(made, 5000);
    EXPECT_EQ(std::count(sLevels.begin(), sLevels.end(), 3), 1);
}

// A failing allocation holds the heap lock when it takes the purger lock; registering a
// procedure (whose table comes from the native heap) must take them in the same order.
// Another thread holds the heap lock while this one registers, and looks at the purger
// lock once this thread waits.
TEST_F(AllocRoadTest, RegisteringAPurgeProcedureTakesTheHeapLockFirst) {
    // The two flags order the threads: locked tells the registrar that the heap lock is taken, and
    // purgerOwner carries what the holder saw back to the final check.
    std::atomic<bool> locked{false};
    std::atomic<uint32_t> purgerOwner{0};
    std::thread holder([&] {
        // Holding the lock once brings fLockCount from -1 to 0, and a waiting thread raises it to
        // 1. That is the value the loop below waits for.
        gObjectHeap->AllocLock();
        locked = true;
        while (gObjectHeap->fLock->fLockCount < 1) std::this_thread::yield();  // the registrar waits
        // Read while the registrar is blocked. Had it taken the purger lock first, its thread id
        // would stand here instead of 0.
        purgerOwner = gPurgerLock->fOwningThread;
        gObjectHeap->AllocUnlock();
    });
    while (!locked) std::this_thread::yield();
    // Blocks until the holder lets go of the heap lock. Called before the holder has it, it would
    // go straight through, and the holder would wait for a registrar that never comes.
    VarneRegisterMemoryPurgeProc(RecordingPurge);
    holder.join();
    EXPECT_EQ(purgerOwner, 0u) << "the purger lock was held while waiting for the heap lock";
    EXPECT_EQ(RunPurgeProcs(3), 0);
    EXPECT_EQ(sLevels, std::vector<int>{3});
}

// Embedder threads the VM does not know register and unregister procedures too.
TEST_F(AllocRoadTest, ThreadsWithoutARecordRegisterPurgeProcedures) {
    std::thread embedder([] {
        ASSERT_EQ(ooThread_Current(), nullptr);
        VarneRegisterMemoryPurgeProc(RecordingPurge);
        // A second registration of the same procedure counts separately, and unregistering removes
        // just one. Two minus one leaves one, so the purge below records level 3 a single time.
        VarneRegisterMemoryPurgeProc(RecordingPurge);
        VarneUnregisterMemoryPurgeProc(RecordingPurge);
    });
    embedder.join();
    EXPECT_EQ(RunPurgeProcs(3), 0);
    EXPECT_EQ(sLevels, std::vector<int>{3}) << "one registration is left";
}

TEST_F(AllocRoadTest, APurgeThatFreesMemoryLetsTheRequestSucceed) {
    VarneRegisterMemoryPurgeProc(ReleasingPurge);
    for (;;) {
        // SafeNativeAlloc reports a full heap with null instead of a throw. At 20000 bytes a
        // block, at most 13 fit into 256 KB, so the loop is short.
        void* p = SafeNativeAlloc(20000);
        if (p == nullptr) break;
        sReleasable.push_back(p);
    }
    ASSERT_FALSE(sReleasable.empty());
    sReleaseArmed = true;
    void* thrown = nullptr;
    void* volatile block = nullptr;
    ooCatchHandler record;
    // The heap has no room for this size, so the request depends on the level 3 purge giving the
    // blocks back and on a new attempt after it. The variable block is volatile since it is set
    // inside the try.
    if (OO_TRY(record)) block = VarneAlloc(20000);
    else thrown = record.fValue;
    PopInterpreterTryFrame(&record);
    EXPECT_EQ(thrown, nullptr);
    EXPECT_NE(block, nullptr);
    EXPECT_TRUE(sReleasable.empty());
    sReleaseArmed = false;
}

// A heap at its maximum serves again once blocks are given back, small and large alike.
TEST_F(AllocRoadTest, AnExhaustedHeapServesAgainAfterFrees) {
    std::vector<void*> held;
    for (;;) {
        // Even entries are large (3000 bytes) and odd ones small (24 bytes). The loops below rely
        // on this parity.
        void* p = SafeNativeAlloc(held.size() % 2 ? 24 : 3000);
        if (p == nullptr) break;
        held.push_back(p);
    }
    ASSERT_GT(held.size(), 100u);
    EXPECT_LE(gNativeHeap->fHeapSize, 0x40000u);
    // Steps of 4 free entries 0 and 1 of each group of four and leave 2 and 3 held, so the free
    // space lies scattered between live blocks.
    for (size_t i = 0; i < held.size(); i += 4) VarneFree(held[i]);      // large ones
    for (size_t i = 1; i < held.size(); i += 4) VarneFree(held[i]);      // small ones
    uint32_t heapSize = gNativeHeap->fHeapSize;
    // Asks for as many blocks of each size as were freed. The heap can serve them only by reusing
    // the gaps, since it must not grow past the size noted above.
    for (size_t i = 0; i < held.size(); i += 4) ASSERT_NE(SafeNativeAlloc(3000), nullptr) << i;
    for (size_t i = 1; i < held.size(); i += 4) ASSERT_NE(SafeNativeAlloc(24), nullptr) << i;
    EXPECT_EQ(gNativeHeap->fHeapSize, heapSize) << "served from the freed blocks";
    EXPECT_EQ(SafeNativeAlloc(3000), nullptr) << "and full again";
}

TEST_F(AllocRoadTest, NewObjectsAreParkedInTheThreadRecord) {
    void* object = gObjectHeap->AllocObject(40, false, 0x5000);
    EXPECT_EQ(ooThread_Current()->fResultObject, object);
    EXPECT_EQ(static_cast<uint32_t*>(object)[0], 0x5000u) << "class word";
    EXPECT_EQ(static_cast<uint32_t*>(object)[1], 0u) << "zeroed";
    // A zeroed record plays another thread: the object has to be parked in the record passed in,
    // and the calling thread's own fResultObject stays as it was.
    ooThread other{};
    void* second = gObjectHeap->AllocObjectForThread(&other, 40, false, 0xFFFFFFFFu);
    EXPECT_EQ(other.fResultObject, second);
    EXPECT_EQ(static_cast<uint32_t*>(second)[0], 0u) << "a class word of -1 is stored as 0";
    EXPECT_EQ(ooThread_Current()->fResultObject, object);
    void* klass = gObjectHeap->AllocClass(64, 0);
    EXPECT_EQ(gObjectHeap->fClassObjectCount, 1u);
    EXPECT_TRUE(gObjectHeap->IsObject(klass));
}

TEST_F(AllocRoadTest, TheLowMemoryObjectIsHeldWhileSetAndNotifiedOnce) {
    ooObject* watcher = static_cast<ooObject*>(gObjectHeap->AllocObject(16, false, 0x5000));
    // 0x30000 is 196608 bytes, below the heap's maximum of 262144, so exhausting the heap is sure
    // to cross it.
    gObjectHeap->SetThresholdNotify(0x30000, watcher);
    ASSERT_NE(gObjectHeap->fGlobalRefs, nullptr);
    ObjectRef* hold = gObjectHeap->fGlobalRefs->FindObject(watcher);
    ASSERT_NE(hold, nullptr) << "the object is a root while it is set";
    EXPECT_EQ(hold->fCount, 1u);
    gCmdLineArgs.fVerboseGC = true;
    ::testing::internal::CaptureStdout();
    int made = 0;
    ExhaustWithObjects(10000, &made);
    std::string out = ::testing::internal::GetCapturedStdout();
    // The whole output is compared, so a second notification would fail the test as well.
    EXPECT_EQ(out, "Memory Threshold Exceeded - Notify Object (a).\n");
    EXPECT_EQ(gObjectHeap->fThresholdObject, nullptr);
    EXPECT_EQ(gObjectHeap->fThresholdValue, 0u);
    EXPECT_EQ(gObjectHeap->fGlobalRefs->FindObject(watcher), nullptr) << "released once notified";
}

// Setting the low-memory object makes the table of holds, which an exhausted heap cannot
// give: the error reaches the caller with the heap lock left and nothing set.
TEST_F(AllocRoadTest, SettingTheLowMemoryObjectOnAnExhaustedHeapThrowsWithTheLockLeft) {
    // Made before the heap is filled, as no object could be had afterwards.
    ooObject* watcher = static_cast<ooObject*>(gObjectHeap->AllocObject(16, false, 0x5000));
    ASSERT_EQ(gObjectHeap->fGlobalRefs, nullptr);
    int made = 0;
    ExhaustWithObjects(10000, &made);
    // The first pass can leave gaps smaller than 10000 bytes. This one fills them with objects of
    // the table's own size until not even the table fits.
    ExhaustWithObjects(sizeof(ooMemory::ObjectTable), &made);
    // Tells a normal return from a throw; volatile because it is set inside the try.
    volatile bool returned = false;
    ooCatchHandler record;
    if (OO_TRY(record)) {
        gObjectHeap->SetThresholdNotify(1000, watcher);
        returned = true;
    }
    PopInterpreterTryFrame(&record);
    ASSERT_FALSE(returned) << "the table of holds could still be made";
    EXPECT_TRUE(IsOutOfMemoryThrow(record.fType, record.fValue));
    EXPECT_EQ(gSystemHeap->fAllocLock.fEnterCount, 0) << "the heap lock is not left held";
    EXPECT_EQ(gObjectHeap->fThresholdObject, nullptr);
    EXPECT_EQ(gObjectHeap->fThresholdValue, 0u);
}

TEST_F(AllocRoadTest, ReplacingTheLowMemoryObjectReleasesTheOldOne) {
    ooObject* first = static_cast<ooObject*>(gObjectHeap->AllocObject(16, false, 0x5000));
    ooObject* second = static_cast<ooObject*>(gObjectHeap->AllocObject(16, false, 0x5000));
    gObjectHeap->SetThresholdNotify(1000, first);
    gObjectHeap->SetThresholdNotify(2000, second);
    EXPECT_EQ(gObjectHeap->fGlobalRefs->FindObject(first), nullptr);
    EXPECT_NE(gObjectHeap->fGlobalRefs->FindObject(second), nullptr);
    // A null object clears the setting altogether: the 3000 is not kept, and the threshold reads
    // 0.
    gObjectHeap->SetThresholdNotify(3000, nullptr);
    EXPECT_EQ(gObjectHeap->fGlobalRefs->FindObject(second), nullptr);
    EXPECT_EQ(gObjectHeap->fThresholdValue, 0u);
}

TEST_F(AllocRoadTest, TheOutOfMemoryReportGoesToOutputAndAPrivateProfileFile) {
    char dir[] = "/tmp/varnememXXXXXX";
    // Replaces the X characters in dir with a unique name, so dir has to be a writable array.
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string base = std::string(dir) + "/profile";
    setenv("VARNEMEMPROFILE", base.c_str(), 1);
    gCmdLineArgs.fVerboseOutOfMemory = true;
    ::testing::internal::CaptureStdout();
    int made = 0;
    ExhaustWithObjects(10000, &made);
    std::string out = ::testing::internal::GetCapturedStdout();
    unsetenv("VARNEMEMPROFILE");
    std::string separator(62, '=');
    std::ostringstream expected;
    // The report names 10004 bytes, the 10000 asked for plus 4. The heap figures are read after
    // the throw and must still equal those printed, so nothing may allocate in between.
    expected << separator << "\nMemory completely exhausted while trying to allocate : 10004\n"
             << "Heap size                         : " << gObjectHeap->fHeapSize << "\n"
             << "Heap used                         : " << gObjectHeap->fUsed << "\n";
    EXPECT_EQ(out.compare(0, expected.str().size(), expected.str()), 0) << out;
    size_t at = out.find("Writing memory profile information to " + base + "-");
    ASSERT_NE(at, std::string::npos) << out;
    // 38 is the length of the text before the path, "Writing memory profile information to " with
    // its last space. The name ends at the full stop before the line break.
    std::string name = out.substr(at + 38, out.find(".\n", at) - at - 38);
    struct stat info;
    ASSERT_EQ(stat(name.c_str(), &info), 0) << name;
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::ifstream file(name);
    std::stringstream content;
    content << file.rdbuf();
    // rfind with position 0 can match only at the start, so the file has to begin with the
    // separator and the headline.
    EXPECT_EQ(content.str().rfind(separator + "\nMemory completely exhausted while trying to allocate : 10004\n", 0), 0u);
    EXPECT_NE(content.str().find("Thread performing GC : main\n"), std::string::npos);
    EXPECT_NE(content.str().find("Largest free chunk                : "), std::string::npos);
    // The file goes first, since rmdir removes only an empty directory.
    unlink(name.c_str());
    rmdir(dir);
}

// Inputs of one decision and its expected answer. A divisor of 0 stands for the default of 3.
struct TriggerCase {
    uint32_t fHeapSize, fUsed, fSinceGC, fFreed, fFinalize, fHeld, fDivisor;
    bool fDue;
};

TEST_F(AllocRoadTest, TheFullCollectionTrigger) {
    // Row 4 adds the finalize bytes back: 100000 + 200000 - 100000 = 200000, which just reaches
    // 600000 / 3. In row 5 the held bytes raise the limit to (1000000 + 300000 - 400000) / 3 =
    // 300000, so 200000 is not enough.
    const TriggerCase cases[] = {
        // estimate = max(finalize + since - freed - young, since / 8) >= (size + held - used) / divisor
        {1000000, 400000, 200000, 0, 0, 0, 0, true},     // 200000 >= 600000 / 3
        {1000000, 400000, 199999, 0, 0, 0, 0, false},
        {1000000, 400000, 200000, 100000, 0, 0, 0, false},
        {1000000, 400000, 200000, 100000, 100000, 0, 0, true},
        {1000000, 400000, 200000, 0, 0, 300000, 0, false},
        {1000000, 400000, 100000, 0, 0, 0, 6, true},     // 100000 >= 600000 / 6
        {1000000, 900000, 1600000, 1600000, 0, 0, 9, true},  // since / 8 = 200000 >= 11111
    };
    ooMemory* heap = gObjectHeap;
    // The rows overwrite counters of the live heap, so the whole structure is copied and put back.
    // An allocation from this heap in between would be lost from its books.
    ooMemory saved = *heap;
    for (const TriggerCase& c : cases) {
        heap->fHeapSize = c.fHeapSize;
        heap->fUsed = c.fUsed;
        heap->fObjectBytesSinceGC = c.fSinceGC;
        heap->fFreedBytes = c.fFreed;
        heap->fFinalizeBytes = c.fFinalize;
        heap->fHeldBytes = c.fHeld;
        heap->fFreeDivisor = c.fDivisor;
        heap->fYoungBytes = 0;
        EXPECT_EQ(heap->ShouldCollect(), c.fDue) << c.fSinceGC << " " << c.fDivisor;
    }
    *heap = saved;
    EXPECT_FALSE(gSystemHeap->ShouldCollect()) << "a heap that is not collected";
    EXPECT_FALSE(heap->ShouldCollectYoung()) << "generational collection is not active";
}

TEST_F(AllocRoadTest, CollectionsAreRefusedWhileDisabled) {
    EXPECT_EQ(gObjectHeap->fGCDisableCount, 1u);
    EXPECT_EQ(gObjectHeap->RequestGC(4), 0u);
    EXPECT_EQ(gSystemHeap->RequestGC(4), 0u);
}

// -Xincgc: a thread holding the heap lock three times hands the collection to the
// IncrementalGC thread and holds the lock three times afterwards.
TEST_F(AllocRoadTest, TheHandOffRestoresEveryHoldOnTheHeapLock) {
    // An empty record is enough to give the heap a collector thread; the work is done by the plain
    // thread started below.
    ooThread collectorRecord{};
    gObjectHeap->fGCThread = &collectorRecord;
    // With a count above 0 the request would be refused and return 0, and the collector would wait
    // forever for its signal.
    gObjectHeap->fGCDisableCount = 0;
    gCmdLineArgs.fIncrementalGC = true;
    std::thread collector([] {
        ooSemaphore_Wait(gGCRequestSemaphore, 0);
        // Succeeds only once the requester has given up all three of its holds. One left behind
        // would block both threads.
        gObjectHeap->AllocLock();
        gObjectHeap->fGCResult = 4321 + gObjectHeap->fGCRequest;
        gObjectHeap->fGCRequest = 0;
        // Each waiter is taken off the count and gets one signal of its own, so the requester
        // wakes only after the result is stored.
        while (gGCWaiterCount > 0) {
            __atomic_sub_fetch(&gGCWaiterCount, 1, __ATOMIC_SEQ_CST);
            ooSemaphore_Signal(gGCDoneSemaphore);
        }
        gObjectHeap->AllocUnlock();
    });
    for (int i = 0; i < 3; i++) gObjectHeap->AllocLock();
    // The collector adds the requested bits to its number: 4321 + 4 = 4325, which shows that the
    // request arrived and its result came back.
    uint32_t result = gObjectHeap->RequestGC(4);
    // Read before the three unlocks, which would otherwise hide a wrong number of holds.
    int32_t holds = gSystemHeap->fAllocLock.fEnterCount;
    for (int i = 0; i < 3; i++) gObjectHeap->AllocUnlock();
    collector.join();
    EXPECT_EQ(result, 4325u);
    EXPECT_EQ(holds, 3);
    EXPECT_EQ(gSystemHeap->fAllocLock.fEnterCount, 0);
    gObjectHeap->fGCDisableCount = 1;
    // collectorRecord lives on this stack, so the heap must not keep its address after the test.
    gObjectHeap->fGCThread = nullptr;
}

}  // namespace
