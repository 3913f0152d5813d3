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

// One task's stat line as the CPU profile reads it.
struct ooStatLine {
    int32_t fPID;
    char fName[16];        // the command name between the parentheses, at most 15 characters
    uint64_t fUserTicks;   // field 14
    uint64_t fSystemTicks; // field 15
    int fFieldCount;       // fields of the whole line, the parenthesised name counting as one
};

// Parses the pid before the name, the name up to the last ')' and the fields after it.
// False when the line lacks the name or the two times.
bool ParseStatLine(const char* text, ooStatLine* line);
// The same read from the file at path (at most 1023 bytes); false when it cannot be read.
bool ReadStatLine(const char* path, ooStatLine* line);
// The fewest fields a stat line must have for the CPU profile and the thread descriptions
// to take its times.
const int kStatLineMinimumFields = 30;

// The totals of the "cpu" line of /proc/stat text: user + nice, system + iowait + irq +
// softirq, and idle. False when the text has no such line.
bool ParseCpuTotals(const char* text, uint64_t* user, uint64_t* system, uint64_t* idle);
// The same read from /proc/stat; false, with the totals untouched, when it cannot be read.
bool ReadCpuTotals(uint64_t* user, uint64_t* system, uint64_t* idle);

// Ticks in nanoseconds at the system's clock-tick rate, in 64-bit arithmetic.
int64_t TicksToNanos(uint64_t ticks);

#endif  // OO_PROC_STAT_H
