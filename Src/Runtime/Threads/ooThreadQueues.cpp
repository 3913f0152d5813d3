// The thread lists and counters. The list operations take no lock: callers hold
// "ThreadQueue::Lock" (or run before it exists). Lookups that run on arbitrary threads
// release the caller's MustComplete first, since a stop-the-world initiator holds the
// queue lock while it waits for MustComplete locks.
#include <new>

#include "Runtime/Threads/ooJThread.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Threads/ooMustComplete.h"
#include "Runtime/Threads/ooThreadQueueLock.h"
#include "Runtime/Utilities/ooKeyTableHeader.h"

namespace {

struct List {
    ooThread* fHead;
    ooThread* fTail;
};

List sThreadQueue;
List sNotReadyQueue;
List sTrackerFreeList;
List sWaitQueue;
// The ready queue is a ring with its own links, so a record can be on it and on the thread queue
// at once.
ooThread* sReadyHead;
ooThread* sReadyTail;
int sReadyCount;
int sTrackerFreeCount;

// Changed by the list operations under the queue lock, but read by the getters without it. The
// total only counts up; the peak falls only through ResetPeakNumberOfThreads.
volatile int sThreadCount;
volatile int sDaemonCount;
volatile int sSystemCount;
volatile int sPeakCount;
volatile int sTotalCount;

// Made on first use in static storage: it lives as long as the process.
alignas(ooSemaphore) unsigned char sLastThreadSemaphoreStorage[sizeof(ooSemaphore)];
// Stays null until LastThreadSemaphore is first called, which ApplyLastUserThreadRule takes to
// mean that there is nothing to signal.
ooSemaphore* volatile sLastThreadSemaphore;

// The thread queue, the not-ready queue and the free list share the fThreadQueue links.
void Append(List* list, ooThread* thread) {
    // The links are overwritten without a look at their old values, so a record must be off the
    // other lists that share them before it is appended here.
    thread->fThreadQueue_next = nullptr;
    thread->fThreadQueue_prev = list->fTail;
    if (list->fTail == nullptr) {
        list->fHead = thread;
    } else {
        list->fTail->fThreadQueue_next = thread;
    }
    list->fTail = thread;
}

bool Contains(const List* list, const ooThread* thread) {
    for (ooThread* p = list->fHead; p != nullptr; p = p->fThreadQueue_next) {
        if (p == thread) return true;
    }
    return false;
}

// The record must be on this very list. One that is on none has two null links, and unlinking it
// would set both head and tail to null and lose the whole list; callers therefore test Contains
// first or pass the head.
void Unlink(List* list, ooThread* thread) {
    if (thread->fThreadQueue_prev != nullptr) {
        thread->fThreadQueue_prev->fThreadQueue_next = thread->fThreadQueue_next;
    } else {
        list->fHead = thread->fThreadQueue_next;
    }
    if (thread->fThreadQueue_next != nullptr) {
        thread->fThreadQueue_next->fThreadQueue_prev = thread->fThreadQueue_prev;
    } else {
        list->fTail = thread->fThreadQueue_prev;
    }
    thread->fThreadQueue_next = nullptr;
    thread->fThreadQueue_prev = nullptr;
}

template <typename Match>
ooThread* FindOnQueue(Match match) {
    for (ooThread* p = sThreadQueue.fHead; p != nullptr; p = p->fThreadQueue_next) {
        if (match(p)) return p;
    }
    return nullptr;
}

// Runs the lookup under the queue lock with the caller's MustComplete released.
template <typename Match>
ooThread* FindReleased(Match match) {
    // The depth is kept so that the same nesting can be entered again once the queue lock is
    // released. Entering it earlier could block against a stop-the-world initiator that wants both
    // locks.
    int depth = ooThread_LeaveMCCompletely();
    EnterThreadQueueLock();
    ooThread* found = FindOnQueue(match);
    LeaveThreadQueueLock();
    ooThread_EnterMCMultiple(depth);
    return found;
}

}  // namespace

// The lists are static and start empty; the main thread is already their first entry. The
// key table publishes where the queue's head word lives, so that a reader of a memory image
// finds the current head and follows fThreadQueue_next from there.
void InitThreadQueue() {
    VMKeyTable.fWords[kKeyWordThreadQueue] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&sThreadQueue.fHead));
}

ooThread* ooJThread::ThreadQueue() { return sThreadQueue.fHead; }
ooThread* ooJThread::NotReadyQueue() { return sNotReadyQueue.fHead; }
ooThread* ooJThread::WaitQueue() { return sWaitQueue.fHead; }

