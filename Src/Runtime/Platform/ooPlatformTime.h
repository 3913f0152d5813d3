// The clocks: wall-clock milliseconds (through the board's GetTimeMillis and
// SetTimeMillis hooks when installed), monotonic nanoseconds and process CPU time.
#ifndef OO_PLATFORM_TIME_H
#define OO_PLATFORM_TIME_H

#include <sys/time.h>

#include <cstdint>

// Milliseconds since the epoch: the board hook's value as is, otherwise the C library's
// time plus the clock offset left by a refused SetCurrentTimeMillis.
int64_t PlatformCurrentTimeMillis();
// Sets the wall clock: through the board hook, else the system clock; when the system
// refuses, later readings follow the requested time through the clock offset.
void SetCurrentTimeMillis(int64_t ms);
// Nanoseconds of a monotonic clock: for measuring intervals, never affected by setting
// the wall clock.
int64_t PlatformNanoTime();
// Sleeps the calling thread for ms milliseconds; a signal does not cut the sleep short.
void PlatformSleepMillis(uint32_t ms);
// User CPU time of the process in nanoseconds (system time not included).
int64_t GetProcessCpuTimeNanos();

// The call that sets the system clock when no board hook is installed (settimeofday
// unless replaced; null restores it). A board whose clock is set by other means, and the
// tests, replace it.
typedef int (*ooSystemClockSetter)(const struct timeval* time);
void SetSystemClockSetter(ooSystemClockSetter setter);

#endif  // OO_PLATFORM_TIME_H
