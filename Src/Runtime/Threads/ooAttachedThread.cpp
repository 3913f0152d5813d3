// Native threads that the VM did not create attach for the duration of a call into the
// VM ("thread trackers"). Their records are never freed: a detached record waits on the
// free list for the next native thread that attaches.
#include <pthread.h>

#include "Execution/Errors/ooCatchHandler.h"
#include "Memory/Heap/ooThreadAllocCache.h"
#include "Memory/Objects/ooMonitor.h"
#include "Native/Threads/ooJavaThreadObjects.h"
#include "Runtime/Threads/ooJThread.h"
#include "Runtime/Threads/ooNativeThreadName.h"
#include "Runtime/Threads/ooThreadCreate.h"
#include "Runtime/Threads/ooThreadQueueLock.h"
#include "Runtime/Threads/ooThreadRecord.h"
#include "Runtime/Threads/ooMainThread.h"
#include "Runtime/Threads/ooThreadServices.h"

namespace {

const char kTrackerName[] = "threadtracker";

// What attaching records about the calling thread, for new and recycled records alike.
void BindAttachedRecord(ooThread* thread) {
    BindRecordToCallingThread(thread);
    thread->fStarted = 1;
    thread->fPriority = 5;
    thread->fOSPriority = -1;
    thread->fInterrupted = 0;
    thread->fThreadNumber = NextThreadNumber();
    thread->fNativeName = kTrackerName;
    thread->fState = kThreadRunnable;
}

void RegisterAttached(ooThread* thread) {
    EnterThreadQueueLock();
    ooJThread::NotReadyRemove(thread);
    ooJThread::ThreadQueueAdd(thread);
    ooJThread::ReadyQueueAdd(thread);
    LeaveThreadQueueLock();
}

ooThread* Reattach(ooThread* thread) {
    BindAttachedRecord(thread);
    DebuggerEventRequestLock();
    RegisterAttached(thread);
    ooJThread::EnterMC(thread);
    CreateAttachedJavaThread(thread, true);
    NotifyDebuggerThreadEvent(thread, true);
    DebuggerEventRequestUnlock();
    return thread;
}

ooThread* AttachNew() {
    ooThread* thread = AllocThreadRecord();
    if (thread == nullptr) return nullptr;
    InitThreadRecord(thread);
    thread->fIsSystem = AttachedThreadsDebuggable() ? 0 : 1;
    thread->fIsThreadTracker = 1;
    BindAttachedRecord(thread);
    InitThreadSemaphores(thread);
    EnterThreadQueueLock();
    ooJThread::NotReadyAdd(thread);
    LeaveThreadQueueLock();

    bool volatile eventLockHeld = false;
    ooCatchHandler record;
    if (!OO_TRY(record)) {
        PopInterpreterTryFrame(&record);
        if (eventLockHeld) DebuggerEventRequestUnlock();
        // Undo the registration: the Java side could not be built. A stop that let the
        // queue lock go may hold the record's MustComplete lock: LeaveThreadQueues waits
        // for it, so the record is never freed while the stopper will still release it.
        ooJThread::LeaveMCCompletely(thread);
        EnterThreadQueueLock();
        ooJThread::NotReadyRemove(thread);
        LeaveThreadQueueLock();
        LeaveThreadQueues(thread);
        DestroyThreadSemaphores(thread);
        ooCriticalSection_Release(thread->fMCLock);
        SetCurrentThread(nullptr);
        FreeThreadRecord(thread);
        return nullptr;
    }
    DebuggerEventRequestLock();
    eventLockHeld = true;
    RegisterAttached(thread);
    NotifyDebuggerThreadEvent(thread, true);
    ooJThread::EnterMC(thread);
    CreateAttachedJavaThread(thread, false);
    eventLockHeld = false;
    DebuggerEventRequestUnlock();
    PopInterpreterTryFrame(&record);
    return thread;
}

}  // namespace

extern "C" ooThread* ooThread_NewTrackerThread(void) {
    if (ooThread* current = ooThread_Current()) {
        if (current->fIsThreadTracker) current->fTrackerCount++;
        return current;
    }
    ooThread* thread = ooJThread::TrackerFreeListTake();
    thread = thread != nullptr ? Reattach(thread) : AttachNew();
    if (thread == nullptr) return nullptr;
    thread->fIsThreadTracker = 1;
    thread->fTrackerCount = 1;
    SetNativeThreadName();
    return thread;
}

extern "C" int ooThread_TerminateThreadTracker(void) {
    ooThread* thread = ooThread_Current();
    if (thread == nullptr || !thread->fIsThreadTracker) return 0;
    if (--thread->fTrackerCount > 0) return 0;
    if (ooObject* javaThread = thread->fJavaThread) {
        JavaThread_End(javaThread);
        JavaThread_SetDead(javaThread);
    }
    // All levels go: a record that kept its lock could never be entered by the next
    // native thread that takes it from the free list.
    ooJThread::LeaveMCCompletely(thread);
    thread->fResultObject = nullptr;
    thread->fInterrupted = 0;
    thread->fThreadDeathException = nullptr;
    thread->fPendingException = nullptr;
    thread->fExceptionObject = nullptr;
    thread->fLastBacktrace = nullptr;
    if (ooObject* javaThread = thread->fJavaThread) {
        MonitorEnter(javaThread);
        MonitorNotifyAll(javaThread);
        MonitorExit(javaThread);
    }
    ExitAllMonitors(thread);
    // The native thread goes on without the VM: it must not keep heap blocks cached.
    RetireThreadAllocationCache();
    NotifyDebuggerThreadEvent(thread, false);
    LeaveThreadQueues(thread);
    EnterThreadQueueLock();
    ooJThread::TrackerFreeListAdd(thread);
    thread->fPThread = 0;
    LeaveThreadQueueLock();
    SetCurrentThread(nullptr);
    ooJThread::ApplyLastUserThreadRule();
    return 0;
}