// fIsSystem must be set before the record is added and stay the same until it is removed, because
// both operations read it to keep the system count in balance.
void ooJThread::ThreadQueueAdd(ooThread* thread) {
    Append(&sThreadQueue, thread);
    sThreadCount++;
    sTotalCount++;
    if (sThreadCount > sPeakCount) sPeakCount = sThreadCount;
    if (thread->fIsSystem) sSystemCount++;
}

bool ooJThread::OnThreadQueue(ooThread* thread) { return Contains(&sThreadQueue, thread); }

void ooJThread::ThreadQueueRemove(ooThread* thread) {
    // Makes a second removal harmless: neither the links nor the counters are touched again.
    if (!Contains(&sThreadQueue, thread)) return;
    Unlink(&sThreadQueue, thread);
    sThreadCount--;
    if (thread->fIsSystem) sSystemCount--;
}

void ooJThread::NotReadyAdd(ooThread* thread) { Append(&sNotReadyQueue, thread); }

void ooJThread::NotReadyRemove(ooThread* thread) {
    if (Contains(&sNotReadyQueue, thread)) Unlink(&sNotReadyQueue, thread);
}

void ooJThread::TrackerFreeListAdd(ooThread* thread) {
    Append(&sTrackerFreeList, thread);
    sTrackerFreeCount++;
}

// Hands out the record that has been free the longest, or null when the list is empty. The caller
// then owns it, and its thread-queue links are clear for the next list.
ooThread* ooJThread::TrackerFreeListTake() {
    int depth = ooThread_LeaveMCCompletely();
    EnterThreadQueueLock();
    ooThread* thread = sTrackerFreeList.fHead;
    if (thread != nullptr) {
        Unlink(&sTrackerFreeList, thread);
        sTrackerFreeCount--;
    }
    LeaveThreadQueueLock();
    ooThread_EnterMCMultiple(depth);
    return thread;
}

int ooJThread::TrackerFreeListCount() { return sTrackerFreeCount; }

void ooJThread::EnqueueWaiter(ooThread* thread, ooObject* object) {
    // Waiters are chained through their own links, so a waiting thread remains on the thread
    // queue.
    thread->fWaitQueue_next = nullptr;
    thread->fWaitQueue_prev = sWaitQueue.fTail;
    if (sWaitQueue.fTail == nullptr) {
        sWaitQueue.fHead = thread;
    } else {
        sWaitQueue.fTail->fWaitQueue_next = thread;
    }
    sWaitQueue.fTail = thread;
    thread->fOnWaitQueue = 1;
    thread->fWaitObject = object;
    thread->fStatus = kStatusWaiting;
}

// Tells whether the record was still queued. The wait object is cleared in either case, so a later
// TakeWaiterFor cannot match a wait that has ended.
bool ooJThread::DequeueWaiter(ooThread* thread) {
    bool queued = thread->fOnWaitQueue != 0;
    if (queued) {
        if (thread->fWaitQueue_prev != nullptr) {
            thread->fWaitQueue_prev->fWaitQueue_next = thread->fWaitQueue_next;
        } else {
            sWaitQueue.fHead = thread->fWaitQueue_next;
        }
        if (thread->fWaitQueue_next != nullptr) {
            thread->fWaitQueue_next->fWaitQueue_prev = thread->fWaitQueue_prev;
        } else {
            sWaitQueue.fTail = thread->fWaitQueue_prev;
        }
        thread->fWaitQueue_next = nullptr;
        thread->fWaitQueue_prev = nullptr;
        thread->fOnWaitQueue = 0;
    }
    thread->fWaitObject = nullptr;
    return queued;
}

// Picks the longest-waiting thread for the object and marks it as taken by clearing its wait
// object. If A and then B wait on the same object, the first call returns A and the second returns
// B, even if A has not yet dequeued itself. Null means that no waiter is left.
ooThread* ooJThread::TakeWaiterFor(ooObject* object) {
    int depth = ooThread_LeaveMCCompletely();
    EnterThreadQueueLock();
    ooThread* found = nullptr;
    for (ooThread* p = sWaitQueue.fHead; p != nullptr; p = p->fWaitQueue_next) {
        if (p->fWaitObject == object) {
            found = p;
            break;
        }
    }
    // The record stays queued until it dequeues itself.
    if (found != nullptr) found->fWaitObject = nullptr;
    LeaveThreadQueueLock();
    ooThread_EnterMCMultiple(depth);
    return found;
}

void ooJThread::ReadyQueueAdd(ooThread* thread) {
    // A single entry points to itself in both directions; later ones go between the tail and the
    // head, so the links of a queued record are never null.
    if (sReadyHead == nullptr) {
        sReadyHead = thread;
        thread->fReadyQueue_next = thread;
        thread->fReadyQueue_prev = thread;
    } else {
        thread->fReadyQueue_prev = sReadyTail;
        thread->fReadyQueue_next = sReadyHead;
        sReadyTail->fReadyQueue_next = thread;
        sReadyHead->fReadyQueue_prev = thread;
    }
    sReadyTail = thread;
    sReadyCount++;
    thread->fOnReadyQueue = 1;
    thread->fStatus = kStatusRunning;
}

