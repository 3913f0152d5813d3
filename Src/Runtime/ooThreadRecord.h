// Building, identifying and tearing down thread records; shared by the creation paths,
// the main thread and attached threads.
#ifndef OO_THREAD_RECORD_H
#define OO_THREAD_RECORD_H

#include <cstdint>

#include "Runtime/ooThread.h"

// Lowest stack address Java calls may use lies this far above the stack limit.
constexpr uint32_t kOutOfStackReserve = 51200;
constexpr uint32_t kGuardSize = 4096;
constexpr uint32_t kMinimumStackSize = 16384;
constexpr uint32_t kFallbackStackSize = 153600;

// The record memory: zeroed, 920 bytes; null when memory is exhausted.
ooThread* AllocThreadRecord();
void FreeThreadRecord(ooThread* thread);

// Zeroes the record, then sets up its platform-independent layer: the MustComplete lock
// "Thread::MustComplete", wait statistics, the JNI table, no blocked socket.
void InitThreadRecord(ooThread* thread);
// Builds both semaphores (count 0, maximum 1).
void InitThreadSemaphores(ooThread* thread);
void DestroyThreadSemaphores(ooThread* thread);
uint32_t NextThreadNumber();

// The default stack size: the board's hook until it first answers non-zero, else 153600.
uint32_t GetDefaultStackSize();
// -1 gives the default; at least 16384, rounded up to whole pages.
uint32_t NormalizeStackSize(int32_t requested);

// Records the calling thread's ids, the current-record key and the stack bounds.
void SetCurrentThread(ooThread* thread);
void RecordOSIds(ooThread* thread);
void RecordStackBounds(ooThread* thread);

// Releases the record's MustComplete lock (unless it is the main record) and leaves every
// section the dying thread still owns.
void TearDownThreadRecord(ooThread* thread);

// The OS thread id (gettid, or getpid with one process per thread).
int32_t CurrentOSThreadId();

#endif  // OO_THREAD_RECORD_H
