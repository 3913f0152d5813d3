// The collector's driver, the full collection and the young one. The world is stopped,
// every object reachable from the roots is marked, the reference passes and the
// finalization queue decide the fate of weakly reachable and finalizable objects
// (ooReferences.h), and the sweep frees the rest. With -Xgengc active, collections asked
// for without bits are young instead (ooYoungGeneration.h).
//
// Roots: the counted holds of the heap (its handles are weak), the objects waiting for
// finalization, the wait objects of reference queues still to be notified, the
// low-memory object, the name space's roots (interned strings, every class of the class
// table with its statics, its constant-pool strings and its reflection cache; classes of
// other loaders live as long as their loader), every thread's record fields and frames
// (Java frames and GC frames through the stack walker), and, read conservatively, every
// word of every thread's machine stack and saved registers that is the start of an
// object. The last keeps objects alive that C code holds in locals between allocations;
// such roots are pinned, so a compaction never moves what they name.
#include <cstdio>
#include <cstdlib>

#include "ClassLoading/NameSpace/ooNameSpace.h"
#include "Memory/Collector/ooClassUnloading.h"
#include "Memory/Collector/ooCollector.h"
#include "Memory/Collector/ooCompaction.h"
#include "Memory/Collector/ooReferences.h"
#include "Memory/Collector/ooYoungGeneration.h"
#include "Memory/Heap/ooCardTable.h"
#include "Memory/Objects/ooGCLog.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooMemoryServices.h"
#include "Memory/Heap/ooPurgeProcs.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Memory/StackWalk/ooStackTraceIterator.h"
#include "Native/Ref/ooReferenceNatives.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Platform/ooPlatformTime.h"
#include "Runtime/Threads/ooJThread.h"
#include "Runtime/Threads/ooThread.h"

uint32_t gCollectionCount;
bool gVerifyAfterGC;
bool gScanNativeStacks = true;
void (*gCollectionResumedHook)(ooMemory* heap);

