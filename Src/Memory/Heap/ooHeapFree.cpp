// Giving blocks back: small blocks to their size list, large blocks merged with free
// neighbours into the free tree.
#include "Memory/Heap/ooMemory.h"

namespace {

uint32_t* Offset(uint32_t* block, int32_t bytes) {
    return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(block) + bytes);
}

}  // namespace

void ooMemory::Free(void* payload) {
    if (payload == nullptr || gHeapFreesDisabled || !fReady) return;
    AllocLock();
    FreeLocked(payload);
    AllocUnlock();
}

// The caller holds the heap's lock; Free takes it around this call.
void ooMemory::FreeLocked(void* payload) {
    if (payload == nullptr || gHeapFreesDisabled || !fReady) return;
    uint32_t* block = HeaderOf(payload);
    uint32_t header = *block;
    // A second free of a block stops here, before the counters drop twice.
    if (HeaderIsFree(header)) return;
    uint32_t size = HeaderSize(header);
    *block = size;
    if (HeaderIsObject(header)) {
        uint32_t classWord = *static_cast<uint32_t*>(payload) & ~3u;
        if (fClassClass != nullptr && classWord == reinterpret_cast<uint32_t>(fClassClass)) {
            fClassObjectCount--;
        } else {
            fObjectCount--;
        }
        fFreedBytes += size;
        // A bit left set would make IsObject report a fake object pointer for this address.
        ClearObjectBit(block);
    } else {
        fRawBytes -= size;
    }
    fUsed -= size;

    // Small blocks live inside sub-heaps and carry no boundary tag: they never merge.
    if (SmallListsOn() && size <= kSmallBlockMax) {
        // During a sweep the block only gets its bare-size header and is linked into no list here.
        if (!fSweeping) PushSmall(block, size);
        return;
    }
    uint32_t* merged = block;
    // The first block of a region finds fZeroTag here, so it never looks for a neighbour before
    // the region.
    uint32_t previousTag = block[-1];
    if (previousTag != 0) {
        uint32_t* previous = Offset(block, -static_cast<int32_t>(previousTag));
        if (HeaderIsFree(*previous) && HeaderSize(*previous) == previousTag) {
            // The tree is ordered by size, so a neighbour leaves it before its size changes.
            FreeTreeRemove(previous);
            size += previousTag;
            merged = previous;
        }
    }
    uint32_t* next = Offset(merged, size);
    // The region's closing 0 word ends the search after the last block.
    if (*next != 0 && HeaderIsFree(*next)) {
        uint32_t nextSize = HeaderSize(*next);
        FreeTreeRemove(next);
        size += nextSize;
    }
    *merged = size;
    // Freeing 96 bytes between free blocks of 64 and 128 gives one block of 288, its tag in word
    // 71.
    SetBoundaryTag(merged, size);
    FreeTreeInsert(merged);
    // A hint into an absorbed block would no longer point at a header.
    if (fFreeHint >= merged && fFreeHint < Offset(merged, size)) fFreeHint = merged;
}

uint32_t ooMemory::BlockSizeOf(const void* payload) {
    if (payload == nullptr || gHeapFreesDisabled || !fReady) return 0;
    uint32_t header = *HeaderOf(const_cast<void*>(payload));
    return HeaderIsFree(header) ? 0 : HeaderSize(header);
}
