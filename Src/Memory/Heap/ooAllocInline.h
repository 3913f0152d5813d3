// The fast path of object allocation, compiled into its callers: a small object from the
// calling thread's cache of blocks (see ooThreadAllocCache.h for how the cache is kept),
// with the locked road of ooMemory::AllocObjectForThread behind it. Kept out of ooMemory.h
// so that only the callers that allocate in their own loops pay for the includes.
#ifndef OO_ALLOC_INLINE_H
#define OO_ALLOC_INLINE_H

#include <cstdint>

#include "Memory/Heap/ooMemory.h"
#include "Runtime/Options/ooCmdLineArgs.h"
#include "Runtime/Threads/ooThread.h"

// One thread's cached blocks, raw blocks linked through their first payload word, one
// list per small size; for each size the bitmap block that covers every block of its list
// (null when no single one does); the counts of the objects made from them since the
// last refill.
struct ooThreadAllocCache {
    ooMemory* fHeap;
    uint32_t* fBlocks[kSmallListCount];
    ooMemory::Block* fMaps[kSmallListCount];
    uint32_t fPendingObjects;
    uint32_t fPendingBytes;
};
// Initial-exec, as the library is linked into executables: one load through the thread
// pointer reaches it. Zero at thread start, so no initialiser runs.
extern __thread ooThreadAllocCache tAllocCache __attribute__((tls_model("initial-exec")));

// The cache of the size is empty, or was filled from heaps made since: a refill under the
// heap lock, then the first block of the size, or null. Out of line, so that the fast path
// keeps its registers.
uint32_t* RefillThreadCacheAndTake(ooMemory* heap, uint32_t blockSize);

// Whether anything needs each allocation seen at once: then the cache must not serve.
inline bool ThreadCacheBypassed(ooMemory* heap) {
    return gGenerationalActive || gCmdLineArgs.fStressGC || !SmallListsOn() || heap->fUsageThreshold > 0;
}

// The fields of a new small object, the words after its class word, one store each
// (a loop here compiles to a general memset).
__attribute__((always_inline)) inline void ClearObjectFields(uint32_t* block, uint32_t blockSize) {
    static_assert(kSmallBlockMax == 48, "small blocks have at most twelve words");
    switch (blockSize / 4) {
        case 12: block[11] = 0; [[fallthrough]];
        case 11: block[10] = 0; [[fallthrough]];
        case 10: block[9] = 0; [[fallthrough]];
        case 9: block[8] = 0; [[fallthrough]];
        case 8: block[7] = 0; [[fallthrough]];
        case 7: block[6] = 0; [[fallthrough]];
        case 6: block[5] = 0; [[fallthrough]];
        case 5: block[4] = 0; [[fallthrough]];
        case 4: block[3] = 0; [[fallthrough]];
        case 3: block[2] = 0; [[fallthrough]];
        default: break;
    }
}

// A small object from the calling thread's cache (refilled when empty), or null when the
// cache cannot serve it. The cache is only ever filled for the object heap, so that its
// owner check stands for a check of the heap.
__attribute__((always_inline)) inline void* AllocFromThreadCache(ooMemory* heap, ooThread* thread, uint32_t size,
                                                                 uint32_t classWord) {
    if (__builtin_expect(size > kSmallBlockMax - 4 || ThreadCacheBypassed(heap), 0)) return nullptr;
    uint32_t blockSize = size == 0 ? 8 : (size + 7) & ~3u;
    uint32_t index = SmallListIndex(blockSize);
    ooThreadAllocCache& cache = tAllocCache;
    uint32_t* block = cache.fBlocks[index];
    if (__builtin_expect(block != nullptr && cache.fHeap == heap, 1)) {
        cache.fBlocks[index] = reinterpret_cast<uint32_t*>(block[1]);
    } else if ((block = RefillThreadCacheAndTake(heap, blockSize)) == nullptr) {
        return nullptr;
    }
    block[1] = classWord == 0xFFFFFFFFu ? 0 : classWord;
    ClearObjectFields(block, blockSize);
    block[0] = blockSize | kBlockObject;
    if (ooMemory::Block* map = cache.fMaps[index]) {
        __atomic_fetch_or(&map->fObjectMap[map->WordOf(block + 1)], map->BitOf(block + 1), __ATOMIC_RELAXED);
    } else {
        heap->SetObjectBit(block);
    }
    cache.fPendingObjects++;
    cache.fPendingBytes += blockSize;
    ooThread* record = thread ? thread : ooThread_Current();
    if (record) record->fResultObject = reinterpret_cast<ooObject*>(block + 1);
    return block + 1;
}

// ooMemory::AllocObjectForThread compiled into the caller: the cache when it can serve,
// else the locked road (which collects, purges and reports as it must). A null thread
// stands for the calling one.
__attribute__((always_inline)) inline void* AllocObjectInline(ooMemory* heap, ooThread* thread, uint32_t size,
                                                              bool finalizable, uint32_t classWord) {
    if (__builtin_expect(!finalizable, 1)) {
        if (void* object = AllocFromThreadCache(heap, thread, size, classWord)) return object;
    }
    return heap->AllocBlockCounted(thread, size, kBlockObject, true, classWord, &heap->fObjectCount, finalizable);
}

#endif  // OO_ALLOC_INLINE_H
