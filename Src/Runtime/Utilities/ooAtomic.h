// Small word functions shared by the collector's card marking and the interpreter.
#ifndef OO_ATOMIC_H
#define OO_ATOMIC_H

#include <cstdint>

// ORs bits into the word with one locked instruction.
void AtomicOr(volatile uint32_t* word, uint32_t bits);

// 1 when the double made of the two halves is a NaN (all exponent bits set and a
// non-zero fraction), else 0.
int DoubleIsNaN(uint32_t low, uint32_t high);

#endif  // OO_ATOMIC_H
