// Finding or making a block of an exact size: the small path (size lists, spare chunks,
// sub-heaps), the large path (free tree, splitting) and growth by new regions.
#include <cstdio>

#include "Memory/Heap/ooMemory.h"
#include "Memory/Heap/ooMemoryServices.h"
#include "Memory/Heap/ooPurgeProcs.h"
#include "Runtime/Options/ooCmdLineArgs.h"

namespace {

uint32_t* Offset(uint32_t* block, uint32_t bytes) {
    return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(block) + bytes);
}

uint32_t RoundUpPage(uint32_t size) { return size > 0xFFFFF000u ? 0xFFFFF000u : (size + 4095) & ~4095u; }

const char kDashes[] = "-------------------------------------------------------------\n";

void PrintFallback(uint32_t planned, uint32_t obtained) {
    std::printf("%s", kDashes);
    std::printf("Failed to allocate %d byte heap, falling back to %d bytes\n", static_cast<int>(planned),
                static_cast<int>(obtained));
    if (gCmdLineArgs.fHeapInitial) std::printf("\t-Xms  : %d\n", static_cast<int>(gCmdLineArgs.fHeapInitial));
    if (gCmdLineArgs.fHeapMaximum) std::printf("\t-Xmx  : %d\n", static_cast<int>(gCmdLineArgs.fHeapMaximum));
    if (gCmdLineArgs.fNativeHeapInitial) {
        std::printf("\t-Xnms : %d\n", static_cast<int>(gCmdLineArgs.fNativeHeapInitial));
    }
    if (gCmdLineArgs.fNativeHeapMaximum) {
        std::printf("\t-Xnmx : %d\n", static_cast<int>(gCmdLineArgs.fNativeHeapMaximum));
    }
    std::printf("%s", kDashes);
}

}  // namespace

uint32_t* ooMemory::CarveBlock(uint32_t blockSize, bool noGrow) {
    if (gObjectHeap != nullptr && (this == gObjectHeap || this == gNativeHeap)) {
        if (gObjectHeap->ShouldCollectYoung()) {
            gObjectHeap->RequestGC(kGCNormal);
        } else if (gObjectHeap->ShouldCollect()) {
            gObjectHeap->RequestGC(kGCFull);
        }
    }
    if (fGCAllowed) CheckThreshold(blockSize, 'a');
    if (SmallListsOn() && blockSize <= kSmallBlockMax) return CarveSmall(blockSize, noGrow);
    return CarveLarge(blockSize, noGrow);
}

// ---- Small path.

// The rest of a block cut from the front of a free fragment: returned when it is larger
// than a small block, else pushed on its size list (a 4-byte rest stays as a bare free
// header) and null is returned.
uint32_t* ooMemory::PlaceRest(uint32_t* block, uint32_t blockSize, uint32_t restSize) {
    uint32_t* rest = Offset(block, blockSize);
    *rest = restSize;
    if (restSize > kSmallBlockMax) return rest;
    if (restSize >= 8) PushSmall(rest, restSize);
    return nullptr;
}

uint32_t* ooMemory::CarveFromSpare(uint32_t size) {
    uint32_t* chunk = fSpareChunks;
    if (chunk == nullptr) return nullptr;
    uint32_t* following = reinterpret_cast<uint32_t*>(chunk[1]);
    uint32_t chunkSize = HeaderSize(*chunk);
    if (chunkSize != size) {
        if (uint32_t* rest = PlaceRest(chunk, size, chunkSize - size)) {
            rest[1] = reinterpret_cast<uint32_t>(following);
            following = rest;
        }
    }
    fSpareChunks = following;
    if (fSpareChunks == nullptr) fSpareChunksTail = nullptr;
    else if (fSpareChunksTail == chunk) fSpareChunksTail = fSpareChunks;
    *chunk = size;
    return chunk;
}

uint32_t* ooMemory::CarveFromCursor(uint32_t size) {
    uint32_t* cursor = fSubHeapCursor;
    uint32_t cursorSize = HeaderSize(*cursor);
    if (cursorSize < size) {
        // Too little left for this size: the rest goes to its list and a new sub-heap
        // is made.
        fSubHeapCursor = nullptr;
        if (cursorSize >= 8) PushSmall(cursor, cursorSize);
        return nullptr;
    }
    // A rest of a small block's size or less would be cut again at once; it goes to its
    // list instead of waiting for a sweep, which a heap that is never collected lacks.
    fSubHeapCursor = cursorSize == size ? nullptr : PlaceRest(cursor, size, cursorSize - size);
    *cursor = size;
    return cursor;
}

