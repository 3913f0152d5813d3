// "ThreadQueue::Lock", the outermost lock of the thread system.
//
// It guards the thread lists and counters and the global list of critical sections. The
// lock is created when the main thread gets its Java object; until then there is one
// thread and taking the lock does nothing.
#ifndef OO_THREAD_QUEUE_LOCK_H
#define OO_THREAD_QUEUE_LOCK_H

#include "Runtime/Threads/ooCriticalSection.h"

// The published lock, or null before InitThreadQueueLock.
ooCriticalSectionMD* ThreadQueueLock();

// Initialises the static section "ThreadQueue::Lock" and publishes it.
void InitThreadQueueLock();

// Enter and leave the lock when it exists. A caller that may block here must not hold its
// own MustComplete lock (a stop-the-world initiator holds this lock while it waits for
// every thread's MustComplete lock).
void EnterThreadQueueLock();
void LeaveThreadQueueLock();

#endif  // OO_THREAD_QUEUE_LOCK_H
