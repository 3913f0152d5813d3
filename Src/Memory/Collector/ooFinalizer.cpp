/*
 * Feeds two service threads through semaphores: one notifies reference queues and drains the
 * heap's finalize queue, the other runs requested collections. WakeFinalizerThread signals the
 * first when a collection has left it work. The queue is changed only under the heap lock, while
 * finalizers themselves run without it. StopFinalizerThread sets a flag, signals the same
 * semaphore and waits for the thread to clear fFinalizerThread. Both start functions call
 * InitCollectorSemaphores before making their thread, which waits on a semaphore at once.
 */
#include "Memory/Collector/ooFinalizer.h"

#include "ClassLoading/Records/ooClass.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Collector/ooGCHandOff.h"
#include "Memory/Collector/ooReferences.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Heap/ooBlockHeader.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooMemoryServices.h"
#include "Memory/Objects/ooObject.h"
#include "Native/Ref/ooReferenceNatives.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Platform/ooPlatformTime.h"
#include "Runtime/Threads/ooJThread.h"
#include "Runtime/Threads/ooThread.h"

namespace {

const int32_t kServiceThreadPriority = 8;
const int32_t kGCThreadStackSize = 100000;
// How long shut-down waits for a finalizer that is still running.
const uint32_t kStopWaitMillis = 10000;

// Runs one finalizer; what it throws is dropped.
void CallFinalize(ooObject* object) {
    ooCatchHandler record;
    if (OO_TRY(record)) reinterpret_cast<void (*)(ooObject*)>(ooWK_java_lang_Object_finalize)(object);
    // Reached after a normal return and after a throw alike; the record lives in this stack frame
    // and must be unlinked before the frame goes.
    PopInterpreterTryFrame(&record);
}

void FinalizerThreadMain(ooThread*, void* argument) {
    ooMemory* heap = static_cast<ooMemory*>(argument);
    while (!heap->fStopFinalizer) {
        ooSemaphore_Wait(gFinalizerSemaphore, 0);
        // Stopping uses the same semaphore as new work, so the flag is read again before another
        // round of finalizers begins.
        if (heap->fStopFinalizer) break;
        NotifyReferenceQueues();
        RunFinalizers(heap);
    }
    // Cleared before the signal, so that the stopper finds null when it wakes and leaves its loop.
    heap->fFinalizerThread = nullptr;
    ooSemaphore_Signal(gFinalizerDoneSemaphore);
}

// Collections asked of the IncrementalGC thread; the semaphore merges requests that
// arrive while one runs.
void IncrementalGCMain(ooThread*, void* argument) {
    ooMemory* heap = static_cast<ooMemory*>(argument);
    for (;;) {
        ooSemaphore_Wait(gGCRequestSemaphore, 0);
        // Requesters add their bits and count themselves under this lock, so a request falls
        // wholly before this collection or wholly after it.
        heap->AllocLock();
        heap->fGCResult = heap->CollectGarbage(static_cast<int>(heap->fGCRequest));
        heap->fGCRequest = 0;
        // Takes the count and zeroes it in one step, then signals once per waiter: three waiters
        // get three signals.
        int32_t waiters = __atomic_exchange_n(&gGCWaiterCount, 0, __ATOMIC_SEQ_CST);
        for (int32_t i = 0; i < waiters; i++) ooSemaphore_Signal(gGCDoneSemaphore);
        heap->AllocUnlock();
        WakeFinalizerThread();
    }
}

}  // namespace

uint32_t FinalizeLinkOffsetOf(uint32_t classWord) {
    ooVTable* table = reinterpret_cast<ooVTable*>(classWord & ~static_cast<uint32_t>(ooObject::kClassWordFlags));
    if (table == nullptr || table->fClass == nullptr) return 0;
    ooClass* cls = table->fClass;
    return (cls->fInternal & ooFINALIZATION) != 0 ? cls->fFinalizeLinkOffset : 0;
}

void WakeFinalizerThread() {
    ooMemory* heap = gObjectHeap;
    if (heap == nullptr || gFinalizerSemaphore == nullptr) return;
    // The semaphore's limit is 1, so several wakes may merge into one; the thread therefore
    // empties the whole queue each time.
    if (heap->fFinalizeCount != 0 || ReferenceQueuesPending()) ooSemaphore_Signal(gFinalizerSemaphore);
}

void RunFinalizers(ooMemory* heap) {
    ooGCFrame frame;
    ooObject* slots[4];
    // The frame makes slots visible to the collector, which keeps an object alive once it has left
    // the queue.
    ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
    heap->AllocLock();
    while (heap->fFinalizeQueue != nullptr) {
        slots[0] = heap->fFinalizeQueue;
        heap->fFinalizeQueue = *FinalizeLinkOf(slots[0]);
        heap->fFinalizing = 1;
        heap->fFinalizeCount--;
        heap->fFinalizeBytes -= HeaderSize(*HeaderOf(slots[0]));
        // A finalizer may run long, allocate or block, so the lock is not held across the call.
        heap->AllocUnlock();
        CallFinalize(slots[0]);
        *FinalizeLinkOf(slots[0]) = reinterpret_cast<ooObject*>(kFinalizedLink);
        heap->fFinalizing = 0;
        slots[0] = nullptr;
        heap->AllocLock();
    }
    heap->AllocUnlock();
    UnlinkGCFrame(&frame);
}

void StartFinalizerThread(ooMemory* heap) {
    InitCollectorSemaphores();
    ooThread* thread = ooThread_NewSystem(FinalizerThreadMain, heap, gCmdLineArgs.fFinalizerName, -1, 1);
    heap->fFinalizerThread = thread;
    ooJThread::SetPriority(thread, kServiceThreadPriority);
}

void StopFinalizerThread(ooMemory* heap) {
    if (heap == nullptr || heap->fFinalizerThread == nullptr) return;
    heap->fStopFinalizer = 1;
    ooSemaphore_Signal(gFinalizerSemaphore);
    // At most 100 waits of 100 ms each, which makes up the 10000.
    for (uint32_t waited = 0; heap->fFinalizerThread != nullptr && waited < kStopWaitMillis; waited += 100)
        ooSemaphore_Wait(gFinalizerDoneSemaphore, 100);
    heap->fFinalizerThread = nullptr;
    PlatformSleepMillis(1);
}

void StartGCThread(ooMemory* heap) {
    InitCollectorSemaphores();
    ooThread* thread = ooThread_NewSystem(IncrementalGCMain, heap, "IncrementalGC", kGCThreadStackSize, 0);
    heap->fGCThread = thread;
    ooJThread::SetPriority(thread, kServiceThreadPriority);
}

void StartCollectorThreads(bool incremental) {
    if (gObjectHeap == nullptr) return;
    StartFinalizerThread(gObjectHeap);
    if (incremental) StartGCThread(gObjectHeap);
}
