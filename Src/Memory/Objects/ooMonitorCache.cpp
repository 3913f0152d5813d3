// The two monitor caches, the choice between them, their statistics, iteration, the
// monitor table dump and the collector's side (release and back-pointer fixing).
#include "Memory/Objects/ooMonitor.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <semaphore.h>

#include "ClassLoading/Records/ooClass.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooSystemMemory.h"
#include "Memory/Objects/ooObject.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/IO/ooOutputStream.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Platform/ooPlatformTime.h"
#include "Runtime/Threads/ooJThread.h"
#include "Runtime/Threads/ooThreadQueueLock.h"
#include "Runtime/Threads/ooThreadServices.h"

// PrepareSection gives this one name to the critical section of each record, so a section called
// this belongs to a monitor and not to a VM lock.
const char kMonitorSectionName[] = "<monitor>";

namespace {

// Records held back from ordinary requests in the fixed cache, so that building an
// OutOfMemoryError or running a collection can still get monitors.
const uint32_t kReserve = 10;

// At most one of these two pointers is set after Initialize. Code that picks a cache tests
// sFixedCache first, so the fixed cache wins if Select is given both.
ooMonitor::FixedSizeCache* sFixedCache;
ooMonitor::Cache* sCache;
// Counts records for both kinds of cache and is guarded by the thread queue lock, not by the
// allocation lock. fCapacity and fPeak only grow.
ooMonitor::Statistics sStatistics;

void FullCollection() {
    if (gObjectHeap != nullptr) gObjectHeap->RequestGC(kGCFull);
}
ooMonitor::CollectProc sCollect = FullCollection;

// Before the object heap exists (early start-up, a single thread) monitors still need a
// lock of their own.
ooCriticalSectionMD* FallbackLock() {
    // The plain flag needs no lock of its own because this path is meant for the single start-up
    // thread.
    static ooCriticalSectionMD sSection;
    static bool sReady;
    if (!sReady) {
        ooCriticalSection_Init(&sSection, "ooMonitor::Lock");
        sReady = true;
    }
    return &sSection;
}

// The choice is made afresh on each call. A Lock and its Unlock therefore meet on the same section
// only if the heap's lock does not appear between them.
ooCriticalSectionMD* AllocationLock() {
    if (gObjectHeap != nullptr && gObjectHeap->fLock != nullptr) return gObjectHeap->fLock;
    return FallbackLock();
}

// A record's section is initialised when first handed out and again after a release, which
// takes it off the list of sections and clears it (a null semaphore pointer).
void PrepareSection(Condition* record) {
    if (record->fSection.fSemaphore == nullptr) ooCriticalSection_Init(&record->fSection, kMonitorSectionName);
}

// Runs once for each record handed out, whether or not an object ever gets it. GiveBack and
// ReleaseMonitor undo the count, while the cache's own fInUse is raised separately by
// CountAttached.
void CountNew() {
    EnterThreadQueueLock();
    sStatistics.fInUse++;
    while (sStatistics.fInUse > sStatistics.fCapacity) sStatistics.fCapacity += ooMonitor::Cache::kPerChunk;
    if (sStatistics.fInUse > sStatistics.fPeak) {
        sStatistics.fPeak = sStatistics.fInUse;
        sStatistics.fPeakTime = PlatformCurrentTimeMillis();
    }
    LeaveThreadQueueLock();
}

const char* ThreadName() { return ooThread_CurrentName(); }

// Leaves the section zeroed, because the null semaphore pointer is what makes PrepareSection
// initialise it at the next hand-out. The null key makes Dump and NextOwnedBy pass over the record
// while it is free.
void ResetRecord(Condition* record) {
    record->fKey = nullptr;
    ooCriticalSection_Release(&record->fSection);
    sem_destroy(record->fSection.fSemaphore);
    std::memset(static_cast<void*>(&record->fSection), 0, sizeof record->fSection);
}

}  // namespace

