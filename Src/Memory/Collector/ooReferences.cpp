/*
 * Settles which weakly held and finalizable objects outlive a collection, using the mark bits and
 * one list threaded through the references themselves. DiscoverReference fills that list during
 * marking. The three passes of a full collection then depend on their order, since an object
 * marked by an earlier pass is no longer cleared by a later one. A young collection calls
 * KeepWeaklyReachableInYoungCollection instead. Head, tail and count are file-wide state, and
 * either route leaves them empty for the next marking.
 */
#include "Memory/Collector/ooReferences.h"

#include "ClassLoading/Records/ooClass.h"
#include "Execution/Linkage/ooWellKnown.h"
#include "Memory/Collector/ooCollector.h"
#include "Memory/Heap/ooBlockHeader.h"
#include "Memory/Objects/ooGCLog.h"
#include "Memory/Heap/ooMemory.h"
#include "Memory/Objects/ooObject.h"
#include "Native/Ref/ooReferenceNatives.h"

namespace {

// The marker is not null, so a null link can only mean that the reference is on no list; even the
// last entry has a non-null link.
ooObject* const kEnd = reinterpret_cast<ooObject*>(kDiscoveredEnd);

// The discovered list: the object heap is the only collected heap, so one list serves.
ooObject* sHead = kEnd;
ooObject* sTail = kEnd;
uint32_t sCount;

ooObject** LinkSlot(ooObject* reference) {
    return static_cast<ooObject**>(WellKnownField(ooWK_java_lang_ref_Reference_link, reference));
}
ooObject** TargetSlot(ooObject* reference) {
    return static_cast<ooObject**>(WellKnownField(ooWK_java_lang_ref_Reference_target, reference));
}
int32_t* StateWord(ooObject* reference) {
    return static_cast<int32_t*>(WellKnownField(ooWK_java_lang_ref_Reference_state, reference));
}

bool IsMarked(ooObject* object) { return (*HeaderOf(object) & kBlockMark) != 0; }

bool NeedsFinalization(ooObject* object) {
    ooClass* cls = object->Class();
    return cls != nullptr && (cls->fInternal & ooFINALIZATION) != 0 && cls->fFinalizeLinkOffset != 0;
}

// Reads through the hidden link, so NeedsFinalization must have returned true first; it rules out
// a missing class and a link offset of 0.
bool IsFinalized(ooObject* object) {
    return *FinalizeLinkOf(object) == reinterpret_cast<ooObject*>(kFinalizedLink);
}

// The referent of a reference when it is an object of the heap; referents elsewhere (or
// none) are never cleared.
ooObject* HeapReferent(ooMemory* heap, ooObject* reference) {
    ooObject* referent = *TargetSlot(reference);
    if (referent == nullptr || !heap->IsObject(referent) || !HeaderIsObject(*HeaderOf(referent))) return nullptr;
    return referent;
}

void Enqueue(ooObject* reference) {
    *StateWord(reference) = EnqueueReference(reference) ? kRefEnqueued : kRefClearedWithoutQueue;
}

}  // namespace

bool IsReferenceClass(const ooClass* cls) {
    return (cls->fMoreFlags & (ooWEAKREFERENCE | ooSOFTREFERENCE | ooPHANTOMREFERENCE)) != 0;
}

ooObject** FinalizeLinkOf(ooObject* object) {
    return reinterpret_cast<ooObject**>(reinterpret_cast<uint8_t*>(object) + object->Class()->fFinalizeLinkOffset);
}

// Appends at the tail and ignores a second discovery. From an empty list, A gets link kEnd and
// becomes head and tail; B then gets kEnd, A's link becomes B and B is the tail. A scanned again
// has a non-null link and is skipped, which keeps the chain free of cycles.
void DiscoverReference(ooObject* reference) {
    if (*TargetSlot(reference) == nullptr) return;  // cleared already
    ooObject** link = LinkSlot(reference);
    if (*link != nullptr) return;  // on the list already
    *link = kEnd;
    if (sHead == kEnd) {
        sHead = reference;
    } else {
        *LinkSlot(sTail) = reference;
    }
    sTail = reference;
    sCount++;
}

