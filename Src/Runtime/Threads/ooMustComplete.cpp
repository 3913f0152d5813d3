// The MustComplete lock of each thread and the stop-the-world protocol.
//
// A thread holds its own MustComplete lock while it runs VM code and releases it where it
// may be stopped. The initiator of a stop-the-world takes the thread-queue lock, then the
// MustComplete lock of every other started, enabled thread; while it holds them, no other
// thread runs VM code. Lock order: thread-queue lock, other threads' MustComplete locks
// (initiator only), a thread's own MustComplete lock, any other section.
//
// Only the initiator (sStopper) releases the locks it took. Other threads may join an
// open stop whose initiator let the queue lock go (the debugger's form); the initiator's
// last ResumeAll then waits until every joined request has ended.
#include <pthread.h>

#include "Execution/Errors/ooCatchHandler.h"
#include "Execution/Errors/ooVMExceptions.h"
#include "Execution/Interpreter/ooDispatchTable.h"
#include "Memory/Objects/ooMonitor.h"
#include "Runtime/Threads/ooJThread.h"
#include "Runtime/Threads/ooMustComplete.h"
#include "Runtime/Threads/ooThreadQueueLock.h"
#include "Runtime/Threads/ooThreadServices.h"

namespace {

ooThread* volatile sStopper;
volatile int sSuspendNesting;  // every open request
int sStopperNesting;           // the initiator's own requests
bool sStopperKeptQueueLock;    // the outermost request kept the queue lock
pthread_mutex_t sWorldMutex = PTHREAD_MUTEX_INITIALIZER;
pthread_cond_t sWorldChanged = PTHREAD_COND_INITIALIZER;

// The initiator is a thread, not a record: an embedder's native thread stops and resumes
// the world through two attachments that may use different records.
bool IsStopper(ooThread* thread) {
    ooThread* stopper = sStopper;
    return stopper != nullptr && thread != nullptr &&
           (stopper == thread || stopper->fCSECThreadID == thread->fCSECThreadID);
}

volatile bool sStopSkipsSystem;  // the open stop leaves service threads running

bool StoppedByOther(ooThread* thread) {
    if (sStopper == nullptr || IsStopper(thread)) return false;
    return !(sStopSkipsSystem && thread->fIsSystem);
}

// Blocks (without spinning) until no other thread holds the world stopped.
void WaitForWorldResumed(ooThread* thread) {
    pthread_mutex_lock(&sWorldMutex);
    while (StoppedByOther(thread)) pthread_cond_wait(&sWorldChanged, &sWorldMutex);
    pthread_mutex_unlock(&sWorldMutex);
}

void AnnounceWorldChange() {
    pthread_mutex_lock(&sWorldMutex);
    pthread_cond_broadcast(&sWorldChanged);
    pthread_mutex_unlock(&sWorldMutex);
}

// Called with the queue lock held `levels` times: waits with those levels and the own
// MustComplete released until every request joined by another thread has ended.
void WaitForJoinedRequests(ooThread* self, int levels) {
    for (int i = 0; i < levels; i++) LeaveThreadQueueLock();
    int depth = self != nullptr ? ooJThread::LeaveMCCompletely(self) : 0;
    pthread_mutex_lock(&sWorldMutex);
    while (sSuspendNesting > sStopperNesting) pthread_cond_wait(&sWorldChanged, &sWorldMutex);
    pthread_mutex_unlock(&sWorldMutex);
    if (self != nullptr) ooJThread::EnterMCMultiple(self, depth);
    for (int i = 0; i < levels; i++) EnterThreadQueueLock();
}

// An initiator's last resume lets the queue lock go while it waits for joined requests;
// until it has released the locks it holds, sStopper still names it. A new request in that
// window waits (queue lock and own MustComplete released) instead of starting a second stop
// that would wait for locks the finishing initiator cannot release without the queue lock.
void WaitForFinishingStop(ooThread* self) {
    while (sSuspendNesting == 0 && sStopper != nullptr && !IsStopper(self)) {
        ooCriticalSectionMD* queueLock = ThreadQueueLock();
        int levels = queueLock != nullptr ? queueLock->fEnterCount : 0;  // the caller may hold it
        for (int i = 0; i < levels; i++) LeaveThreadQueueLock();
        int depth = ooJThread::LeaveMCCompletely(self);
        pthread_mutex_lock(&sWorldMutex);
        while (sStopper != nullptr && !IsStopper(self)) {
            pthread_cond_wait(&sWorldChanged, &sWorldMutex);
        }
        pthread_mutex_unlock(&sWorldMutex);
        ooJThread::EnterMCMultiple(self, depth);
        for (int i = 0; i < levels; i++) EnterThreadQueueLock();
    }
}

bool StopsThread(ooThread* thread, ooThread* self, bool skipSystem) {
    return thread != self && thread->fCSECThreadID != self->fCSECThreadID && thread->fStarted && thread->fMCEnabled &&
           !(skipSystem && thread->fIsSystem);
}

// Releases `held` (a section the thread has just acquired, or null) around a wait.
void ReleaseHeld(ooCriticalSectionMD* held) {
    if (held != nullptr) ooCriticalSection_Leave(held);
}
void RetakeHeld(ooCriticalSectionMD* held) {
    if (held != nullptr) ooCriticalSection_Enter(held);
}

}  // namespace

