// The two card tables of the young generation and the object-start search over them.
//
// The span from fLowAddress to fHighAddress is cut into cards of 128 bytes. For an address
// a with d = a - fLowAddress, the card is word d >> 12, bit 1 << ((d >> 7) & 31) of a
// table; a table holds one word per 4096 bytes of span plus one (ooHeapRegions.cpp sizes,
// copies and re-bases both tables whenever the span grows).
//
// - The newer table has the card of every young object's payload address set; the young
//   sweep visits only those cards. fFirstDirtyCard..fLastDirtyCard bound its words in use.
// - The older table has the card of an old object's payload address set when a reference
//   to a young object was stored into it since the last collection (the write barrier,
//   ooWriteBarrier.h). A young collection scans the objects that begin in those cards.
#ifndef OO_CARD_TABLE_H
#define OO_CARD_TABLE_H

#include <cstdint>

#include "Memory/Heap/ooMemory.h"

enum : uint32_t {
    kCardShift = 7,       // 128 bytes a card
    kCardWordShift = 12,  // 32 cards a table word
};

// The card offset of an address of the span; false when the address lies outside it.
inline bool CardOffsetOf(const ooMemory* heap, const void* address, uint32_t* offset) {
    uint32_t d = static_cast<uint32_t>(static_cast<const uint8_t*>(address) - heap->fLowAddress);
    *offset = d;
    return d < static_cast<uint32_t>(heap->fHighAddress - heap->fLowAddress);
}
inline uint32_t CardWord(uint32_t offset) { return offset >> kCardWordShift; }
inline uint32_t CardBit(uint32_t offset) { return 1u << ((offset >> kCardShift) & 31); }

// Whether the older card of the object's payload address is set.
bool OlderCardIsSet(const ooMemory* heap, const void* payload);
// Sets the older card of the payload address with an atomic OR (mutators store
// concurrently); addresses outside the span are left alone.
void SetOlderCard(ooMemory* heap, const void* payload);
// Clears the bits of cards first to last (card numbers, both included) of a table.
void ClearCardBits(uint32_t* table, uint32_t firstCard, uint32_t lastCard);
// Clears the whole older table (after a full collection).
void ClearOlderCards(ooMemory* heap);
// The number of card words of the heap's tables.
uint32_t CardTableWords(const ooMemory* heap);

// The first object start (payload address) in [from, to) from a region's object-start
// bitmap, scanning each bitmap word from its most significant bit; null when there is none.
void* FindObjectStart(const ooMemory::Block* map, const uint8_t* from, const uint8_t* to);
// The same over every region of the heap: the lowest object start in [from, to).
void* FindHeapObjectStart(ooMemory* heap, const uint8_t* from, const uint8_t* to);

#endif  // OO_CARD_TABLE_H