void KeepReferents(ooMemory* heap) {
    // The next link is read after each step: keeping a referent may append references.
    for (ooObject* reference = sHead; reference != kEnd; reference = *LinkSlot(reference)) {
        ooObject* referent = HeapReferent(heap, reference);
        if (referent == nullptr) continue;
        // A referent never moves while it is referenced weakly.
        *HeaderOf(referent) |= kBlockPinned;
        // Referents that are already marked still needed the pin above, but their survival is
        // settled.
        if (IsMarked(referent)) continue;
        uint16_t kind = reference->Class()->fMoreFlags;
        if ((kind & ooSOFTREFERENCE) != 0 && (heap->fGCFlags & kGCFlagClearSoftReferences) == 0) {
            GCLogLangRef(heap, reference, referent, kRefLocSoftKept);
            MarkAndScan(heap, referent);
        } else if ((kind & ooPHANTOMREFERENCE) != 0 && NeedsFinalization(referent) && IsFinalized(referent)) {
            GCLogLangRef(heap, reference, referent, kRefLocPhantomQueued);
            if (EnqueueReference(reference)) *StateWord(reference) = kRefEnqueued;
            MarkAndScan(heap, referent);
        }
    }
}

// Unlinks through the address of the preceding link, which stays put when an object is removed.
// With A, B, C on the list and only B marked, the list becomes B and the queue C, A, followed by
// whatever was queued before.
void QueueFinalizableObjects(ooMemory* heap) {
    ooObject** previous = &heap->fFinalizableList;
    for (ooObject* object = *previous; object != nullptr;) {
        ooObject** link = FinalizeLinkOf(object);
        ooObject* next = *link;
        // Nothing is marked during this walk. Otherwise an object reachable only from another
        // unreachable one could be marked before its turn and miss the queue.
        if (!IsMarked(object)) {
            *previous = next;
            *link = heap->fFinalizeQueue;
            heap->fFinalizeQueue = object;
            heap->fFinalizeBytes += HeaderSize(*HeaderOf(object));
            heap->fFinalizeCount++;
        } else {
            previous = link;
        }
        object = next;
    }
    // Whatever waits for its finalizer survives with everything it references.
    for (ooObject* object = heap->fFinalizeQueue; object != nullptr; object = *FinalizeLinkOf(object))
        MarkAndScan(heap, object);
}

// Each reference is unlinked only after its step, because it may be the tail, whose link
// DiscoverReference writes when marking appends. The null link it is left with allows its
// discovery in the next collection.
void ClearReferences(ooMemory* heap) {
    ooObject* reference = sHead;
    while (reference != kEnd) {
        ooObject** link = LinkSlot(reference);
        ooObject* referent = HeapReferent(heap, reference);
        if (referent != nullptr && !IsMarked(referent)) {
            if (NeedsFinalization(referent) && !IsFinalized(referent)) {
                // Its finalizer has yet to run: the referent must outlive this collection.
                GCLogLangRef(heap, reference, referent, kRefLocAwaitsFinalizer);
                *StateWord(reference) = kRefWaitingForFinalizer;
                MarkAndScan(heap, referent);
            } else {
                GCLogLangRef(heap, reference, referent, kRefLocCleared);
                Enqueue(reference);
                *TargetSlot(reference) = nullptr;
            }
        }
        // Read after the step: keeping a referent may have appended references.
        reference = *link;
        *link = nullptr;
    }
    sHead = sTail = kEnd;
    sCount = 0;
}

// The finalizable objects come first, so that references discovered while marking them are on the
// list before the second loop walks it.
void KeepWeaklyReachableInYoungCollection(ooMemory* heap) {
    for (ooObject* object = heap->fFinalizableList; object != nullptr; object = *FinalizeLinkOf(object)) {
        if (!IsMarked(object)) MarkAndScan(heap, object);
    }
    // Read after each step: keeping a referent may append references.
    for (ooObject* reference = sHead; reference != kEnd; reference = *LinkSlot(reference)) {
        ooObject* referent = HeapReferent(heap, reference);
        if (referent != nullptr) MarkAsReferencedBy(heap, reference, referent);
    }
    ResetDiscoveredReferences();
}

// Each link is read before it is zeroed. A link left non-null would make DiscoverReference ignore
// that reference from then on.
void ResetDiscoveredReferences() {
    for (ooObject* reference = sHead; reference != kEnd;) {
        ooObject** link = LinkSlot(reference);
        reference = *link;
        *link = nullptr;
    }
    sHead = sTail = kEnd;
    sCount = 0;
}

uint32_t DiscoveredReferenceCount() { return sCount; }
