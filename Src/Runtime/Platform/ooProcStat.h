// CPU times of a process or thread from its /proc stat file.
#ifndef OO_PROC_STAT_H
#define OO_PROC_STAT_H

#include <cstddef>
#include <cstdint>

// User and system time in clock ticks from the text of a stat file: the fields are
// counted after the last ')' of the text, since the command name in parentheses before
// them may itself hold spaces and parentheses. False when the text has too few fields.
bool ParseStatTicks(const char* text, uint64_t* userTicks, uint64_t* systemTicks);

// The same read from the file at path (at most 1023 bytes); false when it cannot be read.
bool ReadStatTicks(const char* path, uint64_t* userTicks, uint64_t* systemTicks);

// Ticks in nanoseconds at the system's clock-tick rate, in 64-bit arithmetic.
int64_t TicksToNanos(uint64_t ticks);

#endif  // OO_PROC_STAT_H
