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
thread_local ThreadCache tCache;

bool CacheAllowed(ooMemory* heap) {
    return heap == gObjectHeap && !gGenerationalActive && !gCmdLineArgs.fStressGC && SmallListsOn() &&
           heap->fUsageThreshold <= 0;
}

// Heap lock held: the objects made from the cache join the heap's counters.
void Settle(ooMemory* heap, ThreadCache& cache) {
    heap->fRawBytes -= cache.fPendingBytes;
    heap->fObjectBytesSinceGC += cache.fPendingBytes;
    heap->fObjectCount += cache.fPendingObjects;
    cache.fPendingBytes = 0;
    cache.fPendingObjects = 0;
}

// Heap lock held: up to kRefillBlocks blocks of the size, from its list and else from
// the small path. False when not even one could be had.
bool Refill(ooMemory* heap, ThreadCache& cache, uint32_t blockSize) {
    uint32_t index = SmallListIndex(blockSize);
    uint32_t taken = 0;
    for (; taken < kRefillBlocks; taken++) {
        uint32_t* block = heap->PopSmall(blockSize);
        // The small path runs the collection triggers; it is asked only for the first
        // block, so that one refill never reaches for a new sub-heap more than once.
        if (block == nullptr && taken == 0) block = heap->CarveBlock(blockSize, false);
        if (block == nullptr) block = heap->fSubHeapCursor ? heap->CarveFromCursor(blockSize) : nullptr;
        if (block == nullptr) break;
        block[0] = blockSize | kBlockRaw;
        heap->WidenBitmapHints(block);
        block[1] = reinterpret_cast<uint32_t>(cache.fBlocks[index]);
        cache.fBlocks[index] = block;
        heap->fUsed += blockSize;
        heap->fRawBytes += blockSize;
    }
    if (static_cast<int64_t>(heap->fUsed) > heap->fPeakUsage) heap->fPeakUsage = heap->fUsed;
    return taken != 0;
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

void* AllocFromThreadCache(ooMemory* heap, ooThread* thread, uint32_t size, uint32_t classWord) {
    if (size > kSmallBlockMax - 4 || !CacheAllowed(heap)) return nullptr;
    uint32_t blockSize = (size + 7) & ~3u;
    if (blockSize < 8) blockSize = 8;
    uint32_t index = SmallListIndex(blockSize);
    ThreadCache& cache = tCache;
    if (cache.fHeap != heap) cache = ThreadCache{heap, {}, 0, 0};  // the heaps were made anew
    uint32_t* block = cache.fBlocks[index];
    if (block == nullptr) {
        heap->AllocLock();
        Settle(heap, cache);
        bool filled = Refill(heap, cache, blockSize);
        heap->AllocUnlock();
        if (!filled) return nullptr;
        block = cache.fBlocks[index];
    }
    cache.fBlocks[index] = reinterpret_cast<uint32_t*>(block[1]);
    for (uint32_t *word = block + 2, *end = block + blockSize / 4; word < end; word++) *word = 0;
    block[1] = classWord == 0xFFFFFFFFu ? 0 : classWord;
    block[0] = blockSize | kBlockObject;
    heap->SetObjectBit(block);
    cache.fPendingObjects++;
    cache.fPendingBytes += blockSize;
    ooThread* record = thread ? thread : ooThread_Current();
    if (record) record->fResultObject = reinterpret_cast<ooObject*>(block + 1);
    return block + 1;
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
