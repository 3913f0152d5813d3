// The collector: marking with an explicit stack, the full collection, the sweep and the
// heap verifier. The collector is stop-the-world; it moves objects only when it compacts.
#ifndef OO_COLLECTOR_H
#define OO_COLLECTOR_H

#include <cstdint>

struct ooMemory;
struct ooObject;

// ---- Marking (ooMarking.cpp). The world is stopped and the heap lock held.
// Root callbacks: the slot holds a non-null object (a, b unused). Each pins the object
// and, unless it is already marked, marks it and pushes it for scanning; more than 30
// pending entries drain the stack.
void PinRoot(uint32_t* slot, void* a, void* b);
void PinRootCountHeld(uint32_t* slot, void* a, void* b);
void PinRootUnchecked(uint32_t* slot, void* a, void* b);
// A conservative root: any word; only the start of an object of the heap counts.
void PinConservativeRoot(uint32_t* slot, void* a, void* b);
// Marks (and pins) the object of every entry of a table of object holds, then drains.
void MarkObjectTable(ooMemory* heap, void* table);
// Marks an object of the heap unless it is marked, and everything it reaches (not pinned).
void MarkAndScan(ooMemory* heap, ooObject* object);
// Marks and scans an object as a field of `holder` would be: under -Xgengc an old holder
// promotes it.
void MarkAsReferencedBy(ooMemory* heap, ooObject* holder, ooObject* object);
// Clears the mark bit of every object of every region and sub-heap.
void ClearMarks(ooMemory* heap);
// Pops and scans until the stack is empty.
void DrainMarkStack(ooMemory* heap);
// Doubles the stack (up to 262144 entries); false when it may not grow or no memory was
// had, which sends marking down the overflow path. It never collects.
bool GrowMarkStack(ooMemory* heap);
// Where a growing stack gets its block: the system heap (a raw block, no collection, null
// when there is none). Tests put a failing allocator here.
extern void* (*gMarkStackAllocator)(uint32_t bytes);
// Objects marked since the collection began (for statistics and tests).
uint32_t MarkedObjectCount();
// Times the mark stack could not grow, so that marked objects had to be found again by a
// walk over the heap (tests force it with the limit below).
uint32_t MarkStackOverflowCount();
// The most entries the stack may hold (0: no limit); a test hook for the overflow path.
extern uint32_t gMarkStackEntryLimit;

// ---- The sweep (ooSweep.cpp): frees every unmarked object and rebuilds the small lists;
// compacts (ooCompaction.h) when the heap is set to and compaction is chosen or forced.
void SweepHeap(ooMemory* heap, bool forceCompaction = false);
// Whether an unmarked object is released (one still being built and an interned literal
// string are not).
bool IsDeadObject(ooMemory* heap, uint32_t* block);
// Gives back what hangs off a dead object, then frees its block; a class record is only
// queued for unloading after the walk.
void FreeDeadObject(ooMemory* heap, uint32_t* block);
// Gives back an object's monitor record and a string's UTF-8 text, then frees its block.
void FreeObjectBlock(ooMemory* heap, ooObject* object);

// ---- The heap verifier (ooHeapVerifier.cpp): prints every finding; the count of them.
uint32_t CheckHeap(ooMemory* heap);

// ---- The stress mode (ooCollectGarbage.cpp): VARNESTRESSGC=N collects on every Nth
// allocation of the locked road (it implies -Xstressgc, whose interval is 1) and verifies
// the heap after every collection. Read once the options are known.
void ReadGCStressSetting();
// Whether the heap is verified after every collection. The check runs while the other
// threads are still stopped.
extern bool gVerifyAfterGC;
// Test hook: called by the collecting thread just after the other threads resume, while it
// still holds the heap lock.
extern void (*gCollectionResumedHook)(ooMemory* heap);
// Whether machine stacks are scanned conservatively (on; tests of precise roots turn it
// off, since stale stack words may keep any object alive).
extern bool gScanNativeStacks;
// Collections completed, over all heaps.
extern uint32_t gCollectionCount;

// The root scan of one thread's Java frames and GC frames (the stack walker).
struct ooThread;
void ScanThreadFramesForGC(ooThread* thread, void (*visit)(uint32_t*, void*, void*), void* a, void* b);

// Whether the word is the start of an object of the object heap that a conservative root
// scan must offer (ooConservativeRoots.cpp).
bool IsConservativeRoot(uint32_t word);

#endif  // OO_COLLECTOR_H