namespace {

// Sum of the elapsed milliseconds of collections that printed a verbose line.
int64_t sVerboseTotalMillis;
// "Full GC" or "GC" (a young collection) for the running collection.
const char* sCollectionName = "Full GC";

void PinValue(ooObject* object) {
    if (object == nullptr) return;
    uint32_t word = reinterpret_cast<uint32_t>(object);
    PinRoot(&word, nullptr, nullptr);
}

// The objects of a finalization list, linked through each class's hidden link word.
void PinFinalizationList(ooObject* head) {
    for (ooObject* object = head; object != nullptr;) {
        PinValue(object);
        uint32_t offset = FinalizeLinkOffsetOf(object->fVTable & ~3u);
        if (offset == 0) break;
        object = *reinterpret_cast<ooObject**>(reinterpret_cast<uint8_t*>(object) + offset);
    }
}

void ScanNativeStacks(ooMemory* heap) {
    if (!gScanNativeStacks) return;
    ooThread* self = ooThread_Current();
    if (self != nullptr) ooJThread::ScanNativeStack(self, PinRoot, nullptr, nullptr);
    for (ooThread* thread = ooJThread::ThreadQueue(); thread != nullptr; thread = thread->fThreadQueue_next) {
        if (thread != self && thread->fStarted) ooJThread::ScanNativeStack(thread, PinRoot, nullptr, nullptr);
    }
    DrainMarkStack(heap);
}

// A young collection marks from the older cards after the roots that promote and before
// the threads' roots, which never promote.
void MarkRoots(ooMemory* heap, bool young) {
    MarkObjectTable(heap, heap->fGlobalRefs);
    // Handles (fObjectRefs) are weak: ClearUnreachableHandles empties those left unmarked.
    PinValue(heap->fThresholdObject);
    // Objects waiting for their finalizer are roots; merely finalizable ones are not.
    PinFinalizationList(heap->fFinalizeQueue);
    MarkPendingReferenceQueues(PinRoot);
    DrainMarkStack(heap);
    if (ooNameSpace* nameSpace = SystemNameSpace()) {
        void (*classRoot)(uint32_t*, void*, void*) = young ? PinClassRootYoung : PinRoot;
        nameSpace->ScanRoots(PinRoot, classRoot, nullptr, nullptr);
        DrainMarkStack(heap);
        if (young) {
            // Nothing is unloaded by a young collection: classes of class loaders are
            // roots of it, scanned again like the system's.
            nameSpace->ScanLoaderClassRoots(PinRoot, classRoot, nullptr, nullptr);
            DrainMarkStack(heap);
            ScanOlderCards(heap);
        }
        // Classes of class loaders are no roots of a full collection: their loaders keep
        // them (class unloading).
        gPromotionOn = false;
        nameSpace->ScanThreadRoots(PinRoot, PinRoot, PinRoot, PinRoot, nullptr, nullptr);
        DrainMarkStack(heap);
    } else {
        // Without a name space (tests of the heap alone) the threads' frames are still roots.
        if (young) ScanOlderCards(heap);
        gPromotionOn = false;
        for (ooThread* thread = ooJThread::ThreadQueue(); thread != nullptr; thread = thread->fThreadQueue_next) {
            ScanThreadFramesForGC(thread, PinRoot, nullptr, nullptr);
            PinValue(thread->fResultObject);
        }
        if (ooThread* self = ooThread_Current()) {
            ScanThreadFramesForGC(self, PinRoot, nullptr, nullptr);
            PinValue(self->fResultObject);
        }
        DrainMarkStack(heap);
    }
    ScanNativeStacks(heap);
    gPromotionOn = true;
}

// Interned strings stay in the intern table while unreachable (the sweep never frees
// one); their characters must stay with them.
void KeepInternedStrings(ooMemory* heap);

void FullCollection(ooMemory* heap, int bits) {
    ActivateGenerationalIfDue();
    ClearMarks(heap);
    BeginRootScanForCompaction(heap);
    if (!heap->fStopFinalizer) MarkRoots(heap, false);
    EndRootScanForCompaction();
    KeepInternedStrings(heap);
    KeepReferents(heap);
    QueueFinalizableObjects(heap);
    ClearReferences(heap);
    if ((bits & kGCMarkOnly) == 0) {
        ClearUnreachableHandles(heap);
        SweepHeap(heap, (bits & kGCCompact) != 0);
        if (gGenerationalActive) AfterFullSweep(heap);
        WakeFinalizerThread();
    } else if (gGenerationalActive) {
        ClearYoungMarks(heap);
    }
    // Marking promoted every young object an old one refers to.
    if (gGenerationalActive) ClearOlderCards(heap);
}

// The young collection (ooYoungGeneration.h): roots, older cards, threads, then the
// young sweep over the newer cards.
void YoungCollection(ooMemory* heap) {
    if (!heap->fStopFinalizer) MarkRoots(heap, true);
    FinishYoungMarking(heap);
    KeepWeaklyReachableInYoungCollection(heap);
    ClearUnreachableYoungHandles(heap);
    QuickSweep(heap);
}

void PrintVerbose(ooMemory* heap, uint32_t usedBefore, int64_t cpuMillis, int64_t elapsed, int64_t startMillis,
                  uint32_t freed) {
    sVerboseTotalMillis += elapsed;
    if (!gCmdLineArgs.fVerboseGCDetail) {
        std::printf("[%s#%d %dK->%dK(%dK), %0.6f secs]\n", sCollectionName, static_cast<int>(gCollectionCount),
                    static_cast<int>(usedBefore / 1024), static_cast<int>(heap->fUsed / 1024),
                    static_cast<int>(heap->fHeapSize / 1024), static_cast<double>(cpuMillis) / 1000.0);
    } else {
        static bool sRead;
        static int64_t sThreshold;
        if (!sRead) {
            sRead = true;
            const char* text = std::getenv("VARNE_GCDETAIL_THRESHOLD");
            sThreshold = text != nullptr ? std::atol(text) : 0;
        }
        if (elapsed >= sThreshold) {
            uint32_t high = static_cast<uint32_t>(static_cast<uint64_t>(startMillis) >> 32);
            uint32_t low = static_cast<uint32_t>(startMillis);
            double average = static_cast<double>(sVerboseTotalMillis) / gCollectionCount;
            const char* name = ooThread_CurrentName();
            if (name == nullptr) name = "";
            if (cpuMillis < elapsed) {
                std::printf("[%s] %s#%d [0x%08X%08X] took %ld millis (%ld millis spent in other tasks) to reclaim %ld "
                            "bytes (%ld objects) (avg-time:%g running-total:%d heap-size:%d largest-free:%d "
                            "live-objects:%ld)\n",
                            name, sCollectionName, static_cast<int>(gCollectionCount), high, low,
                            static_cast<long>(elapsed), static_cast<long>(elapsed - cpuMillis), static_cast<long>(freed),
                            static_cast<long>(heap->fLastReclaimed), average, static_cast<int>(sVerboseTotalMillis),
                            static_cast<int>(heap->fUsed), static_cast<int>(heap->LargestFreeBlock()),
                            static_cast<long>(heap->fObjectCount));
            } else {
                std::printf("[%s] %s#%d [0x%08X%08X] took %ld millis to reclaim %ld bytes (%ld objects) (avg-time:%g "
                            "running-total:%d heap-size:%d largest-free:%d live-objects:%ld)\n",
                            name, sCollectionName, static_cast<int>(gCollectionCount), high, low,
                            static_cast<long>(elapsed), static_cast<long>(freed), static_cast<long>(heap->fLastReclaimed), average,
                            static_cast<int>(sVerboseTotalMillis), static_cast<int>(heap->fUsed),
                            static_cast<int>(heap->LargestFreeBlock()), static_cast<long>(heap->fObjectCount));
            }
        }
    }
    std::fflush(stdout);
}

}  // namespace

