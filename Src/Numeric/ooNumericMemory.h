// Where the numeric library takes its memory. Big numbers belong on the VM's native
// heap; until that heap exists this one seam takes them from the C library.
#ifndef NUMERIC_OONUMERICMEMORY_H
#define NUMERIC_OONUMERICMEMORY_H

#include <cstddef>

// Null when no memory is left; callers report the failure.
void* ooNumericAlloc(size_t size);
void ooNumericFree(void* block);

#endif  // NUMERIC_OONUMERICMEMORY_H
