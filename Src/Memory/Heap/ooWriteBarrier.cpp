#include "Memory/Heap/ooWriteBarrier.h"

#include "Memory/Heap/ooCardTable.h"

bool gSkipArrayStoreBarrier;

namespace {
// Whether a payload address of the heap's span has the young bit in its header. Only
// addresses inside the span are read: references outside the heap (archive strings,
// records made by an embedder) are never young.
bool IsYoungInSpan(const ooMemory* heap, const void* payload) {
    uint32_t offset;
    if (!CardOffsetOf(heap, payload, &offset)) return false;
    return (*(static_cast<const uint32_t*>(payload) - 1) & kBlockYoung) != 0;
}
bool IsOldInSpan(const ooMemory* heap, const void* payload, uint32_t* offset) {
    if (!CardOffsetOf(heap, payload, offset)) return false;
    return (*(static_cast<const uint32_t*>(payload) - 1) & kBlockYoung) == 0;
}
}  // namespace

void WriteBarrierSlow(ooObject* holder, ooObject* value) {
    ooMemory* heap = gObjectHeap;
    if (value == nullptr || holder == nullptr || heap == nullptr || heap->fOlderCardTable == nullptr) return;
    uint32_t offset;
    if (!IsOldInSpan(heap, holder, &offset) || !IsYoungInSpan(heap, value)) return;
    __atomic_fetch_or(&heap->fOlderCardTable[CardWord(offset)], CardBit(offset), __ATOMIC_SEQ_CST);
}

void MarkObjectCard(ooObject* holder) {
    ooMemory* heap = gObjectHeap;
    if (!gGenerationalActive || holder == nullptr || heap == nullptr || heap->fOlderCardTable == nullptr) return;
    uint32_t offset;
    if (!IsOldInSpan(heap, holder, &offset)) return;
    __atomic_fetch_or(&heap->fOlderCardTable[CardWord(offset)], CardBit(offset), __ATOMIC_SEQ_CST);
}
