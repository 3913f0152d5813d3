// The main thread's static record and the scheduler switches read when it is set up.
#ifndef OO_MAIN_THREAD_H
#define OO_MAIN_THREAD_H

#include <cstdint>

#include "Runtime/Threads/ooThread.h"

ooThread* MainThreadRecord();
// VARNE_DEBUG_ATTACHED_THREADS: attached threads are not system threads.
bool AttachedThreadsDebuggable();
// Reads VARNE_DBG_SETPRIORITY, VARNE_DEBUG_ATTACHED_THREADS and VARNE_FLAT_PRIORITIES.
void ReadSchedulerSwitches();
// The policy from VARNE_SCHED_RR, VARNE_SCHED_FIFO or the thread's current one; the first
// two switch real-time priorities on.
int32_t ChooseSchedulingPolicy(ooThread* thread);

#endif  // OO_MAIN_THREAD_H
