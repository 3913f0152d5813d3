// Per-thread caches of small object blocks of the object heap, so that most small
// objects are allocated without the heap lock.
//
// Under the heap lock a thread takes up to 32 blocks of one size at a time (at most
// about 10 KB per thread over all sizes), from that size's free list first (its front
// cut off in one piece) and else from the sub-heap being carved (the ordinary small
// path, with its collection triggers), and keeps them as allocated raw blocks (kind 10),
// so that the blocks stay what every heap walker and sweep expects: no walker frees or
// lists a raw block. They also carry the pinned bit, which no block handed out has, so
// that VarneFree refuses a stale pointer to one of them. The bitmap search hints are widened to
// cover the batch then, under the lock.
//
// Allocating an object from the cache needs no lock: the block is cleared, becomes an
// object block and gets its object-start bit with an atomic OR (all bitmap writes are
// atomic, since other threads share the bitmap words; on a line the thread has just
// written, the atomic OR costs about what a plain one does). A cached block never has its bit set, so no walk
// or IsObject takes it for an object.
//
// ooMemory::AllocObject and AllocObjectForThread try the cache first and else take the
// locked road, which collects, purges and reports as it must. The fast path lives in
// ooAllocInline.h (AllocObjectInline), so that allocating loops compile it in. A refill
// also notes the bitmap block that covers its whole batch, so that marking an object from
// the cache needs no bitmap block search.
//
// The heap's counters learn of the objects when the thread next refills or retires its
// cache (the bytes move from fRawBytes to fObjectBytesSinceGC, and fObjectCount rises);
// until then they lag by at most one refill per size and thread. Retiring gives the
// cached blocks back to their size lists.
//
// The caches serve only when nothing needs each allocation seen at once: not with
// generational collection active (a young object marks its card), -Xstressgc, a usage
// threshold, -Xdisablesmallheap, and never a finalizable object.
#ifndef OO_THREAD_ALLOC_CACHE_H
#define OO_THREAD_ALLOC_CACHE_H

// Settles the counters and gives the calling thread's cached blocks back. Thread
// shut-down calls it, so that a dead thread holds no blocks.
void RetireThreadAllocationCache();

#endif  // OO_THREAD_ALLOC_CACHE_H
