// The launching thread's static record, set up when the VM initialises and before any
// other VM thread exists (so its list changes need no lock), and its Java objects.
#include <pthread.h>
#include <sched.h>

#include <cstdio>
#include <cstdlib>

#include "Memory/Objects/ooMonitor.h"
#include "Native/Threads/ooJavaThreadObjects.h"
#include "Runtime/Platform/ooBoardSupport.h"
#include "Runtime/Threads/ooJThread.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Threads/ooMainThread.h"
#include "Runtime/Threads/ooThreadCreate.h"
#include "Runtime/Threads/ooThreadPriority.h"
#include "Runtime/Threads/ooThreadQueueLock.h"
#include "Runtime/Threads/ooThreadRecord.h"
#include "Runtime/Threads/ooThreadServices.h"
#include "Runtime/Threads/ooThreadingModel.h"

namespace {
// Static storage, so the record outlives every thread that may still point to it and is never
// freed.
ooThread sMainThread;
bool sThreadsInitialized;
bool sAttachedThreadsDebuggable;
}  // namespace

// Only the presence of a variable counts: VARNE_FLAT_PRIORITIES=0 still flattens the table. The
// trace switch is read first because the flattening branch below, and later
// ChooseSchedulingPolicy, test it before printing.
void ReadSchedulerSwitches() {
    if (std::getenv("VARNE_DBG_SETPRIORITY") != nullptr) SetSchedulerTrace(true);
    if (std::getenv("VARNE_DEBUG_ATTACHED_THREADS") != nullptr) {
        std::printf("VARNE_DEBUG_ATTACHED_THREADS is set, debugger will stop on breakpoints "
                    "within attached threads.\n");
        sAttachedThreadsDebuggable = true;
    }
    if (std::getenv("VARNE_FLAT_PRIORITIES") != nullptr) {
        if (SchedulerTrace()) {
            std::printf("[orvodbg] VARNE_FLAT_PRIORITIES env set, patching sPriorityTable.\n");
        }
        FlattenPriorityTable();
    }
}

int32_t ChooseSchedulingPolicy(ooThread* thread) {
    int32_t policy;
    // VARNE_SCHED_RR wins when both variables are set. Without either one, the policy the process
    // already has is kept and real-time priorities are not switched on here.
    if (std::getenv("VARNE_SCHED_RR") != nullptr) {
        policy = SCHED_RR;
        if (SchedulerTrace()) std::printf("[orvodbg] VARNE_SCHED_RR env set, -> SCHED_RR (%d).\n", policy);
        SetRealTimeScheduling(true);
    } else if (std::getenv("VARNE_SCHED_FIFO") != nullptr) {
        policy = SCHED_FIFO;
        if (SchedulerTrace()) std::printf("[orvodbg] VARNE_SCHED_FIFO env set, -> SCHED_FIFO (%d).\n", policy);
        SetRealTimeScheduling(true);
    } else {
        policy = sched_getscheduler(thread->fPID);
        if (SchedulerTrace()) std::printf("[orvodbg] sched_getscheduler(%d), -> SCHED_RR.\n", policy);
    }
    // sched_getscheduler reports failure as -1; that becomes 0, which is SCHED_OTHER on Linux, so
    // callers never receive a negative policy.
    if (policy < 0) {
        policy = 0;
        if (SchedulerTrace()) std::printf("[orvodbg] error setting scheduling policy - using: %d\n", policy);
    }
    return policy;
}

namespace {

// Applies the policy to the main thread; a refused policy falls back to the default one.
void ApplyMainPolicy(ooThread* thread) {
    struct sched_param parameter = {};
    // Nice values are not scheduling priorities: the default policy takes 0.
    parameter.sched_priority = thread->fSchedPolicy == SCHED_OTHER ? 0 : thread->fOSPriority;
    if (sched_setscheduler(thread->fPID, thread->fSchedPolicy, &parameter) != 0) {
        // The record is corrected too, because ProbeExplicitScheduling runs next and builds its
        // thread attributes from fSchedPolicy.
        thread->fSchedPolicy = SCHED_OTHER;
        parameter.sched_priority = 0;
        sched_setscheduler(thread->fPID, SCHED_OTHER, &parameter);
    }
}

void* DoNothing(void*) { return nullptr; }

// Finds out by trial whether threads can be created with explicit scheduling attributes: it starts
// one that returns at once. The probe is detached, so nobody has to join it. If a step fails, the
// flag is left as it was.
void ProbeExplicitScheduling(ooThread* thread) {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return;
    struct sched_param parameter = {};
    parameter.sched_priority = 0;
    // The chain stops at the first refused attribute, and the attributes object is still destroyed
    // below.
    bool ok = pthread_attr_setschedpolicy(&attributes, thread->fSchedPolicy) == 0 &&
              pthread_attr_setschedparam(&attributes, &parameter) == 0 &&
              pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED) == 0 &&
              pthread_attr_setinheritsched(&attributes, PTHREAD_EXPLICIT_SCHED) == 0;
    pthread_t probe;
    if (ok && pthread_create(&probe, &attributes, DoNothing, nullptr) == 0) SetExplicitScheduling(true);
    pthread_attr_destroy(&attributes);
}

}  // namespace

bool AttachedThreadsDebuggable() { return sAttachedThreadsDebuggable; }
ooThread* MainThreadRecord() { return &sMainThread; }

void InitializeThreads() {
    if (sThreadsInitialized) return;
    // Set before the work starts, so a repeated or nested call returns at once. It is a plain flag
    // and relies on no other VM thread running yet.
    sThreadsInitialized = true;
    ooThread* thread = &sMainThread;
    ReadSchedulerSwitches();
    ProbeProcessPerThread();
    InitThreadRecord(thread);
    BindRecordToCallingThread(thread);
    thread->fThreadNumber = NextThreadNumber();
    thread->fIsMain = 1;
    thread->fIsSystem = 0;
    thread->fStarted = 1;
    thread->fNativeName = "main";
    thread->fState = kThreadRunnable;
    // Needs the switches read above, and must precede ApplyMainPolicy, which hands this value to
    // the kernel.
    thread->fSchedPolicy = ChooseSchedulingPolicy(thread);
    SetMainThreadRecord(thread);
    thread->fPriority = 5;
    thread->fOSPriority = -1;
    InitThreadSemaphores(thread);

    // Held until the thread owns its MustComplete lock, so whoever takes this lock next finds the
    // main thread queued, with its priority and policy applied.
    DebuggerEventRequestLock();
    ooJThread::ThreadQueueAdd(thread);
    ooJThread::ReadyQueueAdd(thread);
    ooJThread::SetPriority(thread, 5);
    // Follows SetPriority because a policy other than SCHED_OTHER is applied with the record's
    // fOSPriority.
    ApplyMainPolicy(thread);
    ProbeExplicitScheduling(thread);
    ooJThread::EnterMC(thread);
    DebuggerEventRequestUnlock();

    BSP* bsp = CurrentBSP();
    // The board hook is optional, and it runs after the debugger lock has been released.
    if (bsp != nullptr && bsp->AfterThreadsInit != nullptr) bsp->AfterThreadsInit(bsp);
}

// Second stage of the setup, working on the record that InitializeThreads filled. It must run on
// the launching thread, since ooThread_LinuxID takes the id of its caller. The queue lock is
// created before the Java objects, and monitors are enabled only once those objects exist.
void CreateMainThreadObject() {
    InitThreadQueueLock();
    sMainThread.fCSECThreadID = ooThread_LinuxID();
    CreateMainJavaObjects(&sMainThread);
    EnableMonitors();
    PushBaseLocalFrame(&sMainThread);
}
