// What the allocation road needs from the parts of the memory manager and the runtime
// that are built elsewhere: the finalizer thread, the monitors of the low-memory object,
// the stack trace and the memory reports of the out-of-memory report, and the
// preallocated OutOfMemoryError.
#ifndef OO_MEMORY_SERVICES_H
#define OO_MEMORY_SERVICES_H

#include <cstdint>

#include "Runtime/Threads/ooThreadServices.h"

struct ooObject;
struct ooMemory;
class ooOutputStream;

// Wakes the finalizer thread so that objects waiting for finalization are finalized.
void WakeFinalizerThread();
// Wakes every thread waiting on the object's monitor.
void NotifyThresholdObject(ooObject* object);
// The memory usage report of one heap (the memory reports).
void DumpMemoryUsage(ooMemory* heap, ooOutputStream* out, bool detail, bool tagged);
// The memory profile (the memory reports): a file "%s-%d" from the base name (else
// VARNEMEMPROFILE, else the option record's profile name) and the clock, with a summary of
// each heap and their usage reports; standard output when the file cannot be made.
void WriteMemoryProfile(bool detail, bool tagged, const char* base);
// Checks the heap's structures (the heap verifier), before the out-of-memory report.
void VerifyHeap(ooMemory* heap);
// A heap-usage event for the heap's management notifier; the event is native memory
// that the notifier owns. The poster fills the kind, the usage and the crossing count;
// the notifier stamps the time and its sequence number.
enum HeapUsageEventKind : int32_t {
    kHeapUsageEvent = 0,       // the usage threshold was crossed (the allocator)
    kCollectionUsageEvent = 1, // the collection-usage threshold was crossed (the collector)
    kShutdownEvent = 2,        // the notification thread is to stop (the notifier itself)
};
struct HeapUsageEvent {
    int32_t fKind;
    int64_t fTimestamp;   // milliseconds
    int64_t fSequence;
    int64_t fInitial;
    int64_t fUsed;
    int64_t fCommitted;
    int64_t fMaximum;
    int64_t fCount;       // the threshold's crossing count when the event was posted
};
static_assert(sizeof(HeapUsageEvent) == 60, "usage events are 60 bytes");
void PostHeapUsageEvent(void* notifier, HeapUsageEvent* event);
// The byte offset of the hidden finalization link in instances of the class (0: none).
uint32_t FinalizeLinkOffsetOf(uint32_t classWord);
// Prepares the GC log of the heap (InitHeaps).
void PrepareGCLog(ooMemory* heap);

#endif  // OO_MEMORY_SERVICES_H
