// The thread system at the VM's normal end: the terminating thread waits until it is the
// last user thread, runs the shutdown hooks, and ends the daemon threads by posting a
// ThreadDeath into each, the way Thread.stop does.
//
// The terminator holds no MustComplete level while it waits, so the world can be stopped
// around it; it takes its saved depth again only to run Java code or to touch objects.
#include "Runtime/Threads/ooThreadShutdown.h"

#include <sys/select.h>

#include <cerrno>
#include <cstring>

#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Collector/ooFinalizer.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Frames/ooLinkFrame.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooNativeHeap.h"
#include "Memory/Objects/ooMonitor.h"
#include "Memory/Objects/ooObject.h"
#include "Native/Threads/ooJavaThreadObjects.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Threads/ooJThread.h"
#include "Runtime/Threads/ooMustComplete.h"
#include "Runtime/Threads/ooThreadCreate.h"
#include "Runtime/Threads/ooThreadServices.h"

namespace {

volatile uint8_t sShutdownStarted;

// A select sleep, resumed after a signal with the time that is left.
void SleepMicroseconds(long microseconds) {
    struct timeval left;
    left.tv_sec = microseconds / 1000000;
    left.tv_usec = microseconds % 1000000;
    while (select(0, nullptr, nullptr, nullptr, &left) < 0 && errno == EINTR) {
    }
}

int UserThreadCount() {
    EnterThreadQueueLock();
    int users = ooJThread::GetNumberOfThreads() - ooJThread::GetNumberOfDaemonThreads() -
                ooJThread::GetNumberOfSystemThreads();
    LeaveThreadQueueLock();
    return users;
}

int DaemonCount() {
    EnterThreadQueueLock();
    int daemons = ooJThread::GetNumberOfDaemonThreads();
    LeaveThreadQueueLock();
    return daemons;
}

// The semaphore exists before the first count, so that a thread ending in between
// signals it and no wake-up is lost.
void WaitUntilLastUserThread() {
    ooSemaphoreMD* last = ooJThread::LastThreadSemaphore();
    while (UserThreadCount() > 1) ooSemaphore_Wait(last, 0);
}

void RunShutdownHooks() {
    ooThread_EnterMC();
    ooCatchHandler record;
    if (OO_TRY(record)) reinterpret_cast<void (*)()>(ooWK_java_lang_Runtime_startShutdownHooks)();
    PopInterpreterTryFrame(&record);  // what the hooks throw is ignored
    ooThread_LeaveMC();
}

// A ThreadDeath made with its constructor, or null when it cannot be made.
ooObject* NewThreadDeath() {
    ooObject* volatile made = nullptr;
    ooCatchHandler record;
    if (OO_TRY(record)) made = ooObject_New(WellKnownClass(ooWK_java_lang_ThreadDeath), true);
    PopInterpreterTryFrame(&record);
    return made;
}

// The records a walk over the thread queue has served, in a native-heap block that a
// pointer frame holds, so that a throw while a daemon is notified frees it. The list grows
// only while the walk holds no lock (the native heap's lock ranks before the queue lock),
// with SafeNativeAlloc, which never throws.
class ServedRecords {
public:
    ServedRecords() { PushPointerFrame(&fFrame, fBlock, sizeof fBlock); }
    ServedRecords(const ServedRecords&) = delete;
    ServedRecords& operator=(const ServedRecords&) = delete;