int ooJThread::EnterMC(ooThread* thread) {
    if (!thread->fMCEnabled) return thread->fMCCounter;
    if (thread->fMCCounter > 0) {
        ooCriticalSection_Enter(thread->fMCLock);
        return ++thread->fMCCounter;
    }
    // The outermost level: never wait for the world, or for a resumption, while holding
    // a section the thread has just acquired (the initiator may need it).
    for (;;) {
        ooCriticalSectionMD* held = thread->fReenteringCSec;
        if (StoppedByOther(thread)) {
            ReleaseHeld(held);
            WaitForWorldResumed(thread);
            RetakeHeld(held);
            continue;
        }
        if (!ooCriticalSection_TryEnter(thread->fMCLock)) {
            // Only an initiator holds another thread's lock: wait until it lets go.
            ReleaseHeld(held);
            ooCriticalSection_Enter(thread->fMCLock);
            ooCriticalSection_Leave(thread->fMCLock);
            RetakeHeld(held);
            continue;
        }
        if (thread->fSuspendCount > 0) {
            ooCriticalSection_Leave(thread->fMCLock);
            ReleaseHeld(held);
            while (thread->fSuspendCount != 0) ooSemaphore_Wait(&thread->fResumeSemaphore, 0);
            RetakeHeld(held);
            continue;
        }
        break;
    }
    return ++thread->fMCCounter;
}

int ooJThread::LeaveMC(ooThread* thread) {
    if (!thread->fMCEnabled || thread->fMCCounter <= 0) return thread->fMCCounter;
    if (thread->fMCCounter == 1) SaveRegistersForScan(thread);
    int depth = --thread->fMCCounter;
    ooCriticalSection_Leave(thread->fMCLock);
    return depth;
}

int ooJThread::LeaveMCCompletely(ooThread* thread) {
    int depth = thread->fMCEnabled ? thread->fMCCounter : 0;
    for (int i = 0; i < depth; i++) LeaveMC(thread);
    return depth;
}

void ooJThread::EnterMCMultiple(ooThread* thread, int depth) {
    for (int i = 0; i < depth; i++) EnterMC(thread);
}

