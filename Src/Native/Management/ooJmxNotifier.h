// The management notifier of one heap: a small ring of threshold events between the
// threads that post them (the allocator and the collector, Memory/Heap) and the Java
// notification thread that delivers them.
//
// The ring holds at most eight pending events. A post that finds it full drops the new
// event and frees it: a poster must never wait for the notification thread, and no
// pending event is overwritten. The semaphore counts to one at most, so several posts
// before the thread wakes make one wake-up, and the thread then drains the ring.
//
// The mutex is a plain POSIX mutex, held only for a few pointer moves. The notification
// thread takes it with its MustComplete lock released, so it never holds it while a stop
// of the world waits for it; a poster (perhaps the collector, with other threads stopped)
// may then wait for it without giving up its own MustComplete lock.
#ifndef OO_JMX_NOTIFIER_H
#define OO_JMX_NOTIFIER_H

#include <pthread.h>

#include <cstdint>

#include "Memory/Heap/ooMemoryServices.h"
#include "Runtime/Threads/ooSemaphore.h"

class ooJmxNotifier {
public:
    typedef HeapUsageEvent Event;
    static const int kSlots = 9;  // one slot stays free: head == tail means empty

    // 1: the object heap, 2: the system heap.
    explicit ooJmxNotifier(int32_t kind);
    ~ooJmxNotifier();
    ooJmxNotifier(const ooJmxNotifier&) = delete;
    ooJmxNotifier& operator=(const ooJmxNotifier&) = delete;

    int32_t Kind() const { return fKind; }
    // Stamps the event (time, sequence) and queues it; a full ring frees it instead.
    // Returns whether it was queued.
    bool PostEvent(Event* event);
    // Frees every pending event and queues a shutdown event.
    void PostShutdown();
    // The oldest pending event, or false when none is pending.
    bool TakeEvent(Event** out);
    // Waits without limit for a post; true when one came.
    bool WaitForEvent();
    void FreeEvent(Event* event);
    // Events queued and dropped so far.
    int64_t Sequence() const { return fSequence; }
    int64_t Dropped() const { return fDropped; }

private:
    void Stamp(Event* event);
    Event** Next(Event** slot) { return slot + 1 == fEnd ? fFirst : slot + 1; }

    int32_t fKind;
    Event** fHead;
    Event** fTail;
    Event** fFirst;
    Event** fEnd;
    Event* fSlots[kSlots];
    ooSemaphoreMD* fSemaphore;
    pthread_mutex_t* fMutex;
    int64_t fSequence;
    int64_t fDropped;
};

#endif  // OO_JMX_NOTIFIER_H
