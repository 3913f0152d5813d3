// The thread record. Its first word points to the JNI function table, so the record is
// also the thread's JNIEnv; generated code and tools rely on the fixed field offsets.
//
// One 920-byte record per VM thread, in three layers laid end to end: the part C code and
// generated code see (JNI table, stack limit, pending exceptions, link frames, MustComplete
// depth), the platform-independent thread (name, Java object, list links, MustComplete
// lock, states) and the POSIX side (start gate, pthread handle, OS id, entry function,
// semaphores, priority). Words marked "engine" belong to the execution engine, JNI and
// the debugger; the thread system zeroes them when it builds a record and leaves them
// alone otherwise.
#ifndef OO_THREAD_H
#define OO_THREAD_H

#include <pthread.h>
#include <semaphore.h>

#include <cstddef>
#include <cstdint>

#include "Runtime/Threads/ooCriticalSection.h"
#include "Runtime/Threads/ooSemaphore.h"
#include "Runtime/Threads/ooThreadLayout.h"

struct ooCatchHandler;
struct ooILinkFrame;
struct ooObject;
struct ooThread;

// Entry functions: Java threads get the record, service threads also their argument.
typedef void (*ooThreadEntry)(ooThread* thread);
typedef void (*ooSystemThreadEntry)(ooThread* thread, void* argument);

// Life-cycle states (fState).
enum ooThreadState : int32_t {
    kThreadNew = 2,
    kThreadRunnable = 3,
    kThreadTerminated = 4,
    kThreadTimedWaiting = 5,
    kThreadWaiting = 6,
    // Waiting to enter an object monitor that another thread owns (Thread.State.BLOCKED).
    kThreadBlocked = 7,
};

// Run status (fStatus), read by the debugger.
enum ooThreadStatus : int32_t {
    kStatusRunning = 1,
    kStatusSleeping = 2,
    kStatusWaiting = 4,
};

struct ooThread {
    // ---- The part C code and generated code see.
    const void* fJNIFunctions;
    uint32_t fOutOfStackLimit;            // fStackLimit + 51200 (less on small stacks)
    ooObject* volatile fThreadDeathException;  // pending asynchronous exception or interruption
    ooILinkFrame* fLinkFrameQueue;
    ooObject* fResultObject;
    void* fStepperAction;
    ooCatchHandler* fTryFrames;
    ooObject* fPendingException;
    uint32_t fEngine32;                   // engine
    int32_t fMCCounter;                   // MustComplete depth held by the thread itself
    uint32_t fCSECThreadID;               // ooThread_LinuxID of the thread
    uint32_t fEngine44[68];               // engine: stepping, JNI, JVMPI, debugger invocation
    ooObject* fEngineRoot;                // engine: one object reference, a collector root
    void* fLocalScopeFrame;               // JNI local-reference scope
    uint32_t fMCSavedSP;                  // saved by the outermost LeaveMC
    uint32_t fMCSavedRegisters[6];        // callee-saved registers saved with it
    uint32_t fEngine352;                  // engine

    // ---- The platform-independent thread.
    ooObject* fName;                      // VM string, or null
    uint32_t fThreadNumber;               // serial number, from 1
    int64_t fThreadId;                    // the OS thread id widened (Java-visible id)
    ooObject* fJavaThread;                // the java.lang.Thread object, or null
    ooObject* fExceptionObject;           // engine: exception being thrown, a collector root
    uint32_t fEngine380;                  // engine
    ooObject* fLastBacktrace;             // engine: a collector root
    ooObject* volatile fWaitObject;       // object whose monitor the thread waits on
    uint32_t fStackTop;
    uint32_t fStackLimit;                 // fStackTop - (fStackSize - guard size)
    uint32_t fStackSize;
    volatile int32_t fSuspendCount;       // Thread.suspend and debugger suspensions
    ooCriticalSectionMD* volatile fReenteringCSec;  // held while re-entering MustComplete
    volatile uint8_t fParkPermit;
    volatile uint8_t fInterrupted;
    uint8_t fOnWaitQueue;
    uint8_t fOnReadyQueue;
    uint8_t fInWait;
    uint8_t fPad417[3];
    int64_t fWaitCount;
    int64_t fWaitTime;                    // milliseconds spent waiting, from -1
    uint8_t fIsDaemon;
    volatile uint8_t fStarted;            // runs on its own POSIX thread; stop-the-world sees it
    uint8_t fPad438[2];
    const char* fNativeName;              // C name of records the VM names itself, or null
    uint32_t fEngine444[3];               // engine
    uint8_t fPad456[2];
    uint8_t fIsMain;
    uint8_t fIsSystem;
    uint8_t fMCEnabled;
    uint8_t fTraceMethodCalls;            // engine: print each method entry and exit
    uint8_t fEngine462;                   // engine
    uint8_t fIsThreadTracker;
    int32_t fTrackerCount;                // attach nesting of an attached thread
    int64_t fWaitStart;                   // start of the current wait, 0 outside waits
    int32_t fBlockedSocket;               // -1 when none
    volatile int32_t fState;              // ooThreadState
    int32_t fDebugSuspendCount;
    volatile int32_t fStatus;             // ooThreadStatus
    uint32_t fEngine492[12];              // engine: blocked counts and times, CPU time
    ooCriticalSectionMD* volatile fNeedCSec;  // section the thread is blocked on
    ooThread* fThreadQueue_next;          // thread queue, not-ready queue or free list
    ooThread* fThreadQueue_prev;
    ooThread* fWaitQueue_next;
    ooThread* fWaitQueue_prev;
    ooCriticalSectionMD* fMCLock;         // points at fMCLockData
    ooCriticalSectionMD fMCLockData;      // "Thread::MustComplete"
    volatile uint8_t fMCHeldByStopper;    // the stop-the-world initiator holds fMCLock
    uint8_t fPad613[3];
    ooThread* fReadyQueue_next;
    ooThread* fReadyQueue_prev;