// A new sub-heap: one free inner block of the block size - 12 bytes, the end sentinel,
// then the large block's own boundary tag.
void ooMemory::FormatSubHeap(uint32_t* sub) {
    uint32_t subSize = HeaderSize(*sub);
    *sub = subSize | kBlockSubHeap;
    uint32_t* inner = sub + 1;
    *inner = subSize - 12;
    *Offset(sub, subSize - 8) = kSubHeapSentinel;
    fSubHeapCursor = inner;
}

uint32_t* ooMemory::CarveSmall(uint32_t size, bool noGrow) {
    if (uint32_t* block = PopSmall(size)) return block;
    if (uint32_t* block = CarveFromSpare(size)) return block;
    if (fSubHeapCursor != nullptr) {
        if (uint32_t* block = CarveFromCursor(size)) return block;
    }
    uint32_t* sub = CarveBlock(kSubHeapBlockSize, true);
    if (sub == nullptr) {
        if (uint32_t* block = PopSmall(size)) return block;
        if (!noGrow) sub = CarveBlock(kSubHeapBlockSize, false);
    }
    if (sub == nullptr) {
        if (uint32_t* block = CarveFromSpare(size)) return block;
        return PopSmall(size);
    }
    FormatSubHeap(sub);
    return CarveFromCursor(size);
}

// ---- Large path.

uint32_t* ooMemory::TakeBestFit(uint32_t request) {
    ooFreeBlock* found = FreeTreeBestFit(request);
    if (found == nullptr) return nullptr;
    uint32_t* block = reinterpret_cast<uint32_t*>(found);
    FreeTreeRemove(block);
    return SplitLarge(block, request);
}

// A heap is at its maximum when no region that could hold the request may be added.
bool ooMemory::AtMaximum(uint32_t request) {
    return fHeapSize >= fMaxSize || fMaxSize - fHeapSize < request + 16;
}

uint32_t* ooMemory::CarveLarge(uint32_t blockSize, bool noGrow) {
    uint32_t request = blockSize + 4;  // the boundary tag
    if (request < kMinLargeBlock) request = kMinLargeBlock;
    if (uint32_t* block = TakeBestFit(request)) return block;

    if (AtMaximum(request)) {
        RunPurgeProcs(kPurgeHeapAtMaximum);
        if (gGenerationalActive && RequestGC(kGCNormal) != 0) WakeFinalizerThread();
        if (AtMaximum(request) && gObjectHeap != nullptr) {
            if (gObjectHeap->RequestGC(this == gObjectHeap ? kGCFull | kGCCompact : kGCFull) != 0) WakeFinalizerThread();
        }
        if (uint32_t* block = TakeBestFit(request)) return block;
    }
    if (noGrow) return nullptr;
    return Grow(request);
}

// Tries region sizes from `size` down in 4096-byte steps while they still exceed the
// request; the size obtained is stored in *obtained.
HeapRegion* ooMemory::AllocRegionFallingBack(uint32_t size, uint32_t request, uint32_t* obtained) {
    for (;;) {
        if (HeapRegion* region = AllocRegion(size)) {
            *obtained = size;
            return region;
        }
        if (size < 4096 || size - 4096 <= request) return nullptr;
        size -= 4096;
    }
}

uint32_t* ooMemory::Grow(uint32_t request) {
    HeapRegion* region = nullptr;
    uint32_t size = 0;
    if (fGrowIncrement != 0 && fGrowIncrement < request) {
        if (request > 0xFFFFFFFFu - 4115) return nullptr;
        size = (request + 4115) & ~4095u;
        region = AllocRegion(size);
    } else {
        if (!fHasInitialRegion) {
            fHasInitialRegion = 1;
            uint32_t planned = RoundUpPage(fInitialSize);
            if (planned < request + 16) planned = RoundUpPage(request + 16);
            region = AllocRegionFallingBack(planned, request, &size);
            if (region != nullptr) {
                if (size != planned) PrintFallback(planned, size);
                fInitialSize = size;
            }
        }
        if (region == nullptr) {
            if (fGrowIncrement <= request) return nullptr;
            region = AllocRegionFallingBack(RoundUpPage(fGrowIncrement), request, &size);
        }
    }
    if (region == nullptr) return nullptr;
    uint32_t* block = FormatRegion(region, size);
    if (HeaderSize(*block) < request) {
        FreeTreeInsert(block);
        return nullptr;
    }
    return SplitLarge(block, request);
}
