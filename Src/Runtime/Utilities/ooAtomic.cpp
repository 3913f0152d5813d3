#include "Runtime/Utilities/ooAtomic.h"

void AtomicOr(volatile uint32_t* word, uint32_t bits) {
    __atomic_or_fetch(word, bits, __ATOMIC_SEQ_CST);
}

int DoubleIsNaN(uint32_t low, uint32_t high) {
    bool exponentAllOnes = (high & 0x7FF00000u) == 0x7FF00000u;
    bool fraction = (high & 0x000FFFFFu) != 0 || low != 0;
    return exponentAllOnes && fraction ? 1 : 0;
}
