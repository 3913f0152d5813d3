// Reference objects and finalizable objects in a full collection.
//
// Marking does not trace a Reference's referent (it lives in the int field target); it
// puts every Reference it scans whose referent is not null on the discovered list, which
// is chained through the Reference's link field and ended by kDiscoveredEnd. After the
// roots are marked the full collection runs, in this order:
//   KeepReferents           pass 1: referents of soft references stay unless soft
//                           references are being cleared (bit 0 of the heap's GC flags);
//                           a phantom reference whose referent was already finalized is
//                           queued and its referent stays;
//   QueueFinalizableObjects every unreachable object of the finalizable list moves to the
//                           finalize queue, and everything on that queue is marked;
//   ClearReferences         pass 2: a reference whose referent is still unmarked is
//                           queued (state 2) or cleared without a queue (state 3); one
//                           whose referent waits for its finalizer gets state 1. Every
//                           reference leaves the discovered list.
// Marking that runs inside a pass (a kept referent) discovers further references at the
// tail of the list, so each pass sees them too.
#ifndef OO_REFERENCES_H
#define OO_REFERENCES_H

#include <cstdint>

struct ooClass;
struct ooMemory;
struct ooObject;

// The end marker of the discovered list (and the value of an empty list's head and tail).
const uint32_t kDiscoveredEnd = 0x44332211u;
// The hidden finalization link of an object whose finalizer has run.
const uint32_t kFinalizedLink = 0xFFFFFFFFu;

// Reference states the collector stores.
enum ooReferenceState : int32_t {
    kRefWaitingForFinalizer = 1,
    kRefEnqueued = 2,
    kRefClearedWithoutQueue = 3,
};

bool IsReferenceClass(const ooClass* cls);
// The marker's hook for a scanned Reference object (world stopped).
void DiscoverReference(ooObject* reference);
void KeepReferents(ooMemory* heap);
void QueueFinalizableObjects(ooMemory* heap);
void ClearReferences(ooMemory* heap);
// The young collection clears no reference and finalizes nothing: every referent of a
// discovered reference is kept as a field of its reference would be (promoted when the
// reference is old), every unreachable object of the finalizable list is kept, and the
// discovered list is emptied. Their fate is decided by the next full collection.
void KeepWeaklyReachableInYoungCollection(ooMemory* heap);
// Empties the discovered list, leaving the link of every reference on it at 0.
void ResetDiscoveredReferences();
// References on the discovered list (tests).
uint32_t DiscoveredReferenceCount();

// The hidden finalization link of an object of a class that needs finalization.
ooObject** FinalizeLinkOf(ooObject* object);

#endif  // OO_REFERENCES_H
