// Mapping of Java priorities (0 to 13) to Linux nice values or, with real-time
// scheduling (VARNE_SCHED_RR, VARNE_SCHED_FIFO), to priorities of the chosen policy.
#ifndef OO_THREAD_PRIORITY_H
#define OO_THREAD_PRIORITY_H

#include <cstdint>

constexpr int kPriorityCount = 14;

// The scheduler switches read at start-up.
void SetRealTimeScheduling(bool on);
bool RealTimeScheduling();
void SetSchedulerTrace(bool on);
bool SchedulerTrace();

// VARNE_FLAT_PRIORITIES: every Java priority maps to the value of priority 5.
void FlattenPriorityTable();
int32_t PriorityTableEntry(int priority);

// The OS priority of a Java priority under a real-time policy with the range min..max.
int32_t RealTimePriorityFor(int priority, int min, int max);

// Restores the default table and switches (tests only).
void ResetPrioritiesForTest();

#endif  // OO_THREAD_PRIORITY_H
