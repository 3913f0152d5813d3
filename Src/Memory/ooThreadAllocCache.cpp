#include "Memory/ooThreadAllocCache.h"

#include "Memory/ooMemory.h"
#include "Runtime/ooCmdLineArgs.h"
#include "Runtime/ooThread.h"

namespace {

const uint32_t kRefillBlocks = 16;

struct ThreadCache {
    ooMemory* fHeap;
    uint32_t* fBlocks[kSmallListCount];  // raw blocks linked through their first payload word
    uint32_t fPendingObjects;
    uint32_t fPendingBytes;
};
// Internal to this file, so that the executable reaches it at a fixed offset from the
// thread pointer, without the global offset table.
thread_local ThreadCache tCache;

// Whether anything needs each allocation seen at once: then the cache must not serve.
bool EveryAllocationSeen(ooMemory* heap) {
    return gGenerationalActive || gCmdLineArgs.fStressGC || !SmallListsOn() || heap->fUsageThreshold > 0;
}

// Heap lock held: the objects made from the cache join the heap's counters.
void Settle(ooMemory* heap, ThreadCache& cache) {
    heap->fRawBytes -= cache.fPendingBytes;
    heap->fObjectBytesSinceGC += cache.fPendingBytes;
    heap->fObjectCount += cache.fPendingObjects;
    cache.fPendingBytes = 0;
    cache.fPendingObjects = 0;
}

// Heap lock held: the bitmap search hints cover the blocks of a refill, lowest to highest
// address. Once for both ends when one bitmap block covers them (regions do not overlap,
// so it then covers every block between), else block by block.
void WidenHintsForBatch(ooMemory* heap, uint32_t* batch, uint32_t* lowest, uint32_t* highest) {
    ooMemory::Block* map = heap->BlockFor(lowest + 1);
    if (map != nullptr && reinterpret_cast<uint8_t*>(highest + 1) < map->fEnd) {
        heap->WidenBitmapHints(lowest);
        heap->WidenBitmapHints(highest);
        return;
    }
    for (uint32_t* block = batch; block != nullptr; block = reinterpret_cast<uint32_t*>(block[1])) {
        heap->WidenBitmapHints(block);
    }
}

// Heap lock held: up to kRefillBlocks blocks of the size, from its list and else from
// the small path. False when not even one could be had.
bool Refill(ooMemory* heap, ThreadCache& cache, uint32_t blockSize) {
    uint32_t index = SmallListIndex(blockSize);
    uint32_t* lowest = reinterpret_cast<uint32_t*>(UINTPTR_MAX);
    uint32_t* highest = nullptr;
    auto mark = [&](uint32_t* block) {
        block[0] = blockSize | kBlockRaw;
        if (block < lowest) lowest = block;
        if (block > highest) highest = block;
    };
    // The front of the size list, cut off in one piece: its blocks keep their links. The
    // cache of the size is empty when it is refilled.
    uint32_t taken = 0;
    uint32_t* first = heap->fSmallLists[index];
    uint32_t* rest = nullptr;
    for (uint32_t* block = first; block != nullptr; block = rest) {
        mark(block);
        rest = reinterpret_cast<uint32_t*>(block[1]);
        if (++taken == kRefillBlocks) {
            block[1] = 0;
            break;
        }
    }
    heap->fSmallLists[index] = rest;
    cache.fBlocks[index] = first;
    // The small path runs the collection triggers; it is asked only when the list had
    // nothing, and for one block, so that one refill never reaches for a new sub-heap
    // more than once. The sub-heap it carves from gives the rest.
    auto keep = [&](uint32_t* block) {
        mark(block);
        block[1] = reinterpret_cast<uint32_t>(cache.fBlocks[index]);
        cache.fBlocks[index] = block;
        taken++;
    };
    if (taken == 0) {
        uint32_t* block = heap->CarveBlock(blockSize, false);
        if (block == nullptr) return false;
        keep(block);
    }
    while (taken < kRefillBlocks) {
        uint32_t* block = heap->PopSmall(blockSize);
        if (block == nullptr && heap->fSubHeapCursor != nullptr) block = heap->CarveFromCursor(blockSize);
        if (block == nullptr) break;
        keep(block);
    }
    WidenHintsForBatch(heap, cache.fBlocks[index], lowest, highest);
    heap->fUsed += taken * blockSize;
    heap->fRawBytes += taken * blockSize;
    if (static_cast<int64_t>(heap->fUsed) > heap->fPeakUsage) heap->fPeakUsage = heap->fUsed;
    return true;
}

// Heap lock held: every cached block goes back to its size list.
void GiveBack(ooMemory* heap, ThreadCache& cache) {
    for (uint32_t index = 0; index < kSmallListCount; index++) {
        while (uint32_t* block = cache.fBlocks[index]) {
            cache.fBlocks[index] = reinterpret_cast<uint32_t*>(block[1]);
            uint32_t size = HeaderSize(block[0]);
            heap->fUsed -= size;
            heap->fRawBytes -= size;
            heap->PushSmall(block, size);
        }
    }
}

// The cache of the size is empty, or was filled from heaps made since: a refill under
// the lock, then the first block of the size, or null. Kept out of line: inlined, it
// would crowd the allocation itself out of the registers.
__attribute__((noinline)) uint32_t* RefillAndTake(ooMemory* heap, uint32_t blockSize) {
    if (heap != gObjectHeap) return nullptr;
    ThreadCache& cache = tCache;
    if (cache.fHeap != heap) cache = ThreadCache{heap, {}, 0, 0};  // the heaps were made anew
    heap->AllocLock();
    Settle(heap, cache);
    bool filled = Refill(heap, cache, blockSize);
    heap->AllocUnlock();
    if (!filled) return nullptr;
    uint32_t index = SmallListIndex(blockSize);
    uint32_t* block = cache.fBlocks[index];
    cache.fBlocks[index] = reinterpret_cast<uint32_t*>(block[1]);
    return block;
}

// The fields of a new small object, the words after its class word, one store each
// (a loop here compiles to a general memset).
__attribute__((always_inline)) inline void ClearFields(uint32_t* block, uint32_t blockSize) {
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
// cache cannot serve it.
__attribute__((always_inline)) inline void* AllocFromThreadCache(ooMemory* heap, ooThread* thread, uint32_t size,
                                                                 uint32_t classWord) {
    // The cache is only ever filled for the object heap, so that its owner check below
    // stands for a check of the heap.
    if (__builtin_expect(size > kSmallBlockMax - 4 || EveryAllocationSeen(heap), 0)) return nullptr;
    uint32_t blockSize = size == 0 ? 8 : (size + 7) & ~3u;
    uint32_t index = SmallListIndex(blockSize);
    ThreadCache& cache = tCache;
    uint32_t* block = cache.fBlocks[index];
    if (__builtin_expect(block != nullptr && cache.fHeap == heap, 1)) {
        cache.fBlocks[index] = reinterpret_cast<uint32_t*>(block[1]);
    } else if ((block = RefillAndTake(heap, blockSize)) == nullptr) {
        return nullptr;
    }
    block[1] = classWord == 0xFFFFFFFFu ? 0 : classWord;
    ClearFields(block, blockSize);
    block[0] = blockSize | kBlockObject;
    heap->SetObjectBit(block);
    cache.fPendingObjects++;
    cache.fPendingBytes += blockSize;
    ooThread* record = thread ? thread : ooThread_Current();
    if (record) record->fResultObject = reinterpret_cast<ooObject*>(block + 1);
    return block + 1;
}

// The object road begins here, so that the cache's fast path is compiled into both forms.
__attribute__((always_inline)) inline void* AllocObjectOn(ooMemory* heap, ooThread* thread, uint32_t size,
                                                          bool finalizable, uint32_t classWord) {
    if (__builtin_expect(!finalizable, 1)) {
        if (void* object = AllocFromThreadCache(heap, thread, size, classWord)) return object;
    }
    return heap->AllocBlockCounted(thread, size, kBlockObject, true, classWord, &heap->fObjectCount, finalizable);
}

}  // namespace

void* ooMemory::AllocObjectForThread(ooThread* thread, uint32_t size, bool finalizable, uint32_t classWord) {
    return AllocObjectOn(this, thread, size, finalizable, classWord);
}

void* ooMemory::AllocObject(uint32_t size, bool finalizable, uint32_t classWord) {
    return AllocObjectOn(this, nullptr, size, finalizable, classWord);
}

void RetireThreadAllocationCache() {
    ThreadCache& cache = tCache;
    ooMemory* heap = cache.fHeap;
    if (heap == nullptr || heap != gObjectHeap) {
        cache = ThreadCache{};
        return;
    }
    heap->AllocLock();
    Settle(heap, cache);
    GiveBack(heap, cache);
    heap->AllocUnlock();
}