int ooJThread::PulseMC(ooThread* thread) {
    while (thread->fMCEnabled && thread->fStarted) {
        bool stopped = StoppedByOther(thread);
        bool suspended = thread->fSuspendCount > 0 && thread->fMCCounter > 0;
        if (!stopped && !suspended) break;
        int depth = LeaveMCCompletely(thread);
        if (stopped) WaitForWorldResumed(thread);
        EnterMCMultiple(thread, depth);  // a suspension takes hold in here
    }
    if (thread->fTryFrames != nullptr && thread->fThreadDeathException != nullptr &&
        !thread->fInterrupted) {
        ooObject* exception = thread->fThreadDeathException;
        thread->fThreadDeathException = nullptr;
        ThrowVMException(exception, "java/lang/ThreadDeath");
    }
    return thread->fMCCounter > 0 ? 1 : 0;
}

void ooJThread::SuspendAll(bool skipSystem, bool releaseQueueLock) {
    ooThread* self = ooThread_Current();
    if (self == nullptr) return;  // only VM threads stop the world (embedders attach first)
    EnterThreadQueueLock();
    WaitForFinishingStop(self);
    if (sSuspendNesting > 0) {
        // Already stopped: by this thread (nested), or joined while the initiator let the
        // queue lock go.
        sSuspendNesting++;
        if (IsStopper(self)) sStopperNesting++;
        LeaveThreadQueueLock();
        return;
    }
    sSuspendNesting = 1;
    sStopperNesting = 1;
    sStopperKeptQueueLock = !releaseQueueLock;
    sStopSkipsSystem = skipSystem;
    sStopper = self;
    TrapAllBytecodes();
    ArmCompiledCodeSafepoints();
    for (ooThread* p = ThreadQueue(); p != nullptr; p = p->fThreadQueue_next) {
        if (!StopsThread(p, self, skipSystem)) continue;
        p->fMCHeldByStopper = 1;
        ooCriticalSection_Enter(p->fMCLock);
    }
    DisarmCompiledCodeSafepoints();
    RestoreBytecodeDispatch();
    if (releaseQueueLock) LeaveThreadQueueLock();
}

void ooJThread::ResumeAll(bool, bool takeQueueLock) {
    ooThread* self = ooThread_Current();
    if (self == nullptr) return;
    EnterThreadQueueLock();  // the walk below needs it whatever the caller's form
    if (sSuspendNesting == 0) {
        LeaveThreadQueueLock();  // nothing is stopped: an unmatched resume changes nothing
        return;
    }
    if (!IsStopper(self) || sStopperNesting == 0) {
        // A joined request ends; the initiator's locks are the initiator's to release.
        sSuspendNesting--;
        LeaveThreadQueueLock();
        AnnounceWorldChange();
        return;
    }
    sSuspendNesting--;
    if (--sStopperNesting > 0) {
        LeaveThreadQueueLock();
        return;
    }
    bool kept = sStopperKeptQueueLock;
    if (sSuspendNesting > 0) WaitForJoinedRequests(self, kept ? 2 : 1);
    for (ooThread* p = ThreadQueue(); p != nullptr; p = p->fThreadQueue_next) {
        if (!p->fMCHeldByStopper) continue;
        p->fMCHeldByStopper = 0;
        ooCriticalSection_Leave(p->fMCLock);
    }
    pthread_mutex_lock(&sWorldMutex);
    sStopper = nullptr;
    sStopperKeptQueueLock = false;
    sStopSkipsSystem = false;
    pthread_cond_broadcast(&sWorldChanged);
    pthread_mutex_unlock(&sWorldMutex);
    LeaveThreadQueueLock();
    if (kept) LeaveThreadQueueLock();
    (void)takeQueueLock;
}

ooThread* ooJThread::Stopper() { return sStopper; }
int ooJThread::SuspendNesting() { return sSuspendNesting; }

void ooJThread::Suspend(ooThread* thread) {
    SuspendAll(false, false);
    __atomic_add_fetch(&thread->fSuspendCount, 1, __ATOMIC_SEQ_CST);
    ResumeAll(false, false);
    if (thread == ooThread_Current()) PulseMC(thread);
}