namespace ooMonitor {

// ---- The fixed cache.

FixedSizeCache::FixedSizeCache(uint32_t size) : fSize(size) {
    // A size of 0 still asks for a 4-byte block. Zeroing matters: a record that was never used
    // must show a null key and a null semaphore pointer.
    uint32_t bytes = size * sizeof(Condition);
    fRecords = static_cast<Condition*>(AllocSystemBlock(bytes == 0 ? 4 : bytes));
    std::memset(static_cast<void*>(fRecords), 0, bytes);
}

void FixedSizeCache::Lock() { ooMonitor::Lock(); }
void FixedSizeCache::Unlock() { ooMonitor::Unlock(); }

// The caller holds the allocation lock and keeps it on a normal return. The steps are: collect if
// records run low, take a freed record, and only then touch a fresh one.
Condition* FixedSizeCache::New(bool reserve) {
    bool verbose = gCmdLineArgs.fVerboseMonitors;
    // With fSize 64 the test first holds at fInUse 55, as 55 + 10 is 65. A cache of fewer than 10
    // records is always low.
    if (fInUse + kReserve > fSize) {
        // A request made while a collection is running must not start another one, so fCollecting
        // sends it to the reserve just like a reserve request.
        if (reserve || fCollecting) {
            if (verbose) {
                std::printf("[verbose-monitors] Thread '%s' has no monitors available - using reserve monitors for %s "
                            "(Monitors used: %d / %d)\n",
                            ThreadName(), reserve ? "OutOfMemoryError" : "GC", fHighWater, fSize);
            }
        } else {
            fCollecting = true;
            if (verbose) {
                std::printf("[verbose-monitors] Thread '%s' Scheduling GC - Running out of monitors. "
                            "(Monitors used: %d / %d)\n",
                            ThreadName(), fInUse, fSize);
            }
            sCollect();
            fCollecting = false;
            // The collection lowers fInUse through ReleaseMonitor, so the same test now tells
            // whether it freed enough.
            if (fInUse + kReserve > fSize) {
                if (gCmdLineArgs.fVerboseGCDetail) {
                    std::printf("[verbose-monitors] FATAL - GC did not release any monitors - monitor cache size "
                                "needs to be increased: (Monitors used: %d / %d)\n",
                                fInUse, fSize);
                }
                // The throw does not come back here, so the lock taken by the caller has to be
                // dropped first.
                ooMonitor::Unlock();
                ThrowVMException(NewOutOfMemoryError(), "java/lang/OutOfMemoryError");
            }
        }
    }
    // Read only after the possible collection, because ReleaseMonitor pushes the records it frees
    // onto this list.
    Condition* record = fFreeList;
    if (record != nullptr) {
        fFreeList = record->fLink;
        record->fLink = nullptr;
    } else if (fHighWater == fSize) {
        // Nothing is left to lock with: every later synchronized block would fail. A
        // failure status tells scripts and parents that the run did not finish.
        std::printf("FATAL ERROR: Monitor cache is completely full. Aborting\n");
        std::fflush(stdout);
        std::exit(1);
    } else {
        // Records below fHighWater have been handed out at least once, and those from it upwards
        // are still zeroed. The index never falls, since freed records come back through the free
        // list.
        record = &fRecords[fHighWater++];
    }
    PrepareSection(record);
    CountNew();
    return record;
}

// The list is last in, first out and has no lock of its own. The record's old fLink is
// overwritten, so freeing a record twice would tie the list into a loop.
void FixedSizeCache::Free(Condition* record) {
    record->fLink = fFreeList;
    fFreeList = record;
}

// ---- The resizable cache.

Condition* Cache::New() {
    Condition* record = fFreeList;
    if (record != nullptr) {
        fFreeList = record->fLink;
        record->fLink = nullptr;
    } else {
        // Only the newest chunk can be partly used, because another is added once fUsed reaches
        // kPerChunk. Records never move, so pointers to them stay good as the cache grows.
        if (fUsed >= kPerChunk) {
            // The extra pointer after the last record is the link to the next older chunk, reached
            // through ChunkLink.
            uint32_t bytes = kPerChunk * sizeof(Condition) + sizeof(Condition*);
            Condition* chunk = static_cast<Condition*>(AllocSystemBlock(bytes));
            std::memset(static_cast<void*>(chunk), 0, bytes);
            ChunkLink(chunk) = fChunks;
            fChunks = chunk;
            fUsed = 0;
        }
        record = &fChunks[fUsed++];
    }
    PrepareSection(record);
    CountNew();
    return record;
}

void Cache::Free(Condition* record) {
    record->fLink = fFreeList;
    fFreeList = record;
}

// ---- Choice, locks and statistics.

void Initialize() {
    uint32_t size = gCmdLineArgs.fMonitorCacheSize;
    bool verbose = gCmdLineArgs.fVerboseMonitors;
    if (size != 0) {
        if (verbose) {
            std::printf("[verbose-monitors] Monitor cache set to %d entries / %d bytes \n", size,
                        size * static_cast<uint32_t>(sizeof(Condition)));
        }
        if (sFixedCache == nullptr) sFixedCache = new FixedSizeCache(size);
        sCache = nullptr;
        return;
    }
    if (verbose) {
        std::printf("[verbose-monitors] Monitor cache size not specified - using default resizable monitor cache\n");
    }
    if (sCache == nullptr) sCache = new Cache();
    sFixedCache = nullptr;
}

// Both pointers change under the allocation lock, so an Iterator, which holds that lock for its
// whole life, never sees the choice change midway.
void Select(FixedSizeCache* fixed, Cache* resizable) {
    Lock();
    sFixedCache = fixed;
    sCache = resizable;
    Unlock();
}

FixedSizeCache* ActiveFixedCache() { return sFixedCache; }
bool HasResizableCache() { return sCache != nullptr; }
// Needs a resizable cache to be selected; HasResizableCache is the test to make first.
Condition* NewResizable() { return sCache->New(); }

// Raises the active cache's fInUse, which New leaves alone. The low-records test in
// FixedSizeCache::New depends on this count.
void CountAttached() {
    if (sFixedCache != nullptr) {
        sFixedCache->fInUse++;
    } else if (sCache != nullptr) {
        sCache->fInUse++;
    }
}

// For a record that was handed out but not counted by CountAttached: only the statistics drop, not
// the cache's fInUse. The section stays initialised, so PrepareSection skips it next time.
void GiveBack(Condition* record) {
    EnterThreadQueueLock();
    sStatistics.fInUse--;
    LeaveThreadQueueLock();
    if (sFixedCache != nullptr) {
        sFixedCache->Free(record);
    } else if (sCache != nullptr) {
        sCache->Free(record);
    }
}

void Lock() { ooCriticalSection_Enter(AllocationLock()); }
void Unlock() { ooCriticalSection_Leave(AllocationLock()); }

Statistics GetStatistics() {
    EnterThreadQueueLock();
    Statistics copy = sStatistics;
    LeaveThreadQueueLock();
    return copy;
}

// Passing null restores the full collection. The previous procedure is returned so that a caller
// can put it back.
CollectProc SetCollectProc(CollectProc proc) {
    CollectProc previous = sCollect;
    sCollect = proc != nullptr ? proc : FullCollection;
    return previous;
}

// ---- Iteration.

Iterator::Iterator() { Lock(); }
Iterator::~Iterator() { Unlock(); }

// The fixed walk runs to the maximum rather than to the high-water mark, so callers must expect
// records with a null key.
Condition* Iterator::Next() {
    if (sFixedCache != nullptr) {
        if (fIndex >= sFixedCache->GetMaxMonitors()) return nullptr;
        return sFixedCache->At(fIndex++);
    }
    if (sCache == nullptr) return nullptr;
    // fStarted tells a walk that has not begun from one that has ended. Both have a null fChunk,
    // and without the flag a finished walk would start over.
    if (!fStarted) {
        fStarted = true;
        fChunk = sCache->NewestChunk();
        fInChunk = 0;
    }
    while (fChunk != nullptr && fInChunk >= sCache->UsedIn(fChunk)) {
        fChunk = Cache::OlderChunk(fChunk);
        fInChunk = 0;
    }
    return fChunk != nullptr ? &fChunk[fInChunk++] : nullptr;
}

// Continues from the position Next left, so repeated calls give the thread's owned objects one by
// one until null.
ooObject* Iterator::NextOwnedBy(ooThread* thread) {
    uint32_t owner = ooJThread::LinuxID(thread);
    while (Condition* record = Next()) {
        if (record->fKey != nullptr && record->fSection.fOwningThread == owner) return record->fKey;
    }
    return nullptr;
}

// ---- The monitor table.

namespace {
void PrintRule(ooOutputStream* out) {
    char rule[81];
    std::memset(rule, '=', 79);
    rule[79] = '\n';
    rule[80] = 0;
    // Writes 79 signs and the newline, 80 bytes in all; the closing zero is not sent.
    out->Write(rule, 80);
}
}  // namespace

// Pass locked as true when the allocation lock is already held; thread lookup then uses its
// unlocked form too.
void Dump(ooOutputStream* out, bool locked) {
    if (!locked) Lock();
    bool any = false;
    auto row = [&](Condition* record) {
        ooObject* object = record->fKey;
        // Only monitors entered at this moment get a row. The heading waits for the first such
        // row, so an idle table prints nothing.
        if (object == nullptr || record->fSection.fEnterCount == 0) return;
        if (!any) {
            PrintRule(out);
            out->Printf("Object     instanceof           Thread                       Thread name\n");
            PrintRule(out);
            any = true;
        }
        uint32_t id = record->fSection.fOwningThread;
        ooThread* owner = locked ? ooJThread::FindByLinuxIDUnlocked(id) : ooJThread::FindByLinuxID(id);
        char threadClass[100];
        char threadName[100];
        if (owner == nullptr) {
            std::snprintf(threadClass, sizeof threadClass, "<none>");
            std::snprintf(threadName, sizeof threadName, "<OS ID:%d>", static_cast<int>(id));
        } else {
            ooObject* javaThread = owner->fJavaThread;
            std::snprintf(threadClass, sizeof threadClass, "%s",
                          javaThread != nullptr ? ooObject_ClassName(javaThread) : "<none>");
            const char* name = owner->fName != nullptr ? StringUTF8(owner->fName) : nullptr;
            if (name == nullptr) name = owner->fNativeName != nullptr ? owner->fNativeName : "";
            std::snprintf(threadName, sizeof threadName, "%s", name);
        }
        const char* className = ooObject_ClassName(object);
        if (std::strcmp(className, "java/lang/Class") == 0) {
            // A class record is the java.lang.Class object itself: the row names the class.
            ooString* name = reinterpret_cast<ooClass*>(object)->fName;
            const char* text = name != nullptr ? StringUTF8(reinterpret_cast<ooObject*>(name)) : nullptr;
            // The 6 characters of "class:" plus 34 for the name fill the same 40 columns as the
            // other row form.
            out->Printf("0x%08X class:%-34.34s %-48.48s %-28.28s\n", reinterpret_cast<uint32_t>(object),
                        text != nullptr ? text : "", threadClass, threadName);
            return;
        }
        out->Printf("0x%08X %-40.40s %-48.48s %-28.28s\n", reinterpret_cast<uint32_t>(object), className,
                    threadClass, threadName);
    };
    if (sFixedCache != nullptr) {
        for (uint32_t i = 0; i < sFixedCache->HighWater(); i++) row(sFixedCache->At(i));
    } else if (sCache != nullptr) {
        sCache->ForEach([&](Condition* record) {
            row(record);
            return true;
        });
    }
    if (any) PrintRule(out);
    if (!locked) Unlock();
}

}  // namespace ooMonitor

