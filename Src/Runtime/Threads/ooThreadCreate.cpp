// Creation of Java and service threads on detached POSIX threads, their start routines
// and thread exit.
//
// A new thread records its ids and then waits at its start gate until its creator has
// registered it; registration releases the creator's MustComplete first, since the
// thread-queue lock may be held by a stop-the-world initiator.
#include <pthread.h>

#include <cerrno>
#include <cstdio>

#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Memory/Heap/ooThreadAllocCache.h"
#include "Memory/Objects/ooMonitor.h"
#include "Native/Threads/ooJavaThreadObjects.h"
#include "Runtime/Threads/ooJThread.h"
#include "Runtime/Threads/ooMustComplete.h"
#include "Runtime/Threads/ooNativeThreadName.h"
#include "Runtime/Threads/ooThreadCount.h"
#include "Runtime/Threads/ooThreadCreate.h"
#include "Runtime/Threads/ooThreadQueueLock.h"
#include "Runtime/Threads/ooThreadRecord.h"
#include "Runtime/Threads/ooThreadServices.h"

namespace {

volatile bool sThreadsExiting;
bool sExplicitScheduling;
ooThread* sMainRecord;

// Builds detached attributes with the stack, guard and scheduling of the record; returns
// 0 or the error of the attribute call that failed.
int BuildAttributes(pthread_attr_t* attributes, ooThread* thread) {
    int status = pthread_attr_init(attributes);
    if (status != 0) return status;
    status = pthread_attr_setdetachstate(attributes, PTHREAD_CREATE_DETACHED);
    if (status == 0 && sExplicitScheduling) {
        status = pthread_attr_setinheritsched(attributes, PTHREAD_EXPLICIT_SCHED);
        if (status == 0) {
            thread->fSchedPolicy = MainSchedulingPolicy();
            if (pthread_attr_setschedpolicy(attributes, thread->fSchedPolicy) != 0) {
                thread->fSchedPolicy = 0;
                pthread_attr_setschedpolicy(attributes, SCHED_OTHER);
            }
            // Real-time policies have no priority 0: a thread starts at the policy's lowest
            // and gets its mapped priority when it runs.
            struct sched_param parameter = {};
            parameter.sched_priority =
                thread->fSchedPolicy == SCHED_OTHER ? 0 : sched_get_priority_min(thread->fSchedPolicy);
            status = pthread_attr_setschedparam(attributes, &parameter);
        }
    } else if (status == 0) {
        thread->fSchedPolicy = MainSchedulingPolicy();
    }
    if (status == 0) status = pthread_attr_setstacksize(attributes, thread->fStackSize);
    if (status == 0) status = pthread_attr_setguardsize(attributes, kGuardSize);
    if (status != 0) pthread_attr_destroy(attributes);
    return status;
}

// Creates the POSIX thread; returns 0 or the error that pthread_create (or an attribute
// call) returned. errno is not involved: pthread calls report through their result.
int StartPOSIXThread(ooThread* thread, void* (*routine)(void*)) {
    sem_init(&thread->fStartGate, 0, 0);
    pthread_attr_t attributes;
    int status = BuildAttributes(&attributes, thread);
    if (status != 0) return status;
    pthread_t handle;
    status = pthread_create(&handle, &attributes, routine, thread);
    pthread_attr_destroy(&attributes);
    return status;
}

void WaitAtStartGate(ooThread* thread) {
    while (sem_wait(&thread->fStartGate) != 0 && errno == EINTR) {
    }
    sem_destroy(&thread->fStartGate);
}

// Moves the record from the not-ready queue to the thread queue and the ready ring.
// Returns whether the thread-count warning is due.
bool Register(ooThread* thread, bool countWarning) {
    int depth = ooThread_LeaveMCCompletely();
    EnterThreadQueueLock();
    ooJThread::NotReadyRemove(thread);
    ooJThread::ThreadQueueAdd(thread);
    ooJThread::ReadyQueueAdd(thread);
    bool warn = countWarning && ThreadCountWarningCheck(ooJThread::GetNumberOfThreads());
    LeaveThreadQueueLock();
    ooThread_EnterMCMultiple(depth);
    return warn;
}

// Puts a new record on the not-ready queue (with the caller's MustComplete released).
void QueueNotReady(ooThread* thread) {
    int depth = ooThread_LeaveMCCompletely();
    EnterThreadQueueLock();
    ooJThread::NotReadyAdd(thread);
    LeaveThreadQueueLock();
    ooThread_EnterMCMultiple(depth);
}

// Undoes a construction whose POSIX thread could not be created. A record that a Thread
// object refers to stays (the object is marked dead); any other one is freed.
void DiscardUnstarted(ooThread* thread, bool queued) {
    if (queued) {
        int depth = ooThread_LeaveMCCompletely();
        EnterThreadQueueLock();
        ooJThread::NotReadyRemove(thread);
        LeaveThreadQueueLock();
        ooThread_EnterMCMultiple(depth);
    }
    if (thread->fJavaThread != nullptr) JavaThread_SetDead(thread->fJavaThread);
    sem_destroy(&thread->fStartGate);
    DestroyThreadSemaphores(thread);
    ooCriticalSection_Release(thread->fMCLock);
    if (thread->fJavaThread == nullptr) FreeThreadRecord(thread);
}

// What both start routines do before the entry function runs.
void PrepareStartedThread(ooThread* thread, bool javaThread) {
    SetCurrentThread(thread);
    RecordOSIds(thread);
    if (!javaThread) thread->fThreadId = 0;
    WaitAtStartGate(thread);
    ooJThread::SetPriority(thread, thread->fPriority);
    pthread_testcancel();
    if (javaThread) SetCurrentThread(thread);
    thread->fCSECThreadID = ooThread_LinuxID();
    RecordStackBounds(thread);
}

// The end of both start routines: the record is freed by its own thread, after the
// thread-specific key no longer points at it. Blocks the thread still caches for object
// allocation go back to the heap first.
void FinishThread(ooThread* thread) {
    RetireThreadAllocationCache();
    PopBaseLocalFrame(thread);
    ThreadExit(thread);
    SetCurrentThread(nullptr);
    FreeThreadRecord(thread);
    ooJThread::ApplyLastUserThreadRule();
}

void* JavaStartRoutine(void* argument) {
    ooThread* thread = static_cast<ooThread*>(argument);
    PrepareStartedThread(thread, true);
    EnterThreadQueueLock();
    thread->fStarted = 1;
    LeaveThreadQueueLock();
    thread->fState = kThreadRunnable;
    ooJThread::EnterMC(thread);
    PushBaseLocalFrame(thread);
    SetNativeThreadName();
    reinterpret_cast<ooThreadEntry>(thread->fStartFunction)(thread);
    thread->fState = kThreadTerminated;
    FinishThread(thread);
    return nullptr;
}

void* ServiceStartRoutine(void* argument) {
    ooThread* thread = static_cast<ooThread*>(argument);
    PrepareStartedThread(thread, false);
    thread->fStarted = 1;
    ooJThread::EnterMC(thread);
    PushBaseLocalFrame(thread);
    SetNativeThreadName();
    ooCatchHandler record;
    if (OO_TRY(record)) {
        reinterpret_cast<ooSystemThreadEntry>(thread->fStartFunction)(thread,
                                                                      thread->fStartArgument);
    }
    PopInterpreterTryFrame(&record);
    if (thread->fJavaThread != nullptr) {
        EnterThreadQueueLock();
        JavaThread_SetNativeThread(thread->fJavaThread, nullptr);
        LeaveThreadQueueLock();
    }
    FinishThread(thread);
    return nullptr;
}

void ConstructCommon(ooThread* thread, int32_t stackSize) {
    InitThreadRecord(thread);
    thread->fStackSize = NormalizeStackSize(stackSize);
    thread->fThreadNumber = NextThreadNumber();
    thread->fPriority = 5;
    thread->fOSPriority = -1;
    InitThreadSemaphores(thread);
}

}  // namespace