void ooJThread::Resume(ooThread* thread) {
    int32_t count = __atomic_load_n(&thread->fSuspendCount, __ATOMIC_SEQ_CST);
    while (count > 0) {
        if (__atomic_compare_exchange_n(&thread->fSuspendCount, &count, count - 1, false,
                                        __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST)) {
            if (count == 1) ooSemaphore_Signal(&thread->fResumeSemaphore);
            return;
        }
    }
}

void ooJThread::DebugSuspend(ooThread* thread) {
    thread->fDebugSuspendCount++;
    Suspend(thread);
}

void ooJThread::DebugResume(ooThread* thread) {
    if (thread->fDebugSuspendCount <= 0) return;  // never resume more than the debugger suspended
    thread->fDebugSuspendCount--;
    Resume(thread);
}

void ooJThread::ThrowAsync(ooThread* thread, ooObject* exception) {
    if (thread == ooThread_Current()) ThrowVMException(exception, "java/lang/ThreadDeath");
    thread->fThreadDeathException = exception;
    SuspendAll(false, false);
    ResumeAll(false, false);
    if (ooObject* object = thread->fWaitObject) {
        MonitorEnter(object);
        MonitorNotifyAll(object);
        MonitorExit(object);
    } else if (thread->fStatus == kStatusSleeping || thread->fStatus == kStatusWaiting) {
        Wakeup(thread);
    }
}

// ---- The C forms act on the calling thread.

extern "C" int ooThread_EnterMC(void) {
    ooThread* thread = ooThread_Current();
    return thread != nullptr ? ooJThread::EnterMC(thread) : 0;
}

extern "C" int ooThread_LeaveMC(void) {
    ooThread* thread = ooThread_Current();
    return thread != nullptr ? ooJThread::LeaveMC(thread) : 0;
}

extern "C" int ooThread_LeaveMCCompletely(void) {
    ooThread* thread = ooThread_Current();
    return thread != nullptr ? ooJThread::LeaveMCCompletely(thread) : 0;
}

extern "C" void ooThread_EnterMCMultiple(int depth) {
    ooThread* thread = ooThread_Current();
    if (thread != nullptr) ooJThread::EnterMCMultiple(thread, depth);
}

extern "C" int ooThread_PulseMC(void) {
    ooThread* thread = ooThread_Current();
    return thread != nullptr ? ooJThread::PulseMC(thread) : 0;
}

void EnterMCMultipleReacquiring(int depth, ooCriticalSectionMD* cs) {
    ooThread* thread = ooThread_Current();
    if (thread == nullptr) return;
    ooCriticalSectionMD* outer = thread->fReenteringCSec;
    thread->fReenteringCSec = cs;
    ooJThread::EnterMCMultiple(thread, depth);
    thread->fReenteringCSec = outer;
}

void WaitWhileWorldStopped(ooThread* thread) { WaitForWorldResumed(thread); }

void SaveRegistersForScan(ooThread* thread) {
    ooRegisters registers;
    VMSetJmp(&registers);
    thread->fMCSavedRegisters[0] = registers.fEBX;
    thread->fMCSavedRegisters[1] = registers.fESI;
    thread->fMCSavedRegisters[2] = registers.fEDI;
    thread->fMCSavedRegisters[3] = registers.fEBP;
    thread->fMCSavedRegisters[4] = registers.fSP;
    thread->fMCSavedRegisters[5] = registers.fPC;
    thread->fMCSavedSP = registers.fSP;
}

extern "C" void ooThread_SuspendAll(void) {
    if (ooThread_NewTrackerThread() == nullptr) return;
    ooJThread::SuspendAll(false, false);
    ooThread_TerminateThreadTracker();
}

extern "C" void ooThread_ResumeAll(void) {
    if (ooThread_NewTrackerThread() == nullptr) return;
    ooJThread::ResumeAll(false, false);
    ooThread_TerminateThreadTracker();
}
