// The young generation (-Xgengc): when generational collection becomes active, which
// objects are promoted, the young collection's card passes and its sweep.
//
// Young and old objects share the regions; the young bit of the block header tells them
// apart. Invariants between collections, with generational collection active:
// - every young object has the newer card of its payload address set;
// - an old object that refers to a young object has its older card set (the write
//   barrier, Memory/Heap/ooWriteBarrier.h); class records are exempt, being roots of
//   every collection;
// - a live old object is marked, a young one is not: a young collection marks only young
//   objects and stops at marked old ones, so everything old that may lead to a young
//   object must be found through the older cards.
// A young collection therefore marks from the roots (promoting what the name space and
// the holds reach), from the old objects of the older cards (promoting what they refer
// to) and from the threads (without promotion), and then frees the unmarked young objects
// of the newer cards. A full collection clears every mark first, keeps old survivors
// marked and young ones unmarked, and clears the older cards: after its marking no old
// object refers to a young one.
#ifndef OO_YOUNG_GENERATION_H
#define OO_YOUNG_GENERATION_H

#include <cstdint>

struct ooMemory;
struct ooObject;

// Whether marking promotes every young object it reaches (off while the threads' roots
// are marked). Marking always promotes young objects found through old holders.
extern bool gPromotionOn;

// At start-up, once the options are known: with -Xgengc the object model's card marking
// for raw copies is installed (before any code is quickened) and the test switch
// VARNETESTSKIPBARRIER is read.
void InstallGenerationalSupport();

// Full collection, first step: with -Xgengc, generational collection becomes active once
// two collections have completed. It never switches off.
void ActivateGenerationalIfDue();

// ---- Young collection parts (world stopped, heap lock held).
// Clears the older cards and marks from the old objects that begin in them; true when a
// card was set. Drains the stack.
bool ScanOlderCards(ooMemory* heap);
// After the roots: the older cards once more until none is set (stores made during the
// stop), then the interned strings among the young objects, which are never freed.
void FinishYoungMarking(ooMemory* heap);
// The young sweep over the newer cards: unmarked young objects are freed, marked ones
// survive unmarked and keep their card.
void QuickSweep(ooMemory* heap);
// Clears the mark bits of the young objects (after a marking-only full collection).
void ClearYoungMarks(ooMemory* heap);
// Test hook: called during a young collection after the threads' roots are marked, where a
// store made while the world is stopped would come.
extern void (*gYoungCollectionHook)(ooMemory* heap);

// Before the young sweep: empties the weak handles whose object is young and unmarked.
void ClearUnreachableYoungHandles(ooMemory* heap);

// ---- After a full sweep (compaction included): the newer table is rebuilt from the
// young survivors, which lose their mark (the next young collection marks them afresh);
// every old object that is left is marked (the sweep and compaction clear the marks of
// the objects they keep and move).
void AfterFullSweep(ooMemory* heap);
void ResetNewerCards(ooMemory* heap);

// Clears the young bit of a non-null object; a String's character array is promoted with
// it. For what the VM makes permanent (interned strings).
void ooMemory_PromoteObject(ooObject* object);

// The verifier's card check of one object: a young object must have its newer card set,
// and an old object that refers to a young object its older card. Prints each finding;
// returns their count.
uint32_t CheckOldToYoung(ooMemory* heap, ooObject* object);

// The root callback for classes (and interned strings) in a young collection: an old,
// marked record is scanned again, since class records take stores without the barrier.
void PinClassRootYoung(uint32_t* slot, void* a, void* b);

// Marking support (ooMarking.cpp): unmarks an object and pushes it marked, so that it is
// scanned (again) with the promotion rules.
void RescanObject(ooMemory* heap, ooObject* object);

#endif  // OO_YOUNG_GENERATION_H
