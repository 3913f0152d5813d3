// Java monitors: heavyweight records attached to objects on first use.
//
// An object has no lock bits. The first time it is locked (or, in a compacting heap, the
// first time its identity hash is asked for) a 64-byte record is taken from the monitor
// cache and attached through the object's monitor word; it stays attached until the
// collector frees the object. The record embeds one of the VM's recursive critical
// sections, which provides ownership, recursion and blocking.
//
// Two caches exist: the resizable one (chunks of 2048 records from system blocks, the
// default) and a fixed pool of N records (-Xmonitorcachesize:N) whose last ten records are
// a reserve for OutOfMemoryError objects and for a collection started to free records.
//
// Locks: the object heap's allocation lock guards attaching, releasing, iterating and
// dumping; the thread-queue lock guards the wait queue and the list of critical sections.
// The allocation lock is taken first.
#ifndef OO_MONITOR_H
#define OO_MONITOR_H

#include <cstddef>
#include <cstdint>

#include "Memory/Frames/ooMonitorFunctions.h"
#include "Runtime/Threads/ooCriticalSection.h"

struct ooObject;
struct ooThread;
class ooOutputStream;

// The monitor record.
struct Condition {
    ooCriticalSectionMD fSection;  // named "<monitor>"
    ooObject* fKey;                // the object the record belongs to, or null while free
    Condition* fLink;              // next record of the cache's free list
    uint32_t fUnused[2];
};
static_assert(sizeof(Condition) == 64, "a monitor record is 64 bytes");
static_assert(offsetof(Condition, fKey) == 48, "back-pointer at byte 48");
static_assert(offsetof(Condition, fLink) == 52, "free link at byte 52");

// The name every monitor's section carries; MonitorObjectOf recognises records by it.
extern const char kMonitorSectionName[];  // "<monitor>"

namespace ooMonitor {

// The fixed pool of -Xmonitorcachesize.
class FixedSizeCache {
public:
    explicit FixedSizeCache(uint32_t size);
    // A record, or OutOfMemoryError when a collection freed none and the caller may not use
    // the reserve; the end of the process when even the reserve is used up. Called with the
    // allocation lock held; the collection it may run can release that lock for a while.
    Condition* New(bool reserve);
    void Free(Condition* record);
    uint32_t GetMaxMonitors() const { return fSize; }
    uint32_t GetUsedMonitors() const { return fInUse; }
    uint32_t HighWater() const { return fHighWater; }
    Condition* At(uint32_t index) { return &fRecords[index]; }
    static void Lock();
    static void Unlock();

    uint32_t fInUse = 0;

private:
    Condition* fRecords;
    Condition* fFreeList = nullptr;
    uint32_t fSize;
    uint32_t fHighWater = 0;
    bool fCollecting = false;
};

// The resizable cache: chunks of 2048 records, newest first, never given back.
class Cache {
public:
    static const uint32_t kPerChunk = 2048;
    Cache() = default;
    Condition* New();
    void Free(Condition* record);
    uint32_t GetUsedMonitors() const { return fInUse; }
    // Visits every record handed out so far, newest chunk first; stops when f is false.
    template <class F>
    void ForEach(F f);
    // The chunks, newest first, and how many records of each were handed out.
    Condition* NewestChunk() const { return fChunks; }
    static Condition* OlderChunk(Condition* chunk) { return ChunkLink(chunk); }
    uint32_t UsedIn(Condition* chunk) const { return chunk == fChunks ? fUsed : kPerChunk; }

    uint32_t fInUse = 0;

private:
    Condition* fChunks = nullptr;  // newest chunk; its word after the records links the older
    Condition* fFreeList = nullptr;
    uint32_t fUsed = kPerChunk;    // records used in the newest chunk

