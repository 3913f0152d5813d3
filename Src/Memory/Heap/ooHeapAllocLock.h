// Holding the object heap's allocation lock across code that may throw: the registered
// class-loader list is guarded by it, because the collector holds it while it clears the
// references of unreachable loaders.
#ifndef OO_HEAP_ALLOC_LOCK_H
#define OO_HEAP_ALLOC_LOCK_H

#include "Memory/Frames/ooLinkFrame.h"
#include "Memory/Heap/ooMemory.h"

// Enters the lock inside a critical-section link frame and leaves it at the end of the
// scope; a Java exception thrown meanwhile leaves it through the frame. Nothing may be
// allocated on the object heap while it is held: a collection would wait for it.
class ooHeapAllocLock {
public:
    ooHeapAllocLock() { EnterCSectionFrame(&fFrame, gObjectHeap->fLock); }
    ~ooHeapAllocLock() { LeaveCSectionFrame(&fFrame); }
    ooHeapAllocLock(const ooHeapAllocLock&) = delete;
    ooHeapAllocLock& operator=(const ooHeapAllocLock&) = delete;

private:
    ooCSectionFrame fFrame;
};

#endif  // OO_HEAP_ALLOC_LOCK_H
