// Small word functions shared by the collector's card marking, the interpreter and the
// compare-and-swap natives.
//
// Every function here is one locked instruction (or a loop of them) and so a full memory
// barrier. The 64-bit forms use lock cmpxchg8b, which is atomic at any alignment; the
// x87 loads and stores a compiler may choose for 64-bit atomics are avoided, since an
// emulator may round them at the unit's precision.
#ifndef OO_ATOMIC_H
#define OO_ATOMIC_H

#include <cstdint>

// ORs bits into the word with one locked instruction.
void AtomicOr(volatile uint32_t* word, uint32_t bits);

// When *word holds expected, stores value; true when it did.
bool AtomicCompareAndSwap32(volatile uint32_t* word, uint32_t expected, uint32_t value);
bool AtomicCompareAndSwap64(volatile uint64_t* word, uint64_t expected, uint64_t value);
// The 32-bit word, after a barrier; a store followed by a barrier.
uint32_t AtomicLoad32(volatile uint32_t* word);
void AtomicStore32(volatile uint32_t* word, uint32_t value);
// The eight bytes read, or written, in one operation. C names: the interpreter's handlers
// of volatile long and double fields call them.
extern "C" {
uint64_t AtomicLoad64(volatile uint64_t* word);
void AtomicStore64(volatile uint64_t* word, uint64_t value);
}

// 1 when the double made of the two halves is a NaN (all exponent bits set and a
// non-zero fraction), else 0.
int DoubleIsNaN(uint32_t low, uint32_t high);

#endif  // OO_ATOMIC_H
