// The body of every Java thread: runs Thread.run() inside catch records, hands an escaping
// exception to Thread.handleUncaughtException, ends the Thread object and wakes joiners.
#include <cstdio>
#include <cstring>

#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Errors/ooThrowableServices.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Frames/ooGCFrame.h"
#include "Memory/Objects/ooMonitor.h"
#include "Native/Threads/ooJavaThreadObjects.h"
#include "Runtime/Threads/ooJThread.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Threads/ooMustComplete.h"
#include "Runtime/Threads/ooNativeThreadName.h"
#include "Runtime/Threads/ooThreadQueueLock.h"
#include "Runtime/Threads/ooThreadServices.h"

namespace {

// The thread gives up its MustComplete lock at every level before blocking on the queue lock. A
// stop-the-world initiator holds the queue lock while it takes other threads' MustComplete locks,
// so waiting here with one held would deadlock both. The count and the last-user-thread rule share
// one hold of the lock, so no other holder can change the count between them.
void ChangeDaemonCount(int delta) {
    int depth = ooThread_LeaveMCCompletely();
    EnterThreadQueueLock();
    ooJThread::ChangeDaemonCount(delta);
    ooJThread::ApplyLastUserThreadRule();
    LeaveThreadQueueLock();
    ooThread_EnterMCMultiple(depth);
}

// Thread.handleUncaughtException(Throwable); anything it throws is swallowed.
void HandleUncaught(ooObject* javaThread, ooObject* exception) {
    ooGCFrame frame;
    ooObject* slot[1] = {exception};
    ooGCFrame_Push(&frame, slot, sizeof slot);
    // Pushed inside the GC frame and popped before it. A throw from the handler returns here with
    // OO_TRY false and falls through to the same two unlink calls.
    ooCatchHandler record;
    if (OO_TRY(record)) JavaThread_HandleUncaught(javaThread, slot[0]);
    PopInterpreterTryFrame(&record);
    UnlinkGCFrame(&frame);
}

void RunProtected(ooThread* thread, ooObject* javaThread) {
    ooCatchHandler record;
    if (OO_TRY(record)) {
        JavaThread_Run(javaThread);
        PopInterpreterTryFrame(&record);
        return;
    }
    // Popped before the exception is handled, so this record is no longer the target of later
    // throws. A throw that is not a Java object, or carries a null value, is replaced by a new
    // internal error.
    PopInterpreterTryFrame(&record);
    ooObject* exception = IsJavaObjectThrow(record.fType) && record.fValue != nullptr
                              ? static_cast<ooObject*>(record.fValue)
                              : NewInternalError("ooJThread::Start", 0);
    (void)thread;
    HandleUncaught(javaThread, exception);
}

void EndThreadObject(ooObject* javaThread) {
    ooCatchHandler record;
    if (OO_TRY(record)) JavaThread_End(javaThread);
    PopInterpreterTryFrame(&record);
    // Outside the catch record, so the object is marked dead even when JavaThread_End throws.
    JavaThread_SetDead(javaThread);
}

void Body(ooThread* thread) {
    ooObject* javaThread = thread->fJavaThread;
    MonitorEnter(javaThread);  // waits until the thread that called start() let go
    MonitorExit(javaThread);
    NotifyDebuggerThreadEvent(thread, true);
    JVMPIPostThreadEvent(thread, true);
    if (!JavaThread_IsDead(javaThread)) {
        // The end of this method tests this copy, not the Java object, so the +1 here is matched
        // by a -1 even if the Java flag changes meanwhile.
        thread->fIsDaemon = JavaThread_IsDaemon(javaThread) ? 1 : 0;
        if (thread->fIsDaemon) ChangeDaemonCount(1);
        SetNativeThreadName();  // the name Thread.run() runs under
        RunProtected(thread, javaThread);
    }
    // A ThreadDeath left pending by ThrowAsync could otherwise be thrown at a PulseMC while the
    // thread object is being ended.
    thread->fThreadDeathException = nullptr;
    thread->fInterrupted = 0;
    EndThreadObject(javaThread);
    NotifyDebuggerThreadEvent(thread, false);
    JVMPIPostThreadEvent(thread, false);
    int depth = ooThread_LeaveMCCompletely();
    EnterThreadQueueLock();
    JavaThread_SetNativeThread(javaThread, nullptr);
    LeaveThreadQueueLock();
    ooThread_EnterMCMultiple(depth);
    if (thread->fIsDaemon) ChangeDaemonCount(-1);
    // Notifying comes after SetDead, so a joiner that wakes finds the thread dead. A thread
    // already dead on entry skips run() but still gets here.
    MonitorEnter(javaThread);
    MonitorNotifyAll(javaThread);
    MonitorExit(javaThread);
}

}  // namespace

void ooJThread::Start(ooThread* thread) {
    // Set before anything else because the stop-the-world code compares these ids to tell whether
    // two records belong to the same native thread.
    thread->fCSECThreadID = ooThread_LinuxID();
    ooCatchHandler record;
    if (OO_TRY(record)) {
        if (thread->fJavaThread != nullptr) Body(thread);
    } else if (IsJavaObjectThrow(record.fType)) {
        std::printf("Exception %s in thread %s\n",
                    ClassNameOf(static_cast<ooObject*>(record.fValue)), ooThread_CurrentName());
    } else {
        std::printf("Unexpected exception : %s\n", ooThread_CurrentName());
    }
    PopInterpreterTryFrame(&record);
    // Cannot finish while a stop-the-world initiator holds the queue lock.
    int depth = ooThread_LeaveMCCompletely();
    EnterThreadQueueLock();
    LeaveThreadQueueLock();
    ooThread_EnterMCMultiple(depth);
}
