// The thread-count warning: when VARNE_THREAD_THRESHOLD is set, the Java-thread creation
// that raises the thread count above it writes one warning with a full thread dump; the
// next warning needs the count to fall to threshold - hysteresis first.
#ifndef OO_THREAD_COUNT_H
#define OO_THREAD_COUNT_H

// Reads VARNE_THREAD_THRESHOLD and VARNE_THREAD_HYSTERESIS on the first call.
void ReadThreadCountSettings();
// Under the thread-queue lock, after a registration: true when a warning is due.
bool ThreadCountWarningCheck(int threadCount);
// After the lock is released: writes the warning to standard output or to a new file
// "<VARNE_THREAD_THRESHOLD_FILE>-<time in hex>".
void WriteThreadCountWarning();

// Forgets the settings and the state (tests only).
void ResetThreadCountWarningForTest();

#endif  // OO_THREAD_COUNT_H