namespace {
void KeepInternedStrings(ooMemory* heap) {
    ooClass* stringClass = static_cast<ooClass*>(heap->fStringClass);
    if (stringClass == nullptr) return;
    auto keep = [heap, stringClass](uint32_t* block) {
        if (!HeaderIsObject(*block)) return;
        ooObject* object = static_cast<ooObject*>(PayloadOf(block));
        if (object->Class() != stringClass) return;
        if (!static_cast<ooString*>(object)->HasFlag(ooString::fConst)) return;
        // The intern table's chains link through the strings: none of them may move.
        if ((*block & kBlockMark) != 0) {
            *block |= kBlockPinned;
            return;
        }
        PinValue(object);
        DrainMarkStack(heap);
    };
    for (HeapRegion* region = heap->fHeapList; region != nullptr; region = region->fNext) {
        uint32_t* end = region->End();
        for (uint32_t* block = region->Blocks(); block < end; block = NextBlock(block)) {
            if (HeaderKind(*block) == kBlockSubHeap) {
                uint32_t* innerEnd =
                    reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(block) + HeaderSize(*block) - 8);
                for (uint32_t* b = block + 1; b < innerEnd; b = NextBlock(b)) keep(b);
            } else {
                keep(block);
            }
        }
    }
}
}  // namespace

void ReadGCStressSetting() {
    ReadCompactionSetting();
    const char* text = std::getenv("VARNESTRESSGC");
    long every = text != nullptr ? std::atol(text) : 0;
    if (every <= 0) return;
    gGCStressInterval = static_cast<uint32_t>(every);
    gCmdLineArgs.fStressGC = true;
    gVerifyAfterGC = true;
}

void ScanThreadFramesForGC(ooThread* thread, void (*visit)(uint32_t*, void*, void*), void* a, void* b) {
    struct Context {
        void (*fVisit)(uint32_t*, void*, void*);
        void* fA;
        void* fB;
    } context{visit, a, b};
    ooPlatform_x86::StackTraceIterator walker(thread);
    auto forward = [](ooObject** slot, void* c, void*) {
        Context* context = static_cast<Context*>(c);
        context->fVisit(reinterpret_cast<uint32_t*>(slot), context->fA, context->fB);
    };
    GCLogThreadScan(gObjectHeap, thread);
    walker.GcScanRoots(forward, forward, &context, nullptr);
    GCLogThreadDone(gObjectHeap, thread);
}

