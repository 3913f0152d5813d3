// Thread dumps: every Java thread with its Java stack, the monitors that are locked and
// the threads waiting on monitors, and every critical section that is owned, with the
// code that took it.
//
// The safe variant takes the heap lock and the thread-queue lock (in that order) and
// stops the world while it prints the stacks; the unsafe variant takes no lock at all and
// may show inconsistent values, for crash and signal paths where another thread may hold
// the locks.
#ifndef OO_THREAD_DUMP_H
#define OO_THREAD_DUMP_H

#include <cstddef>

class ooOutputStream;
struct ooThread;

// The full dump: the thread section, the waiter section and the lock section.
void DumpThreads(ooOutputStream* out, bool unsafe);
// Only while the VM runs; the safe one attaches the calling thread for its duration.
void DumpThreadsSafe(ooOutputStream* out);
void DumpThreadsUnsafe(ooOutputStream* out);

// The sections on their own.
void DumpThreadStackInfo(ooOutputStream* out, bool unsafe);
void DumpWaiters(ooOutputStream* out, bool unsafe);
void DumpLocks(ooOutputStream* out, bool unsafe);
// One line per thread, read under the thread-queue lock.
void ListThreads(ooOutputStream* out);
// The waiter section on standard output.
void DumpWaitersToStdout(bool unsafe);

// "pid:%d OSID:0x%08X" of the record, written into the caller's buffer, which it returns.
const size_t kOSThreadTextSize = 40;
const char* DescribeOSThread(ooThread* thread, char* buffer, size_t size);

// The calling thread's name into the buffer (cut to fit, always terminated), or "system"
// for a thread without a record or a name.
void CopyCurrentThreadName(char* buffer, size_t size);

// The dashed rule that separates the parts of thread dumps, crash reports and the
// crash-state dump, and a heading between two such rules; both flush the stream.
const char kDumpRule[] = "\n-------------------------------------------------------------------------\n";
void WriteDumpRule(ooOutputStream* out);
void WriteDumpHeading(ooOutputStream* out, const char* text);

// On standard output: the text between two rules of width '=' (at most 79).
void PrintBanner(int width, const char* text);
// The banner printed before a dump that VARNE_DUMPUNSAFE or -Xdumpunsafe made unsafe.
void PrintUnsafeDumpWarning();

extern "C" {
// The safe and the unsafe dump on standard output, while the VM runs.
void ooThread_DumpThreadStackInfo(void);
void ooThread_DumpThreadStackInfoUnsafe(void);
// The crash-state dump: the calling thread's stack, the unsafe thread dump, a check of
// the object heap and the memory report of the heaps; on standard output, or in the file
// at path (a diagnostic file) when path is given.
void VarneCrashStateDump(const char* path);
}

#endif  // OO_THREAD_DUMP_H
