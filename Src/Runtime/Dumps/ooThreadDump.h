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
// One line per thread, without locks.
void ListThreads(ooOutputStream* out);

// "pid:%d OSID:0x%08X" of the record, in one static buffer (not reentrant).
const char* DescribeOSThread(ooThread* thread);

extern "C" {
// The safe and the unsafe dump on standard output, while the VM runs.
void ooThread_DumpThreadStackInfo(void);
void ooThread_DumpThreadStackInfoUnsafe(void);
}

#endif  // OO_THREAD_DUMP_H
