// The platform-independent thread operations on thread records.
//
// Records live on intrusive lists guarded by "ThreadQueue::Lock": the thread queue of every
// registered thread, the not-ready queue (built, not yet registered), the wait queue
// (blocked in a monitor wait), the ready ring (registered and not in a monitor wait) and
// the free list of detached attached-thread records.
#ifndef OO_J_THREAD_H
#define OO_J_THREAD_H

#include <cstdint>

#include "Runtime/Threads/ooThread.h"
#include "Runtime/Threads/ooThreadQueueLock.h"

class ooJThread {
public:
    // ---- Record queries.
    static ooThread* Current() { return ooThread_Current(); }
    static ooObject* GetName(ooThread* thread);
    static uint32_t LinuxID(ooThread* thread) { return thread->fCSECThreadID; }
    static void Kill(ooThread* thread);
    // Offers every word of the thread's saved registers and native stack that the filter
    // accepts to the callback (the conservative root scan); the callback gets the address
    // of a copy, so conservative roots are never updated.
    typedef void (*ScanCallback)(uint32_t* slot, void* a, void* b);
    typedef bool (*ScanFilter)(uint32_t word);
    static void ScanNativeStack(ooThread* thread, ScanCallback callback, void* a, void* b);
    static void ScanNativeStackFiltered(ooThread* thread, ScanFilter filter,
                                        ScanCallback callback, void* a, void* b);
    // The body of every Java thread.
    static void Start(ooThread* thread);

    // ---- "ThreadQueue::Lock": entered when it exists (left with UnlockThreadQueue, or
    // ooCriticalSection_Leave on ThreadQueueLock()).
    static void LockThreadQueue() { EnterThreadQueueLock(); }
    static void UnlockThreadQueue() { LeaveThreadQueueLock(); }

    // ---- Lists; callers hold the thread-queue lock (or run before it exists).
    static ooThread* ThreadQueue();
    static ooThread* NotReadyQueue();
    // The threads in a monitor wait, in arrival order (linked through fWaitQueue_next).
    static ooThread* WaitQueue();
    static void ThreadQueueAdd(ooThread* thread);
    static void ThreadQueueRemove(ooThread* thread);
    static bool OnThreadQueue(ooThread* thread);
    static void NotReadyAdd(ooThread* thread);
    static void NotReadyRemove(ooThread* thread);
    static void TrackerFreeListAdd(ooThread* thread);
    static ooThread* TrackerFreeListTake();  // takes the thread-queue lock itself
    static int TrackerFreeListCount();
    static void EnqueueWaiter(ooThread* thread, ooObject* object);
    static bool DequeueWaiter(ooThread* thread);
    static ooThread* TakeWaiterFor(ooObject* object);  // takes the thread-queue lock itself
    static void ReadyQueueAdd(ooThread* thread);
    static void ReadyQueueRemove(ooThread* thread);
    static ooThread* ReadyQueueHead();
    static int ReadyQueueCount();
    // Removes the record from every list it is on (thread queue, ready ring, wait queue).
    static void RemoveFromAllQueues(ooThread* thread);

    // ---- Lookups on the thread queue; null when nothing matches.
    static ooThread* FindById(uint32_t number);
    static ooThread* FindByObject(ooObject* javaThread);
    static ooThread* FindByLinuxID(uint32_t id);
    static ooThread* FindByLinuxIDUnlocked(uint32_t id);

    // ---- Counters, read without the lock.
    static int GetNumberOfThreads();
    static int GetNumberOfDaemonThreads();
    static int GetPeakNumberOfThreads();
    static int GetNumberOfSystemThreads();
    static int GetTotalNumberOfThreads();
    static void ResetPeakNumberOfThreads();
    static void ChangeDaemonCount(int delta);  // under the thread-queue lock
    static void SetStatus(ooThread* thread, int32_t status) { thread->fStatus = status; }
    static int32_t GetStatus(ooThread* thread) { return thread->fStatus; }
    // Wakes the terminator when only one user thread is left.
    static void ApplyLastUserThreadRule();
    // The semaphore the terminator waits on; made on first use.
    static ooSemaphoreMD* LastThreadSemaphore();

    // ---- Priorities.
    static int32_t GetPriority(ooThread* thread) { return thread->fPriority; }
    static void SetPriority(ooThread* thread, int32_t priority);

    // ---- MustComplete and stop-the-world.
    static int EnterMC(ooThread* thread);
    static int LeaveMC(ooThread* thread);
    static int PulseMC(ooThread* thread);
    static int LeaveMCCompletely(ooThread* thread);
    static void EnterMCMultiple(ooThread* thread, int depth);
    static void SuspendAll(bool skipSystem, bool releaseQueueLock);
    static void ResumeAll(bool ignored, bool takeQueueLock);
    static void Suspend(ooThread* thread);
    static void Resume(ooThread* thread);
    static void DebugSuspend(ooThread* thread);
    static void DebugResume(ooThread* thread);
    static void ThrowAsync(ooThread* thread, ooObject* exception);
    // The thread that stopped the world, or null.
    static ooThread* Stopper();
    static int SuspendNesting();

    // ---- Waiting, sleeping and parking.
    static int WaitTimed(ooThread* thread, uint32_t low, int32_t high);
    static void Wakeup(ooThread* thread);
    static void WaitNotified() {}
    static void Sleep(ooThread* thread, uint32_t low, int32_t high);
    // Parks for the time in milliseconds (low and high words); kUnlimitedParkMillis or more
    // parks without a limit.
    static ooObject* Park(ooThread* thread, uint32_t low, int32_t high);
    static constexpr int64_t kUnlimitedParkMillis = 0x0FFFFFFFFFFFFFFFll;
    static void Unpark(ooThread* thread);
    // The second half of an unpark for a thread with a Java object, once the caller has set
    // the record's permit: wakes a park that is waiting on the thread's parker. Needs no
    // record, so the caller may let the thread-queue lock go first.
    static void NotifyParker(ooObject* javaThread);
};

#endif  // OO_J_THREAD_H