    bool Contains(const ooThread* record) const {
        const ooThread* const* records = static_cast<ooThread* const*>(fBlock[0]);
        for (uint32_t i = 0; i < fCount; ++i)
            if (records[i] == record) return true;
        return false;
    }
    bool HasRoom() const { return fCount < fRoom; }
    // Doubles the room; false when no memory can be had.
    bool Grow() {
        uint32_t room = fRoom != 0 ? 2 * fRoom : 16;
        void* grown = SafeNativeAlloc(room * sizeof(ooThread*));
        if (grown == nullptr) return false;
        if (fCount != 0) std::memcpy(grown, fBlock[0], fCount * sizeof(ooThread*));
        NativeFree(fBlock[0]);
        fBlock[0] = grown;
        fRoom = room;
        return true;
    }
    // Expects room (HasRoom).
    void Add(ooThread* record) { static_cast<ooThread**>(fBlock[0])[fCount++] = record; }
    // The normal end: unlinks the frame and frees the block.
    void Release() {
        PopPointerFrame(&fFrame);
        NativeFree(fBlock[0]);
    }

private:
    ooPointerFrame fFrame;
    void* fBlock[1];
    uint32_t fCount = 0;
    uint32_t fRoom = 0;
};

// Posts the ThreadDeath into every daemon but the caller and wakes those that wait on an
// object. The queue lock is let go for each notification, and to make room in the list of
// served records, so the walk starts again from the head afterwards, passing over the
// records it has already served. When the list cannot grow, the posting ends there.
void PostThreadDeathToDaemons(ooThread* self, ooObject** slots, int depth) {
    ServedRecords served;
    EnterThreadQueueLock();
    ooThread* p = ooJThread::ThreadQueue();
    while (p != nullptr && ooJThread::GetNumberOfDaemonThreads() != 0) {
        if (served.Contains(p) || !p->fIsDaemon) {
            p = p->fThreadQueue_next;
            continue;
        }
        if (!served.HasRoom()) {
            LeaveThreadQueueLock();
            ooThread_EnterMCMultiple(depth);
            bool grown = served.Grow();
            ooThread_LeaveMCCompletely();
            EnterThreadQueueLock();
            if (!grown) break;
            p = ooJThread::ThreadQueue();
            continue;
        }
        served.Add(p);
        if (p->fJavaThread != nullptr) JavaThread_SetDead(p->fJavaThread);
        if (p == self) {
            p = p->fThreadQueue_next;
            continue;
        }
        p->fThreadDeathException = slots[0];
        // A pass through a stopped world brings the daemon to a safe point.
        ooJThread::SuspendAll(false, false);
        ooJThread::ResumeAll(false, false);
        if (ooObject* waitObject = p->fWaitObject) {
            slots[1] = waitObject;
            LeaveThreadQueueLock();
            ooThread_EnterMCMultiple(depth);
            MonitorEnter(slots[1]);
            MonitorNotifyAll(slots[1]);
            MonitorExit(slots[1]);
            ooThread_LeaveMCCompletely();
            slots[1] = nullptr;
            EnterThreadQueueLock();
            SleepMicroseconds(10000);
            p = ooJThread::ThreadQueue();
            continue;
        }
        p = p->fThreadQueue_next;
    }
    LeaveThreadQueueLock();
    ooThread_EnterMCMultiple(depth);
    served.Release();
    ooThread_LeaveMCCompletely();
}

void StopDaemons(ooThread* self, int depth) {
    ooSemaphoreMD* last = ooJThread::LastThreadSemaphore();
    while (DaemonCount() != 0) {
        ooGCFrame frame;
        ooObject* slots[2];
        ooThread_EnterMCMultiple(depth);
        ooGCFrame_PushAndClear(&frame, slots, sizeof slots);
        slots[0] = NewThreadDeath();
        ooThread_LeaveMCCompletely();
        if (slots[0] != nullptr) PostThreadDeathToDaemons(self, slots, depth);
        ooThread_EnterMCMultiple(depth);
        UnlinkGCFrame(&frame);
        ooThread_LeaveMCCompletely();
        // Without a ThreadDeath no daemon can be ended: shut-down goes on without them.
        if (slots[0] == nullptr || DaemonCount() == 0) break;
        ooSemaphore_Wait(last, 1000);
    }
}

// Gives the threads still registered a moment to end: 100 ms for each other record.
void GracePeriod(ooThread* self) {
    int others = 0;
    EnterThreadQueueLock();
    for (ooThread* p = ooJThread::ThreadQueue(); p != nullptr; p = p->fThreadQueue_next) {
        if (p != self) others++;
    }
    LeaveThreadQueueLock();
    for (int i = 0; i < others; i++) SleepMicroseconds(100000);
}

}  // namespace

bool ShutdownStarted() { return sShutdownStarted != 0; }

void FreezeThreadExits() {
    if (ooThread_Current() == nullptr) return;
    ooJThread::SuspendAll(true, false);
    SetThreadsExiting(true);
    ooJThread::ResumeAll(true, false);
}

void ShutdownWait() {
    ooThread* self = ooThread_Current();
    if (self == nullptr) return;
    ooJThread::SetPriority(self, 10);
    int depth = ooThread_LeaveMCCompletely();
    WaitUntilLastUserThread();
    sShutdownStarted = 1;
    RunShutdownHooks();
    // No collection starts from here on; then the finalizer thread ends.
    if (gObjectHeap != nullptr) gObjectHeap->fGCDisableCount++;
    StopFinalizerThread(gObjectHeap);
    CloseAllSockets();
    StopDaemons(self, depth);
    GracePeriod(self);  // outside MustComplete, so that the world can be stopped meanwhile
    ooThread_EnterMCMultiple(depth);
    if (JVMPIEventsEnabled()) JVMPIPostEvent(47);
}
