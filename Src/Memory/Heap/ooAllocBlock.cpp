// The allocation road: every block of every heap comes from ooMemory::AllocBlock, which
// collects, waits for finalization, purges and notifies the low-memory object before it
// gives up with the preallocated OutOfMemoryError.
#include <cstdio>
#include <cstring>

#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooGCPriority.h"
#include "Memory/Heap/ooMemoryServices.h"
#include "Memory/Heap/ooOutOfMemoryReport.h"
#include "Memory/Heap/ooPurgeProcs.h"
#include "Memory/Heap/ooSystemMemory.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Platform/ooPlatformTime.h"
#include "Runtime/Threads/ooThread.h"
#include "Runtime/Threads/ooThreadServices.h"

namespace {

// Largest payload whose block, with its boundary tag, still fits a header.
const uint32_t kMaxPayload = kMaxBlockSize - 8;

// Before start-up has made the preallocated error there is no object to throw; the class
// name is thrown as text then (ThrowVMException), never a null exception object.
[[noreturn]] void ThrowPreallocatedOutOfMemory() {
    ThrowVMException(GetPreallocatedOutOfMemoryError(), "java/lang/OutOfMemoryError");
}

// NewOutOfMemoryError falls back to the preallocated error itself.
[[noreturn]] void ThrowNewOutOfMemory() {
    ThrowVMException(NewOutOfMemoryError(), "java/lang/OutOfMemoryError");
}

}  // namespace

// ---- Triggers.

uint32_t gGCStressInterval;
bool gCollectionRunning;

bool GCStressTick() {
    static uint32_t sCount;
    if (gGCStressInterval <= 1) return true;
    if (++sCount < gGCStressInterval) return false;
    sCount = 0;
    return true;
}

bool ooMemory::ShouldCollectYoung() {
    if (!fGCAllowed || !gGenerationalActive) return false;
    uint32_t youngSize = gCmdLineArgs.fGCYoungSize ? gCmdLineArgs.fGCYoungSize : 409600;
    uint32_t tenth = fHeapSize / 10;
    return fYoungBytes >= (youngSize < tenth ? youngSize : tenth);
}

bool ooMemory::ShouldCollect() {
    if (!fGCAllowed) return false;
    int64_t estimate = int64_t(fFinalizeBytes) + fObjectBytesSinceGC - fFreedBytes - fYoungBytes;
    int64_t share = fObjectBytesSinceGC / 8;
    if (share > estimate) estimate = share;
    int64_t available = int64_t(fHeapSize) + fHeldBytes - fUsed;
    return estimate >= available / (fFreeDivisor ? fFreeDivisor : 3);
}

uint32_t ooMemory::RequestGC(int bits) {
    if (gCollectionRunning) return 0;
    ooMemory* heap = this;
    while (heap->fGCDisableCount != 0 || !heap->fGCAllowed) {
        if (heap != gNativeHeap || heap == gObjectHeap || gObjectHeap == nullptr) return 0;
        heap = gObjectHeap;
    }
    if (gCmdLineArgs.fIncrementalGC && heap->fGCThread != nullptr && ooThread_Current() != heap->fGCThread) {
        return heap->HandOffCollection(bits);
    }
    int32_t priority = RaiseToCollectorPriority();
    uint32_t result = heap->CollectGarbage(bits);
    RestorePriority(priority);
    return result;
}

void ForceGC(bool compact) {
    if (gObjectHeap == nullptr) return;
    gObjectHeap->AllocLock();
    gObjectHeap->RequestGC(compact ? kGCFull | kGCCompact : kGCFull);
    gObjectHeap->AllocUnlock();
    WakeFinalizerThread();
}

// ---- Low-memory threshold.

