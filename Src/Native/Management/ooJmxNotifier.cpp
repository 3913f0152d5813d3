/*
 * Passes heap events from posting threads to one consumer through a ring of pointers guarded by a
 * mutex, with a semaphore for the wake-up. PostEvent takes over the event whatever it returns: a
 * queued one passes to the caller of TakeEvent, who releases it with FreeEvent. After WaitForEvent
 * the consumer must call TakeEvent until it returns false, because one wake-up can stand for
 * several posts.
 */
#include "Native/Management/ooJmxNotifier.h"

#include <cstring>

#include "Memory/Heap/ooNativeHeap.h"
#include "Runtime/Platform/ooPlatformTime.h"
#include "Runtime/Threads/ooMustComplete.h"

ooJmxNotifier::ooJmxNotifier(int32_t kind)
    : fKind(kind), fHead(fSlots), fTail(fSlots), fFirst(fSlots), fEnd(fSlots + kSlots), fSlots(),
      fSemaphore(static_cast<ooSemaphoreMD*>(NativeAlloc(sizeof(ooSemaphoreMD)))),
      fMutex(static_cast<pthread_mutex_t*>(NativeAlloc(sizeof(pthread_mutex_t)))), fSequence(0), fDropped(0) {
    ooSemaphore_Init(fSemaphore, 0, 1);
    pthread_mutex_init(fMutex, nullptr);
}

ooJmxNotifier::~ooJmxNotifier() {
    // The ring is read without the mutex, so no other thread may still be using the notifier.
    for (Event** slot = fTail; slot != fHead; slot = Next(slot)) NativeFree(*slot);
    ooSemaphore_Destroy(fSemaphore);
    pthread_mutex_destroy(fMutex);
    NativeFree(fSemaphore);
    NativeFree(fMutex);
}

// Needs fMutex held, so that sequence numbers follow the order in the ring.
void ooJmxNotifier::Stamp(Event* event) {
    event->fTimestamp = PlatformCurrentTimeMillis();
    event->fSequence = fSequence++;
}

bool ooJmxNotifier::PostEvent(Event* event) {
    pthread_mutex_lock(fMutex);
    // With fHead on slot 8 and fTail on slot 0, Next wraps to slot 0 and the ring counts as full.
    bool queued = Next(fHead) != fTail;
    if (queued) {
        Stamp(event);
        *fHead = event;
        fHead = Next(fHead);
    } else {
        ++fDropped;
    }
    pthread_mutex_unlock(fMutex);
    if (queued) {
        ooSemaphore_Signal(fSemaphore);
    } else {
        NativeFree(event);
    }
    return queued;
}

void ooJmxNotifier::PostShutdown() {
    Event* shutdown = static_cast<Event*>(SafeNativeAlloc(sizeof(Event)));
    pthread_mutex_lock(fMutex);
    Event* pending[kSlots];
    int count = 0;
    for (Event** slot = fTail; slot != fHead; slot = Next(slot)) pending[count++] = *slot;
    // Emptying the ring first guarantees the shutdown event a slot; the old events are freed after
    // the unlock to keep the lock short.
    fTail = fHead = fFirst;
    if (shutdown != nullptr) {
        std::memset(shutdown, 0, sizeof *shutdown);
        shutdown->fKind = kShutdownEvent;
        Stamp(shutdown);
        *fHead = shutdown;
        fHead = Next(fHead);
    }
    pthread_mutex_unlock(fMutex);
    for (int i = 0; i < count; ++i) NativeFree(pending[i]);
    // Signals even when the shutdown event could not be allocated, so the waiting thread still
    // wakes, possibly to an empty ring.
    ooSemaphore_Signal(fSemaphore);
}

bool ooJmxNotifier::TakeEvent(Event** out) {
    int depth = ooThread_LeaveMCCompletely();
    pthread_mutex_lock(fMutex);
    bool taken = fTail != fHead;
    if (taken) {
        *out = *fTail;
        fTail = Next(fTail);
    }
    pthread_mutex_unlock(fMutex);
    ooThread_EnterMCMultiple(depth);
    return taken;
}

bool ooJmxNotifier::WaitForEvent() { return ooSemaphore_Wait(fSemaphore, 0) == 0; }

void ooJmxNotifier::FreeEvent(Event* event) { NativeFree(event); }

// The allocator's and the collector's posts reach the heap's notifier here.
void PostHeapUsageEvent(void* notifier, HeapUsageEvent* event) {
    // The result can be ignored, since a refused event has already been freed.
    static_cast<ooJmxNotifier*>(notifier)->PostEvent(event);
}