    static Condition*& ChunkLink(Condition* chunk) {
        return *reinterpret_cast<Condition**>(chunk + kPerChunk);
    }
};

template <class F>
void Cache::ForEach(F f) {
    uint32_t used = fUsed;
    for (Condition* chunk = fChunks; chunk != nullptr; chunk = ChunkLink(chunk)) {
        for (uint32_t i = 0; i < used; i++) {
            if (!f(&chunk[i])) return;
        }
        used = kPerChunk;
    }
}

// Creates the cache the option record asks for (start-up, after the option pass).
void Initialize();
// Makes the given cache the active one (exactly one of the two is not null) and returns
// nothing; the records of the previous cache stay where they are.
void Select(FixedSizeCache* fixed, Cache* resizable);
FixedSizeCache* ActiveFixedCache();
bool HasResizableCache();
// A record of the resizable cache (allocation lock held).
Condition* NewResizable();
// After attaching a record: one more in use in the active cache.
void CountAttached();
// A record taken but not attached (another thread attached one first) goes back to the
// free list of the active cache; its section stays initialised.
void GiveBack(Condition* record);

// The object heap's allocation lock.
void Lock();
void Unlock();

// Prints the table of locked monitors of the active cache.
void Dump(ooOutputStream* out, bool locked);

// Walks the active cache under the allocation lock (held from construction to
// destruction).
class Iterator {
public:
    Iterator();
    ~Iterator();
    Iterator(const Iterator&) = delete;
    Iterator& operator=(const Iterator&) = delete;
    Condition* Next();
    // The object of the next record owned by the thread, or null.
    ooObject* NextOwnedBy(ooThread* thread);

private:
    uint32_t fIndex = 0;
    Condition* fChunk = nullptr;
    uint32_t fInChunk = 0;
    bool fStarted = false;
};

// Statistics read by the VM-support natives.
struct Statistics {
    uint32_t fCapacity;
    uint32_t fInUse;
    uint32_t fPeak;
    int64_t fPeakTime;
};
Statistics GetStatistics();

// The collection the fixed cache runs when it is about to use its reserve: a full
// collection of the object heap, run with the allocation lock held. Returns the previous
// procedure; a replacement lets tests stand in for the collector.
typedef void (*CollectProc)();
CollectProc SetCollectProc(CollectProc proc);

}  // namespace ooMonitor

// The record attached to the object, or null.
Condition* MonitorOf(ooObject* object);
// The collector's side: the sweep gives back a dead object's record; compaction moves the
// back-pointer to the object's new address.
void ReleaseMonitor(ooObject* object);
void FixMonitorBackPointer(ooObject* object);

// Installs the working monitor functions, and the do-nothing set (shut-down).
void SetMonitorFunctions();
void SetNullMonitorFunctions();

extern "C" {
// Exit on behalf of a thread record: ownership is tested against its owner id.
ooObject* JMonitorExitFor(ooThread* thread, ooObject* object, int noThrow);
void ooJMonitor_ExitAll(void);
int32_t ooObject_HashCode(ooObject* object);
// The profiler interface's raw monitors: no ownership test.
void RawMonitorWait(ooObject* object, int64_t millis);
void RawMonitorNotifyAll(ooObject* object);
}

// ---- The Java monitors of objects (ooJMonitor.cpp) as the rest of the VM calls them; the
// enter and exit words are declared in ooMonitorFunctions.h.

// Waits on the object's monitor (0 ms: no time-out) and wakes its waiters; both throw
// IllegalMonitorStateException unless the caller owns the monitor.
extern "C" void ooJMonitor_Wait(ooObject* object, int64_t millis, int clearInterrupt);
extern "C" void ooJMonitor_Notify(ooObject* object, int all);

// The object whose monitor the section is, or null for any other section.
ooObject* MonitorObjectOf(ooCriticalSectionMD* cs);
void MonitorEnter(ooObject* object);
void MonitorExit(ooObject* object);
void MonitorNotifyAll(ooObject* object);
// ooJMonitor_Wait: waits on the object's monitor (entered by the caller).
void MonitorWait(ooObject* object, uint32_t low, int32_t high, int interruptible);
// Releases every monitor the thread still holds (ooJMonitor_ExitAll).
void ExitAllMonitors(ooThread* thread);
// Start-up makes the monitor cache and switches ooJMonitor_Enter and ooJMonitor_Exit to
// their working forms; shut-down switches them back to the do-nothing forms.
void InitMonitorCache();
void EnableMonitors();
void DisableMonitors();

#endif  // OO_MONITOR_H
