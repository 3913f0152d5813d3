/*
 * Wraps the compiler's atomic built-ins for words shared between threads, and tests a double for
 * NaN by integer operations on its two halves.
 */
#include "Runtime/Utilities/ooAtomic.h"

void AtomicOr(volatile uint32_t* word, uint32_t bits) {
    __atomic_or_fetch(word, bits, __ATOMIC_SEQ_CST);
}

bool AtomicCompareAndSwap32(volatile uint32_t* word, uint32_t expected, uint32_t value) {
    return __sync_bool_compare_and_swap(word, expected, value);
}

bool AtomicCompareAndSwap64(volatile uint64_t* word, uint64_t expected, uint64_t value) {
    return __sync_bool_compare_and_swap(word, expected, value);
}

uint32_t AtomicLoad32(volatile uint32_t* word) {
    __sync_synchronize();
    return *word;
}

void AtomicStore32(volatile uint32_t* word, uint32_t value) {
    __atomic_store_n(word, value, __ATOMIC_SEQ_CST);  // xchg
}

// A compare-and-swap of 0 with 0 reads the word and leaves it as it was.
uint64_t AtomicLoad64(volatile uint64_t* word) { return __sync_val_compare_and_swap(word, 0, 0); }

void AtomicStore64(volatile uint64_t* word, uint64_t value) {
    uint64_t seen = *word;  // a torn first guess only costs one more round
    for (;;) {
        // The swap returns what it found, which becomes the next guess: if 5 was seen but the word
        // now holds 7, nothing is stored and the next round expects 7.
        uint64_t previous = __sync_val_compare_and_swap(word, seen, value);
        if (previous == seen) return;
        seen = previous;
    }
}

int DoubleIsNaN(uint32_t low, uint32_t high) {
    // The mask drops the sign. High 0x7FF00000 with low 0 is infinity and gives 0; with low 1 it
    // gives 1.
    bool exponentAllOnes = (high & 0x7FF00000u) == 0x7FF00000u;
    bool fraction = (high & 0x000FFFFFu) != 0 || low != 0;
    return exponentAllOnes && fraction ? 1 : 0;
}
