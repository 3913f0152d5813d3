// The CPU profile of the machine's tasks: a snapshot of the user and system ticks of
// every task under /proc and of the machine's totals, and later a report of what each
// task used in between, which tasks are this VM's Java threads, and the totals.
#ifndef OO_THREAD_CPU_PROFILE_H
#define OO_THREAD_CPU_PROFILE_H

#include <cstdint>

class ooOutputStream;

// Takes the first snapshot and returns its handle (not 0); 0 when no snapshot could be
// kept. Handles are small numbers, never addresses, so a bad one from Java frees nothing.
int32_t ThreadCpuProfileStart();
// Takes the second snapshot, prints the report (standard output when out is null) and
// frees the first snapshot. An unknown handle prints nothing.
void ThreadCpuProfileReport(int32_t handle, ooOutputStream* out = nullptr);
// Frees the first snapshot without a report.
void ThreadCpuProfileDiscard(int32_t handle);

#endif  // OO_THREAD_CPU_PROFILE_H
