/*
 * Passes both calls straight to malloc and free, adding no bookkeeping.
 */
#include "Numeric/ooNumericMemory.h"

#include <cstdlib>

void* ooNumericAlloc(size_t size) { return std::malloc(size); }

void ooNumericFree(void* block) { std::free(block); }
