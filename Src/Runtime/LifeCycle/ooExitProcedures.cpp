// The exit-procedure stack and the abrupt end of the process.
//
// Several threads may end the process at once (System.exit on one, a fatal path on
// another). The first caller of VarneExitRuntime latches its code and becomes the
// exiting thread; later callers on other threads wait for the process to end, so no
// procedure runs twice or concurrently. A call from the exiting thread itself (an exit
// procedure that calls System.exit) continues with the latched code.
#include "Execution/Errors/ooThrowableServices.h"
#include "Memory/Setup/ooHeapSetup.h"
#include "Runtime/LifeCycle/ooVarne.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "Execution/Calls/ooLifeCycleCalls.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Threads/ooThreadShutdown.h"
#include "varne.h"

namespace {

constexpr int kMaxExitProcs = 20;

pthread_mutex_t sExitProcLock = PTHREAD_MUTEX_INITIALIZER;
void (*sExitProcs[kMaxExitProcs])(void);
int sExitProcCount;

std::atomic<bool> sExitLatched{false};
int sExitCode;
pthread_t sExitingThread;

// Takes the top procedure off the stack, or null when it is empty.
void (*PopExitProc())(void) {
    pthread_mutex_lock(&sExitProcLock);
    void (*proc)(void) = sExitProcCount > 0 ? sExitProcs[--sExitProcCount] : nullptr;
    pthread_mutex_unlock(&sExitProcLock);
    return proc;
}

[[noreturn]] void WaitForProcessEnd() {
    for (;;) pause();
}

// -traceexit: where System.exit was called from.
void TraceExit() {
    std::fprintf(stderr, "java.lang.Runtime.exit() called\n");
    ooCatchHandler record;
    if (OO_TRY(record)) {
        PrintNewThrowableStackTrace();
        PopInterpreterTryFrame(&record);
    } else {
        PopInterpreterTryFrame(&record);
        std::fprintf(stderr, "Exception thrown while creating stack trace\n");
    }
}

}  // namespace

extern "C" void VarneAtExit(void (*proc)(void)) {
    if (proc == nullptr) return;
    pthread_mutex_lock(&sExitProcLock);
    bool known = false;
    for (int i = 0; i < sExitProcCount; i++) known |= sExitProcs[i] == proc;
    if (!known) {
        if (sExitProcCount == kMaxExitProcs) {
            std::printf("ExitProcStack Overflow - Ignoring ExitProc.\n");
        } else {
            sExitProcs[sExitProcCount++] = proc;
        }
    }
    pthread_mutex_unlock(&sExitProcLock);
}

void RunExitProcedures() {
    // Procedures run without the lock held, so one may register another, which then
    // runs before the stack is empty.
    while (void (*proc)(void) = PopExitProc()) proc();
}

void HaltRuntime(int code) {
    RunExitProcedures();
    std::fflush(nullptr);
    std::exit(code);
}

extern "C" void VarneExitRuntime(int code, int restart) {
    bool expected = false;
    if (sExitLatched.compare_exchange_strong(expected, true)) {
        sExitCode = code;
        sExitingThread = pthread_self();
    } else if (!pthread_equal(sExitingThread, pthread_self())) {
        WaitForProcessEnd();
    }
    code = sExitCode;

    NotifyDebuggerVMDeath();
    if (restart) StartNewVMProcess(gCmdLineArgs.fArgc, gCmdLineArgs.fArgv);
    DisableHeapFrees();
    if (gCmdLineArgs.fMemoryProfile) WriteMemoryProfile(gCmdLineArgs.fMemoryProfileFile);
    if (JVMPIEventsEnabled()) JVMPIPostEvent(47);
    FreezeThreadExits();
    RunExitProcedures();
    if (gCmdLineArgs.fExitCode) std::printf("exitcode=%ld\n", static_cast<long>(code));
    if (gCmdLineArgs.fTraceExit) TraceExit();
    HaltRuntime(code);
}