void ooMemory::SetThresholdNotify(uint32_t value, ooObject* object) {
    // The object stays reachable while it is set: the collector must not free an object
    // the allocator will notify later. The hold is taken before the heap lock: making it
    // may throw OutOfMemoryError, and a throw must not leave this frame's hold on the lock.
    if (object != nullptr) AddObjectRef(object);
    AllocLock();
    ooObject* previous = fThresholdObject;
    fThresholdObject = object;
    fThresholdValue = object != nullptr ? value : 0;
    if (previous != nullptr) RemoveObjectRef(previous);
    AllocUnlock();
}

bool ooMemory::BelowThreshold(uint32_t blockSize) {
    if (fThresholdValue == 0) return false;
    uint64_t room = uint64_t(fHeapSize > fUsed ? fHeapSize - fUsed : 0) + blockSize;
    return room < fThresholdValue;
}

void ooMemory::NotifyThreshold(char tag) {
    ooObject* object = fThresholdObject;
    if (object == nullptr) return;
    if (gCmdLineArgs.fVerboseGC) std::printf("Memory Threshold Exceeded - Notify Object (%c).\n", tag);
    NotifyThresholdObject(object);
    fThresholdValue = 0;
    fThresholdObject = nullptr;
    RemoveObjectRef(object);
}

// Returns whether the object was notified (the caller then retries its allocation).
bool ooMemory::CheckThreshold(uint32_t blockSize, char tag) {
    if (!BelowThreshold(blockSize)) return false;
    fGCFlags |= kGCFlagClearSoftReferences;
    RequestGC(kGCFull | kGCCompact);
    if (!BelowThreshold(blockSize)) return false;
    NotifyThreshold(tag);
    AllocUnlock();
    WakeFinalizerThread();
    PlatformSleepMillis(200);
    AllocLock();
    RequestGC(kGCFull | kGCCompact);
    return true;
}

// ---- The core routine.

// A normal collection and, with the full part, up to six full collections, each followed
// by a pause for the finalizer thread.
void ooMemory::CollectionSequence(bool full) {
    RequestGC(kGCNormal);
    if (!full) return;
    for (int round = 0; round < 6; round++) {
        uint32_t freed = RequestGC(kGCFull);
        // Without anything freed or waiting for finalization there is nothing to wait for.
        if (freed == 0 && fFinalizeCount == 0) break;
        AllocUnlock();
        WakeFinalizerThread();
        PlatformSleepMillis(100);
        AllocLock();
        if (freed == 0 || fFinalizeCount == 0) break;
    }
}

uint32_t* ooMemory::TakeBlock(uint32_t blockSize) {
    if (SmallListsOn() && blockSize <= kSmallBlockMax) {
        if (uint32_t* block = PopSmall(blockSize)) return block;
    }
    if (fMaxSize > fUsed && fMaxSize - fUsed < fSoftRefThreshold) fGCFlags |= kGCFlagClearSoftReferences;
    return CarveBlock(blockSize, false);
}

// Steps 12 to 16: the header, the statistics, the bitmap, zeroing and the class word.
// Returns whether a usage event is due.
bool ooMemory::FinishBlock(uint32_t* block, uint32_t kind, uint32_t size, bool zero, uint32_t classWord) {
    uint32_t blockSize = HeaderSize(*block);
    fUsed += blockSize;
    uint32_t header = blockSize | kind;
    if (kind == kBlockRaw) {
        fRawBytes += blockSize;
    } else {
        fObjectBytesSinceGC += blockSize;
        if (gGenerationalActive && fGCAllowed && blockSize <= kYoungObjectLimit) {
            fYoungBytes += blockSize;
            header |= kBlockYoung;
            MarkCard(block);
        }
    }
    *block = header;
    if (kind != kBlockRaw) {
        WidenBitmapHints(block);
        SetObjectBit(block);
    }
    if (zero) {
        // Small payloads are cleared in place; a call costs more than the words.
        if (size <= kSmallBlockMax) {
            for (uint32_t i = 1, words = (size + 3) / 4; i <= words; i++) block[i] = 0;
        } else {
            std::memset(block + 1, 0, size);
        }
    }
    if (kind == kBlockObject) block[1] = classWord == 0xFFFFFFFFu ? 0 : classWord;
    // Usage never exceeds 32 bits, so the low word of the peak is the peak.
    if (fUsed > static_cast<uint32_t>(fPeakUsage)) fPeakUsage = fUsed;
    if (!fUsageThresholdExceeded && fUsageThreshold > 0 && int64_t(fUsed) > fUsageThreshold) {
        fUsageThresholdCount++;
        fUsageThresholdExceeded = 1;
        return true;
    }
    return false;
}