void SetThreadsExiting(bool exiting) { sThreadsExiting = exiting; }
bool ExplicitSchedulingAvailable() { return sExplicitScheduling; }
void SetExplicitScheduling(bool available) { sExplicitScheduling = available; }
void SetMainThreadRecord(ooThread* thread) { sMainRecord = thread; }
int32_t MainSchedulingPolicy() { return sMainRecord != nullptr ? sMainRecord->fSchedPolicy : 0; }

extern "C" ooThread* ooThread_New(ooObject* javaThread, ooThreadEntry entry, int32_t stackSize) {
    ooThread* thread = AllocThreadRecord();
    if (thread == nullptr) ThrowVMException(NewOutOfMemoryError(), "java/lang/OutOfMemoryError");
    ConstructCommon(thread, stackSize);
    thread->fStartFunction = reinterpret_cast<void*>(entry);
    thread->fJavaThread = javaThread;
    thread->fState = kThreadNew;
    ReadThreadCountSettings();
    QueueNotReady(thread);
    if (javaThread != nullptr) {
        ooJThread::GetName(thread);
        JavaThread_SetNativeThread(javaThread, thread);
        thread->fPriority = JavaThread_Priority(javaThread);
    }
    int status = StartPOSIXThread(thread, JavaStartRoutine);
    if (status != 0) {
        DiscardUnstarted(thread, true);
        ThrowInternalError("ooThread_New");
    }
    DebuggerEventRequestLock();
    bool warn = Register(thread, true);
    sem_post(&thread->fStartGate);
    if (warn) WriteThreadCountWarning();
    DebuggerEventRequestUnlock();
    return thread;
}

