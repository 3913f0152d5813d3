// The hand-off of collections to the IncrementalGC thread (-Xincgc): requesters queue up,
// release every hold they have on the heap lock and wait until one collection has run.
#ifndef OO_GC_HAND_OFF_H
#define OO_GC_HAND_OFF_H

#include <cstdint>

#include "Runtime/Threads/ooSemaphore.h"

// Made by InitMemorySystem: the request and done semaphores of the IncrementalGC thread
// and the two of the finalizer thread.
void InitCollectorSemaphores();
extern ooSemaphoreMD* gGCRequestSemaphore;  // signalled by a requester, limit 1
extern ooSemaphoreMD* gGCDoneSemaphore;     // signalled once per waiter, limit 2147483647
extern ooSemaphoreMD* gFinalizerSemaphore;  // wakes the finalizer thread, limit 1
extern ooSemaphoreMD* gFinalizerDoneSemaphore;  // the finalizer's own hand-back, limit 1
// Requesters waiting for the IncrementalGC thread.
extern volatile int32_t gGCWaiterCount;

#endif  // OO_GC_HAND_OFF_H