// ---- The collector's side.

Condition* MonitorOf(ooObject* object) {
    Condition* record = static_cast<Condition*>(object->fMonitor);
    return record != nullptr && record->fKey == object ? record : nullptr;
}

void ReleaseMonitor(ooObject* object) {
    Condition* record = static_cast<Condition*>(object->fMonitor);
    if (record == nullptr) return;
    ooMonitor::FixedSizeCache* fixed = sFixedCache;
    if (fixed != nullptr && gCmdLineArgs.fVerboseMonitors) {
        std::printf("[verbose-monitors] Releasing monitor for '%s' (Monitors used: %d / %d)\n",
                    ooObject_ClassName(object), fixed->GetUsedMonitors(), fixed->GetMaxMonitors());
    }
    if (fixed != nullptr) {
        fixed->fInUse--;
    } else if (sCache != nullptr) {
        sCache->fInUse--;
    }
    EnterThreadQueueLock();
    sStatistics.fInUse--;
    LeaveThreadQueueLock();
    // The key may be a different address from object, so both monitor words are cleared. This has
    // to happen before ResetRecord wipes the key.
    if (record->fKey != nullptr) record->fKey->fMonitor = nullptr;
    object->fMonitor = nullptr;
    ResetRecord(record);
    if (fixed != nullptr) {
        fixed->Free(record);
    } else if (sCache != nullptr) {
        sCache->Free(record);
    }
}

// Run on the object at its new address, whose monitor word still leads to the record.
void FixMonitorBackPointer(ooObject* object) {
    Condition* record = static_cast<Condition*>(object->fMonitor);
    if (record != nullptr) record->fKey = object;
}