uint32_t ooMemory::CollectGarbage(int bits) {
    if (fGCDisableCount != 0 || !fGCAllowed) return 0;
    if (fPurgerCount != 0) RunPurgeProcs(kPurgeAtCollection);
    uint32_t number = fGCNumber;
    AllocLock();
    if (fGCNumber != number) {
        AllocUnlock();
        return 0;
    }
    int64_t startMillis = PlatformCurrentTimeMillis();
    int64_t cpuStart = GetProcessCpuTimeNanos();
    uint32_t objectsBefore = fObjectCount;
    uint32_t usedBefore = fUsed;
    fGCNumber++;
    ooJThread::SuspendAll(false, false);
    if (sJVMPIProfilerActive) JVMPIPostGCStart();
    GCLogStart(this, fGCNumber, static_cast<uint32_t>(bits));
    // Set only while the other threads are stopped: an allocation of theirs in another heap
    // must still be able to wait for a collection.
    gCollectionRunning = true;
    uint32_t freed;
    // Young unless asked for a full, compacting or marking-only collection.
    if (gGenerationalActive && (bits & (kGCFull | kGCCompact | kGCMarkOnly)) == 0) {
        sCollectionName = "GC";
        if (gVerifyAfterGC && CheckHeap(this) != 0) {
            // A missed write barrier shows here, before the young sweep frees what it hid.
            std::printf("[GC] heap corrupt before collection #%d\n", static_cast<int>(gCollectionCount + 1));
            std::fflush(stdout);
            std::abort();
        }
        uint32_t freedBefore = fFreedBytes;
        YoungCollection(this);
        freed = fFreedBytes - freedBefore;
        fObjectBytesSinceGC = fObjectBytesSinceGC > freed ? fObjectBytesSinceGC - freed : 0;
    } else {
        sCollectionName = "Full GC";
        FullCollection(this, bits);
        freed = fFreedBytes;
        fObjectBytesSinceGC = 0;
    }
    fFreedBytes = 0;
    fLastFreedBytes = freed;
    fLastReclaimed = objectsBefore > fObjectCount ? objectsBefore - fObjectCount : 0;
    fYoungBytes = 0;
    // Checked before the other threads run again: a thread that has stored a reference but
    // not yet set its card (ooWriteBarrier.h) is never seen half way.
    if (gVerifyAfterGC && CheckHeap(this) != 0) {
        std::printf("[GC] heap corrupt after collection #%d\n", static_cast<int>(gCollectionCount + 1));
        std::fflush(stdout);
        std::abort();
    }
    GCLogDone(this);
    gCollectionRunning = false;
    if (sJVMPIProfilerActive) JVMPIPostGCFinish(fObjectCount, fUsed, fHeapSize);
    ooJThread::ResumeAll(false, false);
    if (gCollectionResumedHook != nullptr) gCollectionResumedHook(this);
    int64_t cpuMillis = cpuStart > 0 ? (GetProcessCpuTimeNanos() - cpuStart) / 1000000 : 0;
    int64_t elapsed = PlatformCurrentTimeMillis() - startMillis;
    if (bits == kGCNormal) {
        fNormalGCCount++;
        fNormalGCMillis += elapsed;
    } else {
        fOtherGCCount++;
        fOtherGCMillis += elapsed;
    }
    fUsageAfterLastGC = fUsed;
    if (fCollectionUsageThreshold > 0) {
        if (int64_t(fUsed) > fCollectionUsageThreshold && !fCollectionUsageThresholdExceeded) {
            fCollectionUsageThresholdCount++;
            fCollectionUsageThresholdExceeded = 1;
            PostCollectionUsageEvent();
        } else if (int64_t(fUsed) < fCollectionUsageThreshold) {
            fCollectionUsageThresholdExceeded = 0;
        }
    }
    if (fUsageThreshold > 0 && int64_t(fUsed) < fUsageThreshold) fUsageThresholdExceeded = 0;
    gCollectionCount++;
    if (gCmdLineArgs.fVerboseGC && bits != 5) PrintVerbose(this, usedBefore, cpuMillis, elapsed, startMillis, freed);
    fGCFlags = 0;
    ResetDiscoveredReferences();
    AllocUnlock();
    return freed;
}
