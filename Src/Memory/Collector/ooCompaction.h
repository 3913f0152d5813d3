// Compaction: during the sweep, live objects that are not pinned slide towards lower
// addresses into the free space in front of them. Every move is entered in the heap's
// forwarding table (old payload address -> new one); after the walk one pass over every
// object of the heap replaces each reference to an old address by the new one, then the
// table is emptied.
//
// Invariants the rest of the collector keeps for this to be safe:
// - every root is pinned by marking (the name space's root scans are asked for every
//   root, marked or not, while the heap compacts), so no root slot is ever rewritten;
// - class records never move, and neither does anything a machine stack refers to;
// - a reference slot is rewritten at most once (an object may move to the old address of
//   another one, so a second lookup could forward it again).
#ifndef OO_COMPACTION_H
#define OO_COMPACTION_H

#include <cstdint>

struct ooMemory;

// Reads VARNECOMPACT: "1" switches compaction on for the heap (as -Xcompactgc:aggressive)
// and makes every collection compact, even right after one that moved objects (a stress
// mode for tests). Called before the heap reads its options.
void ReadCompactionSetting();
// Whether VARNECOMPACT forced compaction in every collection.
extern bool gCompactEveryCollection;

// The process-wide switch that forces compaction (orvo.lang.VMSupport.setCompactGC).
void SetCompactGC(bool on);

// Marking: while the heap compacts, the root scans must hand every root to the collector,
// already marked or not, so that every root is pinned.
void BeginRootScanForCompaction(ooMemory* heap);
void EndRootScanForCompaction();

// Decides whether this sweep compacts (the sweep's preparation); sets
// kGCFlagClearSoftReferences when the heap is fragmented or compaction is chosen.
bool BeginCompaction(ooMemory* heap, bool force);
// Whether the running sweep compacts.
bool IsCompacting();

// Whether a live object may move: neither pinned nor a class record.
bool IsMovable(ooMemory* heap, uint32_t* block);

// Outside sub-heaps: `gap` is a free block of the free tree. Following live movable
// objects slide down into it one after the other (dead ones are released on the way, a
// following free block is merged); returns the first block the slide did not handle (a
// dead class record it queued for unloading counts as handled).
uint32_t* SlideLargeObjects(ooMemory* heap, uint32_t* gap, uint32_t* end);

// Inside a sub-heap: moves the live object at `block` to `*gap` (the start of the free
// run in front of it), re-forms the run behind it and returns the block after the old
// place of the object. The object loses its mark and pinned bits.
uint32_t* SlideSmallObject(ooMemory* heap, uint32_t** gap, uint32_t* block);

// Inside a sub-heap, for a live movable object with no free space in front of it: moves
// it into the head block of its size's list (rebuilt by the sweep so far, so it holds only
// space at lower addresses), unless it is a String. True when it moved; its old place is
// then a free block of its size.
bool MoveToSizeList(ooMemory* heap, uint32_t* block);

// After the walk: rewrites every reference to a moved object, empties the forwarding
// table, blocks or unblocks compaction for the next collection and prints the detail
// line of -verbose:gcdetail.
void FinishCompaction(ooMemory* heap);

// Moves one object (headers `from` -> `to`, `size` bytes) and records the move.
void MoveObject(ooMemory* heap, uint32_t* from, uint32_t* to, uint32_t size);
// Replaces every reference to a moved object in the heap (and the finalization lists).
void RewriteReferences(ooMemory* heap);

// Statistics of the last compaction (tests and the detail line).
struct ooCompactionStats {
    uint32_t fObjectsMoved;
    uint32_t fBytesMoved;
    uint32_t fCompactions;  // compactions that moved something, over the process
};
const ooCompactionStats& CompactionStats();
// Whether the next collection may compact (false right after one that moved objects,
// unless every collection is forced to compact).
bool CompactionBlocked();

#endif  // OO_COMPACTION_H
