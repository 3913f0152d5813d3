#include "Runtime/Signals/ooSignalThread.h"

#include <pthread.h>
#include <semaphore.h>
#include <signal.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "Execution/Calls/ooLifeCycleCalls.h"
#include "Execution/Errors/ooCatchHandler.h"
#include "Memory/Heap/ooMemoryServices.h"
#include "Runtime/Dumps/ooThreadDump.h"
#include "Runtime/IO/ooFileOutputStream.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Signals/ooCrashHeader.h"
#include "Runtime/Threads/ooJThread.h"
#include "Runtime/Threads/ooMustComplete.h"
#include "Runtime/Threads/ooThread.h"

namespace {

const int kSignalThreadPriority = 8;
const int kExitStatus = -7;

// A POSIX semaphore, not the VM's ooSemaphore: sem_post is safe inside a signal handler,
// a mutex and a condition are not.
sem_t sWakeup;
bool sWakeupMade = false;
volatile int sPending = 0;
ooThread* volatile sThread = nullptr;

// The stop flag and whether a dump is being written, under one mutex: shut-down waits
// for a dump in progress (it reads the thread records shut-down frees) and no dump
// starts after the stop.
pthread_mutex_t sStateLock = PTHREAD_MUTEX_INITIALIZER;
pthread_cond_t sDumpDone = PTHREAD_COND_INITIALIZER;
bool sStop = false;
bool sDumping = false;

bool Stopping() {
    pthread_mutex_lock(&sStateLock);
    bool stop = sStop;
    pthread_mutex_unlock(&sStateLock);
    return stop;
}

void DumpUnlessStopping() {
    pthread_mutex_lock(&sStateLock);
    bool start = !sStop;
    sDumping = start;
    pthread_mutex_unlock(&sStateLock);
    if (!start) return;
    WriteSignalDump();
    pthread_mutex_lock(&sStateLock);
    sDumping = false;
    pthread_cond_broadcast(&sDumpDone);
    pthread_mutex_unlock(&sStateLock);
}

void WaitForRequest() {
    int depth = ooThread_LeaveMCCompletely();
    while (sem_wait(&sWakeup) != 0 && errno == EINTR) {
    }
    ooThread_EnterMCMultiple(depth);
}

// Runtime.exit ends the process; a throw from it (a security manager that refuses, for
// instance) is reported and the thread waits for the next signal.
void ExitThroughJava() {
    ooCatchHandler record;
    if (OO_TRY(record)) {
        ExitThroughRuntime(kExitStatus);
        PopInterpreterTryFrame(&record);
        return;
    }
    PopInterpreterTryFrame(&record);
    std::printf("The exit on an interrupt signal failed.\n");
}

void SignalThreadMain(ooThread*, void*) {
    while (!Stopping()) {
        WaitForRequest();
        if (Stopping()) break;
        int requests = __atomic_exchange_n(&sPending, 0, __ATOMIC_SEQ_CST);
        if ((requests & kSignalThreadDump) != 0) DumpUnlessStopping();
        if ((requests & kSignalThreadExit) != 0) ExitThroughJava();
    }
    sThread = nullptr;
}

}  // namespace

void PostSignalThread(int request) {
    __atomic_or_fetch(&sPending, request, __ATOMIC_SEQ_CST);
    if (sWakeupMade) sem_post(&sWakeup);
}

void StartSignalHandlerThread() {
    pthread_mutex_lock(&sStateLock);
    sStop = false;
    pthread_mutex_unlock(&sStateLock);
    if (!sWakeupMade) {
        sem_init(&sWakeup, 0, 0);
        sWakeupMade = true;
    }
    ooThread* thread = ooThread_NewSystem(SignalThreadMain, nullptr, "VarneSignalHandler", -1, 1);
    if (thread == nullptr) return;
    sThread = thread;
    ooJThread::SetPriority(thread, kSignalThreadPriority);
    // A signal that came before the thread existed is served now.
    if (sPending != 0) sem_post(&sWakeup);
}

// The dump in progress stops the world, so the wait gives up this thread's MustComplete
// lock: the dump must be able to stop it.
void StopSignalHandlerThread() {
    int depth = ooThread_LeaveMCCompletely();
    pthread_mutex_lock(&sStateLock);
    sStop = true;
    while (sDumping) pthread_cond_wait(&sDumpDone, &sStateLock);
    pthread_mutex_unlock(&sStateLock);
    ooThread_EnterMCMultiple(depth);
    if (sWakeupMade) sem_post(&sWakeup);
}

void WriteSignalDump() {
    const char* file = std::getenv("VARNE_DUMPFILE");
    ooFileOutputStream out(file, 1);
    WriteCrashHeader(&out, SIGQUIT, nullptr, nullptr, false);
    if (file != nullptr) std::printf("Thread status output redirect to : %s\n", file);
    if (std::getenv("VARNE_DUMPUNSAFE") != nullptr || gCmdLineArgs.fDumpUnsafe) {
        PrintUnsafeDumpWarning();
        DumpThreads(&out, true);
    } else {
        DumpThreads(&out, false);
    }
    if (std::getenv("VARNE_DUMPHEAP") != nullptr || gCmdLineArgs.fDumpHeap) {
        PrintBanner(36, "VARNE_DUMPHEAP enabled. Dumping heap");
        WriteMemoryProfile(true, false, nullptr);
    }
    out.Flush();
    out.Close();
}
