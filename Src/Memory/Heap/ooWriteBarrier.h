// The write barrier of the young generation.
//
// Every store of a reference into a heap object is a plain word store followed by the
// barrier: when generational collection is active, the holder is old and the value young,
// the holder's card is set in the older card table (ooCardTable.h) with an atomic OR.
//
// Why the card comes after the store: a young collection clears a card (atomically)
// before it scans the objects that begin in it. A store whose card was set before that
// clear was made before it too, so the scan sees the value; a store whose card is set
// after the clear leaves the card set, so the next pass over the cards sees it. With the
// card first, a store landing between the clear and the scan's read of the slot would be
// seen by neither. Threads stop for a collection only at their MustComplete points, never
// between a store and its card, and the collection passes over the older cards once more
// after its own stores (reference passes, finalization), just before the young sweep.
#ifndef OO_WRITE_BARRIER_H
#define OO_WRITE_BARRIER_H

#include "Memory/Heap/ooMemory.h"

struct ooObject;

// The card marking of a store already made: holder old, value young, generational
// collection active.
void WriteBarrierSlow(ooObject* holder, ooObject* value);
// One test while generational collection is off.
inline void ooWriteBarrier(ooObject* holder, ooObject* value) {
    if (gGenerationalActive) WriteBarrierSlow(holder, value);
}
// Sets the holder's older card when generational collection is active and the holder is
// old, whatever was stored (raw copies of many references: arraycopy, clone).
void MarkObjectCard(ooObject* holder);

// Test switch (environment variable VARNETESTSKIPBARRIER=1, read once at start-up): the
// barrier of the interpreter's array stores is left out, so that the heap verifier's card
// check can be seen to catch a missed barrier. Never set in normal runs.
extern bool gSkipArrayStoreBarrier;

#endif  // OO_WRITE_BARRIER_H
