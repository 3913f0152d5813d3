// VMSupport's memory natives: the heaps' statistics and thresholds, collection control,
// the monitor cache's counters and the JIT threshold.
#include "Native/Support/ooVMSupportNatives.h"

#include <cstring>

#include "Memory/Collector/ooCompaction.h"
#include "Memory/Heap/ooImageData.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Objects/ooMonitor.h"
#include "Memory/Objects/ooString.h"
#include "Runtime/Options/ooCmdLineArgs.h"

namespace {

// The native heap when it is a heap of its own; null when it is the object heap's storage.
ooMemory* SeparateNativeHeap() { return gNativeHeap != gObjectHeap ? gNativeHeap : nullptr; }

// Takes the allocation lock for the search, so the heap can't change under it. The answer is a
// snapshot: another thread may allocate as soon as the lock is let go. A null heap gives 0, which
// lets the natives pass gObjectHeap or SeparateNativeHeap() unchecked.
int64_t LargestFree(ooMemory* heap) {
    if (heap == nullptr) return 0;
    heap->AllocLock();
    int64_t largest = heap->LargestFreeBlock();
    heap->AllocUnlock();
    return largest;
}

int64_t FreeBytes(ooMemory* heap) {
    if (heap == nullptr) return 0;
    heap->AllocLock();
    // Both fields are read under one lock so that they belong together, and widened first so that
    // the subtraction is signed 64-bit. With a size of 4096 and 1000 used the result is 3096. The
    // base is fHeapSize, not the fMaxSize that maxMemory reports.
    int64_t free = int64_t(heap->fHeapSize) - int64_t(heap->fUsed);
    heap->AllocUnlock();
    return free;
}

// The key must not be null; getVMStatus checks that first. EnsureUTF8 has to come before UTFChars,
// whose characters strcmp then compares exactly, case included.
bool KeyIs(ooString* key, const char* text) {
    ooString::EnsureUTF8(key);
    return std::strcmp(key->UTFChars(), text) == 0;
}

}  // namespace

// Disables don't nest: 0 goes to 1 on the first disable and stays 1 on the second, so a single
// enable brings it back to 0. Enabling at 0 leaves 0, which keeps the unsigned count from
// wrapping. The function only computes; enableGC does the locking and the store.
uint32_t GCDisableCountAfter(uint32_t count, bool enable) {
    if (enable && count > 0) return count - 1;
    if (!enable && count == 0) return 1;
    return count;
}

void orvo_lang_VMSupport::setSoftReferenceThreshold(int32_t bytes) {
    RequireBootCallerOfVMSupport();
    // The cast keeps the bits, so a negative argument arrives as a large unsigned value: -1
    // becomes 4294967295.
    if (gObjectHeap != nullptr) gObjectHeap->SetSoftReferenceThreshold(static_cast<uint32_t>(bytes));
}

void orvo_lang_VMSupport::clearSoftReferences() {
    RequireBootCallerOfVMSupport();
    if (gObjectHeap != nullptr) gObjectHeap->ClearSoftReferences();
}

void orvo_lang_VMSupport::setMemoryThreshold(int32_t threshold, ooObject* object) {
    RequireBootCallerOfVMSupport();
    if (gObjectHeap != nullptr) gObjectHeap->SetThresholdNotify(static_cast<uint32_t>(threshold), object);
}

void orvo_lang_VMSupport::compactAndRunFinalizer(int32_t compact) {
    RequireBootCallerOfVMSupport();
    ForceGC(compact != 0);
}

void orvo_lang_VMSupport::setCompactGC(int32_t on) {
    RequireBootCallerOfVMSupport();
    SetCompactGC(on != 0);
}

void orvo_lang_VMSupport::setVerboseSysMemFlag(int32_t on) {
    RequireBootCallerOfVMSupport();
    // Stored in the shared gCmdLineArgs, so the setting holds for the whole VM and not just for
    // the calling thread.
    gCmdLineArgs.fVerboseSysMem = on != 0;
}

void orvo_lang_VMSupport::setVerboseGCFlag(int32_t on) {
    RequireBootCallerOfVMSupport();
    gCmdLineArgs.fVerboseGC = on != 0;
}

void orvo_lang_VMSupport::setVerboseOutOfMemoryFlag(int32_t on) {
    RequireBootCallerOfVMSupport();
    gCmdLineArgs.fVerboseOutOfMemory = on != 0;
}

// The image-data allocator's counters by name; reading the mark's time resets the mark.
int64_t orvo_lang_VMSupport::getVMStatus(ooString* key) {
    RequireBootCallerOfVMSupport();
    if (key == nullptr) return 0;
    ooImageDataStatus status = ImageDataStatus();
    if (KeyIs(key, "malloc_heap")) return status.fHeld;
    if (KeyIs(key, "malloc_watermark_max")) return status.fHighWaterMark;
    if (KeyIs(key, "malloc_watermark_timestamp")) {
        // The status was copied before this reset, so the line below still returns the time of the
        // old mark.
        ResetImageDataHighWaterMark();
        return status.fHighWaterTime;
    }
    // An unknown key gets the same 0 as a null key or a counter that stands at zero; callers can't
    // tell these apart.
    return 0;
}

