// The CPU profile of the process's threads: a snapshot of every registered thread's CPU
// ticks, and later a report of what each used since.
#ifndef OO_THREAD_CPU_PROFILE_H
#define OO_THREAD_CPU_PROFILE_H

#include <cstdint>

class ooOutputStream;

// Takes a snapshot and returns its handle (not 0); 0 when no snapshot could be kept.
int32_t ThreadCpuProfileStart();
// Takes a second snapshot and prints, per thread of the first, its name and the CPU
// milliseconds it used in between, then frees the first snapshot. Standard output when
// out is null; an unknown handle prints nothing.
void ThreadCpuProfileReport(int32_t handle, ooOutputStream* out = nullptr);

#endif  // OO_THREAD_CPU_PROFILE_H