void ooMemory::PostUsageEvent() { PostThresholdEvent(kHeapUsageEvent, fUsed, fUsageThresholdCount); }

void ooMemory::PostCollectionUsageEvent() {
    PostThresholdEvent(kCollectionUsageEvent, fUsageAfterLastGC, fCollectionUsageThresholdCount);
}

void ooMemory::PostThresholdEvent(int32_t kind, int64_t used, int64_t count) {
    if (fNotifier == nullptr) return;
    HeapUsageEvent* event = static_cast<HeapUsageEvent*>(TryAllocRawOn(gNativeHeap, sizeof(HeapUsageEvent)));
    if (event == nullptr) return;
    std::memset(event, 0, sizeof *event);
    event->fKind = kind;
    event->fInitial = fInitialSize;
    event->fUsed = used;
    event->fCommitted = fHeapSize;
    event->fMaximum = fMaxSize;
    event->fCount = count;
    PostHeapUsageEvent(fNotifier, event);
}

void* ooMemory::AllocBlock(ooThread* thread, uint32_t size, uint32_t kind, bool zero, uint32_t classWord) {
    return AllocBlockCounted(thread, size, kind, zero, classWord, nullptr, false);
}

// Steps 2 to 11 of the road: a block, after collections, purges and the low-memory
// notification as needed; throws (with the lock released) when the heap is exhausted.
uint32_t* ooMemory::TakeBlockOrCollect(uint32_t blockSize) {
    bool firstFailure = true;
    bool collected = false;
    if (fGCAllowed && gCmdLineArgs.fStressGC && GCStressTick()) CollectionSequence(false);
    uint32_t* block;
    while ((block = TakeBlock(blockSize)) == nullptr) {
        if (firstFailure) {
            fGCFlags |= kGCFlagClearSoftReferences;
            firstFailure = false;
            CollectionSequence(true);
        } else if (!collected) {
            collected = true;
            CollectionSequence(true);
        } else {
            // A purge procedure that gave memory back lets this request have it.
            bool purged = gObjectHeap != nullptr && gObjectHeap->fPurgerCount != 0;
            RunPurgeProcs(kPurgeExhausted);
            if (purged && (block = TakeBlock(blockSize)) != nullptr) break;
            if (CheckThreshold(blockSize, 'b')) {
                CollectionSequence(false);
                continue;
            }
            if (gCmdLineArgs.fVerboseOutOfMemory) ReportExhaustedHeap(this, blockSize);
            AllocUnlock();
            if (fThresholdObject != nullptr) {
                AllocLock();
                NotifyThreshold('c');
                AllocUnlock();
            }
            ThrowPreallocatedOutOfMemory();
        }
    }
    return block;
}

