// Where the numeric library takes its memory: the VM's native heap (before the heaps
// exist, early blocks of system memory).
#ifndef NUMERIC_OONUMERICMEMORY_H
#define NUMERIC_OONUMERICMEMORY_H

#include <cstddef>

// Null when no memory is left; callers report the failure.
void* ooNumericAlloc(size_t size);
void ooNumericFree(void* block);

#endif  // NUMERIC_OONUMERICMEMORY_H
