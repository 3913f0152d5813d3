// The first part of a crash report, also written in front of a SIGQUIT dump: the build,
// the signal and thread, the registers of the signal context, the native location, and
// the process as the system sees it (status, memory map, memory, command line and the
// names of the environment variables; never their values, which may hold secrets).
#ifndef OO_CRASH_HEADER_H
#define OO_CRASH_HEADER_H

#include <signal.h>

#include <cstddef>

class ooOutputStream;

// Writes to out, or to standard output when out is null. context is the handler's third
// argument or null; reentered marks a header written for a fault inside a report.
void WriteCrashHeader(ooOutputStream* out, int signal, siginfo_t* info, void* context, bool reentered);

// The signal's name in reports ("Segmentation Fault"), or null for a signal without one.
const char* CrashSignalName(int signal);

// Writes the NUL-separated entries of an environment block as "\t%s\n", each cut at its
// first '=' so that only the name shows. An entry the block's end cuts off is left out.
void WriteEnvironmentNames(ooOutputStream* out, const char* block, size_t size);

#endif  // OO_CRASH_HEADER_H