void* ooMemory::AllocBlockCounted(ooThread* thread, uint32_t size, uint32_t kind, bool zero, uint32_t classWord,
                                  uint32_t* counter, bool finalizable) {
    if (size > kMaxPayload) ThrowPreallocatedOutOfMemory();
    uint32_t blockSize = (size + 7) & ~3u;
    if (blockSize < 8) blockSize = 8;  // a free block needs its list link
    AllocLock();
    // The common case first: a small block from its size list.
    uint32_t* block = nullptr;
    if (blockSize <= kSmallBlockMax && !gSmallHeapDisabled && !gCmdLineArgs.fStressGC) block = PopSmall(blockSize);
    if (block == nullptr) block = TakeBlockOrCollect(blockSize);
    bool eventDue = FinishBlock(block, kind, size, zero, classWord);
    void* payload = block + 1;
    if (counter != nullptr) (*counter)++;
    if (finalizable) LinkFinalizable(static_cast<ooObject*>(payload), classWord);
    if (kind == kBlockObject) {
        ooThread* record = thread ? thread : ooThread_Current();
        if (record) record->fResultObject = static_cast<ooObject*>(payload);
    }
    AllocUnlock();
    if (eventDue) PostUsageEvent();
    return payload;
}

// ---- The callers' forms.

void* TryAllocEarlyRaw(uint32_t size) {
    if (size > kMaxPayload) return nullptr;
    if (size < 8) size = 8;
    size = (size + 3) & ~3u;
    return AllocChainedSystemBlock(size);
}

void* AllocEarlyRaw(uint32_t size) {
    if (size > kMaxPayload) ThrowNewOutOfMemory();
    void* block = TryAllocEarlyRaw(size);
    if (block == nullptr) ThrowPreallocatedOutOfMemory();
    return block;
}

void* ooMemory::AllocRaw(uint32_t size) {
    if (!fReady) return AllocEarlyRaw(size);  // early start-up: the heap is not usable yet
    if (size > kMaxPayload) ThrowNewOutOfMemory();
    if (size < 8) size = 8;
    size = (size + 3) & ~3u;
    return AllocBlock(nullptr, size, kBlockRaw, false, 0);
}

void* ooMemory::TryAllocRaw(uint32_t size) {
    if (!fReady || size > kMaxPayload) return nullptr;
    if (size < 8) size = 8;
    uint32_t blockSize = (size + 7) & ~3u;
    AllocLock();
    uint32_t* block = nullptr;
    if (SmallListsOn() && blockSize <= kSmallBlockMax) block = PopSmall(blockSize);
    if (block == nullptr) block = CarveBlock(blockSize, false);
    if (block != nullptr) FinishBlock(block, kBlockRaw, size, false, 0);
    AllocUnlock();
    return block ? block + 1 : nullptr;
}

void* ooMemory::TryAllocRawOn(ooMemory* heap, uint32_t size) {
    return heap != nullptr ? heap->TryAllocRaw(size) : nullptr;
}

// AllocObject and AllocObjectForThread: ooThreadAllocCache.cpp, with the cache they try first.

void* ooMemory::AllocClass(uint32_t size, uint32_t classWord) {
    return AllocBlockCounted(nullptr, size, kBlockObject, true, classWord, &fClassObjectCount, false);
}

// Before InitMemorySystem there is no system heap: the caller gets its null answer.
void* SafeSystemHeapAlloc(uint32_t size) {
    if (gSystemHeap == nullptr) return nullptr;
    // Without a thread record there is no catch record: the road's throw cannot be caught.
    if (ooThread_Current() == nullptr) return TryAllocRawOrEarly(gSystemHeap, size);
    void* volatile result = nullptr;
    ooCatchHandler record;
    if (OO_TRY(record)) result = gSystemHeap->AllocRaw(size);
    PopInterpreterTryFrame(&record);
    return result;
}

void SafeSystemHeapFree(void* p) { FreeRawBlockOf(gSystemHeap, p); }

// A finalizable object joins fFinalizableList through its class's hidden link word.
void ooMemory::LinkFinalizable(ooObject* object, uint32_t classWord) {
    uint32_t offset = FinalizeLinkOffsetOf(classWord);
    if (offset == 0) return;
    *reinterpret_cast<ooObject**>(reinterpret_cast<uint8_t*>(object) + offset) = fFinalizableList;
    fFinalizableList = object;
    fFinalizableCount++;
}
