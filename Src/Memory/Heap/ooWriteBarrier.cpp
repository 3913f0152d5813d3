#include "Memory/Heap/ooWriteBarrier.h"

#include "Memory/Heap/ooCardTable.h"

bool gSkipArrayStoreBarrier;

namespace {
// Whether a payload address of the heap has the young bit in its header. Only addresses
// inside a region of the heap are read: references outside it (archive strings, records
// made by an embedder, even when they lie between two regions) are never young.
bool InRegion(ooMemory* heap, const void* payload, uint32_t* offset) {
    return CardOffsetOf(heap, payload, offset) && heap->BlockFor(payload) != nullptr;
}
bool IsYoungInHeap(ooMemory* heap, const void* payload) {
    uint32_t offset;
    if (!InRegion(heap, payload, &offset)) return false;
    return (*(static_cast<const uint32_t*>(payload) - 1) & kBlockYoung) != 0;
}
bool IsOldInHeap(ooMemory* heap, const void* payload, uint32_t* offset) {
    if (!InRegion(heap, payload, offset)) return false;
    return (*(static_cast<const uint32_t*>(payload) - 1) & kBlockYoung) == 0;
}
}  // namespace

void WriteBarrierSlow(ooObject* holder, ooObject* value) {
    ooMemory* heap = gObjectHeap;
    if (value == nullptr || holder == nullptr || heap == nullptr || heap->fOlderCardTable == nullptr) return;
    uint32_t offset;
    if (!IsOldInHeap(heap, holder, &offset) || !IsYoungInHeap(heap, value)) return;
    __atomic_fetch_or(&heap->fOlderCardTable[CardWord(offset)], CardBit(offset), __ATOMIC_SEQ_CST);
}

void MarkObjectCard(ooObject* holder) {
    ooMemory* heap = gObjectHeap;
    if (!gGenerationalActive || holder == nullptr || heap == nullptr || heap->fOlderCardTable == nullptr) return;
    uint32_t offset;
    if (!IsOldInHeap(heap, holder, &offset)) return;
    __atomic_fetch_or(&heap->fOlderCardTable[CardWord(offset)], CardBit(offset), __ATOMIC_SEQ_CST);
}
