// The VM's watch threads: HeartBeat (-heartbeat:N) prints a banner, every thread's stack
// and the CPU each thread used, every N seconds; ThreadMonitor (VARNE_MONITOR=N) writes the
// thread list every N seconds to standard output or to the file VARNE_MONITOR_FILE names.
// Both end once shut-down has begun.
#include <cstdio>
#include <cstdlib>

#include "Memory/Heap/ooMemory.h"
#include "Runtime/Dumps/ooThreadCpuProfile.h"
#include "Runtime/Dumps/ooThreadDump.h"
#include "Runtime/IO/ooFileOutputStream.h"
#include "Runtime/LifeCycle/ooLifeCycleServices.h"
#include "Runtime/LifeCycle/ooVarne.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Platform/ooPlatformTime.h"
#include "Runtime/Threads/ooThread.h"
#include "Runtime/Threads/ooThreadShutdown.h"

namespace {

// Waits on the thread's own wake-up semaphore, which nothing else posts: a plain wait of
// the interval with MustComplete released.
void WaitSeconds(ooThread* thread, uint32_t seconds) {
    uint32_t ms = seconds > 0xFFFFFFFFu / 1000 ? 0xFFFFFFFFu : seconds * 1000;
    ooSemaphore_Wait(&thread->fWakeupSemaphore, ms);
}

void DumpStacks(bool unsafe) {
    if (unsafe) {
        PrintUnsafeDumpWarning();
        ooThread_DumpThreadStackInfoUnsafe();
        return;
    }
    gObjectHeap->AllocLock();
    ooThread_DumpThreadStackInfo();
    DumpWaitersToStdout(false);
    gObjectHeap->AllocUnlock();
}

void HeartBeatMain(ooThread* thread, void* argument) {
    uint32_t interval = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(argument));
    bool unsafe = gCmdLineArgs.fDumpUnsafe || std::getenv("VARNE_DUMPUNSAFE") != nullptr;
    unsigned long beat = 0;
    while (!ShutdownStarted()) {
        int32_t profile = ThreadCpuProfileStart();
        WaitSeconds(thread, interval);
        if (ShutdownStarted()) {
            ThreadCpuProfileDiscard(profile);
            break;
        }
        char title[128];
        std::snprintf(title, sizeof title, "ORVO HEARTBEAT %lu (every %lu seconds) %ld seconds since startup", ++beat,
                      static_cast<unsigned long>(interval),
                      static_cast<long>((PlatformCurrentTimeMillis() - VarneStartTime()) / 1000));
        std::printf("\n");
        PrintBanner(79, title);
        DumpStacks(unsafe);
        ThreadCpuProfileReport(profile);
        std::fflush(stdout);
    }
}

void ThreadMonitorMain(ooThread* thread, void* argument) {
    uint32_t interval = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(argument));
    ooFileOutputStream out(std::getenv("VARNE_MONITOR_FILE"), 1);
    out.Printf("=============================================================================\n"
               "Thread monitor thread running with interval of %d seconds\n"
               "=============================================================================\n",
               static_cast<int>(interval));
    while (!ShutdownStarted()) {
        WaitSeconds(thread, interval);
        if (ShutdownStarted()) break;
        ListThreads(&out);
        out.Flush();
    }
    out.Close();
}

}  // namespace

void StartHeartBeatThread(uint32_t intervalSeconds) {
    ooThread_NewSystem(HeartBeatMain, reinterpret_cast<void*>(static_cast<uintptr_t>(intervalSeconds)), "HeartBeat",
                       -1, 1);
}

void StartThreadMonitorThread(uint32_t intervalSeconds) {
    ooThread_NewSystem(ThreadMonitorMain, reinterpret_cast<void*>(static_cast<uintptr_t>(intervalSeconds)),
                       "ThreadMonitor", -1, 1);
}
