// Building, identifying and tearing down thread records; shared by the creation paths,
// the main thread and attached threads.
#ifndef OO_THREAD_RECORD_H
#define OO_THREAD_RECORD_H

#include <cstdint>

#include "Runtime/Threads/ooThread.h"

// Lowest stack address Java calls may use lies this far above the stack limit.
constexpr uint32_t kOutOfStackReserve = 51200;
// The room Java frames keep on a stack too small for the whole reserve besides them.
constexpr uint32_t kSmallStackJavaRoom = 16384;
constexpr uint32_t kGuardSize = 4096;
constexpr uint32_t kMinimumStackSize = 16384;
constexpr uint32_t kFallbackStackSize = 153600;

// The record memory: zeroed, 920 bytes from the native heap; null when memory is
// exhausted. Freed back to the native heap.
ooThread* AllocThreadRecord();
void FreeThreadRecord(ooThread* thread);

// Zeroes the record, then sets up its platform-independent layer: the MustComplete lock
// "Thread::MustComplete", wait statistics, the JNI table, no blocked socket.
void InitThreadRecord(ooThread* thread);
// Builds both semaphores (count 0, maximum 1).
void InitThreadSemaphores(ooThread* thread);
void DestroyThreadSemaphores(ooThread* thread);
uint32_t NextThreadNumber();

// The default stack size: the stored default when there is one, else the board's hook
// until it first answers non-zero (the answer is stored), else 153600.
uint32_t GetDefaultStackSize();
// Stores the default stack size (-Xss as the heap set-up checked it); 0 forgets it, so that
// the board's hook or the built-in size applies again.
void SetDefaultStackSize(uint32_t size);
// -1 gives the default; at least 16384, rounded up to whole pages.
uint32_t NormalizeStackSize(int32_t requested);

// Records the calling thread's ids, the current-record key and the stack bounds.
void SetCurrentThread(ooThread* thread);
// The calling thread's record as its thread-specific-data key holds it (null when none was
// set); what the fast transition-vector entries read from assembly.
extern "C" ooThread* CurrentThreadFromKey(void);
void RecordOSIds(ooThread* thread);
void RecordStackBounds(ooThread* thread);
// The reserve below the out-of-stack limit for a stack of that many usable bytes (size
// less guard): kOutOfStackReserve where the stack holds it and kSmallStackJavaRoom more;
// on a smaller stack what remains after that room, but at least half the stack, so that
// the limit always lies inside the stack and both Java frames and the work of throwing
// StackOverflowError keep room.
uint32_t OutOfStackReserve(uint32_t usableBytes);
// For a thread that already runs (the main thread, an attaching one): its ids, the key,
// the stack bounds of its own stack and its lock-owner identity.
void BindRecordToCallingThread(ooThread* thread);

// Releases the record's MustComplete lock (unless it is the main record) and leaves every
// section the dying thread still owns.
void TearDownThreadRecord(ooThread* thread);

// The OS thread id (gettid, or getpid with one process per thread).
int32_t CurrentOSThreadId();

#endif  // OO_THREAD_RECORD_H
