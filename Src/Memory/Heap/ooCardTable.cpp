/*
 * Sets, tests and clears card bits, and finds object starts in the regions' bitmaps. Cards are
 * numbered by byte offset from the heap's fLowAddress, bitmap bits from each region's own fStart.
 * Single cards are read and set atomically, so threads marking different cards of one word keep
 * each other's bits.
 */
#include "Memory/Heap/ooCardTable.h"

#include <cstring>

bool OlderCardIsSet(const ooMemory* heap, const void* payload) {
    uint32_t offset;
    if (heap->fOlderCardTable == nullptr || !CardOffsetOf(heap, payload, &offset)) return false;
    return (__atomic_load_n(&heap->fOlderCardTable[CardWord(offset)], __ATOMIC_SEQ_CST) & CardBit(offset)) != 0;
}

void SetOlderCard(ooMemory* heap, const void* payload) {
    uint32_t offset;
    if (heap->fOlderCardTable == nullptr || !CardOffsetOf(heap, payload, &offset)) return;
    __atomic_fetch_or(&heap->fOlderCardTable[CardWord(offset)], CardBit(offset), __ATOMIC_SEQ_CST);
}

void ClearCardBits(uint32_t* table, uint32_t firstCard, uint32_t lastCard) {
    if (table == nullptr || firstCard > lastCard) return;
    for (uint32_t card = firstCard; card <= lastCard;) {
        uint32_t word = card >> 5;
        uint32_t bit = card & 31;
        uint32_t count = 32 - bit;
        if (lastCard - card + 1 < count) count = lastCard - card + 1;
        // A full word has its own case because shifting a 32-bit value by 32 is undefined. Cards
        // 30 to 33 clear 0xC0000000 in word 0, then 0x3 in word 1.
        uint32_t mask = count == 32 ? ~0u : ((1u << count) - 1) << bit;
        __atomic_fetch_and(&table[word], ~mask, __ATOMIC_SEQ_CST);
        card += count;
    }
}

uint32_t CardTableWords(const ooMemory* heap) {
    if (heap->fLowAddress == nullptr) return 0;
    return (static_cast<uint32_t>(heap->fHighAddress - heap->fLowAddress) >> kCardWordShift) + 1;
}

void ClearOlderCards(ooMemory* heap) {
    if (heap->fOlderCardTable != nullptr) std::memset(heap->fOlderCardTable, 0, CardTableWords(heap) * 4);
}

void* FindObjectStart(const ooMemory::Block* map, const uint8_t* from, const uint8_t* to) {
    if (from < map->fStart) from = map->fStart;
    if (to > map->fEnd) to = map->fEnd;
    if (from >= to) return nullptr;
    uint32_t d = (static_cast<uint32_t>(from - map->fStart) + 3) & ~3u;
    uint32_t limit = static_cast<uint32_t>(to - map->fStart);
    while (d < limit) {
        uint32_t word = d / 128;
        // Drops starts before d: at d = 136 the mask for word 1 is 0x3FFFFFFF, as its top two bits
        // stand for offsets 128 and 132.
        uint32_t bits = map->fObjectMap[word] & (0xFFFFFFFFu >> ((d / 4) & 31));
        if (bits != 0) {
            uint32_t found = word * 128 + static_cast<uint32_t>(__builtin_clz(bits)) * 4;
            // A bitmap word can reach past the limit, so its first hit may lie outside the range.
            return found < limit ? const_cast<uint8_t*>(map->fStart + found) : nullptr;
        }
        d = (word + 1) * 128;
    }
    return nullptr;
}

void* FindHeapObjectStart(ooMemory* heap, const uint8_t* from, const uint8_t* to) {
    void* best = nullptr;
    for (ooMemory::Block* map = heap->fHblocks; map != nullptr; map = map->fNext) {
        void* found = FindObjectStart(map, from, to);
        // No address order is assumed of the region list, so the search goes on after a hit.
        if (found != nullptr && (best == nullptr || found < best)) best = found;
    }
    return best;
}
