// Thread creation internals shared with the main-thread and attach paths.
#ifndef OO_THREAD_CREATE_H
#define OO_THREAD_CREATE_H

#include "Runtime/Threads/ooThread.h"

// Takes the dying (or detaching) record off every list, wakes anyone waiting on its
// semaphores and tears the record down; the caller frees it afterwards.
void ThreadExit(ooThread* thread);

// Set by the exit freeze: dying threads only leave the lists.
void SetThreadsExiting(bool exiting);

// Whether new threads are created with explicit scheduling attributes.
bool ExplicitSchedulingAvailable();
void SetExplicitScheduling(bool available);

// The main thread's record, whose policy every thread is created with.
void SetMainThreadRecord(ooThread* thread);
// The scheduling policy every thread is created with (the main record's).
int32_t MainSchedulingPolicy();

// Takes the record off the queues under the thread-queue lock, waiting first while a
// stop-the-world initiator holds the record's MustComplete lock (only the initiator may
// release it, and it finds the record by walking the thread queue).
void LeaveThreadQueues(ooThread* thread);

#endif  // OO_THREAD_CREATE_H