extern "C" ooThread* ooThread_NewSystem(ooSystemThreadEntry entry, void* argument,
                                        const char* name, int32_t stackSize,
                                        uint8_t javaVisible) {
    ooThread* thread = AllocThreadRecord();
    if (thread == nullptr) ThrowVMException(NewOutOfMemoryError(), "java/lang/OutOfMemoryError");
    ConstructCommon(thread, stackSize);
    thread->fStartFunction = reinterpret_cast<void*>(entry);
    thread->fStartArgument = argument;
    thread->fNativeName = name;
    thread->fIsSystem = 1;
    thread->fMCEnabled = javaVisible ? 1 : 0;
    if (javaVisible) {
        QueueNotReady(thread);
        CreateServiceJavaThread(thread);
    }
    int status = StartPOSIXThread(thread, ServiceStartRoutine);
    if (status != 0) {
        errno = status;
        std::perror("Orvo error thread creation");
        DiscardUnstarted(thread, javaVisible != 0);
        ThrowVMException(NewOutOfMemoryError(), "java/lang/OutOfMemoryError");
    }
    DebuggerEventRequestLock();
    if (javaVisible) Register(thread, false);
    sem_post(&thread->fStartGate);
    DebuggerEventRequestUnlock();
    return thread;
}

void LeaveThreadQueues(ooThread* thread) {
    for (;;) {
        EnterThreadQueueLock();
        if (!thread->fMCHeldByStopper) break;
        LeaveThreadQueueLock();
        WaitWhileWorldStopped(thread);
    }
    ooJThread::RemoveFromAllQueues(thread);
    LeaveThreadQueueLock();
}

void ThreadExit(ooThread* thread) {
    if (sThreadsExiting) {
        LeaveThreadQueues(thread);
        // The record is about to be freed: its lock must not stay on the list of sections.
        if (!thread->fIsMain) {
            thread->fMCEnabled = 0;
            ooCriticalSection_Release(thread->fMCLock);
        }
        return;
    }
    if (thread->fPThread == pthread_self()) ExitAllMonitors(thread);
    LeaveThreadQueues(thread);
    ooSemaphore_Signal(&thread->fWakeupSemaphore);
    ooSemaphore_Signal(&thread->fResumeSemaphore);
    if (!thread->fIsMain) DestroyThreadSemaphores(thread);
    TearDownThreadRecord(thread);
    SetCurrentThread(nullptr);
}

extern "C" void ooThread_Yield(void) {
    static uint32_t sYieldCounter;
    int depth = ooThread_LeaveMCCompletely();
    if (++sYieldCounter > 101) {
        sYieldCounter = 0;
        ooCriticalSection_Yield();
    } else {
        sched_yield();
    }
    ooThread_EnterMCMultiple(depth);
}
