// The crash handler: a fatal fault on a VM thread writes a crash report on standard
// output and into a report file, may attach gdb, and then lets the signal take its former
// course, so that the process ends by the signal's default action.
#ifndef OO_CRASH_REPORT_H
#define OO_CRASH_REPORT_H

#include <signal.h>

#include <cstddef>
#include <cstdint>

// The handler installed for SIGABRT, SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGTRAP.
void CrashHandler(int signal, siginfo_t* info, void* context);

// The report file's name: "%s-%08lX" of the base name and the low 32 bits of the time in
// milliseconds. False when the whole name does not fit the buffer: a cut name could name
// another file.
bool CrashReportFileName(const char* base, uint32_t millis, char* name, size_t size);

// The base name: VARNECRASHREPORT when set, else the -Xcrashreportname value when not
// empty, else "VarneCrashReport".
const char* CrashReportBaseName();

#endif  // OO_CRASH_REPORT_H
