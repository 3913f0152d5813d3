/*
 * Turns a Java priority into an operating system priority and applies it to a running thread.
 * SetPriority clamps and records the value, then takes the nice path or the real-time path,
 * depending on the switch set at start-up. Both paths remember the last value in fOSPriority and
 * skip the system call when it would not change.
 */
#include "Runtime/Threads/ooThreadPriority.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstring>

#include "Runtime/Threads/ooJThread.h"

namespace {

// Indexed by Java priority: 1 gives nice 10, 5 gives 0 and 10 gives -10. A lower nice value means
// a larger share of the processor.
const int32_t kDefaultTable[kPriorityCount] = {0, 10, 8, 4, 2, 0, -2, -4, -6, -8, -10, -12, -14, -16};
int32_t sPriorityTable[kPriorityCount] = {0, 10, 8, 4, 2, 0, -2, -4, -6, -8, -10, -12, -14, -16};
bool sTableInstalled;
bool sRealTime;
bool sTrace;

int ClampPriority(int priority) {
    if (priority < 0) return 0;
    if (priority >= kPriorityCount) return kPriorityCount - 1;
    return priority;
}

void ApplyNice(ooThread* thread, int priority) {
    int32_t nice = sPriorityTable[priority];
    if (nice == thread->fOSPriority) return;
    // On Linux a nice value belongs to a single thread, so passing the thread's own id leaves the
    // rest of the process as it was.
    int result = setpriority(PRIO_PROCESS, static_cast<id_t>(thread->fPID), nice);
    if (sTrace) {
        std::printf("[orvodbg]  USE_GETTID java.lang.Thread.SetPriority(%d) -> , "
                    "setpriority(PRIO_PROCESS, %d, %d) = %d.\n",
                    priority, thread->fPID, nice, result);
    }
    thread->fOSPriority = nice;
}

void ApplyRealTime(ooThread* thread, int priority, int min, int max) {
    if (min == 0 && max == 0) return;  // a policy without priorities
    // An installed table is taken to hold finished policy priorities, so its values are not scaled
    // to min..max. FlattenPriorityTable does not count as installing one.
    int32_t osPriority = sTableInstalled ? sPriorityTable[priority]
                                         : RealTimePriorityFor(priority, min, max);
    if (osPriority == thread->fOSPriority) return;
    struct sched_param parameter = {};
    parameter.sched_priority = osPriority;
    int result = pthread_setschedparam(thread->fPThread, thread->fSchedPolicy, &parameter);
    if (sTrace) {
        std::printf("[orvodbg] pthread_setschedparam(handle=%d, policy=%d, "
                    "param.sched_priority=%d) = %d.\n",
                    static_cast<int>(thread->fPThread), thread->fSchedPolicy, osPriority, result);
    }
    thread->fOSPriority = osPriority;
}

}  // namespace

void SetRealTimeScheduling(bool on) { sRealTime = on; }
bool RealTimeScheduling() { return sRealTime; }
void SetSchedulerTrace(bool on) { sTrace = on; }
bool SchedulerTrace() { return sTrace; }

void FlattenPriorityTable() {
    for (int i = 0; i < kPriorityCount; i++) sPriorityTable[i] = sPriorityTable[5];
}

int32_t PriorityTableEntry(int priority) { return sPriorityTable[ClampPriority(priority)]; }

int32_t RealTimePriorityFor(int priority, int min, int max) {
    if (min < 0 && max < 0) return (min - max) * (12 - priority) / 13 + min;
    // With the range 1..99, priority 5 gives 98 * 5 / 13 + 1 = 38 and priority 13 gives 99.
    return (max - min) * priority / 13 + min;
}

void ResetPrioritiesForTest() {
    std::memcpy(sPriorityTable, kDefaultTable, sizeof sPriorityTable);
    sTableInstalled = false;
    sRealTime = false;
    sTrace = false;
}

extern "C" void ooThread_SetPriorityMapTable(const int32_t* table) {
    // The table must hold kPriorityCount entries, since that many are copied; null keeps the
    // current one.
    if (table == nullptr) return;
    std::memcpy(sPriorityTable, table, sizeof sPriorityTable);
    sTableInstalled = true;
}

void ooJThread::SetPriority(ooThread* thread, int32_t priority) {
    // Values outside 0..13 would index past the table: they are held to its ends.
    priority = ClampPriority(priority);
    // Stored before the test below, so the Java priority is kept even where the system priority is
    // left alone.
    thread->fPriority = priority;
    if (thread->fPThread == 0 || thread->fPID == 0 || thread->fIsThreadTracker) {
        if (sTrace) {
            std::printf("[orvodbg] SetPriority(%d), skipping since this is a attached thread.",
                        thread->fSchedPolicy);
        }
        return;
    }
    int max = sched_get_priority_max(thread->fSchedPolicy);
    int min = sched_get_priority_min(thread->fSchedPolicy);
    if (sTrace) {
        std::printf("[orvodbg] SetPriority(%d), sched_get_priority_max(%d).\n", thread->fSchedPolicy, max);
        std::printf("[orvodbg] SetPriority(%d), sched_get_priority_min(%d).\n", thread->fSchedPolicy, min);
    }
    if (sRealTime) {
        ApplyRealTime(thread, priority, min, max);
    } else {
        ApplyNice(thread, priority);
    }
}