void ooJThread::ReadyQueueRemove(ooThread* thread) {
    // Null links mean that the record is not in the ring, so removing it again does nothing.
    if (thread->fReadyQueue_next == nullptr || thread->fReadyQueue_prev == nullptr) return;
    if (thread->fReadyQueue_next == thread) {
        sReadyHead = nullptr;
        sReadyTail = nullptr;
    } else {
        thread->fReadyQueue_prev->fReadyQueue_next = thread->fReadyQueue_next;
        thread->fReadyQueue_next->fReadyQueue_prev = thread->fReadyQueue_prev;
        // The neighbours are already joined, so only the end that pointed to this record has to
        // move; the links are cleared last because they are still read here.
        if (sReadyHead == thread) sReadyHead = thread->fReadyQueue_next;
        if (sReadyTail == thread) sReadyTail = thread->fReadyQueue_prev;
    }
    sReadyCount--;
    thread->fReadyQueue_next = nullptr;
    thread->fReadyQueue_prev = nullptr;
    thread->fOnReadyQueue = 0;
}

ooThread* ooJThread::ReadyQueueHead() { return sReadyHead; }
int ooJThread::ReadyQueueCount() { return sReadyCount; }

// Each step checks membership itself or by flag, so the record may be on some of the queues or on
// none. The not-ready queue and the daemon count are not touched here; they have their own
// operations.
void ooJThread::RemoveFromAllQueues(ooThread* thread) {
    ThreadQueueRemove(thread);
    if (thread->fOnReadyQueue) ReadyQueueRemove(thread);
    if (thread->fOnWaitQueue) DequeueWaiter(thread);
}

ooThread* ooJThread::FindById(uint32_t number) {
    return FindReleased([number](ooThread* p) { return p->fThreadNumber == number; });
}

ooThread* ooJThread::FindByObject(ooObject* javaThread) {
    return FindReleased([javaThread](ooThread* p) { return p->fJavaThread == javaThread; });
}

ooThread* ooJThread::FindByLinuxID(uint32_t id) {
    // Unlike FindById, this does not release the caller's MustComplete lock, so the caller must
    // not hold it when it may block here.
    EnterThreadQueueLock();
    ooThread* found = FindOnQueue([id](ooThread* p) { return p->fCSECThreadID == id; });
    LeaveThreadQueueLock();
    return found;
}

// For callers that already hold the queue lock, or run while the lists cannot change.
ooThread* ooJThread::FindByLinuxIDUnlocked(uint32_t id) {
    return FindOnQueue([id](ooThread* p) { return p->fCSECThreadID == id; });
}

extern "C" ooThread* ooThread_MapNativeThreadToJavaThread(pthread_t handle) {
    return FindReleased([handle](ooThread* p) { return p->fPThread == handle; });
}

int ooJThread::GetNumberOfThreads() { return sThreadCount; }
int ooJThread::GetNumberOfDaemonThreads() { return sDaemonCount; }
int ooJThread::GetPeakNumberOfThreads() { return sPeakCount; }
int ooJThread::GetNumberOfSystemThreads() { return sSystemCount; }
int ooJThread::GetTotalNumberOfThreads() { return sTotalCount; }
// The peak restarts from the threads alive now, not from zero, so it is never below the current
// count.
void ooJThread::ResetPeakNumberOfThreads() { sPeakCount = sThreadCount; }
void ooJThread::ChangeDaemonCount(int delta) { sDaemonCount += delta; }

ooSemaphoreMD* ooJThread::LastThreadSemaphore() {
    if (sLastThreadSemaphore == nullptr) {
        EnterThreadQueueLock();
        // Tested again under the lock, since another thread may have built the semaphore between
        // the first test and the lock; building it twice in the same storage would wipe its state.
        if (sLastThreadSemaphore == nullptr) {
            sLastThreadSemaphore = new (sLastThreadSemaphoreStorage) ooSemaphore(0, 1);
        }
        LeaveThreadQueueLock();
    }
    return sLastThreadSemaphore;
}

void ooJThread::ApplyLastUserThreadRule() {
    ooSemaphore* semaphore = sLastThreadSemaphore;
    // With 5 threads, 2 of them daemon and 2 system, one user thread is left and the semaphore is
    // signalled. Callers must update the counters first, as the rule looks only at their present
    // values.
    if (semaphore != nullptr && sThreadCount - sDaemonCount - sSystemCount == 1) {
        ooSemaphore_Signal(semaphore);
    }
}