int64_t orvo_lang_VMSupport::totalObjectHeapAvailable() {
    RequireBootCallerOfVMSupport();
    return gObjectHeap != nullptr ? int64_t(gObjectHeap->fMaxSize) : 0;
}

int64_t orvo_lang_VMSupport::totalHeapAvailable() {
    RequireBootCallerOfVMSupport();
    // When both heaps share storage this is null and the answer is 0, so adding
    // totalObjectHeapAvailable doesn't count the same memory twice.
    ooMemory* heap = SeparateNativeHeap();
    return heap != nullptr ? int64_t(heap->fMaxSize) : 0;
}

int64_t orvo_lang_VMSupport::totalMallocAvailable() {
    RequireBootCallerOfVMSupport();
    // The same figure getVMStatus gives for "malloc_heap".
    return ImageDataStatus().fHeld;
}

int64_t orvo_lang_VMSupport::liveObjects() {
    RequireBootCallerOfVMSupport();
    return gObjectHeap != nullptr ? int64_t(gObjectHeap->fObjectCount) : 0;
}

int64_t orvo_lang_VMSupport::liveClasses() {
    RequireBootCallerOfVMSupport();
    return gObjectHeap != nullptr ? int64_t(gObjectHeap->fClassObjectCount) : 0;
}

int64_t orvo_lang_VMSupport::reclaimedObjects() {
    RequireBootCallerOfVMSupport();
    return gObjectHeap != nullptr ? int64_t(gObjectHeap->fLastReclaimed) : 0;
}

int64_t orvo_lang_VMSupport::reclaimedBytes() {
    RequireBootCallerOfVMSupport();
    return gObjectHeap != nullptr ? int64_t(gObjectHeap->fLastFreedBytes) : 0;
}

int64_t orvo_lang_VMSupport::freeMemory() {
    RequireBootCallerOfVMSupport();
    return FreeBytes(gObjectHeap);
}

int64_t orvo_lang_VMSupport::freeNativeMemory() {
    RequireBootCallerOfVMSupport();
    return FreeBytes(SeparateNativeHeap());
}

int64_t orvo_lang_VMSupport::largestFreeBlock() {
    RequireBootCallerOfVMSupport();
    return LargestFree(gObjectHeap);
}

int64_t orvo_lang_VMSupport::largestFreeNativeBlock() {
    RequireBootCallerOfVMSupport();
    return LargestFree(SeparateNativeHeap());
}

int64_t orvo_lang_VMSupport::maxMemory() {
    RequireBootCallerOfVMSupport();
    // Reads the same field as totalObjectHeapAvailable, so the two natives agree.
    return gObjectHeap != nullptr ? int64_t(gObjectHeap->fMaxSize) : 0;
}

int32_t orvo_lang_VMSupport::getSyncObjectsCount() {
    RequireBootCallerOfVMSupport();
    return int32_t(ooMonitor::GetStatistics().fCapacity);
}

int32_t orvo_lang_VMSupport::getSyncObjectsActive() {
    RequireBootCallerOfVMSupport();
    return int32_t(ooMonitor::GetStatistics().fInUse);
}

int32_t orvo_lang_VMSupport::getSyncObjectsPeak() {
    RequireBootCallerOfVMSupport();
    return int32_t(ooMonitor::GetStatistics().fPeak);
}

int64_t orvo_lang_VMSupport::getSyncObjectsPeakTimestamp() {
    RequireBootCallerOfVMSupport();
    return ooMonitor::GetStatistics().fPeakTime;
}

// Collections are refused while the count is positive; it never goes beyond 1.
void orvo_lang_VMSupport::enableGC(int32_t enable) {
    RequireBootCallerOfVMSupport();
    ooMemory* heap = gObjectHeap;
    if (heap == nullptr) return;
    heap->AllocLock();
    // Reading and writing the count is one step under the lock, so two threads calling enableGC
    // can't lose an update.
    heap->fGCDisableCount = GCDisableCountAfter(heap->fGCDisableCount, enable != 0);
    heap->AllocUnlock();
}

// A collection runs even while collections are disabled; they stay disabled afterwards.
void orvo_lang_VMSupport::garbageCollect(int32_t requestBits) {
    RequireBootCallerOfVMSupport();
    ooMemory* heap = gObjectHeap;
    if (heap == nullptr) return;
    heap->AllocLock();
    uint32_t saved = heap->fGCDisableCount;
    // The request is made with the count at 0, since a positive count would have it refused. A
    // count of 1 goes 1, 0, 1 across these lines, inside the lock that enableGC also takes.
    heap->fGCDisableCount = 0;
    heap->RequestGC(requestBits);
    heap->fGCDisableCount = saved;
    heap->AllocUnlock();
}

void orvo_lang_VMSupport::setJITThreshold(int32_t threshold) {
    RequireBootCallerOfVMSupport();
    gCmdLineArgs.fJITThreshold = threshold;
}

int32_t orvo_lang_VMSupport::getJITThreshold() {
    RequireBootCallerOfVMSupport();
    return gCmdLineArgs.fJITThreshold;
}