    // ---- The POSIX side (ooThreadPlatform in the key table).
    sem_t fStartGate;                     // holds a new thread until it is registered
    pthread_t fPThread;                   // 0 for an attached record not in use
    uint32_t fPlatform644[2];
    int32_t fPID;                         // gettid, or getpid with one process per thread
    void* fStartFunction;
    void* fStartArgument;
    ooSemaphoreMD fWakeupSemaphore;       // count 0, maximum 1: ends waits and sleeps
    ooSemaphoreMD fResumeSemaphore;       // count 0, maximum 1: ends a suspension
    int32_t fPriority;                    // Java priority 0 to 13
    int32_t fOSPriority;                  // last nice value or real-time priority applied
    int32_t fSchedPolicy;                 // 0 other, 1 FIFO, 2 round robin
    uint32_t fPlatform836[21];
};

static_assert(offsetof(ooThread, fOutOfStackLimit) == OO_TH_STACKLIMIT, "key-table offset");
static_assert(offsetof(ooThread, fThreadDeathException) == 8, "key-table offset");
static_assert(offsetof(ooThread, fLinkFrameQueue) == OO_TH_LINKFRAMES, "key-table offset");
static_assert(offsetof(ooThread, fResultObject) == OO_TH_RESULTOBJECT, "key-table offset");
static_assert(offsetof(ooThread, fStepperAction) == 20, "key-table offset");
static_assert(offsetof(ooThread, fTryFrames) == OO_TH_TRYFRAMES, "catch-record chain");
static_assert(offsetof(ooThread, fMCCounter) == 36, "key-table offset");
static_assert(offsetof(ooThread, fCSECThreadID) == 40, "key-table offset");
static_assert(offsetof(ooThread, fEngineRoot) == 316, "engine root before the scope");
static_assert(offsetof(ooThread, fLocalScopeFrame) == 320, "key-table offset");
static_assert(offsetof(ooThread, fName) == 356, "key-table offset");
static_assert(offsetof(ooThread, fStackTop) == 392, "key-table offset");
static_assert(offsetof(ooThread, fStackLimit) == 396, "key-table offset");
static_assert(offsetof(ooThread, fStackSize) == 400, "key-table offset");
static_assert(offsetof(ooThread, fIsMain) == 458, "key-table offset");
static_assert(offsetof(ooThread, fIsSystem) == 459, "key-table offset");
static_assert(offsetof(ooThread, fIsThreadTracker) == 463, "key-table offset");
static_assert(offsetof(ooThread, fNeedCSec) == 540, "key-table offset");
static_assert(offsetof(ooThread, fThreadQueue_next) == 544, "key-table offset");
static_assert(offsetof(ooThread, fMCLockData) == 564, "the MustComplete lock");
static_assert(offsetof(ooThread, fStartGate) == 624, "the POSIX layer");
static_assert(offsetof(ooThread, fPID) == 652, "key-table offset");
static_assert(offsetof(ooThread, fPlatform836) == 836, "the end of the POSIX layer");
static_assert(sizeof(pthread_t) == 4 && sizeof(ooSemaphoreMD) == 80, "i386 sizes");
static_assert(sizeof(ooThread) == 920, "the thread record is 920 bytes");

// The calling thread's record, or null on a thread the VM does not know: set and cleared
// by SetCurrentThread together with the current-record key. Initial-exec, as the library
// is linked into executables, so that reading it is one load through the thread pointer.
extern __thread ooThread* tCurrentThread __attribute__((tls_model("initial-exec")));

extern "C" {
// The calling thread's record, or null on a thread the VM does not know. Compiled into
// its callers; ooThreadRecord.cpp holds the out-of-line definition for callers that take
// its address.
extern inline __attribute__((gnu_inline, always_inline)) ooThread* ooThread_Current(void) { return tCurrentThread; }
// The calling thread's name as C text; "system" without a record or a name.
const char* ooThread_CurrentName(void);
// The calling thread's identity as lock owner under the threading model of this process.
uint32_t ooThread_LinuxID(void);
// Out-of-line forms for generated code: the same as ooThread_Current and ooThread_LinuxID.
ooThread* GetCurrentThread(void);
uint32_t CurrentLinuxID(void);

// Creates and starts a Java thread running entry with its record; stackSize -1 takes
// the default. The record is freed by the thread itself when entry returns.
ooThread* ooThread_New(ooObject* javaThread, ooThreadEntry entry, int32_t stackSize);
// Creates and starts a service thread running entry(record, argument). A javaVisible
// thread is registered, counted and stopped by stop-the-world; any other one is not.
ooThread* ooThread_NewSystem(ooSystemThreadEntry entry, void* argument, const char* name,
                             int32_t stackSize, uint8_t javaVisible);
// Yields the processor with MustComplete released.
void ooThread_Yield(void);

// Attaches the calling native thread (or nests an attachment); null when no record can
// be made. Every attach is matched by ooThread_TerminateThreadTracker.
ooThread* ooThread_NewTrackerThread(void);
int ooThread_TerminateThreadTracker(void);
// The registered record whose pthread is the handle, or null.
ooThread* ooThread_MapNativeThreadToJavaThread(pthread_t handle);

// Installs 14 OS priorities indexed by Java priority 0 to 13 (null does nothing).
void ooThread_SetPriorityMapTable(const int32_t* table);

// Stop and restart the world from an embedder's native thread.
void ooThread_SuspendAll(void);
void ooThread_ResumeAll(void);
}

#endif  // OO_THREAD_H
