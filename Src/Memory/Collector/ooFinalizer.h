// The two service threads of the object heap.
//
// The finalizer thread runs the finalize methods of the objects the collector found
// unreachable and put on the heap's finalize queue; after a finalizer has run, the
// object's hidden finalization link holds kFinalizedLink, so it is never finalized
// again, whatever the finalizer did (threw, or stored the object somewhere). It also
// wakes the waiters of reference queues the collector has put references on.
//
// The IncrementalGC thread (-Xincgc) runs the collections that allocating threads hand
// over to it (ooGCHandOff.h); one collection answers every request pending when it starts.
#ifndef OO_FINALIZER_H
#define OO_FINALIZER_H

struct ooMemory;

void StartFinalizerThread(ooMemory* heap);
// At shut-down, after collections were disabled: ends the finalizer thread.
void StopFinalizerThread(ooMemory* heap);
// Runs every queued finalizer on the calling thread (the finalizer thread; tests).
void RunFinalizers(ooMemory* heap);
void StartGCThread(ooMemory* heap);

// Start-up: the finalizer thread, and with incremental set the IncrementalGC thread.
void StartCollectorThreads(bool incremental);

#endif  // OO_FINALIZER_H
