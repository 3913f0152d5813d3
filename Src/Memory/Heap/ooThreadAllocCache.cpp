#include "Memory/Heap/ooThreadAllocCache.h"

#include "Memory/Heap/ooAllocInline.h"
#include "Memory/Heap/ooMemory.h"

__thread ooThreadAllocCache tAllocCache;

namespace {

const uint32_t kRefillBlocks = 32;
using ThreadCache = ooThreadAllocCache;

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
// so it then covers every block between), else block by block. Answers that bitmap block,
// or null when the batch spans more than one.
ooMemory::Block* WidenHintsForBatch(ooMemory* heap, uint32_t* batch, uint32_t* lowest, uint32_t* highest) {
    ooMemory::Block* map = heap->BlockFor(lowest + 1);
    if (map != nullptr && reinterpret_cast<uint8_t*>(highest + 1) < map->fEnd) {
        heap->WidenBitmapHints(lowest);
        heap->WidenBitmapHints(highest);
        return map;
    }
    for (uint32_t* block = batch; block != nullptr; block = reinterpret_cast<uint32_t*>(block[1])) {
        heap->WidenBitmapHints(block);
    }
    return nullptr;
}

// Heap lock held: up to kRefillBlocks blocks of the size, from its list and else from
// the small path. False when not even one could be had.
bool Refill(ooMemory* heap, ThreadCache& cache, uint32_t blockSize) {
    uint32_t index = SmallListIndex(blockSize);
    uint32_t* lowest = reinterpret_cast<uint32_t*>(UINTPTR_MAX);
    uint32_t* highest = nullptr;
    auto mark = [&](uint32_t* block) {
        block[0] = blockSize | kBlockRaw | kBlockPinned;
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
    cache.fMaps[index] = WidenHintsForBatch(heap, cache.fBlocks[index], lowest, highest);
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

}  // namespace

__attribute__((noinline)) uint32_t* RefillThreadCacheAndTake(ooMemory* heap, uint32_t blockSize) {
    if (heap != gObjectHeap) return nullptr;
    ThreadCache& cache = tAllocCache;
    if (cache.fHeap != heap) cache = ThreadCache{heap, {}, {}, 0, 0};  // the heaps were made anew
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

void* ooMemory::AllocObjectForThread(ooThread* thread, uint32_t size, bool finalizable, uint32_t classWord) {
    return AllocObjectInline(this, thread, size, finalizable, classWord);
}

void* ooMemory::AllocObject(uint32_t size, bool finalizable, uint32_t classWord) {
    return AllocObjectInline(this, nullptr, size, finalizable, classWord);
}

void RetireThreadAllocationCache() {
    ThreadCache& cache = tAllocCache;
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
